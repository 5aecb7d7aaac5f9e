#pragma once

// The PDF files a game's exports make through a country's shipped templates, made as the program makes
// them, for the tests that read what they print: the stamped game sheet, and the XSL-FO report laid out
// by the formatting engine the XSL-FO export writes its data for.

#include "app/config/QXConfig.h"
#include "model/MScoring.h"
#include "reports/pdf/NVFopReport.h"
#include "reports/pdf/PDFStampEngine.h"

#include <QFileInfo>
#include <QString>

namespace ShippedPdfReports {

// The first game sheet of the template list (the one for the game's number of recorded sides) stamped
// with the game into `pdf`, whose folder stands for the game document's.
inline void StampGameSheet(TQXGame& game, const TQXTemplateList& list, const QString& pdf) {
    TTemplateOptions options;
    QString layout;
    QString base;
    list.GetTemplateFileOptions(ttPDF, 1, options, layout, base, game.DoubleTeam());
    PDFStampEngine::PrepareGame(&game);
    TMergePDFEngine().MergePDF(pdf, layout, base, &game, QFileInfo(pdf).absolutePath() + u'/');
}

// Whether the formatting engine is installed where these tests run it.
inline bool HasFoEngine() {
    return QFileInfo(QStringLiteral("/usr/bin/fop")).isExecutable();
}

// The game written as `xml` with its totals computed, as the XSL-FO export writes it, then laid out
// through the style sheet by the formatting engine; answers the PDF, beside the XML and named after it.
inline QString LayOutFoReport(TQXGame& game, const QString& xsl, const QString& xml) {
    game.Team()->ComputeTotals();
    game.Opponents()->ComputeTotals();
    game.SaveToFile(xml);
    TNVFopReport report;
    report.SetFOPPath(QStringLiteral("/usr/bin"));
    report.SetFOPBatch(QStringLiteral("fop"));
    report.SetXMLDataFile(xml);
    report.SetXSLReportFile(xsl);
    report.Build();
    const QFileInfo data(xml);
    return data.absolutePath() + u'/' + data.completeBaseName() + QStringLiteral(".pdf");
}

} // namespace ShippedPdfReports
