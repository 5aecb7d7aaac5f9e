#pragma once

// The PDF files a game's exports make through a country's shipped templates, made as the program makes
// them, for the tests that read what they print: the stamped game sheet, the XSL-FO report laid out by
// the formatting engine the XSL-FO export writes its data for, the office reports as the office suite
// prints them and the HTML pages as the browser prints them.

#include "app/config/QXConfig.h"
#include "common/HeadlessBrowser.h"
#include "common/ScriptedDialogs.h"
#include "model/MScoring.h"
#include "reports/office/DOfficeReport.h"
#include "reports/office/OfficeComponents.h"
#include "reports/pdf/NVFopReport.h"
#include "reports/pdf/PDFStampEngine.h"

#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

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

// The folder of the installation's starter of the formatting engine, as the shipped settings name it.
inline QString FoEngineFolder() {
    return QStringLiteral(COURTLOG_TEST_DATA "/../../../data/FOPEngine");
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
    report.SetFOPPath(FoEngineFolder());
    report.SetFOPBatch(QStringLiteral("fop"));
    report.SetXMLDataFile(xml);
    report.SetXSLReportFile(xsl);
    report.Build();
    const QFileInfo data(xml);
    return data.absolutePath() + u'/' + data.completeBaseName() + QStringLiteral(".pdf");
}

// The index the main window's template choice gives the office template whose file has the extension
// (".ott" for the text report, ".ots" for the spreadsheet), for the game's number of recorded sides; -1
// when the list has none.
inline int OfficeTemplateIndex(const TQXTemplateList& list, const QString& extension, bool doubleTeam) {
    for (int i = 0; i < list.ReadSection(QStringLiteral("Office")).size(); ++i) {
        TTemplateOptions options;
        QString style, file;
        list.GetTemplateFileOptions(ttOffice, i + 1, options, style, file, doubleTeam);
        if (file.endsWith(extension)) return i;
    }
    return -1;
}

// The office document printed to PDF by the office suite, as a person prints it; answers the PDF, beside
// the document and named after it.
inline QString PrintedBySuite(const QString& document, bool spreadsheet) {
    std::unique_ptr<TOfficeDocument> office;
    if (spreadsheet)
        office = std::make_unique<TOfficeCalc>();
    else
        office = std::make_unique<TOfficeWriter>();
    office->SetFileName(document);
    office->MediaDescriptor().Hidden = true;
    office->LoadDocument();
    const QFileInfo written(document);
    const QString pdf = written.absolutePath() + u'/' + written.completeBaseName() + QStringLiteral(".pdf");
    office->ExportToPDF(pdf, pqPrintQuality);
    office->CloseDocument();
    return pdf;
}

// The office report of the country's text or spreadsheet template made as the main window makes it,
// beside the game document, then printed by the suite; answers the PDF, or an empty name when the list
// has no such template.
inline QString PrintOfficeReport(TQXGame& game, const QString& gameFile, const TQXTemplateList& list,
                                 bool spreadsheet) {
    const int index = OfficeTemplateIndex(list, spreadsheet ? QStringLiteral(".ots") : QStringLiteral(".ott"),
                                          game.DoubleTeam());
    if (index < 0) return {};
    TScriptedDialogs dialogs;
    dialogs.ExpectOpenUrl(QFileInfo(gameFile).completeBaseName());
    const QString report = DOfficeReport::StampaPartitaOffice(game, gameFile, index, list);
    if (!dialogs.VerifyDone()) return {};
    return PrintedBySuite(report, spreadsheet);
}

// The HTML page printed by the browser as a person prints it from there: on the paper its style sheet
// asks for, once its pictures have loaded; without the browser's own lines over and under the page
// (the file's address, the date), which are no part of the report. The browser starts at once and
// prints while the caller goes on; Finish answers the PDF, beside the page and named after it, or an
// empty name when the browser made none.
class TBrowserPrint {
public:
    explicit TBrowserPrint(const QString& page) {
        const QFileInfo written(page);
        m_pdf = written.absolutePath() + u'/' + written.completeBaseName() + QStringLiteral(".pdf");
        QStringList arguments = HeadlessBrowser::Arguments(m_profile.path());
        arguments << QStringLiteral("--virtual-time-budget=5000") << QStringLiteral("--no-pdf-header-footer")
                  << QStringLiteral("--print-to-pdf=") + m_pdf << QUrl::fromLocalFile(page).toString();
        m_browser.start(HeadlessBrowser::Program(), arguments);
    }
    ~TBrowserPrint() { Finish(); }
    TBrowserPrint(const TBrowserPrint&) = delete;
    TBrowserPrint& operator=(const TBrowserPrint&) = delete;

    QString Finish() {
        if (m_browser.state() != QProcess::NotRunning && !m_browser.waitForFinished(90000)) {
            m_browser.kill();
            m_browser.waitForFinished();
            return {};
        }
        return QFileInfo(m_pdf).isFile() ? m_pdf : QString();
    }

private:
    QTemporaryDir m_profile;
    QProcess m_browser;
    QString m_pdf;
};

} // namespace ShippedPdfReports
