// How the text document and spreadsheet components of OfficeComponents lay out what a report filled in:
// names set small enough to stay whole in their cells, and blocks of rows kept on one printed page.
#include "reports/office/OfficeComponents.h"

#include "reports/common/ReportTextFit.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Lengths in the suite are hundredths of a millimetre.
double pointsOf(double hundredthsOfMm) {
    return hundredthsOfMm * 72.0 / 2540.0;
}

int integerProperty(IOfficeSuite& suite, const TOfficeRef& object, const QString& name) {
    return suite.GetPropertyValue(object, name).toInt();
}

// The type an object's characters are set in (a sheet cell, a text cursor): the suite's weight of bold
// is 150, of normal type 100.
ReportTextFit::TType typeOf(IOfficeSuite& suite, const TOfficeRef& object) {
    ReportTextFit::TType type;
    type.Family = suite.GetPropertyValue(object, QStringLiteral("CharFontName")).toString();
    type.Size = suite.GetPropertyValue(object, QStringLiteral("CharHeight")).toDouble();
    type.Bold = suite.GetPropertyValue(object, QStringLiteral("CharWeight")).toDouble() > 125;
    return type;
}

// The document's page style of that name.
TOfficeRef pageStyle(IOfficeSuite& suite, const TOfficeRef& document, const QString& name) {
    return suite.GetByName(suite.GetByName(suite.GetStyleFamilies(document), QStringLiteral("PageStyles")),
                           name);
}

// A text of words the report wrote as such (a name): not a number, a time or a dash, not a formula, and
// on one line.
bool isWordText(const QString& text) {
    if (text.startsWith(u'=') || text.contains(u'\n') || text.contains(u'\r')) return false;
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// The first and last sheet rows (from 0) of a named range's content ("$'Box score'.$A$14:$Z$30").
bool rowsOf(const QString& content, int& first, int& last) {
    static const QRegularExpression row(QStringLiteral("\\$?[A-Za-z]+\\$?(\\d+)$"));
    const QStringList corners = content.split(u':');
    const auto rowOf = [](const QString& corner, int& result) {
        const QRegularExpressionMatch match = row.match(corner.section(u'.', -1));
        if (!match.hasMatch()) return false;
        result = match.captured(1).toInt() - 1;
        return true;
    };
    if (!rowOf(corners.first(), first)) return false;
    if (corners.size() == 1) {
        last = first;
        return true;
    }
    return rowOf(corners.last(), last);
}

} // namespace

// --- text tables

void TOfficeWriter::FitTableTexts(const TOfficeRef& table, const QList<QStringList>& texts, int fromRow) {
    if (texts.isEmpty()) return;
    IOfficeSuite& suite = Suite();
    // Each column is as wide as the table's share between its separators.
    const double relativeSum = integerProperty(suite, table, QStringLiteral("TableColumnRelativeSum"));
    const QVariantList separators =
        suite.GetPropertyValue(table, QStringLiteral("TableColumnSeparators")).toList();
    if (relativeSum <= 0) return;
    std::optional<double> width;
    const qsizetype columns = texts.first().size();
    for (qsizetype c = 0; c < columns; ++c) {
        const double left = c == 0 ? 0.0 : separators.value(c - 1, relativeSum).toDouble();
        const double right = c < separators.size() ? separators.at(c).toDouble() : relativeSum;
        std::optional<ReportTextFit::TType> type;
        double room = 0;
        for (qsizetype r = std::max(fromRow - 1, 0); r < texts.size(); ++r) {
            const QString& text = texts[r].value(c);
            if (!isWordText(text)) continue;
            const auto cellOf = [&] { return GetCellByRowCol(table, int(r) + 1, int(c) + 1); };
            // the rows the report added are made like the first: the column's type and padding once
            if (!type) {
                const TOfficeRef cell = cellOf();
                if (!cell) continue;
                const TOfficeRef cursor = suite.CreateTextCursor(suite.GetText(cell));
                type = typeOf(suite, cursor);
                if (!width) width = TableWidth(table, cursor);
                const double padding = integerProperty(suite, cell, QStringLiteral("LeftBorderDistance")) +
                                       integerProperty(suite, cell, QStringLiteral("RightBorderDistance"));
                room = pointsOf((right - left) / relativeSum * *width - padding);
            }
            const double size = ReportTextFit::FittedSize(text, *type, room);
            if (size >= type->Size) continue;
            // written anew at that size: a cursor's type goes with the text it inserts
            const TOfficeRef cellText = suite.GetText(cellOf());
            suite.SetString(cellText, QString());
            const TOfficeRef cursor = suite.CreateTextCursor(cellText);
            suite.SetPropertyValue(cursor, QStringLiteral("CharHeight"), size);
            suite.InsertString(cellText, cursor, text, false);
        }
    }
}

