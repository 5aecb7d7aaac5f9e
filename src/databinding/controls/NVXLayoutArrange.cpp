/*
 * Chooses the kind of control for a field and computes where a list of such controls goes, without
 * touching a widget. GetEditControlClass runs from special to general tests and the first match
 * wins, so the order of its lines is part of the result. Arrange walks the items once, keeps a
 * cursor in columns and rows, and turns each position into pixels, returning one place per item
 * and the size of the area used. The default settings are variables of this unit that a panel
 * reads when it is constructed.
 */
#include "databinding/controls/NVXLayoutControls.h"

#include "databinding/fields/NVFields.h"
#include "databinding/fields/NVLayout.h"
#include "databinding/controls/NVXDBBlobPanel.h"

#include <algorithm>

namespace NVXLayoutControls {

namespace {

TColor g_defaultRequiredFieldColor = clInfoBk;
bool g_defaultUseReferenceButtons = false;
TNumberBoxEditorOptions g_defaultNumberBoxEditorOptions;

// Each option admits its own field classes. A numeric field that no option admits gets false and
// ends up as a currency edit in GetEditControlClass.
bool numberBoxFor(const TField* field, TNumberBoxEditorOptions options) {
    if (options.Contains(nbSmallInt) && qobject_cast<const TSmallintField*>(field)) return true;
    if (options.Contains(nbInteger) && qobject_cast<const TIntegerField*>(field)) return true;
    if (options.Contains(nbCurrency) &&
        (qobject_cast<const TCurrencyField*>(field) || qobject_cast<const TBCDField*>(field)))
        return true;
    return options.Contains(nbFloat) && qobject_cast<const TFloatField*>(field);
}

bool isLibraryMemo(const TField* field) {
    return qobject_cast<const TNVMemoField*>(field) || qobject_cast<const TNVWideMemoField*>(field);
}

// A pixel height of a number of rows: one row is an edit's height, more rows take the spacing between
// them too.
int rowsPixels(int rows, const TArrangeMetrics& m) {
    // With 21-pixel rows and a spacing of 4, three rows take 3 * 25 - 4 = 71 pixels, while zero or
    // one row takes 21.
    return rows <= 1 ? m.RowPixels : rows * (m.RowPixels + m.VertPixelSpacing) - m.VertPixelSpacing;
}

// "+2" and "-1" count from the previous control; a bare number from the origin.
int linePosition(const QString& token, int previous, bool& relative) {
    // After a previous value of 10, "+2" gives 12, "-1" gives 9 and "5" gives 5. Empty or
    // unreadable text counts as 0, that is, the origin.
    const QString t = token.trimmed();
    relative = t.startsWith(u'+') || t.startsWith(u'-');
    const int value = t.isEmpty() ? 0 : t.toInt();
    return relative ? previous + value : value;
}

} // namespace

TNVXEditControlClass GetEditControlClass(const TField* field, bool isReference, const TNVLayoutInfo* line,
                                         bool useReferenceButtons, TNumberBoxEditorOptions options) {
    // Lookup fields come first whatever their data type, and references are settled before the
    // type tests, so a numeric reference does not become a number box.
    if (field->Lookup()) return eccLookupComboBox;
    if (qobject_cast<const TBooleanField*>(field)) return eccCheckBox;
    // The two-button control needs all three: a layout line, a width of 0 in it and the setting.
    // Otherwise a reference is a button edit.
    if (NVFields::IsReferenceField(field) || isReference)
        return line && line->Width == 0 && useReferenceButtons ? eccReferenceButtons : eccButtonEdit;
    switch (NVFields::GetExtFieldType(field)) {
    case xftComboBox:
    case xftColorBox:
        return eccComboBox;
    case xftRadioGroup:
        return eccRadioGroup;
    case xftImageLink:
        return eccImageLink;
    default:
        break;
    }
    if (NVFields::IsColorField(field)) return eccButtonEdit;
    if (NVFields::IsMultiValueReferenceField(field)) return eccMultiValue;
    // Must stay ahead of the general numeric test, which would take the same fields for the
    // currency edit.
    if (numberBoxFor(field, options)) return eccNumberBox;
    if (qobject_cast<const TNumericField*>(field)) return eccCurrencyEdit;
    if (NVLayout::IsDateField(field) || NVFields::IsFileNameField(field) || NVFields::IsDirectoryField(field))
        return eccButtonEdit;
    if (isLibraryMemo(field)) {
        switch (NVFields::GetExtMemoFieldType(field)) {
        case mftHTML:
            // Without a registered HTML viewer the case falls out of the switch and the field is
            // edited as a plain memo.
            if (TNVDbBlob::IsHTMLViewerRegistered()) return eccBlob;
            break;
        case mftRichText:
            return eccRichEdit;
        default:
            break;
        }
        return eccMemo;
    }
    // a wide memo is kept as a blob, as pictures are
    if (qobject_cast<const TMemoField*>(field) && !qobject_cast<const TWideMemoField*>(field)) return eccMemo;
    // A plain string turns into a memo when its layout line is more than one row high; without a
    // line it stays a single-line edit.
    if (qobject_cast<const TStringField*>(field) && line && line->Height > 1) return eccMemo;
    if (qobject_cast<const TBlobField*>(field)) return eccBlob;
    return eccEdit;
}

// Places has one entry per item at the same index, and callers rely on that. Items after a group
// box belong to it until the next group box or the end, and their bounds are relative to the box.
// Bounds of other items and of the boxes themselves are relative to the canvas.
TArrangement Arrange(const TArrangeMetrics& m, const std::vector<TArrangeItem>& items) {
    TArrangement result;
    result.Places.resize(items.size());
    const bool custom = m.Layout == meCustomLayout;
    // With captions on, one row is kept free above the controls, so the flow starts at row 1
    // instead of 0.
    const int captionRows = m.DisplayCaptions ? 1 : 0;
    // At least 1, because the check box widths below divide by it.
    const int colPx = qMax(m.ColumnPixels, 1);
    int row = captionRows;
    int column = 0;
    int largestWidth = 0;
    int largestHeight = 0;
    int groupOffset = 0;
    int prevColumn = 0;
    int prevRow = 0;
    int prevWidth = 0;
    int prevHeight = 0;
    bool firstInGroup = true;
    // the open group box: its place, whether it holds a visible control, the bottom of its controls
    int group = -1;
    bool groupHasVisible = false;
    int groupBottom = 0;
    int groupTop = 0;

    // A group box can be sized just when its last control is placed. Its bottom edge leaves
    // groupOffset below the lowest control, the same room the title takes above; a box without a
    // visible control is hidden and takes no room.
    const auto closeGroup = [&] {
        if (group < 0) return;
        TArrangePlace& place = result.Places[size_t(group)];
        place.Visible = groupHasVisible;
        if (groupHasVisible) {
            place.Bounds = QRect(0, groupTop, qMax(m.PanelWidth, 1), groupBottom + groupOffset);
            result.EditAreaHeight = qMax(result.EditAreaHeight, place.Bounds.bottom() + 1);
        }
        group = -1;
    };

    for (size_t i = 0; i < items.size(); ++i) {
        const TArrangeItem& item = items[i];
        TArrangePlace& place = result.Places[i];
        if (item.GroupBox) {
            closeGroup();
            // group boxes stack under everything placed before them
            group = int(i);
            groupTop = result.EditAreaHeight;
            groupOffset = item.GroupOffset;
            groupHasVisible = false;
            groupBottom = 0;
            place.Visible = false;
            row = captionRows;
            column = 0;
            // Inside a new box, relative positions count from the box's own corner and not from
            // the last control outside it.
            prevColumn = prevRow = prevWidth = prevHeight = 0;
            firstInGroup = true;
            continue;
        }
        place.Visible = item.Visible;
        if (!item.Visible) continue;

        int width = item.DefaultWidth;
        int height = item.DefaultHeight;
        bool explicitWidth = false;
        const TNVLayoutInfo* line = custom ? item.Line : nullptr;
        if (line) {
            bool relative = false;
            // Relative columns count from the right edge of the previous control: with that one at
            // column 5 and 10 wide, "+1" gives column 16. Rows count from its bottom edge in the
            // same way.
            column = linePosition(line->Left, prevColumn + prevWidth, relative);
            row = linePosition(line->Top, prevRow + prevHeight, relative);
            if (line->Width != -1) {
                width = line->Width;
                explicitWidth = true;
            }
            if (line->Height != -1) height = line->Height;
        }
        // A width from the layout line is taken as it is, without the extra columns or the upper
        // limit. A default width of 0 stays 0, which the button rule below depends on.
        if (!explicitWidth) {
            if (width != 0) width += m.MinOffsetWidth;
            width = qMin(width, m.MaxEditControlWidth);
        }
        if (!custom && m.DisplayCaptions && !item.CheckBox) width = qMax(width, item.LabelColumns);
        // a check box's caption is its own: flowing, it is never cut
        if (!custom && item.CheckBox) width = qMax(width, (item.CheckBoxPixels + 2 + colPx - 1) / colPx);
        // The width is rounded up to whole columns: 95 pixels plus 2 at 10 pixels a column make 10
        // columns. It serves the next control's relative position, since the check box sizes
        // itself.
        if (item.CheckBox && line && line->Width == -1) {
            place.AutoSize = true;
            width = qMin((item.CheckBoxPixels + 2 + colPx - 1) / colPx, m.MaxEditControlWidth);
        }
        // Three columns are added for the button, unless the layout line gives a width other than
        // 0, which then includes it. A width of 0 thus becomes 3, and a button edit is collapsed.
        if (item.HasButton && (!explicitWidth || width == 0)) {
            width += 3;
            place.Collapsed = item.ButtonEdit && width == 3;
        }
        if (item.ReferenceButtons) width = 6;

        // The first control of a panel or box is not wrapped, however wide it is; wrapping it
        // would just leave an empty line.
        if (!firstInGroup) {
            // Four spare columns are asked for: at 10 pixels a column and a panel of 400, a
            // control 17 wide at column 20 needs 410 and moves down. The row then advances by the
            // tallest control of the line plus the caption row.
            if (m.Layout == meHorizontal &&
                ((column + width + 4) * colPx > m.PanelWidth || item.BreaksLine)) {
                column = 0;
                row += largestHeight + captionRows;
                largestHeight = 0;
            } else if (m.Layout == meVertical &&
                       (row + height + captionRows + 1) * m.RowPixels > m.PanelHeight) {
                row = captionRows;
                column += largestWidth + 1;
                largestWidth = 0;
            }
        }

        place.Column = column;
        place.Row = row;
        place.Width = width;
        place.Height = height;
        // With 10-pixel columns, Margin 4 and InnerMargin 1, column 2 starts at pixel 25, and 12
        // columns give a width of 118. The inner margin is cut from both sides, and a negative
        // width becomes 0.
        place.Bounds = QRect(column * colPx + m.Margin + m.InnerMargin,
                             row * (m.RowPixels + m.VertPixelSpacing) + m.Margin + groupOffset,
                             qMax(width * colPx - 2 * m.InnerMargin, 0), rowsPixels(height, m));
        prevColumn = column;
        prevRow = row;
        prevWidth = width;
        prevHeight = height;

        // Bounds inside a box start at its top edge, so groupTop is added to measure the height on
        // the canvas.
        const int top = group >= 0 ? groupTop : 0;
        result.EditAreaWidth = qMax(result.EditAreaWidth, place.Bounds.right() + 1);
        result.EditAreaHeight = qMax(result.EditAreaHeight, top + place.Bounds.bottom() + 1);
        if (group >= 0) {
            groupHasVisible = true;
            groupBottom = qMax(groupBottom, place.Bounds.bottom() + 1);
        }

        if (!custom) {
            largestWidth = qMax(largestWidth, width);
            largestHeight = qMax(largestHeight, height);
            // A flow to the right leaves one free column between controls. The single-line layout
            // advances like the horizontal one but has no wrapping branch above, so it just grows
            // wider.
            if (m.Layout == meHorizontal || m.Layout == meSingleLine) {
                column += width + 1;
                largestWidth = 0;
            } else {
                row += height + captionRows;
                largestHeight = 0;
            }
            firstInGroup = false;
        }
    }
    // The last box has no following box to close it.
    closeGroup();
    return result;
}

TColor DefaultRequiredFieldColor() {
    return g_defaultRequiredFieldColor;
}

// Nothing is repainted here. A panel whose own colour is still clInfoBk looks this value up again
// when it next colours its controls, if no custom style is active.
void SetDefaultRequiredFieldColor(TColor value) {
    g_defaultRequiredFieldColor = value;
}

bool DefaultUseReferenceButtons() {
    return g_defaultUseReferenceButtons;
}

// A panel copies this when it is constructed, so a change reaches the panels made afterwards.
void SetDefaultUseReferenceButtons(bool value) {
    g_defaultUseReferenceButtons = value;
}

TNumberBoxEditorOptions DefaultNumberBoxEditorOptions() {
    return g_defaultNumberBoxEditorOptions;
}

void SetDefaultNumberBoxEditorOptions(TNumberBoxEditorOptions value) {
    g_defaultNumberBoxEditorOptions = value;
}

TColor DefaultEditFieldColor() {
    return clWindow;
}

TColor DefaultReadOnlyFieldColor() {
    return clWindow;
}

} // namespace NVXLayoutControls
