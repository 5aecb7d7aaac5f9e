/*
 * Holds user-visible texts of the program in Italian and English and hands each one out through a
 * function of its own. An accessor passes its Key to message(), which uses it as an index into
 * kMessages and gives that row, with the unit name, to NVMultiLanguage::GetMessage; the answer
 * goes back unchanged. The enumeration and the table are parallel lists and must keep the same
 * order. Texts with %s or %d are templates: they are returned unfilled, and the caller completes
 * them with Format, as the checks in MScoringValidation.cpp do. The only data here is constant, so
 * the accessors need no particular order of calls.
 */
#include "model/QXConsts.h"

#include "core/NVMultiLanguage.h"

#include <iterator>

namespace {

// Passed to GetMessage with every row of this table. The view points at a string literal, which
// lives as long as the program, so it cannot dangle.
constexpr QStringView kUnit = u"QXConsts";

// One entry per key, in the order of the enumeration below.
enum Key {
    // No enumerator has an explicit value, so this one is 0 and each later one is its predecessor
    // plus one. A key added in the middle shifts all that follow, and its row has to go in at the
    // same place in kMessages.
    kResolutionTooSmall,
    kFontNotFound,
    kFinePartita,
    kTempoSucc,
    kPropriaSquadra,
    kSquadraAvversaria,
    kStrTimeout,
    kStrFalloTecnico,
    kStrRimbSquadra,
    kStrTempoExtra,
    kStrDurataTempo,
    kConfermaCancellazioneTimeout,
    kConfermaCancellazioneFalloTecnico,
    kConfermaCancellazioneRimbSquadra,
    kConfermaSospensionePartita,
    kConfermaRiattivazionePartita,
    kConfermaTempoExtra,
    kConfermaTerminePartita,
    kConfermaEspulsione,
    kConfermaInfortunio,
    kConfermaSalvataggio,
    kConfermaAzzeramento,
    kConfirmResetColors,
    kNuovaPartita,
    kGiocatoriInCampo,
    kGiocatoriInPanchina,
    kSquadraDialogFilter,
    kScoreDialogFilter,
    kConfermaAnnullaImg,
    kErrTroppiGiocatori,
    kElencoGiocatori,
    kDialogFilter,
    kStrPartita,
    kStrGiocatori,
    kStrGiocatoriavv,
    kStrAvversario,
    kStrScoring,
    kStrDaSvolgere,
    kStrInCorso,
    kStrIntervallo,
    kStrTerminata,
    kStrSospesa,
    kStrPanchina,
    kStrCampo,
    kStrFuori,
    kStrEspulso,
    kStrInfortunato,
    kTempo,
    kTsuppl,
    // The validation texts are not one unbroken run: the confirmation question and the roster size
    // texts stand among the headings. Only the position matters to the lookup, so the grouping
    // carries no meaning for the code.
    kErrDatiPartita,
    kErrDatiSquadra,
    kErrDatiGiocatori,
    kConfermaProsecuzione,
    kErrNumInfDisp,
    kErrNumPlusDisp,
    kErrDatiAvversario,
    kColoriMaglieIncompatibili,
    kSigleIncompatibili,
    kNomiIncompatibili,
    kErrDatiSquadre,
    kErrStessoNome,
    kErrStessoCodice,
    kErrStessaMaglia,
    kTitoloOpzioniDocOpenoffice,
    kTitoloOpzioniDocExcel,
    kTitoloOpzioniHtml,
    kTitoloOpzioniFo,
    kTitoloOpzioniPdf,
    kTitoloCountrySelect,
    kTitoloSceltaSquadra,
    kOperationInProgress,
    kEscToBreak,
    kOperationAborted,
    kGenerazioneMappeSquadra,
    kGenerazioneMappaGiocatore,
    kGenerazioneMappePartita,
    kRecuperoPartitaSalvataAuto,
    // From here to kOkAstDesc the keys name the descriptions of single player actions; the three
    // after them describe status and timer changes.
    kOkT1Desc,
    kKoT1Desc,
    kOkT2Desc,
    kKoT2Desc,
    kOkT3Desc,
    kKoT3Desc,
    kOkOffDesc,
    kOkDefDesc,
    kOkStDesc,
    kOkBsDesc,
    kKoPfDesc,
    kKoTfDesc,
    kKoToDesc,
    kKoBaDesc,
    kOkFaDesc,
    kOkAstDesc,
    kStatusGiocatoreDesc,
    kStatusPartitaDesc,
    kTimerPartitaDesc,
    kUnassignedGiocatore,
    kUnassignedSquadra,
    kRestartApplication,
    kConfirmChangeLanguage,
    kTiro,
    kNoTimerRefine,
    kStrStagione,
    kStrCampionato,
    kStrGiornata,
    kStrLuogo,
    kStrDataOra,
    kStrNumQuartiReg,
    kStrNumGioc,
    kStrNumGiocDisp,
    kStrDurTempoReg,
    kStrDurTempoSuppl,
    kStrCodice,
    kStrNumMaglia,
    kStrCognomeGioc,
    kStrNomeGioc,
    kStrNomeSquadra,
    kStrSigla,
    kStrColoreMaglia,
    kStrVisitWebsite,
    kStrRecentGames,
    kHintRecentGames,
    kErrAccesViolDesc,
    kStrAlltempi,
    kSessoMaschile,
    kSessoFemminile,
    kSessoMista,
    kTitoloOpzioniPartita,
    kOpzioniPartita,
    // Not a message but the number of keys above it, so it must stay last. Passing it to message()
    // would read one row past the end of the table.
    kKeyCount
};

// Each row holds the text's key, the Italian text and the English text. Format fills placeholders
// by position, so both languages of a row need the same placeholders, of the same types and in the
// same order. For example kFinePartita is 2 and so selects the third row, FINE_PARTITA. Rows have
// no link to their Key other than this position.
constexpr TMessageText kMessages[] = {
    {u"RESOLUTION_TOO_SMALL", u"Impossibile avviare Courtlog con una risoluzione video inferiore a 1024x768!",
     u"Cannot run application with a video resolution less than 1024x768!"},
    {u"FONT_NOT_FOUND", u"File del Font \"%s\" non trovato!", u"Font file \"%s\" not found!"},
    {u"FINE_PARTITA", u"Fine Partita", u"End of match"},
    {u"TEMPO_SUCC", u"Tempo successivo", u"Next quarter"},
    {u"PROPRIA_SQUADRA", u"Squadra", u"Team"},
    {u"SQUADRA_AVVERSARIA", u"Avversari", u"Opponent"},
    {u"STR_TIMEOUT", u"Time-out", u"Time-Out"},
    {u"STR_FALLO_TECNICO", u"Fallo tec.", u"Tecnic Foul"},
    {u"STR_RIMB_SQUADRA", u"Rimb.Squadra", u"Team Reb."},
    {u"STR_TEMPO_EXTRA", u"Tempo extra", u"Extratime"},
    {u"STR_DURATA_TEMPO", u"Durata Tempo (in minuti)", u"Quarter duration (minutes)"},
    {u"CONFERMA_CANCELLAZIONE_TIMEOUT", u"Confermi cancellazione del time-out selezionato (%s)?",
     u"Do you confirm deletion of the selected time-out (%s)?"},
    {u"CONFERMA_CANCELLAZIONE_FALLO_TECNICO", u"Confermi cancellazione del fallo tecnico selezionato (%s)?",
     u"Do you confirm deletion of the selected tecnical foul (%s)?"},
    {u"CONFERMA_CANCELLAZIONE_RIMB_SQUADRA",
     u"Confermi cancellazione del rimbalzo di squadra selezionato (%s)?",
     u"Do you confirm deletion of the selected team rebound (%s)?"},
    {u"CONFERMA_SOSPENSIONE_PARTITA", u"Attenzione: confermi sospensione partita?",
     u"Warning: do you confirm match suspension?"},
    {u"CONFERMA_RIATTIVAZIONE_PARTITA",
     u"Attenzione: confermi riattivazione di una partita sospesa o terminata?",
     u"Warning: do you confirm the re-activation of an ended or suspended game?"},
    {u"CONFERMA_TEMPO_EXTRA",
     u"Attenzione: confermi creazione di un nuovo tempo extra, anche se la partita è terminata?",
     u"Warning: do you really want to create an extra-time?"},
    {u"CONFERMA_TERMINE_PARTITA",
     u"Attenzione: l'ultimo tempo è terminato con una squadra in vantaggio: confermi termine partita?",
     u"Warning: the last quarter is finished with a leading team: do you confirm the end of the game?"},
    {u"CONFERMA_ESPULSIONE", u"Attenzione: confermi espulsione giocatore \"%s\"?",
     u"Warning: do you confirm the player expulsion \"%s\"?"},
    {u"CONFERMA_INFORTUNIO", u"Attenzione: confermi infortunio giocatore \"%s\"?",
     u"Warning: do you confirm the injury \"%s\"?"},
    {u"CONFERMA_SALVATAGGIO", u"Attenzione: la partita non è stata salvata: Vuoi salvarla?",
     u"Warning: the game is not saved yet: Do you want to save it?"},
    {u"CONFERMA_AZZERAMENTO", u"Attenzione: la partita verrà azzerata! Vuoi procedere?",
     u"Warning: this operation will reset the game, confirm?"},
    {u"CONFIRM_RESET_COLORS",
     u"Attenzione: confermi il ripristino dei colori degli elementi dell'applicazione?",
     u"Warning: do you confirm reset of the color of the application elements?"},
    {u"NUOVA_PARTITA", u"Nome file della nuova partita", u"New game filename"},
    {u"GIOCATORI_IN_CAMPO", u"%s: in campo", u"%s: on court"},
    {u"GIOCATORI_IN_PANCHINA", u"%s: Panchina", u"%s Substitutes"},
    {u"SQUADRA_DIALOG_FILTER", u"Squadre Courtlog (*.qxteam)|*.qxteam",
     u"Courtlog Teams (*.qxteam)|*.qxteam"},
    {u"SCORE_DIALOG_FILTER", u"Regole di Valutazione (*.qxscore)|*.qxscore",
     u"Evaluation rules (*.qxscore)|*.qxscore"},
    {u"CONFERMA_ANNULLA_IMG", u"Confermi lo \"Scollegamento\" dell'immagine?",
     u"Confirm \"Unlink\" of the image?"},
    {u"ERR_TROPPI_GIOCATORI",
     u"Impossibile aggiungere giocatori: è già stato raggiunto il numero massimo di %d",
     u"Impossible add players: you reached the maximum number of players (%d)"},
    {u"ELENCO_GIOCATORI", u"Elenco giocatori della squadra %s - N. convocati: %d",
     u"Roster %s - N. players: %d "},
    {u"DIALOG_FILTER", u"Partita Courtlog (*.qxgame)|*.qxgame", u"Courtlog game (*.qxgame)|*.qxgame"},
    {u"STR_PARTITA", u"Partita", u"game"},
    {u"STR_GIOCATORI", u"Giocatori", u"Players"},
    {u"STR_GIOCATORIAVV", u"Gioc.Avv.", u"Opp.Players"},
    {u"STR_AVVERSARIO", u"Avversario", u"Opponent"},
    {u"STR_SCORING", u"Regole", u"Rules"},
    {u"STR_da_svolgere", u"Partita da svolgere", u"game not played yet"},
    {u"STR_in_corso", u"Partita in corso", u"game in progress"},
    {u"STR_Intervallo", u"Intervallo", u"Break"},
    {u"STR_terminata", u"Partita terminata", u"Ended game"},
    {u"STR_sospesa", u"Partita sospesa", u"Suspended game"},
    {u"STR_panchina", u"In panchina", u"Substitutes"},
    {u"STR_campo", u"In campo", u"On court"},
    {u"STR_Fuori", u"Fuori per falli", u"Sent off by fouls"},
    {u"STR_Espulso", u"Espulso", u"Sent off"},
    {u"STR_Infortunato", u"Infortunato", u"Injuried"},
    {u"TEMPO", u"Tempo", u"Quarter"},
    {u"TSUPPL", u"T.Suppl.", u"Extra-time"},
    {u"ERR_DATI_PARTITA", u"Errore nei dati partita:\r\n%s", u"Error in game data:\r\n%s"},
    {u"ERR_DATI_SQUADRA", u"Errore nei dati della propria squadra:\r\n%s", u"Error in own team data:\r\n%s"},
    {u"ERR_DATI_GIOCATORI", u"Errore nei dati dei giocatori:\r\n%s", u"Error in players data:\r\n%s"},
    {u"CONFERMA_PROSECUZIONE", u"Proseguire ugualmente?", u"Go on?"},
    {u"ERR_NUM_INF_DISP",
     u"Numero giocatori imputati (%d) per la squadra \"%s\" minore dal numero richiesto (%d)",
     u"The number of the players (%d) of the team \"%s\" does not reach the minimum requested (%d)"},
    {u"ERR_NUM_PLUS_DISP",
     u"Numero giocatori imputati (%d) per la squadra \"%s\" maggiore dal numero richiesto (%d)",
     u"The number of the players (%d) of the team \"%s\" exceeds the maximum requested (%d)"},
    {u"ERR_DATI_AVVERSARIO", u"Errore nei dati della squadra avversaria incompleti:\r\n%s",
     u"Error: incomplete opponent team data:\r\n%s"},
    {u"COLORI_MAGLIE_INCOMPATIBILI", u"Il colore delle maglie delle due squadre deve essere diverso!",
     u"The colors of the jerseys of the two teams must be different!"},
    {u"SIGLE_INCOMPATIBILI", u"Le sigle delle due squadre devono essere diverse!",
     u"The labels of the two teams must be different!"},
    {u"NOMI_INCOMPATIBILI", u"I Nomi delle due squadre devono essere diversi!",
     u"The names of the two teams must be different!"},
    {u"ERR_DATI_SQUADRE", u"Errore nei dati delle squadre non compatibili\r\n%s",
     u"Error in game data non compatibiles\r\n%s"},
    {u"ERR_STESSO_NOME", u"I giocatori di codice \"%s\" e \"%s\" hanno lo stesso nome",
     u"Players with code \"%s\" and \"%s\" have the same name"},
    {u"ERR_STESSO_CODICE", u"\"%s\" e \"%s\" hanno lo stesso codice",
     u"\"%s\" and \"%s\" have the same code"},
    {u"ERR_STESSA_MAGLIA", u"I giocatori di codice \"%s\" e \"%s\" hanno la stessa maglia",
     u"Players with the code \"%s\" and \"%s\" have the same number"},
    {u"TITOLO_OPZIONI_DOC_OPENOFFICE", u"Scegli il modello di documento LibreOffice/OpenOffice",
     u"Choose LibreOffice/OpenOffice document template"},
    {u"TITOLO_OPZIONI_DOC_EXCEL", u"Scegli il modello di documento excel", u"Choose excel document template"},
    {u"TITOLO_OPZIONI_HTML", u"Scegli il modello di pagina HTML", u"Choose HTML page template"},
    {u"TITOLO_OPZIONI_FO", u"Scegli il modello di documento PDF", u"Choose PDF document template"},
    {u"TITOLO_OPZIONI_PDF", u"Scegli il modello di documento PDF", u"Choose PDF document template"},
    {u"TITOLO_COUNTRY_SELECT", u"Seleziona la nazione", u"Select country"},
    {u"TITOLO_SCELTA_SQUADRA", u"Scelta squadra", u"Team selection"},
    {u"OPERATION_IN_PROGRESS", u"Operazione in corso...", u"Operation in progress..."},
    {u"ESC_TO_BREAK", u"premi [Esc] per interrompere l'operazione", u"press [Esc] to stop the operation"},
    {u"OPERATION_ABORTED", u"Operazione interrotta dall'utente", u"Operation stopped by user"},
    {u"GENERAZIONE_MAPPE_SQUADRA", u"Generazione mappe di tiro della squadra %s",
     u"Generating the %s shooting-map"},
    {u"GENERAZIONE_MAPPA_GIOCATORE", u"Generazione mappa di tiro di %s", u"Generating %s shooting-map"},
    {u"GENERAZIONE_MAPPE_PARTITA", u"Generazione mappe di tiro della partita %s",
     u"Generating the %s game shooting-map"},
    {u"RECUPERO_PARTITA_SALVATA_AUTO", u"Attenzione: vuoi recuperare la partita salvata automaticamente?",
     u"Warning: do you want to rescue the auto-saved game?"},
    {u"OK_T1_DESC", u"Canestro dalla lunetta", u"Free throw"},
    {u"KO_T1_DESC", u"Errore dalla lunetta", u"Missed free throw"},
    {u"OK_T2_DESC", u"Canestro da 2", u"Field goal"},
    {u"KO_T2_DESC", u"Errore da 2", u"Missed 2 points throw"},
    {u"OK_T3_DESC", u"Canestro da 3", u"3 points throw"},
    {u"KO_T3_DESC", u"Errore da 3", u"Missed 3 points throw"},
    {u"OK_OFF_DESC", u"Rimbalzo offensivo", u"Offensive rebound"},
    {u"OK_DEF_DESC", u"Rimbalzo difensivo", u"Defenive rebound"},
    {u"OK_ST_DESC", u"Palla recuperata", u"Steal"},
    {u"OK_BS_DESC", u"Stoppata data", u"Block"},
    {u"KO_PF_DESC", u"Fallo commesso", u"Personal foul"},
    {u"KO_TF_DESC", u"Fallo tecnico", u"Tecnic foul"},
    {u"KO_TO_DESC", u"Palla persa", u"Tunover"},
    {u"KO_BA_DESC", u"Stoppata subìta", u"Block against"},
    {u"OK_FA_DESC", u"Fallo subìto", u"Foul against"},
    {u"OK_AST_DESC", u"Assist", u"Assist"},
    {u"STATUS_GIOCATORE_DESC", u"Cambio stato giocatore", u"Change player status"},
    {u"STATUS_PARTITA_DESC", u"Cambio stato partita", u"Change game status"},
    {u"TIMER_PARTITA_DESC", u"Avvio/arresto timer", u"Start/stop the timer"},
    {u"UNASSIGNED_GIOCATORE", u"Giocatore non selezionato", u"Player not selected"},
    {u"UNASSIGNED_SQUADRA", u"Squadra non selezionata", u"Player not selected"},
    {u"RESTART_APPLICATION",
     u"Attenzione: per applicare la lingua selezionata il programma verrà riavviato automaticamente!",
     u"Warning: to apply selected language the program will be restart automatically!"},
    {u"CONFIRM_CHANGE_LANGUAGE",
     u"Conferma la variazione della lingua?\n\rAttenzione: Per applicare la lingua selezionata il programma "
     u"verrà riavviato automaticamente!",
     u"Do you confirm the change of language?\n\rWarning: to apply selected language the program will be "
     u"restart automatically!"},
    {u"TIRO", u"Tiro", u"Shoot"},
    {u"NO_TIMER_REFINE",
     u"Impossibile correggere il tempo senza che tutti i giocatori siano schierati in campo",
     u"You cannot change timer if not all of players are on court"},
    {u"STR_STAGIONE", u"Stagione", u"Season"},
    {u"STR_CAMPIONATO", u"Campionato", u"Competition"},
    {u"STR_GIORNATA", u"Giornata", u"Turn/Day"},
    {u"STR_LUOGO", u"Luogo", u"Location"},
    {u"STR_DATA_ORA", u"Data ora", u"Date-Time"},
    {u"STR_NUM_QUARTI_REG", u"Numero tempi regolari", u"N° of regular quarters"},
    {u"STR_NUM_GIOC", u"N° convocati", u"N° of substitues"},
    {u"STR_NUM_GIOC_DISP", u"N° giocatori in campo", u"N° of players on court"},
    {u"STR_DUR_TEMPO_REG", u"Durata tempo regolare", u"Duration of Regular quarter"},
    {u"STR_DUR_TEMPO_SUPPL", u"Durata tempo suppl.", u"Extra time duration"},
    {u"STR_CODICE", u"Codice", u"Id"},
    {u"STR_NUM_MAGLIA", u"Numero maglia", u"Jersey Number"},
    {u"STR_COGNOME_GIOC", u"Cognome del giocatore", u"Player surname"},
    {u"STR_NOME_GIOC", u"Nome del giocatorie", u"Player name"},
    {u"STR_NOME_SQUADRA", u"Nome squadra", u"Team name"},
    {u"STR_SIGLA", u"Sigla squadra", u"Team label"},
    {u"STR_COLORE_MAGLIA", u"Colore maglia", u"Jersey color"},
    {u"STR_VISIT_WEBSITE", u"Clicca qui per visitare %s", u"Click here to visit %s"},
    {u"STR_RECENT_GAMES", u"Partite recenti...", u"Recent Games..."},
    {u"HINT_RECENT_GAMES", u"Apre una partita salvata di recente...", u"Opens a recent saved game..."},
    {u"ERR_ACCES_VIOL_DESC",
     u"Errore inatteso.\r\nSi consiglia di uscire e rieseguire il programma.\r\nSe l'errore persiste, "
     u"contattare il supporto tecnico.",
     u"Unexpected error.\r\nIt is reccomended to exit and reexecute the program.\r\nIf this error persists, "
     u"please contact our technical support."},
    {u"STR_ALLTEMPI", u"Tutti", u"All"},
    {u"SESSO_MASCHILE", u"Maschile", u"Male"},
    {u"SESSO_FEMMINILE", u"Femminile", u"Female"},
    {u"SESSO_MISTA", u"Mista", u"Mixed"},
    {u"TITOLO_OPZIONI_PARTITA", u"Scelta tipo partita", u"Choose game type"},
    {u"OPZIONI_PARTITA", u"Singola squadra\r\nDoppia squadra", u"Single team\r\nDouble team"},
};
// Stops the build when a key is added without a row or a row without a key. It compares the counts
// only: two rows swapped still compile, and each accessor would then show the other's text, so the
// order has to be kept by hand.
static_assert(std::size(kMessages) == kKeyCount);

// The unscoped enumerator converts to the row index without a cast or a range check, so the key
// must be one of those before kKeyCount. Key is local to this file, which leaves the accessors
// below as the only way in. Nothing is cached here: each call asks GetMessage again.
QString message(Key key) {
    return NVMultiLanguage::GetMessage(kUnit, kMessages[key]);
}

} // namespace

