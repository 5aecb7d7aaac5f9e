#include "model/QXEventi.h"

#include "model/MScoring.h"
#include "model/QXFakeConnector.h"
#include "platform/ClassRegistry.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

namespace {

TQXGame* gameOf(const TQXQuarter* quarter) {
    return quarter ? quarter->Partita() : nullptr;
}

// Gives an identifier back to the game's sequence when nothing else has drawn one since.
void giveBackIdentifier(TQXGame* game, int identifier) {
    TQXIdSequence* sequence = game->IdSequence();
    if (sequence->NextId() == MScoring::NextSequenceValue(identifier)) sequence->SetNextId(identifier);
}

const PropertyInfo& counterProperty(const TQXPlayer* player, const QString& code) {
    const PropertyInfo* info = FindPropInfo(player, code);
    if (!info) throw EPropertyError(Format(QStringLiteral("Property %s does not exist"), {code}));
    if (info->kind != PropertyKind::Integer)
        throw EPropertyError(Format(QStringLiteral("Property %s is not an integer property"), {code}));
    if (info->IsReadOnly()) throw EPropertyError(Format(QStringLiteral("Property %s is read-only"), {code}));
    return *info;
}

} // namespace

// --- TQXAgenteEvento ------------------------------------------------------------------------------------

TQXAgenteEvento::~TQXAgenteEvento() = default;

void TQXAgenteEvento::CreaEvento() {
    bool cancel = false;
    VerificaEvento(cancel);
    if (cancel) return;
    TQXGame* game = gameOf(TempoDiGioco);
    const int identifier = game->IdSequence()->NextId();
    TVaultPtr<TQXEvent> event(TVaultObject::Create<TQXEvent>(QXFakeConnector::FakeConnector()));
    try {
        ValorizzaEvento(event.get());
        TempoDiGioco->AddEvent(event.get());
    } catch (...) {
        giveBackIdentifier(game, identifier);
        throw;
    }
    // From here on the game's list holds the only reference to the event.
    TQXEvent* filed = event.release();
    try {
        ApplicaEvento(filed);
    } catch (...) {
        // The change did not happen, so its record goes; nested agents may have filed events meanwhile,
        // so the event is found again by itself, not by its position.
        game->RemoveEvent(filed);
        giveBackIdentifier(game, identifier);
        throw;
    }
}

void TQXAgenteEvento::VerificaEvento(bool&) {
    // A quarter outside a game could neither number nor file the event.
    if (!TempoDiGioco || !TempoDiGioco->Partita())
        throw Exception(QStringLiteral("Internal Error: timing not set"));
}

void TQXAgenteEvento::ValorizzaEvento(TQXEvent* event) {
    event->SetId(gameOf(TempoDiGioco)->IdSequence()->NextIdStr());
    event->SetEventDateTime(DateTime::Now());
    event->SetEventTime(TempoDiGioco->TempoTrascorsoInSecondi());
}

void TQXAgenteEvento::ApplicaEvento(TQXEvent*) {}

// --- TQXAgenteEventoPlayer ------------------------------------------------------------------------------

void TQXAgenteEventoPlayer::VerificaEvento(bool& cancel) {
    TQXAgenteEvento::VerificaEvento(cancel);
    if (!Player) throw Exception(QStringLiteral("Internal error: Player not set."));
    if (!Player->Team()) throw Exception(QStringLiteral("Internal error: Player without team."));
}

void TQXAgenteEventoPlayer::ValorizzaEvento(TQXEvent* event) {
    TQXAgenteEvento::ValorizzaEvento(event);
    event->SetIdPlayer(Player->Id());
    event->SetIdTeamPlayer(Player->Team()->Id());
}

// --- TQXAgenteEventoPlayerIncProp -----------------------------------------------------------------------

void TQXAgenteEventoPlayerIncProp::VerificaEvento(bool& cancel) {
    TQXAgenteEventoPlayer::VerificaEvento(cancel);
    if (Incremento == 0) throw Exception(QStringLiteral("Internal error: increment not set"));
    if (IdTipoEvento.isEmpty()) throw Exception(QStringLiteral("Internal error: Event type Id not set"));
    // A change the counter could not take (below zero, beyond what a game counts) records nothing.
    if (!MScoring::IsValidCount(qint64(QXEventi::ReadCounter(Player, IdTipoEvento)) + Incremento))
        cancel = true;
}

void TQXAgenteEventoPlayerIncProp::ValorizzaEvento(TQXEvent* event) {
    TQXAgenteEventoPlayer::ValorizzaEvento(event);
    event->SetIdTipo(IdTipoEvento);
    event->AddIntProperty(QXEventProps::Incremento, Incremento);
}

