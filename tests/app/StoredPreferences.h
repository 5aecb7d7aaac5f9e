#pragma once

#include <QSettings>

// The user's preferences as another program (or the program's next start) sees them.
inline QSettings StoredPreferences() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvane"),
                     QStringLiteral("Courtlog"));
}
