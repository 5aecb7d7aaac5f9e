// Integers, text to number, Booleans, the small text helpers and variants.
#include "platform/SysUtils.h"

#include "platform/Exceptions.h"
#include "platform/SysUtilsInternal.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace SysUtilsInternal {

// Works on a copy because replace() changes the string in place. A "%s" inside the inserted text
// stays as it is, since replacement goes on behind it.
void RaiseConvertError(const QString& messageFormat, const QString& text) {
    throw EConvertError(QString(messageFormat).replace(QStringLiteral("%s"), text));
}

} // namespace SysUtilsInternal

using namespace SysUtilsInternal;

namespace {

// Decimal with an optional sign, or hexadecimal after "$", "0x" or "x". Hexadecimal texts fill
// the integer's bits, so "$FFFFFFFF" is -1 for a 32-bit integer, as the platform reads them.
bool ParseInteger(const QString& s, int bits, qint64& out) {
    // Blanks are not skipped, so " 5" is refused here, unlike in ScanNumber. On failure out keeps
    // its old value.
    qsizetype i = 0;
    const qsizetype n = s.size();
    bool negative = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
    bool hex = false;
    if (i < n && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    // A sign or a prefix with no digit after it, such as "-" or "0x", is no number.
    if (i >= n) return false;
    quint64 v = 0;
    if (hex) {
        const quint64 limit = bits == 32 ? quint64(0xFFFFFFFFu) : std::numeric_limits<quint64>::max();
        for (; i < n; ++i) {
            const int h = HexDigitValue(s[i]);
            // Tested before the shift, so no bits are lost: for 32 bits a further digit fits while
            // v is at most 0x0FFFFFFF. Leading zeros therefore do not count against the width, and
            // "$100000000" fails at its last digit.
            if (h < 0 || v > (limit >> 4)) return false;
            v = (v << 4) | quint64(h);
        }
        // Going through qint32 extends the sign: 0xFFFFFFFF becomes -1. The negation below runs
        // unsigned because negating the lowest signed value would overflow, and the result is then
        // cut to 32 bits again, so "-$FFFFFFFF" gives 1.
        qint64 r = bits == 32 ? qint64(qint32(quint32(v))) : qint64(v);
        if (negative) r = qint64(quint64(0) - quint64(r));
        if (bits == 32) r = qint32(quint32(quint64(r)));
        out = r;
        return true;
    }
    const quint64 max = bits == 32 ? quint64(std::numeric_limits<qint32>::max())
                                   : quint64(std::numeric_limits<qint64>::max());
    // The negative range reaches one further: "-2147483648" fits 32 bits, "2147483648" does not.
    const quint64 limit = negative ? max + 1 : max;
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9') return false;
        const quint64 d = c - u'0';
        // Rearranged from v * 10 + d > limit so that the test itself cannot overflow. For
        // "2147483648", v is 214748364 and (2147483647 - 8) / 10 is 214748363, so the last digit
        // is refused.
        if (v > (limit - d) / 10) return false;
        v = v * 10 + d;
    }
    out = negative ? qint64(quint64(0) - v) : qint64(v);
    return true;
}

// Control characters such as tab and line breaks count as blanks too; a no-break space does not.
bool IsBlank(QChar c) {
    return c.unicode() <= u' ';
}

// The digits of a decimal text in the settings' notation: [sign] digits [sep digits] [E [sign] digits],
// with blanks allowed around. No thousand separators.
struct NumberText {
    // The value is digits * 10^(exponent - pointShift), with the sign kept apart: "-12.5E3" gives
    // negative, "125", 1 and 3, which is -125 * 10^2. Keeping the digits as text leaves rounding
    // to the caller.
    bool negative = false;
    std::string digits; // integer and fraction digits together
    int pointShift = 0; // digits after the decimal point
    long long exponent = 0;
};

// Fills out as it goes, so after a false answer its contents are not to be used.
bool ScanNumber(const QString& text, const FormatSettings& fs, NumberText& out) {
    qsizetype i = 0, n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    while (n > i && IsBlank(text[n - 1]))
        --n;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) out.negative = text[i++] == u'-';
    bool anyDigit = false;
    bool afterPoint = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            out.digits += char(c.unicode());
            anyDigit = true;
            if (afterPoint) ++out.pointShift;
        } else if (c == fs.DecimalSeparator && !afterPoint) {
            afterPoint = true;
        } else {
            break;
        }
    }
    // At least one digit is needed on either side of the separator: "5." and ".5" pass, a lone
    // separator does not.
    if (!anyDigit) return false;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) expNegative = text[i++] == u'-';
        if (i >= n) return false;
        for (; i < n; ++i) {
            const QChar c = text[i];
            if (c < u'0' || c > u'9') return false;
            // Further exponent digits are still checked but no longer added, which keeps the
            // exponent below a million and the later sums free of overflow.
            if (out.exponent < 100000) out.exponent = out.exponent * 10 + (c.unicode() - u'0');
        }
        if (expNegative) out.exponent = -out.exponent;
    }
    // Anything left over, such as a unit or a thousand separator, makes the text no number.
    return i == n;
}

} // namespace

