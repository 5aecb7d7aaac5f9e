#include "model/QXConsts.h"

#include "core/MessageCatalogueCheck.h"

#include <QTest>

class TestQXConsts : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ResetTranslationEngine(); }

    // Every key in Italian, in English and, through the unit's translation file, in German.
    void everyKey_data() {
        AddCatalogueRows(QStringLiteral(COURTLOG_TEST_DATA "/QXConsts.tsv"), QXConsts::MessageCatalogue());
    }
    void everyKey() { CheckCatalogueRow(QStringLiteral("QXConsts")); }
};

QTEST_GUILESS_MAIN(TestQXConsts)
#include "tst_QXConsts.moc"
