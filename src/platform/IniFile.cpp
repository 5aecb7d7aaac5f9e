/*
 * Parses an ini text into sections of lines and edits it in place, so comments and layout survive
 * a rewrite. Each line keeps its raw text beside the parsed key and value: reads go by key and
 * value, Text joins the raw texts, and WriteString has to update both. The first section has no
 * header and collects whatever precedes the first one; in the other sections the first line is the
 * header itself. The constructor loads the file, and changes stay in memory until UpdateFile
 * writes everything out.
 */
#include "platform/IniFile.h"

#include "platform/Exceptions.h"
#include "platform/FileBytes.h"
#include "platform/SysUtils.h"

#include <QFile>

namespace {

bool isQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

bool isQuoted(const QString& value) {
    // The length check keeps a lone quote character from counting as its own closing quote.
    return value.size() >= 2 && isQuote(value.front()) && value.back() == value.front();
}

QString unquoted(const QString& value) {
    return isQuoted(value) ? value.mid(1, value.size() - 2) : value;
}

bool isComment(const QString& trimmed) {
    return trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

bool hasLineBreak(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

// The value as it must be written to read back unchanged.
QString stored(const QString& value) {
    // Blanks at the ends or a matching pair of quotes would be lost on reading, so such a value
    // gets an outer pair: 'x' is stored as "'x'", and reading strips just that outer layer.
    if (value.isEmpty() || (Trim(value) == value && !isQuoted(value))) return value;
    return u'"' + value + u'"';
}

} // namespace

TIniFile::TIniFile(const QString& fileName) : m_fileName(fileName) {
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        SetText(QString::fromUtf8(file.readAll()));
    else
        SetText(QString());
}

TIniFile::~TIniFile() = default;

void TIniFile::SetText(const QString& text) {
    m_sections.clear();
    // The headerless section is added even for an empty text, so m_sections.back() is valid here
    // and in WriteString.
    m_sections.push_back(Section{});
    QString content = text;
    // every mark an editor left, so the text we write reads as the one we read
    while (content.startsWith(QChar(0xFEFF)))
        content.remove(0, 1);
    // CR LF has to go first; replacing single CRs before it would turn each CR LF into two line
    // ends.
    content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    content.replace(u'\r', u'\n');
    // Text ends every line with LF, so the final one is removed here; otherwise each load and save
    // would add a blank line.
    if (content.endsWith(u'\n')) content.chop(1);
    if (content.isEmpty()) return;
    for (const QString& raw : content.split(u'\n')) {
        const QString trimmed = Trim(raw);
        if (trimmed.startsWith(u'[')) {
            const qsizetype close = trimmed.indexOf(u']');
            Section section;
            // Without a closing bracket the length is -1 and the rest of the line is the name. For
            // "[Main]" the bracket is at 5, so 4 characters are taken.
            section.name = Trim(trimmed.mid(1, close < 0 ? -1 : close - 1));
            section.hasHeader = true;
            section.lines.push_back(Line{raw, {}, {}});
            m_sections.push_back(std::move(section));
            continue;
        }
        Line line{raw, {}, {}};
        const qsizetype equal = trimmed.indexOf(u'=');
        // An "=" in first place leaves no key, so the line is kept as a comment. Only the first
        // "=" splits: "a=b=c" has the key "a" and the value "b=c".
        if (!isComment(trimmed) && equal > 0) {
            line.key = Trim(trimmed.left(equal));
            line.value = unquoted(Trim(trimmed.mid(equal + 1)));
        }
        m_sections.back().lines.push_back(std::move(line));
    }
}

QString TIniFile::Text() const {
    QString text;
    for (const Section& section : m_sections)
        for (const Line& line : section.lines)
            text += line.text + u'\n';
    return text;
}

const TIniFile::Line* TIniFile::find(const QString& section, const QString& ident) const {
    for (const Section& s : m_sections) {
        // The search goes on through later sections of the same name. Lines before the first
        // header are passed over, as their empty section name would otherwise match an empty
        // request.
        if (!s.hasHeader || !SameText(s.name, section)) continue;
        for (const Line& line : s.lines)
            if (!line.key.isEmpty() && SameText(line.key, ident)) return &line;
    }
    return nullptr;
}

bool TIniFile::SectionExists(const QString& section) const {
    for (const Section& s : m_sections)
        if (s.hasHeader && SameText(s.name, section)) return true;
    return false;
}

bool TIniFile::ValueExists(const QString& section, const QString& ident) const {
    return find(section, ident) != nullptr;
}

QStringList TIniFile::ReadSections() const {
    QStringList names;
    for (const Section& s : m_sections) {
        if (!s.hasHeader) continue;
        bool seen = false;
        for (const QString& name : names)
            seen = seen || SameText(name, s.name);
        if (!seen) names.append(s.name);
    }
    return names;
}

QStringList TIniFile::ReadSection(const QString& section) const {
    QStringList keys;
    for (const Section& s : m_sections) {
        if (!s.hasHeader || !SameText(s.name, section)) continue;
        for (const Line& line : s.lines) {
            if (line.key.isEmpty()) continue;
            bool seen = false;
            for (const QString& key : keys)
                seen = seen || SameText(key, line.key);
            if (!seen) keys.append(line.key);
        }
    }
    return keys;
}

QString TIniFile::ReadString(const QString& section, const QString& ident,
                             const QString& defaultValue) const {
    const Line* line = find(section, ident);
    return line ? line->value : defaultValue;
}

int TIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const {
    const Line* line = find(section, ident);
    return line ? StrToIntDef(line->value, defaultValue) : defaultValue;
}

bool TIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const {
    // The default travels as 1 or 0, so a missing or malformed value comes back as the default
    // itself.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
    const QString key = Trim(ident);
    const QString name = Trim(section);
    // All checks run before anything is changed, so a refused call leaves the content as it was.
    // Line breaks are looked for in the untrimmed text.
    if (hasLineBreak(section) || name.contains(u']'))
        throw EArgumentException(QStringLiteral("Invalid ini section name \"%1\"").arg(section));
    if (hasLineBreak(ident) || key.isEmpty() || key.contains(u'=') || key.startsWith(u'[') || isComment(key))
        throw EArgumentException(QStringLiteral("Invalid ini key \"%1\"").arg(ident));
    if (hasLineBreak(value))
        throw EArgumentException(
            QStringLiteral("Invalid value of ini key \"%1\": it holds a line break").arg(ident));

    for (Section& s : m_sections)
        for (Line& line : s.lines)
            if (s.hasHeader && SameText(s.name, name) && !line.key.isEmpty() && SameText(line.key, key)) {
                // This is the line find returns, so the new value is the one read back. The key
                // keeps the spelling it has in the file.
                line.value = value;
                line.text = line.key + u'=' + stored(value);
                return;
            }
    const Line added{key + u'=' + stored(value), key, value};
    for (Section& s : m_sections) {
        if (!s.hasHeader || !SameText(s.name, name)) continue;
        // after the section's last value, so comments and blank lines that close it stay below
        auto at = s.lines.begin() + 1;
        for (auto it = s.lines.begin() + 1; it != s.lines.end(); ++it)
            if (!it->key.isEmpty()) at = it + 1;
        // Inserting invalidates the iterators and the loop over the lines, so the method returns
        // at once.
        s.lines.insert(at, added);
        return;
    }
    Section& last = m_sections.back();
    // Separates the new section from the text above with one blank line, unless there is no text
    // or it already ends in a blank line.
    if (!last.lines.empty() && !Trim(last.lines.back().text).isEmpty()) last.lines.push_back(Line{});
    Section fresh;
    fresh.name = name;
    fresh.hasHeader = true;
    fresh.lines.push_back(Line{u'[' + name + u']', {}, {}});
    fresh.lines.push_back(added);
    m_sections.push_back(std::move(fresh));
}

void TIniFile::UpdateFile() const {
    FileBytes::Write(m_fileName, Text().toUtf8());
}
