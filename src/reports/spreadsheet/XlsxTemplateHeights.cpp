#include "reports/spreadsheet/XlsxTemplateHeights.h"

#include "reports/common/ReportTextFit.h"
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
    // The width in points the columns 1 to last print in: the office suite counts a column's digits in
    // the width of the default type's digit unrounded, wider than the pixels the room is measured in.
    double PrintedWidth(int last, double defaultSize) const {
        double digits = DefaultColumn * last;
        for (const TColumns& columns : Columns)
            if (const int count = std::min(columns.Last, last) - std::max(columns.First, 1) + 1; count > 0)
                digits += (columns.Width - DefaultColumn) * count;
        return std::max(0.0, digits) * TextWidth(QStringLiteral("0"), defaultSize, false);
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

// A piece of a paragraph a wrapped line does not break, and whether a blank stands before it: a line
// breaks at blanks and after a hyphen that joins two parts of a word, never before a figure ("-5", "2-1").
struct TPiece {
    QString Text;
    bool AfterBlank = true;
};

QList<TPiece> piecesOf(const QString& paragraph) {
    QList<TPiece> pieces;
    for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
        qsizetype from = 0;
        bool afterBlank = true;
        for (qsizetype i = 1; i + 1 < word.size(); ++i) {
            if (word[i] != u'-' || i == from || word[i + 1] == u'-' || word[i + 1].isDigit()) continue;
            pieces.append({word.mid(from, i + 1 - from), afterBlank});
            from = i + 1;
            afterBlank = false;
        }
        pieces.append({word.mid(from), afterBlank});
    }
    return pieces;
}

QStringList paragraphsOf(const QString& text) {
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
}

// The sizes of the papers a sheet names most, in points, upright. A paper not among them is taken as the
// narrower of A4 and Letter each way, which the suite's own default is one of.
struct TPaper {
    int Code;
    double Width, Height;
};
constexpr TPaper kPapers[] = {{1, 612, 792},  {3, 792, 1224}, {5, 612, 1008},
                              {8, 842, 1191}, {9, 595, 842},  {11, 420, 595}};
constexpr TPaper kAnyPaper = {0, 595, 792};

double attrOr(const xmlNode* node, const char* name, double otherwise) {
    bool ok = false;
    const double value = Attr(node, name).toDouble(&ok);
    return ok && std::isfinite(value) ? value : otherwise;
}

// The scale at which the suites print the sheet (1 as it is) by its page set-up: the scale it sets, or
// where it is fitted to so many pages across and down, what fits its used width (points) across and its
// used height down in the paper's room inside the margins. They print at whole percentages, from a tenth.
double printScale(xmlNode* worksheet, double usedWidth, double usedHeight) {
    xmlNode* setup = Child(worksheet, "pageSetup");
    if (!isTrue(Attr(Child(Child(worksheet, "sheetPr"), "pageSetUpPr"), "fitToPage")))
        return std::clamp(attrOr(setup, "scale", 100), 10.0, 400.0) / 100.0;
    TPaper paper = kAnyPaper;
    const int code = Attr(setup, "paperSize").toInt();
    for (const TPaper& known : kPapers)
        if (known.Code == code) paper = known;
    if (Attr(setup, "orientation") == u"landscape") std::swap(paper.Width, paper.Height);
    xmlNode* margins = Child(worksheet, "pageMargins");
    const auto inches = [margins](const char* side, double otherwise) {
        return std::max(0.0, attrOr(margins, side, otherwise)) * 72.0;
    };
    double scale = 1;
    if (const double across = attrOr(setup, "fitToWidth", 1); across >= 1 && usedWidth > 0)
        scale = std::min(scale,
                         across * (paper.Width - inches("left", 0.75) - inches("right", 0.75)) / usedWidth);
    if (const double down = attrOr(setup, "fitToHeight", 1); down >= 1 && usedHeight > 0)
        scale = std::min(scale, down * (paper.Height - inches("top", 1) - inches("bottom", 1)) / usedHeight);
    return std::clamp(std::floor(scale * 100) / 100, 0.1, 1.0);
}

// A cell as far as its row's height and its type go.
struct TShownCell {
    xmlNode* Cell = nullptr;
    QString Text;
    // a text, which smaller type may fit; not the stand-in of a number
    bool IsText = false;
    double Room = 0; // points
    // not a merge over several rows, which shares its height among them
    bool SetsHeight = true;
};

