#include "core/NVXXslUtils.h"

#include "core/NVLibMessages.h"
#include "core/NVStrUtils.h"
#include "platform/SysUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include <libxml/encoding.h>
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/documents.h>
#include <libxslt/imports.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <locale.h>

namespace {

// Entities stay references and no DTD is fetched, so a document cannot pull in local files, reach
// the network or blow up through nested entities; CDATA merged into text as the XSLT engine expects.
constexpr int ParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA;

// Collects what libxml2 and libxslt report during one call, in place of the process-wide handlers
// (which write to stderr), and puts the previous handlers back when the call ends.
class ErrorCollector {
public:
    ErrorCollector() {
        m_generic = xmlGenericError;
        m_genericContext = xmlGenericErrorContext;
        m_structured = xmlStructuredError;
        m_structuredContext = xmlStructuredErrorContext;
        m_xslt = xsltGenericError;
        m_xsltContext = xsltGenericErrorContext;
        xmlSetGenericErrorFunc(this, &ErrorCollector::onGeneric);
        xmlSetStructuredErrorFunc(this, &ErrorCollector::onStructured);
        xsltSetGenericErrorFunc(this, &ErrorCollector::onGeneric);
    }
    ~ErrorCollector() {
        xmlSetGenericErrorFunc(m_genericContext, m_generic);
        xmlSetStructuredErrorFunc(m_structuredContext, m_structured);
        xsltSetGenericErrorFunc(m_xsltContext, m_xslt);
    }
    ErrorCollector(const ErrorCollector&) = delete;
    ErrorCollector& operator=(const ErrorCollector&) = delete;

    static void onGeneric(void* context, const char* format, ...) {
        char buffer[2048];
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        // The engines write one message in pieces; the lines are split when the messages are read.
        static_cast<ErrorCollector*>(context)->m_pending += QString::fromUtf8(buffer);
    }
    static void onStructured(void* context, xmlErrorPtr error) {
        if (!error || !error->message) return;
        QString message = QString::fromUtf8(error->message).trimmed();
        if (error->line > 0) message += QStringLiteral(" (line %1)").arg(error->line);
        static_cast<ErrorCollector*>(context)->m_pending += message + u'\n';
    }

