#pragma once

#include "reports/spreadsheet/XlsxTemplatePackage.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Our spreadsheet template engine: a workbook (.xlsx) whose cells hold tags is filled from named
// tables of records and written as a new workbook. The tags (data/Templates/README):
//   <#Table.Field>        the field of the table's record: of its first record outside a band
//   <#band Table>         in a cell of the first row of a detail band ...
//   <#endband>            ... and of its last row (it may be the same row): the band's rows are
//                         repeated once per record of the table, and taken away when it has none
// A cell holding one field tag and nothing else becomes a typed cell: a number, a Boolean or a date
// (days since 1899-12-30, shown with the cell's own format); a tag among other text is replaced by
// the value's text. Rows, merged ranges, formulas, the sheet's dimension, hyperlinks, conditional
// formats and validations, and the workbook's defined names follow the rows that move; the
// calculation chain is dropped and the workbook asks to be recalculated when it opens. A row of an
// automatic height grows to what its cells show, wrapped texts on all their lines; a wrapped text with a
// word wider than its cell is set smaller, as far as the word needs and the printed page allows
// (XlsxTemplateHeights).
namespace XlsxTemplate {

// A value of a record: what a typed cell shows, and the text it becomes among other text.
struct TValue {
    TValue() = default;
    // The text made from the value (dates as ISO texts).
    TValue(const QVariant& value); // NOLINT(google-explicit-constructor): tables are written as lists
    TValue(const QVariant& value, const QString& text) : Value(value), Text(text) {}
    QVariant Value;
    QString Text;
};

struct TTable {
    QStringList Fields;
    QList<QList<TValue>> Records;
};

class TTemplate {
public:
    // Tables and fields are named without regard to case; a later table of the same name replaces one.
    void AddTable(const QString& name, const TTable& table);
    const TTable* Table(const QString& name) const;

    // The template package filled: the new workbook's package. source names the template in errors.
    QByteArray Run(const QByteArray& templateZip, const QString& source) const;
    // The parts of the template filled (the engine behind Run).
    void Fill(QList<XlsxTemplatePackage::TPart>& parts) const;

private:
    QHash<QString, TTable> m_tables;
};

} // namespace XlsxTemplate