QString IntToStr(qint64 value) {
    return QString::number(value);
}

// Negative values show their 64-bit pattern, so -1 gives sixteen F whatever digits says. The width
// is a minimum: 255 with 4 digits gives "00FF", and longer numbers are not cut.
QString IntToHex(qint64 value, int digits) {
    return QString::number(quint64(value), 16).toUpper().rightJustified(digits, u'0');
}

int HexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

bool TryStrToInt(const QString& text, int& value) {
    qint64 v = 0;
    if (!ParseInteger(text, 32, v)) return false;
    // Nothing is lost in the cast, since ParseInteger was held to 32 bits.
    value = int(v);
    return true;
}

int StrToInt(const QString& text) {
    return ConvertOrRaise<int>(TryStrToInt, text, SysConsts::SInvalidInteger);
}

int StrToIntDef(const QString& text, int defaultValue) {
    return ConvertOrDefault<int>(TryStrToInt, text, defaultValue);
}

bool TryStrToInt64(const QString& text, qint64& value) {
    return ParseInteger(text, 64, value);
}

qint64 StrToInt64(const QString& text) {
    return ConvertOrRaise<qint64>(TryStrToInt64, text, SysConsts::SInvalidInteger);
}

qint64 StrToInt64Def(const QString& text, qint64 defaultValue) {
    return ConvertOrDefault<qint64>(TryStrToInt64, text, defaultValue);
}

bool TryStrToFloat(const QString& text, double& value) {
    return TryStrToFloat(text, value, FormatSettings::Current());
}

// Rebuilds the number as digits and a power of ten, which takes the settings' separator out of the
// text: "12.5E3" becomes "125e2". value is set on success alone.
bool TryStrToFloat(const QString& text, double& value, const FormatSettings& fs) {
    NumberText nt;
    if (!ScanNumber(text, fs, nt)) return false;
    // read through the locale-independent, correctly rounded parser
    std::string s = nt.digits;
    s += 'e';
    s += std::to_string(nt.exponent - nt.pointShift);
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars reports overflow and underflow with the same code, so the power and the digit
    // count tell them apart: "1E400" gives 401 and is refused, "1E-400" gives -399 and becomes
    // zero.
    if (ec == std::errc::result_out_of_range) {
        // too small to hold is zero; too large is not a number the platform can keep
        if (nt.exponent - nt.pointShift + qint64(nt.digits.size()) > 0) return false;
        v = 0;
    } else if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) {
        return false;
    }
    // The sign is applied last, so "-0" yields a negative zero.
    value = nt.negative ? -v : v;
    return true;
}

double StrToFloat(const QString& text) {
    return StrToFloat(text, FormatSettings::Current());
}

double StrToFloat(const QString& text, const FormatSettings& fs) {
    return ConvertOrRaise<double>(TryStrToFloat, text, fs, SysConsts::SInvalidFloat);
}

double StrToFloatDef(const QString& text, double defaultValue) {
    return StrToFloatDef(text, defaultValue, FormatSettings::Current());
}

double StrToFloatDef(const QString& text, double defaultValue, const FormatSettings& fs) {
    return ConvertOrDefault<double>(TryStrToFloat, text, defaultValue, fs);
}

