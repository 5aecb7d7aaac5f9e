#pragma once

#include "../common/RefusingDialogs.h"
#include "controls/dialogs/NVXDialogService.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Runs a step on the modal window as soon as it is open; a watchdog closes any modal window left
// after a few seconds, and ends the dialogs when none became the modal window, so that a test that
// fails to answer a box never hangs.
class TModalDriver {
public:
    explicit TModalDriver(std::function<void(QWidget& modal)> step) : m_step(std::move(step)) { poll(); }
    ~TModalDriver() { *m_alive = false; }
    TModalDriver(const TModalDriver&) = delete;
    TModalDriver& operator=(const TModalDriver&) = delete;

    bool Ran() const { return m_ran; }
    bool TimedOut() const { return m_timedOut; }

private:
    void poll() {
        std::shared_ptr<bool> alive = m_alive;
        QTimer::singleShot(10, [this, alive] {
            if (!*alive) return;
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                if (++m_polls <= 500) {
                    poll();
                    return;
                }
                // nothing modal showed: a dialog may be running hidden; end it rather than hang
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
                return;
            }
            m_ran = true;
            QPointer<QWidget> guard = modal;
            m_step(*modal);
            QTimer::singleShot(5000, [alive, guard, this] {
                if (!*alive || !guard || !guard->isVisible()) return;
                m_timedOut = true;
                guard->close();
            });
        });
    }

    std::function<void(QWidget&)> m_step;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    int m_polls = 0;
    bool m_ran = false;
    bool m_timedOut = false;
};

// A dialog service that records the addresses it is asked to open; every other dialog is refused.
class TOpenUrlRecorder : public TRefusingDialogs {
public:
    QStringList Opened;
    void OpenUrl(const QString& urlOrFile, std::function<void()> = {}) override { Opened << urlOrFile; }
};

// Installs a service for the test's scope.
class TServiceScope {
public:
    explicit TServiceScope(std::shared_ptr<TNVXDialogService> service)
        : m_previous(TNVXDialogService::SetCurrent(std::move(service))) {}
    ~TServiceScope() { TNVXDialogService::SetCurrent(m_previous); }
    TServiceScope(const TServiceScope&) = delete;
    TServiceScope& operator=(const TServiceScope&) = delete;

private:
    std::shared_ptr<TNVXDialogService> m_previous;
};