void TQXAgenteEventoPlayerIncProp::ApplicaEvento(TQXEvent* event) {
    TQXAgenteEventoPlayer::ApplicaEvento(event);
    QXEventi::WriteCounter(Player, IdTipoEvento, QXEventi::ReadCounter(Player, IdTipoEvento) + Incremento);
}

// --- TQXAgenteEventoPlayerCambiaStatus ------------------------------------------------------------------

void TQXAgenteEventoPlayerCambiaStatus::VerificaEvento(bool& cancel) {
    TQXAgenteEventoPlayer::VerificaEvento(cancel);
    if (Player->StatusEnum() == NuovoStatus) cancel = true;
}

void TQXAgenteEventoPlayerCambiaStatus::ValorizzaEvento(TQXEvent* event) {
    TQXAgenteEventoPlayer::ValorizzaEvento(event);
    event->SetIdTipo(MScoring::EventStatusGiocatore);
    event->AddStrProperty(QXEventProps::StatusPrecedente, TQXPlayer::StatusEnumName(Player->StatusEnum()));
    event->AddStrProperty(QXEventProps::NuovoStatus, TQXPlayer::StatusEnumName(NuovoStatus));
}

void TQXAgenteEventoPlayerCambiaStatus::ApplicaEvento(TQXEvent* event) {
    TQXAgenteEventoPlayer::ApplicaEvento(event);
    Player->SetStatusEnum(NuovoStatus);
}

// --- TQXAgenteEventoPartitaCambiaStatus -----------------------------------------------------------------

void TQXAgenteEventoPartitaCambiaStatus::VerificaEvento(bool& cancel) {
    TQXAgenteEventoPartita::VerificaEvento(cancel);
    if (gameOf(TempoDiGioco)->StatusEnum() == NuovoStatus) cancel = true;
}

void TQXAgenteEventoPartitaCambiaStatus::ValorizzaEvento(TQXEvent* event) {
    TQXAgenteEventoPartita::ValorizzaEvento(event);
    event->SetIdTipo(MScoring::EventStatusPartita);
    event->AddStrProperty(QXEventProps::StatusPrecedente,
                          TQXGame::StatusEnumName(gameOf(TempoDiGioco)->StatusEnum()));
    event->AddStrProperty(QXEventProps::NuovoStatus, TQXGame::StatusEnumName(NuovoStatus));
}

void TQXAgenteEventoPartitaCambiaStatus::ApplicaEvento(TQXEvent* event) {
    TQXAgenteEventoPartita::ApplicaEvento(event);
    gameOf(TempoDiGioco)->SetStatusEnum(NuovoStatus);
}

// --- TQXAgenteEventoPartitaTimer ------------------------------------------------------------------------

void TQXAgenteEventoPartitaTimer::ValorizzaEvento(TQXEvent* event) {
    TQXAgenteEventoPartita::ValorizzaEvento(event);
    event->SetIdTipo(MScoring::EventTimerPartita);
    event->AddBoolProperty(QXEventProps::TimerAttivo, TimerAttivo);
}

// --- creation routines ----------------------------------------------------------------------------------

namespace QXEventi {

void CreaEventoPlayerIncProp(TQXPlayer* player, const QString& idTipoEvento, int incremento,
                             TQXQuarter* tempoDiGioco) {
    TQXAgenteEventoPlayerIncProp agent;
    agent.TempoDiGioco = tempoDiGioco;
    agent.Player = player;
    agent.IdTipoEvento = idTipoEvento;
    agent.Incremento = incremento;
    agent.CreaEvento();
}

void CreaEventoPlayerCambiaStatus(TQXPlayer* player, TStatusPlayer nuovoStatus, TQXQuarter* tempoDiGioco) {
    TQXAgenteEventoPlayerCambiaStatus agent;
    agent.TempoDiGioco = tempoDiGioco;
    agent.Player = player;
    agent.NuovoStatus = nuovoStatus;
    agent.CreaEvento();
}

void CreaEventoPartitaCambiaStatus(TStatusPartita nuovoStatus, TQXQuarter* tempoDiGioco) {
    TQXAgenteEventoPartitaCambiaStatus agent;
    agent.TempoDiGioco = tempoDiGioco;
    agent.NuovoStatus = nuovoStatus;
    agent.CreaEvento();
}

void CreaEventoPartitaTimer(bool timerAttivo, TQXQuarter* tempoDiGioco) {
    TQXAgenteEventoPartitaTimer agent;
    agent.TempoDiGioco = tempoDiGioco;
    agent.TimerAttivo = timerAttivo;
    agent.CreaEvento();
}

int ReadCounter(const TQXPlayer* player, const QString& code) {
    return counterProperty(player, code).get(player).toInt();
}

void WriteCounter(TQXPlayer* player, const QString& code, int value) {
    counterProperty(player, code).set(player, QVariant(value));
}

} // namespace QXEventi
