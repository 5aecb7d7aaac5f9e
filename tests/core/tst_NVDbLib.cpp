#include "core/NVDbLib.h"

#include "core/MessageCatalogueCheck.h"

#include <QTest>

class TestNVDbLib : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ResetTranslationEngine(); }

    // Every key in Italian, in English and, through the unit's translation file, in German.
    void everyKey_data() {
        AddCatalogueRows(QStringLiteral(COURTLOG_TEST_DATA "/NVDbLib.tsv"), NVDbLib::MessageCatalogue());
    }
    void everyKey() { CheckCatalogueRow(QStringLiteral("NVDbLib")); }

    // A stated size wins; without one each type has its default width.
    void fieldTypeDataSize_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("width");
        QTest::newRow("size given") << int(ftInteger) << 30 << 30;
        QTest::newRow("size given, no default") << int(ftDataSet) << 5 << 5;
        QTest::newRow("smallint") << int(ftSmallint) << 0 << 4;
        QTest::newRow("word") << int(ftWord) << 0 << 4;
        QTest::newRow("boolean") << int(ftBoolean) << 0 << 4;
        QTest::newRow("integer") << int(ftInteger) << 0 << 8;
        QTest::newRow("time") << int(ftTime) << -1 << 8;
        QTest::newRow("autoinc") << int(ftAutoInc) << 0 << 8;
        QTest::newRow("largeint") << int(ftLargeint) << 0 << 8;
        QTest::newRow("large unsigned") << int(ftLargeUint) << 0 << 8;
        QTest::newRow("float") << int(ftFloat) << 0 << 12;
        QTest::newRow("currency") << int(ftCurrency) << 0 << 12;
        QTest::newRow("bcd") << int(ftBCD) << 0 << 12;
        QTest::newRow("date") << int(ftDate) << 0 << 12;
        QTest::newRow("fmtbcd") << int(ftFMTBcd) << 0 << 12;
        QTest::newRow("datetime") << int(ftDateTime) << 0 << 16;
        QTest::newRow("timestamp") << int(ftTimeStamp) << 0 << 16;
        QTest::newRow("paradox ole") << int(ftParadoxOle) << 0 << 20;
        QTest::newRow("guid") << int(ftGuid) << 0 << 28;
        QTest::newRow("string keeps its size") << int(ftString) << 0 << 0;
        QTest::newRow("memo keeps a negative size") << int(ftMemo) << -3 << -3;
        QTest::newRow("wide memo") << int(ftWideMemo) << -1 << -1;
        QTest::newRow("variant") << int(ftVariant) << -2 << -2;
        QTest::newRow("bytes have none") << int(ftBytes) << -2 << 0;
        QTest::newRow("unknown has none") << int(ftUnknown) << 0 << 0;
    }
    void fieldTypeDataSize() {
        QFETCH(int, type);
        QFETCH(int, size);
        QFETCH(int, width);
        QCOMPARE(NVDbLib::FieldTypeDataSize(TFieldType(type), size), width);
    }
};

QTEST_GUILESS_MAIN(TestNVDbLib)
#include "tst_NVDbLib.moc"
