// Game and team documents as the scout opens them: the input written to a file and opened as a game
// (either form, told apart by its first bytes), then put through what the program does with an open
// game, where its figures are summed and weighed: every score and total computed, every counter of
// the first players raised and taken back through the event engine, the opponents' score and the team
// fouls and rebounds moved from the scoreboard, the quarter ended. The same file is then opened as a
// team document into a side of a new game, as the set-up dialog does, and scored. A document may be
// refused, but only with our error; a game the program played must still hold only figures it reads.
#include "FuzzSupport.h"

#include "model/QXEventi.h"

using namespace FuzzSupport;

namespace {

// The sample game weighs 15 KB; far larger inputs cost seconds of events, not new paths.
constexpr size_t MaxInputSize = size_t(160) * 1024;

// A few players of each side take every path a counter has; more of them only repeat it, slowly.
constexpr int PlayersRecorded = 4;

void RecordOnEveryCounter(TQXGame* game) {
    TQXQuarter* quarter = game->GetCurrentQuarter();
    if (!quarter) return;
    for (TQXTeam* team : {game->Team(), game->Opponents()})
        for (int i = 0; i < qMin(team->PlayersCount(), PlayersRecorded); ++i)
            for (const QString& code : MScoring::StatisticCodes())
                for (const int step : {1, -1})
                    Refusing(
                        [&] { QXEventi::CreaEventoPlayerIncProp(team->Players(i), code, step, quarter); });
}

void UseScoreboard(TQXGame* game) {
    for (TQXTeam* team : {game->Team(), game->Opponents()}) {
        team->SetPoints(team->Points() + 1);
        team->SetTot_Fouls(team->Tot_Fouls() + 1);
        team->NewTeamReb();
    }
    if (TQXQuarter* quarter = game->GetCurrentQuarter())
        quarter->SetOpponents_Fouls(quarter->Opponents_Fouls() + 1);
}

void Play(TQXGame* game) {
    game->ComputeAllScores();
    RecordOnEveryCounter(game);
    UseScoreboard(game);
    Refusing([&] { game->EndQuarter(); });
    game->ComputeAllScores();
    // what the program wrote from here it must read again
    if (!Refusing([&] { game->CheckFigures(); })) Fault("a played game holds a figure no document may");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > MaxInputSize) return 0;
    SetUpModel();
    const QString fileName = TemporaryFolder().filePath(QStringLiteral("document"));
    WriteFile(fileName, Bytes(data, size));
    Refusing([&] {
        const TVaultPtr<TQXGame> game = TQXGame::OpenDocument(fileName);
        Play(game.get());
    });
    Refusing([&] {
        const TVaultPtr<TQXGame> game(TVaultObject::Create<TQXGame>(QXFakeConnector::FakeConnector()));
        game->Team()->LoadFromDocumentFile(fileName);
        Play(game.get());
    });
    return 0;
}
