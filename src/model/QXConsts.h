#pragma once

#include <QFlags>
#include <QString>

// What a player's on-court view reloads besides its texts.
enum TRefreshMode { rmUpdatePhoto = 0x1, rmUpdateMap = 0x2 };
Q_DECLARE_FLAGS(TRefreshModes, TRefreshMode)
Q_DECLARE_OPERATORS_FOR_FLAGS(TRefreshModes)

// The application's own texts: captions of the model's values, descriptions of the event types,
// validation messages, confirmations and titles of the workspace, file-dialog filters and progress
// texts. Each function answers its text in the current language; texts with "%s" or "%d" are
// formats that the caller fills.
namespace QXConsts {

QString MsgResolutionTooSmall();
QString MsgFontNotFound();
QString MsgFinePartita();
QString MsgTempoSucc();
QString MsgPropriaSquadra();
QString MsgSquadraAvversaria();
QString MsgStrTimeout();
QString MsgStrFalloTecnico();
QString MsgStrRimbSquadra();
QString MsgStrTempoExtra();
QString MsgStrDurataTempo();
QString MsgConfermaCancellazioneTimeout();
QString MsgConfermaCancellazioneFalloTecnico();
QString MsgConfermaCancellazioneRimbSquadra();
QString MsgConfermaSospensionePartita();
QString MsgConfermaRiattivazionePartita();
QString MsgConfermaTempoExtra();
QString MsgConfermaTerminePartita();
QString MsgConfermaEspulsione();
QString MsgConfermaInfortunio();
QString MsgConfermaSalvataggio();
QString MsgConfermaAzzeramento();
QString MsgConfirmResetColors();
QString MsgNuovaPartita();
QString MsgGiocatoriInCampo();
QString MsgGiocatoriInPanchina();
QString MsgSquadraDialogFilter();
QString MsgScoreDialogFilter();
QString MsgConfermaAnnullaImg();
QString MsgErrTroppiGiocatori();
QString MsgElencoGiocatori();
QString MsgDialogFilter();
QString MsgStrPartita();
QString MsgStrGiocatori();
QString MsgStrGiocatoriavv();
QString MsgStrAvversario();
QString MsgStrScoring();
QString MsgStrDaSvolgere();
QString MsgStrInCorso();
QString MsgStrIntervallo();
QString MsgStrTerminata();
QString MsgStrSospesa();
QString MsgStrPanchina();
QString MsgStrCampo();
QString MsgStrFuori();
QString MsgStrEspulso();
QString MsgStrInfortunato();
QString MsgTempo();
QString MsgTsuppl();
QString MsgErrDatiPartita();
QString MsgErrDatiSquadra();
QString MsgErrDatiGiocatori();
QString MsgConfermaProsecuzione();
QString MsgErrNumInfDisp();
QString MsgErrNumPlusDisp();
QString MsgErrDatiAvversario();
QString MsgColoriMaglieIncompatibili();
QString MsgSigleIncompatibili();
QString MsgNomiIncompatibili();
QString MsgErrDatiSquadre();
QString MsgErrStessoNome();
QString MsgErrStessoCodice();
QString MsgErrStessaMaglia();
QString MsgTitoloOpzioniDocOpenoffice();
QString MsgTitoloOpzioniDocExcel();
QString MsgTitoloOpzioniHtml();
QString MsgTitoloOpzioniFo();
QString MsgTitoloOpzioniPdf();
QString MsgTitoloCountrySelect();
QString MsgTitoloSceltaSquadra();
QString MsgOperationInProgress();
QString MsgEscToBreak();
QString MsgOperationAborted();
QString MsgGenerazioneMappeSquadra();
QString MsgGenerazioneMappaGiocatore();
QString MsgGenerazioneMappePartita();
QString MsgRecuperoPartitaSalvataAuto();
QString MsgOkT1Desc();
QString MsgKoT1Desc();
QString MsgOkT2Desc();
QString MsgKoT2Desc();
QString MsgOkT3Desc();
QString MsgKoT3Desc();
QString MsgOkOffDesc();
QString MsgOkDefDesc();
QString MsgOkStDesc();
QString MsgOkBsDesc();
QString MsgKoPfDesc();
QString MsgKoTfDesc();
QString MsgKoToDesc();
QString MsgKoBaDesc();
QString MsgOkFaDesc();
QString MsgOkAstDesc();
QString MsgStatusGiocatoreDesc();
QString MsgStatusPartitaDesc();
QString MsgTimerPartitaDesc();
QString MsgUnassignedGiocatore();
QString MsgUnassignedSquadra();
QString MsgRestartApplication();
QString MsgConfirmChangeLanguage();
QString MsgTiro();
QString MsgNoTimerRefine();
QString MsgStrStagione();
QString MsgStrCampionato();
QString MsgStrGiornata();
QString MsgStrLuogo();
QString MsgStrDataOra();
QString MsgStrNumQuartiReg();
QString MsgStrNumGioc();
QString MsgStrNumGiocDisp();
QString MsgStrDurTempoReg();
QString MsgStrDurTempoSuppl();
QString MsgStrCodice();
QString MsgStrNumMaglia();
QString MsgStrCognomeGioc();
QString MsgStrNomeGioc();
QString MsgStrNomeSquadra();
QString MsgStrSigla();
QString MsgStrColoreMaglia();
QString MsgStrVisitWebsite();
QString MsgStrRecentGames();
QString MsgHintRecentGames();
QString MsgErrAccesViolDesc();
QString MsgStrAlltempi();
QString MsgSessoMaschile();
QString MsgSessoFemminile();
QString MsgSessoMista();
QString MsgTitoloOpzioniPartita();
QString MsgOpzioniPartita();

} // namespace QXConsts