bool TryStrToCurr(const QString& text, Currency& value) {
    return TryStrToCurr(text, value, FormatSettings::Current());
}

bool TryStrToCurr(const QString& text, Currency& value, const FormatSettings& fs) {
    NumberText nt;
    if (!ScanNumber(text, fs, nt)) return false;
    // Exact on the ten-thousandths: no trip through a double, halves to the even neighbour.
    std::string digits = nt.digits;
    const size_t firstNonZero = digits.find_first_not_of('0');
    // Zero is settled here whatever its exponent, so "0E999" is accepted.
    if (firstNonZero == std::string::npos) {
        value = Currency();
        return true;
    }
    digits.erase(0, firstNonZero);
    // A Currency counts ten-thousandths, hence the 4. intLen is how many digits the whole count
    // has: "12" has shift 4 and intLen 6, giving 120000.
    const long long shift = 4 - nt.pointShift + nt.exponent; // power of ten applied to the digits
    const long long intLen = qint64(digits.size()) + shift;
    // The largest qint64 has 19 digits and leading zeros are gone, so a longer count cannot fit.
    // This also bounds the loop below when the exponent is huge.
    if (intLen > 19) return false;
    quint64 magnitude = 0;
    bool roundUp = false;
    if (intLen > 0) {
        for (long long k = 0; k < intLen; ++k) {
            // Places beyond the written digits are filled with zeros.
            const quint64 d = k < qint64(digits.size()) ? quint64(digits[size_t(k)] - '0') : 0;
            if (magnitude > (std::numeric_limits<quint64>::max() - d) / 10) return false;
            magnitude = magnitude * 10 + d;
        }
    }
    if (intLen < qint64(digits.size())) {
        const size_t from = size_t(std::max<long long>(intLen, 0));
        // A negative intLen means the value starts below the first dropped place, so it is less
        // than half a unit and rounds to zero.
        const char first = intLen >= 0 ? digits[from] : '0';
        const bool restNonZero =
            digits.find_first_not_of('0', from + (intLen >= 0 ? 1 : 0)) != std::string::npos;
        // "1.23455" leaves 12345 and a dropped 5; 12345 is odd, so it becomes 12346. "1.23445"
        // stays at 12344, while "1.234451" goes up because something follows the 5.
        if (first > '5' || (first == '5' && restNonZero))
            roundUp = true;
        else if (first == '5')
            roundUp = (magnitude & 1) != 0;
    }
    if (roundUp) ++magnitude;
    // Checked after rounding, which can itself push the count over the edge. A negative amount may
    // be one unit larger.
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (nt.negative ? 1 : 0);
    if (magnitude > limit) return false;
    value = Currency::FromRaw(nt.negative ? qint64(quint64(0) - magnitude) : qint64(magnitude));
    return true;
}

Currency StrToCurr(const QString& text) {
    return StrToCurr(text, FormatSettings::Current());
}

Currency StrToCurr(const QString& text, const FormatSettings& fs) {
    return ConvertOrRaise<Currency>(TryStrToCurr, text, fs, SysConsts::SInvalidFloat);
}

Currency StrToCurrDef(const QString& text, Currency defaultValue) {
    return StrToCurrDef(text, defaultValue, FormatSettings::Current());
}

Currency StrToCurrDef(const QString& text, Currency defaultValue, const FormatSettings& fs) {
    return ConvertOrDefault<Currency>(TryStrToCurr, text, defaultValue, fs);
}

// Numbers are tried first, in the current settings' notation, and whatever is not zero is true:
// "-1" and "2.5" both are. Blanks around a number are accepted, but around a word they are not.
bool TryStrToBool(const QString& text, bool& value) {
    double number = 0;
    if (TryStrToFloat(text, number)) {
        value = number != 0;
        return true;
    }
    if (SameText(text, QStringLiteral("True"))) {
        value = true;
        return true;
    }
    if (SameText(text, QStringLiteral("False"))) {
        value = false;
        return true;
    }
    return false;
}

bool StrToBool(const QString& text) {
    return ConvertOrRaise<bool>(TryStrToBool, text, SysConsts::SInvalidBoolean);
}

