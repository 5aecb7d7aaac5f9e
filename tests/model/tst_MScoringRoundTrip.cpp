#include "ModelFixture.h"

#include "platform/ClassRegistry.h"
#include "persistence/object/VaultAttributes.h"
#include "persistence/object/VaultContainer.h"

#include <QTemporaryDir>
#include <QTest>

using ModelFixture::AddEvent;
using ModelFixture::AddPlayer;
using ModelFixture::Make;

namespace {

// Every published property of an object and, depth first, of the objects it owns, as "path=value"
// lines; two graphs that give the same lines are the same as far as anyone can read them.
void describe(TVaultObject* object, const QString& path, QStringList& lines);

void describeParts(TVaultObject* object, const QString& path, QStringList& lines) {
    for (int i = 0; i < object->AttributeCount(); ++i) {
        TVaultAttribute* attribute = object->Attributes(i);
        const QString name = path + u'.' + attribute->Name();
        if (auto* part = dynamic_cast<TVaultPart*>(attribute)) {
            // a part at its default may be left out of a document: reading it gives a default object
            describe(part->Value(), name, lines);
        } else if (auto* parts = dynamic_cast<TVaultParts*>(attribute)) {
            lines << name + QStringLiteral(".Count=") + QString::number(parts->Count());
            for (int j = 0; j < parts->Count(); ++j)
                describe(parts->Items(j), name + u'[' + QString::number(j) + u']', lines);
        }
    }
}

void describe(TVaultObject* object, const QString& path, QStringList& lines) {
    lines << path + QStringLiteral(":") + object->ClassName();
    for (const PropertyInfo* p : object->ClassType().AllProperties())
        lines << path + u'.' + p->name + u'=' + p->get(object).toString();
    describeParts(object, path, lines);
}

QStringList describe(TVaultObject* object) {
    QStringList lines;
    describe(object, QStringLiteral("root"), lines);
    return lines;
}

// A game as a scout leaves it after the second quarter began: teams, rosters, events, shots, records,
// changed weights and settings.
TVaultPtr<TQXGame> playedGame() {
    auto game = Make<TQXGame>();
    game->SetSeason("2024 25");
    game->SetCompetition("Serie C");
    game->SetTurn("Giornata 3");
    game->SetPlace("Palazzetto");
    game->SetDate_Time(DateTime::EncodeDateTime(2025, 3, 9, 18, 30, 0, 0));
    game->SetDoubleTeam(true);
    game->SetUseShootingMap_Opponents(true);
    game->Scoring_Rules()->SetWeight("KO_TF", 0);
    game->Team()->SetDescription("Aquile");
    game->Team()->SetLable("AQU");
    game->Team()->SetSex("F");
    game->Team()->SetJersey_Color(0xFF0000);
    game->Opponents()->SetDescription("Falchi");
    game->Opponents()->SetLable("FAL");
    TQXPlayer* anna = AddPlayer(game->Team(), "4", "Anna", "Neri");
    anna->SetNumber(4);
    anna->SetBirthDate(DateTime::EncodeDate(2001, 5, 17));
    anna->SetWeight(61.5);
    TQXPlayer* eva = AddPlayer(game->Opponents(), "9", QString::fromUtf8("Èva"), "Blu");
    eva->SetSex("X");
    game->SetStatusEnum(spInCorso);
    anna->SetStatusEnum(sgInCampo);
    anna->SetCounter("OK_T2", 1);
    eva->SetCounter("KO_PF", 2);
    game->NewQuarter()->SetTimer(DateTime::EncodeTime(0, 4, 31, 0));
    anna->SetPlayedSeconds(725);
    TQXEvent* event = AddEvent(game.get(), "OK_T3", 329, anna);
    event->AddIntProperty("Incremento", 1);
    event->AddBoolProperty("TimerAttivo", true);
    anna->SetCounter("OK_T3", 1);
    TVaultPtr<TQXShoot> shot = Make<TQXShoot>();
    shot->SetIdTipo("GENERICO");
    shot->SetCoords(QPoint(2500, 7300));
    shot->SetMade(true);
    shot->SetPointsNumber(3);
    shot->SetIdEvent(event->Id());
    anna->ShootingMap()->AddTiro(shot.release());
    game->Team()->NewTimeOut();
    game->Opponents()->NewTeamReb();
    game->Team()->ComputeTotals();
    game->Opponents()->ComputeTotals();
    return game;
}

} // namespace

class TestMScoringRoundTrip : public ModelFixture::ModelTest {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void gameDocument() {
        auto game = playedGame();
        const QString file = m_dir.filePath(QStringLiteral("game.qxgame"));
        game->SaveToFile(file);
        const QStringList before = describe(game.get()); // saving stamps the time of the store

        auto opened = Make<TQXGame>();
        opened->LoadFromFile(file);
        QCOMPARE(describe(opened.get()), before);
        QCOMPARE(opened->Opponents()->FindPlayer("9")->Sex(), QStringLiteral("X"));
        // the links between the parts hold after opening
        TQXPlayer* anna = opened->Team()->FindPlayer("4");
        QVERIFY(anna);
        QCOMPARE(opened->Events(0)->Player(), anna);
        QCOMPARE(anna->ShootingMap()->Tiri(0)->Evento(), opened->Events(0));
        QCOMPARE(opened->Events(0)->TempoAsString(), QString::fromUtf8("2\u00B0 Quarter 05:29"));
        QCOMPARE(opened->GetCurrentQuarter()->TextTeamPoints(), QStringLiteral("5 (3)"));
    }

    void teamDocument() {
        auto game = playedGame();
        TVaultPtr<TQXTeam> team(static_cast<TQXTeam*>(game->Team()->Clone()));
        team->ResetStatistics();
        const QString file = m_dir.filePath(QStringLiteral("team.qxteam"));
        team->SaveToFile(file);
        const QStringList before = describe(team.get());

        auto opened = Make<TQXTeam>();
        opened->LoadFromFile(file);
        QCOMPARE(describe(opened.get()), before);
        QCOMPARE(opened->PlayersCount(), 1);
        QCOMPARE(opened->Players(0)->PlayerName(), QStringLiteral("Anna"));
    }

    void rulesDocument() {
        auto rules = Make<TQXScoring>();
        rules->SetWeight("OK_AST", 2);
        rules->SetWeight("KO_TO", -3);
        rules->SetNomeFile("strict.qxscore");
        const QString file = m_dir.filePath(QStringLiteral("strict.qxscore"));
        rules->SaveToFile(file);
        const QStringList before = describe(rules.get());

        auto opened = Make<TQXScoring>();
        opened->LoadFromFile(file);
        QCOMPARE(describe(opened.get()), before);
        QCOMPARE(opened->Weight("KO_TO"), -3);
    }
};

QTEST_GUILESS_MAIN(TestMScoringRoundTrip)
#include "tst_MScoringRoundTrip.moc"
