/*
 * Works out where template rows land once bands of rows are repeated or removed, and rewrites the
 * references in formulas and ranges to match. TRowMap keeps the sorted bands with running totals
 * of the rows they add, so that a row is looked up by binary search. rewriteRefs scans a formula
 * and passes each reference to a callback; MoveFormula supplies one that follows a row map,
 * ShiftFormula one that adds a fixed offset. Both share parseRefEnd with ParseCell and MoveRange,
 * so they agree on what counts as a cell.
 */
#include "reports/spreadsheet/XlsxTemplateRefs.h"

#include <algorithm>
#include <optional>

namespace XlsxTemplateRefs {

namespace {

// rewriteRefs compares a writer's answer with this text to decide whether the sheet name is kept.
const QString kRefError = QStringLiteral("#REF!");

// A row pushed off the sheet reads as the one row past its end, whatever the bands made of it.
int onSheet(qint64 row) {
    return int(std::min<qint64>(row, kMaxRow + 1));
}

// Letters are digits from 1 to 26 in base 26: for "XFD", 24 * 26 + 6 = 630, then 630 * 26 + 4 =
// 16384.
int columnIndex(QStringView letters) {
    int column = 0;
    for (const QChar c : letters)
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    return column;
}

// The inverse of columnIndex, built from the last letter. Taking 1 off first is needed because
// there is no zero digit: 28 gives B (27 % 26 = 1), then 27 / 26 = 1 gives A, so "AB".
QString columnName(int column) {
    QString name;
    for (; column > 0; column = (column - 1) / 26)
        name.prepend(QChar(u'A' + (column - 1) % 26));
    return name;
}

// One end of a reference as written: "$B$7" keeps its dollar signs.
struct TRefEnd {
    bool AbsColumn = false;
    int Column = 0;
    bool AbsRow = false;
    int Row = 0;

