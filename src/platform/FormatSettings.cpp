/*
 * Builds the regional settings, either fixed English ones or ones derived from a QLocale, and
 * holds the program-wide set. FromLocale starts from the fixed set and overwrites it: separators
 * are picked out of Qt's short formats, the formats are rewritten in the platform's letters, and
 * the currency layout is found by formatting 1 and -1 and looking the results up in tables.
 * SetNamesFrom then replaces the month and day names. Current hands out a mutable reference, so a
 * change made through it, directly or by ScopedFormatSettings, reaches later readers.
 */
#include "platform/FormatSettings.h"

#include <algorithm>

// Sets only the name lists; the separators, formats and currency fields keep the initial values
// given in the struct.
FormatSettings FormatSettings::Invariant() {
    FormatSettings fs;
    fs.ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    fs.LongMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                         "July",    "August",   "September", "October", "November", "December"};
    fs.ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    fs.LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return fs;
}

FormatSettings& FormatSettings::Current() {
    static FormatSettings current = Invariant();
    return current;
}

// The old settings are copied in the initializer list, before the body overwrites them. Nested
// scopes restore correctly when they end in reverse order of creation.
ScopedFormatSettings::ScopedFormatSettings(const FormatSettings& settings)
    : m_saved(FormatSettings::Current()) {
    FormatSettings::Current() = settings;
}

ScopedFormatSettings::~ScopedFormatSettings() {
    FormatSettings::Current() = m_saved;
}

namespace {

bool IsAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The first separator between the fields of a Qt date or time format ("dd.MM.yy" gives ".").
QChar FieldSeparator(const QString& qtFormat, QChar fallback) {
    // Characters before the first field letter don't count, nor do blanks, so "d. M. yyyy" gives
    // ".". Quoted text is jumped over, and an unclosed quote ends the search with the fallback.
    bool seenField = false;
    for (qsizetype i = 0; i < qtFormat.size(); ++i) {
        const QChar c = qtFormat[i];
        if (c == u'\'') {
            const qsizetype end = qtFormat.indexOf(u'\'', i + 1);
            if (end < 0) break;
            i = end;
        } else if (IsAsciiLetter(c)) {
            seenField = true;
        } else if (seenField && !c.isSpace()) {
            return c;
        }
    }
    return fallback;
}

QString QuotedLiteral(const QString& text) {
    if (text.isEmpty()) return QString();
    // Text holding a single quote is wrapped in double quotes, so that the quote inside doesn't
    // end the literal.
    const QChar quote = text.contains(u'\'') ? u'"' : u'\'';
    return quote + text + quote;
}

// Rewrites a Qt date/time format with the platform's letters: months "m", minutes "n",
// "/" and ":" standing for the settings' separators, literal text quoted.
QString TranslateQtFormat(const QString& qtFormat, QChar dateSeparator, QChar timeSeparator) {
    // Each pass consumes one unit: a quoted literal, a single non-letter, or a run of the same
    // letter. With ":" as the time separator, "h:mm AP" becomes "h:nn ampm".
    QString out;
    const qsizetype n = qtFormat.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = qtFormat[i];
        if (c == u'\'') {
            QString literal;
            qsizetype j = i + 1;
            if (j < n && qtFormat[j] == u'\'') { // '' is one quote
                out += QuotedLiteral(QStringLiteral("'"));
                i = j + 1;
                continue;
            }
            // A doubled quote inside the literal stands for one quote. A literal that is never
            // closed runs to the end of the format, and the outer loop then stops.
            while (j < n) {
                if (qtFormat[j] == u'\'') {
                    if (j + 1 < n && qtFormat[j + 1] == u'\'') {
                        literal += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                literal += qtFormat[j++];
            }
            out += QuotedLiteral(literal);
            i = j + 1;
            continue;
        }
        if (!IsAsciiLetter(c)) {
            // Callers pass a null QChar for a separator that doesn't apply. A "/", ":" or double
            // quote that is not the separator must be quoted, since bare it would be read as a
            // placeholder or as the start of a literal.
            if (c == dateSeparator)
                out += u'/';
            else if (c == timeSeparator)
                out += u':';
            else if (c == u'/' || c == u':' || c == u'"')
                out += QuotedLiteral(QString(c));
            else
                out += c;
            ++i;
            continue;
        }
        qsizetype count = 1;
        while (i + count < n && qtFormat[i + count] == c)
            ++count;
        const int k = int(count);
        switch (c.unicode()) {
        case u'd':
            out += QString(std::min(k, 4), u'd');
            break;
        case u'M':
        case u'L':
            out += QString(std::min(k, 4), u'm');
            break;
        case u'y':
            out += k <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
            break;
        case u'h':
        case u'H':
            out += QString(std::min(k, 2), u'h');
            break;
        case u'm':
            // Qt's "m" is minutes, but in the output "m" already means months, hence "n".
            out += QString(std::min(k, 2), u'n');
            break;
        case u's':
            out += QString(std::min(k, 2), u's');
            break;
        case u'z':
            out += k >= 2 ? QStringLiteral("zzz") : QStringLiteral("z");
            break;
        case u'A':
        case u'a':
            out += QStringLiteral("ampm");
            // Qt writes the marker as "AP" or "A"; the "P" is consumed here so it isn't quoted as
            // an unknown letter on the next pass.
            if (i + count < n && (qtFormat[i + count] == u'P' || qtFormat[i + count] == u'p')) ++count;
            break;
        case u't':
            // the time zone has no place in the platform's formats; drop it with its blank and
            // the brackets some locales put around it
            while (out.endsWith(u' '))
                out.chop(1);
            if (out.endsWith(u'(') && i + count < n && qtFormat[i + count] == u')') {
                out.chop(1);
                ++count;
            }
            // The blank before an opening bracket reaches the end only once the bracket is gone:
            // "HH:mm:ss (t)" ends up as "hh:nn:ss".
            while (out.endsWith(u' '))
                out.chop(1);
            break;
        default:
            // Other letters are quoted so they can't be taken for format letters.
            out += QuotedLiteral(QString(count, c));
            break;
        }
        i += count;
    }
    return out.trimmed();
}

QString NormalizedCurrencyPattern(QString s, const QString& symbol, const QLocale& locale) {
    // Brings a formatted amount into the notation of the layout tables: "$" for the symbol, "-"
    // for whichever minus sign the locale uses, and a plain blank for no-break spaces. An empty
    // symbol is skipped because replacing an empty string would insert "$" between the characters.
    if (!symbol.isEmpty()) s.replace(symbol, QStringLiteral("$"));
    s.replace(locale.negativeSign(), QStringLiteral("-"));
    s.replace(QChar(0x2212), u'-');
    for (QChar& c : s)
        if (c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F)) c = u' ';
    return s;
}

} // namespace