double TOfficeWriter::TableWidth(const TOfficeRef& table, const TOfficeRef& cursor) {
    IOfficeSuite& suite = Suite();
    // A table as wide as its text area answers a width of no meaning (a placeholder of 65535 twips): it
    // is the page's text width less the table's margins, or its share of that width for a relative one.
    constexpr int kFullWidth = 6; // the suite's HoriOrientation FULL
    const bool full = integerProperty(suite, table, QStringLiteral("HoriOrient")) == kFullWidth;
    const bool relative = suite.GetPropertyValue(table, QStringLiteral("IsWidthRelative")).toBool();
    if (!full && !relative) return integerProperty(suite, table, QStringLiteral("Width"));
    const QString styleName = suite.GetPropertyValue(cursor, QStringLiteral("PageStyleName")).toString();
    const TOfficeRef style = pageStyle(suite, Document(), styleName);
    const double area = integerProperty(suite, style, QStringLiteral("Width")) -
                        integerProperty(suite, style, QStringLiteral("LeftMargin")) -
                        integerProperty(suite, style, QStringLiteral("RightMargin"));
    if (!full) return area * integerProperty(suite, table, QStringLiteral("RelativeWidth")) / 100.0;
    return area - integerProperty(suite, table, QStringLiteral("LeftMargin")) -
           integerProperty(suite, table, QStringLiteral("RightMargin"));
}

// --- spreadsheets

double TOfficeCalc::PrintScale(const TOfficeRef& range, const QString& sheetName) {
    IOfficeSuite& suite = Suite();
    const TOfficeRef sheet = GetSheet(sheetName);
    const QString styleName = suite.GetPropertyValue(sheet, QStringLiteral("PageStyle")).toString();
    const TOfficeRef style = pageStyle(suite, Document(), styleName);
    if (integerProperty(suite, style, QStringLiteral("ScaleToPagesX")) <= 0)
        return integerProperty(suite, style, QStringLiteral("PageScale")) / 100.0;
    // Fitted to the paper's width, in whole percents as the suite fits it.
    const TOfficeRef columns = suite.GetColumns(range);
    double printed = 0;
    for (int c = 0, count = suite.GetCount(columns); c < count; ++c)
        printed += integerProperty(suite, suite.GetByIndex(columns, c), QStringLiteral("Width"));
    const double paper = integerProperty(suite, style, QStringLiteral("Width")) -
                         integerProperty(suite, style, QStringLiteral("LeftMargin")) -
                         integerProperty(suite, style, QStringLiteral("RightMargin"));
    if (printed <= paper || printed <= 0) return 1.0;
    return std::floor(paper * 100 / printed + 1e-9) / 100;
}

