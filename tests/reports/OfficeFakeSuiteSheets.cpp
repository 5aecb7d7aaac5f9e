// The spreadsheet operations of the in-memory suite: sheets, cells and blocks of cells.

#include "OfficeFakeSuiteImpl.h"

using namespace OfficeFake;

// ---------------------------------------------------------------------------------------------------
// Spreadsheets

QString TOfficeFakeSuite::GetNamedRangeContent(const TOfficeRef& namedRange) {
    // The operations here share this order: Record, Check, then Expect. A call that is refused has
    // thus already been recorded.
    Record(QStringLiteral("getContent"), {K::Describe(namedRange)});
    Check({&namedRange});
    Obj* o = K::Expect(namedRange, {K::NamedRangeObject});
    // The content is looked up by name on each call, so the handle reports what the document holds
    // now, not what it held when the handle was made.
    return o->Doc->NamedRangeContent(o->Name);
}

namespace {

TOfficeRef TableBlock(const TOfficeFakeSuite* suite, const Obj& table, const QString& name) {
    // A block of a text table: every row it spans has all of its columns.
    const QStringList corners = name.split(u':');
    Rect rect;
    // Exactly two corners are required, so "A1" alone is refused here, unlike on a sheet.
    const bool parsed = corners.size() == 2 && TextTable::ParseCellName(corners[0], rect.Top, rect.Left) &&
                        TextTable::ParseCellName(corners[1], rect.Bottom, rect.Right);
    const auto& rows = table.TablePtr->Rows;
    // The bottom row is tested first because the loop below indexes rows up to it. Rows may differ
    // in length: with rows of 3, 2 and 3 cells, "A1:B3" passes while "A1:C3" fails at the second
    // row.
    bool inside = parsed && rect.Left <= rect.Right && rect.Top <= rect.Bottom && rect.Bottom < rows.size();
    for (int r = rect.Top; inside && r <= rect.Bottom; ++r)
        inside = rect.Right < rows[r].size();
    if (!inside) Raise(kRuntimeException, QStringLiteral("no range %1").arg(name));
    auto block = K::Make(suite, K::TableRange, table.Doc);
    block->TablePtr = table.TablePtr;
    block->Box = rect;
    return block;
}

} // namespace

// Looks for a cell address first and a named range second, so a name that parses as an address
// does not reach the named ranges. Addresses count from the sheet's corner even when a range is
// given, which then serves only as a limit: within B2:D5, "B2" is the first cell and "A1" is
// refused.
TOfficeRef TOfficeFakeSuite::GetCellRangeByName(const TOfficeRef& sheetOrRange, const QString& name) {
    Record(QStringLiteral("getCellRangeByName"), {K::Describe(sheetOrRange), name});
    Check({&sheetOrRange});
    Obj* o = K::Expect(sheetOrRange, {K::SheetObject, K::Range, K::Table});
    if (o->ObjectKind == K::Table) return TableBlock(this, *o, name);
    const Rect parent = o->ObjectKind == K::Range ? o->Box : Rect{0, 0, kSheetColumns - 1, kSheetRows - 1};
    Rect rect;
    bool found = false;
    const QStringList corners = name.split(u':');
    // split returns at least one piece, so corners[0] exists even for an empty name.
    if (corners.size() <= 2 && ParseCellAddress(corners[0], rect.Top, rect.Left)) {
        rect.Right = rect.Left;
        rect.Bottom = rect.Top;
        found = corners.size() == 1 || ParseCellAddress(corners[1], rect.Bottom, rect.Right);
    }
    if (!found) {
        // A named range answers by its name, only on its own sheet.
        const QString content = o->Doc->NamedRangeContent(name);
        QString sheetName;
        // A successful parse overwrites whatever a failed address attempt left in rect. The sheet
        // must match because the new handle takes its SheetPtr from o; otherwise the positions
        // would be applied to the wrong sheet.
        found = !content.isEmpty() && ParseRangeContent(content, sheetName, rect) &&
                sheetName == o->SheetPtr->Name;
    }
    // Reversed corners such as "C4:A1" are refused, not swapped, and a block reaching partly
    // outside the parent is refused, not clipped.
    if (!found || rect.Left > rect.Right || rect.Top > rect.Bottom || rect.Left < parent.Left ||
        rect.Right > parent.Right || rect.Top < parent.Top || rect.Bottom > parent.Bottom)
        Raise(kRuntimeException, QStringLiteral("no range %1").arg(name));
    auto range = K::Make(this, K::Range, o->Doc);
    range->SheetPtr = o->SheetPtr;
    range->Box = rect;
    // Sheet ranges handed out by this file's operations are also entered in m_ranges; a block of a
    // text table returns earlier and is not.
    m_ranges << range;
    return range;
}

