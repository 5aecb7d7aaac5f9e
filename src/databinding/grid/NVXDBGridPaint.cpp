/*
 * Turns cell rectangles and font heights into the places where the grid's texts, check boxes and
 * sort arrows go. RowOffset is the shared step: TextRect and CheckBoxRect both build on it, so a
 * change there moves both. SortArrowSquare yields the square SortArrowTriangle draws in, and an
 * empty square leads to an empty polygon. Right edges are computed as left plus width, because
 * QRect::right() lies one pixel short of that.
 */
#include "databinding/grid/NVXDBGridPaint.h"

#include <cmath>

namespace NVXDBGridPaint {

namespace {

// What a one-line text keeps free at either side of its cell.
constexpr int kTextInset = 3;

int RoundHalfEven(double value) {
    return int(std::nearbyint(value));
}

} // namespace

int DefaultRowHeight(int textHeight, int linesPerRow, int rowMargin, bool rowLines, int lineWidth) {
    // The grid line is counted into each text line: height 13, ruled, no margin gives 14 + 3 = 17
    // for one line and 2 * (14 + 1) = 30 for two.
    const int line = textHeight + (rowLines ? lineWidth : 0);
    return linesPerRow * (linesPerRow == 1 ? line + 3 : line + 1) + 2 * rowMargin;
}

int TitleHeight(int titleTextHeight, bool rowLines, int lineWidth) {
    return titleTextHeight + 4 + (rowLines ? lineWidth : 0);
}

int RowOffset(int cellHeight, int rowMargin, int linesPerRow) {
    const int inner = cellHeight - 2 * rowMargin;
    // A cell 30 high with two lines and no margin has 15 per line; half the remaining 15 rounds to
    // 8, so the offset is 9. qMax prevents a division by zero.
    const int oneLine = RoundHalfEven(double(inner) / qMax(linesPerRow, 1));
    return rowMargin + RoundHalfEven((inner - oneLine) / 2.0) + 1;
}

QRect TextRect(const QRect& cell, TAlignment alignment, int textWidth, int textHeight, int rowMargin,
               int linesPerRow) {
    const int top = cell.top() + 2 + RowOffset(cell.height(), rowMargin, linesPerRow);
    int left = cell.left() + kTextInset;
    if (alignment == taRightJustify)
        left = cell.left() + cell.width() - kTextInset - textWidth;
    else if (alignment == taCenter)
        left = cell.left() + RoundHalfEven((cell.width() - textWidth) / 2.0);
    return {left, top, textWidth, textHeight};
}

int TextRoom(const QRect& cell) {
    return qMax(cell.width() - 2 * kTextInset, 0);
}

int CellWidthFor(int textWidth) {
    return textWidth + 2 * kTextInset;
}

QRect MemoTextRect(const QRect& cell, int rowMargin) {
    return cell.adjusted(3, rowMargin + 2, -3, -(rowMargin + 2));
}

QRect SortArrowSquare(const QRect& titleCell, TAlignment titleAlignment) {
    const int side = titleCell.height();
    if (titleCell.width() < side || side <= 0) return {};
    const int left =
        titleAlignment == taRightJustify ? titleCell.left() : titleCell.left() + titleCell.width() - side;
    return {left, titleCell.top(), side, side};
}

QPolygon SortArrowTriangle(const QRect& square, TNVSortOrder order) {
    if (order == soNone || square.isEmpty()) return {};
    // A square of 20 at the origin gives side 10 and height 9, with the top at 6, the bottom at 15
    // and the middle at 10.
    const int side = RoundHalfEven(square.height() / 2.0);
    // an equilateral triangle's height is side x sqrt(3)/2
    const int height = RoundHalfEven(side * std::sqrt(3.0) / 2.0);
    const int left = square.left() + RoundHalfEven((square.width() - side) / 2.0);
    const int top = square.top() + RoundHalfEven((square.height() - height) / 2.0);
    const int right = left + side;
    const int middle = left + RoundHalfEven(side / 2.0);
    const int bottom = top + height;
    if (order == soAscending)
        return QPolygon({QPoint(middle, top), QPoint(left, bottom), QPoint(right, bottom)});
    return QPolygon({QPoint(middle, bottom), QPoint(left, top), QPoint(right, top)});
}

QRect CheckBoxRect(const QRect& cell, TAlignment alignment, int rowMargin, int linesPerRow) {
    const int side = qMax(cell.height() - 1, 0);
    int left = cell.left();
    if (alignment == taRightJustify)
        left = cell.left() + cell.width() - side;
    else if (alignment == taCenter)
        left = cell.left() + RoundHalfEven((cell.width() - side) / 2.0);
    const int top = cell.top() + RoundHalfEven((cell.height() - side) / 2.0);
    const QRect square(left, top, side, side);
    const int inset = RowOffset(cell.height(), rowMargin, linesPerRow);
    // Only the height shrinks: a one-line cell 20 high without margin gives a box 19 wide and 17
    // high.
    return square.adjusted(0, inset, 0, -inset);
}

} // namespace NVXDBGridPaint
