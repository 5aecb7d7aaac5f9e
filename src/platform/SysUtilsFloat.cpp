// Number to text: the decimal expansion, the general/fixed/number/currency layouts and the
// "0.00" pattern rules, shared by floats and amounts.
#include "platform/SysUtils.h"

#include "platform/SysUtilsInternal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace SysUtilsInternal {

namespace {

// Equals the number of digits DecimalFromDouble produces, one before the point and 17 after it; a
// higher limit would only add zeros.
constexpr int MaxFloatPrecision = 18;
// The magnitude of a 64-bit raw amount has at most 19 digits, so this limit keeps every digit of
// it.
constexpr int MaxCurrencyPrecision = 19;

// Keeps the normal form the other functions count on. The digits stand for 0.ddd times ten to the
// exponent, so "125" with exponent 1 is 1.25, and dropping zeros at the end leaves the value as it
// is. Zero is an empty digit text with exponent 0 and no sign, which is why a value rounded to
// nothing never shows "-0".
void StripTrailingZeros(DecimalNumber& d) {
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) {
        d.exponent = 0;
        d.negative = false;
    }
}

// Infinity keeps its sign, NaN has none. Callers return this text before any pattern or layout is
// applied.
QString SpecialText(const DecimalNumber& d) {
    if (d.special == DecimalNumber::Special::NaN) return QStringLiteral("NAN");
    return d.negative ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Inserts the thousand separator every three digits from the right of an integer text.
QString Grouped(const QString& integerDigits, const FormatSettings& fs) {
    if (fs.ThousandSeparator.isNull()) return integerDigits;
    QString out;
    const int n = int(integerDigits.size());
    // `rest` is the number of digits still to come: 1234567 gets a separator after the 1 (six
    // left) and after the 4 (three left), and none at the end.
    for (int i = 0; i < n; ++i) {
        out += integerDigits[i];
        const int rest = n - i - 1;
        if (rest > 0 && rest % 3 == 0) out += fs.ThousandSeparator;
    }
    return out;
}

// Places beyond the stored digits are filled with zeros, as the normal form has dropped them: "12"
// with exponent 4 gives "1200". A value below 1 gives "0".
QString IntegerDigits(const DecimalNumber& r) {
    if (r.exponent <= 0) return QStringLiteral("0");
    QString s;
    for (int i = 0; i < r.exponent; ++i)
        s += i < int(r.digits.size()) ? QChar(r.digits[i]) : QChar(u'0');
    return s;
}

QString FractionDigits(const DecimalNumber& r, int decimals) {
    QString s;
    for (int i = 0; i < decimals; ++i) {
        // A negative position is a zero between the point and the first digit: 0.05 is "5" with
        // exponent -1, so two decimals read positions -1 and 0 and give "05".
        const int pos = r.exponent + i;
        s += (pos >= 0 && pos < int(r.digits.size())) ? QChar(r.digits[pos]) : QChar(u'0');
    }
    return s;
}

// The minus is written whenever the exponent is negative; `alwaysSign` only adds the plus.
// `minDigits` pads with zeros and never cuts.
QString ExponentText(int exponent, bool alwaysSign, int minDigits, QChar letter = u'E') {
    QString s(letter);
    if (exponent < 0)
        s += u'-';
    else if (alwaysSign)
        s += u'+';
    s += QString::number(std::abs(exponent)).rightJustified(minDigits, u'0');
    return s;
}

// "d.dddE+x": general layout keeps only significant digits and shows "-" alone; the exponent
// layout shows exactly `precision` digits and always a sign.
QString ScientificText(const DecimalNumber& r, bool general, int precision, int minExpDigits,
                       const FormatSettings& fs) {
    std::string mantissa = r.digits;
    if (!general && int(mantissa.size()) < precision)
        mantissa.append(size_t(precision - int(mantissa.size())), '0');
    // Zero has no digits at all, and the first one is read below.
    if (mantissa.empty()) mantissa.push_back('0');
    QString s = r.negative ? QStringLiteral("-") : QString();
    s += QChar(mantissa[0]);
    if (mantissa.size() > 1) {
        s += fs.DecimalSeparator;
        s += QString::fromLatin1(mantissa.data() + 1, qsizetype(mantissa.size() - 1));
    }
    // One digit stands before the point here, while the stored exponent assumes none, hence the "-
    // 1": "1234" with exponent 4 is 1.234E3. Zero is shown with exponent 0.
    s += ExponentText(r.isZero() ? 0 : r.exponent - 1, !general, minExpDigits);
    return s;
}

// The layouts of an amount by CurrencyFormat (positive amounts) and NegCurrFormat (negative ones): "$"
// stands for the currency string, "1" for the number; a format out of range takes the first layout.
QString CurrencyLayout(const QString& number, bool negative, const FormatSettings& fs) {
    static constexpr std::array<const char*, 4> positiveLayouts = {"$1", "1$", "$ 1", "1 $"};
    // The position in the table is the value of the setting, so the order of the entries must
    // stay. The sign is part of the layout, and `number` must come without one: NegCurrFormat 5
    // with the number 3 and the string "$" gives "-3$".
    static constexpr std::array<const char*, 16> negativeLayouts = {
        "($1)", "-$1",  "$-1",  "$1-",  "(1$)", "-1$",  "1-$",   "1$-",
        "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
    const int format = negative ? fs.NegCurrFormat : fs.CurrencyFormat;
    const size_t count = negative ? negativeLayouts.size() : positiveLayouts.size();
    const size_t index = format >= 0 && size_t(format) < count ? size_t(format) : 0;
    QString result;
    // The layout is walked, not the result, so a '1' or '$' inside the currency string is not
    // replaced again.
    for (const char* p = negative ? negativeLayouts[index] : positiveLayouts[index]; *p; ++p) {
        if (*p == '$')
            result += fs.CurrencyString;
        else if (*p == '1')
            result += number;
        else
            result += QLatin1Char(*p);
    }
    return result;
}

} // namespace

DecimalNumber DecimalFromDouble(double value) {
    DecimalNumber d;
    if (std::isnan(value)) {
        d.special = DecimalNumber::Special::NaN;
        return d;
    }
    // Read before the infinity check, because SpecialText needs the sign there.
    d.negative = std::signbit(value);
    if (std::isinf(value)) {
        d.special = DecimalNumber::Special::Inf;
        return d;
    }
    if (value == 0) {
        // A negative zero is the same as zero from here on.
        d.negative = false;
        return d;
    }
    // 18 significant digits, correctly rounded from the exact binary value
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));
    const char* p = buf;
    // Collects digits only, so whichever decimal mark snprintf writes is skipped.
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    // The printed exponent belongs to one digit before the point, so one is added: 1.5 prints as
    // 1.5...e+00 and gets exponent 1, 0.05 has e-02 and gets -1.
    d.exponent = (*p == 'e') ? std::atoi(p + 1) + 1 : 1;
    StripTrailingZeros(d);
    return d;
}

