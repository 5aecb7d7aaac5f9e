#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>

#include <functional>

// Answers the next modal dialog the code under test runs with exec(): once the dialog is shown, the
// action runs from the dialog's own event loop and should end it (accept, reject, a click...). A
// watchdog rejects a modal dialog still open long after, and fails the test, so a test that goes
// wrong ends instead of waiting for a user.
class TModalCloser : public QObject {
public:
    using TAction = std::function<void(QDialog&)>;

    explicit TModalCloser(TAction action) : m_action(std::move(action)) {
        qApp->installEventFilter(this);
        m_watchdog.setSingleShot(true);
        m_watchdog.setInterval(30000);
        QObject::connect(&m_watchdog, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                QTest::qFail(
                    qPrintable(
                        QStringLiteral("A modal dialog was left open: \"%1\"").arg(dialog->windowTitle())),
                    __FILE__, __LINE__);
                dialog->reject();
            }
        });
        m_watchdog.start();
    }
    ~TModalCloser() override { qApp->removeEventFilter(this); }
    TModalCloser(const TModalCloser&) = delete;
    TModalCloser& operator=(const TModalCloser&) = delete;

    // Whether a dialog was met and the action ran.
    bool Acted() const { return m_acted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog && dialog->isModal() && !m_pending && !m_acted) {
            m_pending = true;
            QMetaObject::invokeMethod(
                this,
                [this, target = QPointer<QDialog>(dialog)] {
                    m_pending = false;
                    if (!target) return;
                    m_acted = true;
                    m_action(*target);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TAction m_action;
    QTimer m_watchdog;
    bool m_pending = false;
    bool m_acted = false;
};
