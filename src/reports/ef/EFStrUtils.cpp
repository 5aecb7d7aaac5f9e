/*
 * Stateless text helpers for splitting, joining, padding, escaping and stripping. They return a
 * new string or list and leave their arguments alone, except ReplaceAll, which edits its text in
 * place. Several build on each other: SplitPairs on Split, LeftPad on PadString. The XML routines
 * search the text for patterns instead of parsing it, and give it back unchanged when the pattern
 * is absent or has no end. PadString and TextFileToString report failure by throwing.
 */
#include "reports/ef/EFStrUtils.h"

#include "platform/SysUtils.h"
#include "reports/ef/EFLocalization.h"
#include "reports/ef/EFTypes.h"
#include "platform/SysConsts.h"

#include <QFile>
#include <QStringDecoder>
#include <QUuid>

namespace EFStrUtils {

// The suffix is tested on what the prefix left over, so both never claim the same characters:
// "aba" with prefix "ab" and suffix "ba" gives "a".
QString StripPrefixAndSuffix(const QString& text, const QString& prefix, const QString& suffix) {
    QString result = text;
    if (!prefix.isEmpty() && result.startsWith(prefix, Qt::CaseInsensitive)) result.remove(0, prefix.size());
    return StripSuffix(result, suffix);
}

QString StripSuffix(const QString& text, const QString& suffix) {
    if (!suffix.isEmpty() && text.endsWith(suffix, Qt::CaseInsensitive))
        return text.left(text.size() - suffix.size());
    return text;
}

QString CreateCompactGuidStr() {
    const QUuid id = QUuid::createUuid();
    // the memory order of the platform's GUID record: the first three fields little-endian
    QByteArray bytes;
    // Lowest byte first: a data1 of 0x01020304 is appended as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        bytes.append(char((id.data1 >> (8 * i)) & 0xFF));
    for (int i = 0; i < 2; ++i)
        bytes.append(char((id.data2 >> (8 * i)) & 0xFF));
    for (int i = 0; i < 2; ++i)
        bytes.append(char((id.data3 >> (8 * i)) & 0xFF));
    // data4 is an array of single bytes, so it has no byte order to turn round.
    for (unsigned char b : id.data4)
        bytes.append(char(b));
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString CreateGuidStr() {
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

// The length check comes first because the padding count would otherwise be negative. A text of
// exactly the given length comes back as it is; "7" padded left to 3 with "0" gives "007".
QString PadString(const QString& text, int length, QChar padChar, bool left) {
    if (text.size() > length)
        throw EEFError(
            Format(EFLocalization::_(QStringLiteral("String %s is longer than %d characters. Cannot pad.")),
                   {text, length}));
    const QString padding(length - text.size(), padChar);
    return left ? padding + text : text + padding;
}

QString LeftPad(const QString& text, int length, QChar padChar) {
    return PadString(text, length, padChar, true);
}

QString TextFileToString(const QString& fileName, const QString& encoding) {
    QFile file(fileName);
    if (!file.exists()) return QString();
    // Only a file that exists but can't be opened raises; a missing one has already returned an
    // empty text, just as an empty file does.
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(SysConsts::FileError(SysConsts::SCannotOpenFile, fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (!encoding.isEmpty()) {
        QStringDecoder decoder(encoding.toLatin1().constData());
        // An encoding name the decoder doesn't know is no error: the bytes are then read as UTF-8.
        if (decoder.isValid()) return decoder.decode(bytes);
    }
    return QString::fromUtf8(bytes);
}

int CountLeading(const QString& text, QChar ch) {
    int count = 0;
    while (count < text.size() && text[count] == ch)
        ++count;
    return count;
}

// The separator appears only between two non-empty texts; if both are empty, so is the result.
QString JoinNonEmpty(const QString& a, const QString& separator, const QString& b) {
    if (!a.isEmpty() && !b.isEmpty()) return a + separator + b;
    return a.isEmpty() ? b : a;
}

QStringList Split(const QString& text, const QString& separators) {
    QStringList parts;
    if (text.isEmpty()) return parts;
    QString current;
    for (QChar c : text) {
        if (separators.contains(c)) {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // The last part is added even when empty, so "a,;b" gives "a", "" and "b", and "a," gives "a"
    // and "".
    parts << current;
    return parts;
}

QString Join(const QStringList& strings, const QString& separator) {
    return strings.join(separator);
}

// Only a part with exactly one "=" is divided. "a=1;b" split at ";" gives a with value 1 and b
// with an empty value, while "a=b=c" stays whole as a name.
TEFPairs SplitPairs(const QString& text, const QString& separators) {
    TEFPairs pairs;
    for (const QString& part : Split(text, separators)) {
        const QStringList pieces = part.split(u'=');
        if (pieces.size() == 2)
            pairs.emplace_back(pieces[0], pieces[1]);
        else
            pairs.emplace_back(part, QString());
    }
    return pairs;
}

// The "=" is written for an empty value too; SplitPairs reads "b=" back as the same pair.
QString JoinPairs(const TEFPairs& pairs, const QString& separator) {
    QStringList items;
    for (const auto& pair : pairs)
        items << pair.first + u'=' + pair.second;
    return items.join(separator);
}

void ReplaceAll(QString& text, const QString& pattern, const QString& replacement) {
    if (pattern.isEmpty() || pattern == replacement) return;
    qsizetype at = text.indexOf(pattern, 0, Qt::CaseSensitive);
    if (at < 0) return;
    // one scan of the original text: an inserted replacement is never searched again
    QString result;
    qsizetype from = 0;
    while (at >= 0) {
        // These views point into the text itself, which is why it is overwritten only after the
        // last piece is copied.
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        from = at + pattern.size();
        at = text.indexOf(pattern, from, Qt::CaseSensitive);
    }
    result += QStringView(text).mid(from);
    text = result;
}

QString EscapeNewLines(const QString& text) {
    QString result = text;
    // CR LF must go first, or the two single replacements below would turn one line break into
    // two.
    result.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    result.replace(u'\n', QLatin1String("\\n"));
    result.replace(u'\r', QLatin1String("\\n"));
    return result;
}

// Working character by character keeps the ampersands of inserted entities from being escaped
// again. Entities already in the input do get theirs escaped.
QString XMLEscape(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '"':
            result += QLatin1String("&quot;");
            break;
        case '&':
            result += QLatin1String("&amp;");
            break;
        case '\'':
            result += QLatin1String("&apos;");
            break;
        case '<':
            result += QLatin1String("&lt;");
            break;
        case '>':
            result += QLatin1String("&gt;");
            break;
        default:
            result += c;
        }
    }
    return result;
}

namespace {
// The first 36 characters of the declaration of a UTF-8 XML 1.0 document.
const QString& XmlHeaderStart() {
    static const QString start = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"");
    return start;
}
} // namespace

// The match may lie anywhere in the text, but spacing and quotes must be exactly those of the
// constant.
bool HasXMLHeader(const QString& text) {
    return text.contains(XmlHeaderStart(), Qt::CaseInsensitive);
}

QString StripXMLHeader(const QString& text) {
    const qsizetype start = text.indexOf(XmlHeaderStart(), 0, Qt::CaseInsensitive);
    if (start < 0) return text;
    const qsizetype end = text.indexOf(u'>', start);
    // What stands before the declaration is dropped along with it.
    return end < 0 ? text : text.mid(end + 1);
}

QString StripDOCTYPE(const QString& text) {
    const qsizetype start = text.indexOf(QLatin1String("<!DOCTYPE"), 0, Qt::CaseInsensitive);
    if (start < 0) return text;
    const qsizetype end = text.indexOf(u'>', start);
    if (end < 0) return text;
    // Unlike StripXMLHeader, this keeps the text in front of the match.
    return text.left(start) + text.mid(end + 1);
}

QString StripXMLNamespaces(const QString& text) {
    // xmlns="..." and xmlns:prefix="..." attributes, with the blank before them
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype at = text.indexOf(QLatin1String("xmlns"), i);
        if (at < 0) {
            result += QStringView(text).mid(i);
            break;
        }
        qsizetype j = at + 5;
        if (j < text.size() && text[j] == u':') {
            ++j;
            while (j < text.size() &&
                   (text[j].isLetterOrNumber() || text[j] == u'_' || text[j] == u'-' || text[j] == u'.'))
                ++j;
        }
        qsizetype k = j;
        while (k < text.size() && text[k] == u' ')
            ++k;
        // The word counts as an attribute only after white space and before "=", so "myxmlns=" and
        // plain text that mentions it are kept.
        bool isAttribute = k < text.size() && text[k] == u'=' && at > 0 && text[at - 1].isSpace();
        qsizetype end = -1;
        if (isAttribute) {
            ++k;
            while (k < text.size() && text[k] == u' ')
                ++k;
            if (k < text.size() && (text[k] == u'"' || text[k] == u'\'')) {
                // The value ends at the same kind of quote that opened it; without one, end stays
                // -1 and nothing is cut.
                end = text.indexOf(text[k], k + 1);
            }
        }
        if (end < 0) {
            // Copies up to and including the word and resumes behind it, so the loop moves on and
            // can't find the same place again.
            result += QStringView(text).mid(i, at + 5 - i);
            i = at + 5;
            continue;
        }
        qsizetype cut = at;
        // Stops at i, since everything before it is already dealt with.
        while (cut > i && text[cut - 1].isSpace())
            --cut;
        result += QStringView(text).mid(i, cut - i);
        i = end + 1;
    }
    return result;
}

} // namespace EFStrUtils