DecimalNumber DecimalFromCurrency(Currency value) {
    DecimalNumber d;
    const qint64 raw = value.Raw();
    if (raw == 0) return d;
    d.negative = raw < 0;
    // Negated as an unsigned number, because the lowest 64-bit value has no positive counterpart
    // in the signed type.
    const quint64 magnitude = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    d.digits = std::to_string(magnitude);
    // The raw value counts ten-thousandths: 12.5 is raw 125000, six digits and so exponent 2, and
    // is stored as "125" after stripping. Raw 5 gets exponent -3, which is 0.0005.
    d.exponent = int(d.digits.size()) - 4;
    StripTrailingZeros(d);
    return d;
}

DecimalNumber RoundDecimal(DecimalNumber d, int precision, int decimals) {
    if (d.special != DecimalNumber::Special::None || d.digits.empty()) return d;
    // The stricter of the two limits wins. 1234.567 is "1234567" with exponent 4; two decimals
    // allow 4 + 2 = 6 digits, which gives 1234.57 unless the precision is lower. The sum is 64-bit
    // so that large arguments cannot overflow it.
    const qint64 keep = std::min<qint64>(precision, qint64(d.exponent) + decimals);
    if (keep >= qint64(d.digits.size())) return d;
    // The first digit lies beyond the place just after the last one kept, so it cannot round up:
    // 0.004 with one decimal gives keep -1 and becomes zero.
    if (keep < 0) {
        d.digits.clear();
        StripTrailingZeros(d);
        return d;
    }
    // The first dropped digit alone decides, and the magnitude grows for negative numbers too.
    // keep may be 0 here: 0.05 with one decimal has no digit left, but its 5 still rounds up to
    // 0.1 through the insert below.
    const bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (up) {
        int i = int(keep) - 1;
        while (i >= 0 && d.digits[size_t(i)] == '9')
            d.digits[size_t(i--)] = '0';
        // Every kept digit was a 9, or none was kept, so the carry becomes a new leading digit:
        // 9.99 with one decimal turns "99" into "100" and raises the exponent to 2, which is 10.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[size_t(i)];
        }
    }
    StripTrailingZeros(d);
    return d;
}

