#include "core/NVDbLib.h"

#include "core/MessageCatalogueCheck.h"

#include <QTest>

namespace {

// clang-format off
const CatalogueFunction kFunctions[] = {
    {"ERR_RICERCA_FALLITA", NVDbLib::MsgErrRicercaFallita},
};
// clang-format on

} // namespace

class TestNVDbLib : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ResetTranslationEngine(); }

    // Every key in Italian, in English and, through the unit's translation file, in German.
    void everyKey_data() { AddCatalogueRows(QStringLiteral(COURTLOG_TEST_DATA "/NVDbLib.tsv"), kFunctions); }
    void everyKey() { CheckCatalogueRow(QStringLiteral("NVDbLib")); }
};

QTEST_GUILESS_MAIN(TestNVDbLib)
#include "tst_NVDbLib.moc"