// Column and row count from the parent's corner: in B2:D5, column 2 and row 0 give D2. Column 3
// would be E, past the parent, and returns a null reference, where GetCellRangeByPosition raises
// instead.
TOfficeRef TOfficeFakeSuite::GetCellByPosition(const TOfficeRef& sheetOrRange, int column, int row) {
    Record(QStringLiteral("getCellByPosition"),
           {K::Describe(sheetOrRange), QString::number(column), QString::number(row)});
    Check({&sheetOrRange});
    Obj* o = K::Expect(sheetOrRange, {K::SheetObject, K::Range});
    const Rect parent = o->ObjectKind == K::Range ? o->Box : Rect{0, 0, kSheetColumns - 1, kSheetRows - 1};
    // Negative offsets need their own test, since added to the parent's corner they could still
    // name a real cell outside the range.
    if (column < 0 || row < 0 || parent.Left + column > parent.Right || parent.Top + row > parent.Bottom)
        return {};
    auto cell = K::Make(this, K::Range, o->Doc);
    cell->SheetPtr = o->SheetPtr;
    cell->Box = Rect{parent.Left + column, parent.Top + row, parent.Left + column, parent.Top + row};
    m_ranges << cell;
    return cell;
}

TOfficeRef TOfficeFakeSuite::GetCellRangeByPosition(const TOfficeRef& sheetOrRange, int left, int top,
                                                    int right, int bottom) {
    Record(QStringLiteral("getCellRangeByPosition"),
           {K::Describe(sheetOrRange), QString::number(left), QString::number(top), QString::number(right),
            QString::number(bottom)});
    Check({&sheetOrRange});
    Obj* o = K::Expect(sheetOrRange, {K::SheetObject, K::Range});
    const Rect parent = o->ObjectKind == K::Range ? o->Box : Rect{0, 0, kSheetColumns - 1, kSheetRows - 1};
    // All four numbers are offsets from the parent's corner, with right and bottom included. In
    // B2:D5, the offsets 0, 1, 2, 2 give columns 1 to 3 and rows 2 to 3, which is B3:D4.
    const Rect box{parent.Left + left, parent.Top + top, parent.Left + right, parent.Top + bottom};
    if (left < 0 || top < 0 || left > right || top > bottom || box.Right > parent.Right ||
        box.Bottom > parent.Bottom)
        Raise(kIndexOutOfBounds, QStringLiteral("%1,%2:%3,%4").arg(left).arg(top).arg(right).arg(bottom));
    auto range = K::Make(this, K::Range, o->Doc);
    range->SheetPtr = o->SheetPtr;
    range->Box = box;
    m_ranges << range;
    return range;
}

namespace {
// Returns a pointer into the sheet's cell map, to be used at once, before the map changes. Without
// create, a cell never written gives null and the map stays as it is; with create, an empty entry
// is added.
SheetCell* SingleCell(Obj* o, bool create) {
    if (o->Box.Left != o->Box.Right || o->Box.Top != o->Box.Bottom)
        Raise(kRuntimeException, QStringLiteral("a range is not a cell"));
    // The key is row first, then column, the reverse of the argument order in GetCellByPosition.
    const std::pair<int, int> key{o->Box.Top, o->Box.Left};
    if (!create && !o->SheetPtr->Cells.contains(key)) return nullptr;
    return &o->SheetPtr->Cells[key];
}
} // namespace

QString TOfficeFakeSuite::GetFormula(const TOfficeRef& cell) {
    Record(QStringLiteral("getFormula"), {K::Describe(cell)});
    Check({&cell});
    const SheetCell* c = SingleCell(K::Expect(cell, {K::Range}), false);
    // A cell never written and one holding an empty formula both read as an empty string.
    return c ? c->Formula : QString();
}

void TOfficeFakeSuite::SetFormula(const TOfficeRef& cell, const QString& formula) {
    Record(QStringLiteral("setFormula"), {K::Describe(cell), formula});
    Check({&cell});
    // Only the formula is replaced; an annotation on the cell stays. Setting an empty formula
    // still leaves an entry in the map.
    SingleCell(K::Expect(cell, {K::Range}), true)->Formula = formula;
}

QString TOfficeFakeSuite::GetAnnotation(const TOfficeRef& cell) {
    Record(QStringLiteral("getAnnotation"), {K::Describe(cell)});
    Check({&cell});
    const SheetCell* c = SingleCell(K::Expect(cell, {K::Range}), false);
    return c ? c->Annotation : QString();
}

// ---------------------------------------------------------------------------------------------------
// Blocks of cells