QString DecimalToText(const DecimalNumber& raw, FloatFormat format, int precision, int digits,
                      int maxPrecision, const FormatSettings& fs) {
    if (raw.special != DecimalNumber::Special::None) return SpecialText(raw);
    // At least one digit is always kept, and callers may pass any precision.
    precision = std::clamp(precision, 1, maxPrecision);
    if (format == FloatFormat::General || format == FloatFormat::Exponent) {
        // 9999 decimals take the decimals out of play, so that the precision alone limits the
        // digits.
        const DecimalNumber r = RoundDecimal(raw, precision, 9999);
        // In these two layouts `digits` is the minimum number of exponent digits, not a count of
        // decimals.
        const int minExp = std::clamp(digits, 0, 4);
        if (format == FloatFormat::Exponent) return ScientificText(r, false, precision, minExp, fs);
        if (r.isZero()) return QStringLiteral("0");
        // Plain notation is kept down to 0.0001, which has exponent -3; 0.00001 becomes "1E-5". At
        // the upper end, with precision 15, 1E14 is still written out and 1E15 is not.
        if (r.exponent > precision || r.exponent < -3) return ScientificText(r, true, precision, minExp, fs);
        QString s = r.negative ? QStringLiteral("-") : QString();
        s += IntegerDigits(r);
        // Shows just the decimals that are left: 0.05 has one digit and exponent -1, so two
        // decimals.
        const int decimals = std::max(0, int(r.digits.size()) - r.exponent);
        if (decimals > 0) s += fs.DecimalSeparator + FractionDigits(r, decimals);
        return s;
    }
    const int decimals = std::clamp(digits, 0, 18);
    const DecimalNumber r = RoundDecimal(raw, precision, decimals);
    // More integer digits than the precision allows cannot be shown exactly, so fixed, number and
    // currency layouts all switch to scientific notation, without grouping or a currency string.
    if (r.exponent > precision) return ScientificText(r, true, precision, 0, fs);
    QString number = IntegerDigits(r);
    if (format != FloatFormat::Fixed) number = Grouped(number, fs);
    if (decimals > 0) number += fs.DecimalSeparator + FractionDigits(r, decimals);
    // The sign used is the one after rounding, so -0.001 with two decimals counts as zero and
    // takes the positive layout.
    if (format == FloatFormat::Currency) return CurrencyLayout(number, r.negative, fs);
    return r.negative ? u'-' + number : number;
}

