/*
 * Holds the messages as rows of one list macro and declares a function for each row. The list
 * produces no code by itself: it applies the macro given as X to each row, and that macro picks
 * the arguments it needs. Keys are plain literals without the u prefix, because the catalogue
 * macros both join them to u"" and store them as const char*. Each row but the last ends in a
 * backslash, and a // comment inside the list would swallow the rows after it, since the lines are
 * joined before comments are removed.
 */
#pragma once

#include "core/NVMessageCatalogue.h"

// The texts of the library's navigators, search and editor forms, file and dataset errors and the
// theme selection, each answered in the current language.
// clang-format off
#define NV_LIB_MESSAGES_CATALOGUE(X) \
    X(MsgImmaginiNonCompatibili, "IMMAGINI_NON_COMPATIBILI", \
      u"Errore in fase di caricamento del file %s: non è compatibile!", \
      u"Error loading file %s: incompatible format!") \
    X(MsgNavigatorFirst, "NAVIGATOR_FIRST", u"Primo", u"First") \
    X(MsgNavigatorPrev, "NAVIGATOR_PREV", u"Precedente", u"Prior") \
    X(MsgNavigatorSucc, "NAVIGATOR_SUCC", u"Successivo", u"Next") \
    X(MsgNavigatorLast, "NAVIGATOR_LAST", u"Ultimo", u"Last") \
    X(MsgNavigatorNew, "NAVIGATOR_NEW", u"Nuovo", u"New") \
    X(MsgNavigatorDelete, "NAVIGATOR_DELETE", u"Cancella", u"Delete") \
    X(MsgNavigatorEdit, "NAVIGATOR_EDIT", u"Modifica", u"Edit") \
    X(MsgNavigatorPost, "NAVIGATOR_POST", u"Conferma", u"Confirm") \
    X(MsgNavigatorCancel, "NAVIGATOR_CANCEL", u"Abbandona", u"Cancel") \
    X(MsgNavigatorRefresh, "NAVIGATOR_REFRESH", u"Aggiorna dati", u"Refresh data") \
    X(MsgNavigatorFirstHint, "NAVIGATOR_FIRST_HINT", u"Vai al primo record", u"Go to first record") \
    X(MsgNavigatorPrevHint, "NAVIGATOR_PREV_HINT", u"Vai al record precedente", u"Go to prior record") \
    X(MsgNavigatorSuccHint, "NAVIGATOR_SUCC_HINT", u"Vai al record successivo", u"Go to next record") \
    X(MsgNavigatorLastHint, "NAVIGATOR_LAST_HINT", u"Vai all'ultimo record", u"Go to last record") \
    X(MsgNavigatorNewHint, "NAVIGATOR_NEW_HINT", u"Nuovo record", u"New record") \
    X(MsgNavigatorDeleteHint, "NAVIGATOR_DELETE_HINT", u"Cancella il record corrente", \
      u"Delete current record") \
    X(MsgNavigatorEditHint, "NAVIGATOR_EDIT_HINT", u"Modifica il record corrente", u"Edit current record") \
    X(MsgNavigatorPostHint, "NAVIGATOR_POST_HINT", u"Conferma le modifiche effettuate", u"Confirm edits") \
    X(MsgNavigatorCancelHint, "NAVIGATOR_CANCEL_HINT", u"Abbandona le modifiche", u"Cancel edits") \
    X(MsgNavigatorRefreshHint, "NAVIGATOR_REFRESH_HINT", u"Aggiorna i dati", u"Refresh data") \
    X(MsgApplyUpdates, "APPLY_UPDATES", u"Memorizza", u"Store") \
    X(MsgApplyUpdatesHint, "APPLY_UPDATES_HINT", u"memorizza i dati", u"Store data") \
    X(MsgCancelUpdates, "CANCEL_UPDATES", u"Ripristina", u"Undo") \
    X(MsgCancelUpdatesHint, "CANCEL_UPDATES_HINT", u"Ripristina le modifiche", u"Undo changes") \
    X(MsgFileNotFound, "FILE_NOT_FOUND", u"File \"%s\" non trovato", u"File \"%s\" not found") \
    X(MsgXslDocumentNoRoot, "XSL_DOCUMENT_NO_ROOT", u"Il documento non ha un elemento radice", \
      u"The document has no root element") \
    X(MsgXslStylesheetNoRoot, "XSL_STYLESHEET_NO_ROOT", u"Il foglio di stile non ha un elemento radice", \
      u"The stylesheet has no root element") \
    X(MsgXslNotCompiled, "XSL_NOT_COMPILED", u"Impossibile compilare il foglio di stile", \
      u"The stylesheet cannot be compiled") \
    X(MsgXslTransformFailed, "XSL_TRANSFORM_FAILED", u"La trasformazione non è riuscita", \
      u"The transformation failed") \
    X(MsgXslResultNotWritten, "XSL_RESULT_NOT_WRITTEN", u"Impossibile scrivere il risultato", \
      u"The result cannot be written") \
    X(MsgXslInFile, "XSL_IN_FILE", u"%s nel file %s", u"%s in file %s") \
    X(MsgErrZipTooManyEntries, "ERR_ZIP_TOO_MANY_ENTRIES", \
      u"Impossibile estrarre \"%s\": l'archivio contiene più di %d elementi", \
      u"Cannot unpack \"%s\": the archive holds more than %d entries") \
    X(MsgErrZipTooLarge, "ERR_ZIP_TOO_LARGE", \
      u"Impossibile estrarre \"%s\": il contenuto dell'archivio supera %d byte", \
      u"Cannot unpack \"%s\": the archive's content is larger than %d bytes") \
    X(MsgSaveToFile, "SAVE_TO_FILE", u"Salva...", u"Save...") \
    X(MsgSaveToFileHint, "SAVE_TO_FILE_HINT", u"Salva su file...", u"Save to file...") \
    X(MsgErrSavetofileCds, "ERR_SAVETOFILE_CDS", \
      u"Impossibile salvare i dati su file. Nome del file mancante", \
      u"Cannot save data to file. File name not specified") \
    X(MsgWarningCancelUpdates, "WARNING_CANCEL_UPDATES", u"Confermi ripristino dati?", \
      u"Confirm rollback changes?") \
    X(MsgErrMaxLength, "ERR_MAX_LENGTH", u"La Proprietà MaxLength accetta solo valori positivi", \
      u"MaxLength property accepts only positive values") \
    X(MsgErrNumValues, "ERR_NUM_VALUES", u"Impossibile impostare NumberValues senza elementi", \
      u"Cannot set NumberValues without elements") \
    X(MsgErrExpressionTooDeep, "ERR_EXPRESSION_TOO_DEEP", \
      u"Espressione troppo annidata: al massimo %d livelli di parentesi e segni", \
      u"Expression nested too deeply: at most %d levels of parentheses and signs") \
    X(MsgTimeLabel, "TIME_LABEL", u"Ora:", u"Time:") \
    X(MsgLayoutCampi, "LAYOUT_CAMPI", u"Modifica layout campi", u"Change fields layout") \
    X(MsgConfermaCancellazione, "CONFERMA_CANCELLAZIONE", u"Confermi Cancellazione?", u"Confirm deletion?") \
    X(MsgConfermaAbbandono, "CONFERMA_ABBANDONO", u"Abbandoni modifiche effettuate?", u"Cancel changes?") \
    X(MsgImageNotFound, "IMAGE_NOT_FOUND", u"?\"%s\"?", u"?\"%s\"?") \
    X(MsgErrNoChangeDir, "ERR_NO_CHANGE_DIR", \
      u"Attenzione: Non è possibile salvare i dati in una cartella differente", \
      u"Warning: is not possible to save data in a different folder") \
    X(MsgErrReadonlyField, "ERR_READONLY_FIELD", u"Impossibile modificare un campo di sola lettura", \
      u"Cannot edit a read-only field") \
    X(MsgErrNoEditingDataset, "ERR_NO_EDITING_DATASET", \
      u"Impossibile editare il campo se non si è in fase di inserimento/modifica", \
      u"Cannot edit field if you aren't in edit state") \
    X(MsgConfirmOverwrite, "CONFIRM_OVERWRITE", u"Confermi la sovrascrittura del file \"%s\"?", \
      u"confirm overwrite of file \"%s\"?") \
    X(MsgCannotDeleteFile, "CANNOT_DELETE_FILE", \
      u"Impossibile cancellare il file \"%s\". Probabilmente è già aperto o utilizzato da un'altra " \
      u"applicazione.", \
      u"Cannot delete file \"%s\". Probably it is opened and used by another application") \
    X(MsgStrSearch, "STR_SEARCH", u"Cerca", u"Search") \
    X(MsgStrSearchHint, "STR_SEARCH_HINT", u"Cerca nella tabella", u"Search in table") \
    X(MsgStrSearchValue, "STR_SEARCH_VALUE", u"Valore da cercare", u"Search value") \
    X(MsgStrSearchKeys, "STR_SEARCH_KEYS", u"Chiavi di ricerca", u"Search keys") \
    X(MsgStrSearchOptions, "STR_SEARCH_OPTIONS", u"Opzioni di ricerca", u"Search options") \
    X(MsgStrCaseSensitive, "STR_CASE_SENSITIVE", u"Controlla maiuscole/minuscole", u"Case sensitive") \
    X(MsgStrExactMatch, "STR_EXACT_MATCH", u"Corrispondenza esatta", u"Exact match") \
    X(MsgStrOptions, "STR_OPTIONS", u"Opzioni", u"Options") \
    X(MsgStrSelect, "STR_SELECT", u"Seleziona", u"Select") \
    X(MsgStrAbout, "STR_ABOUT", u"Informazioni su", u"About") \
    X(MsgStrVersion, "STR_VERSION", u"Versione %d.%d (Build %d.%d)", u"Version %d.%d (Build %d.%d)") \
    X(MsgStrDocument, "STR_DOCUMENT", u"Documento", u"Document") \
    X(MsgStrMemoryAvail, "STR_MEMORY_AVAIL", u"Memoria disponibile:", u"Memory available:") \
    X(MsgStrOre, "STR_ORE", u"Ore", u"Hour") \
    X(MsgStrMinuti, "STR_MINUTI", u"Minuti", u"Minutes") \
    X(MsgStrSecondi, "STR_SECONDI", u"Secondi", u"Seconds") \
    X(MsgStrCaptionTextEditor, "STR_CAPTION_TEXT_EDITOR", u"Editor di testo", u"Text Editor") \
    X(MsgStrCaptionRtfEditor, "STR_CAPTION_RTF_EDITOR", u"Editor di documento", u"Document Editor") \
    X(MsgSelectTheme, "SELECT_THEME", u"Seleziona il tema (chiaro o scuro)", \
      u"Select theme (light or dark)") \
    X(MsgThemeSelected, "THEME_SELECTED", u"Nuovo tema selezionato: %s", u"New selected theme: %s") \
    X(MsgThemePreviewValues, "THEME_PREVIEW_VALUES", \
      u"File\r\nModifica\r\nVisualizza\r\nAiuto\r\nEditor " \
      u"testo\r\nNormale\r\nSelezionato\r\nPremuto\r\nDisabilitato\r\nObbligatorio\r\nSola " \
      u"lettura\r\nSpunta\r\nPag. 1\r\nPag. 2\r\nPag. 3\r\n", \
      u"File\r\nEdit\r\nView\r\nHelp\r\nText " \
      u"editor\r\nNormal\r\nHot\r\nPressed\r\nDisabled\r\nRequired\r\nReadonly\r\nCheck\r\nPage 1\r\nPage " \
      u"2\r\nPage 3\r\n") \
    X(MsgLightThemes, "LIGHT_THEMES", u"Temi chiari", u"Light themes") \
    X(MsgDarkThemes, "DARK_THEMES", u"Temi scuri", u"Dark Themes") \
    X(MsgOperationInProgress, "OPERATION_IN_PROGRESS", u"Operazione in corso...", u"Operation in progress") \
    X(MsgFontSize, "FONT_SIZE", u"Dimensione Font: %d", u"Font Size: %d") \
    X(MsgStrPreview, "STR_PREVIEW", u"Anteprima", u"Preview")
// clang-format on

namespace NVLibMessages {

// Expands the list with NV_CATALOGUE_DECLARATION, which keeps only the function name: the row of
// MsgFontSize becomes QString MsgFontSize(); and its key and texts are dropped. Rewording a text
// therefore leaves these declarations unchanged, while renaming or removing a row breaks the
// callers of that function at compile time. The macro ends with the declaration of
// MessageCatalogue() without a semicolon, so the one written here completes it. The line has to
// stand inside the namespace, as the macro opens none itself and the functions would otherwise be
// declared globally.
NV_DECLARE_MESSAGE_CATALOGUE(NV_LIB_MESSAGES_CATALOGUE);

} // namespace NVLibMessages
