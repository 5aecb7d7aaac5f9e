/*
 * Checks what becomes of an exception that escapes an event handler: the user sees it in a message
 * box and the program carries on, unless the answer is Abort, which ends the event loop. Each test
 * scripts the box it expects before TFailingHandler throws on a QEvent::User, sent directly or
 * posted. The deliveries go through the application object, so main has to create the
 * TCourtlogApplication before the tests run.
 */
#include "app/shell/CourtlogApplication.h"
#include "app/shell/QXUtils.h"
#include "controls/base/NVXModalResult.h"
#include "model/QXConsts.h"

#include "../common/ScriptedDialogs.h"

#include <QEvent>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

// An object whose event handler fails the way a form's command might.
class TFailingHandler : public QObject {
public:
    std::function<void()> Fail;
    int Handled = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) return QObject::event(event);
        // Counted before Fail runs, so a delivery that throws is counted too.
        ++Handled;
        if (Fail) Fail();
        return true;
    }
};

} // namespace

class TestCourtlogApplication : public QObject {
    Q_OBJECT

private slots:
    void errorInAHandlerIsShownAndTheProgramGoesOn() {
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(mrOk, QStringLiteral("Player 12 is already on the court"));
        TFailingHandler handler;
        handler.Fail = [] { throw Exception(QStringLiteral("Player 12 is already on the court"), 2010); };
        QEvent event(QEvent::User);
        // The throw skips the handler's "return true", so the delivery has to report false.
        QVERIFY(!QCoreApplication::sendEvent(&handler, &event));
        QCOMPARE(dialogs.Messages().constFirst().Buttons, (TMsgDlgButtons{mbOK, mbHelp}));

        // the next event is handled as usual
        handler.Fail = nullptr;
        QVERIFY(QCoreApplication::sendEvent(&handler, &event));
        QCOMPARE(handler.Handled, 2);
    }

    void postedEventErrorIsShownOnce() {
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(mrOk, QXConsts::MsgErrAccesViolDesc());
        TFailingHandler handler;
        // The box is expected to show the general error text, not "vector index".
        handler.Fail = [] { throw std::runtime_error("vector index"); };
        QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
        QCoreApplication::sendPostedEvents(&handler, QEvent::User);
        QCOMPARE(handler.Handled, 1);
        QVERIFY(dialogs.VerifyDone());
    }

    void abortLeavesTheEventLoop() {
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(mrAbort, QXConsts::MsgErrAccesViolDesc());
        QEventLoop loop;
        TFailingHandler handler;
        // An int has no message and no exception base class, so only a catch-all handler can stop
        // it.
        handler.Fail = [] { throw 7; };
        QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
        // only keeps a broken Abort from hanging the test
        QTimer::singleShot(20000, &loop, [&loop] { loop.exit(0); });
        // Abort must give 1; the timer's exit gives 0 and fails here.
        QCOMPARE(loop.exec(), 1);
    }
};

int main(int argc, char* argv[]) {
    TCourtlogApplication app(argc, argv);
    TestCourtlogApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_CourtlogApplication.moc"