namespace {

// What one section asks for, gathered before any digit is written. "#,##0.0#" has four integer
// placeholders, minInt 1, maxDec 2, minDec 1 and thousands set.
struct PatternLayout {
    int intPlaceholders = 0;
    int minInt = 0;
    int maxDec = 0;
    int minDec = 0;
    bool thousands = false;
    bool scientific = false;
    int expDigits = 0;
};

// An E without a sign after it is ordinary text. ScanSection and ApplySection both ask here, so
// they agree on where the exponent starts.
bool IsExponentAt(const QString& s, qsizetype i) {
    return (s[i] == u'E' || s[i] == u'e') && i + 1 < s.size() && (s[i + 1] == u'+' || s[i + 1] == u'-');
}

// Must skip quotes and recognise placeholders in the same way as ApplySection, which relies on
// these counts while it walks the same text.
PatternLayout ScanSection(const QString& section) {
    PatternLayout l;
    bool afterPoint = false;
    int firstZero = -1;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = section.indexOf(c, i + 1);
            i = end < 0 ? section.size() : end;
        } else if (c == u'0' || c == u'#') {
            if (!afterPoint) {
                // Every place from the first '0' up to the point must be filled, whatever follows
                // it: "0##" needs three digits, as "000" does.
                if (c == u'0' && firstZero < 0) firstZero = l.intPlaceholders;
                ++l.intPlaceholders;
            } else {
                ++l.maxDec;
                // The last '0' after the point sets the minimum, so "0.#0" always shows two
                // decimals.
                if (c == u'0') l.minDec = l.maxDec;
            }
        } else if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            l.thousands = true;
        } else if (IsExponentAt(section, i)) {
            l.scientific = true;
            i += 2;
            while (i < section.size() && section[i] == u'0') {
                ++l.expDigits;
                ++i;
            }
            --i;
            // placeholders after the exponent are not part of the mantissa
            break;
        }
    }
    l.minInt = firstZero < 0 ? 0 : l.intPlaceholders - firstZero;
    // More zeros than four after the exponent sign do not widen it further.
    l.expDigits = std::min(l.expDigits, 4);
    return l;
}

QStringList SplitSections(const QString& format) {
    QStringList sections;
    QString current;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = format.indexOf(c, i + 1);
            // The quotes stay in the section text, because it is scanned again later, and a ';'
            // between them does not split. An unclosed quote takes the rest of the format.
            const qsizetype stop = end < 0 ? format.size() - 1 : end;
            current += format.mid(i, stop - i + 1);
            i = stop;
        } else if (c == u';') {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // Added even when empty, so there is always a first section to fall back on.
    sections << current;
    return sections;
}

struct PatternDigits {
    QString integer;  // every integer digit, padded to the minimum
    QString fraction; // the decimals to show
    int exponent = 0; // scientific layouts only
};

// Rounds the number to what the section can show and cuts it into the two digit texts that
// ApplySection places. `roundedToZero` tells the caller that nothing of the value was left.
PatternDigits DigitsFor(const DecimalNumber& raw, const PatternLayout& l, int maxPrecision,
                        bool& roundedToZero) {
    PatternDigits p;
    if (l.scientific) {
        // Every mantissa placeholder is one significant digit. "0.00E+00" with 1234.5 keeps "123",
        // which splits into "1" and "23" with exponent 4 - 1 = 3, so it shows as 1.23E+03.
        const int precision = std::clamp(l.intPlaceholders + l.maxDec, 1, maxPrecision);
        const DecimalNumber r = RoundDecimal(raw, precision, 9999);
        roundedToZero = r.isZero();
        if (!r.isZero()) {
            const std::string& d = r.digits;
            const int head = std::min<int>(l.intPlaceholders, int(d.size()));
            p.integer = QString::fromLatin1(d.data(), head);
            // Too few digits for the places before the point: 5 in "000E+0" becomes 500 with
            // exponent -2.
            while (p.integer.size() < l.intPlaceholders)
                p.integer += u'0';
            p.exponent = r.exponent - l.intPlaceholders;
            if (int(d.size()) > head)
                p.fraction = QString::fromLatin1(d.data() + head, qsizetype(d.size()) - head);
        }
    } else {
        const DecimalNumber r = RoundDecimal(raw, maxPrecision, l.maxDec);
        roundedToZero = r.isZero();
        // Left empty below 1, because IntegerDigits would give a "0" the pattern may not want: 0.5
        // in "#.##" shows as ".5".
        if (r.exponent > 0) p.integer = IntegerDigits(r);
        p.fraction = FractionDigits(r, l.maxDec);
        // Optional places lose their zeros: 1.5 in "0.0##" starts as "500" and ends as "5".
        while (p.fraction.size() > l.minDec && p.fraction.endsWith(u'0'))
            p.fraction.chop(1);
    }
    while (p.integer.size() < l.minInt)
        p.integer.prepend(u'0');
    while (p.fraction.size() < l.minDec)
        p.fraction += u'0';
    return p;
}