    // Every message reported so far, one a line, empty lines dropped.
    QString Messages() const {
        QStringList lines;
        for (const QString& line : m_pending.split(u'\n'))
            if (!line.trimmed().isEmpty()) lines << line.trimmed();
        return lines.join(u'\n');
    }
    // Raises what went wrong, in the program's language, followed by the engine's own reports (which
    // only the engine words, in English) when it made any.
    [[noreturn]] void Raise(const QString& what) const {
        const QString messages = Messages();
        throw EXslError(messages.isEmpty() ? what : what + QStringLiteral(":\n") + messages);
    }

private:
    QString m_pending;
    xmlGenericErrorFunc m_generic;
    void* m_genericContext;
    xmlStructuredErrorFunc m_structured;
    void* m_structuredContext;
    xmlGenericErrorFunc m_xslt;
    void* m_xsltContext;
};

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct StylesheetFree {
    void operator()(xsltStylesheet* style) const { xsltFreeStylesheet(style); }
};
struct TransformContextFree {
    void operator()(xsltTransformContext* context) const { xsltFreeTransformContext(context); }
};
struct SecurityFree {
    void operator()(xsltSecurityPrefs* prefs) const { xsltFreeSecurityPrefs(prefs); }
};
struct BufferFree {
    void operator()(xmlBuffer* buffer) const { xmlBufferFree(buffer); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;
using Stylesheet = std::unique_ptr<xsltStylesheet, StylesheetFree>;
using TransformContext = std::unique_ptr<xsltTransformContext, TransformContextFree>;
using Security = std::unique_ptr<xsltSecurityPrefs, SecurityFree>;
using Buffer = std::unique_ptr<xmlBuffer, BufferFree>;

// A text handed to the parser a piece at a time, as a file is read: the parser keeps only the piece
// it is working on instead of a copy of the whole text, which for a saved game runs to megabytes.
class PieceReader {
public:
    explicit PieceReader(const QByteArray& text) : m_at(text.constData()), m_left(text.size()) {}

    static int read(void* context, char* buffer, int length) {
        auto* reader = static_cast<PieceReader*>(context);
        const qsizetype count = std::min<qsizetype>(length, reader->m_left);
        std::memcpy(buffer, reader->m_at, size_t(count));
        reader->m_at += count;
        reader->m_left -= count;
        return int(count);
    }

private:
    const char* m_at;
    qsizetype m_left;
};

// The texts reach us as UTF-8, whatever their XML declaration says. `url` is where the text stands:
// what it imports or includes by a relative path is looked for beside it.
Doc parse(const QByteArray& utf8, const QByteArray& url, const QString& noRoot,
          const ErrorCollector& errors) {
    PieceReader reader(utf8);
    Doc doc(xmlReadIO(&PieceReader::read, nullptr, &reader, url.constData(), "UTF-8", ParseOptions));
    // A document without a root would give an empty page that looks like a success.
    if (!doc || !xmlDocGetRootElement(doc.get())) errors.Raise(noRoot);
    return doc;
}

// Writing files, creating folders and the network are refused: a stylesheet only turns a document into
// text. Reading local files stays allowed, so a stylesheet may import its neighbours and read documents.
Security restrictivePrefs() {
    Security prefs(xsltNewSecurityPrefs());
    if (!prefs) throw EXslError(QStringLiteral("Out of memory"));
    xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
    return prefs;
}

// Stylesheets are compiled under the default preferences (imports and includes are read then), so
// ours stand as the default for the length of one call.
class DefaultSecurity {
public:
    explicit DefaultSecurity(xsltSecurityPrefs* prefs) : m_saved(xsltGetDefaultSecurityPrefs()) {
        xsltSetDefaultSecurityPrefs(prefs);
    }
    ~DefaultSecurity() { xsltSetDefaultSecurityPrefs(m_saved); }
    DefaultSecurity(const DefaultSecurity&) = delete;
    DefaultSecurity& operator=(const DefaultSecurity&) = delete;

private:
    xsltSecurityPrefs* m_saved;
};

// What a stylesheet reads while it is compiled (imports, includes) or run (document()) is parsed as
// the texts are: the engine's own loader would expand entities and load DTDs. Our loader stands in
// front of it for the length of one call, and loads only files inside the home folder.
class SafeLoader {
public:
    SafeLoader(const QString& homeFolder, ErrorCollector& errors) : m_saved(xsltDocDefaultLoader) {
        s_next = m_saved;
        s_home = homeFolder;
        s_errors = &errors;
        s_refused = false;
        xsltSetLoaderFunc(&SafeLoader::load);
    }
    // Whether a read was refused: the engine only warns of a document() it could not load, and a page
    // without what its template asked for is no success.
    bool Refused() const { return s_refused; }
    ~SafeLoader() {
        xsltSetLoaderFunc(m_saved);
        s_errors = nullptr;
    }
    SafeLoader(const SafeLoader&) = delete;
    SafeLoader& operator=(const SafeLoader&) = delete;

private:
    static xmlDocPtr load(const xmlChar* uri, xmlDictPtr dict, int options, void* context,
                          xsltLoadType type) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(uri));
        const QUrl url(name);
        // the engine hands over an absolute file URL when the stylesheet has a file; a bare relative name
        // (a stylesheet without one) would be read from wherever the program runs
        const QString local = url.isLocalFile()        ? url.toLocalFile()
                              : url.scheme().isEmpty() ? name
                                                       : QString();
        if (!local.startsWith(u'/') || s_home.isEmpty() ||
            NVStrUtils::PathInsideFolder(s_home, local).isEmpty()) {
            // told among the engine's own reports, which follow the headline in the program's language
            if (s_errors)
                ErrorCollector::onGeneric(s_errors, "Refused to read \"%s\": it lies outside \"%s\"\n",
                                          reinterpret_cast<const char*>(uri), s_home.toUtf8().constData());
            s_refused = true;
            return nullptr;
        }
        options &= ~(XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_DTDVALID);
        return s_next(uri, dict, options | XML_PARSE_NONET, context, type);
    }
    static inline xsltDocLoaderFunc s_next = nullptr;
    static inline QString s_home;
    static inline ErrorCollector* s_errors = nullptr;
    static inline bool s_refused = false;
    xsltDocLoaderFunc m_saved;
};

// The serialised result, written in the encoding the stylesheet declares, as UTF-8.
QByteArray toUtf8(const xmlChar* bytes, int size, const xmlChar* encoding) {
    const char* name = reinterpret_cast<const char*>(encoding);
    if (!name || xmlStrcasecmp(encoding, BAD_CAST "UTF-8") == 0)
        return QByteArray(reinterpret_cast<const char*>(bytes), size);
    // An encoding the engine does not know is written as UTF-8.
    xmlCharEncodingHandler* handler = xmlFindCharEncodingHandler(name);
    if (!handler) return QByteArray(reinterpret_cast<const char*>(bytes), size);
    Buffer in(xmlBufferCreate());
    Buffer out(xmlBufferCreate());
    xmlBufferAdd(in.get(), bytes, size);
    int written = 1;
    while (xmlBufferLength(in.get()) > 0 && written > 0)
        written = xmlCharEncInFunc(handler, out.get(), in.get());
    xmlCharEncCloseFunc(handler);
    if (xmlBufferLength(in.get()) > 0)
        throw EXslError(QStringLiteral("The result cannot be read as %1").arg(QString::fromUtf8(name)));
    return QByteArray(reinterpret_cast<const char*>(xmlBufferContent(out.get())), xmlBufferLength(out.get()));
}

// Every line break of a UTF-8 text (CR LF, a lone CR, a lone LF) as CR LF, in one pass: in UTF-8 these
// two bytes only ever stand for themselves.
QByteArray withCrLf(const QByteArray& text) {
    const char* from = text.constData();
    const char* const end = from + text.size();
    qsizetype breaks = 0;
    for (const char* p = from; p < end; ++p)
        breaks += *p == '\n' || *p == '\r';
    QByteArray lines(text.size() + breaks, Qt::Uninitialized);
    char* to = lines.data();
    while (from < end) {
        const char c = *from++;
        if (c != '\r' && c != '\n') {
            *to++ = c;
            continue;
        }
        if (c == '\r' && from < end && *from == '\n') ++from;
        *to++ = '\r';
        *to++ = '\n';
    }
    lines.truncate(to - lines.constData());
    return lines;
}

// XPath writes a number that is not whole through the C library's printf, which puts the decimal
// separator of the process's locale into it: under a country writing "0,85" a style sheet's computed
// "font-size: 0.85em" came out as "0,85em", a size no browser reads. XSLT's numbers are always written
// with a point, so the transform runs on this thread with the C library's numbers as the C locale writes
// them; the rest of the locale (the characters' classes) stays the process's.
class PointDecimals {
public:
    PointDecimals() {
        if (const locale_t current = duplocale(LC_GLOBAL_LOCALE))
            if ((m_locale = newlocale(LC_NUMERIC_MASK, "C", current)) == locale_t(nullptr))
                freelocale(current);
        if (m_locale) m_previous = uselocale(m_locale);
    }
    ~PointDecimals() {
        if (!m_locale) return;
        uselocale(m_previous);
        freelocale(m_locale);
    }
    PointDecimals(const PointDecimals&) = delete;
    PointDecimals& operator=(const PointDecimals&) = delete;

private:
    locale_t m_locale = locale_t(nullptr);
    locale_t m_previous = locale_t(nullptr);
};

} // namespace

