/*
 * Records a shot together with its place on the court, or takes the newest one of its type back.
 * CreaEventoPlayerMappaTiro fills an agent on the stack and starts it; the agent's check then
 * decides whether the event may go ahead, and its apply step changes the map. Both steps share
 * m_tiro, so applying a positive increment relies on a check that has already placed a shot.
 */
#include "app/live/QXEventiMappa.h"

#include "app/live/FMappaTiro.h"
#include "model/MScoring.h"
#include "model/QXFakeConnector.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

#include <QApplication>

namespace {

// The newest shot of the map whose recorded event has that type; -1 when there is none. This is the
// shot TQXShootingMap::RemoveLastTiro takes away.
int lastShotOfType(const TQXShootingMap* map, const QString& idTipo) {
    for (int i = map->TiriCount() - 1; i >= 0; --i) {
        const TQXEvent* event = map->Tiri(i)->Evento();
        // A shot without an event has no type to compare and is passed over.
        if (event && event->IdTipo() == idTipo) return i;
    }
    return -1;
}

} // namespace

TQXAgenteEventoPlayerMappaTiro::TQXAgenteEventoPlayerMappaTiro() = default;

// A shot never filed goes with the agent.
TQXAgenteEventoPlayerMappaTiro::~TQXAgenteEventoPlayerMappaTiro() = default;

void TQXAgenteEventoPlayerMappaTiro::VerificaEvento(bool& cancel) {
    // The inherited check runs first, so an event it refuses never opens the map.
    TQXAgenteEventoPlayerIncProp::VerificaEvento(cancel);
    if (cancel) return;
    if (Incremento < 0) {
        if (lastShotOfType(Player->ShootingMap(), IdTipoEvento) < 0) cancel = true;
        return;
    }
    TfmMappaTiro form(QApplication::activeWindow());
    form.SetPlayer(Player);
    m_tiro.reset(TVaultObject::Create<TQXShoot>(QXFakeConnector::FakeConnector()));
    m_tiro->SetIdTipo(IdTipoTiro);
    m_tiro->SetMade(ASegno);
    m_tiro->SetPointsNumber(PointsNumber);
    if (!form.RilevaTiro(m_tiro.get())) {
        // Dropping the unplaced shot makes Tiro() null again after a cancel.
        m_tiro.reset();
        cancel = true;
    }
}

void TQXAgenteEventoPlayerMappaTiro::ApplicaEvento(TQXEvent* event) {
    TQXAgenteEventoPlayerIncProp::ApplicaEvento(event);
    TQXShootingMap* map = Player->ShootingMap();
    // The check creates no shot for a negative increment, so m_tiro is null here and this branch
    // must return before it is used.
    if (Incremento < 0) {
        map->RemoveLastTiro(IdTipoEvento);
        return;
    }
    m_tiro->SetIdEvent(event->Id());
    map->AddTiro(m_tiro.get());
    // the map holds the reference from here on
    m_tiro.release();
}

namespace QXEventiMappa {

bool IsMappedShot(const TQXPlayer* player, const QString& idTipoEvento) {
    static const QStringList mapped{QStringLiteral("OK_T2"), QStringLiteral("OK_T3"), QStringLiteral("KO_T2"),
                                    QStringLiteral("KO_T3")};
    const TQXTeam* team = player ? player->Team() : nullptr;
    return team && team->UsesShootingMap() && mapped.contains(idTipoEvento);
}

int PointsOf(const QString& idTipoEvento) {
    // Digits are tried by value, not by position: "OK_T3" gives 3, but a name holding both 3 and 1
    // gives 1.
    for (const QChar digit : {u'1', u'2', u'3'})
        if (idTipoEvento.contains(digit)) return digit.digitValue();
    throw Exception(Format(QStringLiteral("Impossibile stabilire i punti per %s"), {idTipoEvento}));
}

void CreaEventoPlayerMappaTiro(TQXPlayer* player, const QString& idTipoEvento, int incremento,
                               TQXQuarter* tempoDiGioco) {
    TQXAgenteEventoPlayerMappaTiro agent;
    agent.TempoDiGioco = tempoDiGioco;
    agent.Player = player;
    agent.IdTipoEvento = idTipoEvento;
    agent.Incremento = incremento;
    // "KO_T2" gives a missed shot worth 2 points.
    agent.ASegno = idTipoEvento.startsWith(QStringLiteral("OK_"));
    agent.IdTipoTiro = QStringLiteral("GENERIC");
    agent.PointsNumber = PointsOf(idTipoEvento);
    agent.CreaEvento();
}

} // namespace QXEventiMappa
