/*
 * Checks that whatever a widget's handler throws is caught by NVXGuard and ends up as the right
 * message, or none, in the error recorder. A table crosses six ways into a handler with four kinds
 * of throw; each row arms the widget with a throwing body, triggers one handler and compares the
 * whole list of messages. A last test covers the form of the guard that returns a value.
 */
#include "controls/base/NVXGuard.h"

#include "common/ErrorRecorder.h"

#include <QTest>
#include <QTimerEvent>
#include <QWidget>

#include <functional>
#include <stdexcept>

namespace {

// A widget whose handlers all run one throwing body through the guard, as every widget of ours does.
class TThrowingWidget : public QWidget {
public:
    // Empty until a test sets it, and calling an empty std::function throws as well.
    std::function<void()> Body;

protected:
    void paintEvent(QPaintEvent*) override { NVXGuard::Run(Body); }
    void mousePressEvent(QMouseEvent*) override { NVXGuard::Run(Body); }
    void keyPressEvent(QKeyEvent*) override { NVXGuard::Run(Body); }
    void focusInEvent(QFocusEvent*) override { NVXGuard::Run(Body); }
    void timerEvent(QTimerEvent*) override { NVXGuard::Run(Body); }
};

// The last line serves every other kind, the table's "int" among them: a value that is no
// exception object and has no text.
std::function<void()> thrower(const QString& kind) {
    if (kind == QLatin1String("error")) return [] { throw EConvertError(QStringLiteral("bad value")); };
    if (kind == QLatin1String("abort")) return [] { throw EAbort(QStringLiteral("stopped")); };
    if (kind == QLatin1String("std")) return [] { throw std::runtime_error("out of range"); };
    return [] { throw 42; };
}

} // namespace

class tst_NVXGuard : public QObject {
    Q_OBJECT
private slots:
    void aHandlerThatThrowsReachesTheReporter_data();
    void aHandlerThatThrowsReachesTheReporter();
    void aHandlerThatAnswersGivesTheFallbackWhenItThrows();
};

void tst_NVXGuard::aHandlerThatThrowsReachesTheReporter_data() {
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("thrown");
    QTest::addColumn<QStringList>("reported");
    const QStringList handlers = {"paint", "mouse", "key", "focus", "timer", "slot"};
    for (const QString& handler : handlers) {
        QTest::addRow("%s, our error", qPrintable(handler)) << handler << "error" << QStringList{"bad value"};
        // An abort is silent, so its list has no entry; the thrown int below gives one entry with
        // empty text.
        QTest::addRow("%s, abort", qPrintable(handler)) << handler << "abort" << QStringList{};
        QTest::addRow("%s, std", qPrintable(handler)) << handler << "std" << QStringList{"out of range"};
        QTest::addRow("%s, not an exception", qPrintable(handler))
            << handler << "int" << QStringList{QString()};
    }
}

void tst_NVXGuard::aHandlerThatThrowsReachesTheReporter() {
    QFETCH(QString, handler);
    QFETCH(QString, thrown);
    QFETCH(QStringList, reported);

    TThrowingWidget widget;
    widget.resize(40, 20);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    // Made only once the window is exposed, so that anything reported by the first paints, when
    // Body is still empty, comes before it.
    TErrorRecorder recorder;
    widget.Body = thrower(thrown);
    if (handler == QLatin1String("paint")) {
        // grab paints the widget straight away, without waiting for the event loop.
        widget.grab();
    } else if (handler == QLatin1String("mouse")) {
        // A click is a press and a release, but only the press runs Body, so one message is
        // expected; the key click works alike.
        QTest::mouseClick(&widget, Qt::LeftButton);
    } else if (handler == QLatin1String("key")) {
        QTest::keyClick(&widget, Qt::Key_A);
    } else if (handler == QLatin1String("focus")) {
        // Sent directly, so the row does not depend on the window system giving the widget the
        // focus.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&widget, &focusIn);
    } else if (handler == QLatin1String("timer")) {
        QTimerEvent tick(1);
        QCoreApplication::sendEvent(&widget, &tick);
    } else {
        // Here no event handler is involved: the body is wrapped as a slot, and the rename emits
        // the signal that calls it.
        connect(&widget, &QObject::objectNameChanged, &widget, NVXGuard::Slot(widget.Body));
        widget.setObjectName(QStringLiteral("renamed"));
    }
    QCOMPARE(recorder.Messages(), reported);
}

void tst_NVXGuard::aHandlerThatAnswersGivesTheFallbackWhenItThrows() {
    TErrorRecorder recorder;
    QCOMPARE(NVXGuard::RunOr(false, [] { return true; }), true);
    // The return type must be spelled out, as a lambda that only throws would be deduced to return
    // void. The fallback comes back and the error is still reported.
    QCOMPARE(NVXGuard::RunOr(false, []() -> bool { throw EConvertError(QStringLiteral("no answer")); }),
             false);
    QCOMPARE(recorder.Messages(), QStringList{"no answer"});
}

QTEST_MAIN(tst_NVXGuard)
#include "tst_NVXGuard.moc"
