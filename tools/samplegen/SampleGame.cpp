/*
 * Plays an invented basketball game through the model's own events, so its statistics come about
 * as they do in a recorded game. Record sets up the game and both teams, lets TRecorder run the
 * clock to the end, and only then computes the totals; Roster builds one team without a game. Who
 * is on court is read from the players' status in the model, with no second list kept here. Random
 * choices all come from one seeded generator, so adding, removing or reordering a single draw
 * changes everything after it.
 */
#include "SampleGame.h"

#include "model/QXEventi.h"
#include "model/QXFakeConnector.h"
#include "platform/DateTime.h"

#include <QDate>
#include <QPoint>
#include <QTime>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace {

// One player's fixed data. The height is in centimetres, and the number also feeds the invented
// weight and birth date in fillTeam.
struct TRosterLine {
    int Number;
    const char* Name;
    const char* Surname;
    const char* Position;
    int Height;
};

// Ten players each, starters first.
const std::array<TRosterLine, 10> kHerons = {{{4, "Marco", "Bellini", "G", 185},
                                              {7, "Luca", "Ferraro", "G", 191},
                                              {9, "Andrea", "Conti", "F", 198},
                                              {12, "Davide", "Greco", "F", 203},
                                              {15, "Simone", "Moretti", "C", 209},
                                              {5, "Paolo", "Ricci", "G", 183},
                                              {10, "Matteo", "Galli", "F", 196},
                                              {11, "Stefano", "Lombardi", "F", 200},
                                              {14, "Giacomo", "Barbieri", "C", 206},
                                              {21, "Nicola", "Fontana", "G", 188}}};
const std::array<TRosterLine, 10> kFoxes = {{{3, "James", "Carter", "G", 187},
                                             {6, "Tyler", "Brooks", "G", 190},
                                             {8, "Ryan", "Walsh", "F", 199},
                                             {13, "Kevin", "Osei", "F", 204},
                                             {22, "Daniel", "Novak", "C", 211},
                                             {1, "Chris", "Doyle", "G", 182},
                                             {2, "Sam", "Petrov", "F", 197},
                                             {17, "Owen", "Hughes", "F", 201},
                                             {20, "Adam", "Kowalski", "C", 207},
                                             {24, "Ethan", "Moore", "G", 189}}};

// Adds the players in table order, which matters because Play sends the first Num_Players() of
// each team on court. Record and Roster both use it, so a team document and the game show the same
// players.
void fillTeam(TQXTeam* team, const char* name, const char* label, const char* coach, int jersey,
              const std::array<TRosterLine, 10>& roster) {
    team->SetDescription(QString::fromUtf8(name));
    team->SetLable(QString::fromUtf8(label));
    team->SetCoach(QString::fromUtf8(coach));
    team->SetSex(QStringLiteral("M"));
    team->SetJersey_Color(jersey);
    team->SetNumber_Color(0xFFFFFF);
    int id = 1;
    for (const TRosterLine& line : roster) {
        TVaultPtr<TQXPlayer> player(TVaultObject::Create<TQXPlayer>(QXFakeConnector::FakeConnector()));
        // Ids restart at 1 for each team, so an id identifies a player only within the team.
        player->SetId(QString::number(id++));
        player->SetNumber(line.Number);
        player->SetPlayerName(QString::fromUtf8(line.Name));
        player->SetPlayerSurname(QString::fromUtf8(line.Surname));
        player->SetPosition(QString::fromUtf8(line.Position));
        player->SetHeight(line.Height);
        // Invented but repeatable: height 185 with number 4 gives 185 - 100 + 4 = 89.
        player->SetWeight(line.Height - 100 + (line.Number % 7));
        // The number is part of the day, so it must stay low enough for a valid date: 24 gives day
        // 27 of month 1, while 29 would give day 32.
        player->SetBirthDate(
            DateTime::FromQDate(QDate(1994 + line.Number % 9, 1 + line.Number % 12, 3 + line.Number)));
        // release gives the player up to the team, so the local pointer no longer deletes it.
        team->AddPlayer(player.release());
    }
}

// A shot recorded with its place on the court, as the shot map files it.
class TPlacedShot : public TQXAgenteEventoPlayerIncProp {
public:
    // In the shot map's units, 0 to 10000 each way, as courtPlace returns it.
    QPoint Place;
    bool Made = false;
    int Points = 2;

protected:
    // The base class applies the statistic first; the shot is then added to the player's map with
    // the event's id, which ties the two together.
    void ApplicaEvento(TQXEvent* event) override {
        TQXAgenteEventoPlayerIncProp::ApplicaEvento(event);
        TVaultPtr<TQXShoot> shot(TVaultObject::Create<TQXShoot>(QXFakeConnector::FakeConnector()));
        shot->SetIdTipo(MScoring::ShootTypeGenerico);
        shot->SetMade(Made);
        shot->SetPointsNumber(Points);
        shot->SetIdEvent(event->Id());
        shot->SetCoords(Place);
        Player->ShootingMap()->AddTiro(shot.release());
    }
};

