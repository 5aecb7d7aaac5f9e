#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>

// The browser the tests open and print pages in (Debian's Chromium), started as a test starts it:
// without a window, a sandbox (the tests run as root) or a graphics card, fetching and synchronising
// nothing behind the page's back, with a profile of its own that the caller makes fresh for each start.
namespace HeadlessBrowser {

inline QString Program() {
    return QStringLiteral("/usr/bin/chromium");
}

inline bool Installed() {
    return QFileInfo(Program()).isExecutable();
}

// The switches every start takes, the profile's folder among them; the caller adds what the browser is
// to do and the page.
inline QStringList Arguments(const QString& profile) {
    return {QStringLiteral("--headless"),
            QStringLiteral("--no-sandbox"),
            QStringLiteral("--disable-gpu"),
            QStringLiteral("--disable-quic"),
            QStringLiteral("--no-first-run"),
            QStringLiteral("--disable-background-networking"),
            QStringLiteral("--disable-component-update"),
            QStringLiteral("--disable-sync"),
            QStringLiteral("--user-data-dir=") + profile};
}

} // namespace HeadlessBrowser
