// Format: "%[index:][-][width][.precision]type" over a list of arguments.
#include "platform/SysUtils.h"

#include "platform/Exceptions.h"
#include "platform/SysUtilsInternal.h"

#include <algorithm>
#include <limits>
#include <vector>

using namespace SysUtilsInternal;

namespace {

// missingArgument only picks the message. Control never comes back, so callers need no return
// after it.
[[noreturn]] void FormatError(const QString& format, bool missingArgument) {
    // the message quotes at most the first 31 characters of the format
    QString shown = format.left(31);
    RaiseConvertError(missingArgument ? QStringLiteral("No argument for format '%s'")
                                      : QStringLiteral("Format '%s' invalid or incompatible with argument"),
                      shown);
}

// Amounts travel as their raw scaled integer and take the exact route; everything else goes
// through the double. Callers check the kind first.
DecimalNumber DecimalOf(const FormatArg& a) {
    return a.kind() == FormatArg::Kind::Currency ? DecimalFromCurrency(Currency::FromRaw(a.intValue()))
                                                 : DecimalFromDouble(a.floatValue());
}

// Unsigned view of an integer argument: 32-bit values wrap as 32-bit, wider ones as 64-bit.
quint64 UnsignedOf(const FormatArg& a) {
    const qint64 v = a.intValue();
    // An Int of -1 becomes 4294967295 (FFFFFFFF in hex), while -2147483649 no longer fits 32 bits
    // and becomes FFFFFFFF7FFFFFFF.
    if (a.kind() == FormatArg::Kind::Int && v < 0 && v >= std::numeric_limits<qint32>::min())
        return quint64(quint32(qint32(v)));
    return quint64(v);
}

} // namespace

QString Format(const QString& format, std::initializer_list<FormatArg> args) {
    return Format(format, args, FormatSettings::Current());
}

