/*
 * Searches, edits, splits and joins texts, and converts numbers to and from text. The substring
 * searches count from 0 inside and add 1 on return, so the internal -1 becomes the 0 that means
 * not found. Texts passed in are not changed; results are new strings. The number functions read
 * the separators from FormatSettings::Current() at each call, and those that need other separators
 * change a local copy.
 */
#include "core/NVStrUtils.h"

#include "core/NVCommonMessages.h"
#include "platform/FormatSettings.h"
#include "platform/SysUtils.h"

#include <cmath>

namespace NVStrUtils {

namespace {

char16_t FoldAscii(char16_t c) {
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

bool SameChar(QChar a, QChar b, bool caseSensitive) {
    return caseSensitive ? a == b : FoldAscii(a.unicode()) == FoldAscii(b.unicode());
}

// Does no range check: the caller must make sure that index + subStr.size() does not exceed
// text.size(), as the loops of IndexFrom and LastPos do.
bool MatchesAt(const QString& subStr, const QString& text, qsizetype index, bool caseSensitive) {
    for (qsizetype i = 0; i < subStr.size(); ++i)
        if (!SameChar(subStr.at(i), text.at(index + i), caseSensitive)) return false;
    return true;
}

// 0-based index of the first occurrence at or after the 1-based position `from`, or -1.
qsizetype IndexFrom(const QString& subStr, const QString& text, bool caseSensitive, int from) {
    // An empty search text is never found. ReplaceAll relies on this: an empty match would not
    // move its position forward and its loop would not end.
    if (subStr.isEmpty()) return -1;
    for (qsizetype i = qMax(from, 1) - 1; i + subStr.size() <= text.size(); ++i)
        if (MatchesAt(subStr, text, i, caseSensitive)) return i;
    return -1;
}

} // namespace

CharSet::CharSet(QStringView chars) {
    for (QChar ch : chars)
        if (ch.unicode() < 256) m_bits.set(ch.unicode());
}

int CountChar(QChar ch, const QString& text) {
    return int(text.count(ch));
}

int CharCount(const QString& text, QChar ch) {
    int n = 0;
    for (QChar c : text)
        if (c == ch) ++n;
    return n;
}

int CharPos(QChar ch, const QString& text, bool caseSensitive, int from) {
    for (qsizetype i = qMax(from, 1) - 1; i < text.size(); ++i)
        if (SameChar(text.at(i), ch, caseSensitive)) return int(i + 1);
    return 0;
}

int PosEx(const QString& subStr, const QString& text, bool caseSensitive, int from) {
    return int(IndexFrom(subStr, text, caseSensitive, from) + 1);
}

int LastPos(const QString& subStr, const QString& text) {
    if (subStr.isEmpty()) return 0;
    // Starts at the last place where subStr still fits: "ab" in "abcab" is tried first at index 3
    // and gives 4. A subStr longer than the text makes the start negative, so the loop is skipped.
    for (qsizetype i = text.size() - subStr.size(); i >= 0; --i)
        if (MatchesAt(subStr, text, i, true)) return int(i + 1);
    return 0;
}

const char16_t* StrRPos(const char16_t* text, const char16_t* subStr) {
    if (!text || !subStr || !*subStr) return nullptr;
    const char16_t* found = nullptr;
    for (const char16_t* p = text; *p; ++p) {
        const char16_t* a = p;
        const char16_t* b = subStr;
        while (*a && *b && *a == *b) {
            ++a;
            ++b;
        }
        // The end of subStr was reached, so all of it matched. The scan goes on to let later
        // matches win, overlapping ones included: "aa" in "aaa" is found at the second character.
        if (!*b) found = p;
    }
    return found;
}

QString CopyFrom(const QString& text, int index) {
    return text.mid(qMax(index, 1) - 1);
}

QString RemoveFirst(const QString& subStr, const QString& text, bool caseSensitive, int from) {
    const qsizetype i = IndexFrom(subStr, text, caseSensitive, from);
    if (i < 0) return text;
    QString result = text;
    return result.remove(i, subStr.size());
}

QString ReplaceAll(const QString& oldText, const QString& newText, const QString& text, int from,
                   bool caseSensitive) {
    // Limited to the text's length, so a start past the end copies the whole text and replaces
    // nothing.
    const qsizetype start = qBound(qsizetype(0), qsizetype(qMax(from, 1) - 1), text.size());
    QString result = text.left(start);
    qsizetype copied = start;
    qsizetype i = IndexFrom(oldText, text, caseSensitive, int(start + 1));
    while (i >= 0) {
        result += QStringView(text).mid(copied, i - copied);
        result += newText;
        // The search goes on in the source text behind the match, so inserted text is not searched
        // again: replacing "a" by "aa" in "aba" gives "aabaa".
        copied = i + oldText.size();
        i = IndexFrom(oldText, text, caseSensitive, int(copied + 1));
    }
    result += QStringView(text).mid(copied);
    return result;
}

QString ReplaceChar(QChar oldCh, QChar newCh, const QString& text) {
    QString result = text;
    return result.replace(oldCh, newCh);
}

QString RemoveChar(const QString& text, QChar ch) {
    QString result = text;
    return result.remove(ch);
}

QString RemoveMinus(const QString& text) {
    return RemoveChar(text, u'-');
}

QString RemoveThousandSeparators(const QString& text) {
    return RemoveChar(text, FormatSettings::Current().ThousandSeparator);
}

QString RemoveCharsInSet(const QString& text, const CharSet& set) {
    QString result;
    result.reserve(text.size());
    for (QChar c : text)
        if (!set.Contains(c)) result += c;
    return result;
}

QString KeepCharsInSet(const QString& text, const CharSet& set) {
    QString result;
    for (QChar c : text)
        if (set.Contains(c)) result += c;
    return result;
}

QString PadLeft(const QString& text, int width, QChar ch) {
    // A text already wide enough is returned whole, never cut.
    if (text.size() >= width) return text;
    return StringOfChar(ch, int(width - text.size())) + text;
}

QString StringOfChar(QChar ch, int count) {
    return count > 0 ? QString(count, ch) : QString();
}

int SplitByChar(QChar ch, const QString& text, QStringList& parts, int maxIndex) {
    parts.clear();
    int i = 0;
    qsizetype start = 0;
    for (qsizetype sep = text.indexOf(ch); sep >= 0; sep = text.indexOf(ch, start)) {
        // Separators are counted even when their parts are dropped: "a;b;c" with maxIndex 1 fills
        // "a" and "b" and answers 2.
        if (i <= maxIndex) parts.append(text.mid(start, sep - start));
        start = sep + 1;
        ++i;
    }
    // The rest after the last separator is a part even when empty: "a;" gives "a" and "", and an
    // empty text gives one empty part and the answer 0.
    if (i <= maxIndex) parts.append(text.mid(start));
    return i;
}

QString JoinStrings(const QStringList& values, const QString& separator) {
    QString result;
    bool first = true;
    for (const QString& v : values) {
        if (v.isEmpty()) continue;
        // A flag set by the first value kept, so skipped empty values leave no doubled or leading
        // separator: "a", "", "b" with "-" give "a-b".
        if (!first) result += separator;
        result += v;
        first = false;
    }
    return result;
}

QString StripNumberSuffix(const QString& name) {
    const qsizetype i = name.lastIndexOf(u'_');
    int number = 0;
    if (i >= 0 && TryStrToInt(name.mid(i + 1), number)) return name.left(i);
    return name;
}

QString BoolToYesNo(bool flag) {
    return flag ? NVCommonMessages::MsgStrYes() : NVCommonMessages::MsgStrNo();
}

// --- numbers -----------------------------------------------------------------------------

QString NormalizeDecimalText(const QString& text, int decimals) {
    const FormatSettings& fs = FormatSettings::Current();
    // Grouping goes first, so that only the decimal separator decides between the two readings
    // below: with "." for thousands, "1.234,50" becomes "1234,50".
    QString withoutThousands = Trim(RemoveChar(text, fs.ThousandSeparator));
    const QString zeros = StringOfChar(u'0', decimals);
    double value = 0;

    // A text that already shows its decimals is a number as it stands; only the count of
    // decimals is made right (scaling it again would multiply an edited amount by 10^n).
    if (withoutThousands.contains(fs.DecimalSeparator)) {
        if (!TryStrToFloat(withoutThousands, value, fs)) return QStringLiteral("0");
        return FormatFloat(decimals > 0 ? QStringLiteral("0.") + zeros : QStringLiteral("0"), value, fs);
    }

    // Digits typed without the separator: the last `decimals` of them are the decimals.
    if (withoutThousands.isEmpty()) return QStringLiteral("0");
    // Mainly a check that the text is a number; the parsed value is used only for the exponent
    // form, and plain digits are handled as text.
    if (!TryStrToFloat(withoutThousands, value, fs)) return QStringLiteral("0");
    if (decimals <= 0) return withoutThousands;
    // The sign is set aside so that padding zeros land behind it: "-5" with two decimals is padded
    // as "005" and becomes "-0.05" where the separator is a point.
    const bool hasSign = withoutThousands.startsWith(u'-') || withoutThousands.startsWith(u'+');
    const QString sign = hasSign ? withoutThousands.left(1) : QString();
    const QString digits = withoutThousands.mid(hasSign ? 1 : 0);
    bool allDigits = !digits.isEmpty();
    for (QChar c : digits)
        allDigits = allDigits && c >= u'0' && c <= u'9';
    // For "1E3" with two decimals this is 1000 / 100, shown as 10 with two zeros.
    if (!allDigits) // an exponent form: scale the number itself
        return FormatFloat(QStringLiteral("0.") + zeros, value / std::pow(10.0, decimals), fs);
    // Too few digits are completed with zeros, so "5" with two decimals is 0.05, not 0.5.
    const QString padded = PadLeft(digits, decimals + 1, u'0');
    // The padded text has at least decimals + 1 digits, so one always stands before the separator:
    // "12345" with two decimals splits into "123" and "45".
    return sign + padded.left(padded.size() - decimals) + fs.DecimalSeparator + padded.right(decimals);
}

double DotTextToFloat(const QString& text) {
    const FormatSettings& fs = FormatSettings::Current();
    // The point is turned into the locale's separator because StrToFloat reads with the same
    // settings: "1.5" is read as "1,5" where the comma is the decimal separator.
    return StrToFloat(ReplaceChar(u'.', fs.DecimalSeparator, text), fs);
}

Currency DotTextToCurrency(const QString& text) {
    const FormatSettings& fs = FormatSettings::Current();
    return StrToCurr(ReplaceChar(u'.', fs.DecimalSeparator, text), fs);
}

QString FloatToDotText(double value) {
    // Formatted with "." directly: turning the locale's separator into "." afterwards would
    // miss any separator other than ",".
    FormatSettings fs = FormatSettings::Current();
    // Changes only the local copy; the program-wide settings keep their separator.
    fs.DecimalSeparator = u'.';
    return FormatFloat(QStringLiteral("0.0000"), value, fs);
}

QString FormatAmount(QChar decimalChar, QChar thousandChar, Currency value) {
    FormatSettings fs = FormatSettings::Current();
    fs.DecimalSeparator = decimalChar;
    // A blank or null character selects the mask without grouping: 1234.5 with "," and "." gives
    // "1.234,50", and with "," and a blank "1234,50".
    const bool separated = !(thousandChar == u' ' || thousandChar.isNull());
    if (separated) fs.ThousandSeparator = thousandChar;
    return FormatCurr(separated ? QStringLiteral("#,##0.00") : QStringLiteral("0.00"), value, fs);
}

} // namespace NVStrUtils