namespace {

// The block a data array covers: a whole text table (refused with merged or split cells, as the suite
// does), a block of one, or a sheet's range.
Rect BlockOf(const Obj& o) {
    // Table blocks and sheet ranges carry their Box already; only a whole table has to be
    // measured.
    if (o.ObjectKind != K::Table) return o.Box;
    const auto& rows = o.TablePtr->Rows;
    for (const auto& row : rows)
        if (row.size() != rows.first().size()) Raise(kRuntimeException, QStringLiteral("Table too complex"));
    // The ends are included, hence the - 1: three rows of two cells give Right 1 and Bottom 2. The
    // table must have at least one row, as rows.first() is read.
    return Rect{0, 0, static_cast<int>(rows.first().size()) - 1, static_cast<int>(rows.size()) - 1};
}

QString RowsText(const QList<QVariantList>& rows) {
    QStringList texts;
    for (const auto& row : rows) {
        QStringList cells;
        for (const auto& value : row)
            cells << ValueText(value);
        texts << u'[' + cells.join(QStringLiteral(", ")) + u']';
    }
    return texts.join(QStringLiteral(", "));
}

} // namespace

QList<QVariantList> TOfficeFakeSuite::GetDataArray(const TOfficeRef& tableOrRange) {
    Record(QStringLiteral("getDataArray"), {K::Describe(tableOrRange)});
    Check({&tableOrRange});
    const Obj* o = K::Expect(tableOrRange, {K::Table, K::TableRange, K::Range});
    const Rect box = BlockOf(*o);
    QList<QVariantList> rows;
    for (int r = box.Top; r <= box.Bottom; ++r) {
        QVariantList values;
        for (int c = box.Left; c <= box.Right; ++c) {
            // Cells of a text table are returned as strings, even when they look like numbers;
            // only sheet cells can yield a double.
            if (o->ObjectKind != K::Range) {
                values << o->TablePtr->Rows[r][c]->Body->String();
                continue;
            }
            // formulas are never calculated here: a number reads as one, anything else as its text
            const QString formula = o->SheetPtr->Cells.value({r, c}).Formula;
            bool number = false;
            const double value = formula.toDouble(&number);
            values << (number ? QVariant(value) : QVariant(formula));
        }
        rows << values;
    }
    return rows;
}

void TOfficeFakeSuite::SetDataArray(const TOfficeRef& tableOrRange, const QList<QVariantList>& rows) {
    Record(QStringLiteral("setDataArray"), {K::Describe(tableOrRange), RowsText(rows)});
    Check({&tableOrRange});
    const Obj* o = K::Expect(tableOrRange, {K::Table, K::TableRange, K::Range});
    const Rect box = BlockOf(*o);
    // The array must match the block exactly in both directions. This is settled before the first
    // write, so a misfit changes nothing.
    bool fits = rows.size() == box.Bottom - box.Top + 1;
    for (const auto& row : rows)
        fits = fits && row.size() == box.Right - box.Left + 1;
    if (!fits) Raise(kRuntimeException, QStringLiteral("the array does not fit the block"));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant& value = rows[r][c];
            // An int is refused too, so a caller must pass 1.0 and not 1. The test runs cell by
            // cell during writing, so the values before a refused one are already stored.
            if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::Double)
                Raise(kRuntimeException, QStringLiteral("a cell takes a text or a double"));
            const QString text = value.typeId() == QMetaType::Double ? ValueText(value) : value.toString();
            // Row and column of the array are offsets, so the block's corner is added. A sheet
            // cell is created when missing; a table cell has its whole text replaced, with a new
            // paragraph at each line break.
            if (o->ObjectKind == K::Range)
                o->SheetPtr->Cells[{box.Top + r, box.Left + c}].Formula = text;
            else
                ReplaceText(*o->TablePtr->Rows[box.Top + r][box.Left + c]->Body, text);
        }
    }
}

QString TOfficeFakeSuite::GetSubstituteVariableValue(const TOfficeRef& pathSubstitution,
                                                     const QString& variable) {
    Record(QStringLiteral("getSubstituteVariableValue"), {K::Describe(pathSubstitution), variable});
    Check({&pathSubstitution});
    K::Expect(pathSubstitution, {K::PathSubstitution});
    // A fixed table, built on the first call, makes the answers the same on every machine. Keys
    // include the "$(" and ")" and are matched exactly, so an unlisted or differently cased
    // variable raises NoSuchElementException with its name as the explanation.
    static const QHash<QString, QString> values = {
        {QStringLiteral("$(home)"), QStringLiteral("file:///home/scout")},
        {QStringLiteral("$(inst)"), QStringLiteral("file:///opt/office")},
        {QStringLiteral("$(prog)"), QStringLiteral("file:///opt/office/program")},
        {QStringLiteral("$(temp)"), QStringLiteral("file:///tmp")},
        {QStringLiteral("$(user)"), QStringLiteral("file:///home/scout/.office/user")},
        {QStringLiteral("$(work)"), QStringLiteral("file:///home/scout/Documents")},
        {QStringLiteral("$(path)"), QStringLiteral("/usr/bin:/bin")},
        {QStringLiteral("$(lang)"), QStringLiteral("en-US")},
        {QStringLiteral("$(langid)"), QStringLiteral("1033")},
        {QStringLiteral("$(vlang)"), QStringLiteral("en-US")},
    };
    if (!values.contains(variable)) Raise(kNoSuchElement, variable);
    return values.value(variable);
}
