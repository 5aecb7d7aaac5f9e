#pragma once

// The sample game as a scout fills it in who uses every letter the set-up takes: surnames of 30
// characters (one word alone, two joined by a hyphen, one in capitals), given names of 28 to 30, a
// club of 63 characters against one of 98, a hall of 48, coaches of 47 and 48, accents, apostrophes; a
// player numbered 0 on each side, and a game in December. Written as a game document and opened again,
// as the scout opens it.

#include "ShippedTemplates.h"

#include "model/MScoring.h"
#include "platform/DateTime.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace LongNamedGame {

inline const QString kHome =
    QStringLiteral("Associazione Sportiva Dilettantistica Pallacanestro Santagatese");
inline const QString kAway = QStringLiteral(
    "Société Omnisports de la Ville de Saint-Étienne-du-Rouvray et de l'Agglomération Rouennaise Basket");
inline const QString kPlace = QStringLiteral("Palazzetto dello Sport Comunale Giovanni Falcone");
inline const QString kHomeCoach = QStringLiteral("Massimiliano Bertolazzi-Fumagalli di Sant'Agata");
inline const QString kAwayCoach = QStringLiteral("Bartholomew Kensington-Wrighton de Saint-Étienne");

// Given names and surnames, handed out in turn over both rosters: five of one and six of the other, so
// that no two players of the game have the same names.
inline const QStringList kGivenNames = {
    QStringLiteral("Maximilian Alexander Johannes"), QStringLiteral("Christopher Bartholomew Jamal"),
    QStringLiteral("Jean-Baptiste Marie Emmanuel"), QStringLiteral("Ángel Sebastián Ignacio Josefo"),
    QStringLiteral("Konstantinos Alexandros Georgi")};
inline const QStringList kSurnames = {
    QStringLiteral("Lüdenscheidtmann-Wolkenbergers"), QStringLiteral("Wolfeschlegelsteinhausenberger"),
    QStringLiteral("DELL'ACQUA-BIANCHI SANTANGELOS"), QStringLiteral("Featherstonehaugh-Cholmondeley"),
    QStringLiteral("Papadopoulos-Konstantinopoulos"), QStringLiteral("Worthington-Vanderbilt Ashford")};

// Written as `file` (a folder of the test's own) and opened from there.
inline TVaultPtr<TQXGame> Open(const QString& file) {
    QFile::remove(file);
    if (!QFile::copy(ShippedTemplates::SampleGame(), file)) return {};
    TVaultPtr<TQXGame> game = TQXGame::OpenDocument(file);
    game->SetPlace(kPlace);
    game->SetDate_Time(DateTime::EncodeDateTime(2026, 12, 19, 20, 30, 0, 0));
    game->Team()->SetDescription(kHome);
    game->Team()->SetCoach(kHomeCoach);
    game->Opponents()->SetDescription(kAway);
    game->Opponents()->SetCoach(kAwayCoach);
    qsizetype next = 0;
    for (TQXTeam* team : {game->Team(), game->Opponents()})
        for (int i = 0; i < team->PlayersCount(); ++i) {
            team->Players(i)->SetPlayerName(kGivenNames[next % kGivenNames.size()]);
            team->Players(i)->SetPlayerSurname(kSurnames[next % kSurnames.size()]);
            ++next;
            if (i == 0) team->Players(i)->SetNumber(0);
        }
    game->SaveToFile(file);
    return TQXGame::OpenDocument(file);
}

} // namespace LongNamedGame
