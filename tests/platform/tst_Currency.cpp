/*
 * Checks how a double becomes an amount kept as a 64-bit count of ten-thousandths: each row gives
 * either the expected raw count or the expected error text, and ConvertErrorOf turns a failed
 * conversion into text that can be compared.
 */
#include "ConvertErrorOf.h"
#include "platform/Currency.h"

#include <QTest>

#include <limits>

// Amounts made from floating-point values: rounding to ten-thousandths, and values no amount can hold.
class TestCurrency : public QObject {
    Q_OBJECT
private slots:
    void fromDouble_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("error");
        const QString invalid = QStringLiteral("Invalid floating point operation");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("whole") << 12.0 << qint64(120000) << QString();
        QTest::newRow("four decimals") << -1.2345 << qint64(-12345) << QString();
        // 312.5 and 937.5 ten-thousandths, both exact in binary.
        QTest::newRow("half to even, down") << 0.03125 << qint64(312) << QString();
        // Rounding halves away from zero would turn 312.5 into 313, and rounding them down would
        // turn 937.5 into 937. Only the even rule gives 312 and 938.
        QTest::newRow("half to even, up") << 0.09375 << qint64(938) << QString();
        // The largest double below 2^63 ten-thousandths, and the smallest amount there is.
        QTest::newRow("largest") << 922337203685477.5 << qint64(9223372036854774784) << QString();
        // Scaled as a double, this lands on -2^63, which a qint64 holds. The next row reaches
        // 2^63, one more than the largest qint64.
        QTest::newRow("smallest") << -922337203685477.5808 << std::numeric_limits<qint64>::min() << QString();
        QTest::newRow("just beyond") << 922337203685477.6 << qint64(0) << invalid;
        QTest::newRow("far beyond") << 1e300 << qint64(0) << invalid;
        QTest::newRow("far below") << -1e300 << qint64(0) << invalid;
        QTest::newRow("infinity") << inf << qint64(0) << invalid;
        QTest::newRow("minus infinity") << -inf << qint64(0) << invalid;
        // Every ordered comparison with a NaN is false, so a test for being too large or too small
        // doesn't catch it.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << qint64(0) << invalid;
    }
    void fromDouble() {
        QFETCH(double, value);
        QFETCH(qint64, raw);
        QFETCH(QString, error);
        Currency amount;
        QCOMPARE(ConvertErrorOf([&] { amount = Currency::FromDouble(value); }), error);
        // Error rows carry 0 only to fill the column; no amount was made, so it isn't compared.
        if (error.isNull()) QCOMPARE(amount.Raw(), raw);
    }
};

QTEST_GUILESS_MAIN(TestCurrency)
#include "tst_Currency.moc"
