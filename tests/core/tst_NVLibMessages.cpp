#include "core/NVLibMessages.h"

#include "core/MessageCatalogueCheck.h"

#include <QTest>

class TestNVLibMessages : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ResetTranslationEngine(); }

    // Every key in Italian, in English and, through the unit's translation file, in German.
    void everyKey_data() {
        AddCatalogueRows(QStringLiteral(COURTLOG_TEST_DATA "/NVLibMessages.tsv"),
                         NVLibMessages::MessageCatalogue());
    }
    void everyKey() { CheckCatalogueRow(QStringLiteral("NVLibMessages")); }
};

QTEST_GUILESS_MAIN(TestNVLibMessages)
#include "tst_NVLibMessages.moc"
