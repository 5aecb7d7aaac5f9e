// What an exposer's record holds for a property value, by field type, and what a field's value
// writes back into the property.

#include "databinding/exposers/VaultExposerValues.h"
#include "platform/Currency.h"
#include "platform/db/DB.h"

#include <QTest>

namespace {
// How a test row names a value: its type and its text, so that a wrong type never passes.
QString describe(const QVariant& value) {
    // This test must come first: an invalid QVariant also answers true to isNull(), so in the
    // other order unassigned values would be reported as null.
    if (!value.isValid()) return QStringLiteral("unassigned");
    if (value.isNull()) return QStringLiteral("null");
    // The raw integer shows the amount exactly, without any formatting or rounding: 1.5 appears as
    // 15000, four decimal places scaled up.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return QStringLiteral("Currency:%1").arg(value.value<Currency>().Raw());
    // The type name keeps equal-looking values apart, such as int:0 and double:0.
    return QStringLiteral("%1:%2").arg(QString::fromLatin1(value.metaType().name()), value.toString());
}
} // namespace

class TestVaultExposerValues : public QObject {
    Q_OBJECT

private slots:
    void recordValues_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("record");
        const QVariant null = DB::NullValue();
        QTest::newRow("text within the size") << int(ftString) << 5 << QVariant("Anna") << "QString:Anna";
        QTest::newRow("text cut to the size") << int(ftString) << 3 << QVariant("Carla") << "QString:Car";
        // The size counts characters, not bytes. These three letters take two bytes each in UTF-8,
        // so a limit of 2 bytes would leave just the first one.
        QTest::newRow("wide text cut by characters")
            << int(ftWideString) << 2 << QVariant(QString::fromUtf8("Àèü"))
            << QString::fromUtf8("QString:Àè");
        // Null becomes an empty string here, and zero or false in the number and Boolean rows.
        // Only the date and time types keep a null in the record.
        QTest::newRow("null text") << int(ftString) << 5 << null << "QString:";
        // The ordinal is the position in the enumNames list set up in recordValues(): sgNone 0,
        // sgCourt 1, sgBench 2.
        QTest::newRow("enumeration name as ordinal") << int(ftInteger) << 0 << QVariant("sgBench") << "int:2";
        QTest::newRow("enumeration name ignoring case")
            << int(ftInteger) << 0 << QVariant("SGCOURT") << "int:1";
        // An unknown name raises no error and gives 0, which cannot be told apart from sgNone in
        // the record.
        QTest::newRow("unknown enumeration name") << int(ftInteger) << 0 << QVariant("sgNowhere") << "int:0";
        QTest::newRow("enumeration in a 64-bit field")
            << int(ftLargeint) << 0 << QVariant("sgBench") << "qlonglong:2";
        // 0x100000005 is 2^32 + 5; dropping the upper half leaves 5.
        QTest::newRow("64-bit value keeps its low 32 bits")
            << int(ftInteger) << 0 << QVariant(qint64(0x100000005LL)) << "int:5";
        QTest::newRow("null integer") << int(ftInteger) << 0 << null << "int:0";
        QTest::newRow("unassigned integer") << int(ftInteger) << 0 << QVariant() << "int:0";
        QTest::newRow("null Boolean") << int(ftBoolean) << 0 << null << "bool:false";
        QTest::newRow("Boolean") << int(ftBoolean) << 0 << QVariant(true) << "bool:true";
        QTest::newRow("null float") << int(ftFloat) << 0 << null << "double:0";
        QTest::newRow("currency") << int(ftBCD) << 0 << QVariant::fromValue(Currency::FromRaw(12345))
                                  << "Currency:12345";
        QTest::newRow("float into BCD") << int(ftBCD) << 0 << QVariant(1.5) << "Currency:15000";
        QTest::newRow("null BCD") << int(ftBCD) << 0 << null << "Currency:0";
        // The fraction .75 is dropped, yet the result stays a double; ToProperty is what turns a
        // date into an int.
        QTest::newRow("date keeps whole days") << int(ftDate) << 0 << QVariant(45000.75) << "double:45000";
        QTest::newRow("zero date is null") << int(ftDate) << 0 << QVariant(0.0) << "null";
        QTest::newRow("null date") << int(ftDate) << 0 << null << "null";
        // 2.25 is two days and a quarter; the days are removed and 0.25, six in the morning,
        // remains.
        QTest::newRow("time keeps the time of day") << int(ftTime) << 0 << QVariant(2.25) << "double:0.25";
        QTest::newRow("zero time is null") << int(ftTime) << 0 << QVariant(0.0) << "null";
        // Removing the three days leaves 0, which counts as no time. Midnight therefore cannot be
        // told from an empty time field.
        QTest::newRow("midnight of a day is null") << int(ftTime) << 0 << QVariant(3.0) << "null";
        QTest::newRow("date-time") << int(ftDateTime) << 0 << QVariant(45000.5) << "double:45000.5";
        QTest::newRow("zero date-time is null") << int(ftDateTime) << 0 << QVariant(0.0) << "null";
    }
    void recordValues() {
        QFETCH(int, type);
        QFETCH(int, size);
        QFETCH(QVariant, value);
        QFETCH(QString, record);
        // Every row gets this enumeration property, whatever its field type; its names matter only
        // where a text value meets an integer field.
        PropertyInfo status;
        status.name = QStringLiteral("Status");
        status.kind = PropertyKind::Enumeration;
        status.enumNames = QStringList{"sgNone", "sgCourt", "sgBench"};
        QCOMPARE(describe(VaultExposerValues::ToRecord(TFieldType(type), size, value, &status)), record);
    }

    // Without the property there is no name list to search, so the result is 0, the same as for an
    // unknown name.
    void anEnumerationNameWithoutItsPropertyIsZero() {
        QCOMPARE(VaultExposerValues::ToRecord(ftInteger, 0, QVariant("sgBench"), nullptr), QVariant(0));
    }

    // The way back from field to property. An unassigned result stands for nothing to write, so
    // the property keeps its value.
    void propertyValues_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("property");
        const QVariant null = DB::NullValue();
        QTest::newRow("text") << int(ftWideString) << QVariant("Dora") << "QString:Dora";
        QTest::newRow("integer") << int(ftInteger) << QVariant(7) << "int:7";
        // 2^40 does not fit in 32 bits, so this row would fail if the value passed through an int.
        QTest::newRow("64-bit") << int(ftLargeint) << QVariant(qint64(1) << 40) << "qlonglong:1099511627776";
        // Booleans go back as the texts True and False, although the record holds a real bool.
        QTest::newRow("true") << int(ftBoolean) << QVariant(true) << "QString:True";
        QTest::newRow("false") << int(ftBoolean) << QVariant(false) << "QString:False";
        // The two directions differ for null: ToRecord turns it into false, while here it must not
        // overwrite the property with false.
        QTest::newRow("null Boolean is left alone") << int(ftBoolean) << null << "unassigned";
        QTest::newRow("float") << int(ftFloat) << QVariant(2.5) << "double:2.5";
        QTest::newRow("BCD as currency")
            << int(ftBCD) << QVariant::fromValue(Currency::FromRaw(25)) << "Currency:25";
        // The record keeps a date as a double, but the property receives the day count as an int.
        QTest::newRow("date as a day count") << int(ftDate) << QVariant(45000.0) << "int:45000";
        QTest::newRow("null date is left alone") << int(ftDate) << null << "unassigned";
        QTest::newRow("time") << int(ftTime) << QVariant(0.5) << "double:0.5";
        QTest::newRow("date-time") << int(ftDateTime) << QVariant(45000.5) << "double:45000.5";
        QTest::newRow("null date-time is left alone") << int(ftDateTime) << null << "unassigned";
    }
    // ToProperty gets no PropertyInfo, so the field type and the value alone decide the result.
    void propertyValues() {
        QFETCH(int, type);
        QFETCH(QVariant, value);
        QFETCH(QString, property);
        QCOMPARE(describe(VaultExposerValues::ToProperty(TFieldType(type), value)), property);
    }
};

QTEST_GUILESS_MAIN(TestVaultExposerValues)
#include "tst_VaultExposerValues.moc"