namespace NVXXslUtils {

QByteArray TransformXml(const QByteArray& xmlUtf8, const QByteArray& xslUtf8, const QString& xslFileName,
                        const QString& homeFolder, const TXslParams& params) {
    static const bool initialised = [] {
        xmlInitParser();
        return true;
    }();
    (void)initialised;

    const PointDecimals decimals;
    ErrorCollector errors;
    const Security prefs = restrictivePrefs();
    const DefaultSecurity defaultSecurity(prefs.get());
    const QString home =
        !homeFolder.isEmpty() || xslFileName.isEmpty() ? homeFolder : QFileInfo(xslFileName).absolutePath();
    const SafeLoader loader(home, errors);

    Doc document =
        parse(xmlUtf8, QByteArrayLiteral("document"), NVLibMessages::MsgXslDocumentNoRoot(), errors);
    const QByteArray styleUrl =
        xslFileName.isEmpty() ? QByteArrayLiteral("stylesheet")
                              : QUrl::fromLocalFile(QFileInfo(xslFileName).absoluteFilePath()).toEncoded();
    Doc styleDoc = parse(xslUtf8, styleUrl, NVLibMessages::MsgXslStylesheetNoRoot(), errors);
    // The compiled stylesheet owns its document from here on; a failed compilation leaves it to us.
    Stylesheet style(xsltParseStylesheetDoc(styleDoc.get()));
    if (!style) errors.Raise(NVLibMessages::MsgXslNotCompiled());
    static_cast<void>(styleDoc.release());
    if (loader.Refused()) errors.Raise(NVLibMessages::MsgXslNotCompiled());

    TransformContext context(xsltNewTransformContext(style.get(), document.get()));
    if (!context) errors.Raise(QStringLiteral("Out of memory"));
    xsltSetCtxtSecurityPrefs(prefs.get(), context.get());
    xsltSetTransformErrorFunc(context.get(), &errors, &ErrorCollector::onGeneric);
    // as texts: a value with quotes or brackets is no expression the engine would try to work out
    std::vector<QByteArray> values;
    std::vector<const char*> pairs;
    values.reserve(size_t(params.size()));
    for (const auto& [name, value] : params) {
        values.push_back(value.toUtf8());
        pairs.push_back(name.constData());
        pairs.push_back(values.back().constData());
    }
    pairs.push_back(nullptr);
    if (xsltQuoteUserParams(context.get(), pairs.data()) != 0)
        errors.Raise(NVLibMessages::MsgXslTransformFailed());
    Doc result(
        xsltApplyStylesheetUser(style.get(), document.get(), nullptr, nullptr, nullptr, context.get()));
    if (!result || context->state != XSLT_STATE_OK || loader.Refused())
        errors.Raise(NVLibMessages::MsgXslTransformFailed());

    xmlChar* bytes = nullptr;
    int size = 0;
    if (xsltSaveResultToString(&bytes, &size, result.get(), style.get()) != 0)
        errors.Raise(NVLibMessages::MsgXslResultNotWritten());
    const std::unique_ptr<xmlChar, void (*)(void*)> owned(bytes, [](void* p) { xmlFree(p); });
    const xmlChar* encoding = nullptr;
    XSLT_GET_IMPORT_PTR(encoding, style.get(), encoding)
    return toUtf8(bytes, size, encoding);
}

TXslRendering& XslRendering() {
    static TXslRendering rendering;
    return rendering;
}

} // namespace NVXXslUtils

