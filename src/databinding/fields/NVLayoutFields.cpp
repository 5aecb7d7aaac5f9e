// The field kinds and sizes edit panels and grids place fields by, and the words of caption places.
#include "databinding/fields/NVLayout.h"

#include "core/NVDbLib.h"
#include "databinding/fields/NVFields.h"
#include "platform/SysUtils.h"
#include "platform/db/FieldClasses.h"

#include <array>
#include <cmath>

namespace {

int defaultCaptionWidth = 25;

// The index of a word here serves as the value of TNVXLabelPosition in both directions, so the
// order must stay that of the enum; moving a word would change which place a name means.
const std::array<const char*, 12> positionNames = {
    "TopLeft", "TopCenter",  "TopRight",   "BottomLeft", "BottomCenter", "BottomRight",
    "LeftTop", "LeftMiddle", "LeftBottom", "RightTop",   "RightMiddle",  "RightBottom"};
const std::array<const char*, 3> alignmentNames = {"LeftJustify", "RightJustify", "Center"};

// Answers the index of the matching name, ignoring case. Unknown or empty text gives 0, which is
// also the index of the first name, so a caller cannot tell the two apart: "bottomleft" gives 3,
// "Middle" gives 0, the same as "TopLeft".
template <size_t N> int ordinalOf(const std::array<const char*, N>& names, const QString& text) {
    for (size_t i = 0; i < N; ++i)
        if (text.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0) return int(i);
    return 0;
}

// The sign is tested before the cast, since a negative ordinal would turn into a huge size_t. An
// ordinal outside the table gives a null string.
template <size_t N> QString nameOf(const std::array<const char*, N>& names, int ordinal) {
    return ordinal >= 0 && size_t(ordinal) < N ? QString::fromLatin1(names[size_t(ordinal)]) : QString();
}

} // namespace

namespace NVLayout {

int DefaultCaptionWidth() {
    return defaultCaptionWidth;
}

void SetDefaultCaptionWidth(int value) {
    defaultCaptionWidth = value;
}

bool IsIdField(const TField* field) {
    if (!field) return false;
    const QString& name = field->FieldName();
    // The dot keeps other names out: "Id" and "Team.Id" count, "PlayerId" does not.
    return name.compare(QStringLiteral("Id"), Qt::CaseInsensitive) == 0 ||
           name.endsWith(QStringLiteral(".Id"), Qt::CaseInsensitive);
}

bool IsDescriptionField(const TField* field) {
    // Unlike the Id test, only a dotted path counts: "Team.Description" does, a plain
    // "Description" does not.
    return field && field->FieldName().endsWith(QStringLiteral(".Description"), Qt::CaseInsensitive);
}

bool IsPasswordField(const TField* field) {
    if (!field) return false;
    const QString password = QStringLiteral("password");
    return field->FieldName().compare(password, Qt::CaseInsensitive) == 0 ||
           field->DisplayLabel().compare(password, Qt::CaseInsensitive) == 0;
}

bool IsDateField(const TField* field) {
    // qobject_cast passes null through as null, so a null field answers false without a test of
    // its own.
    return qobject_cast<const TDateTimeField*>(field) != nullptr;
}

bool IsLargeField(const TField* field) {
    if (!field) return false;
    // fixed and variable bytes are kept like blobs here, but edited in one row
    if (field->IsBlob() && field->DataType() != ftBytes && field->DataType() != ftVarBytes) return true;
    const TExtFieldType type = NVFields::GetExtFieldType(field);
    return type == xftRadioGroup || type == xftImageLink || type == xftMultiValue;
}

int GetFieldDisplayWidth(const TField* field) {
    if (!field) return 0;
    int width = field->DisplayWidth();
    // a field whose origin holds a number takes it as its width
    int origin = 0;
    if (TryStrToInt(field->property("Origin").toString(), origin)) width = origin;
    return NVDbLib::FieldTypeDataSize(field->DataType(), width);
}

void GetDefaultFieldSize(const TField* field, int& width, int& height) {
    width = 0;
    height = 0;
    if (!field) return;
    width = GetFieldDisplayWidth(field);
    if (IsLargeField(field)) {
        // The size goes in by value, so width may be both the source and an output. A width of 0
        // counts as 200 here: the root is cut to 14, giving 28 wide and 7 high.
        SquareFieldSize(width == 0 ? 200 : width, width, height);
        return;
    }
    height = 1;
}

void SquareFieldSize(int size, int& width, int& height) {
    // Width 2s times height s/2 covers about the given size, four times as wide as high. A size of
    // 0 or less gives s = 0, and the lower bounds then make it 1 by 1.
    const int s = size > 0 ? int(std::sqrt(double(size))) : 0;
    width = qMax(2 * s, 1);
    height = qMax(s / 2, 1);
}

bool IsTopLabelPosition(TNVXLabelPosition position) {
    // The range test relies on the top positions standing next to each other in the enum.
    return position >= lpTopLeft && position <= lpTopRight;
}

bool IsBottomLabelPosition(TNVXLabelPosition position) {
    return position >= lpBottomLeft && position <= lpBottomRight;
}

bool IsTopOrBottomLabelPosition(TNVXLabelPosition position) {
    return IsTopLabelPosition(position) || IsBottomLabelPosition(position);
}

int CaptionPositionFromName(const QString& text) {
    return ordinalOf(positionNames, text);
}

int CaptionAlignmentFromName(const QString& text) {
    return ordinalOf(alignmentNames, text);
}

QString CaptionPositionName(TNVXLabelPosition position) {
    return nameOf(positionNames, position);
}

QString CaptionAlignmentName(TAlignment alignment) {
    return nameOf(alignmentNames, alignment);
}

} // namespace NVLayout
