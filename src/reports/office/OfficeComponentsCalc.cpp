// The spreadsheet component of OfficeComponents.
#include "reports/office/OfficeComponents.h"

#include "reports/office/OfficeComponentsInternal.h"

#include "platform/Currency.h"
#include "platform/FormatSettings.h"
#include "platform/SysUtils.h"

#include <algorithm>

// Reads and fills spreadsheet documents through the suite, from single named cells to whole named
// ranges grown to a report's row count. Access by sheet starts at GetSheet, which checks the
// document first and keeps the first sheet until ResetDocumentState drops it. A range pass inserts
// rows, takes the column titles from the first row's annotations, hands formulas to the handler
// and writes back what it changed. PerformTableCellAction does this cell by cell,
// PerformTableValueAction with one block read and at most one block written. Values on their way
// to a cell become formula text in FormulaOf.
TOfficeCalc::TOfficeCalc(QObject* owner) : TOfficeDocument(owner) {
    SetDocumentType(dtCalc);
}

// Setting the name already held, compared with regard to case, does not reach the base class.
void TOfficeCalc::SetFileName(const QString& value) {
    if (value != FileName()) TOfficeDocument::SetFileName(value);
}

// The cached sheet belongs to one document; kept beyond it, GetSheet would go on answering a sheet
// of the former document for an empty name.
void TOfficeCalc::ResetDocumentState() {
    m_firstSheet.reset();
}

TOfficeRef TOfficeCalc::GetSheet(const QString& sheetName) {
    CheckDocument();
    // Only the lookup without a name is cached; a named sheet is looked up again on each call.
    if (sheetName.isEmpty() && m_firstSheet) return m_firstSheet;
    const TOfficeRef sheets = Suite().GetSheets(Document());
    if (!sheetName.isEmpty()) return Suite().GetByName(sheets, sheetName);
    m_firstSheet = Suite().GetByIndex(sheets, 0);
    return m_firstSheet;
}

QVariant TOfficeCalc::GetSetCellContent(const QString& cellName, const QVariant& value,
                                        const QString& sheetName) {
    // Outside the try, so an error from the sheet lookup reaches the caller; only an unknown cell
    // name is answered with Null.
    const TOfficeRef sheet = GetSheet(sheetName);
    TOfficeRef cell;
    try {
        cell = Suite().GetCellRangeByName(sheet, cellName);
    } catch (const EOfficeCallError&) {
        return QVariant::fromValue(nullptr);
    }
    // Read before the write, which replaces it. This is the formula text, not the result the cell
    // shows.
    QVariant old = Suite().GetFormula(cell);
    SetCellValue(cell, value);
    return old;
}

namespace {

// A value as the formula a cell takes. A formula is read in the suite's own notation: numbers always
// with a point, whatever the language of the report.
QString FormulaOf(const QVariant& value) {
    // The type tests run from special to general: dates and currency are reduced to plain numbers
    // before VarToStr could format them. With the invariant settings 2.5 becomes "2.5" even where
    // the report's language writes "2,5"; an invalid or null value gives an empty formula.
    const FormatSettings invariant = FormatSettings::Invariant();
    if (!value.isValid() || value.isNull()) return {};
    if (value.metaType() == QMetaType::fromType<TOfficeDateTime>())
        return FloatToStr(value.value<TOfficeDateTime>().Value, invariant);
    if (value.metaType() == QMetaType::fromType<Currency>())
        return FloatToStr(value.value<Currency>().ToDouble(), invariant);
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return FloatToStr(value.toDouble(), invariant);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return VarToStr(value, invariant);
}

} // namespace

void TOfficeCalc::SetCellValue(const TOfficeRef& cell, const QVariant& value) {
    Suite().SetFormula(cell, FormulaOf(value));
}

void TOfficeCalc::SetCellBkColor(const QString& cellName, quint32 color, const QString& sheetName) {
    const TOfficeRef sheet = GetSheet(sheetName);
    TOfficeRef range;
    try {
        range = Suite().GetCellRangeByName(sheet, cellName);
    } catch (const EOfficeCallError&) {
        return;
    }
    SetCellRangeBkColor(range, color);
}

// The platform's red, 0x0000FF, reaches the suite as 0xFF0000.
void TOfficeCalc::SetCellRangeBkColor(const TOfficeRef& cellRange, quint32 color) {
    Suite().SetPropertyValue(cellRange, QStringLiteral("CellBackColor"),
                             OfficeComponents::ColorToOfficeColor(color));
}

void TOfficeCalc::SetTableRows(const QString& cellRangeName, int startingRow, int rowCount,
                               const QString& sheetName) {
    // The range already has one data row, so only rowCount - 1 are inserted. With titles, one data
    // row and a last row, startingRow 1 and rowCount 5 add four rows: seven in all, of which the
    // passes visit 1 to 5.
    if (rowCount <= 1) return;
    const TOfficeRef range = Suite().GetCellRangeByName(GetSheet(sheetName), cellRangeName);
    Suite().InsertByIndex(Suite().GetRows(range), startingRow, rowCount - 1);
}

QStringList TOfficeCalc::RangeTitles(const TOfficeRef& range, int columns) {
    QStringList titles;
    for (int c = 0; c < columns; ++c) {
        const TOfficeRef cell = Suite().GetCellByPosition(range, c, 0);
        // A missing cell still adds an empty title, so that the list index stays equal to the
        // column.
        titles << (cell ? Suite().GetAnnotation(cell) : QString());
    }
    return titles;
}