    QString Text() const {
        return (AbsColumn ? QStringLiteral("$") : QString()) + columnName(Column) +
               (AbsRow ? QStringLiteral("$") : QString()) + QString::number(Row);
    }
};

// Accepts a word only if all of it is one cell reference inside the sheet; anything left over
// makes it a name or a number.
std::optional<TRefEnd> parseRefEnd(QStringView word) {
    TRefEnd end;
    qsizetype i = 0;
    if (i < word.size() && word[i] == u'$') end.AbsColumn = true, ++i;
    const qsizetype lettersAt = i;
    while (i < word.size() && word[i].isLetter() && word[i].unicode() < 128)
        ++i;
    const qsizetype letters = i - lettersAt;
    // Three letters are enough for the last column and keep the index small; "ZZZ" (18278) still
    // gets this far and fails the range check below.
    if (letters < 1 || letters > 3) return std::nullopt;
    end.Column = columnIndex(word.mid(lettersAt, letters));
    if (i < word.size() && word[i] == u'$') end.AbsRow = true, ++i;
    const qsizetype digitsAt = i;
    while (i < word.size() && word[i].isDigit() && word[i].unicode() < 128)
        ++i;
    // Seven digits hold the last row, 1048576, and cannot overflow toInt.
    if (i != word.size() || i == digitsAt || i - digitsAt > 7) return std::nullopt;
    end.Row = word.mid(digitsAt).toInt();
    if (end.Column > kMaxColumn || end.Row < 1 || end.Row > kMaxRow) return std::nullopt;
    return end;
}

// The characters that stay together as one word. With the dollar sign "$B$7" is read whole, and
// with digits and the dot "1.5E3" is one number, so its "E3" is not taken for a cell.
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$' || c == u'\\';
}

qsizetype wordEnd(const QString& text, qsizetype from) {
    while (from < text.size() && isWordChar(text[from]))
        ++from;
    return from;
}

// A reference found in a formula: its sheet (null without one) and its one or two ends. The callback
// answers its new text.
using TRefWriter = std::function<QString(const QString* sheet, TRefEnd first, std::optional<TRefEnd> last)>;

// Copies the formula, handing each reference to the writer.
QString rewriteRefs(const QString& formula, const TRefWriter& write) {
    QString out;
    out.reserve(formula.size() + 8);
    qsizetype i = 0;
    const qsizetype n = formula.size();
    // a reference starting at i, after an optional sheet; false when the word there is none
    const auto reference = [&](const QString* sheet, const QString& prefix) {
        const qsizetype end = wordEnd(formula, i);
        const std::optional<TRefEnd> first = parseRefEnd(QStringView(formula).mid(i, end - i));
        // A bracket after the word makes it a function: "LOG10(" would otherwise pass as column
        // LOG, row 10. A word that is empty, as after the sheet in "Data!#REF!", also lands here
        // and only the prefix is written.
        if (!first || (end < n && formula[end] == u'(')) {
            out += prefix + formula.mid(i, end - i);
            i = end;
            return;
        }
        std::optional<TRefEnd> last;
        qsizetype after = end;
        // The colon belongs to the reference only if a cell follows. In "A1:INDEX(...)" A1 is
        // handed over alone, and the scan then copies the colon and the rest as ordinary text.
        if (end < n && formula[end] == u':') {
            const qsizetype lastEnd = wordEnd(formula, end + 1);
            last = parseRefEnd(QStringView(formula).mid(end + 1, lastEnd - end - 1));
            if (last) after = lastEnd;
        }
        const QString written = write(sheet, *first, last);
        // The error stands without a sheet: "Data!B3" becomes "#REF!", not "Data!#REF!".
        out += written == kRefError ? written : prefix + written;
        i = after;
    };
    while (i < n) {
        const QChar c = formula[i];
        // Inside a text a doubled quote stands for one quote, so the search steps over pairs and
        // stops at a single one. Without a closing quote the rest of the formula is copied.
        if (c == u'"') {
            qsizetype close = i + 1;
            while (close < n && !(formula[close] == u'"' && (close + 1 >= n || formula[close + 1] != u'"')))
                close += formula[close] == u'"' ? 2 : 1;
            out += formula.mid(i, close + 1 - i);
            i = close + 1;
        } else if (c == u'[') {
            // Brackets nest, as in "Table1[[#All],[Price]]", so the copy ends where the depth
            // returns to zero; column titles that look like cells are left alone.
            int depth = 0;
            qsizetype close = i;
            for (; close < n; ++close) {
                if (formula[close] == u'[') ++depth;
                if (formula[close] == u']' && --depth == 0) break;
            }
            out += formula.mid(i, close + 1 - i);
            i = close + 1;
        } else if (c == u'\'') {
            // The sheet name is collected with doubled apostrophes made single, for looking it up,
            // while the prefix keeps the spelling of the formula: 'Year''s end' is looked up as
            // Year's end.
            qsizetype close = i + 1;
            QString sheet;
            while (close < n) {
                if (formula[close] == u'\'') {
                    if (close + 1 < n && formula[close + 1] == u'\'') {
                        sheet += u'\'';
                        close += 2;
                        continue;
                    }
                    break;
                }
                sheet += formula[close++];
            }
            const QString prefix = formula.mid(i, close + 1 - i);
            i = close + 1;
            if (i < n && formula[i] == u'!') {
                ++i;
                reference(&sheet, prefix + u'!');
            } else {
                out += prefix;
            }
        } else if (isWordChar(c)) {
            const qsizetype end = wordEnd(formula, i);
            if (end < n && formula[end] == u'!') {
                const QString sheet = formula.mid(i, end - i);
                i = end + 1;
                reference(&sheet, sheet + u'!');
            } else {
                reference(nullptr, QString());
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace

// Takes the bands over and sorts them; the searches below rely on that order and on the bands not
// overlapping. For rows 3..4 repeated 5 times the sum grows by (5 - 1) * 2 = 8, and with a count
// of 0 it shrinks by 2.
TRowMap::TRowMap(QList<TBand> bands) : m_bands(std::move(bands)) {
    std::sort(m_bands.begin(), m_bands.end(),
              [](const TBand& a, const TBand& b) { return a.First < b.First; });
    // every row of a sheet asks for its band and its shift: a template of many bands must not cost
    // their number for each row, so the rows the bands add are summed once, band by band
    m_added.reserve(m_bands.size() + 1);
    m_added.append(0);
    for (const TBand& band : m_bands)
        m_added.append(m_added.last() + qint64(band.Count - 1) * (band.Last - band.First + 1));
}

int TRowMap::BandOf(int row) const {
    // the bands in order do not overlap: the one that may hold the row is the last starting at or above it
    const auto after = std::upper_bound(m_bands.cbegin(), m_bands.cend(), row,
                                        [](int r, const TBand& band) { return r < band.First; });
    if (after == m_bands.cbegin() || std::prev(after)->Last < row) return -1;
    return int(std::prev(after) - m_bands.cbegin());
}

// The number of bands ending above the row is also the index of their sum in m_added. A band that
// holds the row is not counted, as WideRow places the row within it.
qint64 TRowMap::Shift(int row) const {
    const auto above = std::partition_point(m_bands.cbegin(), m_bands.cend(),
                                            [row](const TBand& band) { return band.Last < row; });
    return m_added[above - m_bands.cbegin()];
}

// With rows 3..4 repeated 5 times, row 4 in copy 2 goes to 3 + 0 + 2 * 2 + 1 = 8, and row 5, below
// the band, to 5 + 8 = 13.
qint64 TRowMap::WideRow(int row, int copy) const {
    const int band = BandOf(row);
    if (band < 0) return row + Shift(row);
    const TBand& b = m_bands[band];
    return b.First + Shift(b.First) + qint64(copy) * (b.Last - b.First + 1) + (row - b.First);
}

int TRowMap::Row(int row, int copy) const {
    return onSheet(WideRow(row, copy));
}

qint64 TRowMap::LastRow(int row) const {
    const int band = BandOf(row);
    if (band < 0) return WideRow(row, 0);
    // 0 is no row number, so callers can tell a vanished row from a moved one.
    return m_bands[band].Count > 0 ? WideRow(row, m_bands[band].Count - 1) : 0;
}

int TRowMap::RangeFirst(int row) const {
    const int band = BandOf(row);
    if (band < 0 || m_bands[band].Count > 0) return Row(row, 0);
    // the rows after the vanished band take its place
    return onSheet(m_bands[band].First + Shift(m_bands[band].First));
}

// For a vanished band this is the row just before its place. With rows 3..4 removed, the range
// 3..4 becomes 3..2, which is empty, while 1..4 becomes 1..2.
int TRowMap::RangeLast(int row) const {
    const int band = BandOf(row);
    if (band < 0) return Row(row);
    const TBand& b = m_bands[band];
    if (b.Count > 0) return Row(row, b.Count - 1);
    return onSheet(b.First + Shift(b.First) - 1);
}

QString MoveFormula(const QString& formula, const TRefContext& context, const TSheetMaps& others) {
    return rewriteRefs(formula, [&](const QString* sheet, TRefEnd first, std::optional<TRefEnd> last) {
        const TRowMap* map = sheet ? (others ? others(*sheet) : nullptr) : context.OwnSheet;
        const auto text = [&] { return last ? first.Text() + u':' + last->Text() : first.Text(); };
        if (!map || map->IsIdentity()) return text();
        // Maps are compared by address, so a reference that spells out its own sheet's name is
        // treated like one without a name, provided the lookup returns the same map.
        const bool own = map == context.OwnSheet && context.Band >= 0;
        const auto inOwnBand = [&](int row) { return own && map->BandOf(row) == context.Band; };
        // A single cell follows the formula within its own band: in copy 2 of rows 3..4, B3
        // becomes B7. From elsewhere a cell in a band means its first copy. Dollar signs do not
        // hold a row back, since the cell itself has moved.
        if (!last) {
            const int band = map->BandOf(first.Row);
            if (inOwnBand(first.Row)) {
                first.Row = map->Row(first.Row, context.Copy);
            } else if (band >= 0 && map->Bands()[band].Count == 0) {
                return kRefError;
            } else {
                first.Row = map->Row(first.Row);
            }
            return first.Row > kMaxRow ? kRefError : text();
        }
        // A range may be written bottom up, as "B9:B2". The names top and bottom refer to the ends
        // themselves, so each is changed in place and the written order stays.
        const bool upward = last->Row < first.Row;
        TRefEnd& top = upward ? *last : first;
        TRefEnd& bottom = upward ? first : *last;
        // A range wholly inside the formula's own band stays within the same copy. Any other range
        // stretches: below a band of rows 3..4 repeated 5 times, SUM(B3:B4) becomes SUM(B3:B12).
        if (inOwnBand(top.Row) && inOwnBand(bottom.Row)) {
            top.Row = map->Row(top.Row, context.Copy);
            bottom.Row = map->Row(bottom.Row, context.Copy);
        } else {
            const int topRow = map->RangeFirst(top.Row);
            const int bottomRow = map->RangeLast(bottom.Row);
            if (bottomRow < topRow) return kRefError;
            top.Row = topRow;
            bottom.Row = bottomRow;
        }
        // a range that ran to the sheet's end still does
        if (top.Row > kMaxRow) return kRefError;
        bottom.Row = std::min(bottom.Row, kMaxRow);
        return text();
    });
}

// Ends with a dollar sign keep that coordinate: "A1+$B$2" shifted by 2 rows and 1 column gives
// "B3+$B$2". One end leaving the sheet turns the whole reference into the error.
QString ShiftFormula(const QString& formula, int rows, int columns) {
    return rewriteRefs(formula, [&](const QString*, TRefEnd first, std::optional<TRefEnd> last) {
        bool lost = false;
        const auto shift = [&](TRefEnd& end) {
            if (!end.AbsRow) end.Row += rows;
            if (!end.AbsColumn) end.Column += columns;
            lost = lost || end.Row < 1 || end.Row > kMaxRow || end.Column < 1 || end.Column > kMaxColumn;
        };
        shift(first);
        if (last) shift(*last);
        if (lost) return kRefError;
        return last ? first.Text() + u':' + last->Text() : first.Text();
    });
}

// Forms with dollar signs are refused, and the outputs keep their former values on failure; the
// sheet code counts on that when a cell has no usable reference.
bool ParseCell(const QString& text, int& column, int& row) {
    const std::optional<TRefEnd> end = parseRefEnd(text);
    if (!end || end->AbsColumn || end->AbsRow) return false;
    column = end->Column;
    row = end->Row;
    return true;
}

QString CellName(int column, int row) {
    return columnName(column) + QString::number(row);
}

QString MoveRange(const QString& range, const TRowMap& map) {
    const qsizetype colon = range.indexOf(u':');
    const std::optional<TRefEnd> first = parseRefEnd(colon < 0 ? range : range.left(colon));
    const std::optional<TRefEnd> last = parseRefEnd(colon < 0 ? range : range.mid(colon + 1));
    // What is not made of two cells, such as whole columns "A:C", comes back unchanged.
    if (!first || !last) return range;
    TRefEnd top = *first;
    TRefEnd bottom = *last;
    top.Row = map.RangeFirst(first->Row);
    bottom.Row = std::min(map.RangeLast(last->Row), kMaxRow);
    // Also true when the range starts past the sheet's end: the top is then kMaxRow + 1, while the
    // bottom is held at kMaxRow.
    if (bottom.Row < top.Row) return {};
    // One cell stays one cell only if it still covers one row. With rows 3..4 repeated 5 times,
    // "B3" becomes "B3:B11", from its first copy to its last.
    return colon < 0 && top.Row == bottom.Row ? top.Text() : top.Text() + u':' + bottom.Text();
}

} // namespace XlsxTemplateRefs
