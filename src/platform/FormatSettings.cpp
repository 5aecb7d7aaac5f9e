#include "platform/FormatSettings.h"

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

ScopedFormatSettings::ScopedFormatSettings(const FormatSettings& settings)
    : m_saved(FormatSettings::Current()) {
    FormatSettings::Current() = settings;
}

ScopedFormatSettings::~ScopedFormatSettings() {
    FormatSettings::Current() = m_saved;
}
