#pragma once

#include "platform/Exceptions.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// The kind of output a caller expects from a stylesheet; the stylesheet's own output declaration
// decides what is written, so the transformation does not look at it.
enum TXslOutput { xoHTML, xoXML, xoFO, xoDefault };

// The values a stylesheet's parameters (its top-level xsl:param) take for one transformation, by name:
// texts, handed over as they are (never read as expressions). A stylesheet that declares no parameter
// of a name ignores it.
using TXslParams = QList<std::pair<QByteArray, QString>>;

// A document or stylesheet that cannot be read, or a transformation that failed or was refused.
COURTLOG_DECLARE_EXCEPTION(EXslError, Exception)

// Turns XML texts (our saved documents) into pages with the XSL templates of the template folder.
// Templates and documents come from files a user may have been sent, so they are read with no
// network access, no DTD loading and no entity expansion, and a stylesheet may neither write files,
// nor create folders, nor reach the network.
class TXslRendering {
public:
    // The XML text transformed by the stylesheet text. Errors of reading either text or of the
    // transformation raise EXslError with the messages of the XML and XSLT engines.
    QString ApplyXslToXml(const QString& xmlText, const QString& xslText, TXslOutput xslOutput) const;
    // The same with the stylesheet read (as UTF-8) from a file, and the lines of the result ended with
    // CR LF. A missing file raises "File "%s" not found"; any other error is raised again with
    // " in file " and the file name appended to its message.
    QString ApplyXslFileToXml(const QString& xmlText, const QString& xslFileName, TXslOutput xslOutput) const;
    // The same on UTF-8: the document goes to the engine as it is and the page comes back as UTF-8. A
    // saved game runs to megabytes, which need no round trip through UTF-16 on their way. What the
    // stylesheet imports, includes or reads must lie in homeFolder (by default its own folder).
    QByteArray ApplyXslFileToXmlUtf8(const QByteArray& xmlUtf8, const QString& xslFileName,
                                     TXslOutput xslOutput, const QString& homeFolder = {},
                                     const TXslParams& params = {}) const;
};

namespace NVXXslUtils {

// The transformation on UTF-8 texts: the result, whatever encoding the stylesheet declares for its
// output, is answered as UTF-8. A stylesheet read from a file names it, so that what it imports or
// includes by a relative path is found beside it. A file the stylesheet imports, includes or reads
// with document() must lie inside homeFolder (by default the stylesheet's own folder; a stylesheet
// without a file reads no file at all): a template from anyone reads nothing else on the disk.
QByteArray TransformXml(const QByteArray& xmlUtf8, const QByteArray& xslUtf8, const QString& xslFileName = {},
                        const QString& homeFolder = {}, const TXslParams& params = {});

// The rendering the application uses.
TXslRendering& XslRendering();

} // namespace NVXXslUtils
