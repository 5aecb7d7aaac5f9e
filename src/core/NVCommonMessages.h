#pragma once

#include <QString>

// The common texts of the library: captions of the standard buttons and commands, file-dialog
// filters and the errors of fields and formats. Each function answers its text in the current
// language; texts with "%s" are formats whose arguments the caller supplies.
namespace NVCommonMessages {

QString MsgStrYes();
QString MsgStrNo();
QString MsgStrOk();
QString MsgStrCancel();
QString MsgStrHelp();
QString MsgStrApply();
QString MsgStrClose();
QString MsgStrExit();
QString MsgErroreDefinizioneCampo();
QString MsgErroreUnassignedProp();
QString MsgStringaXNonNelFormatoY();
QString MsgValoreCampoErrato();
QString MsgErrCopyFile();
QString MsgErrDefaultDictNotFound();
QString MsgTextFilter();
QString MsgRtfFilter();
QString MsgIniFilter();
QString MsgExtFilesFilter();
QString MsgAllFilesFilter();
QString MsgAllImagesFilter();
QString MsgAllDocsFilter();
QString MsgDefaultDialogTitle();
QString MsgSLibXML2NotIncluded();
QString MsgFileNew();
QString MsgFileOpen();
QString MsgFileSaveAs();
QString MsgFilePrint();
QString MsgEditorCut();
QString MsgEditorCopy();
QString MsgEditorPaste();
QString MsgEditorUndo();
QString MsgEditorChangeFont();
QString MsgUnsupportedFile();
QString MsgLoadCaption();
QString MsgSaveCaption();
QString MsgShowCaption();
QString MsgDeleteCaption();
QString MsgLoadFromFile();
QString MsgSaveToFile();
QString MsgShowContent();
QString MsgDeleteContent();
QString MsgLookupCaption();
QString MsgClearCaption();
QString MsgInputValueCaption();
QString MsgAddElement();
QString MsgRemoveElement();
QString MsgDeleteAll();
QString MsgOpenSelection();
QString MsgErrValueAlreadyExists();

} // namespace NVCommonMessages
