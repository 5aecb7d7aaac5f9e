#include "persistence/library/NVVaultMessages.h"

#include "core/MessageCatalogueCheck.h"

#include <QTest>

class TestNVVaultMessages : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ResetTranslationEngine(); }

    // Every key in Italian, in English and, through the unit's translation file, in German.
    void everyKey_data() {
        AddCatalogueRows(QStringLiteral(COURTLOG_TEST_DATA "/NVVaultMessages.tsv"),
                         NVVaultMessages::MessageCatalogue());
    }
    void everyKey() { CheckCatalogueRow(QStringLiteral("NVVaultMessages")); }
};

QTEST_GUILESS_MAIN(TestNVVaultMessages)
#include "tst_NVVaultMessages.moc"
