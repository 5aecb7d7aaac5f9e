/*
 * Offers one function for each common message, declared from a single list. A row of the list
 * gives the function name, the key text, the Italian wording and the English wording, and the list
 * applies to each row whatever macro it receives as X. The function bodies stand in
 * NVCommonMessages.cpp and answer from a table there that repeats the keys and wordings, so a
 * message is added or reworded in both places. A text with "%s" comes back unfilled, and the
 * caller must supply its arguments in the order in which the markers stand.
 */
#pragma once

#include "core/NVMessageCatalogue.h"

// The common texts of the library: captions of the standard buttons and commands, file-dialog
// filters and the errors of fields and formats. Each function answers its text in the current
// language; texts with "%s" are formats whose arguments the caller supplies.
// clang-format off
#define NV_COMMON_MESSAGES_CATALOGUE(X) \
    X(MsgStrYes, "STR_YES", u"Sì", u"Yes") \
    X(MsgStrNo, "STR_NO", u"No", u"No") \
    X(MsgStrOk, "STR_OK", u"OK", u"OK") \
    X(MsgStrCancel, "STR_CANCEL", u"Annulla", u"Cancel") \
    X(MsgStrHelp, "STR_HELP", u"Aiuto", u"Help") \
    X(MsgStrApply, "STR_APPLY", u"Applica", u"Apply") \
    X(MsgStrClose, "STR_CLOSE", u"Chiudi", u"Close") \
    X(MsgStrExit, "STR_EXIT", u"Esci", u"Exit") \
    X(MsgErroreDefinizioneCampo, "ERRORE_DEFINIZIONE_CAMPO", \
      u"Errore nella definizione dell'aspetto dei campi", \
      u"Error in layouts field definition") \
    X(MsgErroreUnassignedProp, "ERRORE_UNASSIGNED_PROP", \
      u"Proprietà \"%s\" del componente \"%s\" non assegnata", \
      u"Property \"%s\" of component \"%s\" not assigned") \
    X(MsgStringaXNonNelFormatoY, "STRINGA_X_NON_NEL_FORMATO_Y", \
      u"La stringa \"%s\" non è nel formato \"%s\"", \
      u"The string \"%s\" is not in the format \"%s\"") \
    X(MsgValoreCampoErrato, "VALORE_CAMPO_ERRATO", u"Valore \"%s\" del campo \"%s\" errato!", \
      u"Value \"%s\" of field \"%s\" is wrong!") \
    X(MsgErrCopyFile, "ERR_COPY_FILE", u"Impossibile copiare il file \"%s\" in \"%s\"", \
      u"Cannot copy file \"%s\" as \"%s\"") \
    X(MsgErrDefaultDictNotFound, "ERR_DEFAULT_DICT_NOT_FOUND", u"Dizionario Dati di default non assegnato", \
      u"Default Data Dictionary not assigned") \
    X(MsgTextFilter, "TEXT_FILTER", u"File di testo (*.txt)|*.txt", u"Text files (*.txt)|*.txt") \
    X(MsgRtfFilter, "RTF_FILTER", u"File RTF (*.rtf)|*.rtf", u"RTF files (*.rtf)|*.rtf") \
    X(MsgIniFilter, "INI_FILTER", u"File di configurazione (*.ini)|*.ini", \
      u"Configuration files (*.ini)|*.ini") \
    X(MsgExtFilesFilter, "EXT_FILES_FILTER", u"File di tipo %s|*.%s", u"%s file types|*.%s") \
    X(MsgAllFilesFilter, "ALL_FILES_FILTER", u"Tutti i file|*.*", u"All files|*.*") \
    X(MsgAllImagesFilter, "ALL_IMAGES_FILTER", u"Tutte le immagini (%s)|%s", u"All images files (%s)|%s") \
    X(MsgAllDocsFilter, "ALL_DOCS_FILTER", u"Tutti i documenti (%s)|%s", u"All documents (%s)|%s") \
    X(MsgDefaultDialogTitle, "DEFAULT_DIALOG_TITLE", u"Seleziona il file da aprire", \
      u"Select the file to open") \
    X(MsgSLibXML2NotIncluded, "SLibXML2NotIncluded", \
      u"Il supporto a LIBXML2 non è stato incluso nell'applicazione.", \
      u"IBXML2 support is not included into the application") \
    X(MsgFileNew, "FILE_NEW", u"Nuovo file", u"New file") \
    X(MsgFileOpen, "FILE_OPEN", u"Apri file...", u"Open file...") \
    X(MsgFileSaveAs, "FILE_SAVE_AS", u"Salva file con nome...", u"Save file as...") \
    X(MsgFilePrint, "FILE_PRINT", u"Stampa file...", u"Print file...") \
    X(MsgEditorCut, "EDITOR_CUT", u"Taglia", u"Cut") \
    X(MsgEditorCopy, "EDITOR_COPY", u"Copia", u"Copy") \
    X(MsgEditorPaste, "EDITOR_PASTE", u"Incolla", u"Paste") \
    X(MsgEditorUndo, "EDITOR_UNDO", u"Ripristina", u"Undo") \
    X(MsgEditorChangeFont, "EDITOR_CHANGE_FONT", u"Cambia carattere...", u"Change font...") \
    X(MsgUnsupportedFile, "UNSUPPORTED_FILE", u"Formato file non supportato", u"Unsupported file format") \
    X(MsgLoadCaption, "LOAD_CAPTION", u"Carica", u"Load") \
    X(MsgSaveCaption, "SAVE_CAPTION", u"Salva", u"Save") \
    X(MsgShowCaption, "SHOW_CAPTION", u"Mostra", u"View") \
    X(MsgDeleteCaption, "DELETE_CAPTION", u"Cancella", u"Delete") \
    X(MsgLoadFromFile, "LOAD_FROM_FILE", u"Carica da file...", u"Load from file...") \
    X(MsgSaveToFile, "SAVE_TO_FILE", u"Salva in un file...", u"Save to file...") \
    X(MsgShowContent, "SHOW_CONTENT", u"Mostra contenuto", u"Show content") \
    X(MsgDeleteContent, "DELETE_CONTENT", u"Cancella contenuto", u"Delete content") \
    X(MsgLookupCaption, "LOOKUP_CAPTION", u"Ispeziona riferimento", u"Lookup reference") \
    X(MsgClearCaption, "CLEAR_CAPTION", u"Svuota riferimento", u"Clear reference") \
    X(MsgInputValueCaption, "INPUT_VALUE_CAPTION", u"Inserimento valore da aggiungere", \
      u"Input value to be added") \
    X(MsgAddElement, "ADD_ELEMENT", u"Aggiungi un valore", u"Add a value") \
    X(MsgRemoveElement, "REMOVE_ELEMENT", u"Rimuovi il valore selezionato", u"Remove selected value") \
    X(MsgDeleteAll, "DELETE_ALL", u"Svuota la lista dei valori", u"Clear the list of values") \
    X(MsgOpenSelection, "OPEN_SELECTION", u"Apri la maschera di selezione", u"Open selection form") \
    X(MsgErrValueAlreadyExists, "ERR_VALUE_ALREADY_EXISTS", u"Il valore \"%s\" esiste già nella lista", \
      u"Value \"%s\" already exists into list")
// clang-format on

namespace NVCommonMessages {

// The list is passed by its bare name, so the declaring macro can supply the X that turns each row
// into a declaration. The line stands inside the namespace because the bodies are defined in
// NVCommonMessages too: the row MsgStrYes pairs with MsgStrYes() there. A row whose name has no
// matching body still compiles, and the mistake shows only when a caller is linked. The order of
// the columns matters, since X receives them by position: with the two wordings exchanged, both
// would still be valid literals and the compiler would not object.
NV_DECLARE_MESSAGE_CATALOGUE(NV_COMMON_MESSAGES_CATALOGUE);

} // namespace NVCommonMessages
