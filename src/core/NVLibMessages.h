#pragma once

#include <QString>

// The texts of the library's navigators, search and editor forms, file and dataset errors and the
// theme selection, each answered in the current language.
namespace NVLibMessages {

QString MsgImmaginiNonCompatibili();
QString MsgNavigatorFirst();
QString MsgNavigatorPrev();
QString MsgNavigatorSucc();
QString MsgNavigatorLast();
QString MsgNavigatorNew();
QString MsgNavigatorDelete();
QString MsgNavigatorEdit();
QString MsgNavigatorPost();
QString MsgNavigatorCancel();
QString MsgNavigatorRefresh();
QString MsgNavigatorFirstHint();
QString MsgNavigatorPrevHint();
QString MsgNavigatorSuccHint();
QString MsgNavigatorLastHint();
QString MsgNavigatorNewHint();
QString MsgNavigatorDeleteHint();
QString MsgNavigatorEditHint();
QString MsgNavigatorPostHint();
QString MsgNavigatorCancelHint();
QString MsgNavigatorRefreshHint();
QString MsgApplyUpdates();
QString MsgApplyUpdatesHint();
QString MsgCancelUpdates();
QString MsgCancelUpdatesHint();
QString MsgFileNotFound();
QString MsgSaveToFile();
QString MsgSaveToFileHint();
QString MsgErrSavetofileCds();
QString MsgWarningCancelUpdates();
QString MsgErrMaxLength();
QString MsgErrNumValues();
QString MsgTimeLabel();
QString MsgLayoutCampi();
QString MsgConfermaCancellazione();
QString MsgConfermaAbbandono();
QString MsgImageNotFound();
QString MsgErrNoChangeDir();
QString MsgErrReadonlyField();
QString MsgErrNoEditingDataset();
QString MsgConfirmOverwrite();
QString MsgCannotDeleteFile();
QString MsgStrSearch();
QString MsgStrSearchHint();
QString MsgStrSearchValue();
QString MsgStrSearchKeys();
QString MsgStrSearchOptions();
QString MsgStrCaseSensitive();
QString MsgStrExactMatch();
QString MsgStrOptions();
QString MsgStrSelect();
QString MsgStrAbout();
QString MsgStrVersion();
QString MsgStrMemoryAvail();
QString MsgStrOre();
QString MsgStrMinuti();
QString MsgStrSecondi();
QString MsgStrCaptionTextEditor();
QString MsgStrCaptionRtfEditor();
QString MsgSelectTheme();
QString MsgThemeSelected();
QString MsgThemePreviewValues();
QString MsgLightThemes();
QString MsgDarkThemes();
QString MsgOperationInProgress();
QString MsgFontSize();
QString MsgStrPreview();

} // namespace NVLibMessages
