#include "persistence/NVVaultMessages.h"

#include "core/MessageCatalogueCheck.h"

#include <QTest>

namespace {

// clang-format off
const CatalogueFunction kFunctions[] = {
    {"STR_ID_DESC", NVVaultMessages::MsgStrIdDesc},
    {"STR_DX_DESC", NVVaultMessages::MsgStrDxDesc},
    {"ERR_CLASSE_RIF", NVVaultMessages::MsgErrClasseRif},
    {"FILTER_XML", NVVaultMessages::MsgFilterXml},
    {"IMPORT_TITLE", NVVaultMessages::MsgImportTitle},
    {"EXPORT_TITLE", NVVaultMessages::MsgExportTitle},
    {"ERR_ID_NOT_FOUND", NVVaultMessages::MsgErrIdNotFound},
    {"ERR_ID_ALREADY_EXIST", NVVaultMessages::MsgErrIdAlreadyExist},
    {"ERR_FIELD_REQUIRED", NVVaultMessages::MsgErrFieldRequired},
    {"ERR_DATE_MIN_MAX", NVVaultMessages::MsgErrDateMinMax},
    {"ERR_FIELDS_EQUAL", NVVaultMessages::MsgErrFieldsEqual},
    {"ERR_FIELD_GREATHER_ANOTHER", NVVaultMessages::MsgErrFieldGreatherAnother},
    {"ERR_FIELD_ZERO", NVVaultMessages::MsgErrFieldZero},
    {"ERR_UNIDIR_DATASET", NVVaultMessages::MsgErrUnidirDataset},
};
// clang-format on

} // namespace

class TestNVVaultMessages : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ResetTranslationEngine(); }

    // Every key in Italian, in English and, through the unit's translation file, in German.
    void everyKey_data() {
        AddCatalogueRows(QStringLiteral(COURTLOG_TEST_DATA "/NVVaultMessages.tsv"), kFunctions);
    }
    void everyKey() { CheckCatalogueRow(QStringLiteral("NVVaultMessages")); }
};

QTEST_GUILESS_MAIN(TestNVVaultMessages)
#include "tst_NVVaultMessages.moc"
