#pragma once

#include "reports/spreadsheet/XlsxTemplatePackage.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

#include <libxml/tree.h>

// The heights of the rows of a filled sheet, and the type of the texts in them. A workbook stores each
// row's height, and the office suite opens a workbook with the heights it finds: a row the template left
// at its automatic height would keep one line's height however long the name filled into it. So the
// engine does what a workbook program does as a cell is typed into: a row whose height the template left
// automatic grows to its tallest cell, a wrapped text on as many lines as it takes in its cell's width
// (its merged cells' on one row). A wrapped cell breaks its text at blanks and after hyphens, and inside
// a word only where the word alone is wider than the cell: such a word would be printed nowhere whole, so
// the cell is set in smaller type, as small as its widest word needs and never smaller than reads on the
// printed page.
namespace XlsxTemplateHeights {

// What the heights depend on in the workbook's styles, by the index a cell's "s" names.
struct TCellLook {
    double Size = 11; // points
    bool Bold = false;
    bool Wrap = false;
};

class TStyles {
public:
    // Without a styles part every cell looks like the workbook's default: 11 points, not wrapped, and no
    // cell can be set smaller.
    TStyles() = default;
    // The styles part is kept to receive the cell formats Smaller adds (Write).
    explicit TStyles(XlsxTemplatePackage::TPart* styles);

    TCellLook Look(int index) const;
    double DefaultSize() const { return m_default.Size; }

    // The index of a cell format like the one of the index but with its type of the size (points, to a
    // tenth); the index itself where the workbook has no such format to copy.
    int Smaller(int index, double size);
    // Adds the formats Smaller gave to the styles part.
    void Write();

private:
    XlsxTemplatePackage::TPart* m_part = nullptr;
    bool m_canDerive = false;
    TCellLook m_default;
    QList<TCellLook> m_looks;
    // the formats Smaller added: the one copied and the size, and by the two (the size in tenths) the
    // index given
    QList<std::pair<int, double>> m_added;
    QHash<std::pair<int, int>, int> m_derived;
};

// The width in points of the text set in the workbooks' common sans-serif (the metrics the office suite's
// and the workbook programs' sans-serif share), of a size and weight.
double TextWidth(const QString& text, double size, bool bold);
// The lines the text takes wrapped into the width (points): it breaks at spaces, after hyphens and at its
// own line breaks, and a word wider than the width goes on over as many lines as it needs.
int WrappedLines(const QString& text, double width, double size, bool bold);
// The size (points, to a tenth, at most size) at which every word of the text fits the width wrapped, no
// word broken inside itself: size where it does so; else the size at which its widest piece a line cannot
// break (a word, or a word's part up to and with its hyphen) fits; never under smallest, where the word
// goes on over lines.
double FittedSize(const QString& text, double width, double size, bool bold, double smallest);
// The height in points of a row showing that many lines of that size.
double RowHeight(int lines, double size);

// Grows the rows of the worksheet (its root element) whose heights are automatic to what their cells
// show, and sets a wrapped text whose widest word is wider than its cell in smaller type (through the
// styles' Smaller), printed at the smallest type a person reads (ReportTextFit) or more at the scale the
// sheet's page set-up prints it; sharedStrings are the workbook's texts. A row never shrinks, and a row of a
// set height keeps it.
void FitRows(xmlNode* worksheet, TStyles& styles, const QStringList& sharedStrings);

} // namespace XlsxTemplateHeights
