/*
 * Keeps the application's fixed texts in one macro list and declares them from it inside a
 * namespace, next to a small flag set that says what an on-court view reloads. Each list entry
 * joins an identifier, a string key, the Italian text and the English text, in that order, so a
 * text and its translation are edited side by side. The two texts of an entry carry the same
 * placeholders in the same order, which lets a caller fill either language with one set of
 * arguments. The list is one logical line held together by trailing backslashes: an entry added
 * after the last one needs a backslash on the line before it, and a "//" comment inside would
 * swallow every entry after it.
 */
#pragma once

#include "core/NVMessageCatalogue.h"

#include <QFlags>

// What a player's on-court view reloads besides its texts.
enum TRefreshMode { rmUpdatePhoto = 0x1, rmUpdateMap = 0x2 };
// TRefreshModes is a QFlags set, so each mode has to keep a bit of its own: photo and map together
// give 0x1 | 0x2 = 0x3, and a further mode would take 0x4, since 0x3 would read as both existing
// ones. The empty set is valid and asks for neither photo nor map. The operators declared next
// make rmUpdatePhoto | rmUpdateMap yield a TRefreshModes; without them the result is a plain int,
// which does not convert implicitly to the set. They need the set's type, so they must follow this
// line.
Q_DECLARE_FLAGS(TRefreshModes, TRefreshMode)
Q_DECLARE_OPERATORS_FOR_FLAGS(TRefreshModes)