FormatSettings FormatSettings::FromLocale(const QLocale& locale) {
    FormatSettings fs = Invariant();
    fs.DecimalSeparator = locale.decimalPoint().isEmpty() ? QChar(u'.') : locale.decimalPoint().at(0);
    fs.ThousandSeparator = locale.groupSeparator().isEmpty() ? QChar() : locale.groupSeparator().at(0);
    // A decimal comma would be confused with a comma between list items, so such locales get ";".
    fs.ListSeparator = fs.DecimalSeparator == u',' ? QChar(u';') : QChar(u',');

    const QString qtShortDate = locale.dateFormat(QLocale::ShortFormat);
    const QString qtShortTime = locale.timeFormat(QLocale::ShortFormat);
    // Both separators must be known before the formats are translated, because the translation
    // turns them into "/" and ":".
    fs.DateSeparator = FieldSeparator(qtShortDate, u'/');
    fs.TimeSeparator = FieldSeparator(qtShortTime, u':');
    fs.ShortDateFormat = TranslateQtFormat(qtShortDate, fs.DateSeparator, QChar());
    fs.LongDateFormat = TranslateQtFormat(locale.dateFormat(QLocale::LongFormat), QChar(), QChar());
    fs.ShortTimeFormat = TranslateQtFormat(qtShortTime, QChar(), fs.TimeSeparator);
    fs.LongTimeFormat = TranslateQtFormat(locale.timeFormat(QLocale::LongFormat), QChar(), fs.TimeSeparator);
    fs.TimeAMString = locale.amText();
    fs.TimePMString = locale.pmText();

    fs.CurrencyString = locale.currencySymbol(QLocale::CurrencySymbol);
    const QString one = locale.toCurrencyString(1.0, fs.CurrencyString);
    const qsizetype point = one.lastIndexOf(locale.decimalPoint());
    // Counts the digits that follow the decimal point in a formatted 1: "1,00 €" gives 2, and an
    // amount without a point gives 0.
    fs.CurrencyDecimals = 0;
    if (point >= 0)
        for (qsizetype i = point + 1; i < one.size() && one[i].isDigit(); ++i)
            ++fs.CurrencyDecimals;
    const QString pos = NormalizedCurrencyPattern(locale.toCurrencyString(1.0, fs.CurrencyString, 0),
                                                  fs.CurrencyString, locale);
    const QStringList positive = {"$1", "1$", "$ 1", "1 $"};
    // The position in the list is the layout number: "1 €" is normalized to "1 $" and gives 3. An
    // unknown layout gives -1, which is raised to 0.
    fs.CurrencyFormat = std::max<int>(0, int(positive.indexOf(pos)));
    const QString neg = NormalizedCurrencyPattern(locale.toCurrencyString(-1.0, fs.CurrencyString, 0),
                                                  fs.CurrencyString, locale);
    const QStringList negative = {"($1)", "-$1",  "$-1",  "$1-",  "(1$)", "-1$",  "1-$",   "1$-",
                                  "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
    const int found = int(negative.indexOf(neg));
    // When the negative layout isn't in the list, the one with a leading minus that matches the
    // positive layout is used: "1 $" (3) leads to 8, which is "-1 $".
    constexpr int FromPositive[4] = {1, 5, 9, 8};
    fs.NegCurrFormat = found >= 0 ? found : FromPositive[fs.CurrencyFormat];

    fs.SetNamesFrom(locale);
    return fs;
}

void FormatSettings::SetNamesFrom(const QLocale& locale) {
    // Cleared first, so that a repeated call replaces the names and the lists stay at 12 and 7
    // entries.
    ShortMonthNames.clear();
    LongMonthNames.clear();
    for (int m = 1; m <= 12; ++m) {
        ShortMonthNames << locale.monthName(m, QLocale::ShortFormat);
        LongMonthNames << locale.monthName(m, QLocale::LongFormat);
    }
    ShortDayNames.clear();
    LongDayNames.clear();
    for (int d = 0; d < 7; ++d) {
        const int qtDay = d == 0 ? 7 : d; // Qt counts from Monday, the platform from Sunday
        ShortDayNames << locale.dayName(qtDay, QLocale::ShortFormat);
        LongDayNames << locale.dayName(qtDay, QLocale::LongFormat);
    }
}
