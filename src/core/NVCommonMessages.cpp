/*
 * Answers the library's common captions, file filters and error texts in the current language.
 * Each public function passes its own key to message(), which takes the row of kMessages at that
 * index and hands it, with the unit name, to NVMultiLanguage. No text is kept here between calls,
 * so each call looks its text up again. A new message needs a key, a row at the same position, a
 * function below and a row in the header's list.
 */
#include "core/NVCommonMessages.h"

#include "core/NVMultiLanguage.h"

#include <iterator>

namespace {

// Goes along with each lookup made from this table, so within the unit it is the key text of a row
// that tells one message from another.
constexpr QStringView kUnit = u"NVCommonMessages";

// One entry per key, in the order of the enumeration below.
enum Key {
    // Keys count from 0 and serve as row indexes: kStrYes is 0 and kErroreDefinizioneCampo, the
    // ninth, is 8. A key inserted in the middle shifts the later ones, so its row must go in at
    // the same place.
    kStrYes,
    kStrNo,
    kStrOk,
    kStrCancel,
    kStrHelp,
    kStrApply,
    kStrClose,
    kStrExit,
    kErroreDefinizioneCampo,
    kErroreUnassignedProp,
    kStringaXNonNelFormatoY,
    kValoreCampoErrato,
    kErrCopyFile,
    kErrDefaultDictNotFound,
    kTextFilter,
    kRtfFilter,
    kIniFilter,
    kExtFilesFilter,
    kAllFilesFilter,
    kAllImagesFilter,
    kAllDocsFilter,
    kDefaultDialogTitle,
    kSLibXML2NotIncluded,
    kFileNew,
    kFileOpen,
    kFileSaveAs,
    kFilePrint,
    kEditorCut,
    kEditorCopy,
    kEditorPaste,
    kEditorUndo,
    kEditorChangeFont,
    kUnsupportedFile,
    kLoadCaption,
    kSaveCaption,
    kShowCaption,
    kDeleteCaption,
    kLoadFromFile,
    kSaveToFile,
    kShowContent,
    kDeleteContent,
    kLookupCaption,
    kClearCaption,
    kInputValueCaption,
    kAddElement,
    kRemoveElement,
    kDeleteAll,
    kOpenSelection,
    kErrValueAlreadyExists,
    // Not a message: standing last, it equals the number of keys above it, so new keys must go
    // before it.
    kKeyCount
};

// Each row holds the key text, then the Italian and the English wording. Where a text has several
// "%s", both languages must name the arguments in the same order, because the caller fills them
// without knowing which language came back.
constexpr TMessageText kMessages[] = {
    {u"STR_YES", u"Sì", u"Yes"},
    {u"STR_NO", u"No", u"No"},
    {u"STR_OK", u"OK", u"OK"},
    {u"STR_CANCEL", u"Annulla", u"Cancel"},
    {u"STR_HELP", u"Aiuto", u"Help"},
    {u"STR_APPLY", u"Applica", u"Apply"},
    {u"STR_CLOSE", u"Chiudi", u"Close"},
    {u"STR_EXIT", u"Esci", u"Exit"},
    {u"ERRORE_DEFINIZIONE_CAMPO", u"Errore nella definizione dell'aspetto dei campi",
     u"Error in layouts field definition"},
    {u"ERRORE_UNASSIGNED_PROP", u"Proprietà \"%s\" del componente \"%s\" non assegnata",
     u"Property \"%s\" of component \"%s\" not assigned"},
    {u"STRINGA_X_NON_NEL_FORMATO_Y", u"La stringa \"%s\" non è nel formato \"%s\"",
     u"The string \"%s\" is not in the format \"%s\""},
    {u"VALORE_CAMPO_ERRATO", u"Valore \"%s\" del campo \"%s\" errato!",
     u"Value \"%s\" of field \"%s\" is wrong!"},
    {u"ERR_COPY_FILE", u"Impossibile copiare il file \"%s\" in \"%s\"", u"Cannot copy file \"%s\" as \"%s\""},
    {u"ERR_DEFAULT_DICT_NOT_FOUND", u"Dizionario Dati di default non assegnato",
     u"Default Data Dictionary not assigned"},
    {u"TEXT_FILTER", u"File di testo (*.txt)|*.txt", u"Text files (*.txt)|*.txt"},
    {u"RTF_FILTER", u"File RTF (*.rtf)|*.rtf", u"RTF files (*.rtf)|*.rtf"},
    {u"INI_FILTER", u"File di configurazione (*.ini)|*.ini", u"Configuration files (*.ini)|*.ini"},
    {u"EXT_FILES_FILTER", u"File di tipo %s|*.%s", u"%s file types|*.%s"},
    {u"ALL_FILES_FILTER", u"Tutti i file|*.*", u"All files|*.*"},
    {u"ALL_IMAGES_FILTER", u"Tutte le immagini (%s)|%s", u"All images files (%s)|%s"},
    {u"ALL_DOCS_FILTER", u"Tutti i documenti (%s)|%s", u"All documents (%s)|%s"},
    {u"DEFAULT_DIALOG_TITLE", u"Seleziona il file da aprire", u"Select the file to open"},
    {u"SLibXML2NotIncluded", u"Il supporto a LIBXML2 non è stato incluso nell'applicazione.",
     u"IBXML2 support is not included into the application"},
    {u"FILE_NEW", u"Nuovo file", u"New file"},
    {u"FILE_OPEN", u"Apri file...", u"Open file..."},
    {u"FILE_SAVE_AS", u"Salva file con nome...", u"Save file as..."},
    {u"FILE_PRINT", u"Stampa file...", u"Print file..."},
    {u"EDITOR_CUT", u"Taglia", u"Cut"},
    {u"EDITOR_COPY", u"Copia", u"Copy"},
    {u"EDITOR_PASTE", u"Incolla", u"Paste"},
    {u"EDITOR_UNDO", u"Ripristina", u"Undo"},
    {u"EDITOR_CHANGE_FONT", u"Cambia carattere...", u"Change font..."},
    {u"UNSUPPORTED_FILE", u"Formato file non supportato", u"Unsupported file format"},
    {u"LOAD_CAPTION", u"Carica", u"Load"},
    {u"SAVE_CAPTION", u"Salva", u"Save"},
    {u"SHOW_CAPTION", u"Mostra", u"View"},
    {u"DELETE_CAPTION", u"Cancella", u"Delete"},
    {u"LOAD_FROM_FILE", u"Carica da file...", u"Load from file..."},
    {u"SAVE_TO_FILE", u"Salva in un file...", u"Save to file..."},
    {u"SHOW_CONTENT", u"Mostra contenuto", u"Show content"},
    {u"DELETE_CONTENT", u"Cancella contenuto", u"Delete content"},
    {u"LOOKUP_CAPTION", u"Ispeziona riferimento", u"Lookup reference"},
    {u"CLEAR_CAPTION", u"Svuota riferimento", u"Clear reference"},
    {u"INPUT_VALUE_CAPTION", u"Inserimento valore da aggiungere", u"Input value to be added"},
    {u"ADD_ELEMENT", u"Aggiungi un valore", u"Add a value"},
    {u"REMOVE_ELEMENT", u"Rimuovi il valore selezionato", u"Remove selected value"},
    {u"DELETE_ALL", u"Svuota la lista dei valori", u"Clear the list of values"},
    {u"OPEN_SELECTION", u"Apri la maschera di selezione", u"Open selection form"},
    {u"ERR_VALUE_ALREADY_EXISTS", u"Il valore \"%s\" esiste già nella lista",
     u"Value \"%s\" already exists into list"},
};
// Stops the build when a key or a row is added without the other. It compares counts only: two
// swapped rows still compile, and their functions would then answer each other's text.
static_assert(std::size(kMessages) == kKeyCount);

// The key must be one of the real messages, since kKeyCount would index one past the last row.
QString message(Key key) {
    return NVMultiLanguage::GetMessage(kUnit, kMessages[key]);
}

} // namespace