// Borrows the game, which must outlive it, and expects both teams to be filled before Play.
class TRecorder {
public:
    TRecorder(TQXGame* game, unsigned seed) : m_game(game), m_random(seed) {}

    void Play(int statisticEvents) {
        // Spreads the events over regulation time: 420 events in four quarters of 10 minutes are
        // 420 / 2400 = 0.175 a second, and 6000 are 2.5, two actions plus a third in half of the
        // seconds. Extra quarters run at the same rate, so they add to the requested number.
        const double perSecond =
            statisticEvents / (60.0 * m_game->Regular_Quarter_Duration() * m_game->Regular_quarter_count());
        for (TQXTeam* team : {m_game->Team(), m_game->Opponents()})
            for (int i = 0; i < m_game->Num_Players(); ++i)
                setStatus(team->Players(i), sgInCampo);
        // The model decides when the game is over, so the number of quarters is not fixed here.
        while (!m_game->IsTerminata()) {
            m_game->ClockTick(0);
            m_game->SetTimer_active(true);
            while (m_game->GetCurrentQuarter()->Timer() > 0 && m_game->Timer_active()) {
                m_game->ClockTick(-1);
                // More than one a second in a long game: the whole ones, then the fraction by chance.
                for (double due = perSecond; due > 0; due -= 1)
                    if (due >= 1 || chance(due)) action();
                // Without the restart the inner loop would end on the stopped clock and EndQuarter
                // would cut the quarter short.
                if (!m_game->Timer_active() && m_game->GetCurrentQuarter()->Timer() > 0) {
                    // A status change stops the clock; the scout starts it again.
                    m_game->SetTimer_active(true);
                }
                // Tested once a second for both teams together: 2400 seconds bring about 10
                // substitutions and between two and three time-outs.
                if (chance(1.0 / 240)) substitution();
                if (chance(1.0 / 900)) timeOut();
            }
            m_game->EndQuarter();
        }
    }

private:
    // The draw is at least 0 and below 1, so a p of 1 or more always succeeds and a p of 0 never
    // does.
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_random) < p; }
    // Gives 0 to n - 1; n must be at least 1, which is why callers test their lists for being
    // empty first.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    TQXTeam* anyTeam() { return pick(2) ? m_game->Opponents() : m_game->Team(); }

    // The list is a snapshot: later status changes do not alter it, and the players still belong
    // to the team.
    QList<TQXPlayer*> withStatus(TQXTeam* team, TStatusPlayer status) {
        QList<TQXPlayer*> players;
        for (int i = 0; i < team->PlayersCount(); ++i)
            if (team->Players(i)->StatusEnum() == status) players << team->Players(i);
        return players;
    }

    // Goes through an event of the current quarter rather than setting the status directly, and so
    // can stop the clock.
    void setStatus(TQXPlayer* player, TStatusPlayer status) {
        QXEventi::CreaEventoPlayerCambiaStatus(player, status, m_game->GetCurrentQuarter());
    }

    void record(TQXPlayer* player, const char* code) {
        QXEventi::CreaEventoPlayerIncProp(player, QString::fromLatin1(code), 1, m_game->GetCurrentQuarter());
    }

    // Builds the event code from result and points: a made three is "OK_T3", a missed two "KO_T2".
    // The agent's fields are filled before CreaEvento because ApplicaEvento reads them.
    void shot(TQXPlayer* player, int points, bool made) {
        TPlacedShot agent;
        agent.Player = player;
        agent.TempoDiGioco = m_game->GetCurrentQuarter();
        agent.IdTipoEvento = QStringLiteral("%1_T%2").arg(made ? "OK" : "KO").arg(points);
        agent.Incremento = 1;
        agent.Made = made;
        agent.Points = points;
        agent.Place = courtPlace(points);
        agent.CreaEvento();
    }

    // A place around the basket, inside the arc for two points and just beyond it for three, in court
    // space over the shot map's half court: 0..10000 across its 15 m width and down its 14 m length,
    // the basket 1.575 m from the baseline at the top.
    QPoint courtPlace(int points) {
        const double pi = 3.14159265358979;
        // Distance from the basket in metres: 6.85 to 7.65 for three points, 0.6 to 6.0 for two.
        const double r = points == 3 ? 6.85 + 0.8 * uniform() : 0.6 + 5.4 * uniform();
        // At most 81 degrees to either side of straight down the court, so no shot falls behind
        // the basket.
        const double angle = (uniform() * 2 - 1) * 0.45 * pi;
        // Only the widest threes need the limit: 7.65 m at 81 degrees would land at about 15.06,
        // past the sideline, and is pulled back to 14.7.
        const double x = std::clamp(7.5 + r * std::sin(angle), 0.3, 14.7);
        const double y = std::clamp(1.575 + r * std::cos(angle), 0.3, 13.7);
        // Scales metres to map units and drops the fraction: 3 m straight in front is x 7.5 and y
        // 4.575, which gives 5000 and 3267.
        return {int(x * 10000 / 15), int(y * 10000 / 14)};
    }

    double uniform() { return std::uniform_real_distribution<double>(0, 1)(m_random); }

    // Records one statistic for a random player on court, or nothing when the team has nobody
    // there. Rolls from 90 up are fouls, given only while the player stays below expulsion: with a
    // limit of 5, a player with 3 fouls can get a fourth, but one with 4 gets no more and the
    // action passes without an event.
    void action() {
        TQXTeam* team = anyTeam();
        const QList<TQXPlayer*> onCourt = withStatus(team, sgInCampo);
        if (onCourt.isEmpty()) return;
        TQXPlayer* player = onCourt[pick(int(onCourt.size()))];
        // The width of each band is its share in percent: rolls 0 to 21 make 22% two-point shots,
        // 22 to 33 make 12% threes. Moving one limit also changes the share of the next band.
        const int roll = pick(100);
        if (roll < 22)
            shot(player, 2, chance(0.5));
        else if (roll < 34)
            shot(player, 3, chance(0.35));
        else if (roll < 44) {
            record(player, chance(0.75) ? "OK_T1" : "KO_T1");
        } else if (roll < 58)
            record(player, "OK_DEF");
        else if (roll < 64)
            record(player, "OK_OFF");
        else if (roll < 73)
            record(player, "OK_AST");
        else if (roll < 79)
            record(player, "OK_ST");
        else if (roll < 86)
            record(player, "KO_TO");
        else if (roll < 89)
            record(player, "OK_BS");
        else if (roll < 90)
            team->NewTeamReb();
        else if (player->GetTotalFouls() < m_game->Fouls_for_expulsion() - 1)
            record(player, "KO_PF");
    }

    // Swaps one player for one, so the number on court stays the same. Both lists are taken before
    // either change, so the player going off cannot be picked to come straight back.
    void substitution() {
        TQXTeam* team = anyTeam();
        const QList<TQXPlayer*> onCourt = withStatus(team, sgInCampo);
        const QList<TQXPlayer*> onBench = withStatus(team, sgInBench);
        if (onCourt.isEmpty() || onBench.isEmpty()) return;
        setStatus(onCourt[pick(int(onCourt.size()))], sgInBench);
        setStatus(onBench[pick(int(onBench.size()))], sgInCampo);
        // The status changes may have stopped the clock, and Play's loop ends the quarter when it
        // finds it stopped.
        m_game->SetTimer_active(true);
    }

    // The clock stands while the time-out is recorded and must run again on return, or Play would
    // leave the quarter early.
    void timeOut() {
        m_game->SetTimer_active(false);
        anyTeam()->NewTimeOut();
        m_game->SetTimer_active(true);
    }

    TQXGame* m_game;
    // The C++ standard fixes this engine's sequence but not how the distributions use it, so a
    // seed repeats its game only with the same standard library.
    std::mt19937 m_random;
};

} // namespace

