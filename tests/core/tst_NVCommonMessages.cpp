#include "core/NVCommonMessages.h"

#include "core/MessageCatalogueCheck.h"
#include "core/NVLibMessages.h"

#include <QTest>

class TestNVCommonMessages : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ResetTranslationEngine(); }

    // Every key in Italian, in English and, through the unit's translation file, in German.
    void everyKey_data() {
        AddCatalogueRows(QStringLiteral(COURTLOG_TEST_DATA "/NVCommonMessages.tsv"),
                         NVCommonMessages::MessageCatalogue());
    }
    void everyKey() { CheckCatalogueRow(QStringLiteral("NVCommonMessages")); }

    // The library keeps a message of the same key in two units; each has its own text and file.
    void sameKeyInTwoUnits() {
        QCOMPARE(NVCommonMessages::MsgSaveToFile(), QStringLiteral("Save to file..."));
        QCOMPARE(NVLibMessages::MsgSaveToFile(), QStringLiteral("Save..."));
        RecordingTranslator::Install();
        NVMultiLanguage::InitMultiLanguage(QStringLiteral("/trx"), mlFrench, false, mlEnglish);
        QCOMPARE(NVCommonMessages::MsgSaveToFile(),
                 QStringLiteral("NVCommonMessages|SAVE_TO_FILE|Save to file..."));
        QCOMPARE(NVLibMessages::MsgSaveToFile(), QStringLiteral("NVLibMessages|SAVE_TO_FILE|Save..."));
    }
};

QTEST_GUILESS_MAIN(TestNVCommonMessages)
#include "tst_NVCommonMessages.moc"
