#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The regional settings every text conversion of the program reads: decimal and thousand
// separators, date and time formats, currency layout, month and day names.
// Format strings here use the platform's own letters ("dd/mm/yyyy", "hh:nn:ss"), not Qt's.
struct FormatSettings {
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QChar ListSeparator = u',';
    QString ShortDateFormat = QStringLiteral("MM/dd/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, dd MMMMM yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    QString CurrencyString = QStringLiteral("\u00A4");
    // 0 = "$1", 1 = "1$", 2 = "$ 1", 3 = "1 $"
    int CurrencyFormat = 0;
    // 0 .. 15, the platform's negative currency layouts ("($1)", "-$1", ...)
    int NegCurrFormat = 0;
    int CurrencyDecimals = 2;
    int TwoDigitYearCenturyWindow = 50;
    QStringList ShortMonthNames; // 12 entries
    QStringList LongMonthNames;  // 12 entries
    QStringList ShortDayNames;   // 7 entries, Sunday first
    QStringList LongDayNames;    // 7 entries, Sunday first

    // The fixed settings used for documents and tests (English names, "." decimals).
    static FormatSettings Invariant();
    // The settings of a locale, as the application takes them from the system.
    static FormatSettings FromLocale(const QLocale& locale);
    // The names of the months and days as the locale writes them; the formats and separators stay.
    void SetNamesFrom(const QLocale& locale);

    // The program-wide settings that conversions use when none are passed.
    static FormatSettings& Current();
};

// Replaces the program-wide settings for its lifetime (tests pin their settings with it).
class ScopedFormatSettings {
public:
    explicit ScopedFormatSettings(const FormatSettings& settings);
    ~ScopedFormatSettings();
    ScopedFormatSettings(const ScopedFormatSettings&) = delete;
    ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

private:
    FormatSettings m_saved;
};
