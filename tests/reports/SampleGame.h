#pragma once

// The sample game the installation ships, as the reports' tests fill the shipped templates with it; and
// a copy whose names are as long as real ones get ("Lombardi-Ruíz Müller", a club's whole name), to
// see that no template cuts them.

#include "model/MScoring.h"
#include "model/ModelFixture.h"

#include <QList>
#include <QString>

#include <utility>

namespace SampleGame {

inline const QString kFile =
    QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Setup/Samples/Herons - Foxes.qxgame");
inline const QString kLongSurname = QStringLiteral("Lombardi-Ruíz Müller");
inline const QString kLongName = QStringLiteral("Stefano Maria");
inline const QString kLongTeam = QStringLiteral("Harbour Foxes & Coastal Basketball Club");

inline TVaultPtr<TQXGame> Load() {
    TVaultPtr<TQXGame> game = ModelFixture::Make<TQXGame>();
    game->LoadFromFile(kFile);
    return game;
}

// The own team's player with the long name (the sample's Lombardi), or null.
inline TQXPlayer* LongNamedPlayer(const TQXGame& game) {
    for (int i = 0; i < game.Team()->PlayersCount(); ++i)
        if (game.Team()->Players(i)->PlayerSurname().startsWith(QStringLiteral("Lombardi")))
            return game.Team()->Players(i);
    return nullptr;
}

// Statistics the valuation weighs that the sample records for nobody, with the values a test gives
// them: technical fouls, shots blocked by an opponent, fouls received.
inline const QList<std::pair<QString, int>> kRareCounters = {
    {QStringLiteral("KO_TF"), 1}, {QStringLiteral("KO_BA"), 2}, {QStringLiteral("OK_FA"), 3}};

// Gives the own side's first player who did not play the rare counters' values and answers him (null
// when everybody played): the only figures of his row that are not 0, they tell their columns apart.
inline TQXPlayer* GiveRareCounters(TQXGame& game) {
    for (int i = 0; i < game.Team()->PlayersCount(); ++i) {
        TQXPlayer* player = game.Team()->Players(i);
        if (player->PlayedSeconds() > 0) continue;
        for (const auto& [code, value] : kRareCounters)
            player->SetCounter(code, value);
        return player;
    }
    return nullptr;
}

inline TVaultPtr<TQXGame> LoadWithLongNames() {
    TVaultPtr<TQXGame> game = Load();
    TQXPlayer* player = LongNamedPlayer(*game);
    player->SetPlayerSurname(kLongSurname);
    player->SetPlayerName(kLongName);
    game->Opponents()->SetDescription(kLongTeam);
    return game;
}

} // namespace SampleGame
