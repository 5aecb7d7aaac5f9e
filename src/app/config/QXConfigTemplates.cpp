/*
 * Reads the template list, an ini file that works in two steps: a section per template type maps
 * numeric ids to section names, and each named section holds the description, file names and flags
 * of one template. Open checks that the file exists before building the list, and lookups then go
 * from type to id to section. File names found there pass through ExpandTemplateMacro, which puts
 * in the template directory the list was opened with.
 */
#include "app/config/QXConfig.h"

#include "core/NVLibMessages.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

#include <QFileInfo>

namespace {

const QString kTemplateListFile = QStringLiteral("TemplateList.ini");

} // namespace

TQXTemplateList::TQXTemplateList(const QString& templatePathDelim)
    : TIniFile(templatePathDelim + kTemplateListFile), m_templatePathDelim(templatePathDelim) {}

TQXTemplateList::~TQXTemplateList() = default;

// The file name is appended directly, so templatePathDelim must already end with a separator. A
// directory of that name fails the isFile test as well and throws.
std::unique_ptr<TQXTemplateList> TQXTemplateList::Open(const QString& templatePathDelim) {
    const QString fileName = templatePathDelim + kTemplateListFile;
    if (!QFileInfo(fileName).isFile())
        throw EInOutError(Format(NVLibMessages::MsgFileNotFound(), {fileName}));
    return std::unique_ptr<TQXTemplateList>(new TQXTemplateList(templatePathDelim));
}

QString TQXTemplateList::TypeSectionName(TTemplateType type) {
    switch (type) {
    case ttHTML:
        return QStringLiteral("HTML");
    case ttOffice:
        return QStringLiteral("Office");
    case ttFO:
        return QStringLiteral("FO");
    case ttSpreadsheet:
        return QStringLiteral("Spreadsheet");
    case ttPDF:
        return QStringLiteral("PDF");
    }
    return {};
}

void TQXTemplateList::GetSelectionList(TTemplateType type, QString& text) const {
    const QString section = TypeSectionName(type);
    QStringList lines;
    // The inner read turns the id into a section name and the outer one fetches that section's
    // description. A template without a description still adds an empty line, so line n keeps
    // matching the n-th key of the type section.
    for (const QString& key : ReadSection(section))
        lines.append(ReadString(ReadString(section, key, {}), QStringLiteral("Desc"), {}));
    text = lines.join(QStringLiteral("\r\n"));
}

void TQXTemplateList::GetTemplateFileOptions(TTemplateType type, int id, TTemplateOptions& templateOptions,
                                             QString& styleFileName, QString& xslTemplateFileName,
                                             bool doubleTeam) const {
    const QString typeSection = TypeSectionName(type);
    const QString key = IntToStr(id);
    // Thrown before any output parameter is touched, so the caller's values survive an unknown id.
    if (!ValueExists(typeSection, key))
        throw EInOutError(Format(QXConfig::MsgTemplateNotFound(), {id, typeSection, FileName()}));
    const QString section = ReadString(typeSection, key, {});

    xslTemplateFileName = QXConfig::ExpandTemplateMacro(
        ReadString(section, doubleTeam ? QStringLiteral("FileNameDoubleTeam") : QStringLiteral("FileName"),
                   {}),
        m_templatePathDelim);
    styleFileName = ReadString(section, QStringLiteral("StyleFileName"), {});
    if (!styleFileName.isEmpty())
        styleFileName = QXConfig::ExpandTemplateMacro(styleFileName, m_templatePathDelim);

    // Cleared first, so flags left in the caller's object from an earlier template do not mix with
    // this one's.
    templateOptions = {};
    if (ReadBool(section, QStringLiteral("UseTeamMap"), false)) templateOptions.Include(tsTeam);
    if (ReadBool(section, QStringLiteral("UsePlayerMap"), false)) templateOptions.Include(tsPlayer);
    if (ReadBool(section, QStringLiteral("CustomProducer"), false)) templateOptions.Include(tsCustomProducer);
}

QString TQXTemplateList::StringSettings(const QString& section, const QString& ident) const {
    return ReadString(section, ident, {});
}

void TQXTemplateList::SetStringSettings(const QString& section, const QString& ident, const QString& value) {
    WriteString(section, ident, value);
    UpdateFile();
}

namespace QXConfig {

QString ExpandTemplateMacro(const QString& text, const QString& templatePathDelim) {
    static const QString macro = QStringLiteral("{Template}");
    QString result = text;
    qsizetype at = 0;
    // The macro counts only when a separator follows it. That separator is replaced too, because
    // templatePathDelim brings its own: with "/opt/t/", "{template}\a\b.xsl" becomes
    // "/opt/t/a\b.xsl", and the last line turns it into "/opt/t/a/b.xsl". Only the first such
    // match is expanded; a macro without a separator is stepped over and stays in the text.
    while ((at = result.indexOf(macro, at, Qt::CaseInsensitive)) >= 0) {
        const qsizetype after = at + macro.size();
        if (after < result.size() && (result[after] == u'\\' || result[after] == u'/')) {
            result.replace(at, macro.size() + 1, templatePathDelim);
            break;
        }
        at = after;
    }
    return result.replace(u'\\', u'/');
}

} // namespace QXConfig