void TOfficeCalc::PerformTableCellAction(const TSheetCellValueEvent& action, const QString& tableName,
                                         int startingRow, int rowCount, const QString& sheetName) {
    const TOfficeRef sheet = GetSheet(sheetName);
    // Grown on the sheet it is filled on.
    SetTableRows(tableName, startingRow, rowCount, sheetName);
    // Looked up after the growth, so that the row count below includes the inserted rows.
    const TOfficeRef range = Suite().GetCellRangeByName(sheet, tableName);
    if (rowCount == 0) return;
    const QStringList titles = RangeTitles(range, Suite().GetCount(Suite().GetColumns(range)));
    // The first row holds the titles, the last one is left as the template made it.
    const int rows = Suite().GetCount(Suite().GetRows(range));
    for (int r = 1; r <= rows - 2; ++r) {
        // No column count bounds this loop: it ends at the first position where the suite answers
        // no cell.
        for (int c = 0;; ++c) {
            const TOfficeRef cell = Suite().GetCellByPosition(range, c, r);
            if (!cell) break;
            const QVariant before = Suite().GetFormula(cell);
            QVariant value = before;
            // The handler gets the row counted from 0 in the range, which makes the first data row
            // 1, and the column counted from 1.
            if (action) action(cell, titles.value(c), r, c + 1, value);
            if (OfficeComponentsInternal::Changed(before, value)) SetCellValue(cell, value);
        }
    }
}

void TOfficeCalc::PerformTableValueAction(const TSheetValueEvent& action, const QString& tableName,
                                          int startingRow, int rowCount, const QString& sheetName,
                                          bool fitTexts) {
    // Every call crosses to the suite's process: the range is looked up once (growing, it keeps its
    // cells) and its formulas go both ways as one block.
    const TOfficeRef range = Suite().GetCellRangeByName(GetSheet(sheetName), tableName);
    // The same growth as in SetTableRows, done on the range already held to spare a second lookup
    // by name.
    if (rowCount > 1) Suite().InsertByIndex(Suite().GetRows(range), startingRow, rowCount - 1);
    if (rowCount == 0) return;
    const QList<QStringList> before = Suite().GetFormulaArray(range);
    const int rows = static_cast<int>(before.size());
    // The first row's width stands for the whole block; an empty answer gives 0 columns and the
    // loops do not run.
    const int columns = rows > 0 ? static_cast<int>(before.first().size()) : 0;
    const QStringList titles = RangeTitles(range, columns);
    // The first row holds the titles, the last one is left as the template made it; only the block
    // around the changed cells is written, the unchanged cells in it get their own formulas back.
    QList<QStringList> formulas = before;
    OfficeComponentsInternal::TChangedBlock changed;
    for (int r = 1; r <= rows - 2; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QVariant old(before[r][c]);
            QVariant value = old;
            if (action) action(titles.value(c), r, c + 1, value);
            // The old value is a string, so a handler that hands back the number 5 for "5" counts
            // as having changed it.
            if (!OfficeComponentsInternal::Changed(old, value)) continue;
            formulas[r][c] = FormulaOf(value);
            changed.Include(r, c);
        }
    }
    if (!changed.Empty()) {
        QList<QStringList> block;
        // Changes at row 2, column 1 and row 4, column 3 give rows 2 to 4 and columns 1 to 3. Both
        // ends are included, hence the + 1: the block must be as large as the range it is written
        // to, 3 by 3 here.
        for (int r = changed.Top; r <= changed.Bottom; ++r)
            block << formulas[r].mid(changed.Left, changed.Right - changed.Left + 1);
        Suite().SetFormulaArray(
            Suite().GetCellRangeByPosition(range, changed.Left, changed.Top, changed.Right, changed.Bottom),
            block);
    }
    // the texts fitted to their cells as they stand, whether or not the pass changed them
    if (fitTexts) FitRangeTexts(range, formulas, sheetName);
}

// Appends to the list without clearing it. Both texts go into one arg call, so a "%1" inside a
// name or value is not replaced.
void TOfficeCalc::GetCellAttributes(const TOfficeRef& sourceCell, QStringList& list) {
    for (const QString& name : Suite().GetPropertyNames(sourceCell))
        list << QStringLiteral(": %1 = %2")
                    .arg(name, OfficeComponentsInternal::PropertyValueText(
                                   Suite().GetPropertyValue(sourceCell, name)));
}

int TOfficeCalc::GetNamedCellsCount() {
    CheckDocument();
    return static_cast<int>(Suite().GetElementNames(Suite().GetNamedRanges(Document())).size());
}

QString TOfficeCalc::GetNamedCellByIndex(int index) {
    CheckDocument();
    const QStringList names = Suite().GetElementNames(Suite().GetNamedRanges(Document()));
    // Checked here because QStringList::at requires a valid index. The names are read anew on each
    // call, so an index holds only while the document's named ranges stay the same.
    if (index < 0 || index >= names.size()) RaiseListIndexError(index);
    return names.at(index);
}

TCellRangeType TOfficeCalc::GetCellTypeByIndex(int index) {
    const QString name = GetNamedCellByIndex(index);
    const TOfficeRef range = Suite().GetByName(Suite().GetNamedRanges(Document()), name);
    // Decided by the text of the address: one with a colon, such as "$A$1:$C$9", is a table range,
    // "$A$1" a single cell.
    return Suite().GetNamedRangeContent(range).contains(u':') ? crTableRange : crSingleCell;
}
