/*
 * Answers the library's user-visible texts in Italian or English. Each public function hands one
 * Key to message(), which uses it as an index into kMessages and passes the row found there to
 * NVMultiLanguage::GetMessage together with the unit name. Nothing is cached here, so the text is
 * looked up again on each call. Key and kMessages are tied only by position, so a message is
 * added, moved or removed in both at the same place. Placeholders such as %s and %d come back
 * unfilled, because no arguments travel along this path.
 */
#include "core/NVLibMessages.h"

#include "core/NVMultiLanguage.h"

#include <iterator>

namespace {

// Goes with each lookup as the unit the text belongs to. It spells the name of the namespace
// below, and a change to either leaves the other as it was, as nothing in the code links them.
constexpr QStringView kUnit = u"NVLibMessages";

// One entry per key, in the order of the enumeration below.
enum Key {
    // The enumerators carry no explicit values, so they count up from 0 and serve directly as row
    // numbers: this one is 0, kNavigatorFirst is 1, kNavigatorFirstHint is 11. A key inserted in
    // the middle shifts the ones after it by one, and the rows of kMessages have to shift with
    // them.
    kImmaginiNonCompatibili,
    kNavigatorFirst,
    kNavigatorPrev,
    kNavigatorSucc,
    kNavigatorLast,
    kNavigatorNew,
    kNavigatorDelete,
    kNavigatorEdit,
    kNavigatorPost,
    kNavigatorCancel,
    kNavigatorRefresh,
    // The hints follow the captions in the same order, ten places further on: kNavigatorFirst is 1
    // and kNavigatorFirstHint 11, kNavigatorRefresh is 10 and kNavigatorRefreshHint 20. No code
    // computes one from the other, so the distance is free to change.
    kNavigatorFirstHint,
    kNavigatorPrevHint,
    kNavigatorSuccHint,
    kNavigatorLastHint,
    kNavigatorNewHint,
    kNavigatorDeleteHint,
    kNavigatorEditHint,
    kNavigatorPostHint,
    kNavigatorCancelHint,
    kNavigatorRefreshHint,
    kApplyUpdates,
    kApplyUpdatesHint,
    kCancelUpdates,
    kCancelUpdatesHint,
    kFileNotFound,
    kSaveToFile,
    kSaveToFileHint,
    kErrSavetofileCds,
    kWarningCancelUpdates,
    kErrMaxLength,
    kErrNumValues,
    kTimeLabel,
    kLayoutCampi,
    kConfermaCancellazione,
    kConfermaAbbandono,
    kImageNotFound,
    kErrNoChangeDir,
    kErrReadonlyField,
    kErrNoEditingDataset,
    kConfirmOverwrite,
    kCannotDeleteFile,
    kStrSearch,
    kStrSearchHint,
    kStrSearchValue,
    kStrSearchKeys,
    kStrSearchOptions,
    kStrCaseSensitive,
    kStrExactMatch,
    kStrOptions,
    kStrSelect,
    kStrAbout,
    kStrVersion,
    kStrMemoryAvail,
    kStrOre,
    kStrMinuti,
    kStrSecondi,
    kStrCaptionTextEditor,
    kStrCaptionRtfEditor,
    kSelectTheme,
    kThemeSelected,
    kThemePreviewValues,
    kLightThemes,
    kDarkThemes,
    kOperationInProgress,
    kFontSize,
    kStrPreview,
    // Not a message but the number of them: with 67 keys before it, numbered 0 to 66, its value is
    // 67. It has to stay last, since a key placed after it would not be counted and would index
    // past the end of the table.
    kKeyCount
};

// Each row holds the key text, the Italian text and the English text, and its position must equal
// the value of its Key. The functions below read their texts from here, so this is where a wording
// changes for them. Both languages of a row need the same placeholders in the same order, because
// the code that fills them in gets one text without being told which language it is.
constexpr TMessageText kMessages[] = {
    {u"IMMAGINI_NON_COMPATIBILI", u"Errore in fase di caricamento del file %s: non è compatibile!",
     u"Error loading file %s: incompatible format!"},
    {u"NAVIGATOR_FIRST", u"Primo", u"First"},
    {u"NAVIGATOR_PREV", u"Precedente", u"Prior"},
    {u"NAVIGATOR_SUCC", u"Successivo", u"Next"},
    {u"NAVIGATOR_LAST", u"Ultimo", u"Last"},
    {u"NAVIGATOR_NEW", u"Nuovo", u"New"},
    {u"NAVIGATOR_DELETE", u"Cancella", u"Delete"},
    {u"NAVIGATOR_EDIT", u"Modifica", u"Edit"},
    {u"NAVIGATOR_POST", u"Conferma", u"Confirm"},
    {u"NAVIGATOR_CANCEL", u"Abbandona", u"Cancel"},
    {u"NAVIGATOR_REFRESH", u"Aggiorna dati", u"Refresh data"},
    {u"NAVIGATOR_FIRST_HINT", u"Vai al primo record", u"Go to first record"},
    {u"NAVIGATOR_PREV_HINT", u"Vai al record precedente", u"Go to prior record"},
    {u"NAVIGATOR_SUCC_HINT", u"Vai al record successivo", u"Go to next record"},
    {u"NAVIGATOR_LAST_HINT", u"Vai all'ultimo record", u"Go to last record"},
    {u"NAVIGATOR_NEW_HINT", u"Nuovo record", u"New record"},
    {u"NAVIGATOR_DELETE_HINT", u"Cancella il record corrente", u"Delete current record"},
    {u"NAVIGATOR_EDIT_HINT", u"Modifica il record corrente", u"Edit current record"},
    {u"NAVIGATOR_POST_HINT", u"Conferma le modifiche effettuate", u"Confirm edits"},
    {u"NAVIGATOR_CANCEL_HINT", u"Abbandona le modifiche", u"Cancel edits"},
    {u"NAVIGATOR_REFRESH_HINT", u"Aggiorna i dati", u"Refresh data"},
    {u"APPLY_UPDATES", u"Memorizza", u"Store"},
    {u"APPLY_UPDATES_HINT", u"memorizza i dati", u"Store data"},
    {u"CANCEL_UPDATES", u"Ripristina", u"Undo"},
    {u"CANCEL_UPDATES_HINT", u"Ripristina le modifiche", u"Undo changes"},
    {u"FILE_NOT_FOUND", u"File \"%s\" non trovato", u"File \"%s\" not found"},
    {u"SAVE_TO_FILE", u"Salva...", u"Save..."},
    {u"SAVE_TO_FILE_HINT", u"Salva su file...", u"Save to file..."},
    {u"ERR_SAVETOFILE_CDS", u"Impossibile salvare i dati su file. Nome del file mancante",
     u"Cannot save data to file. File name not specified"},
    {u"WARNING_CANCEL_UPDATES", u"Confermi ripristino dati?", u"Confirm rollback changes?"},
    {u"ERR_MAX_LENGTH", u"La Proprietà MaxLength accetta solo valori positivi",
     u"MaxLength property accepts only positive values"},
    {u"ERR_NUM_VALUES", u"Impossibile impostare NumberValues senza elementi",
     u"Cannot set NumberValues without elements"},
    {u"TIME_LABEL", u"Ora:", u"Time:"},
    {u"LAYOUT_CAMPI", u"Modifica layout campi", u"Change fields layout"},
    {u"CONFERMA_CANCELLAZIONE", u"Confermi Cancellazione?", u"Confirm deletion?"},
    {u"CONFERMA_ABBANDONO", u"Abbandoni modifiche effettuate?", u"Cancel changes?"},
    {u"IMAGE_NOT_FOUND", u"?\"%s\"?", u"?\"%s\"?"},
    {u"ERR_NO_CHANGE_DIR", u"Attenzione: Non è possibile salvare i dati in una cartella differente",
     u"Warning: is not possible to save data in a different folder"},
    {u"ERR_READONLY_FIELD", u"Impossibile modificare un campo di sola lettura",
     u"Cannot edit a read-only field"},
    {u"ERR_NO_EDITING_DATASET", u"Impossibile editare il campo se non si è in fase di inserimento/modifica",
     u"Cannot edit field if you aren't in edit state"},
    {u"CONFIRM_OVERWRITE", u"Confermi la sovrascrittura del file \"%s\"?",
     u"confirm overwrite of file \"%s\"?"},
    {u"CANNOT_DELETE_FILE",
     u"Impossibile cancellare il file \"%s\". Probabilmente è già aperto o utilizzato da un'altra "
     u"applicazione.",
     u"Cannot delete file \"%s\". Probably it is opened and used by another application"},
    {u"STR_SEARCH", u"Cerca", u"Search"},
    {u"STR_SEARCH_HINT", u"Cerca nella tabella", u"Search in table"},
    {u"STR_SEARCH_VALUE", u"Valore da cercare", u"Search value"},
    {u"STR_SEARCH_KEYS", u"Chiavi di ricerca", u"Search keys"},
    {u"STR_SEARCH_OPTIONS", u"Opzioni di ricerca", u"Search options"},
    {u"STR_CASE_SENSITIVE", u"Controlla maiuscole/minuscole", u"Case sensitive"},
    {u"STR_EXACT_MATCH", u"Corrispondenza esatta", u"Exact match"},
    {u"STR_OPTIONS", u"Opzioni", u"Options"},
    {u"STR_SELECT", u"Seleziona", u"Select"},
    {u"STR_ABOUT", u"Informazioni su", u"About"},
    {u"STR_VERSION", u"Versione %d.%d (Build %d.%d)", u"Version %d.%d (Build %d.%d)"},
    {u"STR_MEMORY_AVAIL", u"Memoria disponibile:", u"Memory available:"},
    {u"STR_ORE", u"Ore", u"Hour"},
    {u"STR_MINUTI", u"Minuti", u"Minutes"},
    {u"STR_SECONDI", u"Secondi", u"Seconds"},
    {u"STR_CAPTION_TEXT_EDITOR", u"Editor di testo", u"Text Editor"},
    {u"STR_CAPTION_RTF_EDITOR", u"Editor di documento", u"Document Editor"},
    {u"SELECT_THEME", u"Seleziona il tema (chiaro o scuro)", u"Select theme (light or dark)"},
    {u"THEME_SELECTED", u"Nuovo tema selezionato: %s", u"New selected theme: %s"},
    {u"THEME_PREVIEW_VALUES",
     u"File\r\nModifica\r\nVisualizza\r\nAiuto\r\nEditor "
     u"testo\r\nNormale\r\nSelezionato\r\nPremuto\r\nDisabilitato\r\nObbligatorio\r\nSola "
     u"lettura\r\nSpunta\r\nPag. 1\r\nPag. 2\r\nPag. 3\r\n",
     u"File\r\nEdit\r\nView\r\nHelp\r\nText "
     u"editor\r\nNormal\r\nHot\r\nPressed\r\nDisabled\r\nRequired\r\nReadonly\r\nCheck\r\nPage 1\r\nPage "
     u"2\r\nPage 3\r\n"},
    {u"LIGHT_THEMES", u"Temi chiari", u"Light themes"},
    {u"DARK_THEMES", u"Temi scuri", u"Dark Themes"},
    {u"OPERATION_IN_PROGRESS", u"Operazione in corso...", u"Operation in progress"},
    {u"FONT_SIZE", u"Dimensione Font: %d", u"Font Size: %d"},
    {u"STR_PREVIEW", u"Anteprima", u"Preview"},
};
// Stops the build when a key has no row or a row has no key: a 68th key without its row would
// compare 67 with 68. It compares the counts only. Two swapped rows still compile, and then two
// functions answer each other's text.
static_assert(std::size(kMessages) == kKeyCount);

// The one place where a key becomes a text. The index is not checked at run time, so the key must
// be one of the real messages: kKeyCount is also of type Key, but it would read one row past the
// end. The function stays in the unnamed namespace with Key, which keeps the numbering private to
// this source and free to change without touching callers.
QString message(Key key) {
    return NVMultiLanguage::GetMessage(kUnit, kMessages[key]);
}

} // namespace