struct TShownRow {
    xmlNode* Row = nullptr;
    int Number = 0;
    double Height = 0; // points, as the sheet has it
    bool Kept = false; // a set height, or hidden
    bool Hidden = false;
    QList<TShownCell> Cells;
};

// a text measured a little wider than the suite sets it rather than a line too few, or a word broken
constexpr double kMeasureMargin = 1.03;

QList<TShownRow> shownRows(xmlNode* sheetData, const TSheetLayout& layout, const QStringList& sharedStrings,
                           int& lastColumn) {
    QList<TShownRow> rows;
    for (xmlNode* row : Children(sheetData, "row")) {
        TShownRow shown;
        shown.Row = row;
        shown.Number = Attr(row, "r").toInt();
        shown.Hidden = isTrue(Attr(row, "hidden"));
        shown.Kept = shown.Hidden || isTrue(Attr(row, "customHeight"));
        const QString stored = Attr(row, "ht");
        shown.Height = stored.isEmpty() ? layout.DefaultRow : attrOr(row, "ht", layout.DefaultRow);
        for (xmlNode* cell : Children(row, "c")) {
            const QString ref = Attr(cell, "r");
            int column = 0, rowNumber = 0;
            if (!XlsxTemplateRefs::ParseCell(ref, column, rowNumber)) continue;
            lastColumn = std::max(lastColumn, column);
            TShownCell c;
            c.Cell = cell;
            int lastCellColumn = column;
            if (const auto merge = layout.Merges.constFind(ref); merge != layout.Merges.constEnd()) {
                c.SetsHeight = merge->second == rowNumber;
                lastCellColumn = merge->first;
                lastColumn = std::max(lastColumn, lastCellColumn);
            }
            c.Text = shownText(cell, sharedStrings);
            if (c.Text.isEmpty()) continue;
            const QString type = Attr(cell, "t");
            c.IsText = type == u"s" || type == u"inlineStr";
            c.Room = layout.Room(column, lastCellColumn) / kMeasureMargin;
            shown.Cells.append(c);
        }
        rows.append(shown);
    }
    return rows;
}

// The height the row's cells need, each in its own type.
double neededHeight(const TShownRow& row, const TStyles& styles) {
    double needed = 0;
    for (const TShownCell& cell : row.Cells) {
        if (!cell.SetsHeight) continue;
        const TCellLook look = styles.Look(Attr(cell.Cell, "s").toInt());
        const int lines = look.Wrap ? WrappedLines(cell.Text, cell.Room, look.Size, look.Bold) : 1;
        needed = std::max(needed, RowHeight(lines, look.Size));
    }
    return needed;
}

} // namespace

TStyles::TStyles(XlsxTemplatePackage::TPart* styles) : m_part(styles) {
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
    // a format is copied with a font of its own: there must be fonts to copy from
    m_canDerive = !fonts.isEmpty() && !m_looks.isEmpty();
}

TCellLook TStyles::Look(int index) const {
    return m_looks.value(index, m_default);
}

int TStyles::Smaller(int index, double size) {
    if (!m_canDerive || index < 0 || index >= m_looks.size() - m_added.size()) return index;
    const std::pair<int, int> key{index, int(std::lround(size * 10))};
    if (const auto found = m_derived.constFind(key); found != m_derived.constEnd()) return *found;
    TCellLook look = m_looks[index];
    look.Size = key.second / 10.0;
    m_looks.append(look);
    m_added.append({index, look.Size});
    const auto derived = int(m_looks.size() - 1);
    m_derived.insert(key, derived);
    return derived;
}