bool StrToBoolDef(const QString& text, bool defaultValue) {
    return ConvertOrDefault<bool>(TryStrToBool, text, defaultValue);
}

// TryStrToBool reads both forms back.
QString BoolToStr(bool value, bool useBoolStrs) {
    if (useBoolStrs) return value ? QStringLiteral("True") : QStringLiteral("False");
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

// A text of blanks alone ends with b equal to e and gives an empty text.
QString Trim(const QString& text) {
    qsizetype b = 0, e = text.size();
    while (b < e && IsBlank(text[b]))
        ++b;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    return text.mid(b, e - b);
}

QString TrimLeft(const QString& text) {
    qsizetype b = 0;
    while (b < text.size() && IsBlank(text[b]))
        ++b;
    return text.mid(b);
}

QString TrimRight(const QString& text) {
    qsizetype e = text.size();
    while (e > 0 && IsBlank(text[e - 1]))
        --e;
    return text.left(e);
}

namespace {
// Changes a to z alone; accented and other letters stay as they are, so the result does not depend
// on the language.
char16_t AsciiUpper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}
char16_t AsciiLower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}
} // namespace

// Works character by character, so the length stays the same.
QString UpperCase(const QString& text) {
    QString s = text;
    for (QChar& c : s)
        c = QChar(AsciiUpper(c.unicode()));
    return s;
}

QString LowerCase(const QString& text) {
    QString s = text;
    for (QChar& c : s)
        c = QChar(AsciiLower(c.unicode()));
    return s;
}

// The sign of the answer gives the order, and 0 means equal. The first difference after
// upper-casing decides, so "_" sorts behind the letters; if one text begins the other, the shorter
// comes first.
int CompareText(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int d = int(AsciiUpper(a[i].unicode())) - int(AsciiUpper(b[i].unicode()));
        if (d != 0) return d;
    }
    return int(a.size() - b.size());
}

bool SameText(const QString& a, const QString& b) {
    // Comparing the sizes first avoids the walk for texts that cannot be equal.
    return a.size() == b.size() && CompareText(a, b) == 0;
}

QString QuotedStr(const QString& text, QChar quote) {
    QString s = text;
    // Quotes inside are doubled so that DequotedStr can tell them from the closing one: it's
    // becomes 'it''s'.
    s.replace(quote, QString(2, quote));
    return quote + s + quote;
}

// Text without an opening quote comes back unchanged. What follows the closing quote is dropped:
// 'ab'cd gives ab.
QString DequotedStr(const QString& text, QChar quote) {
    if (text.isEmpty() || text[0] != quote) return text;
    QString out;
    qsizetype i = 1;
    bool closed = false;
    while (i < text.size()) {
        if (text[i] == quote) {
            // A doubled quote stands for one quote and does not end the text, so it has to be
            // tested before the closing quote.
            if (i + 1 < text.size() && text[i + 1] == quote) {
                out += quote;
                i += 2;
                continue;
            }
            closed = true;
            break;
        }
        out += text[i++];
    }
    // a text that only opens a quote is not a quoted text
    return closed ? out : text;
}

// Looks at the stored type, not at the contents: a Boolean, or a text such as "5", is not an
// integer.
bool VarIsInteger(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

QString VarToStr(const QVariant& value) {
    return VarToStr(value, FormatSettings::Current());
}

QString VarToStr(const QVariant& value, const FormatSettings& fs) {
    // Without this check a null value that still has a type, such as a null date, would be worded
    // by its type below.
    if (!value.isValid() || value.isNull()) return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return BoolToStr(value.toBool(), true);
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(value.toDouble(), fs);
    case QMetaType::QDate:
        return DateToStr(DateTime::FromQDate(value.toDate()), fs);
    case QMetaType::QTime:
        return TimeToStr(DateTime::FromQTime(value.toTime()), fs);
    case QMetaType::QDateTime:
        return DateTimeToStr(DateTime::FromQDateTime(value.toDateTime()), fs);
    default:
        break;
    }
    // Currency's type id is assigned at run time, so it cannot be a case of the switch. It must
    // come before toString(), which knows nothing of fs.
    if (value.metaType() == QMetaType::fromType<Currency>()) return CurrToStr(value.value<Currency>(), fs);
    return value.toString();
}