QString Format(const QString& format, std::initializer_list<FormatArg> args, const FormatSettings& fs) {
    // Pointers give access by index without copying the arguments; they stay valid because the
    // initializer list outlives this call.
    const std::vector<const FormatArg*> list = [&] {
        std::vector<const FormatArg*> v;
        for (const FormatArg& a : args)
            v.push_back(&a);
        return v;
    }();
    QString out;
    size_t next = 0;
    const qsizetype n = format.size();
    qsizetype i = 0;
    // Values and "*" counts draw from the same cursor, so their order in the list matters: "%*d"
    // with 5 and 42 gives 42 in a width of 5. The bounds check here also covers an index prefix
    // that points past the list.
    auto takeArg = [&]() -> const FormatArg& {
        if (next >= list.size()) FormatError(format, true);
        return *list[next++];
    };
    // Widths and precisions beyond a million characters are cut to it, however they are given: no
    // text needs more, and a stray number must not ask for gigabytes.
    constexpr qint64 MaxWidth = 1 << 20;
    // a number, or "*" taking it from the next integer argument; -1 when absent
    auto readNumber = [&]() -> int {
        if (i < n && format[i] == u'*') {
            ++i;
            const FormatArg& a = takeArg();
            if (a.kind() != FormatArg::Kind::Int && a.kind() != FormatArg::Kind::UInt)
                FormatError(format, false);
            // a negative count (or an unsigned one past 2^63) counts as absent
            return int(std::clamp<qint64>(a.intValue(), -1, MaxWidth));
        }
        if (i >= n || format[i] < u'0' || format[i] > u'9') return -1;
        qint64 v = 0;
        while (i < n && format[i] >= u'0' && format[i] <= u'9') {
            // Cutting after each digit keeps v * 10 far from overflow, however many digits the
            // format holds.
            v = std::min<qint64>(v * 10 + (format[i].unicode() - u'0'), MaxWidth);
            ++i;
        }
        return int(v);
    };
    while (i < n) {
        const QChar c = format[i++];
        if (c != u'%') {
            out += c;
            continue;
        }
        // A "%" as the last character starts nothing and is an error; a literal one is written
        // "%%".
        if (i >= n) FormatError(format, false);
        if (format[i] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        // This number is an index or a width, known only once the next character is seen: in
        // "%2:8d" the 2 turns out to be the index and 8 is read later as the width.
        int width = readNumber();
        bool leftAlign = false;
        if (i < n && format[i] == u':') {
            if (width < 0) FormatError(format, false);
            // The index moves the cursor for good: after "%1:s" a plain "%s" takes argument 2. Its
            // range is checked by the next takeArg.
            next = size_t(width);
            width = -1;
            ++i;
        }
        // "-" is looked for only while no width has been read, since it must stand before the
        // width.
        if (width < 0) {
            if (i < n && format[i] == u'-') {
                leftAlign = true;
                ++i;
            }
            width = readNumber();
        }
        int precision = -1;
        if (i < n && format[i] == u'.') {
            ++i;
            precision = readNumber();
            // A "." without digits, or with a negative "*" count, means precision 0, not the
            // default.
            if (precision < 0) precision = 0;
        }
        if (i >= n) FormatError(format, false);
        const char16_t type = QChar::toUpper(format[i++].unicode());
        // The value is taken last, after any "*" arguments for width and precision.
        const FormatArg& a = takeArg();
        const bool isInt = a.kind() == FormatArg::Kind::Int || a.kind() == FormatArg::Kind::UInt;
        const bool isFloat = a.kind() == FormatArg::Kind::Float || a.kind() == FormatArg::Kind::Currency;
        QString text;
        switch (type) {
        case u'D':
        case u'U':
        case u'X': {
            if (!isInt) FormatError(format, false);
            QString digits;
            bool negative = false;
            if (type == u'D' && a.kind() == FormatArg::Kind::Int) {
                const qint64 v = a.intValue();
                negative = v < 0;
                // Negating as unsigned gives the right magnitude even for the smallest qint64,
                // whose positive twin does not fit the signed type.
                digits = QString::number(negative ? quint64(0) - quint64(v) : quint64(v));
            } else if (type == u'X') {
                digits = QString::number(UnsignedOf(a), 16).toUpper();
            } else {
                digits = QString::number(UnsignedOf(a));
            }
            // Precision is a minimum digit count here and never cuts. The sign is added
            // afterwards, so "%.5d" of -42 gives "-00042".
            if (precision >= 0) digits = digits.rightJustified(precision, u'0');
            text = negative ? u'-' + digits : digits;
            break;
        }
        case u'E':
            if (!isFloat) FormatError(format, false);
            text = DecimalToText(DecimalOf(a), FloatFormat::Exponent, precision < 0 ? 15 : precision, 3,
                                 a.kind() == FormatArg::Kind::Currency ? 19 : 18, fs);
            break;
        case u'F':
        case u'G':
        case u'N':
        case u'M': {
            if (!isFloat) FormatError(format, false);
            const int maxPrecision = a.kind() == FormatArg::Kind::Currency ? 19 : 18;
            if (type == u'G') {
                text = DecimalToText(DecimalOf(a), FloatFormat::General, precision < 0 ? 15 : precision, 0,
                                     maxPrecision, fs);
            } else {
                const FloatFormat ff = type == u'F'   ? FloatFormat::Fixed
                                       : type == u'N' ? FloatFormat::Number
                                                      : FloatFormat::Currency;
                // For these layouts the precision counts decimals, not significant digits. Without
                // one, M follows the settings and F and N use 2.
                const int decimals = precision >= 0 ? precision : (type == u'M' ? fs.CurrencyDecimals : 2);
                text = DecimalToText(DecimalOf(a), ff, maxPrecision, decimals, maxPrecision, fs);
            }
            break;
        }
        case u'P':
            if (a.kind() != FormatArg::Kind::Pointer) FormatError(format, false);
            // Padded to the full pointer size: 16 hex digits where pointers have 8 bytes.
            text = QString::number(quint64(a.intValue()), 16)
                       .toUpper()
                       .rightJustified(int(sizeof(void*) * 2), u'0');
            break;
        case u'S':
            if (a.kind() != FormatArg::Kind::String) FormatError(format, false);
            // For text the precision is a maximum: "%.3s" of "abcdef" gives "abc".
            text = precision >= 0 ? a.stringValue().left(precision) : a.stringValue();
            break;
        default:
            FormatError(format, false);
        }
        // Width only pads. Longer text is kept whole, and an absent width of -1 never passes this
        // test.
        if (width > text.size())
            text = leftAlign ? text.leftJustified(width, u' ') : text.rightJustified(width, u' ');
        out += text;
    }
    return out;
}