// Second walk over the section: literals are copied and placeholders replaced by the prepared
// digits. Rounding is finished by now, so this step only decides where each digit goes.
QString ApplySection(const QString& section, const PatternLayout& l, const PatternDigits& p,
                     const FormatSettings& fs) {
    QString out;
    const int intLen = int(p.integer.size());
    int intSeen = 0;
    int fracIdx = 0;
    bool afterPoint = false;
    bool integerDone = false;
    bool afterExponent = false;
    auto emitDigit = [&](int idx) {
        out += p.integer[idx];
        // Grouping follows the digit's distance from the end of the integer part, so it is right
        // even where the pattern has literals between its placeholders.
        const int rest = intLen - idx - 1;
        if (l.thousands && rest > 0 && rest % 3 == 0 && !fs.ThousandSeparator.isNull())
            out += fs.ThousandSeparator;
    };
    // A pattern without integer placeholders (".00") still shows the integer part in front.
    auto flushInteger = [&]() {
        // Called only at a point or an exponent, so a section of plain text, such as one for zero,
        // shows no digits.
        if (integerDone) return;
        integerDone = true;
        if (l.intPlaceholders == 0)
            for (int k = 0; k < intLen; ++k)
                emitDigit(k);
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = section.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            out += section.mid(i + 1, stop - i - 1);
            i = stop;
        } else if (c == u'0' || c == u'#') {
            // the digits all went into the mantissa: placeholders after the exponent show nothing
            if (afterExponent) continue;
            if (afterPoint) {
                // Decimals trimmed by DigitsFor leave their placeholders empty.
                if (fracIdx < p.fraction.size()) out += p.fraction[fracIdx++];
                continue;
            }
            // Digits in excess of the placeholders all come out at the first one, so a number is
            // never cut: 12345 in "0-00" gives "123-45".
            if (intSeen == 0)
                for (int k = 0; k < intLen - l.intPlaceholders; ++k)
                    emitDigit(k);
            ++intSeen;
            const int idx = intLen - l.intPlaceholders + intSeen - 1;
            // Negative when the number is shorter than the pattern; that placeholder then shows
            // nothing.
            if (idx >= 0) emitDigit(idx);
            if (intSeen == l.intPlaceholders) integerDone = true;
        } else if (c == u'.') {
            if (afterPoint) continue;
            flushInteger();
            afterPoint = true;
            // No decimals, no separator: 5 in "0.##" shows as "5".
            if (!p.fraction.isEmpty()) out += fs.DecimalSeparator;
        } else if (c == u',') {
            // grouping is decided for the whole section
        } else if (l.scientific && !afterExponent && IsExponentAt(section, i)) {
            flushInteger();
            afterExponent = true;
            // "E+" always shows a sign, "E-" only the minus; the letter keeps the case it has in
            // the pattern.
            out += ExponentText(p.exponent, section[i + 1] == u'+', l.expDigits, c);
            i += 2;
            // These zeros only gave the exponent's width, so they are skipped here and not copied.
            while (i < section.size() && section[i] == u'0')
                ++i;
            --i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString DecimalToTextFmt(const QString& format, const DecimalNumber& raw, int maxPrecision,
                         const FormatSettings& fs) {
    if (format.isEmpty()) return DecimalToText(raw, FloatFormat::General, 15, 0, maxPrecision, fs);
    if (raw.special != DecimalNumber::Special::None) return SpecialText(raw);
    const QStringList sections = SplitSections(format);
    // A section that is missing or empty falls back to the first one.
    auto usable = [&](int idx) { return idx < sections.size() && !sections[idx].isEmpty(); };
    int sec = 0;
    bool minus = false;
    if (raw.isZero())
        sec = usable(2) ? 2 : 0;
    else if (raw.negative) {
        // The section for negative numbers has to show the sign itself, as in "0.00;(0.00)"; a
        // minus is added only when the first section stands in for it.
        if (usable(1))
            sec = 1;
        else
            minus = true;
    }
    PatternLayout layout = ScanSection(sections[sec]);
    bool roundedToZero = false;
    PatternDigits digits = DigitsFor(raw, layout, maxPrecision, roundedToZero);
    if (roundedToZero && !raw.isZero()) {
        // what shows as zero is formatted as zero: no sign, the zero section when there is one
        minus = false;
        const int zeroSec = usable(2) ? 2 : 0;
        if (zeroSec != sec) {
            sec = zeroSec;
            layout = ScanSection(sections[sec]);
            // Uses a true zero and not the raw value, because the new section may have more
            // decimals and would bring back digits that were just rounded away.
            digits = DigitsFor(DecimalNumber(), layout, maxPrecision, roundedToZero);
        }
    }
    const QString text = ApplySection(sections[sec], layout, digits, fs);
    return minus ? u'-' + text : text;
}

} // namespace SysUtilsInternal

using namespace SysUtilsInternal;

QString FormatFloat(const QString& format, double value) {
    return FormatFloat(format, value, FormatSettings::Current());
}

// Floats and amounts differ only in how their digits are obtained and in the precision limit; the
// pattern rules are the same code.
QString FormatFloat(const QString& format, double value, const FormatSettings& fs) {
    return DecimalToTextFmt(format, DecimalFromDouble(value), MaxFloatPrecision, fs);
}

QString FormatCurr(const QString& format, Currency value) {
    return FormatCurr(format, value, FormatSettings::Current());
}

QString FormatCurr(const QString& format, Currency value, const FormatSettings& fs) {
    return DecimalToTextFmt(format, DecimalFromCurrency(value), MaxCurrencyPrecision, fs);
}

QString FloatToStrF(double value, FloatFormat format, int precision, int digits) {
    return FloatToStrF(value, format, precision, digits, FormatSettings::Current());
}

QString FloatToStrF(double value, FloatFormat format, int precision, int digits, const FormatSettings& fs) {
    return DecimalToText(DecimalFromDouble(value), format, precision, digits, MaxFloatPrecision, fs);
}

QString FloatToStr(double value) {
    return FloatToStr(value, FormatSettings::Current());
}

// 15 digits hide the binary noise of a double: 0.1 + 0.2 gives "0.3".
QString FloatToStr(double value, const FormatSettings& fs) {
    return FloatToStrF(value, FloatFormat::General, 15, 0, fs);
}

QString CurrToStr(Currency value) {
    return CurrToStr(value, FormatSettings::Current());
}

// General drops zeros at the end, so an amount of 12.50 gives "12.5".
QString CurrToStr(Currency value, const FormatSettings& fs) {
    return CurrToStrF(value, FloatFormat::General, 0, fs);
}

QString CurrToStrF(Currency value, FloatFormat format, int digits) {
    return CurrToStrF(value, format, digits, FormatSettings::Current());
}

// The full precision is always passed, so only `digits` can round an amount. Amounts have
// exponents from -3 to 15, so the General layout never turns them into scientific notation.
QString CurrToStrF(Currency value, FloatFormat format, int digits, const FormatSettings& fs) {
    return DecimalToText(DecimalFromCurrency(value), format, MaxCurrencyPrecision, digits,
                         MaxCurrencyPrecision, fs);
}
