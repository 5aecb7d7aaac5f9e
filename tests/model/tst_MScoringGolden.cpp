#include "EngineFixture.h"

#include "common/TestFiles.h"
#include "platform/DateTime.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace EngineFixture;
using ModelFixture::Make;

// The documents a scout keeps, byte for byte: a short game, a team and a set of scoring rules are
// saved under a pinned clock and pinned settings and compared with the files kept under data/golden.
// A change of the document format shows here first, as the line where the two part.
// Run with COURTLOG_UPDATE_GOLDEN=1 to write the expected files anew (then review the difference).
namespace {

const QString kGoldenDir = QStringLiteral(COURTLOG_TEST_DATA "/golden/");

// The game's date and the moment the documents are stored.
TDateTime gameDay() {
    return DateTime::EncodeDateTime(2025, 3, 9, 18, 30, 0, 0);
}
TDateTime storeTime() {
    return DateTime::EncodeDateTime(2025, 3, 9, 20, 15, 30, 0);
}

// Compares a saved document with its golden copy; on a difference, names the first line that differs.
void compareWithGolden(const QString& saved, const QString& goldenName) {
    QVERIFY2(QFile::exists(saved), qPrintable(saved));
    const QByteArray actual = ReadFile(saved);
    const QString golden = kGoldenDir + goldenName;
    if (qEnvironmentVariableIsSet("COURTLOG_UPDATE_GOLDEN")) WriteFile(golden, actual);
    QVERIFY2(QFile::exists(golden), qPrintable("missing " + golden));
    const QByteArray expected = ReadFile(golden);
    if (actual == expected) return;
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QByteArray got = a.value(i, "<end of file>");
        const QByteArray want = e.value(i, "<end of file>");
        if (got != want)
            QFAIL(qPrintable(QStringLiteral("%1, line %2:\n  saved:    %3\n  expected: %4")
                                 .arg(goldenName)
                                 .arg(i + 1)
                                 .arg(QString::fromUtf8(got.trimmed()), QString::fromUtf8(want.trimmed()))));
    }
}

// A first quarter of one minute: line-ups, a basket, a missed three, a foul, the clock stopped and
// started again, and the quarter run out and ended.
TVaultPtr<TQXGame> recordedGame() {
    auto game = MakeGame(3, 2);
    game->SetSeason("2024 25");
    game->SetCompetition("Serie C");
    game->SetTurn("Giornata 3");
    game->SetPlace("Palazzetto");
    game->SetDate_Time(gameDay());
    game->SetDoubleTeam(true);
    game->SetNum_Players(2);
    game->SetNum_Players_Available(3);
    game->SetRegular_quarter_count(2);
    game->SetRegular_Quarter_Duration(1);
    game->SetExtratime_Duration(1);
    TQXTeam* own = game->Team();
    TQXTeam* opp = game->Opponents();
    LineUp(game.get(), own, 2);
    LineUp(game.get(), opp, 2);
    game->ClockTick(0);
    game->SetTimer_active(true);
    Ticks(game.get(), 12);
    Record(own->Players(0), "OK_T2");
    Ticks(game.get(), 7);
    Record(opp->Players(1), "KO_T3");
    Record(own->Players(1), "KO_PF");
    game->SetTimer_active(false);
    game->SetTimer_active(true);
    Ticks(game.get(), 60);
    game->EndQuarter();
    own->ComputeTotals();
    opp->ComputeTotals();
    return game;
}

} // namespace

class TestMScoringGolden : public ModelFixture::ModelTest {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void gameDocument() {
        const QString file = m_dir.filePath(QStringLiteral("game.qxgame"));
        {
            DateTime::ScopedNow clock(storeTime());
            auto game = recordedGame();
            QCOMPARE(game->EventsCount(), 13);
            game->SaveToFile(file);
        }
        compareWithGolden(file, QStringLiteral("game.qxgame"));

        // What the scout sees again when the document is opened.
        auto opened = Make<TQXGame>();
        opened->LoadFromFile(file);
        QCOMPARE(opened->EventsCount(), 13);
        QCOMPARE(opened->Team()->Points(), 2);
        QCOMPARE(opened->Opponents()->Points(), 0);
        const TQXPlayer* scorer = opened->Team()->Players(0);
        QCOMPARE(scorer->Counter("OK_T2"), 1);
        QCOMPARE(scorer->TOT_T2(), 1);
        QCOMPARE(scorer->Total_Points(), 2);
        QCOMPARE(scorer->PlayedSeconds(), 60);
        QCOMPARE(opened->Opponents()->Players(1)->TOT_T3(), 1);
        QCOMPARE(opened->Opponents()->Players(1)->Counter("KO_T3"), 1);
        QCOMPARE(opened->Team()->Players(1)->GetTotalFouls(), 1);
        QCOMPARE(opened->Quarters(0)->Team_Fouls(), 1);
        QCOMPARE(opened->Quarters(0)->TextTeamPoints(), QStringLiteral("2 (2)"));
        QCOMPARE(opened->GetCurrentQuarter()->Id(), QStringLiteral("2T"));
        QCOMPARE(opened->StatusEnum(), spIntervallo);
        QVERIFY(!opened->Timer_active());
        QCOMPARE(opened->Date_Time(), gameDay());
    }

    void teamDocument() {
        const QString file = m_dir.filePath(QStringLiteral("team.qxteam"));
        {
            DateTime::ScopedNow clock(storeTime());
            auto game = recordedGame();
            TVaultPtr<TQXTeam> team(static_cast<TQXTeam*>(game->Team()->Clone()));
            team->ResetStatistics();
            team->SaveToFile(file);
        }
        compareWithGolden(file, QStringLiteral("team.qxteam"));

        auto opened = Make<TQXTeam>();
        opened->LoadFromFile(file);
        QCOMPARE(opened->Description(), QStringLiteral("Lions"));
        QCOMPARE(opened->PlayersCount(), 3);
        QCOMPARE(opened->Players(0)->Counter("OK_T2"), 0);
        QCOMPARE(opened->Players(2)->Number(), 6);
    }

    void rulesDocument() {
        const QString file = m_dir.filePath(QStringLiteral("rules.qxscore"));
        {
            DateTime::ScopedNow clock(storeTime());
            auto rules = Make<TQXScoring>();
            rules->SetId("STRICT");
            rules->SetDescription("Strict");
            rules->SetWeight("OK_AST", 2);
            rules->SetWeight("KO_TO", -3);
            rules->SaveToFile(file);
        }
        compareWithGolden(file, QStringLiteral("rules.qxscore"));

        auto opened = Make<TQXScoring>();
        opened->LoadFromFile(file);
        QCOMPARE(opened->Weight("OK_AST"), 2);
        QCOMPARE(opened->Weight("KO_TO"), -3);
    }
};

QTEST_GUILESS_MAIN(TestMScoringGolden)
#include "tst_MScoringGolden.moc"
