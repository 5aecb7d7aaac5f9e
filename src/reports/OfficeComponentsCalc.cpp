// The spreadsheet component of OfficeComponents.
#include "reports/OfficeComponents.h"

#include "reports/OfficeComponentsInternal.h"

#include "platform/Currency.h"
#include "platform/FormatSettings.h"
#include "platform/SysUtils.h"

TOfficeCalc::TOfficeCalc(QObject* owner) : TOfficeDocument(owner) {
    SetDocumentType(dtCalc);
}

void TOfficeCalc::SetFileName(const QString& value) {
    // Setting the name already held stops here, so the base class acts only on a real change.
    if (value != FileName()) TOfficeDocument::SetFileName(value);
}

// An empty name means the first sheet, index 0. The document is checked before the suite is asked
// for anything.
TOfficeRef TOfficeCalc::GetSheet(const QString& sheetName) {
    CheckDocument();
    const TOfficeRef sheets = Suite().GetSheets(Document());
    return sheetName.isEmpty() ? Suite().GetByIndex(sheets, 0) : Suite().GetByName(sheets, sheetName);
}

// Answers the formula the cell held before the write. A name the suite cannot resolve gives a
// variant holding nullptr, which is valid but null, and nothing is written. Only that lookup is
// guarded: a failure to get the sheet reaches the caller.
QVariant TOfficeCalc::GetSetCellContent(const QString& cellName, const QVariant& value,
                                        const QString& sheetName) {
    const TOfficeRef sheet = GetSheet(sheetName);
    TOfficeRef cell;
    try {
        cell = Suite().GetCellRangeByName(sheet, cellName);
    } catch (const EOfficeCallError&) {
        return QVariant::fromValue(nullptr);
    }
    QVariant old = Suite().GetFormula(cell);
    SetCellValue(cell, value);
    return old;
}

void TOfficeCalc::SetCellValue(const TOfficeRef& cell, const QVariant& value) {
    // A formula is read in the suite's own notation: numbers always with a point, whatever the
    // language of the report.
    const FormatSettings invariant = FormatSettings::Invariant();
    QString formula;
    // Tested before the types, because a typed variant can be null too and would otherwise be
    // written as 0 or FALSE.
    if (!value.isValid() || value.isNull()) {
        formula.clear();
    } else if (value.metaType() == QMetaType::fromType<TOfficeDateTime>()) {
        // The date goes in as its bare number, so no date text has to be parsed.
        formula = FloatToStr(value.value<TOfficeDateTime>().Value, invariant);
    } else if (value.metaType() == QMetaType::fromType<Currency>()) {
        formula = FloatToStr(value.value<Currency>().ToDouble(), invariant);
    } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        formula = FloatToStr(value.toDouble(), invariant);
    } else if (value.typeId() == QMetaType::Bool) {
        formula = value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    } else {
        formula = VarToStr(value, invariant);
    }
    Suite().SetFormula(cell, formula);
}

void TOfficeCalc::SetCellBkColor(const QString& cellName, quint32 color, const QString& sheetName) {
    const TOfficeRef sheet = GetSheet(sheetName);
    TOfficeRef range;
    try {
        range = Suite().GetCellRangeByName(sheet, cellName);
    } catch (const EOfficeCallError&) {
        // An unknown cell name is passed over silently, unlike an unknown sheet, which is looked
        // up outside the try.
        return;
    }
    SetCellRangeBkColor(range, color);
}

void TOfficeCalc::SetCellRangeBkColor(const TOfficeRef& cellRange, quint32 color) {
    Suite().SetPropertyValue(cellRange, QStringLiteral("CellBackColor"),
                             OfficeComponents::ColorToOfficeColor(color));
}

void TOfficeCalc::SetTableRows(const QString& cellRangeName, int startingRow, int rowCount,
                               const QString& sheetName) {
    // One row of the table already stands in the template, so only the others are inserted: a
    // count of 5 adds 4, while 1 or 0 adds none.
    if (rowCount <= 1) return;
    const TOfficeRef range = Suite().GetCellRangeByName(GetSheet(sheetName), cellRangeName);
    Suite().InsertByIndex(Suite().GetRows(range), startingRow, rowCount - 1);
}

void TOfficeCalc::PerformTableCellAction(const TSheetCellValueEvent& action, const QString& tableName,
                                         int startingRow, int rowCount, const QString& sheetName) {
    const TOfficeRef sheet = GetSheet(sheetName);
    // Grown on the sheet it is filled on.
    SetTableRows(tableName, startingRow, rowCount, sheetName);
    // Looked up after the insertion, so the row count read below is that of the grown table.
    const TOfficeRef range = Suite().GetCellRangeByName(sheet, tableName);
    // With no data the template row stays as it is and the action is never called.
    if (rowCount == 0) return;
    const int columns = Suite().GetCount(Suite().GetColumns(range));
    QStringList titles;
    for (int c = 0; c < columns; ++c) {
        const TOfficeRef cell = Suite().GetCellByPosition(range, c, 0);
        // A missing cell still adds an empty title, which keeps list positions equal to column
        // numbers.
        titles << (cell ? Suite().GetAnnotation(cell) : QString());
    }
    // The first row holds the titles, the last one is left as the template made it.
    const int rows = Suite().GetCount(Suite().GetRows(range));
    // Row 0 and the last row are skipped: a range of 6 rows visits 1 to 4.
    for (int r = 1; r <= rows - 2; ++r) {
        // Ends at the first position without a cell, not at the column count; titles.value answers
        // an empty text past the end of the list.
        for (int c = 0;; ++c) {
            const TOfficeRef cell = Suite().GetCellByPosition(range, c, r);
            if (!cell) break;
            const QVariant before = Suite().GetFormula(cell);
            QVariant value = before;
            // The action gets the row counted from 0 within the range, so the first data row is 1,
            // but the column counted from 1. It changes the cell by changing value.
            if (action) action(cell, titles.value(c), r, c + 1, value);
            // An unchanged cell is not written back, so its formula stays exactly as the template
            // has it.
            if (OfficeComponentsInternal::Changed(before, value)) SetCellValue(cell, value);
        }
    }
}

void TOfficeCalc::GetCellAttributes(const TOfficeRef& sourceCell, QStringList& list) {
    // Lines are appended to what the list already holds. Both texts go through one arg call, so a
    // "%2" inside a name is not taken for a placeholder.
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
    // The names are read afresh on each call, so the index is checked against the present list:
    // with 3 names, 0 to 2 pass.
    if (index < 0 || index >= names.size()) RaiseListIndexError(index);
    return names.at(index);
}

// The kind is read from the range's content: "A1:C5" has a colon and is a table, "A1" is a single
// cell. GetNamedCellByIndex comes first, as it checks both the document and the index.
TCellRangeType TOfficeCalc::GetCellTypeByIndex(int index) {
    const QString name = GetNamedCellByIndex(index);
    const TOfficeRef range = Suite().GetByName(Suite().GetNamedRanges(Document()), name);
    return Suite().GetNamedRangeContent(range).contains(u':') ? crTableRange : crSingleCell;
}
