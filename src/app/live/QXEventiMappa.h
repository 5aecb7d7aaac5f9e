#pragma once

#include "model/QXEventi.h"
#include "persistence/library/NVVaultObject.h"

#include <QString>

class TQXShoot;

// Records a made or missed two- or three-point shot of a team that uses the shot map, together with
// its place on the court.
//
// With a positive increment the check opens the shot map for placing a new shot; a cancelled map
// records nothing. The shot is filed in the player's shot map, owned by it from then on, only when
// the event is recorded.
//
// With a negative increment the agent takes the player's newest shot of that type back: the event
// engine's own checks come first (a counter never goes below 0), nothing is recorded when the map
// holds no such shot, and the shot leaves the map only with the recorded event, so map and counter
// always agree.
class TQXAgenteEventoPlayerMappaTiro : public TQXAgenteEventoPlayerIncProp {
public:
    TQXAgenteEventoPlayerMappaTiro();
    ~TQXAgenteEventoPlayerMappaTiro() override;

    // Made or missed; the shot type ("GENERIC" from the panels); 1, 2 or 3 points.
    bool ASegno = false;
    QString IdTipoTiro;
    int PointsNumber = 0;

    // The shot being recorded; null before the map is opened and once it is filed.
    TQXShoot* Tiro() const { return m_tiro.get(); }

protected:
    void VerificaEvento(bool& cancel) override;
    void ApplicaEvento(TQXEvent* event) override;

private:
    TVaultPtr<TQXShoot> m_tiro;
};

namespace QXEventiMappa {

// Whether a counter of the player goes through the shot map: made or missed two- and three-point
// shots of a team that uses it.
bool IsMappedShot(const TQXPlayer* player, const QString& idTipoEvento);
// The points of a shot counter: the first of the digits 1, 2, 3 in its name. Raises "Impossibile
// stabilire i punti per %s" for a name with none.
int PointsOf(const QString& idTipoEvento);
// Records a mapped shot counter's +1 (the shot map opens) or -1 (the newest shot of that type is taken
// back) in the quarter, as the player's panel does; the shot type is "GENERIC".
void CreaEventoPlayerMappaTiro(TQXPlayer* player, const QString& idTipoEvento, int incremento,
                               TQXQuarter* tempoDiGioco);

} // namespace QXEventiMappa