void TStyles::Write() {
    if (!m_part || m_added.isEmpty()) return;
    const TDoc doc = Parse(m_part->Data, m_part->Name);
    xmlNode* root = xmlDocGetRootElement(doc.get());
    xmlNode* fonts = Child(root, "fonts");
    xmlNode* formats = Child(root, "cellXfs");
    QList<xmlNode*> fontList = Children(fonts, "font");
    const QList<xmlNode*> formatList = Children(formats, "xf");
    // one font for each font and size, however many formats use it
    QHash<std::pair<int, int>, int> sizedFonts;
    for (const auto& [index, size] : m_added) {
        xmlNode* format = formatList.at(index);
        const int fontId = std::clamp(Attr(format, "fontId").toInt(), 0, int(fontList.size() - 1));
        const std::pair<int, int> key{fontId, int(std::lround(size * 10))};
        auto font = sizedFonts.constFind(key);
        if (font == sizedFonts.constEnd()) {
            xmlNode* copy = xmlAddChild(fonts, xmlDocCopyNode(fontList.at(fontId), doc.get(), 1));
            xmlNode* sz = Child(copy, "sz");
            if (!sz) sz = AddChild(copy, "sz");
            SetAttr(sz, "val", QString::number(size));
            fontList.append(copy);
            font = sizedFonts.insert(key, int(fontList.size() - 1));
        }
        xmlNode* copy = xmlAddChild(formats, xmlDocCopyNode(format, doc.get(), 1));
        SetAttr(copy, "fontId", QString::number(*font));
        SetAttr(copy, "applyFont", QStringLiteral("1"));
    }
    SetAttr(fonts, "count", QString::number(Children(fonts, "font").size()));
    SetAttr(formats, "count", QString::number(Children(formats, "xf").size()));
    m_part->Data = Save(doc.get());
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
    for (const QString& paragraph : paragraphsOf(text)) {
        ++lines;
        double used = 0;
        bool lineStarted = false;
        for (const TPiece& piece : piecesOf(paragraph)) {
            const double w = TextWidth(piece.Text, size, bold);
            const double gap = piece.AfterBlank ? space : 0.0;
            if (lineStarted && used + gap + w <= width) {
                used += gap + w;
                continue;
            }
            if (lineStarted) ++lines;
            // a piece wider than the line is broken over as many lines as it fills
            const double overflowing = std::max(0.0, std::ceil(w / width) - 1);
            lines += int(overflowing);
            used = w - overflowing * width;
            lineStarted = true;
        }
    }
    return std::max(1, lines);
}

double FittedSize(const QString& text, double width, double size, bool bold, double smallest) {
    double widest = 0; // at one point
    for (const QString& paragraph : paragraphsOf(text))
        for (const TPiece& piece : piecesOf(paragraph))
            widest = std::max(widest, TextWidth(piece.Text, 1, bold));
    return ReportTextFit::SizeToFit(size, widest * size, width, smallest);
}

double RowHeight(int lines, double size) {
    // a line of type takes a little more than its size; a row adds a little above and below; workbooks keep
    // heights in quarter points, up to 409 points
    return std::min(409.0, std::ceil(size * (1.15 * lines + 0.15) * 4.0) / 4.0);
}

void FitRows(xmlNode* worksheet, TStyles& styles, const QStringList& sharedStrings) {
    xmlNode* sheetData = Child(worksheet, "sheetData");
    if (!sheetData) return;
    const TSheetLayout layout = layoutOf(worksheet, styles);
    int lastColumn = 0;
    const QList<TShownRow> rows = shownRows(sheetData, layout, sharedStrings, lastColumn);

    // the sheet's size as it would print with its texts in their own type; smaller type only makes it
    // shorter, and the scale the suite finds no smaller
    double usedHeight = 0;
    int lastRow = 0;
    for (const TShownRow& row : rows) {
        usedHeight += layout.DefaultRow * std::max(0, row.Number - lastRow - 1);
        lastRow = std::max(lastRow, row.Number);
        if (!row.Hidden)
            usedHeight += row.Kept ? row.Height : std::max(row.Height, neededHeight(row, styles));
    }
    const double smallest =
        ReportTextFit::kSmallestType /
        printScale(worksheet, layout.PrintedWidth(lastColumn, styles.DefaultSize()), usedHeight);

    for (const TShownRow& row : rows) {
        for (const TShownCell& cell : row.Cells) {
            const int format = Attr(cell.Cell, "s").toInt();
            const TCellLook look = styles.Look(format);
            if (!cell.IsText || !look.Wrap) continue;
            if (const double size = FittedSize(cell.Text, cell.Room, look.Size, look.Bold, smallest);
                size < look.Size)
                if (const int smaller = styles.Smaller(format, size); smaller != format)
                    SetAttr(cell.Cell, "s", QString::number(smaller));
        }
        if (row.Kept) continue;
        if (const double needed = neededHeight(row, styles); needed > row.Height + 0.01)
            SetAttr(row.Row, "ht", QString::number(needed));
    }
}

} // namespace XlsxTemplateHeights