namespace NVCommonMessages {

// The result is a string of its own, so a caption fetched before a change of language keeps its
// old wording until it is asked for again.
QString MsgStrYes() {
    return message(kStrYes);
}

QString MsgStrNo() {
    return message(kStrNo);
}

QString MsgStrOk() {
    return message(kStrOk);
}

QString MsgStrCancel() {
    return message(kStrCancel);
}

QString MsgStrHelp() {
    return message(kStrHelp);
}

QString MsgStrApply() {
    return message(kStrApply);
}

QString MsgStrClose() {
    return message(kStrClose);
}

QString MsgStrExit() {
    return message(kStrExit);
}

QString MsgErroreDefinizioneCampo() {
    return message(kErroreDefinizioneCampo);
}

// Two arguments: the property first, then the component it belongs to.
QString MsgErroreUnassignedProp() {
    return message(kErroreUnassignedProp);
}

// Two arguments: the string first, then the format it fails to match.
QString MsgStringaXNonNelFormatoY() {
    return message(kStringaXNonNelFormatoY);
}

// Two arguments: the value first, then the field that holds it.
QString MsgValoreCampoErrato() {
    return message(kValoreCampoErrato);
}

// Two arguments: the source file first, then the destination.
QString MsgErrCopyFile() {
    return message(kErrCopyFile);
}

QString MsgErrDefaultDictNotFound() {
    return message(kErrDefaultDictNotFound);
}

// A filter is a label and a pattern parted by "|". Only the label is translated; the pattern must
// stay the same in both languages, or the dialog would list other files.
QString MsgTextFilter() {
    return message(kTextFilter);
}

QString MsgRtfFilter() {
    return message(kRtfFilter);
}

QString MsgIniFilter() {
    return message(kIniFilter);
}

// Takes the extension twice and without its dot, which the format already has: "csv" and "csv"
// give "csv file types|*.csv" in English.
QString MsgExtFilesFilter() {
    return message(kExtFilesFilter);
}

QString MsgAllFilesFilter() {
    return message(kAllFilesFilter);
}

// Takes the pattern list twice, first for the label and then for the matching: "*.bmp;*.png" gives
// "All images files (*.bmp;*.png)|*.bmp;*.png" in English.
QString MsgAllImagesFilter() {
    return message(kAllImagesFilter);
}

// Takes the same pair of arguments as the images filter.
QString MsgAllDocsFilter() {
    return message(kAllDocsFilter);
}

QString MsgDefaultDialogTitle() {
    return message(kDefaultDialogTitle);
}

// The key text of this row is in mixed case, unlike the upper-case keys of the other rows, and
// must be spelled the same here and in the header.
QString MsgSLibXML2NotIncluded() {
    return message(kSLibXML2NotIncluded);
}

QString MsgFileNew() {
    return message(kFileNew);
}

QString MsgFileOpen() {
    return message(kFileOpen);
}

QString MsgFileSaveAs() {
    return message(kFileSaveAs);
}

QString MsgFilePrint() {
    return message(kFilePrint);
}

QString MsgEditorCut() {
    return message(kEditorCut);
}

QString MsgEditorCopy() {
    return message(kEditorCopy);
}

QString MsgEditorPaste() {
    return message(kEditorPaste);
}

QString MsgEditorUndo() {
    return message(kEditorUndo);
}

QString MsgEditorChangeFont() {
    return message(kEditorChangeFont);
}

QString MsgUnsupportedFile() {
    return message(kUnsupportedFile);
}

QString MsgLoadCaption() {
    return message(kLoadCaption);
}

QString MsgSaveCaption() {
    return message(kSaveCaption);
}

QString MsgShowCaption() {
    return message(kShowCaption);
}

QString MsgDeleteCaption() {
    return message(kDeleteCaption);
}

QString MsgLoadFromFile() {
    return message(kLoadFromFile);
}

QString MsgSaveToFile() {
    return message(kSaveToFile);
}

QString MsgShowContent() {
    return message(kShowContent);
}

QString MsgDeleteContent() {
    return message(kDeleteContent);
}

QString MsgLookupCaption() {
    return message(kLookupCaption);
}

QString MsgClearCaption() {
    return message(kClearCaption);
}

QString MsgInputValueCaption() {
    return message(kInputValueCaption);
}

QString MsgAddElement() {
    return message(kAddElement);
}

QString MsgRemoveElement() {
    return message(kRemoveElement);
}

QString MsgDeleteAll() {
    return message(kDeleteAll);
}

QString MsgOpenSelection() {
    return message(kOpenSelection);
}

// One argument, the value already in the list: "Rome" gives: Value "Rome" already exists into
// list.
QString MsgErrValueAlreadyExists() {
    return message(kErrValueAlreadyExists);
}

} // namespace NVCommonMessages