namespace QXConsts {

// The limit of 1024x768 is written into both texts, not filled in, so a change of the limit means
// editing both languages.
QString MsgResolutionTooSmall() {
    return message(kResolutionTooSmall);
}

// Template with one %s, the font file, which the text already puts in quotes; the caller should
// pass it without quotes.
QString MsgFontNotFound() {
    return message(kFontNotFound);
}

QString MsgFinePartita() {
    return message(kFinePartita);
}

QString MsgTempoSucc() {
    return message(kTempoSucc);
}

QString MsgPropriaSquadra() {
    return message(kPropriaSquadra);
}

QString MsgSquadraAvversaria() {
    return message(kSquadraAvversaria);
}

// This label and the next two are short forms, such as "Fallo tec."; the description of the
// technical foul as a player's action is the separate MsgKoTfDesc.
QString MsgStrTimeout() {
    return message(kStrTimeout);
}

QString MsgStrFalloTecnico() {
    return message(kStrFalloTecnico);
}

QString MsgStrRimbSquadra() {
    return message(kStrRimbSquadra);
}

QString MsgStrTempoExtra() {
    return message(kStrTempoExtra);
}

QString MsgStrDurataTempo() {
    return message(kStrDurataTempo);
}

// Template with one %s inside parentheses that tells which time-out is meant. The technical foul
// and team rebound questions below are built the same way, so all three must go through Format
// before they are shown.
QString MsgConfermaCancellazioneTimeout() {
    return message(kConfermaCancellazioneTimeout);
}

QString MsgConfermaCancellazioneFalloTecnico() {
    return message(kConfermaCancellazioneFalloTecnico);
}

QString MsgConfermaCancellazioneRimbSquadra() {
    return message(kConfermaCancellazioneRimbSquadra);
}

QString MsgConfermaSospensionePartita() {
    return message(kConfermaSospensionePartita);
}

// One question covers two cases, a suspended game and an ended one, so the caller need not choose
// a text by the game's status.
QString MsgConfermaRiattivazionePartita() {
    return message(kConfermaRiattivazionePartita);
}

QString MsgConfermaTempoExtra() {
    return message(kConfermaTempoExtra);
}

// The text itself states that the last quarter is over and that one team leads, so it only reads
// true when both hold; with a tied score it would tell the user something false.
QString MsgConfermaTerminePartita() {
    return message(kConfermaTerminePartita);
}

// Template with one %s for the player, placed in quotes by the text. MsgConfermaInfortunio takes
// the same single argument.
QString MsgConfermaEspulsione() {
    return message(kConfermaEspulsione);
}

QString MsgConfermaInfortunio() {
    return message(kConfermaInfortunio);
}

QString MsgConfermaSalvataggio() {
    return message(kConfermaSalvataggio);
}

QString MsgConfermaAzzeramento() {
    return message(kConfermaAzzeramento);
}

QString MsgConfirmResetColors() {
    return message(kConfirmResetColors);
}

QString MsgNuovaPartita() {
    return message(kNuovaPartita);
}

// Template with one %s at the start, before the words for the players on court. It is a heading,
// unlike MsgStrCampo, which is a plain status text without a placeholder.
QString MsgGiocatoriInCampo() {
    return message(kGiocatoriInCampo);
}

// Bench counterpart of MsgGiocatoriInCampo, again with one %s at the start; MsgStrPanchina is the
// plain status text.
QString MsgGiocatoriInPanchina() {
    return message(kGiocatoriInPanchina);
}

// A file dialog filter in two parts split by a bar: the description shown to the user, then the
// pattern that selects files. The extension stands in both parts and in both languages, so a
// change to it touches four places in the row. MsgScoreDialogFilter and MsgDialogFilter have the
// same form.
QString MsgSquadraDialogFilter() {
    return message(kSquadraDialogFilter);
}

QString MsgScoreDialogFilter() {
    return message(kScoreDialogFilter);
}

QString MsgConfermaAnnullaImg() {
    return message(kConfermaAnnullaImg);
}

// Template with one %d, the maximum number of players. With 12 the English text ends in "(12)".
// The limit is not fixed here; it comes from the caller.
QString MsgErrTroppiGiocatori() {
    return message(kErrTroppiGiocatori);
}

// Template with two arguments in this order: %s for the team, then %d for the number of players.
// Swapping them would hand a string to %d.
QString MsgElencoGiocatori() {
    return message(kElencoGiocatori);
}

QString MsgDialogFilter() {
    return message(kDialogFilter);
}

QString MsgStrPartita() {
    return message(kStrPartita);
}

QString MsgStrGiocatori() {
    return message(kStrGiocatori);
}

QString MsgStrGiocatoriavv() {
    return message(kStrGiocatoriavv);
}

QString MsgStrAvversario() {
    return message(kStrAvversario);
}

QString MsgStrScoring() {
    return message(kStrScoring);
}

// The first of the five game status texts, which run to MsgStrSospesa. They are complete texts
// without placeholders.
QString MsgStrDaSvolgere() {
    return message(kStrDaSvolgere);
}

QString MsgStrInCorso() {
    return message(kStrInCorso);
}

QString MsgStrIntervallo() {
    return message(kStrIntervallo);
}

QString MsgStrTerminata() {
    return message(kStrTerminata);
}

QString MsgStrSospesa() {
    return message(kStrSospesa);
}

// The first of the five player status texts, which run to MsgStrInfortunato.
QString MsgStrPanchina() {
    return message(kStrPanchina);
}

QString MsgStrCampo() {
    return message(kStrCampo);
}

// Out because of fouls, kept apart from MsgStrEspulso, which is for a player sent off; the two
// statuses have separate texts so the user can tell them apart.
QString MsgStrFuori() {
    return message(kStrFuori);
}

QString MsgStrEspulso() {
    return message(kStrEspulso);
}

QString MsgStrInfortunato() {
    return message(kStrInfortunato);
}

// The bare word for a quarter, with no placeholder, so a caller that wants to show a quarter's
// number has to join it on. The same goes for the extra time word in MsgTsuppl.
QString MsgTempo() {
    return message(kTempo);
}

QString MsgTsuppl() {
    return message(kTsuppl);
}

// Heading for the errors of the game's own fields. Its %s takes the whole text of the error list,
// and the line break before it puts the first error on a line of its own. CheckBeforePlay stops at
// this message, so the teams are not looked at until the game's data pass.
QString MsgErrDatiPartita() {
    return message(kErrDatiPartita);
}

// Same form as MsgErrDatiPartita, for the fields of the own team. CheckBeforePlay uses it only
// when the game's fields gave no error.
QString MsgErrDatiSquadra() {
    return message(kErrDatiSquadra);
}

// Serves two cases in CheckTeamPlayers: errors, where it becomes the whole message and stops the
// check, and warnings, where it is added to the message and play may still go on. It also serves
// both rosters, so the context, not the text, tells which team is meant. A new wording has to fit
// all of these.
QString MsgErrDatiGiocatori() {
    return message(kErrDatiGiocatori);
}

// Holds the question alone, with no blank or line break at its start, because withConfirmation
// puts one blank before it. A message "...\r\n" becomes "...\r\n Go on?". It is added only when
// warnings are left and no error ended the check.
QString MsgConfermaProsecuzione() {
    return message(kConfermaProsecuzione);
}

QString MsgErrNumInfDisp() {
    return message(kErrNumInfDisp);
}

QString MsgErrNumPlusDisp() {
    return message(kErrNumPlusDisp);
}

// Heading for the fields of the opposing team, checked after the own roster. If it is reached, it
// replaces the warnings gathered so far.
QString MsgErrDatiAvversario() {
    return message(kErrDatiAvversario);
}

// A complete sentence without placeholders: CheckBeforePlay adds it to the error list as it
// stands. The texts for equal labels and equal names below are used the same way, and up to three
// of them can appear together under MsgErrDatiSquadre.
QString MsgColoriMaglieIncompatibili() {
    return message(kColoriMaglieIncompatibili);
}

QString MsgSigleIncompatibili() {
    return message(kSigleIncompatibili);
}

QString MsgNomiIncompatibili() {
    return message(kNomiIncompatibili);
}

// Heading for the errors found by comparing the two teams. Its %s takes one to three lines, since
// the check collects equal names, jersey colors and labels before it reports.
QString MsgErrDatiSquadre() {
    return message(kErrDatiSquadre);
}

// Both %s take the players' codes, because the names are equal here and could not tell the two
// apart. Codes "P1" and "P2" give: Players with code "P1" and "P2" have the same name.
QString MsgErrStessoNome() {
    return message(kErrStessoNome);
}

// The reverse of MsgErrStessoNome: the codes are equal, so both %s take the players' descriptions.
// CheckPlayers compares without regard to case, so "p1" and "P1" count as the same code.
QString MsgErrStessoCodice() {
    return message(kErrStessoCodice);
}

QString MsgErrStessaMaglia() {
    return message(kErrStessaMaglia);
}

QString MsgTitoloOpzioniDocOpenoffice() {
    return message(kTitoloOpzioniDocOpenoffice);
}

QString MsgTitoloOpzioniDocExcel() {
    return message(kTitoloOpzioniDocExcel);
}

QString MsgTitoloOpzioniHtml() {
    return message(kTitoloOpzioniHtml);
}

// This text and MsgTitoloOpzioniPdf read the same in both languages but are separate rows; a new
// wording for one does not reach the other.
QString MsgTitoloOpzioniFo() {
    return message(kTitoloOpzioniFo);
}

QString MsgTitoloOpzioniPdf() {
    return message(kTitoloOpzioniPdf);
}

QString MsgTitoloCountrySelect() {
    return message(kTitoloCountrySelect);
}

QString MsgTitoloSceltaSquadra() {
    return message(kTitoloSceltaSquadra);
}

QString MsgOperationInProgress() {
    return message(kOperationInProgress);
}

QString MsgEscToBreak() {
    return message(kEscToBreak);
}

QString MsgOperationAborted() {
    return message(kOperationAborted);
}

// Template with one %s for the team. The player and game versions below also take one %s each, but
// its place in the sentence differs between Italian and English, so the text should not be built
// by joining parts.
QString MsgGenerazioneMappeSquadra() {
    return message(kGenerazioneMappeSquadra);
}

QString MsgGenerazioneMappaGiocatore() {
    return message(kGenerazioneMappaGiocatore);
}

QString MsgGenerazioneMappePartita() {
    return message(kGenerazioneMappePartita);
}

QString MsgRecuperoPartitaSalvataAuto() {
    return message(kRecuperoPartitaSalvataAuto);
}

// The action descriptions from here to MsgOkAstDesc are fixed texts without placeholders. Each
// shot has a pair, Ok for made and Ko for missed: this is the free throw made, MsgKoT1Desc the
// free throw missed.
QString MsgOkT1Desc() {
    return message(kOkT1Desc);
}

QString MsgKoT1Desc() {
    return message(kKoT1Desc);
}

QString MsgOkT2Desc() {
    return message(kOkT2Desc);
}

QString MsgKoT2Desc() {
    return message(kKoT2Desc);
}

QString MsgOkT3Desc() {
    return message(kOkT3Desc);
}

QString MsgKoT3Desc() {
    return message(kKoT3Desc);
}

QString MsgOkOffDesc() {
    return message(kOkOffDesc);
}

QString MsgOkDefDesc() {
    return message(kOkDefDesc);
}

QString MsgOkStDesc() {
    return message(kOkStDesc);
}

// A block made by the player; MsgKoBaDesc is the block suffered.
QString MsgOkBsDesc() {
    return message(kOkBsDesc);
}

// A foul the player commits; MsgOkFaDesc is the foul suffered, which stands on the Ok side.
QString MsgKoPfDesc() {
    return message(kKoPfDesc);
}

QString MsgKoTfDesc() {
    return message(kKoTfDesc);
}

QString MsgKoToDesc() {
    return message(kKoToDesc);
}

QString MsgKoBaDesc() {
    return message(kKoBaDesc);
}

QString MsgOkFaDesc() {
    return message(kOkFaDesc);
}

QString MsgOkAstDesc() {
    return message(kOkAstDesc);
}

QString MsgStatusGiocatoreDesc() {
    return message(kStatusGiocatoreDesc);
}

QString MsgStatusPartitaDesc() {
    return message(kStatusPartitaDesc);
}

QString MsgTimerPartitaDesc() {
    return message(kTimerPartitaDesc);
}

QString MsgUnassignedGiocatore() {
    return message(kUnassignedGiocatore);
}

QString MsgUnassignedSquadra() {
    return message(kUnassignedSquadra);
}

// Announces the restart without asking anything. MsgConfirmChangeLanguage carries the question and
// the same warning in one text, so showing both would warn the user twice.
QString MsgRestartApplication() {
    return message(kRestartApplication);
}

QString MsgConfirmChangeLanguage() {
    return message(kConfirmChangeLanguage);
}

QString MsgTiro() {
    return message(kTiro);
}

// Gives the reason for the refusal, which is that not every player is on court. The text does not
// say which team or how many are lacking.
QString MsgNoTimerRefine() {
    return message(kNoTimerRefine);
}

// From here to MsgStrColoreMaglia the texts are captions that the checks put into general messages
// such as "field required". They must read well inside another sentence, so they carry no closing
// punctuation. Season, competition, turn and place count as missing when only blanks are entered,
// because the check trims them.
QString MsgStrStagione() {
    return message(kStrStagione);
}

QString MsgStrCampionato() {
    return message(kStrCampionato);
}

QString MsgStrGiornata() {
    return message(kStrGiornata);
}

QString MsgStrLuogo() {
    return message(kStrLuogo);
}

// Names the date and time field, which the game's check reports as missing when the stored value
// is 0.
QString MsgStrDataOra() {
    return message(kStrDataOra);
}

// Used with the "zero" message, which the check also gives for a negative count.
QString MsgStrNumQuartiReg() {
    return message(kStrNumQuartiReg);
}

// Caption of Num_Players_Available, the roster size, although the similar name of the next
// accessor suggests otherwise. CheckTeamPlayers passes it too, so the roster warning names the
// field as the set-up does.
QString MsgStrNumGioc() {
    return message(kStrNumGioc);
}

// Caption of Num_Players, the players on court. When the court needs more than the roster has, the
// check passes this caption first and MsgStrNumGioc second: a roster of 4 with 5 on court fails
// because 4 < 5, and the message names the larger field first.
QString MsgStrNumGiocDisp() {
    return message(kStrNumGiocDisp);
}

QString MsgStrDurTempoReg() {
    return message(kStrDurTempoReg);
}

QString MsgStrDurTempoSuppl() {
    return message(kStrDurTempoSuppl);
}

// Caption of the player's code, reported as missing when it is empty.
QString MsgStrCodice() {
    return message(kStrCodice);
}

// Serves two checks: a player's negative number, reported as a missing field, and a team whose
// jersey and number have the same color, where it stands for the number beside MsgStrColoreMaglia.
// A new wording shows in both.
QString MsgStrNumMaglia() {
    return message(kStrNumMaglia);
}

QString MsgStrCognomeGioc() {
    return message(kStrCognomeGioc);
}

QString MsgStrNomeGioc() {
    return message(kStrNomeGioc);
}

// Caption of the team's description; like the label in MsgStrSigla, it counts as missing when it
// holds only blanks.
QString MsgStrNomeSquadra() {
    return message(kStrNomeSquadra);
}

QString MsgStrSigla() {
    return message(kStrSigla);
}

QString MsgStrColoreMaglia() {
    return message(kStrColoreMaglia);
}

// Template with one %s for what is to be visited. The name is not part of the text, so it is the
// caller's to supply.
QString MsgStrVisitWebsite() {
    return message(kStrVisitWebsite);
}

QString MsgStrRecentGames() {
    return message(kStrRecentGames);
}

QString MsgHintRecentGames() {
    return message(kHintRecentGames);
}

// Three sentences on three lines, split by line breaks inside the text, so the place that shows it
// must accept more than one line. It has no placeholder and therefore carries no detail of the
// error.
QString MsgErrAccesViolDesc() {
    return message(kErrAccesViolDesc);
}

QString MsgStrAlltempi() {
    return message(kStrAlltempi);
}

QString MsgSessoMaschile() {
    return message(kSessoMaschile);
}

QString MsgSessoFemminile() {
    return message(kSessoFemminile);
}

QString MsgSessoMista() {
    return message(kSessoMista);
}

QString MsgTitoloOpzioniPartita() {
    return message(kTitoloOpzioniPartita);
}

// Two choices in one text, one per line: single team first, double team second. The order is the
// same in both languages and has to stay so, since a choice taken by its line number would
// otherwise change its meaning with the language.
QString MsgOpzioniPartita() {
    return message(kOpzioniPartita);
}

} // namespace QXConsts
