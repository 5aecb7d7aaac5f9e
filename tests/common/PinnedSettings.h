#pragma once

#include "platform/FormatSettings.h"

// Regional settings a test pins: the invariant ones with `decimal` as the decimal separator (the other of
// "." and "," groups thousands) and short dates in `shortDateFormat`, their parts split by `dateSeparator`.
// Times keep the invariant "hh:nn" and "hh:nn:ss".
inline FormatSettings PinnedSettings(QChar decimal = u',',
                                     const QString& shortDateFormat = QStringLiteral("dd/mm/yyyy"),
                                     QChar dateSeparator = u'/') {
    FormatSettings fs = FormatSettings::Invariant();
    fs.DecimalSeparator = decimal;
    fs.ThousandSeparator = decimal == u',' ? u'.' : u',';
    fs.DateSeparator = dateSeparator;
    fs.ShortDateFormat = shortDateFormat;
    return fs;
}
