#include "core/NVLibMessages.h"

#include "core/MessageCatalogueCheck.h"

#include <QTest>

namespace {

// clang-format off
const CatalogueFunction kFunctions[] = {
    {"IMMAGINI_NON_COMPATIBILI", NVLibMessages::MsgImmaginiNonCompatibili},
    {"NAVIGATOR_FIRST", NVLibMessages::MsgNavigatorFirst},
    {"NAVIGATOR_PREV", NVLibMessages::MsgNavigatorPrev},
    {"NAVIGATOR_SUCC", NVLibMessages::MsgNavigatorSucc},
    {"NAVIGATOR_LAST", NVLibMessages::MsgNavigatorLast},
    {"NAVIGATOR_NEW", NVLibMessages::MsgNavigatorNew},
    {"NAVIGATOR_DELETE", NVLibMessages::MsgNavigatorDelete},
    {"NAVIGATOR_EDIT", NVLibMessages::MsgNavigatorEdit},
    {"NAVIGATOR_POST", NVLibMessages::MsgNavigatorPost},
    {"NAVIGATOR_CANCEL", NVLibMessages::MsgNavigatorCancel},
    {"NAVIGATOR_REFRESH", NVLibMessages::MsgNavigatorRefresh},
    {"NAVIGATOR_FIRST_HINT", NVLibMessages::MsgNavigatorFirstHint},
    {"NAVIGATOR_PREV_HINT", NVLibMessages::MsgNavigatorPrevHint},
    {"NAVIGATOR_SUCC_HINT", NVLibMessages::MsgNavigatorSuccHint},
    {"NAVIGATOR_LAST_HINT", NVLibMessages::MsgNavigatorLastHint},
    {"NAVIGATOR_NEW_HINT", NVLibMessages::MsgNavigatorNewHint},
    {"NAVIGATOR_DELETE_HINT", NVLibMessages::MsgNavigatorDeleteHint},
    {"NAVIGATOR_EDIT_HINT", NVLibMessages::MsgNavigatorEditHint},
    {"NAVIGATOR_POST_HINT", NVLibMessages::MsgNavigatorPostHint},
    {"NAVIGATOR_CANCEL_HINT", NVLibMessages::MsgNavigatorCancelHint},
    {"NAVIGATOR_REFRESH_HINT", NVLibMessages::MsgNavigatorRefreshHint},
    {"APPLY_UPDATES", NVLibMessages::MsgApplyUpdates},
    {"APPLY_UPDATES_HINT", NVLibMessages::MsgApplyUpdatesHint},
    {"CANCEL_UPDATES", NVLibMessages::MsgCancelUpdates},
    {"CANCEL_UPDATES_HINT", NVLibMessages::MsgCancelUpdatesHint},
    {"FILE_NOT_FOUND", NVLibMessages::MsgFileNotFound},
    {"SAVE_TO_FILE", NVLibMessages::MsgSaveToFile},
    {"SAVE_TO_FILE_HINT", NVLibMessages::MsgSaveToFileHint},
    {"ERR_SAVETOFILE_CDS", NVLibMessages::MsgErrSavetofileCds},
    {"WARNING_CANCEL_UPDATES", NVLibMessages::MsgWarningCancelUpdates},
    {"ERR_MAX_LENGTH", NVLibMessages::MsgErrMaxLength},
    {"ERR_NUM_VALUES", NVLibMessages::MsgErrNumValues},
    {"TIME_LABEL", NVLibMessages::MsgTimeLabel},
    {"LAYOUT_CAMPI", NVLibMessages::MsgLayoutCampi},
    {"CONFERMA_CANCELLAZIONE", NVLibMessages::MsgConfermaCancellazione},
    {"CONFERMA_ABBANDONO", NVLibMessages::MsgConfermaAbbandono},
    {"IMAGE_NOT_FOUND", NVLibMessages::MsgImageNotFound},
    {"ERR_NO_CHANGE_DIR", NVLibMessages::MsgErrNoChangeDir},
    {"ERR_READONLY_FIELD", NVLibMessages::MsgErrReadonlyField},
    {"ERR_NO_EDITING_DATASET", NVLibMessages::MsgErrNoEditingDataset},
    {"CONFIRM_OVERWRITE", NVLibMessages::MsgConfirmOverwrite},
    {"CANNOT_DELETE_FILE", NVLibMessages::MsgCannotDeleteFile},
    {"STR_SEARCH", NVLibMessages::MsgStrSearch},
    {"STR_SEARCH_HINT", NVLibMessages::MsgStrSearchHint},
    {"STR_SEARCH_VALUE", NVLibMessages::MsgStrSearchValue},
    {"STR_SEARCH_KEYS", NVLibMessages::MsgStrSearchKeys},
    {"STR_SEARCH_OPTIONS", NVLibMessages::MsgStrSearchOptions},
    {"STR_CASE_SENSITIVE", NVLibMessages::MsgStrCaseSensitive},
    {"STR_EXACT_MATCH", NVLibMessages::MsgStrExactMatch},
    {"STR_OPTIONS", NVLibMessages::MsgStrOptions},
    {"STR_SELECT", NVLibMessages::MsgStrSelect},
    {"STR_ABOUT", NVLibMessages::MsgStrAbout},
    {"STR_VERSION", NVLibMessages::MsgStrVersion},
    {"STR_MEMORY_AVAIL", NVLibMessages::MsgStrMemoryAvail},
    {"STR_ORE", NVLibMessages::MsgStrOre},
    {"STR_MINUTI", NVLibMessages::MsgStrMinuti},
    {"STR_SECONDI", NVLibMessages::MsgStrSecondi},
    {"STR_CAPTION_TEXT_EDITOR", NVLibMessages::MsgStrCaptionTextEditor},
    {"STR_CAPTION_RTF_EDITOR", NVLibMessages::MsgStrCaptionRtfEditor},
    {"SELECT_THEME", NVLibMessages::MsgSelectTheme},
    {"THEME_SELECTED", NVLibMessages::MsgThemeSelected},
    {"THEME_PREVIEW_VALUES", NVLibMessages::MsgThemePreviewValues},
    {"LIGHT_THEMES", NVLibMessages::MsgLightThemes},
    {"DARK_THEMES", NVLibMessages::MsgDarkThemes},
    {"OPERATION_IN_PROGRESS", NVLibMessages::MsgOperationInProgress},
    {"FONT_SIZE", NVLibMessages::MsgFontSize},
    {"STR_PREVIEW", NVLibMessages::MsgStrPreview},
};
// clang-format on

} // namespace

class TestNVLibMessages : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ResetTranslationEngine(); }

    // Every key in Italian, in English and, through the unit's translation file, in German.
    void everyKey_data() {
        AddCatalogueRows(QStringLiteral(COURTLOG_TEST_DATA "/NVLibMessages.tsv"), kFunctions);
    }
    void everyKey() { CheckCatalogueRow(QStringLiteral("NVLibMessages")); }
};

QTEST_GUILESS_MAIN(TestNVLibMessages)
#include "tst_NVLibMessages.moc"
