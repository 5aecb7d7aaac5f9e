#pragma once

// The desktop a process believes it shows its windows on, as its environment names it: for the
// lifetime of the object the process is on the given Wayland display, X display and login session
// (an empty value: none), and afterwards back where it was.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <utility>

class TDesktopEnvironment {
public:
    TDesktopEnvironment(const QString& wayland, const QString& x, const QString& session) {
        const std::array<QString, 3> values{wayland, x, session};
        for (std::size_t i = 0; i < Variables.size(); ++i) {
            m_saved[i] = {qEnvironmentVariableIsSet(Variables[i]), qgetenv(Variables[i])};
            set(Variables[i], values[i].isEmpty(), values[i].toUtf8());
        }
    }
    ~TDesktopEnvironment() {
        for (std::size_t i = 0; i < Variables.size(); ++i)
            set(Variables[i], !m_saved[i].first, m_saved[i].second);
    }
    TDesktopEnvironment(const TDesktopEnvironment&) = delete;
    TDesktopEnvironment& operator=(const TDesktopEnvironment&) = delete;

private:
    static constexpr std::array<const char*, 3> Variables{"WAYLAND_DISPLAY", "DISPLAY", "XDG_SESSION_ID"};
    static void set(const char* variable, bool unset, const QByteArray& value) {
        if (unset)
            qunsetenv(variable);
        else
            qputenv(variable, value);
    }
    std::array<std::pair<bool, QByteArray>, 3> m_saved;
};