void TOfficeCalc::FitRangeTexts(const TOfficeRef& range, const QList<QStringList>& formulas,
                                const QString& sheetName) {
    IOfficeSuite& suite = Suite();
    const qsizetype rows = formulas.size();
    if (rows < 3) return;
    // The smallest type as printed: the page's scale sets the sheet's type smaller or larger.
    std::optional<double> smallest;
    const TOfficeRef columns = suite.GetColumns(range);
    for (qsizetype c = 0; c < formulas.first().size(); ++c) {
        std::optional<ReportTextFit::TType> type;
        double room = 0;
        for (qsizetype r = 1; r <= rows - 2; ++r) {
            const QString& text = formulas[r].value(c);
            if (!isWordText(text)) continue;
            const auto cellOf = [&] { return suite.GetCellByPosition(range, int(c), int(r)); };
            // the rows the report added are made like the first: the column's type and margins once
            if (!type) {
                const TOfficeRef cell = cellOf();
                if (!cell) continue;
                if (!smallest) smallest = ReportTextFit::kSmallestType / PrintScale(range, sheetName);
                type = typeOf(suite, cell);
                const double margins = integerProperty(suite, cell, QStringLiteral("ParaIndent")) +
                                       integerProperty(suite, cell, QStringLiteral("ParaLeftMargin")) +
                                       integerProperty(suite, cell, QStringLiteral("ParaRightMargin"));
                room = pointsOf(
                    integerProperty(suite, suite.GetByIndex(columns, int(c)), QStringLiteral("Width")) -
                    margins);
            }
            const double size = ReportTextFit::FittedSize(text, *type, room, *smallest);
            if (size < type->Size) suite.SetPropertyValue(cellOf(), QStringLiteral("CharHeight"), size);
        }
    }
}

void TOfficeCalc::KeepRangeOnPage(const QString& rangeName, int lastRowsTogether, const QString& sheetName) {
    IOfficeSuite& suite = Suite();
    const TOfficeRef sheet = GetSheet(sheetName);
    int top = 0;
    int bottom = 0;
    const QString content =
        suite.GetNamedRangeContent(suite.GetByName(suite.GetNamedRanges(Document()), rangeName));
    if (!rowsOf(content, top, bottom)) return;
    const TOfficeRef rows = suite.GetRows(sheet);
    const auto row = [&](int index) { return suite.GetByIndex(rows, index); };
    // The page the range starts on begins at the last manual break above it, or at the sheet's top.
    int start = top;
    while (start > 0 && !suite.GetPropertyValue(row(start), QStringLiteral("IsManualPageBreak")).toBool())
        --start;
    QList<double> heights;
    for (int r = start; r <= bottom; ++r)
        heights << integerProperty(suite, row(r), QStringLiteral("Height"));
    // The page's height for rows, in the sheet's own measure (its scale prints them smaller or larger).
    // The suite's own answer to where its pages break paginates at another scale than it prints at, so
    // the rows are laid out here as the printed page takes them.
    const QString styleName = suite.GetPropertyValue(sheet, QStringLiteral("PageStyle")).toString();
    const TOfficeRef style = pageStyle(suite, Document(), styleName);
    double page = integerProperty(suite, style, QStringLiteral("Height")) -
                  integerProperty(suite, style, QStringLiteral("TopMargin")) -
                  integerProperty(suite, style, QStringLiteral("BottomMargin"));
    // a header's or footer's height counts its distance from the rows
    for (const char* part : {"Header", "Footer"})
        if (suite.GetPropertyValue(style, QLatin1String(part) + QStringLiteral("IsOn")).toBool())
            page -= integerProperty(suite, style, QLatin1String(part) + QStringLiteral("Height"));
    page /= PrintScale(suite.GetCellRangeByName(sheet, rangeName), sheetName);
    if (page <= 0) return;
    // Where the pages after the one that begins at `from` start, the rows laid out from there.
    const auto pageStarts = [&](int from) {
        QList<int> starts;
        double used = 0;
        for (int r = from; r <= bottom; ++r) {
            const double height = heights[r - start];
            if (used > 0 && used + height > page) {
                starts << r;
                used = 0;
            }
            used += height;
        }
        return starts;
    };
    const auto startPageAt = [&](int index) {
        suite.SetPropertyValue(row(index), QStringLiteral("IsStartOfNewPage"), true);
    };
    const QList<int> before = pageStarts(start);
    if (std::none_of(before.begin(), before.end(), [&](int r) { return r > top; })) return;
    // moved whole onto a page of its own
    if (top > start) startPageAt(top);
    // taller than a page, it goes on over the next: its last rows with the row above them
    const int tail = bottom - lastRowsTogether + 1;
    for (const int at : pageStarts(top))
        if (at >= tail && tail - 1 > top) {
            startPageAt(tail - 1);
            return;
        }
}