QString TXslRendering::ApplyXslToXml(const QString& xmlText, const QString& xslText, TXslOutput) const {
    return QString::fromUtf8(NVXXslUtils::TransformXml(xmlText.toUtf8(), xslText.toUtf8()));
}

QString TXslRendering::ApplyXslFileToXml(const QString& xmlText, const QString& xslFileName,
                                         TXslOutput xslOutput) const {
    return QString::fromUtf8(ApplyXslFileToXmlUtf8(xmlText.toUtf8(), xslFileName, xslOutput));
}

QByteArray TXslRendering::ApplyXslFileToXmlUtf8(const QByteArray& xmlUtf8, const QString& xslFileName,
                                                TXslOutput, const QString& homeFolder,
                                                const TXslParams& params) const {
    QFile file(xslFileName);
    if (!file.exists()) throw Exception(Format(NVLibMessages::MsgFileNotFound(), {xslFileName}));
    QByteArray result;
    try {
        if (!file.open(QIODevice::ReadOnly)) throw Exception(file.errorString());
        // The stylesheet is read as UTF-8 text: a byte that is no UTF-8 becomes a replacement character
        // rather than an error of the engine.
        result = NVXXslUtils::TransformXml(xmlUtf8, QString::fromUtf8(file.readAll()).toUtf8(), xslFileName,
                                           homeFolder, params);
    } catch (const Exception& e) {
        throw Exception(Format(NVLibMessages::MsgXslInFile(), {e.Message(), xslFileName}),
                        std::current_exception());
    }
    return withCrLf(result);
}
