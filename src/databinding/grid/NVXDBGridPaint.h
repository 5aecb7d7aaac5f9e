#pragma once

#include "controls/style/GraphicTypes.h"

#include <QPolygon>
#include <QRect>

// How the data grid is measured and where its painted parts go: pure functions of sizes, so that the
// rules are tested without a widget. Rounding is to the nearest integer, halves to even.
// The order a column's field is sorted in, as its title shows it.
enum TNVSortOrder { soNone, soDescending, soAscending };

namespace NVXDBGridPaint {

// The height of a data row: linesPerRow lines of textHeight (the height of "Wg"), with 3 pixels of
// leading for a single line and 1 between several, rowMargin above and below, and the grid line when
// rows are ruled.
int DefaultRowHeight(int textHeight, int linesPerRow, int rowMargin, bool rowLines, int lineWidth = 1);
// The height of the title row: the title font's "Wg" with 2 pixels above and below, and the grid line.
int TitleHeight(int titleTextHeight, bool rowLines, int lineWidth = 1);

// The row offset of a cell: the row margin, then the half of the room the other lines of a
// multi-line row take, then one pixel. A one-line text starts 2 pixels below it; a check box is inset
// by it at top and bottom.
int RowOffset(int cellHeight, int rowMargin, int linesPerRow);

// The rectangle a one-line text of textWidth is drawn into: left-aligned texts start 3 pixels in,
// right-aligned texts end 3 pixels before the right edge, centred texts are centred; its top is 2
// pixels below the row offset and it is textHeight high.
QRect TextRect(const QRect& cell, TAlignment alignment, int textWidth, int textHeight, int rowMargin,
               int linesPerRow);
// The width a one-line text has in its cell: 3 pixels in from either side.
int TextRoom(const QRect& cell);
// The width of a cell whose room holds a one-line text of textWidth.
int CellWidthFor(int textWidth);
// The box a word-wrapped memo text fills: 3 pixels in at the sides, rowMargin + 2 at top and bottom.
QRect MemoTextRect(const QRect& cell, int rowMargin);

// The square of the sort arrow at the title's right end (its left end for a right-aligned title), as
// high as the cell; empty when the cell is narrower than it is high.
QRect SortArrowSquare(const QRect& titleCell, TAlignment titleAlignment);
// The triangle centred in the square, its side half the cell height: apex up for soAscending, down for
// soDescending; empty for soNone. Points: apex, then the two base corners left to right.
QPolygon SortArrowTriangle(const QRect& square, TNVSortOrder order);

// Where a check box goes in a cell: a square of the cell's height less 1, at the left edge, the right
// edge or the centre by the column's alignment, centred vertically, then inset at top and bottom by
// the row offset.
QRect CheckBoxRect(const QRect& cell, TAlignment alignment, int rowMargin, int linesPerRow);

} // namespace NVXDBGridPaint
