#include "model/MScoring.h"

#include "model/QXEventi.h"
#include "persistence/object/VaultContainer.h"

#include <cmath>

namespace {

int countWithStatus(const TQXTeam* team, TStatusPlayer status) {
    int count = 0;
    for (int i = 0; i < team->PlayersCount(); ++i)
        if (team->Players(i)->StatusEnum() == status) ++count;
    return count;
}

} // namespace

void TQXGame::RemoveEvent(TQXEvent* event) {
    PartsAttr(QXSchema::Game::Events)->Remove(event);
}

// --- the clock -------------------------------------------------------------------------------------------

bool TQXGame::CanStartTimer() const {
    const TQXQuarter* quarter = GetCurrentQuarter();
    if (!quarter || MScoring::TimeToMSecs(quarter->Timer()) <= 0 || Timer_active()) return false;
    const TStatusPartita status = StatusEnum();
    if (status != spDaSvolgere && status != spInCorso && status != spIntervallo) return false;
    return PlayersSchierati();
}

void TQXGame::SetTimer_active(bool value) {
    if (value && !CanStartTimer()) return;
    if (value == Timer_active()) return;
    SetBoolAttr(QXSchema::Game::Timer_active, value);
    // Without a quarter there is nowhere to record the change: a stop still stops.
    TQXQuarter* quarter = GetCurrentQuarter();
    if (!quarter) return;
    try {
        QXEventi::CreaEventoPartitaTimer(value, quarter);
    } catch (...) {
        // Without its record the change did not happen.
        SetBoolAttr(QXSchema::Game::Timer_active, !value);
        throw;
    }
}

void TQXGame::AutoStopTimer() {
    if (AutoStopTimeOnFouls()) SetTimer_active(false);
}

void TQXGame::ClockTick(int delta) {
    if (StatusEnum() == spTerminata) return;
    TQXQuarter* quarter = GetCurrentQuarter();
    if (!quarter) return;
    if (StatusEnum() == spDaSvolgere || StatusEnum() == spIntervallo) {
        if (StatusEnum() == spDaSvolgere) SetStartingFives();
        QXEventi::CreaEventoPartitaCambiaStatus(spInCorso, quarter);
    }
    const qint64 before = MScoring::TimeToMSecs(quarter->Timer());
    if (before >= 0) {
        // The quarter's setter keeps a correction from pushing the clock past the full duration.
        quarter->SetTimer(MScoring::MSecsToTime(before + qint64(delta) * 1000));
        // The players are credited with the time the clock really moved: nothing for a correction the
        // full duration absorbed, nothing for the tick that finds the clock at zero.
        const qint64 moved = qMax<qint64>(MScoring::TimeToMSecs(quarter->Timer()), 0) - before;
        const int seconds = int(moved / 1000);
        if (seconds != 0) {
            IncPlayedTime(Team(), seconds);
            IncPlayedTime(Opponents(), seconds);
        }
    }
    if (MScoring::TimeToMSecs(quarter->Timer()) < 0) {
        quarter->SetTimer(0);
        SetTimer_active(false);
    }
    RefreshTabellone();
}

void TQXGame::IncPlayedTime(TQXTeam* team, int delta) {
    for (int i = 0; i < team->PlayersCount(); ++i) {
        TQXPlayer* player = team->Players(i);
        if (player->StatusEnum() != sgInCampo) continue;
        player->SetPlayed_Time(
            MScoring::MSecsToTime(MScoring::TimeToMSecs(player->Played_Time()) - qint64(delta) * 1000));
        player->RefreshFrameInCampo({});
    }
}

bool TQXGame::IsTeamSchierata(const TQXTeam* team) const {
    return countWithStatus(team, sgInCampo) == Num_Players() || countWithStatus(team, sgInBench) == 0;
}

bool TQXGame::PlayersSchierati() const {
    return IsTeamSchierata(Team()) && IsTeamSchierata(Opponents());
}

void TQXGame::SetStartingFives() {
    Team()->SetStartingFive();
    Opponents()->SetStartingFive();
}

// --- quarters and the game status ------------------------------------------------------------------------

bool TQXGame::IsDecided() const {
    return QuartersCount() >= Regular_quarter_count() && Team()->Points() != Opponents()->Points();
}

void TQXGame::EndQuarter() {
    TQXQuarter* quarter = GetCurrentQuarter();
    if (!quarter) return;
    if (IsDecided()) {
        QXEventi::CreaEventoPartitaCambiaStatus(spTerminata, quarter);
    } else {
        QXEventi::CreaEventoPartitaCambiaStatus(spIntervallo, quarter);
        NewQuarter();
    }
    RefreshTabellone();
    RefreshAllPlayerFrames();
}

void TQXGame::StartExtraTime(int minutes) {
    MScoring::CheckQuarterDuration(minutes);
    if (TQXQuarter* quarter = GetCurrentQuarter())
        QXEventi::CreaEventoPartitaCambiaStatus(spIntervallo, quarter);
    // The game has started: the count is stored without rebuilding the quarters. A reset goes back to
    // the count the scout set, which the document keeps so that it outlives this run of the program.
    if (IntAttr(QXSchema::Game::Original_quarter_count) <= 0)
        SetIntAttr(QXSchema::Game::Original_quarter_count, Regular_quarter_count());
    // a document from anyone may hold any count: the next one stays an integer
    SetIntAttr(QXSchema::Game::Regular_quarter_count,
               MScoring::BoundedInt(qint64(Regular_quarter_count()) + 1));
    TQXQuarter* quarter = NewQuarter();
    if (quarter->Extratime()) {
        // After a period of extra time the raised count still falls short of the quarters: the new
        // period is a regular one all the same, named by its own number so that no Id is repeated.
        quarter->SetExtratime(false);
        quarter->SetNumber(quarter->Number());
    }
    quarter->SetDurata_minuti(minutes);
    quarter->SetTimer(MScoring::SecondsToTime(quarter->DurataInSecondi()));
    RefreshTabellone();
}

void TQXGame::RefreshAllPlayerFrames() {
    for (TQXTeam* team : {Team(), Opponents()})
        for (int i = 0; i < team->PlayersCount(); ++i)
            team->Players(i)->RefreshFrames(rmUpdatePhoto | rmUpdateMap);
}

void TQXGame::Reset() {
    SetTimer_active(false);
    Opponents()->ResetStatistics();
    Team()->ResetStatistics();
    if (const int original = IntAttr(QXSchema::Game::Original_quarter_count); original > 0) {
        SetIntAttr(QXSchema::Game::Regular_quarter_count, original);
        SetIntAttr(QXSchema::Game::Original_quarter_count, 0);
    }
    ClearQuarters();
    NewQuarter();
    SetIntAttr(QXSchema::Game::Status, int(spDaSvolgere));
    ClearEvents();
    CreateEventTypes();
    CreateThrowTypes();
}
