#pragma once

// Games of a few regular quarters and extra times recorded as the scout records them, for the tests of
// what each report prints under each period: both sides on court, every quarter of a minute started,
// its baskets recorded and its clock run out, the quarter ended; a quarter that ends level brings the
// extra time on by itself. Each side scores a figure of its own in every period, so that a figure
// printed in the wrong column is told apart.

#include "model/EngineFixture.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace PeriodGames {

struct TShape {
    const char* Name;
    // The points of each regular quarter, then of each extra time, of the own side and the opponents;
    // level after the regular quarters and after every extra time but the last.
    QList<int> OwnQuarters, OwnExtraTimes, OpponentsQuarters, OpponentsExtraTimes;

    int Regular() const { return int(OwnQuarters.size()); }
    int Extra() const { return int(OwnExtraTimes.size()); }
    // The points of a side's periods of one kind.
    const QList<int>& Points(bool own, bool extratime) const {
        return own ? (extratime ? OwnExtraTimes : OwnQuarters)
                   : (extratime ? OpponentsExtraTimes : OpponentsQuarters);
    }
    // What the side scored in all.
    int Total(bool own) const {
        int total = 0;
        for (const bool extratime : {false, true})
            for (const int points : Points(own, extratime))
                total += points;
        return total;
    }
    // The side's figures in a row of columns: `regular` for the regular quarters, then `extra` for the
    // extra times, each a period's points (or its running score) or empty for a period not played.
    QStringList Row(bool own, int regular, int extra, bool running = false) const {
        QStringList row;
        int score = 0;
        QList<int> runningScores[2];
        for (const bool extratime : {false, true})
            for (const int points : Points(own, extratime))
                runningScores[extratime] << (score += points);
        for (const bool extratime : {false, true}) {
            const QList<int>& figures = running ? runningScores[extratime] : Points(own, extratime);
            for (int i = 0; i < (extratime ? extra : regular); ++i)
                row << (i < figures.size() ? QString::number(figures[i]) : QString());
        }
        return row;
    }
};

// Two quarters and an extra time (level at 8, 10–8 after it); four quarters; four quarters and two
// extra times; and a game of more periods of each kind than the printed sheets have columns for.
inline const QList<TShape>& Shapes() {
    static const QList<TShape> shapes = {
        {"2 quarters + 1 extra time", {3, 5}, {2}, {6, 2}, {0}},
        {"4 quarters", {2, 5, 3, 7}, {}, {6, 1, 4, 2}, {}},
        {"4 quarters + 2 extra times", {2, 5, 3, 7}, {4, 9}, {6, 1, 8, 2}, {4, 3}},
        {"5 quarters + 3 extra times", {2, 5, 3, 7, 6}, {4, 10, 9}, {6, 1, 8, 3, 5}, {4, 10, 2}},
    };
    return shapes;
}

// Scores the points with made shots of the players on court, threes first.
inline void Score(TQXTeam* team, int points) {
    for (int shot = 0; points > 0; ++shot) {
        const int value = qMin(points, 3);
        EngineFixture::Record(team->Players(shot % 5), QStringLiteral("OK_T%1").arg(value));
        points -= value;
    }
}

// The game of the shape, ended, its totals computed as the reports compute them before printing. The
// caller sees that it ended after as many periods as the shape has.
inline TVaultPtr<TQXGame> Record(const TShape& shape) {
    TVaultPtr<TQXGame> game = EngineFixture::MakeGame(7, 7);
    game->SetDescription(QStringLiteral("Lions - Tigers"));
    game->SetDoubleTeam(true);
    game->SetUseShootingMap(false);
    game->SetUseShootingMap_Opponents(false);
    game->SetRegular_quarter_count(shape.Regular());
    game->SetRegular_Quarter_Duration(1);
    game->SetExtratime_Duration(1);
    EngineFixture::LineUp(game.get(), game->Team(), 5);
    EngineFixture::LineUp(game.get(), game->Opponents(), 5);
    for (const bool extratime : {false, true})
        for (int i = 0; i < (extratime ? shape.Extra() : shape.Regular()); ++i) {
            game->ClockTick(0);
            game->SetTimer_active(true);
            EngineFixture::Ticks(game.get(), 20);
            Score(game->Team(), shape.Points(true, extratime)[i]);
            Score(game->Opponents(), shape.Points(false, extratime)[i]);
            EngineFixture::Ticks(game.get(), 41);
            game->EndQuarter();
        }
    game->Team()->ComputeTotals();
    game->Opponents()->ComputeTotals();
    return game;
}

} // namespace PeriodGames
