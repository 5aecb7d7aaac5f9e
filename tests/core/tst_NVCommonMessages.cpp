#include "core/NVCommonMessages.h"

#include "core/MessageCatalogueCheck.h"
#include "core/NVLibMessages.h"

#include <QTest>

namespace {

// clang-format off
const CatalogueFunction kFunctions[] = {
    {"STR_YES", NVCommonMessages::MsgStrYes},
    {"STR_NO", NVCommonMessages::MsgStrNo},
    {"STR_OK", NVCommonMessages::MsgStrOk},
    {"STR_CANCEL", NVCommonMessages::MsgStrCancel},
    {"STR_HELP", NVCommonMessages::MsgStrHelp},
    {"STR_APPLY", NVCommonMessages::MsgStrApply},
    {"STR_CLOSE", NVCommonMessages::MsgStrClose},
    {"STR_EXIT", NVCommonMessages::MsgStrExit},
    {"ERRORE_DEFINIZIONE_CAMPO", NVCommonMessages::MsgErroreDefinizioneCampo},
    {"ERRORE_UNASSIGNED_PROP", NVCommonMessages::MsgErroreUnassignedProp},
    {"STRINGA_X_NON_NEL_FORMATO_Y", NVCommonMessages::MsgStringaXNonNelFormatoY},
    {"VALORE_CAMPO_ERRATO", NVCommonMessages::MsgValoreCampoErrato},
    {"ERR_COPY_FILE", NVCommonMessages::MsgErrCopyFile},
    {"ERR_DEFAULT_DICT_NOT_FOUND", NVCommonMessages::MsgErrDefaultDictNotFound},
    {"TEXT_FILTER", NVCommonMessages::MsgTextFilter},
    {"RTF_FILTER", NVCommonMessages::MsgRtfFilter},
    {"INI_FILTER", NVCommonMessages::MsgIniFilter},
    {"EXT_FILES_FILTER", NVCommonMessages::MsgExtFilesFilter},
    {"ALL_FILES_FILTER", NVCommonMessages::MsgAllFilesFilter},
    {"ALL_IMAGES_FILTER", NVCommonMessages::MsgAllImagesFilter},
    {"ALL_DOCS_FILTER", NVCommonMessages::MsgAllDocsFilter},
    {"DEFAULT_DIALOG_TITLE", NVCommonMessages::MsgDefaultDialogTitle},
    {"SLibXML2NotIncluded", NVCommonMessages::MsgSLibXML2NotIncluded},
    {"FILE_NEW", NVCommonMessages::MsgFileNew},
    {"FILE_OPEN", NVCommonMessages::MsgFileOpen},
    {"FILE_SAVE_AS", NVCommonMessages::MsgFileSaveAs},
    {"FILE_PRINT", NVCommonMessages::MsgFilePrint},
    {"EDITOR_CUT", NVCommonMessages::MsgEditorCut},
    {"EDITOR_COPY", NVCommonMessages::MsgEditorCopy},
    {"EDITOR_PASTE", NVCommonMessages::MsgEditorPaste},
    {"EDITOR_UNDO", NVCommonMessages::MsgEditorUndo},
    {"EDITOR_CHANGE_FONT", NVCommonMessages::MsgEditorChangeFont},
    {"UNSUPPORTED_FILE", NVCommonMessages::MsgUnsupportedFile},
    {"LOAD_CAPTION", NVCommonMessages::MsgLoadCaption},
    {"SAVE_CAPTION", NVCommonMessages::MsgSaveCaption},
    {"SHOW_CAPTION", NVCommonMessages::MsgShowCaption},
    {"DELETE_CAPTION", NVCommonMessages::MsgDeleteCaption},
    {"LOAD_FROM_FILE", NVCommonMessages::MsgLoadFromFile},
    {"SAVE_TO_FILE", NVCommonMessages::MsgSaveToFile},
    {"SHOW_CONTENT", NVCommonMessages::MsgShowContent},
    {"DELETE_CONTENT", NVCommonMessages::MsgDeleteContent},
    {"LOOKUP_CAPTION", NVCommonMessages::MsgLookupCaption},
    {"CLEAR_CAPTION", NVCommonMessages::MsgClearCaption},
    {"INPUT_VALUE_CAPTION", NVCommonMessages::MsgInputValueCaption},
    {"ADD_ELEMENT", NVCommonMessages::MsgAddElement},
    {"REMOVE_ELEMENT", NVCommonMessages::MsgRemoveElement},
    {"DELETE_ALL", NVCommonMessages::MsgDeleteAll},
    {"OPEN_SELECTION", NVCommonMessages::MsgOpenSelection},
    {"ERR_VALUE_ALREADY_EXISTS", NVCommonMessages::MsgErrValueAlreadyExists},
};
// clang-format on

} // namespace

class TestNVCommonMessages : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ResetTranslationEngine(); }

    // Every key in Italian, in English and, through the unit's translation file, in German.
    void everyKey_data() {
        AddCatalogueRows(QStringLiteral(COURTLOG_TEST_DATA "/NVCommonMessages.tsv"), kFunctions);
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
