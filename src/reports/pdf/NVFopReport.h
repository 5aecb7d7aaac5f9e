#pragma once

#include "core/NVMessageCatalogue.h"
#include "platform/Exceptions.h"

#include <QString>
#include <QStringList>

#include <functional>

// The kinds of document the formatting engine writes.
enum TFopOutputType { otPdf, otPcl, otPs, otTxt, otRtf };
enum TFopDeviceType { dtFOPPreview, dtFOPPrinter };
enum TFopDuplexType { fdNone, fdHorizontal, fdVertical };

// Every failure of a report run, the engine's own among them.
COURTLOG_DECLARE_EXCEPTION(EFopEngineError, Exception)

class TNVFopReport;

// Turns report data into a document with an external XSL-FO formatting engine: either an XSL-FO
// file, or an XML data file with the XSL style sheet that makes XSL-FO of it. The engine is a
// program (FOPPath + FOPBatch) started with an argument list, never through a shell; its result is
// written beside the output under a temporary name and takes the output's name only once the
// engine has succeeded, so a failed run leaves the previous output as it was.
class TNVFopReport {
public:
    using TNotifyEvent = std::function<void(TNVFopReport& sender)>;
    // The document made, and whether the receiver may delete it once done with it.
    using TDocumentEvent =
        std::function<void(TNVFopReport& sender, const QString& outputFile, bool deleteAfter)>;

    TNVFopReport();

    QString FOPBatch() const { return m_fopBatch; }
    void SetFOPBatch(const QString& value) { m_fopBatch = value; }
    bool ShowProgress() const { return m_showProgress; }
    void SetShowProgress(bool value) { m_showProgress = value; }
    bool DebugMode() const { return m_debugMode; }
    void SetDebugMode(bool value) { m_debugMode = value; }
    // The engine's folder and the run's working folder; a value gets "/" at its end ("\" counts as
    // "/"). An empty value stays empty, so that the run reports the folder as missing.
    QString FOPPath() const { return m_fopPath; }
    void SetFOPPath(const QString& value);

    // The inputs exclude each other: the XML data and its style sheet, or an XSL-FO file.
    QString XMLDataFile() const { return m_xmlDataFile; }
    void SetXMLDataFile(const QString& value);
    QString XSLReportFile() const { return m_xslReportFile; }
    void SetXSLReportFile(const QString& value);
    QString XSL_FOFile() const { return m_xslFoFile; }
    void SetXSL_FOFile(const QString& value);
    // A name with one of the output kinds' extensions (any case) selects that kind.
    QString OutputFile() const { return m_outputFile; }
    void SetOutputFile(const QString& value);

    QString PrinterName() const { return m_printerName; }
    void SetPrinterName(const QString& value) { m_printerName = value; }
    int NumCopies() const { return m_numCopies; }
    void SetNumCopies(int value) { m_numCopies = value; }
    // Kept for the printing procedures; the run itself does not read them.
    bool Collation() const { return m_collation; }
    void SetCollation(bool value) { m_collation = value; }
    TFopDuplexType Duplex() const { return m_duplex; }
    void SetDuplex(TFopDuplexType value) { m_duplex = value; }
    int PageFrom() const { return m_pageFrom; }
    void SetPageFrom(int value) { m_pageFrom = value; }
    int PageTo() const { return m_pageTo; }
    void SetPageTo(int value) { m_pageTo = value; }
    // With ShowCommand or DebugMode the engine's console output goes to ours.
    bool ShowCommand() const { return m_showCommand; }
    void SetShowCommand(bool value) { m_showCommand = value; }
    bool DeleteXMLAfterCreate() const { return m_deleteXMLAfterCreate; }
    void SetDeleteXMLAfterCreate(bool value) { m_deleteXMLAfterCreate = value; }
    bool DeletePDFAfterShow() const { return m_deletePDFAfterShow; }
    void SetDeletePDFAfterShow(bool value) { m_deletePDFAfterShow = value; }
    bool DeletePDFAfterPrint() const { return m_deletePDFAfterPrint; }
    void SetDeletePDFAfterPrint(bool value) { m_deletePDFAfterPrint = value; }
    TFopOutputType FOPOutputType() const { return m_outputType; }
    void SetFOPOutputType(TFopOutputType value) { m_outputType = value; }

    TFopDeviceType DeviceType = dtFOPPreview;

