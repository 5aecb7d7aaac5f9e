#include "EngineFixture.h"

#include "common/TestFiles.h"
#include "persistence/stream/VaultXMLProcessor.h"

#include <QTemporaryDir>
#include <QTest>

using namespace EngineFixture;
using ModelFixture::Make;

namespace {

constexpr int kEvents = 1000;

// The points of the game: the teams' totals and every player's.
QStringList points(TQXGame* game) {
    QStringList result;
    for (TQXTeam* team : {game->Team(), game->Opponents()}) {
        result << team->Id() + " " + QString::number(team->Points());
        for (int i = 0; i < team->PlayersCount(); ++i)
            result << team->Players(i)->Id() + " " + QString::number(team->Players(i)->Total_Points());
    }
    return result;
}

} // namespace

// A long game read back from its document: its text is many times the XML reader's block, so tags,
// values, entities and characters of several bytes fall across the block's edges.
class TestMScoringLongGame : public ModelFixture::ModelTest {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void savedAgainAfterOpeningGivesTheSameBytes_data() {
        QTest::addColumn<QString>("surname");
        QTest::newRow("plain text") << QStringLiteral("Rossi");
        // Escaped and multi-byte characters shift every later value against the block's edges.
        QTest::newRow("entities and accents")
            << QStringLiteral("D'Angelo & Ñúñez <Jr> \u00e8\u20ac\U0001F3C0");
    }

    void savedAgainAfterOpeningGivesTheSameBytes() {
        QFETCH(QString, surname);
        auto game = MakeGame(10, 10);
        game->SetDoubleTeam(true);
        for (TQXTeam* team : {game->Team(), game->Opponents()})
            for (int i = 0; i < team->PlayersCount(); ++i)
                team->Players(i)->SetPlayerSurname(surname + QString::number(i));
        static const char* const codes[] = {"OK_T2", "KO_T2", "OK_AST", "OK_DEF",
                                            "OK_T1", "KO_TO", "OK_ST",  "OK_T3"};
        for (int i = 0; i < kEvents; ++i) {
            TQXTeam* team = i % 2 ? game->Opponents() : game->Team();
            Record(team->Players((i / 2) % team->PlayersCount()), codes[i % 8]);
        }
        QCOMPARE(game->EventsCount(), kEvents);
        const QStringList expected = points(game.get());
        QVERIFY(game->Team()->Points() > 0);
        QVERIFY(game->Opponents()->Points() > 0);

        const QString first = m_dir.filePath("first.qxgame");
        // saved as the workspace saves it, its scores and totals computed: opening computes them too
        game->ComputeScoresAndTotals();
        game->SaveToFile(first);
        const QByteArray saved = ReadFile(first);
        // The reader holds the text as two bytes a character.
        QVERIFY(saved.size() * 2 > 20 * TVaultXMLProcessor::BlockSize);

        auto reopened = Make<TQXGame>();
        reopened->LoadFromFile(first);
        QCOMPARE(reopened->EventsCount(), kEvents);
        QCOMPARE(points(reopened.get()), expected);
        QCOMPARE(reopened->Team()->Players(3)->PlayerSurname(), surname + "3");

        const QString second = m_dir.filePath("second.qxgame");
        reopened->SaveToFile(second);
        const QByteArray again = ReadFile(second);
        QCOMPARE(again.size(), saved.size());
        QVERIFY(again == saved);
    }
};

QTEST_GUILESS_MAIN(TestMScoringLongGame)
#include "tst_MScoringLongGame.moc"