namespace SampleGame {

// The caller owns the team, which is separate from the one inside a recorded game.
TVaultPtr<TQXTeam> Roster(bool own) {
    TVaultPtr<TQXTeam> team(TVaultObject::Create<TQXTeam>(QXFakeConnector::FakeConnector()));
    if (own)
        fillTeam(team.get(), "Riverside Herons", "RIV", "Franco Marchetti", 0x1F4E9C, kHerons);
    else
        fillTeam(team.get(), "Harbour Foxes", "HAR", "Michael Reid", 0xB3261E, kFoxes);
    return team;
}

TVaultPtr<TQXGame> Record(const TOptions& options) {
    TVaultPtr<TQXGame> game(TVaultObject::Create<TQXGame>(QXFakeConnector::FakeConnector()));
    game->SetDescription(QStringLiteral("Riverside Herons - Harbour Foxes"));
    game->SetSeason(QStringLiteral("2025/26"));
    game->SetCompetition(QStringLiteral("Regional League"));
    game->SetTurn(QStringLiteral("Round 12"));
    game->SetPlace(QStringLiteral("Riverside Sports Hall"));
    game->SetDate_Time(DateTime::FromQDateTime(QDateTime(QDate(2026, 2, 14), QTime(20, 30))));
    game->SetDoubleTeam(true);
    game->SetUseShootingMap(true);
    game->SetUseShootingMap_Opponents(true);
    // Both teams need their players before Play, which puts the starters on court as its first
    // step.
    fillTeam(game->Team(), "Riverside Herons", "RIV", "Franco Marchetti", 0x1F4E9C, kHerons);
    fillTeam(game->Opponents(), "Harbour Foxes", "HAR", "Michael Reid", 0xB3261E, kFoxes);
    game->Scoring_Rules()->SetDescription(QStringLiteral("Standard evaluation"));
    TRecorder(game.get(), options.Seed).Play(options.StatisticEvents);
    // Totals come last, when every event of the game is in.
    game->Team()->ComputeTotals();
    game->Opponents()->ComputeTotals();
    return game;
}

} // namespace SampleGame
