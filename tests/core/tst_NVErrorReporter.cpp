/*
 * Checks how NVErrorReporter passes exceptions to a handler that can be replaced, and what it logs
 * when that handler throws or is taken out. The handler is shared state, so both tests put the
 * previous one back at the end.
 */
#include "core/NVErrorReporter.h"
#include "platform/Exceptions.h"

#include <QTest>

class tst_NVErrorReporter : public QObject {
    Q_OBJECT
private slots:
    void reachesTheHandlerExceptAnAbort();
    void aThrowingHandlerIsLoggedAndTheDefaultComesBack();
};

void tst_NVErrorReporter::reachesTheHandlerExceptAnAbort() {
    QStringList seen;
    auto previous = NVErrorReporter::SetHandler([&](std::exception_ptr error) {
        try {
            // An exception_ptr can't be inspected directly; rethrowing it gives access to the
            // message.
            std::rethrow_exception(error);
        } catch (const Exception& e) {
            seen << e.Message();
        }
    });
    try {
        throw EConvertError(QStringLiteral("bad number"));
    } catch (...) {
        NVErrorReporter::ReportCurrent();
    }
    // Neither the EAbort nor the null pointer adds to seen.
    NVErrorReporter::Report(std::make_exception_ptr(EAbort(QStringLiteral("stopped"))));
    NVErrorReporter::Report(nullptr);
    NVErrorReporter::SetHandler(previous);
    QCOMPARE(seen, QStringList{QStringLiteral("bad number")});
}

void tst_NVErrorReporter::aThrowingHandlerIsLoggedAndTheDefaultComesBack() {
    auto previous =
        NVErrorReporter::SetHandler([](std::exception_ptr) { throw std::runtime_error("handler broke"); });
    QTest::ignoreMessage(QtWarningMsg, "handler broke");
    NVErrorReporter::Report(std::make_exception_ptr(EConvertError(QStringLiteral("first"))));
    // An empty handler brings back the default, which logs the message.
    NVErrorReporter::SetHandler({});
    QTest::ignoreMessage(QtWarningMsg, "second");
    NVErrorReporter::Report(std::make_exception_ptr(EConvertError(QStringLiteral("second"))));
    NVErrorReporter::SetHandler(previous);
}

QTEST_GUILESS_MAIN(tst_NVErrorReporter)
#include "tst_NVErrorReporter.moc"
