/*
 * Opens, stores, prints and exports office documents by passing property lists to the current
 * IOfficeSuite. Creating or loading a document first calls Connect, which keeps one set of suite
 * objects shared by the whole process; OpenURL then takes hold of the document that the saving,
 * printing and export methods need. Small descriptor structs turn the component's settings into
 * the name and value pairs the suite receives. Suite call errors while loading, storing or
 * exporting are turned into readable exceptions. The functions at the end map document types,
 * paper formats, colours, paths and cell values to the forms used here.
 */
#include "reports/office/OfficeComponents.h"

#include "core/NVStrUtils.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "platform/SysUtils.h"

#include <QFileInfo>
#include <QUrl>

#include <array>

namespace {

// The unit's messages, not translated.
const QString kNoDocument = QStringLiteral("Error: no document was loaded into \"%1\" component");
const QString kNotFound = QStringLiteral("Error: document \"%1\" not found");
const QString kStoreFailed = QStringLiteral("Error during opening or saving of an office document!");
const QString kLocked =
    QStringLiteral("Probably the same document is already opened and locked by another application.");
const QString kSuiteErrorQuoted = QStringLiteral("Office suite error code: \"%1\"");
const QString kNoExportName =
    QStringLiteral("Error: no file name to export the \"%1\" component's document to");
// Connect joins these lines and then fills the joined text once, so the last line's %1 must stay
// the only numbered placeholder in the list.
const QStringList kConnectionWarning = {
    QStringLiteral("Warning: problem using the office suite:"),
    QStringLiteral("If it is not installed, please install it on this machine."),
    QStringLiteral("The office suite is free software. You can download it from"),
    QStringLiteral("\"https://www.libreoffice.org/download/\"."),
    QStringLiteral("If the problem persists, please close every window of the office suite and try again."),
    QStringLiteral("Office suite error code: %1"),
};
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");
const QString kCRLF = QStringLiteral("\r\n");
// Compared with the message of a call error, which therefore has to carry the bare exception type
// name for the "locked" hint to appear.
const QString kIOException = QStringLiteral("com.sun.star.io.IOException");

const std::array<QString, 10> kPathVariables = {
    QStringLiteral("$(home)"),  QStringLiteral("$(inst)"), QStringLiteral("$(prog)"),
    QStringLiteral("$(temp)"),  QStringLiteral("$(user)"), QStringLiteral("$(work)"),
    QStringLiteral("$(path)"),  QStringLiteral("$(lang)"), QStringLiteral("$(langid)"),
    QStringLiteral("$(vlang)"),
};

// The process-wide connection: one suite serves every component. It is never destroyed: at exit the
// suite's runtime may already be gone when static objects are, and releasing its objects then would
// crash the program on its way out (the bridge ends the suite itself).
struct Connection {
    // The three belong together: Connect treats the connection as usable only when all of them are
    // set and the suite reports the desktop alive.
    TOfficeRef ServiceManager, Desktop, Reflection;
};
Connection& TheConnection() {
    static auto* connection = new Connection;
    return *connection;
}

// The suite's error as the messages show it: its type, and its own explanation when it gave one.
QString SuiteErrorText(const Exception& error) {
    // The inner message is added only when it says something new. With the message "T" and the
    // inner message "disk full" the result is "T (disk full)"; an empty or identical inner message
    // leaves just "T".
    const Exception* inner = error.InnerException();
    if (inner && !inner->Message().isEmpty() && inner->Message() != error.Message())
        return QStringLiteral("%1 (%2)").arg(error.Message(), inner->Message());
    return error.Message();
}

// A document the suite could not open, store or export: the caller must learn that nothing was
// opened or written.
[[noreturn]] void RaiseDocumentError(const EOfficeCallError& error) {
    // Must be called from inside a catch block, because std::current_exception() is what attaches
    // the original error to the new one. An I/O exception gets the extra line about a locked
    // document; other errors get the suite's explanation instead, if there is one.
    if (error.Message().compare(kIOException, Qt::CaseInsensitive) == 0)
        throw EOfficeException(
            QStringList{kStoreFailed, kLocked, kSuiteErrorQuoted.arg(error.Message())}.join(kCRLF),
            std::current_exception());
    throw EOfficeException(
        QStringList{kStoreFailed, kSuiteErrorQuoted.arg(SuiteErrorText(error))}.join(kCRLF),
        std::current_exception());
}

void AddProperty(TOfficeProperties& list, const QString& name, const QVariant& value) {
    list.append({name, value});
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Descriptors

TOfficeProperties TOfficeMediaDescriptor::Properties() const {
    // Apart from AsTemplate, an entry is sent only when its text is not empty or its flag is true,
    // so the suite's own defaults apply to whatever was not set. Loading and SaveAsDocument both
    // build their arguments from this list.
    TOfficeProperties list;
    if (!FileName.isEmpty())
        AddProperty(list, QStringLiteral("URL"), OfficeComponents::FileNameToURL(FileName));
    AddProperty(list, QStringLiteral("AsTemplate"), !AsTemplate);
    if (!Author.isEmpty()) AddProperty(list, QStringLiteral("Author"), Author);
    if (!Comment.isEmpty()) AddProperty(list, QStringLiteral("Comment"), Comment);
    if (!FilterName.isEmpty()) AddProperty(list, QStringLiteral("FilterName"), FilterName);
    if (!FilterOptions.isEmpty()) AddProperty(list, QStringLiteral("FilterOptions"), FilterOptions);
    if (Hidden) AddProperty(list, QStringLiteral("Hidden"), true);
    if (!JumpMark.isEmpty()) AddProperty(list, QStringLiteral("JumpMark"), JumpMark);
    if (OverWrite) AddProperty(list, QStringLiteral("OverWrite"), true);
    if (!Password.isEmpty()) AddProperty(list, QStringLiteral("Password"), Password);
    if (Preview) AddProperty(list, QStringLiteral("Preview"), true);
    if (ReadOnly) AddProperty(list, QStringLiteral("ReadOnly"), true);
    return list;
}

void TOfficePrinterDescriptor::SetPaperFormat(const QString& paperFormat) {
    // The names are compared in enum order without regard to case, so "a4" fails on A3, matches A4
    // and stops there. A name that matches none leaves the current format as it was, without an
    // error. A format added to the enum needs its name in PaperFormatName at the same position.
    for (int format = pfA3; format <= pfUSER; ++format) {
        if (OfficeComponents::PaperFormatName(static_cast<TooPaperFormat>(format))
                .compare(paperFormat, Qt::CaseInsensitive) == 0) {
            PaperFormat = static_cast<TooPaperFormat>(format);
            return;
        }
    }
}

TOfficeProperties TOfficePrinterDescriptor::Properties() const {
    TOfficeProperties list;
    if (!PrinterName.isEmpty()) AddProperty(list, QStringLiteral("Name"), PrinterName);
    // Orientation and format go out in every case and as plain numbers, so the values of both
    // enums have to agree with what the suite expects. Only the printer name may be left out.
    AddProperty(list, QStringLiteral("PaperOrientation"), static_cast<int>(PaperOrientation));
    AddProperty(list, QStringLiteral("PaperFormat"), static_cast<int>(PaperFormat));
    return list;
}

TOfficeProperties TOfficePrintOptions::Properties() const {
    TOfficeProperties list;
    // A count of 0 means no copy count is sent at all, which leaves the number to the suite.
    if (Copycount != 0) AddProperty(list, QStringLiteral("CopyCount"), Copycount);
    if (!FileName.isEmpty())
        AddProperty(list, QStringLiteral("FileName"), OfficeComponents::FileNameToURL(FileName));
    if (Collate) AddProperty(list, QStringLiteral("Collate"), true);
    if (Sort) AddProperty(list, QStringLiteral("Sort"), true);
    if (!Pages.isEmpty()) AddProperty(list, QStringLiteral("Pages"), Pages);
    return list;
}

// ---------------------------------------------------------------------------------------------------
// The document component

std::function<void(bool)> TOfficeDocument::OnConnecting;

TOfficeDocument::TOfficeDocument(QObject* owner) : QObject(owner) {}

TOfficeDocument::~TOfficeDocument() = default;

IOfficeSuite& TOfficeDocument::Suite() const {
    return OfficeSuite::Current();
}

TOfficeRef TOfficeDocument::Desktop() {
    return TheConnection().Desktop;
}

// Safe to repeat: a live connection returns at once without calling OnConnecting. Otherwise
// OnConnecting gets true before the attempt and false after it, on success and on failure alike,
// so a wait cursor or message can be paired with it. A failure raises the connection warning with
// the suite's error inside.
void TOfficeDocument::Connect() {
    IOfficeSuite& suite = OfficeSuite::Current();
    Connection& connection = TheConnection();
    // Objects of a suite that went away (or of another suite) are worthless: connect again.
    if (connection.ServiceManager && connection.Desktop && connection.Reflection &&
        suite.IsAlive(connection.Desktop))
        return;
    connection = {};
    if (OnConnecting) OnConnecting(true);
    try {
        // The new objects are gathered in a local and published only when complete, so a failure
        // halfway leaves the shared connection empty and the next call starts afresh.
        Connection made;
        made.ServiceManager = suite.ServiceManager();
        made.Desktop =
            suite.CreateInstance(made.ServiceManager, QStringLiteral("com.sun.star.frame.Desktop"));
        made.Reflection = suite.CreateInstance(made.ServiceManager,
                                               QStringLiteral("com.sun.star.reflection.CoreReflection"));
        // A null object counts as a failure too; throwing here sends it through the same handler
        // as an error raised by the suite.
        if (!made.ServiceManager || !made.Desktop || !made.Reflection)
            throw EOfficeCallError(QStringLiteral("com.sun.star.uno.RuntimeException"));
        connection = made;
    } catch (const Exception& error) {
        if (OnConnecting) OnConnecting(false);
        throw EOfficeException(kConnectionWarning.join(kCRLF).arg(SuiteErrorText(error)),
                               std::current_exception());
    }
    if (OnConnecting) OnConnecting(false);
}

void TOfficeDocument::SetTitle(const QString& value) {
    // The text is kept even while no document is open. CreateNewDocument writes it into the new
    // document, whereas LoadDocument replaces it with the title read from the file.
    m_title = value;
    WriteDocumentInfo();
}

void TOfficeDocument::SetDescription(const QString& value) {
    m_description = value;
    WriteDocumentInfo();
}

void TOfficeDocument::SetFileName(const QString& value) {
    // The open document belongs to the old name, so it is closed before the name changes. Nothing
    // is saved on the way; call SaveDocument first to keep changes.
    if (m_document) CloseDocument();
    m_mediaDescriptor.FileName = value;
}

void TOfficeDocument::SetActive(bool value) {
    // Asking for the state it already has does nothing, so setting true twice does not load the
    // file again.
    if (value == Active()) return;
    if (!value)
        CloseDocument();
    else if (FileName().isEmpty())
        CreateNewDocument();
    else
        LoadDocument();
}

void TOfficeDocument::CheckDocument() {
    if (!m_document) throw EOfficeException(kNoDocument.arg(objectName()));
}

void TOfficeDocument::WriteDocumentInfo() {
    if (!m_document) return;
    const TOfficeRef properties = Suite().GetDocumentProperties(m_document);
    // Both texts are written whichever setter was called. That is why LoadDocument reads them
    // first: otherwise a later SetTitle would overwrite the file's description with the
    // component's old one.
    Suite().SetPropertyValue(properties, QStringLiteral("Title"), m_title);
    Suite().SetPropertyValue(properties, QStringLiteral("Description"), m_description);
}

void TOfficeDocument::ReadDocumentInfo() {
    if (!m_document) return;
    const TOfficeRef properties = Suite().GetDocumentProperties(m_document);
    m_title = Suite().GetPropertyValue(properties, QStringLiteral("Title")).toString();
    m_description = Suite().GetPropertyValue(properties, QStringLiteral("Description")).toString();
}

QString TOfficeDocument::Language() const {
    // Read from the document on each call and not cached; the result is empty while no document is
    // open.
    if (!m_document) return {};
    return Suite()
        .GetPropertyValue(Suite().GetDocumentProperties(m_document), QStringLiteral("Language"))
        .toString();
}

void TOfficeDocument::OpenURL(const QString& url, const QString& shownName) {
    // Both a new document and a file come through here. The URL decides what is opened, while the
    // media descriptor adds options such as Hidden or Password.
    TOfficeRef document = Suite().LoadComponentFromURL(
        Desktop(), url, OfficeComponents::TargetFrameName(m_targetFrame), 0, m_mediaDescriptor.Properties());
    // A null result raises before m_document is touched, so the component does not end up holding
    // an empty reference. shownName is only for the message: the path for a file, the factory URL
    // for a new document.
    if (!document) throw EOfficeException(kNotFound.arg(shownName));
    m_document = std::move(document);
    ResetDocumentState();
}

void TOfficeDocument::CreateNewDocument() {
    Connect();
    const QString url = OfficeComponents::NewDocumentURL(m_documentType);
    OpenURL(url, url);
    // Carries over a title and description set before the document existed.
    WriteDocumentInfo();
}

void TOfficeDocument::LoadDocument() {
    // The connection comes before the file check, so when the suite is unavailable that is
    // reported even if the file is missing as well.
    Connect();
    const QString fileName = FileName();
    // A folder or an empty name fails here too, since isFile() is true only for an existing file.
    // This is an EInOutError, while a file the suite fails to read gives an EOfficeException.
    if (!QFileInfo(fileName).isFile()) throw EInOutError(kNotFound.arg(fileName));
    // A file the suite cannot read becomes the document error that says so.
    try {
        OpenURL(OfficeComponents::FileNameToURL(fileName), fileName);
    } catch (const EOfficeCallError& error) {
        RaiseDocumentError(error);
    }
    ReadDocumentInfo();
}

void TOfficeDocument::SaveDocument() {
    // Without a document this raises, unlike CloseDocument, which returns quietly: a save that did
    // nothing would otherwise look successful.
    CheckDocument();
    try {
        Suite().Store(m_document);
    } catch (const EOfficeCallError& error) {
        RaiseDocumentError(error);
    }
}

void TOfficeDocument::SaveAsDocument(const QString& asFileName, bool overWrite, bool asTemplate) {
    CheckDocument();
    const QString url = OfficeComponents::FileNameToURL(asFileName);
    // Stored directly: the document being saved must stay open.
    m_mediaDescriptor.FileName = asFileName;
    // The name and both flags stay in the media descriptor after the call, so later uses of its
    // property list see these values and not the earlier ones.
    m_mediaDescriptor.OverWrite = overWrite;
    m_mediaDescriptor.AsTemplate = asTemplate;
    TOfficeProperties list = m_mediaDescriptor.Properties();
    AddProperty(list, QStringLiteral("ReadOnly"), false);
    try {
        Suite().StoreAsURL(m_document, url, list);
    } catch (const EOfficeCallError& error) {
        RaiseDocumentError(error);
    }
}

void TOfficeDocument::CloseDocument() {
    if (!m_document) return;
    try {
        // The reference is dropped only after Dispose succeeds. When it throws, the handler asks
        // the suite whether the document still lives before deciding to forget it.
        Suite().Dispose(m_document);
        m_document.reset();
    } catch (const Exception&) {
        // A document the suite no longer has (it was closed or the suite went away) is forgotten; one
        // that refused to close stays held.
        if (!Suite().IsAlive(m_document)) m_document.reset();
    }
}

void TOfficeDocument::DisposeDocument() {
    if (!m_document) return;
    Suite().Dispose(m_document);
}

void TOfficeDocument::PrintDocument() {
    CheckDocument();
    // The printer and paper are set before printing so that they apply to this job; the copies,
    // pages and output file travel with the print call itself.
    Suite().SetPrinter(m_document, m_printerDescriptor.Properties());
    Suite().Print(m_document, m_printOptions.Properties());
}

void TOfficeDocument::ExportToPDF(const QString& fileName, TooPDFQuality quality) {
    CheckDocument();
    // An empty argument falls back to the component's own file name. The extension is replaced in
    // either case, so "report.odt" is exported to "report.pdf" in the same folder.
    const QString name = fileName.isEmpty() ? FileName() : fileName;
    if (name.isEmpty()) throw EOfficeException(kNoExportName.arg(objectName()));
    const QString url =
        OfficeComponents::FileNameToURL(NVStrUtils::ChangeFileExt(name, QStringLiteral(".pdf")));
    try {
        // The property list is built here from scratch: unlike SaveAsDocument, an export leaves
        // the media descriptor and its file name alone.
        Suite().StoreToURL(m_document, url,
                           {{QStringLiteral("URL"), url},
                            {QStringLiteral("FilterName"), OfficeComponents::PDFExportFilter(m_documentType)},
                            {QStringLiteral("CompressionMode"), static_cast<int>(quality)}});
    } catch (const EOfficeCallError& error) {
        RaiseDocumentError(error);
    }
}

void TOfficeDocument::ExportToOfficeFormat(const QString& fileName) {
    CheckDocument();
    const QString name = fileName.isEmpty() ? FileName() : fileName;
    if (name.isEmpty()) throw EOfficeException(kNoExportName.arg(objectName()));
    // The extension and the filter are looked up separately by document type, so the two tables
    // must agree. A text document "a.odt" becomes "a.docx" with the Word filter; a drawing becomes
    // a ".wmf" picture.
    const QString url = OfficeComponents::FileNameToURL(
        NVStrUtils::ChangeFileExt(name, OfficeComponents::OfficeFormatExtension(m_documentType)));
    try {
        Suite().StoreToURL(
            m_document, url,
            {{QStringLiteral("URL"), url},
             {QStringLiteral("FilterName"), OfficeComponents::OfficeFormatExportFilter(m_documentType)}});
    } catch (const EOfficeCallError& error) {
        RaiseDocumentError(error);
    }
}

QString TOfficeDocument::QueryPredefinedPaths() {
    Connect();
    QString result;
    for (const QString& variable : kPathVariables) {
        // Needs only the connection, not an open document. Each variable gives one line, and the
        // last line ends with a line break too.
        const TOfficeRef substitution = Suite().CreateInstance(
            TheConnection().ServiceManager, QStringLiteral("com.sun.star.util.PathSubstitution"));
        const QString value = Suite().GetSubstituteVariableValue(substitution, variable);
        // Both values are filled in by a single arg() call, so a percent sign followed by digits
        // in a path, as in "%20", is not mistaken for a placeholder.
        result += QStringLiteral("Variable=%1 Path=%2").arg(variable, value) + kCRLF;
    }
    return result;
}

// ---------------------------------------------------------------------------------------------------
// Drawings and presentations

TOfficeDraw::TOfficeDraw(QObject* owner) : TOfficeDocument(owner) {
    // The type selects the factory URL, the export filters and the extension, so it has to be set
    // before any document is created or exported.
    SetDocumentType(dtDraw);
}

TOfficeImpress::TOfficeImpress(QObject* owner) : TOfficeDocument(owner) {
    SetDocumentType(dtImpress);
}

// ---------------------------------------------------------------------------------------------------
// The unit's functions

namespace OfficeComponents {

QString NewDocumentURL(TooDocumentType type) {
    // Indexed by the enum value, in the order text, spreadsheet, drawing, presentation. The filter
    // and extension tables below use the same order, so a new type must be added to all four; at()
    // throws std::out_of_range for a value beyond the table.
    static const std::array<QString, 4> urls = {
        QStringLiteral("private:factory/swriter"), QStringLiteral("private:factory/scalc"),
        QStringLiteral("private:factory/sdraw"), QStringLiteral("private:factory/simpress")};
    return urls.at(type);
}

QString PDFExportFilter(TooDocumentType type) {
    static const std::array<QString, 4> filters = {
        QStringLiteral("writer_pdf_Export"), QStringLiteral("calc_pdf_Export"),
        QStringLiteral("draw_pdf_Export"), QStringLiteral("impress_pdf_Export")};
    return filters.at(type);
}

QString OfficeFormatExportFilter(TooDocumentType type) {
    static const std::array<QString, 4> filters = {
        QStringLiteral("MS Word 2007 XML"), QStringLiteral("Calc MS Excel 2007 XML"),
        QStringLiteral("draw_wmf_Export"), QStringLiteral("Impress MS PowerPoint 2007 XML")};
    return filters.at(type);
}

QString OfficeFormatExtension(TooDocumentType type) {
    static const std::array<QString, 4> extensions = {QStringLiteral(".docx"), QStringLiteral(".xlsx"),
                                                      QStringLiteral(".wmf"), QStringLiteral(".pptx")};
    return extensions.at(type);
}

QString TargetFrameName(TooTargetFrame frame) {
    static const std::array<QString, 5> names = {QStringLiteral("_default"), QStringLiteral("_blank"),
                                                 QStringLiteral("_Self"), QStringLiteral("_Top"),
                                                 QStringLiteral("_Parent")};
    return names.at(frame);
}

QString PaperFormatName(TooPaperFormat format) {
    // The position is the enum value, and SetPaperFormat searches these names up to pfUSER, so
    // this table must cover the whole range.
    static const std::array<QString, 9> names = {
        QStringLiteral("A3"),    QStringLiteral("A4"),      QStringLiteral("A5"),
        QStringLiteral("B4"),    QStringLiteral("B5"),      QStringLiteral("Letter"),
        QStringLiteral("Legal"), QStringLiteral("Tabloid"), QStringLiteral("User")};
    return names.at(format);
}

QString ColumnLetter(int column) {
    // Covers 52 columns with one letter each: 1 is "A", 26 is "Z", 27 is "a" and 52 is "z". It
    // does not continue with "AA" as spreadsheets do, and any other number gives the empty text.
    if (column >= 1 && column <= 26) return QChar(u'A' + column - 1);
    if (column >= 27 && column <= 52) return QChar(u'a' + column - 27);
    return {};
}

namespace {

QString DateTimeText(TDateTime value) {
    const FormatSettings& fs = FormatSettings::Current();
    // The whole part of the value is the day and the fraction the time. Zero gives no text, a
    // whole number shows the date alone, and a fraction between 0 and 1 shows the time alone; the
    // rest shows both. So 0.5 is noon without a date, and a date at exactly midnight loses its
    // time part.
    if (value == 0) return {};
    if (value == std::trunc(value)) return DateToStr(value, fs);
    if (value > 0 && value < 1) {
        QString text = TimeToStr(value, fs);
        // Only the fixed hours:minutes:seconds form may drop zero seconds; another layout
        // ("h:nn AM/PM", "hh.nn") keeps its text whole.
        const QString zeroSeconds = fs.TimeSeparator + QStringLiteral("00");
        // With the separator ":", "12:30:00" is shortened to "12:30", while "12:30:15" stays as it
        // is.
        if (fs.LongTimeFormat.compare(QLatin1String("hh:nn:ss"), Qt::CaseInsensitive) == 0 &&
            text.endsWith(zeroSeconds))
            text.chop(zeroSeconds.size());
        return text;
    }
    return DateTimeToStr(value, fs);
}

} // namespace

QString VariantToText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    const FormatSettings& fs = FormatSettings::Current();
    // These two types are tested before the switch because their type ids are assigned at run time
    // and cannot be case labels; in the switch they would fall to the default branch.
    if (value.metaType() == QMetaType::fromType<TOfficeDateTime>())
        return DateTimeText(value.value<TOfficeDateTime>().Value);
    if (value.metaType() == QMetaType::fromType<Currency>()) return CurrToStr(value.value<Currency>(), fs);
    switch (value.typeId()) {
    case QMetaType::Bool:
        // The words are fixed English, whatever the current format settings are.
        return value.toBool() ? kYes : kNo;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(value.toDouble(), fs);
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QDate:
        return DateTimeText(DateTime::FromQDate(value.toDate()));
    case QMetaType::QTime:
        return DateTimeText(DateTime::FromQTime(value.toTime()));
    case QMetaType::QDateTime:
        return DateTimeText(DateTime::FromQDateTime(value.toDateTime()));
    default:
        return VarToStr(value, fs);
    }
}

qint32 ColorToOfficeColor(quint32 color) {
    // Swaps the lowest and third bytes and keeps the middle one, turning blue-green-red order into
    // red-green-blue: 0x336699 becomes 0x996633. The top byte is dropped, so the result is never
    // negative.
    return static_cast<qint32>(((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu));
}

QString FileNameToURL(const QString& path) {
    if (path.isEmpty()) return {};
    QString local = path;
    local.replace(u'\\', u'/');
    return QUrl::fromLocalFile(QFileInfo(local).absoluteFilePath()).toString(QUrl::FullyEncoded);
}

QString URLToFileName(const QString& url) {
    const QUrl parsed(url);
    if (!parsed.isValid() || !parsed.isLocalFile()) return {};
    return parsed.toLocalFile();
}

} // namespace OfficeComponents