// The application's own texts: captions of the model's values, descriptions of the event types,
// validation messages, confirmations and titles of the workspace, file-dialog filters and progress
// texts. Each function answers its text in the current language; texts with "%s" or "%d" are
// formats that the caller fills.
// clang-format off
#define QX_CONSTS_CATALOGUE(X) \
    X(MsgResolutionTooSmall, "RESOLUTION_TOO_SMALL", \
      u"Impossibile avviare Courtlog con una risoluzione video inferiore a 1024x768!", \
      u"Cannot run application with a video resolution less than 1024x768!") \
    X(MsgFontNotFound, "FONT_NOT_FOUND", u"File del Font \"%s\" non trovato!", \
      u"Font file \"%s\" not found!") \
    X(MsgFinePartita, "FINE_PARTITA", u"Fine Partita", u"End of match") \
    X(MsgTempoSucc, "TEMPO_SUCC", u"Tempo successivo", u"Next quarter") \
    X(MsgPropriaSquadra, "PROPRIA_SQUADRA", u"Squadra", u"Team") \
    X(MsgSquadraAvversaria, "SQUADRA_AVVERSARIA", u"Avversari", u"Opponent") \
    X(MsgStrTimeout, "STR_TIMEOUT", u"Time-out", u"Time-Out") \
    X(MsgStrFalloTecnico, "STR_FALLO_TECNICO", u"Fallo tec.", u"Tecnic Foul") \
    X(MsgStrRimbSquadra, "STR_RIMB_SQUADRA", u"Rimb.Squadra", u"Team Reb.") \
    X(MsgStrTempoExtra, "STR_TEMPO_EXTRA", u"Tempo extra", u"Extratime") \
    X(MsgStrDurataTempo, "STR_DURATA_TEMPO", u"Durata Tempo (in minuti)", u"Quarter duration (minutes)") \
    X(MsgErrDurataTempo, "ERR_DURATA_TEMPO", \
      u"Durata del tempo non valida: %d minuti (un tempo dura da 0 a %d minuti)", \
      u"Invalid quarter duration: %d minutes (a quarter lasts from 0 to %d minutes)") \
    X(MsgConfermaCancellazioneTimeout, "CONFERMA_CANCELLAZIONE_TIMEOUT", \
      u"Confermi cancellazione del time-out selezionato (%s)?", \
      u"Do you confirm deletion of the selected time-out (%s)?") \
    X(MsgConfermaCancellazioneFalloTecnico, "CONFERMA_CANCELLAZIONE_FALLO_TECNICO", \
      u"Confermi cancellazione del fallo tecnico selezionato (%s)?", \
      u"Do you confirm deletion of the selected tecnical foul (%s)?") \
    X(MsgConfermaCancellazioneRimbSquadra, "CONFERMA_CANCELLAZIONE_RIMB_SQUADRA", \
      u"Confermi cancellazione del rimbalzo di squadra selezionato (%s)?", \
      u"Do you confirm deletion of the selected team rebound (%s)?") \
    X(MsgConfermaSospensionePartita, "CONFERMA_SOSPENSIONE_PARTITA", \
      u"Attenzione: confermi sospensione partita?", \
      u"Warning: do you confirm match suspension?") \
    X(MsgConfermaRiattivazionePartita, "CONFERMA_RIATTIVAZIONE_PARTITA", \
      u"Attenzione: confermi riattivazione di una partita sospesa o terminata?", \
      u"Warning: do you confirm the re-activation of an ended or suspended game?") \
    X(MsgConfermaTempoExtra, "CONFERMA_TEMPO_EXTRA", \
      u"Attenzione: confermi creazione di un nuovo tempo extra, anche se la partita è terminata?", \
      u"Warning: do you really want to create an extra-time?") \
    X(MsgConfermaTerminePartita, "CONFERMA_TERMINE_PARTITA", \
      u"Attenzione: l'ultimo tempo è terminato con una squadra in vantaggio: confermi termine partita?", \
      u"Warning: the last quarter is finished with a leading team: do you confirm the end of the game?") \
    X(MsgConfermaEspulsione, "CONFERMA_ESPULSIONE", u"Attenzione: confermi espulsione giocatore \"%s\"?", \
      u"Warning: do you confirm the player expulsion \"%s\"?") \
    X(MsgConfermaInfortunio, "CONFERMA_INFORTUNIO", u"Attenzione: confermi infortunio giocatore \"%s\"?", \
      u"Warning: do you confirm the injury \"%s\"?") \
    X(MsgConfermaSalvataggio, "CONFERMA_SALVATAGGIO", \
      u"Attenzione: la partita non è stata salvata: Vuoi salvarla?", \
      u"Warning: the game is not saved yet: Do you want to save it?") \
    X(MsgConfermaAzzeramento, "CONFERMA_AZZERAMENTO", \
      u"Attenzione: la partita verrà azzerata! Vuoi procedere?", \
      u"Warning: this operation will reset the game, confirm?") \
    X(MsgConfirmResetColors, "CONFIRM_RESET_COLORS", \
      u"Attenzione: confermi il ripristino dei colori degli elementi dell'applicazione?", \
      u"Warning: do you confirm reset of the color of the application elements?") \
    X(MsgNuovaPartita, "NUOVA_PARTITA", u"Nome file della nuova partita", u"New game filename") \
    X(MsgGiocatoriInCampo, "GIOCATORI_IN_CAMPO", u"%s: in campo", u"%s: on court") \
    X(MsgGiocatoriInPanchina, "GIOCATORI_IN_PANCHINA", u"%s: Panchina", u"%s Substitutes") \
    X(MsgSquadraDialogFilter, "SQUADRA_DIALOG_FILTER", u"Squadre Courtlog (*.qxteam)|*.qxteam", \
      u"Courtlog Teams (*.qxteam)|*.qxteam") \
    X(MsgScoreDialogFilter, "SCORE_DIALOG_FILTER", u"Regole di Valutazione (*.qxscore)|*.qxscore", \
      u"Evaluation rules (*.qxscore)|*.qxscore") \
    X(MsgErrOpenOtherFolder, "ERR_OPEN_OTHER_FOLDER", \
      u"Impossibile aprire il file \"%s\": i documenti di questa partita devono stare nella sua cartella \"%s\".", \
      u"The file \"%s\" cannot be opened: the documents of this game must lie in its folder \"%s\".") \
    X(MsgErrSaveOtherFolder, "ERR_SAVE_OTHER_FOLDER", \
      u"Impossibile salvare il file \"%s\": i documenti di questa partita devono stare nella sua cartella \"%s\".", \
      u"The file \"%s\" cannot be saved: the documents of this game must lie in its folder \"%s\".") \
    X(MsgConfermaAnnullaImg, "CONFERMA_ANNULLA_IMG", u"Confermi lo \"Scollegamento\" dell'immagine?", \
      u"Confirm \"Unlink\" of the image?") \
    X(MsgErrTroppiGiocatori, "ERR_TROPPI_GIOCATORI", \
      u"Impossibile aggiungere giocatori: è già stato raggiunto il numero massimo di %d", \
      u"Impossible add players: you reached the maximum number of players (%d)") \
    X(MsgElencoGiocatori, "ELENCO_GIOCATORI", u"Elenco giocatori della squadra %s - N. convocati: %d", \
      u"Roster %s - N. players: %d ") \
    X(MsgDialogFilter, "DIALOG_FILTER", u"Partita Courtlog (*.qxgame)|*.qxgame", \
      u"Courtlog game (*.qxgame)|*.qxgame") \
    X(MsgStrPartita, "STR_PARTITA", u"Partita", u"Game") \
    X(MsgStrGiocatori, "STR_GIOCATORI", u"Giocatori", u"Players") \
    X(MsgStrGiocatoriavv, "STR_GIOCATORIAVV", u"Gioc.Avv.", u"Opp.Players") \
    X(MsgStrAvversario, "STR_AVVERSARIO", u"Avversario", u"Opponent") \
    X(MsgStrScoring, "STR_SCORING", u"Regole", u"Rules") \
    X(MsgStrDaSvolgere, "STR_da_svolgere", u"Partita da svolgere", u"game not played yet") \
    X(MsgStrInCorso, "STR_in_corso", u"Partita in corso", u"game in progress") \
    X(MsgStrIntervallo, "STR_Intervallo", u"Intervallo", u"Break") \
    X(MsgStrTerminata, "STR_terminata", u"Partita terminata", u"Ended game") \
    X(MsgStrSospesa, "STR_sospesa", u"Partita sospesa", u"Suspended game") \
    X(MsgStrPanchina, "STR_panchina", u"In panchina", u"Substitutes") \
    X(MsgStrCampo, "STR_campo", u"In campo", u"On court") \
    X(MsgStrFuori, "STR_Fuori", u"Fuori per falli", u"Sent off by fouls") \
    X(MsgStrEspulso, "STR_Espulso", u"Espulso", u"Sent off") \
    X(MsgStrInfortunato, "STR_Infortunato", u"Infortunato", u"Injuried") \
    X(MsgTempo, "TEMPO", u"Tempo", u"Quarter") \
    X(MsgTsuppl, "TSUPPL", u"T.Suppl.", u"Extra-time") \
    X(MsgQuarterNumber, "QUARTER_NUMBER", u"%d° %s", u"%d° %s") \
    X(MsgQuarterNumberFirst, "QUARTER_NUMBER_FIRST", u"%d° %s", u"%d° %s") \
    X(MsgQuarterShort, "QUARTER_SHORT", u"%d°T", u"Q%d") \
    X(MsgTsupplShort, "TSUPPL_SHORT", u"%d°TS", u"OT%d") \
    X(MsgTsupplShortest, "TSUPPL_SHORTEST", u"S%d", u"E%d") \
    X(MsgTiroFuoriCampo, "TIRO_FUORI_CAMPO", u"Fuori dal campo: posiziona il tiro sul campo.", \
      u"Off the court: place the shot on the court.") \
    X(MsgTiroDa3Dentro, "TIRO_DA_3_DENTRO", \
      u"Un tiro da tre si tira oltre la linea dei tre punti, non dentro.", \
      u"A three-point shot is taken beyond the three-point line, not inside it.") \
    X(MsgTiroDa2Fuori, "TIRO_DA_2_FUORI", \
      u"Un tiro da due si tira dentro la linea dei tre punti, non oltre.", \
      u"A two-point shot is taken inside the three-point line, not beyond it.") \
    X(MsgCorrezioneEvento, "CORREZIONE_EVENTO", u"%s (corr. %s)", u"%s (corr. %s)") \
    X(MsgHelpNavigation, "HELP_NAVIGATION", u"Navigazione", u"Navigation") \
    X(MsgHelpBack, "HELP_BACK", u"Indietro", u"Back") \
    X(MsgHelpForward, "HELP_FORWARD", u"Avanti", u"Forward") \
    X(MsgHelpPageNotFound, "HELP_PAGE_NOT_FOUND", u"Pagina non trovata", u"Page not found") \
    X(MsgHelpPageMissing, "HELP_PAGE_MISSING", u"La pagina della guida %s non esiste.", \
      u"The help page %s does not exist.") \
    X(MsgHelpContextNotFound, "HELP_CONTEXT_NOT_FOUND", u"Nessuna pagina della guida per il contesto %d.", \
      u"No help found for context %d.") \
    X(MsgHelpKeywordNotFound, "HELP_KEYWORD_NOT_FOUND", \
      u"Nessuna pagina della guida per la parola chiave \"%s\".", u"No help found for keyword \"%s\".") \
    X(MsgHelpViewerMissing, "HELP_VIEWER_MISSING", \
      u"Il visualizzatore della guida \"%s\" non è installato: impossibile mostrare la pagina \"%s\".", \
      u"The help viewer \"%s\" is not installed: the page \"%s\" cannot be shown.") \
    X(MsgHelpViewerNotStarted, "HELP_VIEWER_NOT_STARTED", \
      u"Impossibile avviare il visualizzatore della guida \"%s\".", \
      u"The help viewer \"%s\" could not be started.") \
    X(MsgHelpViewerRefused, "HELP_VIEWER_REFUSED", \
      u"Il visualizzatore della guida non ha accettato la pagina \"%s\".", \
      u"The help viewer did not accept the page \"%s\".") \
    X(MsgErrDatiPartita, "ERR_DATI_PARTITA", u"Errore nei dati partita:\r\n%s", \
      u"Error in game data:\r\n%s") \
    X(MsgErrDatiSquadra, "ERR_DATI_SQUADRA", u"Errore nei dati della propria squadra:\r\n%s", \
      u"Error in own team data:\r\n%s") \
    X(MsgErrDatiGiocatori, "ERR_DATI_GIOCATORI", u"Errore nei dati dei giocatori:\r\n%s", \
      u"Error in players data:\r\n%s") \
    X(MsgConfermaProsecuzione, "CONFERMA_PROSECUZIONE", u"Proseguire ugualmente?", u"Go on?") \
    X(MsgErrNumInfDisp, "ERR_NUM_INF_DISP", \
      u"La squadra \"%s\" ha %d giocatori, meno dei %d indicati in \"%s\".", \
      u"The team \"%s\" has %d players, fewer than the %d set in \"%s\".") \
    X(MsgErrNumPlusDisp, "ERR_NUM_PLUS_DISP", \
      u"La squadra \"%s\" ha %d giocatori, più dei %d indicati in \"%s\".", \
      u"The team \"%s\" has %d players, more than the %d set in \"%s\".") \
    X(MsgErrDatiAvversario, "ERR_DATI_AVVERSARIO", \
      u"Errore nei dati della squadra avversaria incompleti:\r\n%s", \
      u"Error: incomplete opponent team data:\r\n%s") \
    X(MsgColoriMaglieIncompatibili, "COLORI_MAGLIE_INCOMPATIBILI", \
      u"Il colore delle maglie delle due squadre deve essere diverso!", \
      u"The colors of the jerseys of the two teams must be different!") \
    X(MsgSigleIncompatibili, "SIGLE_INCOMPATIBILI", u"Le sigle delle due squadre devono essere diverse!", \
      u"The labels of the two teams must be different!") \
    X(MsgNomiIncompatibili, "NOMI_INCOMPATIBILI", u"I Nomi delle due squadre devono essere diversi!", \
      u"The names of the two teams must be different!") \
    X(MsgErrDatiSquadre, "ERR_DATI_SQUADRE", u"Errore nei dati delle squadre non compatibili\r\n%s", \
      u"Error in game data non compatibiles\r\n%s") \
    X(MsgErrStessoNome, "ERR_STESSO_NOME", u"I giocatori di codice \"%s\" e \"%s\" hanno lo stesso nome", \
      u"Players with code \"%s\" and \"%s\" have the same name") \
    X(MsgErrStessoCodice, "ERR_STESSO_CODICE", u"\"%s\" e \"%s\" hanno lo stesso codice", \
      u"\"%s\" and \"%s\" have the same code") \
    X(MsgErrStessaMaglia, "ERR_STESSA_MAGLIA", \
      u"I giocatori \"%s\" e \"%s\" hanno la stessa maglia (%s)", \
      u"Players \"%s\" and \"%s\" have the same number (%s)") \
    X(MsgTitoloOpzioniDocOpenoffice, "TITOLO_OPZIONI_DOC_OPENOFFICE", \
      u"Scegli modello per documento office", u"Choose office template") \
    X(MsgTitoloOpzioniDocExcel, "TITOLO_OPZIONI_DOC_EXCEL", u"Scegli il modello di foglio di calcolo", \
      u"Choose spreadsheet template") \
    X(MsgTitoloOpzioniHtml, "TITOLO_OPZIONI_HTML", u"Scegli il modello di pagina HTML", \
      u"Choose HTML page template") \
    X(MsgTitoloOpzioniFo, "TITOLO_OPZIONI_FO", u"Scegli il modello di documento PDF", \
      u"Choose PDF document template") \
    X(MsgTitoloOpzioniPdf, "TITOLO_OPZIONI_PDF", u"Scegli il modello di documento PDF", \
      u"Choose PDF document template") \
    X(MsgTitoloCountrySelect, "TITOLO_COUNTRY_SELECT", u"Seleziona la nazione", u"Select country") \
    X(MsgTitoloSceltaSquadra, "TITOLO_SCELTA_SQUADRA", u"Scelta squadra", u"Team selection") \
    X(MsgOperationInProgress, "OPERATION_IN_PROGRESS", u"Operazione in corso...", \
      u"Operation in progress...") \
    X(MsgEscToBreak, "ESC_TO_BREAK", u"premi [Esc] per interrompere l'operazione", \
      u"press [Esc] to stop the operation") \
    X(MsgOperationAborted, "OPERATION_ABORTED", u"Operazione interrotta dall'utente", \
      u"Operation stopped by user") \
    X(MsgGenerazioneMappeSquadra, "GENERAZIONE_MAPPE_SQUADRA", \
      u"Generazione mappe di tiro della squadra %s", \
      u"Generating the %s shooting-map") \
    X(MsgGenerazioneMappaGiocatore, "GENERAZIONE_MAPPA_GIOCATORE", u"Generazione mappa di tiro di %s", \
      u"Generating %s shooting-map") \
    X(MsgGenerazioneMappePartita, "GENERAZIONE_MAPPE_PARTITA", \
      u"Generazione mappe di tiro della partita %s", \
      u"Generating the %s game shooting-map") \
    X(MsgAvvioSuiteOffice, "AVVIO_SUITE_OFFICE", u"Avvio della suite per ufficio in corso...", \
      u"Starting the office suite...") \
    X(MsgRecuperoPartitaSalvataAuto, "RECUPERO_PARTITA_SALVATA_AUTO", \
      u"Attenzione: vuoi recuperare la partita salvata automaticamente?", \
      u"Warning: do you want to rescue the auto-saved game?") \
    X(MsgCopiaRecupero, "COPIA_RECUPERO", \
      u"La partita \"%s\" ha una copia di recupero salvata automaticamente il %s.", \
      u"The game \"%s\" has a recovery copy saved automatically on %s.") \
    X(MsgSalvataggioAutoFallito, "SALVATAGGIO_AUTO_FALLITO", \
      u"Salvataggio automatico non riuscito: impossibile scrivere \"%s\" (%s)", \
      u"Auto-save failed: cannot write \"%s\" (%s)") \
    X(MsgSalvataggioAutoRipreso, "SALVATAGGIO_AUTO_RIPRESO", \
      u"Salvataggio automatico ripreso: \"%s\" scritto", \
      u"Auto-save works again: \"%s\" written") \
    X(MsgDocumentoNonValido, "DOCUMENTO_NON_VALIDO", \
      u"\"%s\" non è un documento di Courtlog oppure è danneggiato.\r\n%s", \
      u"\"%s\" is not a Courtlog document or is damaged.\r\n%s") \
    X(MsgValoreFuoriLimiti, "VALORE_FUORI_LIMITI", \
      u"Il campo \"%s\" di \"%s\" vale %d, fuori da quanto può contare una partita (da %d a %d).", \
      u"Field \"%s\" of \"%s\" is %d, outside what a game can count (%d to %d).") \
    X(MsgEventiSenzaGiocatore, "EVENTI_SENZA_GIOCATORE", \
      u"Questi eventi sono di giocatori che non sono nella rosa della loro squadra: restano nella partita, " \
      u"senza giocatore.\r\n%s", \
      u"These events are of players who are not on their team's roster: they stay in the game, without a " \
      u"player.\r\n%s") \
    X(MsgEventoSenzaGiocatore, "EVENTO_SENZA_GIOCATORE", u"%s, %s: %s", u"%s, %s: %s") \
    X(MsgSquadreStessoCodice, "SQUADRE_STESSO_CODICE", \
      u"In \"%s\" le due squadre hanno lo stesso codice (\"%s\"): il programma non può distinguerle e un " \
      u"evento dell'una può essere contato per l'altra. La partita resta come è stata salvata.", \
      u"In \"%s\" both teams carry the same code (\"%s\"): the program cannot tell them apart, and an event " \
      u"of one may be counted for the other. The game stays as it was saved.") \
    X(MsgOkT1Desc, "OK_T1_DESC", u"Canestro dalla lunetta", u"Free throw") \
    X(MsgKoT1Desc, "KO_T1_DESC", u"Errore dalla lunetta", u"Missed free throw") \
    X(MsgOkT2Desc, "OK_T2_DESC", u"Canestro da 2", u"Field goal") \
    X(MsgKoT2Desc, "KO_T2_DESC", u"Errore da 2", u"Missed 2 points throw") \
    X(MsgOkT3Desc, "OK_T3_DESC", u"Canestro da 3", u"3 points throw") \
    X(MsgKoT3Desc, "KO_T3_DESC", u"Errore da 3", u"Missed 3 points throw") \
    X(MsgOkOffDesc, "OK_OFF_DESC", u"Rimbalzo offensivo", u"Offensive rebound") \
    X(MsgOkDefDesc, "OK_DEF_DESC", u"Rimbalzo difensivo", u"Defensive rebound") \
    X(MsgOkStDesc, "OK_ST_DESC", u"Palla recuperata", u"Steal") \
    X(MsgOkBsDesc, "OK_BS_DESC", u"Stoppata data", u"Block") \
    X(MsgKoPfDesc, "KO_PF_DESC", u"Fallo commesso", u"Personal foul") \
    X(MsgKoTfDesc, "KO_TF_DESC", u"Fallo tecnico", u"Technical foul") \
    X(MsgKoToDesc, "KO_TO_DESC", u"Palla persa", u"Turnover") \
    X(MsgKoBaDesc, "KO_BA_DESC", u"Stoppata subìta", u"Block against") \
    X(MsgOkFaDesc, "OK_FA_DESC", u"Fallo subìto", u"Foul against") \
    X(MsgOkAstDesc, "OK_AST_DESC", u"Assist", u"Assist") \
    X(MsgStatusGiocatoreDesc, "STATUS_GIOCATORE_DESC", u"Cambio stato giocatore", u"Change player status") \
    X(MsgStatusPartitaDesc, "STATUS_PARTITA_DESC", u"Cambio stato partita", u"Change game status") \
    X(MsgTimerPartitaDesc, "TIMER_PARTITA_DESC", u"Avvio/arresto timer", u"Start/stop the timer") \
    X(MsgUnassignedGiocatore, "UNASSIGNED_GIOCATORE", u"Giocatore non selezionato", u"Player not selected") \
    X(MsgUnassignedSquadra, "UNASSIGNED_SQUADRA", u"Squadra non selezionata", u"Team not selected") \
    X(MsgRestartApplication, "RESTART_APPLICATION", \
      u"Attenzione: per applicare la lingua selezionata il programma verrà riavviato automaticamente!", \
      u"Warning: to apply selected language the program will restart automatically!") \
    X(MsgConfirmChangeLanguage, "CONFIRM_CHANGE_LANGUAGE", \
      u"Conferma la variazione della lingua?\r\nAttenzione: Per applicare la lingua selezionata il " \
      u"programma verrà riavviato automaticamente!", \
      u"Do you confirm the change of language?\r\nWarning: to apply selected language the program will " \
      u"restart automatically!") \
    X(MsgTiro, "TIRO", u"Tiro", u"Shoot") \
    X(MsgNoTimerRefine, "NO_TIMER_REFINE", \
      u"Impossibile correggere il tempo senza che tutti i giocatori siano schierati in campo", \
      u"You cannot change timer if not all of players are on court") \
    X(MsgStrStagione, "STR_STAGIONE", u"Stagione", u"Season") \
    X(MsgStrCampionato, "STR_CAMPIONATO", u"Campionato", u"Competition") \
    X(MsgStrGiornata, "STR_GIORNATA", u"Giornata", u"Turn/Day") \
    X(MsgStrLuogo, "STR_LUOGO", u"Luogo", u"Location") \
    X(MsgStrDataOra, "STR_DATA_ORA", u"Data ora", u"Date-Time") \
    X(MsgStrNumQuartiReg, "STR_NUM_QUARTI_REG", u"Numero tempi regolari", u"N° of regular quarters") \
    X(MsgStrNumGioc, "STR_NUM_GIOC", u"N° convocati", u"N° of substitutes") \
    X(MsgStrNumGiocDisp, "STR_NUM_GIOC_DISP", u"N° giocatori in campo", u"N° of players on court") \
    X(MsgStrDurTempoReg, "STR_DUR_TEMPO_REG", u"Durata tempo regolare", u"Duration of Regular quarter") \
    X(MsgStrDurTempoSuppl, "STR_DUR_TEMPO_SUPPL", u"Durata tempo suppl.", u"Extra time duration") \
    X(MsgStrCodice, "STR_CODICE", u"Codice", u"Id") \
    X(MsgStrNumMaglia, "STR_NUM_MAGLIA", u"Numero maglia", u"Jersey Number") \
    X(MsgStrCognomeGioc, "STR_COGNOME_GIOC", u"Cognome del giocatore", u"Player surname") \
    X(MsgStrNomeGioc, "STR_NOME_GIOC", u"Nome del giocatorie", u"Player name") \
    X(MsgStrNomeSquadra, "STR_NOME_SQUADRA", u"Nome squadra", u"Team name") \
    X(MsgStrSigla, "STR_SIGLA", u"Sigla squadra", u"Team label") \
    X(MsgStrColoreMaglia, "STR_COLORE_MAGLIA", u"Colore maglia", u"Jersey color") \
    X(MsgStrVisitWebsite, "STR_VISIT_WEBSITE", u"Clicca qui per visitare %s", u"Click here to visit %s") \
    X(MsgStrRecentGames, "STR_RECENT_GAMES", u"Partite recenti...", u"Recent Games...") \
    X(MsgHintRecentGames, "HINT_RECENT_GAMES", u"Apre una partita salvata di recente...", \
      u"Opens a recent saved game...") \
    X(MsgErrAccesViolDesc, "ERR_ACCES_VIOL_DESC", \
      u"Errore inatteso.\r\nSi consiglia di uscire e rieseguire il programma.\r\nSe l'errore persiste, " \
      u"contattare il supporto tecnico.", \
      u"Unexpected error.\r\nIt is reccomended to exit and reexecute the program.\r\nIf this error " \
      u"persists, please contact our technical support.") \
    X(MsgStrAlltempi, "STR_ALLTEMPI", u"Tutti", u"All") \
    X(MsgSessoMaschile, "SESSO_MASCHILE", u"Maschile", u"Male") \
    X(MsgSessoFemminile, "SESSO_FEMMINILE", u"Femminile", u"Female") \
    X(MsgSessoMista, "SESSO_MISTA", u"Mista", u"Mixed") \
    X(MsgTitoloOpzioniPartita, "TITOLO_OPZIONI_PARTITA", u"Scelta tipo partita", u"Choose game type") \
    X(MsgOpzioniPartita, "OPZIONI_PARTITA", u"Singola squadra\r\nDoppia squadra", \
      u"Single team\r\nDouble team") \
    X(MsgFileNonAperto, "FILE_NON_APERTO", \
      u"Nessun programma ha potuto aprire il file, che è stato salvato in:\r\n%s", \
      u"No program could open the file. It was written to:\r\n%s")
// clang-format on

namespace QXConsts {

// The list goes in by name, without parentheses, so the preprocessor does not expand it here and
// the receiving macro can apply an X of its own to the entries. Being inside the namespace, the
// declarations are reached as QXConsts::MsgTiro and the like. Arguments must follow the
// placeholders in type and order: MsgErrNumInfDisp takes a string, two integers and a string,
// while MsgQuarterShort filled with 3 gives "3°T" in Italian and "Q3" in English. Changing the
// placeholders of an entry therefore means changing both languages and the callers that fill it.
NV_DECLARE_MESSAGE_CATALOGUE(QX_CONSTS_CATALOGUE);

} // namespace QXConsts
