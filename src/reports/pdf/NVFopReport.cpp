/*
 * Turns report input into a finished document by running an external engine as a child process,
 * then shows or prints the result on request. The setters keep one kind of input at a time: a
 * single FO file, or an XML data file with its XSL stylesheet. Build, Preview and Print all go
 * through run(), which fires the events, checks the settings, starts the engine and moves its
 * draft into place. Showing and printing go to the caller's handler if one is set, otherwise to
 * the shared document hooks.
 */
#include "reports/pdf/NVFopReport.h"

#include "core/NVWin32.h"
#include "databinding/controls/NVXDBDocumentHooks.h"
#include "platform/SysUtils.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <array>
#include <cstdio>

NV_DEFINE_MESSAGE_CATALOGUE(NVFopReport, NV_FOP_REPORT_CATALOGUE)

namespace {

struct TOutputKind {
    const char16_t* option;
    const char16_t* extension;
};
// In TFopOutputType's order.
constexpr std::array<TOutputKind, 5> kOutputKinds = {{
    {u"-pdf", u".pdf"},
    {u"-pcl", u".pcl"},
    {u"-ps", u".ps"},
    {u"-txt", u".txt"},
    {u"-rtf", u".rtf"},
}};

// The enum value is the table index, so both must keep the same order; at() throws for a value
// outside the table.
const TOutputKind& outputKind(TFopOutputType type) {
    return kOutputKinds.at(std::size_t(type));
}

// The name with its last extension (after the last "." of the file part) replaced.
QString changeFileExt(const QString& fileName, const QString& extension) {
    // A dot inside a folder name does not count: "/a.b/report" has its dot before the last slash,
    // so it becomes "/a.b/report.pdf". With neither character both are -1 and the whole name is
    // kept.
    const qsizetype slash = fileName.lastIndexOf(u'/');
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return (dot > slash ? fileName.left(dot) : fileName) + extension;
}

// The hourglass while the engine runs; back to normal when the run ends, however it ends.
class TRunCursor {
public:
    // The cast yields null without a GUI application, so a console program never touches the
    // cursor.
    explicit TRunCursor(bool show)
        : m_active(show && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (m_active) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~TRunCursor() { Restore(); }
    TRunCursor(const TRunCursor&) = delete;
    TRunCursor& operator=(const TRunCursor&) = delete;
    // Override cursors form a stack. Clearing the flag keeps the destructor from popping a second
    // time, which could remove a cursor set elsewhere.
    void Restore() {
        if (m_active) QGuiApplication::restoreOverrideCursor();
        m_active = false;
    }

private:
    bool m_active;
};

// The last lines the engine wrote, kept as the inner error of its failure.
QString engineTail(QProcess& process) {
    // Of 25 lines, mid(5) keeps the last 20. Silent engines give an empty string, which
    // raiseEngineFailure turns into no inner error.
    QStringList lines = QString::fromLocal8Bit(process.readAll()).trimmed().split(u'\n');
    constexpr qsizetype kLines = 20;
    if (lines.size() > kLines) lines = lines.mid(lines.size() - kLines);
    return lines.join(u'\n').trimmed();
}

[[noreturn]] void raiseEngineFailure(const QString& detail) {
    const auto inner = detail.isEmpty() ? std::exception_ptr() : std::make_exception_ptr(Exception(detail));
    throw EFopEngineError(NVFopReport::MsgErrFop(), inner);
}

[[noreturn]] void raiseOutputBlocked(const QString& outputName) {
    throw EInOutError(Format(NVFopReport::MsgErrPdfBloccato(), {outputName}));
}

// Registered during static initialisation, so showFile has an opener to fall back on without any
// setup call.
const bool unitInitialized = [] {
    NVXDBDocumentHooks::RegisterOpenDocumentProc(
        [](const QString& fileName) { NVWin32::OpenFileWithOpeners(nullptr, 0, fileName, nullptr); }, false);
    return true;
}();

} // namespace

TNVFopReport::TNVFopReport() = default;

// "C:\fop" is stored as "C:/fop/", so run() can append the batch name directly. An empty path
// stays empty for run() to reject.
void TNVFopReport::SetFOPPath(const QString& value) {
    QString path = value;
    path.replace(u'\\', u'/');
    if (!path.isEmpty() && !path.endsWith(u'/')) path += u'/';
    m_fopPath = path;
}

// The FO file takes precedence when arguments and output name are built, so a leftover one would
// hide the new XML.
void TNVFopReport::SetXMLDataFile(const QString& value) {
    m_xmlDataFile = value;
    m_xslFoFile.clear();
}

void TNVFopReport::SetXSLReportFile(const QString& value) {
    m_xslReportFile = value;
    m_xslFoFile.clear();
}

void TNVFopReport::SetXSL_FOFile(const QString& value) {
    m_xslFoFile = value;
    m_xmlDataFile.clear();
    m_xslReportFile.clear();
}

// The suffix also picks the format, ignoring case: "out.RTF" matches the last table entry. An
// unknown or absent suffix leaves the type as it was.
void TNVFopReport::SetOutputFile(const QString& value) {
    m_outputFile = value;
    const QString suffix = QFileInfo(value).suffix();
    if (suffix.isEmpty()) return;
    for (std::size_t i = 0; i < kOutputKinds.size(); ++i)
        if (QStringView(kOutputKinds[i].extension).mid(1).compare(suffix, Qt::CaseInsensitive) == 0)
            m_outputType = TFopOutputType(i);
}

QString TNVFopReport::OutputOption(TFopOutputType type) {
    return QString::fromUtf16(outputKind(type).option);
}

QString TNVFopReport::OutputExtension(TFopOutputType type) {
    return QString::fromUtf16(outputKind(type).extension);
}

// Works from the stored names, not from files on disk, so the result is still found after run()
// has deleted the XML. Empty means there is nothing to derive a name from.
QString TNVFopReport::GetOutputFileName() const {
    if (!m_outputFile.isEmpty()) return m_outputFile;
    if (!m_xslFoFile.isEmpty()) return changeFileExt(m_xslFoFile, GetOutputFileExt());
    if (!m_xmlDataFile.isEmpty()) return changeFileExt(m_xmlDataFile, GetOutputFileExt());
    return {};
}

QStringList TNVFopReport::EngineArguments(const QString& outputName) const {
    QStringList arguments;
    if (m_debugMode) arguments << QStringLiteral("-d");
    if (!m_xslFoFile.isEmpty()) {
        arguments << m_xslFoFile;
    } else {
        if (m_xmlDataFile.isEmpty() || m_xslReportFile.isEmpty())
            throw EFopEngineError(NVFopReport::MsgNoFileFoXmlXsl());
        arguments << QStringLiteral("-xsl") << m_xslReportFile << QStringLiteral("-xml") << m_xmlDataFile;
    }
    arguments << OutputOption(m_outputType) << outputName;
    return arguments;
}

void TNVFopReport::notify(const TNotifyEvent& event) {
    if (event) event(*this);
}

// The first three events fire before any check, so their handlers can still supply paths and input
// files. An exception at any step skips the rest, including AfterCreatePDF.
void TNVFopReport::run() {
    notify(BeforeGenerateXML);
    notify(OnGenerateXML);
    notify(BeforeCreatePDF);
    if (m_fopPath.isEmpty()) throw EFopEngineError(NVFopReport::MsgNoFopPath());
    if (m_fopBatch.isEmpty()) throw EFopEngineError(NVFopReport::MsgNoFopBatch());
    const QString batch = m_fopPath + m_fopBatch;
    if (!QFileInfo(batch).isFile()) throw EFopEngineError(Format(NVFopReport::MsgBatchNotFound(), {batch}));
    const QString outputName = GetOutputFileName();
    if (outputName.isEmpty()) throw EFopEngineError(NVFopReport::MsgNoFileFoXml());
    const QFileInfo output(outputName);
    // The engine writes into a private folder beside the output, under the output's own name; the
    // result replaces the output only once it is complete.
    if (output.exists() && !output.isFile()) raiseOutputBlocked(outputName);
    // Being beside the output keeps the draft on the same file system, which rename() needs. The
    // folder is removed on every exit, exceptions included.
    QTemporaryDir work(output.absolutePath() + QStringLiteral("/.") + output.fileName() +
                       QStringLiteral("-XXXXXX"));
    if (!work.isValid()) raiseOutputBlocked(outputName);
    const QString draft = work.filePath(output.fileName());
    const QStringList arguments = EngineArguments(draft);

    QProcess engine;
    engine.setProgram(batch);
    engine.setArguments(arguments);
    engine.setWorkingDirectory(m_fopPath);
    const bool shown = m_debugMode || m_showCommand;
    // Forwarded output goes straight to the console and cannot be read back, so a failure then
    // carries no tail. Merging puts error output into the tail as well.
    engine.setProcessChannelMode(shown ? QProcess::ForwardedChannels : QProcess::MergedChannels);
    // An engine that reads its input gets end of file instead of waiting forever.
    engine.setStandardInputFile(QProcess::nullDevice());
    engine.start();
    // -1 means no timeout: the calling thread blocks until the engine ends.
    if (!engine.waitForStarted(-1)) raiseEngineFailure(engine.errorString());
    engine.waitForFinished(-1);
    if (engine.exitStatus() != QProcess::NormalExit || engine.exitCode() != 0)
        raiseEngineFailure(shown ? QString() : engineTail(engine));
    if (!QFileInfo(draft).isFile())
        throw EFopEngineError(Format(NVFopReport::MsgFilePdfNonGenerato(), {outputName}));
    // rename() replaces an existing output in one step; QFile::rename would refuse to.
    if (std::rename(QFile::encodeName(draft).constData(),
                    QFile::encodeName(output.absoluteFilePath()).constData()) != 0)
        raiseOutputBlocked(outputName);

    // Reached only once the output is in place, so a failed run keeps its XML data.
    if (m_deleteXMLAfterCreate && !m_xmlDataFile.isEmpty() && QFileInfo::exists(m_xmlDataFile))
        QFile::remove(m_xmlDataFile);
    notify(AfterCreatePDF);
}

void TNVFopReport::Build() {
    TRunCursor cursor(m_showProgress);
    run();
}

void TNVFopReport::Preview() {
    TRunCursor cursor(m_showProgress);
    run();
    // The viewer and the preview handlers get the normal cursor; Print keeps the hourglass until
    // printing returns.
    cursor.Restore();
    notify(BeforePreview);
    showFile(GetOutputFileName());
    notify(AfterPreview);
}

void TNVFopReport::Print() {
    TRunCursor cursor(m_showProgress);
    run();
    notify(BeforePrint);
    printFile(GetOutputFileName());
    notify(AfterPrint);
}

void TNVFopReport::PrintToDevice() {
    if (DeviceType == dtFOPPrinter)
        Print();
    else
        Preview();
}

// Does not run the engine; it opens whatever an earlier run left under the current output name.
void TNVFopReport::ShowOutput() {
    showFile(GetOutputFileName());
}

void TNVFopReport::showFile(const QString& fileName) {
    if (OnShowDocument)
        OnShowDocument(*this, fileName, m_deletePDFAfterShow);
    else
        NVXDBDocumentHooks::OpenDocumentFile(fileName);
}

// No print procedure is registered here, so without a handler or one registered elsewhere this
// raises, after the output has already been written.
void TNVFopReport::printFile(const QString& fileName) {
    if (OnPrintDocument) {
        OnPrintDocument(*this, fileName, m_deletePDFAfterPrint);
        return;
    }
    if (!NVXDBDocumentHooks::PrintDocumentProcAssigned())
        throw EFopEngineError(NVFopReport::MsgPrintNotAvailable());
    NVXDBDocumentHooks::PrintDocumentFile(fileName, m_printerName, m_numCopies, 0, 0);
}

namespace NVFopReport {

// Created on first use and shared by all callers, so settings left by one remain for the next.
TNVFopReport& GlobalFopReport() {
    static TNVFopReport runner;
    return runner;
}

} // namespace NVFopReport
