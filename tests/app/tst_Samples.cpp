/*
 * Unpacks the shipped sample archive once into a temporary folder, then loads its documents
 * through the model classes and checks that their figures agree. The setup slot runs before the
 * tests and prepares what they share: registered classes, English, invariant formats and the
 * unpacked folder. The tests only read those files, so they do not depend on each other's order.
 * The game is checked from the players' counters up to the final score, the teams and rules on a
 * few known values.
 */
#include "app/shell/QXUtils.h"
#include "core/NVMultiLanguage.h"
#include "model/MScoring.h"
#include "model/QXFakeConnector.h"
#include "platform/FormatSettings.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// The sample documents as the installation ships them: the archive the build packs beside bin/, unpacked
// the way the first run unpacks it, must give a finished game a scout can open and reopen, and the
// team and rules documents the set-up dialog loads.
class TestSamples : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Held as a member because a local of initTestCase would be destroyed before the first test
    // ran.
    std::unique_ptr<ScopedFormatSettings> m_settings;

    QString path(const QString& name) const { return m_dir.filePath(QStringLiteral("Samples/") + name); }

private slots:
    // Qt Test runs this once, before the other slots, and skips them all if a check in it fails.
    void initTestCase() {
        MScoring::RegisterClasses();
        NVMultiLanguage::SetCurrentLanguage(mlEnglish);
        m_settings = std::make_unique<ScopedFormatSettings>(FormatSettings::Invariant());
        QVERIFY(m_dir.isValid());
        QXUtils::ExtractSamples(m_dir.filePath(QStringLiteral("Samples")));
        // The four are the game, the two teams and the rules opened below; a fifth file in the
        // archive fails here.
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("Samples"))).entryList(QDir::Files).size(), 4);
    }

    void theGameIsAFinishedTwoTeamGame() {
        const TVaultPtr<TQXGame> game = TQXGame::OpenDocument(path(QStringLiteral("Herons - Foxes.qxgame")));
        QCOMPARE(game->StatusEnum(), spTerminata);
        QVERIFY(game->DoubleTeam());
        QVERIFY(game->EventsCount() > 300);
        QVERIFY(game->QuartersCount() >= game->Regular_quarter_count());
        for (TQXTeam* team : {game->Team(), game->Opponents()}) {
            QCOMPARE(team->PlayersCount(), 10);
            QVERIFY2(team->Points() >= 50 && team->Points() <= 140, qPrintable(team->Description()));
            int points = 0;
            int shots = 0;
            for (int i = 0; i < team->PlayersCount(); ++i) {
                const TQXPlayer* player = team->Players(i);
                points += player->Total_Points();
                shots += player->ShootingMap()->TiriCount();
                // With counters of 4, 3, 1 and 2, for example, the player's map must hold exactly
                // 10 shots.
                QCOMPARE(player->ShootingMap()->TiriCount(),
                         player->Counter("OK_T2") + player->Counter("KO_T2") + player->Counter("OK_T3") +
                             player->Counter("KO_T3"));
            }
            QCOMPARE(points, team->Points());
            // Empty maps beside zero counters would pass the comparison in the loop, as 0 equals
            // 0.
            QVERIFY(shots > 0);
        }
        QVERIFY(game->Team()->Points() != game->Opponents()->Points());
        const int last = game->QuartersCount();
        // The last quarter's figure must equal the whole score, so it is a running total, not that
        // quarter's points alone. True asks for Team, false for Opponents.
        QCOMPARE(game->GetQuarterPoints(true, last).toInt(), game->Team()->Points());
        QCOMPARE(game->GetQuarterPoints(false, last).toInt(), game->Opponents()->Points());
        QString errors;
        TContext page = cxGame;
        game->CheckBeforePlay(errors, page, true);
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
        // every event's player is on its side's roster: the sample opens without a word
        const QString orphans = game->CheckEventPlayers();
        QVERIFY2(orphans.isEmpty(), qPrintable(orphans));
    }

    void theTeamsAreRostersWithoutStatistics_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::newRow("own") << "Riverside Herons.qxteam"
                             << "Riverside Herons";
        QTest::newRow("opponents") << "Harbour Foxes.qxteam"
                                   << "Harbour Foxes";
    }
    void theTeamsAreRostersWithoutStatistics() {
        QFETCH(QString, file);
        QFETCH(QString, name);
        TVaultPtr<TQXTeam> team(TVaultObject::Create<TQXTeam>(QXFakeConnector::FakeConnector()));
        team->LoadFromDocumentFile(path(file));
        QCOMPARE(team->Description(), name);
        // Without this count an empty roster would pass, since the loop below would check nobody.
        QCOMPARE(team->PlayersCount(), 10);
        for (int i = 0; i < team->PlayersCount(); ++i) {
            QVERIFY(!team->Players(i)->PlayerSurname().isEmpty());
            QCOMPARE(team->Players(i)->Total_Points(), 0);
        }
    }

    void theRulesWeighTheShots() {
        TVaultPtr<TQXScoring> rules(TVaultObject::Create<TQXScoring>(QXFakeConnector::FakeConnector()));
        rules->LoadFromDocumentFile(path(QStringLiteral("Standard rules.qxscore")));
        QCOMPARE(rules->Weight(QStringLiteral("OK_T3")), 3);
        QCOMPARE(rules->Weight(QStringLiteral("KO_T2")), -1);
    }
};

QTEST_GUILESS_MAIN(TestSamples)
#include "tst_Samples.moc"
