#include "reports/spreadsheet/XlsxTemplateHeights.h"

#include "reports/spreadsheet/XlsxTemplateRefs.h"
#include "reports/spreadsheet/XlsxTemplateXml.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <cmath>

using namespace XlsxTemplateXml;

namespace XlsxTemplateHeights {

namespace {

// The advance widths (thousandths of the type size) of the printable ASCII characters, from the space
// on, in the sans-serif whose metrics Arial, Helvetica and the office suite's Liberation Sans share.
constexpr short kRegular[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333,  278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667,
    611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667,  611, 722, 667, 944, 667,
    667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278,  556, 556, 222, 222, 500,
    222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500,  500, 334, 260, 334, 584};
constexpr short kBold[95] = {278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
                             556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
                             975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
                             667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
                             333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
                             611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584};

// A character past ASCII: an accented letter is as wide as its letter; the rest of the Latin and Greek
// letters and signs are taken as wide as the widest capitals, anything wider (ideographs) as the size.
double advance(QChar c, bool bold) {
    const short* widths = bold ? kBold : kRegular;
    if (c.unicode() >= 32 && c.unicode() < 127) return widths[c.unicode() - 32];
    const QString decomposed = c.decomposition();
    if (!decomposed.isEmpty() && decomposed.front().unicode() >= 32 && decomposed.front().unicode() < 127)
        return widths[decomposed.front().unicode() - 32];
    if (c.unicode() < 0x2E80) return 778;
    return 1000;
}

// Room a cell gives its text inside its width: the workbook's programs keep a few pixels clear on each
// side.
constexpr double kCellPadding = 5.0;

// A column's width as workbooks store it counts the widths of the default type's digits: the pixels of one
// digit at 96 pixels an inch, as the programs round them.
double digitPixels(double defaultSize) {
    return std::max(1.0, std::floor(556.0 / 1000.0 * defaultSize * 96.0 / 72.0));
}

bool isTrue(const QString& value) {
    return value == u"1" || value.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

// Past this, a cell's room gives every name a line of its own anyway: a merge over a whole sheet's
// columns is not walked through.
constexpr double kWidestRoom = 4000;
constexpr int kWidestMerge = 1024;

struct TColumns {
    int First = 0;
    int Last = 0;
    double Width = 0; // in the stored unit: digits
};

struct TSheetLayout {
    double DigitPixels = 7;
    double DefaultColumn = 0; // digits
    double DefaultRow = 0;    // points
    QList<TColumns> Columns;
    // the merged ranges by their first cell: their last column and row. A cell a merge covers beyond its
    // first shows nothing, and counts as an empty cell.
    QHash<QString, std::pair<int, int>> Merges;

    double Width(int column) const {
        for (const TColumns& columns : Columns)
            if (column >= columns.First && column <= columns.Last) return columns.Width;
        return DefaultColumn;
    }
    // The room in points a text has in the columns first to last (1-based).
    double Room(int first, int last) const {
        double pixels = 0;
        for (int c = first; c <= std::min(last, first + kWidestMerge) && pixels * 0.75 < kWidestRoom; ++c)
            pixels += std::floor(Width(c) * DigitPixels + 0.5);
        return std::max(1.0, (pixels - kCellPadding) * 0.75);
    }
};

TSheetLayout layoutOf(xmlNode* worksheet, const TStyles& styles) {
    TSheetLayout layout;
    layout.DigitPixels = digitPixels(styles.DefaultSize());
    xmlNode* format = Child(worksheet, "sheetFormatPr");
    const QString defaultWidth = Attr(format, "defaultColWidth");
    const QString baseWidth = Attr(format, "baseColWidth");
    // without a stored width a column has its base width in digits and the padding
    layout.DefaultColumn = !defaultWidth.isEmpty() ? defaultWidth.toDouble()
                                                   : (baseWidth.isEmpty() ? 8.0 : baseWidth.toDouble()) +
                                                         kCellPadding / layout.DigitPixels;
    const QString defaultHeight = Attr(format, "defaultRowHeight");
    layout.DefaultRow =
        defaultHeight.isEmpty() ? RowHeight(1, styles.DefaultSize()) : defaultHeight.toDouble();
    for (xmlNode* column : Children(Child(worksheet, "cols"), "col")) {
        const double width = isTrue(Attr(column, "hidden")) ? 0.0 : Attr(column, "width").toDouble();
        layout.Columns.append(
            {Attr(column, "min").toInt(), Attr(column, "max").toInt(), std::max(0.0, width)});
    }
    for (xmlNode* merge : Children(Child(worksheet, "mergeCells"), "mergeCell")) {
        const QString ref = Attr(merge, "ref").remove(u'$');
        const qsizetype colon = ref.indexOf(u':');
        int firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
        if (colon < 0 || !XlsxTemplateRefs::ParseCell(ref.left(colon), firstColumn, firstRow) ||
            !XlsxTemplateRefs::ParseCell(ref.mid(colon + 1), lastColumn, lastRow))
            continue;
        layout.Merges.insert(XlsxTemplateRefs::CellName(firstColumn, firstRow), {lastColumn, lastRow});
    }
    return layout;
}

// What the cell shows, as far as its height goes: its text, or a stand-in line for a number or a formula
// (whose text the workbook makes when it opens); empty for an empty cell.
QString shownText(xmlNode* cell, const QStringList& sharedStrings) {
    const QString type = Attr(cell, "t");
    if (type == u"s") return sharedStrings.value(Text(Child(cell, "v")).trimmed().toInt());
    if (type == u"inlineStr") {
        QString text;
        for (xmlNode* child : Children(Child(cell, "is"))) {
            if (Is(child, "t")) text += Text(child);
            if (Is(child, "r")) text += Text(Child(child, "t"));
        }
        return text;
    }
    if (Child(cell, "f") || Child(cell, "v")) return QStringLiteral("0");
    return {};
}

} // namespace

TStyles::TStyles(const XlsxTemplatePackage::TPart* styles) {
    if (!styles) return;
    const TDoc doc = Parse(styles->Data, styles->Name);
    xmlNode* root = xmlDocGetRootElement(doc.get());
    QList<TCellLook> fonts;
    for (xmlNode* font : Children(Child(root, "fonts"), "font")) {
        TCellLook look;
        // a size a workbook program would not take leaves the default's
        if (const double size = Attr(Child(font, "sz"), "val").toDouble(); std::isfinite(size) && size > 0)
            look.Size = std::clamp(size, 1.0, 409.0);
        if (xmlNode* bold = Child(font, "b")) look.Bold = !HasAttr(bold, "val") || isTrue(Attr(bold, "val"));
        fonts.append(look);
    }
    if (!fonts.isEmpty()) m_default = fonts.first();
    for (xmlNode* format : Children(Child(root, "cellXfs"), "xf")) {
        TCellLook look = fonts.value(Attr(format, "fontId").toInt(), m_default);
        look.Wrap = isTrue(Attr(Child(format, "alignment"), "wrapText"));
        m_looks.append(look);
    }
}

TCellLook TStyles::Look(int index) const {
    return m_looks.value(index, m_default);
}

double TextWidth(const QString& text, double size, bool bold) {
    double thousandths = 0;
    for (const QChar c : text)
        thousandths += advance(c, bold);
    return thousandths * size / 1000.0;
}

int WrappedLines(const QString& text, double width, double size, bool bold) {
    const double space = TextWidth(QStringLiteral(" "), size, bold);
    int lines = 0;
    for (const QString& paragraph :
         QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n')) {
        ++lines;
        double used = 0;
        bool lineStarted = false;
        for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            const double w = TextWidth(word, size, bold);
            if (lineStarted && used + space + w <= width) {
                used += space + w;
                continue;
            }
            if (lineStarted) ++lines;
            // a word wider than the line is broken over as many lines as it fills
            const double overflowing = std::ceil(w / width) - 1;
            lines += int(std::max(0.0, overflowing));
            used = w - std::max(0.0, overflowing) * width;
            lineStarted = true;
        }
    }
    return std::max(1, lines);
}

double RowHeight(int lines, double size) {
    // a line of type takes a little more than its size; a row adds a little above and below; workbooks keep
    // heights in quarter points, up to 409 points
    return std::min(409.0, std::ceil(size * (1.15 * lines + 0.15) * 4.0) / 4.0);
}

void FitRows(xmlNode* worksheet, const TStyles& styles, const QStringList& sharedStrings) {
    xmlNode* sheetData = Child(worksheet, "sheetData");
    if (!sheetData) return;
    const TSheetLayout layout = layoutOf(worksheet, styles);
    // a text measured a little wider than the suite sets it rather than a line too few
    constexpr double kMeasureMargin = 1.03;
    for (xmlNode* row : Children(sheetData, "row")) {
        if (isTrue(Attr(row, "customHeight")) || isTrue(Attr(row, "hidden"))) continue;
        const QString stored = Attr(row, "ht");
        const double current = stored.isEmpty() ? layout.DefaultRow : stored.toDouble();
        double needed = 0;
        for (xmlNode* cell : Children(row, "c")) {
            const QString ref = Attr(cell, "r");
            int column = 0, rowNumber = 0;
            if (!XlsxTemplateRefs::ParseCell(ref, column, rowNumber)) continue;
            int lastColumn = column;
            if (const auto merge = layout.Merges.constFind(ref); merge != layout.Merges.constEnd()) {
                // a merge over several rows shares its height among them, which is no one row's to grow
                if (merge->second != rowNumber) continue;
                lastColumn = merge->first;
            }
            const QString text = shownText(cell, sharedStrings);
            if (text.isEmpty()) continue;
            const TCellLook look = styles.Look(Attr(cell, "s").toInt());
            const int lines = look.Wrap ? WrappedLines(text, layout.Room(column, lastColumn) / kMeasureMargin,
                                                       look.Size, look.Bold)
                                        : 1;
            needed = std::max(needed, RowHeight(lines, look.Size));
        }
        if (needed > current + 0.01) SetAttr(row, "ht", QString::number(needed));
    }
}

} // namespace XlsxTemplateHeights
