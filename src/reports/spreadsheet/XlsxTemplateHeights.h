#pragma once

#include "reports/spreadsheet/XlsxTemplatePackage.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <libxml/tree.h>

// The heights of the rows of a filled sheet. A workbook stores each row's height, and the office suite
// opens a workbook with the heights it finds: a row the template left at its automatic height would keep
// one line's height however long the name filled into it. So the engine does what a workbook program does
// as a cell is typed into: a row whose height the template left automatic grows to its tallest cell, a
// wrapped text on as many lines as it takes in its cell's width (its merged cells' on one row).
namespace XlsxTemplateHeights {

// What the heights depend on in the workbook's styles, by the index a cell's "s" names.
struct TCellLook {
    double Size = 11; // points
    bool Bold = false;
    bool Wrap = false;
};

class TStyles {
public:
    // Without a styles part every cell looks like the workbook's default: 11 points, not wrapped.
    TStyles() = default;
    explicit TStyles(const XlsxTemplatePackage::TPart* styles);

    TCellLook Look(int index) const;
    double DefaultSize() const { return m_default.Size; }

private:
    TCellLook m_default;
    QList<TCellLook> m_looks;
};

// The width in points of the text set in the workbooks' common sans-serif (the metrics the office suite's
// and the workbook programs' sans-serif share), of a size and weight.
double TextWidth(const QString& text, double size, bool bold);
// The lines the text takes wrapped into the width (points): it breaks at spaces and at its own line
// breaks, and a word wider than the width goes on over as many lines as it needs.
int WrappedLines(const QString& text, double width, double size, bool bold);
// The height in points of a row showing that many lines of that size.
double RowHeight(int lines, double size);

// Grows the rows of the worksheet (its root element) whose heights are automatic to what their cells
// show; sharedStrings are the workbook's texts. A row never shrinks, and a row of a set height keeps it.
void FitRows(xmlNode* worksheet, const TStyles& styles, const QStringList& sharedStrings);

} // namespace XlsxTemplateHeights
