/*
 * Works out default sizes, column widths and alignment codes from field types, and reads or writes
 * text properties by name through Qt's meta-object system. The column width builds on the data
 * size, and both property functions share one lookup.
 */
#include "core/NVDbLib.h"

#include <QMetaProperty>
#include <QObject>

#include <cmath>

NV_DEFINE_MESSAGE_CATALOGUE(NVDbLib, NV_DB_LIB_CATALOGUE)

namespace NVDbLib {

// A positive size wins over the type. The text and blob types hand back the size they were given,
// which at that point is zero or negative.
int FieldTypeDataSize(TFieldType fieldType, int size) {
    if (size > 0) return size;
    switch (fieldType) {
    case ftSmallint:
    case ftWord:
    case ftBoolean:
        return 4;
    case ftInteger:
    case ftTime:
    case ftAutoInc:
    case ftLargeint:
    case ftLargeUint:
        return 8;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftDate:
    case ftFMTBcd:
        return 12;
    case ftDateTime:
    case ftTimeStamp:
        return 16;
    case ftParadoxOle:
        return 20;
    case ftGuid:
        return 28;
    case ftString:
    case ftVarBytes:
    case ftBlob:
    case ftMemo:
    case ftGraphic:
    case ftFmtMemo:
    case ftFixedChar:
    case ftWideString:
    case ftADT:
    case ftOraBlob:
    case ftOraClob:
    case ftVariant:
    case ftWideMemo:
        return size;
    default:
        return 0;
    }
}

int CalcGridColumnWidth(double scaleFactor, int charWidth, int& chars, TFieldType fieldType,
                        int displayWidth) {
    // Only a derived count is capped at 40; a positive count from the caller is kept. The result
    // goes back through chars.
    if (chars <= 0) chars = qMin(FieldTypeDataSize(fieldType, displayWidth), 40);
    // Covers types without a size. ftDateTime with no width gives 16 characters, so at 7 pixels
    // and scale 1.0 the column is 112 wide.
    chars = qMax(chars, 3);
    return int(std::nearbyint(double(charWidth) * chars * scaleFactor));
}

int FieldTypeAlignment(TFieldType fieldType) {
    switch (fieldType) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftAutoInc:
    case ftLargeint:
    case ftFMTBcd:
    case ftLargeUint:
        return 1;
    case ftBoolean:
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
        return 2;
    // Text, blobs and types not listed above share this code.
    default:
        return 0;
    }
}

namespace {

// The published text property of that name (case as declared), or an invalid property.
QMetaProperty stringProperty(const QObject* component, const QString& propName) {
    if (!component || propName.isEmpty()) return {};
    const QMetaObject* meta = component->metaObject();
    // Finds declared properties, inherited ones included, but not dynamic ones set at run time.
    const int index = meta->indexOfProperty(propName.toLatin1().constData());
    if (index < 0) return {};
    const QMetaProperty property = meta->property(index);
    // A property of another type counts as absent, so a number is neither read as text nor
    // overwritten.
    return property.metaType().id() == QMetaType::QString ? property : QMetaProperty();
}

} // namespace

// An empty result can mean an empty text or no such property.
QString GetPublishedStrProp(const QObject* component, const QString& propName) {
    const QMetaProperty property = stringProperty(component, propName);
    return property.isValid() ? property.read(component).toString() : QString();
}

// A missing, read-only or non-text property is skipped silently.
void SetPublishedStrProp(QObject* component, const QString& propName, const QString& value) {
    const QMetaProperty property = stringProperty(component, propName);
    if (property.isValid() && property.isWritable()) property.write(component, value);
}

} // namespace NVDbLib
