#pragma once

#include <QList>
#include <QString>

#include <functional>

// Where the rows of a worksheet go when its detail bands are repeated, and the cell references that
// follow them. Rows are counted from 1 as in the sheet's own "A1" references.
namespace XlsxTemplateRefs {

// The sheet's limits: columns A..XFD, rows 1..1048576.
constexpr int kMaxColumn = 16384;
constexpr int kMaxRow = 1048576;

// A detail band: the template rows First..Last, repeated Count times (0 takes them away).
struct TBand {
    int First = 0;
    int Last = 0;
    int Count = 1;
};

class TRowMap {
public:
    TRowMap() = default;
    // The bands in any order; they may not overlap.
    explicit TRowMap(QList<TBand> bands);

    bool IsIdentity() const { return m_bands.isEmpty(); }
    const QList<TBand>& Bands() const { return m_bands; }
    // The index in Bands() of the band holding the template row, or -1.
    int BandOf(int row) const;
    // The new row of a template row; a row of a band in the band's copy (from 0).
    int Row(int row, int copy = 0) const;
    // The new row of the template row's last copy (the row itself outside a band), however far below
    // the sheet's last row the bands push it; 0 for a row of a band taken away.
    qint64 LastRow(int row) const;
    // The new first and last row of a range whose ends are these template rows: an end in a band
    // stretches over all its copies. A range left with no row answers Last < First. Both may lie past
    // the sheet's last row.
    int RangeFirst(int row) const;
    int RangeLast(int row) const;

private:
    // The rows added above the template row by the bands that end above it.
    qint64 Shift(int row) const;
    // Row and LastRow: counted wide, as a band's copies may add more rows than an int holds.
    qint64 WideRow(int row, int copy) const;
    QList<TBand> m_bands;
    // m_added[i]: the rows the first i bands add
    QList<qint64> m_added;
};

// Where a reference is written: the sheet it stands on, and the band copy of the cell holding it
// (a reference into the cell's own band follows the cell into the same copy).
struct TRefContext {
    const TRowMap* OwnSheet = nullptr;
    int Band = -1;
    int Copy = 0;
};

// The row map of another sheet of the workbook by its name, or null when its rows do not move.
using TSheetMaps = std::function<const TRowMap*(const QString& sheetName)>;

// The formula with its "A1" references moved as the rows move: references without a sheet follow
// the formula's own sheet; a reference to a row that no longer exists, or that is pushed off the
// sheet, becomes "#REF!", and a range pushed past the last row ends there. Texts in quotes,
// structured references and names are left as they are.
QString MoveFormula(const QString& formula, const TRefContext& context, const TSheetMaps& others);

// The formula of a cell that shares the formula of the cell rows and columns away: its relative
// references shifted by as much.
QString ShiftFormula(const QString& formula, int rows, int columns);

// A cell reference "B7" split into column and row (from 1); false when it is not one.
bool ParseCell(const QString& text, int& column, int& row);
QString CellName(int column, int row);

// A range "A1:C3" (or one cell) with its rows moved; empty when it no longer covers a row of the
// sheet. A range pushed past the last row ends there.
QString MoveRange(const QString& range, const TRowMap& map);

} // namespace XlsxTemplateRefs
