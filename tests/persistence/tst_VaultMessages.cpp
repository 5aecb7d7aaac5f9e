#include "persistence/stream/VaultMessages.h"

#include "core/MessageCatalogueCheck.h"

#include <QTest>

class TestVaultMessages : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ResetTranslationEngine(); }

    // Every key in Italian, in English and, through the unit's translation file, in German.
    void everyKey_data() {
        AddCatalogueRows(QStringLiteral(COURTLOG_TEST_DATA "/VaultMessages.tsv"),
                         VaultMessages::MessageCatalogue());
    }
    void everyKey() { CheckCatalogueRow(QStringLiteral("VaultMessages")); }
};

QTEST_GUILESS_MAIN(TestVaultMessages)
#include "tst_VaultMessages.moc"