namespace NVLibMessages {

// The text contains %s for the file name, which the caller has to fill in before showing it.
QString MsgImmaginiNonCompatibili() {
    return message(kImmaginiNonCompatibili);
}

// Traced through: kNavigatorFirst is 1, kMessages[1] is the NAVIGATOR_FIRST row, and GetMessage
// gets its pair "Primo" and "First" to answer from.
QString MsgNavigatorFirst() {
    return message(kNavigatorFirst);
}

QString MsgNavigatorPrev() {
    return message(kNavigatorPrev);
}

QString MsgNavigatorSucc() {
    return message(kNavigatorSucc);
}

QString MsgNavigatorLast() {
    return message(kNavigatorLast);
}

QString MsgNavigatorNew() {
    return message(kNavigatorNew);
}

QString MsgNavigatorDelete() {
    return message(kNavigatorDelete);
}

QString MsgNavigatorEdit() {
    return message(kNavigatorEdit);
}

QString MsgNavigatorPost() {
    return message(kNavigatorPost);
}

// Separate from MsgCancelUpdates: this one reads row 9, "Abbandona" or "Cancel", the other row 23,
// "Ripristina" or "Undo".
QString MsgNavigatorCancel() {
    return message(kNavigatorCancel);
}

QString MsgNavigatorRefresh() {
    return message(kNavigatorRefresh);
}

// Has a row of its own and is not built from the caption, so rewording MsgNavigatorFirst leaves
// this hint as it was. The same holds for the other hints.
QString MsgNavigatorFirstHint() {
    return message(kNavigatorFirstHint);
}

QString MsgNavigatorPrevHint() {
    return message(kNavigatorPrevHint);
}

QString MsgNavigatorSuccHint() {
    return message(kNavigatorSuccHint);
}

QString MsgNavigatorLastHint() {
    return message(kNavigatorLastHint);
}

QString MsgNavigatorNewHint() {
    return message(kNavigatorNewHint);
}

QString MsgNavigatorDeleteHint() {
    return message(kNavigatorDeleteHint);
}

QString MsgNavigatorEditHint() {
    return message(kNavigatorEditHint);
}

QString MsgNavigatorPostHint() {
    return message(kNavigatorPostHint);
}

QString MsgNavigatorCancelHint() {
    return message(kNavigatorCancelHint);
}

// In English this reads the same as MsgNavigatorRefresh, "Refresh data", but the Italian texts
// differ ("Aggiorna i dati" against "Aggiorna dati"), so the two rows cannot be merged.
QString MsgNavigatorRefreshHint() {
    return message(kNavigatorRefreshHint);
}

QString MsgApplyUpdates() {
    return message(kApplyUpdates);
}

QString MsgApplyUpdatesHint() {
    return message(kApplyUpdatesHint);
}

QString MsgCancelUpdates() {
    return message(kCancelUpdates);
}

QString MsgCancelUpdatesHint() {
    return message(kCancelUpdatesHint);
}

// The quotation marks around %s are part of the text, so the name goes in bare: data.xml gives
// File "data.xml" not found.
QString MsgFileNotFound() {
    return message(kFileNotFound);
}

QString MsgSaveToFile() {
    return message(kSaveToFile);
}

QString MsgSaveToFileHint() {
    return message(kSaveToFileHint);
}

QString MsgErrSavetofileCds() {
    return message(kErrSavetofileCds);
}

// Only the wording of the question. Showing it and acting on the answer is up to the caller, as
// with the other confirmation texts here.
QString MsgWarningCancelUpdates() {
    return message(kWarningCancelUpdates);
}

QString MsgErrMaxLength() {
    return message(kErrMaxLength);
}

QString MsgErrNumValues() {
    return message(kErrNumValues);
}

// Ends with its colon and has no placeholder, so the time itself has to be shown or appended
// separately.
QString MsgTimeLabel() {
    return message(kTimeLabel);
}

QString MsgLayoutCampi() {
    return message(kLayoutCampi);
}

QString MsgConfermaCancellazione() {
    return message(kConfermaCancellazione);
}

QString MsgConfermaAbbandono() {
    return message(kConfermaAbbandono);
}

// Both languages hold the same text, a quoted %s between question marks: logo becomes ?"logo"?.
QString MsgImageNotFound() {
    return message(kImageNotFound);
}

QString MsgErrNoChangeDir() {
    return message(kErrNoChangeDir);
}

QString MsgErrReadonlyField() {
    return message(kErrReadonlyField);
}

QString MsgErrNoEditingDataset() {
    return message(kErrNoEditingDataset);
}

// Takes the bare file name for %s, as the quotation marks are already in the text.
QString MsgConfirmOverwrite() {
    return message(kConfirmOverwrite);
}

// The Italian text is split over two adjacent literals that the compiler joins. The space before
// the split belongs to the sentence; without it the last two words would run together. The %s
// takes the bare file name, already quoted by the text.
QString MsgCannotDeleteFile() {
    return message(kCannotDeleteFile);
}

QString MsgStrSearch() {
    return message(kStrSearch);
}

QString MsgStrSearchHint() {
    return message(kStrSearchHint);
}

QString MsgStrSearchValue() {
    return message(kStrSearchValue);
}

QString MsgStrSearchKeys() {
    return message(kStrSearchKeys);
}

QString MsgStrSearchOptions() {
    return message(kStrSearchOptions);
}

QString MsgStrCaseSensitive() {
    return message(kStrCaseSensitive);
}

QString MsgStrExactMatch() {
    return message(kStrExactMatch);
}

QString MsgStrOptions() {
    return message(kStrOptions);
}

QString MsgStrSelect() {
    return message(kStrSelect);
}

QString MsgStrAbout() {
    return message(kStrAbout);
}

// Needs four integers, in the order they appear: two for the version and two for the build. The
// values 3, 1, 0 and 25 give "Version 3.1 (Build 0.25)".
QString MsgStrVersion() {
    return message(kStrVersion);
}

QString MsgStrMemoryAvail() {
    return message(kStrMemoryAvail);
}

QString MsgStrOre() {
    return message(kStrOre);
}

QString MsgStrMinuti() {
    return message(kStrMinuti);
}

QString MsgStrSecondi() {
    return message(kStrSecondi);
}

QString MsgStrCaptionTextEditor() {
    return message(kStrCaptionTextEditor);
}

QString MsgStrCaptionRtfEditor() {
    return message(kStrCaptionRtfEditor);
}

QString MsgSelectTheme() {
    return message(kSelectTheme);
}

// The %s stands for the name of the chosen theme, which the caller supplies.
QString MsgThemeSelected() {
    return message(kThemeSelected);
}

// One string that carries fifteen lines, each ended by a carriage return and line feed, the last
// one included. Splitting it on that pair while keeping empty parts therefore yields a sixteenth,
// empty item. Both languages list their lines in the same order, so a line can be picked by its
// position; a line added or moved in one language has to be added or moved in the other.
QString MsgThemePreviewValues() {
    return message(kThemePreviewValues);
}

QString MsgLightThemes() {
    return message(kLightThemes);
}

QString MsgDarkThemes() {
    return message(kDarkThemes);
}

QString MsgOperationInProgress() {
    return message(kOperationInProgress);
}

// The %d takes the size as an integer: 12 gives "Font Size: 12".
QString MsgFontSize() {
    return message(kFontSize);
}

// Reads the last row, number 66. A message appended after it needs its key between kStrPreview and
// kKeyCount and its row at the end of kMessages.
QString MsgStrPreview() {
    return message(kStrPreview);
}

} // namespace NVLibMessages
