#pragma once

// The sample game as a scout fills it in who uses every letter the set-up takes: both clubs' names of
// 100 characters, a hall, coaches and a team manager of 50, a competition and a round of 40, a season of
// 30; twelve players a side, each with a surname of 30 characters and given names of 28 to 30, accented,
// hyphenated and with apostrophes as Italian, French, German, Spanish, Polish, Serbian, Irish and Greek
// names are; surnames and a given name that are one word of 30 letters (German and Malagasy names may
// be); a surname beginning with "Ç" over given names beginning with "Â", the marks of two lines of one
// name that may meet; the second player of each side numbered 0; a December evening. No word of one name is a
// word of another, so that each is found where it is printed. Written as a game document and opened
// again, as the scout opens it.

#include "SampleGame.h"

#include "databinding/forms/QXFormFields.h"
#include "model/MScoring.h"
#include "model/ModelFixture.h"
#include "platform/DateTime.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

namespace LongestNamesGame {

inline const QString kHome = QStringLiteral(
    "Polisportiva Dilettantistica Pallacanestro Sesto San Giovanni Rossoblù Città Metropolitana di Milano");
inline const QString kAway = QStringLiteral(
    "Élan Béarnais Pau-Lacq-Orthez Section de Basket-Ball Professionnelle de l'Union Sportive Pyrénéennes");
inline const QString kPlace = QStringLiteral("Palazzetto Comunale «Ermanno Marzorati» Monza (MB)");
inline const QString kHomeCoach = QStringLiteral("Ermenegildo Bertolazzi-Castelnuovo della Rovere II");
inline const QString kAwayCoach = QStringLiteral("Jean-Christophe Desmarais-Leblanc d'Aubigné-Rouxel");
inline const QString kManager = QStringLiteral("Ann-Kathrin Oberhollenzer-Schwarzenbacher von Thal");
inline const QString kCompetition = QStringLiteral("Serie C Gold Lombardia – Girone Ovest A1");
inline const QString kTurn = QStringLiteral("Ritorno, 12ª giornata – recupero d'april");
inline const QString kSeason = QStringLiteral("Stagione regolare 2026/27 Nord");

struct TPlayerName {
    QString Surname, Name;
};
// Each side's players in roster order.
inline const QList<TPlayerName> kOwnPlayers = {
    {QStringLiteral("Dell'Acqua Bianchi Sanseverino"), QStringLiteral("Gianbattista Pierangelo Ubaldo")},
    {QStringLiteral("Lefèvre-Delacroix d'Hérouville"), QStringLiteral("Louis-Étienne Aimé-Théophile")},
    {QStringLiteral("Großkreutz-Lüdenscheidt Bäumer"), QStringLiteral("Maximilian Friedrich Wilhelm")},
    {QStringLiteral("Fernández de Córdoba y Álvarez"), QStringLiteral("Ángel José María de los Santos")},
    {QStringLiteral("Gypsophilequiquemjacquardpégny"), QStringLiteral("Êmeric Zéphyrin Anatole Quêtin")},
    {QStringLiteral("Vukašinović-Karađorđević Lukić"), QStringLiteral("Aleksandar Dušan Miloš Đorđe")},
    {QStringLiteral("Wojciechowski-Brzęczyszczykowa"), QStringLiteral("Krzysztof Bartłomiej Grzegorz")},
    {QStringLiteral("Okonkwo-Adeyemi Oyelaran-Okoro"), QStringLiteral("Christopher Oluwaseun Adewale")},
    {QStringLiteral("Montecchi Della Gherardesca Po"), QStringLiteral("Pierfrancesco Maria Gianluigi")},
    {QStringLiteral("Ratsimandresy-Rakotondrabeloha"), QStringLiteral("Andrianampoinimerinandrianjaka")},
    {QStringLiteral("Mastroianni-Ferragamo Esposito"), QStringLiteral("Pierluigi Massimiliano Ottavio")},
    {QStringLiteral("Çapdeville-Guégan-Pyjama-Jupit"), QStringLiteral("Âmaury Gaëtan Philémon Yvonnic")},
};
inline const QList<TPlayerName> kOpponentsPlayers = {
    {QStringLiteral("Éboué-Castelnau de Montmorency"), QStringLiteral("Baptiste-Hugues Marie-Édouard")},
    {QStringLiteral("Ibáñez-Echeverría Goñi Aldecoa"), QStringLiteral("Juan Sebastián Ignacio Ramón")},
    {QStringLiteral("Übelhör-Schönberg von Lüttwitz"), QStringLiteral("Karl-Heinz Ludwig Ferdinand Jo")},
    {QStringLiteral("Hinterobermüllerschwaighoferin"), QStringLiteral("Ignaz Xaver Theodor Quirinus")},
    {QStringLiteral("Ölçer-Hohenstein von Wittgenau"), QStringLiteral("Wolfgang-Amadeus Bartholomäus")},
    {QStringLiteral("Papadimitropoulos-Charalambous"), QStringLiteral("Konstantinos Alexandros Nikos")},
    {QStringLiteral("Kerouédan-Le Goff Quéméneur Ys"), QStringLiteral("Yann-Érwan Gwenaël Tanguy Loïc")},
    {QStringLiteral("Ní Shúilleabháin-Mac Giolla Rí"), QStringLiteral("Pádraig Seosamh Micheál Ruairí")},
    {QStringLiteral("Szentgyörgyi-Kovács Bárdossyné"), QStringLiteral("Zsófia Erzsébet Katalin Ilona")},
    {QStringLiteral("Van der Westhuizen-MacWilliams"), QStringLiteral("Sebastiaan Hendrik Willemijn")},
    {QStringLiteral("Grégoire-Sainte-Colombe Chabot"), QStringLiteral("François-Xavier Hippolyte Rémi")},
    {QStringLiteral("Christodoulopoulou-Angelidakis"), QStringLiteral("Dimitrios Evangelos Spyridon")},
};
// The player of each side who wears number 0: the second of its roster.
constexpr int kNumberedZero = 1;

inline const QList<TPlayerName>& Players(bool own) {
    return own ? kOwnPlayers : kOpponentsPlayers;
}

// The set-up's field of a game, a side or a player each text is typed into.
struct TTyped {
    const QString* Text;
    QXFormFields::TList List;
    const char* Field;
};
inline const QList<TTyped> kTyped = {{&kHome, QXFormFields::TList::InputTeam, "Description"},
                                     {&kAway, QXFormFields::TList::InputOpponents, "Description"},
                                     {&kPlace, QXFormFields::TList::InputGame, "Place"},
                                     {&kHomeCoach, QXFormFields::TList::InputTeam, "Coach"},
                                     {&kAwayCoach, QXFormFields::TList::InputOpponents, "Coach"},
                                     {&kManager, QXFormFields::TList::InputTeam, "Team_manager"},
                                     {&kCompetition, QXFormFields::TList::InputGame, "Competition"},
                                     {&kTurn, QXFormFields::TList::InputGame, "Turn"},
                                     {&kSeason, QXFormFields::TList::InputGame, "Season"}};

// The length the set-up takes of a field of its list; 0 when it has no such field.
inline int Limit(QXFormFields::TList list, const char* field) {
    for (const QXFormFields::TFormField& declared : QXFormFields::Fields(list))
        if (qstrcmp(declared.name, field) == 0) return declared.settings.size;
    return 0;
}

// What keeps the fixture from being the longest the set-up takes, one line a text: a text of another
// length than its field's, a surname or given names longer than theirs or much shorter.
inline QStringList LimitFaults() {
    QStringList faults;
    for (const TTyped& typed : kTyped)
        if (const int limit = Limit(typed.List, typed.Field); typed.Text->size() != limit)
            faults << QStringLiteral("%1: %2 characters, the set-up takes %3")
                          .arg(*typed.Text)
                          .arg(typed.Text->size())
                          .arg(limit);
    const int surname = Limit(QXFormFields::TList::InputPlayers, "PlayerSurname");
    const int given = Limit(QXFormFields::TList::InputPlayers, "PlayerName");
    for (const bool own : {true, false})
        for (const TPlayerName& player : Players(own))
            if (player.Surname.size() != surname || player.Name.size() > given ||
                player.Name.size() < given - 2)
                faults << player.Surname + u' ' + player.Name;
    return faults;
}

// Every name of the game: each player's surname and given names (a one-team game has no players of the
// opponents'), the sides', the place, the coaches', the team manager's, the competition, the round and
// the season.
inline QStringList Names(bool doubleTeam) {
    QStringList surnames, names;
    for (const bool own : {true, false}) {
        if (!own && !doubleTeam) break;
        for (const TPlayerName& player : Players(own)) {
            surnames << player.Surname;
            names << player.Name;
        }
    }
    return surnames + names +
           QStringList{kHome, kAway, kPlace, kHomeCoach, kAwayCoach, kManager, kCompetition, kTurn, kSeason};
}

// The game under the long names: the sample's rosters grown to twelve, the roster size the game is set
// up for. A one-team game has no opponents' players: their points went through the scoreboard.
inline void Fill(TQXGame& game, bool doubleTeam) {
    game.SetCompetition(kCompetition);
    game.SetTurn(kTurn);
    game.SetSeason(kSeason);
    game.SetPlace(kPlace);
    game.SetDate_Time(DateTime::EncodeDateTime(2026, 12, 19, 20, 30, 0, 0));
    game.SetNum_Players_Available(int(kOwnPlayers.size()));
    game.Team()->SetDescription(kHome);
    game.Team()->SetCoach(kHomeCoach);
    game.Opponents()->SetDescription(kAway);
    game.Opponents()->SetCoach(kAwayCoach);
    for (const bool own : {true, false}) {
        TQXTeam* team = own ? game.Team() : game.Opponents();
        team->SetTeam_manager(kManager);
        if (!own && !doubleTeam) {
            game.SetDoubleTeam(false);
            while (team->PlayersCount() > 0)
                team->RemovePlayer(team->Players(0));
            continue;
        }
        const QList<TPlayerName>& names = Players(own);
        for (int i = team->PlayersCount(); i < names.size(); ++i)
            ModelFixture::AddPlayer(team, QStringLiteral("%1%2").arg(own ? u'H' : u'A').arg(i))
                ->SetNumber(40 + i);
        for (int i = 0; i < team->PlayersCount(); ++i) {
            TQXPlayer* player = team->Players(i);
            player->SetPlayerSurname(names.at(i).Surname);
            player->SetPlayerName(names.at(i).Name);
            if (i == kNumberedZero) player->SetNumber(0);
        }
    }
}

// The game written as `file` (a folder of the test's own) and opened from there as the scout opens it.
inline TVaultPtr<TQXGame> Write(const QString& file, bool doubleTeam = true) {
    QFile::remove(file);
    TVaultPtr<TQXGame> game = SampleGame::Load();
    Fill(*game, doubleTeam);
    game->SaveToFile(file);
    return TQXGame::OpenDocument(file);
}

} // namespace LongestNamesGame
