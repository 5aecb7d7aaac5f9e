#pragma once

#include "model/MScoringRules.h"

#include <QString>

class TQXEvent;
class TQXPlayer;
class TQXQuarter;

// The names of the properties an event carries: a counter's increment (-1 for one taken back), the
// statuses before and after a change of a player's or the game's status, the clock's state.
namespace QXEventProps {
inline const QString Incremento = QStringLiteral("Incremento");
inline const QString StatusPrecedente = QStringLiteral("StatusPrecedente");
inline const QString NuovoStatus = QStringLiteral("NuovoStatus");
inline const QString TimerAttivo = QStringLiteral("TimerAttivo");
} // namespace QXEventProps

// The event agents: every change of a game goes through one of them, so the game's list of events is its
// whole history. An agent checks the change, builds the event, files it in the quarter and the game, and
// only then applies the change. A check that fails records nothing and uses no identifier; a change that
// fails takes its event back out, and the error reaches the caller.
class TQXAgenteEvento {
public:
    TQXAgenteEvento() = default;
    TQXAgenteEvento(const TQXAgenteEvento&) = delete;
    TQXAgenteEvento& operator=(const TQXAgenteEvento&) = delete;
    virtual ~TQXAgenteEvento();

    // The quarter that receives the event (the game's current quarter).
    TQXQuarter* TempoDiGioco = nullptr;

    // Checks, fills, files and applies one event; nothing happens when the check cancels.
    void CreaEvento();

protected:
    // Raises for a programming error; sets cancel when the change must not happen.
    virtual void VerificaEvento(bool& cancel);
    virtual void ValorizzaEvento(TQXEvent* event);
    virtual void ApplicaEvento(TQXEvent* event);
};

class TQXAgenteEventoPlayer : public TQXAgenteEvento {
public:
    TQXPlayer* Player = nullptr;

protected:
    void VerificaEvento(bool& cancel) override;
    void ValorizzaEvento(TQXEvent* event) override;
};

// Moves one of the player's counters (a statistic code) by an increment.
class TQXAgenteEventoPlayerIncProp : public TQXAgenteEventoPlayer {
public:
    QString IdTipoEvento;
    int Incremento = 0;

protected:
    void VerificaEvento(bool& cancel) override;
    void ValorizzaEvento(TQXEvent* event) override;
    void ApplicaEvento(TQXEvent* event) override;
};

class TQXAgenteEventoPlayerCambiaStatus : public TQXAgenteEventoPlayer {
public:
    TStatusPlayer NuovoStatus = sgInBench;

protected:
    void VerificaEvento(bool& cancel) override;
    void ValorizzaEvento(TQXEvent* event) override;
    void ApplicaEvento(TQXEvent* event) override;
};

class TQXAgenteEventoPartita : public TQXAgenteEvento {};

class TQXAgenteEventoPartitaCambiaStatus : public TQXAgenteEventoPartita {
public:
    TStatusPartita NuovoStatus = spDaSvolgere;

protected:
    void VerificaEvento(bool& cancel) override;
    void ValorizzaEvento(TQXEvent* event) override;
    void ApplicaEvento(TQXEvent* event) override;
};

// Records that the clock was started or stopped; the caller has already set the clock flag.
class TQXAgenteEventoPartitaTimer : public TQXAgenteEventoPartita {
public:
    bool TimerAttivo = false;

protected:
    void ValorizzaEvento(TQXEvent* event) override;
};

// Each routine makes the agent, runs it and lets it go, also when an error passes.
namespace QXEventi {

void CreaEventoPlayerIncProp(TQXPlayer* player, const QString& idTipoEvento, int incremento,
                             TQXQuarter* tempoDiGioco);
void CreaEventoPlayerCambiaStatus(TQXPlayer* player, TStatusPlayer nuovoStatus, TQXQuarter* tempoDiGioco);
void CreaEventoPartitaCambiaStatus(TStatusPartita nuovoStatus, TQXQuarter* tempoDiGioco);
void CreaEventoPartitaTimer(bool timerAttivo, TQXQuarter* tempoDiGioco);

// The player's counter of that name, read and written through the player's published property so that
// the counter's setter runs with all its effects. A name that is no writable integer property raises.
int ReadCounter(const TQXPlayer* player, const QString& code);
void WriteCounter(TQXPlayer* player, const QString& code, int value);

} // namespace QXEventi