    // Called first in every run, so that the owner can write the XML data.
    TNotifyEvent BeforeGenerateXML;
    TNotifyEvent OnGenerateXML;
    TNotifyEvent BeforeCreatePDF;
    TNotifyEvent AfterCreatePDF;
    TNotifyEvent BeforePreview;
    TNotifyEvent AfterPreview;
    TNotifyEvent BeforePrint;
    TNotifyEvent AfterPrint;
    // Replace the document hooks' showing and printing.
    TDocumentEvent OnShowDocument;
    TDocumentEvent OnPrintDocument;

    // The engine's option and the file extension of an output kind (".pdf").
    static QString OutputOption(TFopOutputType type);
    static QString OutputExtension(TFopOutputType type);
    QString GetOutputFileExt() const { return OutputExtension(m_outputType); }
    // OutputFile when set; else the XSL-FO file, else the XML data file, with the output kind's
    // extension in place of its own; else empty.
    QString GetOutputFileName() const;
    // The engine's arguments for an output written to outputName; raises as the run does when the
    // inputs are missing.
    QStringList EngineArguments(const QString& outputName) const;

    // Runs the engine only; then shows, or prints, its result.
    void Build();
    void Preview();
    void Print();
    // Preview or Print by DeviceType.
    void PrintToDevice();
    // Shows the output file without running the engine.
    void ShowOutput();

private:
    void run();
    void showFile(const QString& fileName);
    void printFile(const QString& fileName);
    void notify(const TNotifyEvent& event);

    QString m_fopBatch = QStringLiteral("FOP.BAT");
    bool m_showProgress = true;
    bool m_debugMode = false;
    QString m_fopPath;
    QString m_xmlDataFile;
    QString m_xslReportFile;
    QString m_xslFoFile;
    QString m_outputFile;
    QString m_printerName;
    int m_numCopies = 1;
    bool m_collation = false;
    TFopDuplexType m_duplex = fdNone;
    int m_pageFrom = 0;
    int m_pageTo = 0;
    bool m_showCommand = false;
    bool m_deleteXMLAfterCreate = false;
    bool m_deletePDFAfterShow = false;
    bool m_deletePDFAfterPrint = false;
    TFopOutputType m_outputType = otPdf;
};

// clang-format off
#define NV_FOP_REPORT_CATALOGUE(X) \
    X(MsgFilePdfNonGenerato, "FILE_PDF_NON_GENERATO", \
      u"Errore. Impossibile generare il file di preview della stampa: %s", \
      u"Error. Cannot create file for print preview: %s") \
    X(MsgErrPdfBloccato, "ERR_PDF_BLOCCATO", u"Errore. Impossibile generare il file %s: probabilmente è aperto", \
      u"Error. Cannot create file %s: probably is already opened") \
    X(MsgNoFileFoXml, "NO_FILE_FO_XML", u"Non è stato specificato il file FO o il file XML", \
      u"FO file or XML file not specified") \
    X(MsgNoFileFoXmlXsl, "NO_FILE_FO_XML_XSL", u"Non è stato specificato il file FO oppure i file XML e XSL", \
      u"FO file or XML file or XSL file not specified") \
    X(MsgNoFopPath, "NO_FOP_PATH", u"Non è stata specificata la directory contenente il programma FOP.", \
      u"FOP engine folder not specified.") \
    X(MsgNoFopBatch, "NO_FOP_BATCH", u"Non è stato specificato il comando per eseguire il programma FOP.", \
      u"FOP engine command not specified.") \
    X(MsgPrintNotAvailable, "PRINT_NOT_AVAILABLE", u"La stampa diretta in PDF non è ancora disponibile", \
      u"PDF direct printing is not allowed") \
    X(MsgErrFop, "ERR_FOP", u"Errore in esecuzione motore di creazione PDF (FOP)", \
      u"Error in PDF creator engine execution (FOP)") \
    X(MsgBatchNotFound, "BATCH_NOT_FOUND", u"File Batch \"%s\" di avvio del motore FOP non trovato.", \
      u"Batch Files \"%s\" for starting FOP Engine not found.")
// clang-format on

namespace NVFopReport {

NV_DECLARE_MESSAGE_CATALOGUE(NV_FOP_REPORT_CATALOGUE);

// The unit's one runner, made on first use. Loading the unit registers the desktop's program as the
// procedure that opens documents, unless one is in force already.
TNVFopReport& GlobalFopReport();

} // namespace NVFopReport
