#include "EngineFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace EngineFixture;
using ModelFixture::Make;

namespace {

const QByteArray kDeclaration = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

QByteArray readAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void record(TQXGame* game, TQXTeam* team, int player, const char* code) {
    QXEventi::CreaEventoPlayerIncProp(team->Players(player), code, 1, game->GetCurrentQuarter());
}

// A finished game of two quarters with points, fouls, rebounds and played time on both sides.
TVaultPtr<TQXGame> finishedGame() {
    auto game = MakeGame(3, 2);
    game->SetDoubleTeam(true);
    game->SetNum_Players(2);
    game->SetRegular_quarter_count(2);
    game->SetRegular_Quarter_Duration(1);
    LineUp(game.get(), game->Team(), 2);
    LineUp(game.get(), game->Opponents(), 2);
    game->ClockTick(0);
    game->SetTimer_active(true);
    record(game.get(), game->Team(), 0, "OK_T2");
    record(game.get(), game->Team(), 1, "KO_T3");
    record(game.get(), game->Opponents(), 0, "OK_T3");
    record(game.get(), game->Opponents(), 1, "KO_PF");
    record(game.get(), game->Team(), 0, "OK_DEF");
    game->Team()->NewTeamReb();
    for (int i = 0; i < 61; ++i)
        game->ClockTick(-1);
    game->EndQuarter();
    game->ClockTick(0);
    game->SetTimer_active(true);
    record(game.get(), game->Team(), 1, "OK_T2");
    record(game.get(), game->Team(), 1, "OK_T1");
    for (int i = 0; i < 61; ++i)
        game->ClockTick(-1);
    game->EndQuarter();
    game->Team()->ComputeTotals();
    game->Opponents()->ComputeTotals();
    return game;
}

// The figures a saved game must give back.
QStringList totals(TQXGame* game) {
    QStringList result{game->StatusEnumName(game->StatusEnum()), QString::number(game->EventsCount()),
                       QString::number(game->IdSequence()->NextId())};
    for (int q = 0; q < game->QuartersCount(); ++q) {
        const TQXQuarter* quarter = game->Quarters(q);
        result << quarter->Id() + " " + quarter->TextTeamPoints() + " " + quarter->TextOpponents_Points() +
                      " " + QString::number(quarter->Team_Fouls()) + "/" +
                      QString::number(quarter->Opponents_Fouls());
    }
    for (TQXTeam* team : {game->Team(), game->Opponents()}) {
        result << team->Id() + " " + QString::number(team->Points()) + " " +
                      QString::number(team->Total_Rebounds()) + " " + team->CAvg_T2() + " " +
                      team->CAvg_T3() + " " + team->TimeStr();
        for (int i = 0; i < team->PlayersCount(); ++i) {
            const TQXPlayer* player = team->Players(i);
            result << player->Id() + " " + QString::number(player->Total_Points()) + " " +
                          QString::number(player->GetTotalFouls()) + " " + player->TimeStr() + " " +
                          QString::number(player->Status());
        }
    }
    return result;
}

} // namespace

class TestMScoringDocuments : public QObject {
    Q_OBJECT
    std::unique_ptr<ScopedFormatSettings> m_settings;
    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        m_settings = ModelFixture::Init();
        InstallObjectStream();
        QVERIFY(m_dir.isValid());
    }
    void cleanupTestCase() { m_settings.reset(); }

    void savedGameReopensWithTheSameTotals() {
        auto game = finishedGame();
        QCOMPARE(game->StatusEnum(), spTerminata);
        const QStringList expected = totals(game.get());
        const QString fileName = m_dir.filePath("final.qxgame");
        game->SaveToFile(fileName);
        QVERIFY(game->UpdateTimeStamp() > 0);
        QVERIFY(readAll(fileName).startsWith(kDeclaration));

        auto reopened = Make<TQXGame>();
        reopened->LoadFromFile(fileName);
        QCOMPARE(totals(reopened.get()), expected);
        QVERIFY(!reopened->IsChanged());
        QCOMPARE(reopened->DateTimeStr(), game->DateTimeStr());
    }

    void anOpenedGameHasItsClockStopped() {
        auto game = MakeGame(0, 0);
        game->ClockTick(0);
        game->SetTimer_active(true);
        QVERIFY(game->Timer_active());
        const QString fileName = m_dir.filePath("running.qxgame");
        game->SaveToFile(fileName);
        auto reopened = Make<TQXGame>();
        reopened->LoadFromFile(fileName);
        QVERIFY(!reopened->Timer_active());
        QCOMPARE(reopened->EventsCount(), game->EventsCount());
        const QString binaryName = m_dir.filePath("running.bin");
        game->SaveToBinaryFile(binaryName);
        QVERIFY(!game->IsChanged());
        auto fromBinary = Make<TQXGame>();
        fromBinary->LoadFromBinaryFile(binaryName);
        QVERIFY(!fromBinary->Timer_active());
        QVERIFY(!fromBinary->IsChanged());
    }

    void aSecondDeclarationIsRepairedOnce() {
        auto team = MakeGame(2, 0);
        const QString good = m_dir.filePath("good.qxteam");
        team->Team()->SaveToFile(good);
        const QByteArray document = readAll(good);
        const QString damaged = m_dir.filePath("damaged.qxteam");
        writeAll(damaged, kDeclaration + "\n<TQXTeam><Players>" + document);

        auto loaded = Make<TQXTeam>();
        loaded->LoadFromFile(damaged);
        QCOMPARE(loaded->Description(), QStringLiteral("Lions"));
        QCOMPARE(loaded->PlayersCount(), 2);
        QCOMPARE(readAll(damaged), document);
    }

    void otherDamageFailsAndLeavesTheFileAlone_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("one declaration") << kDeclaration + "\n<TQXTeam><Players>";
        QTest::newRow("no declaration") << QByteArray("<NoSuchClass/>");
    }
    void otherDamageFailsAndLeavesTheFileAlone() {
        QFETCH(QByteArray, content);
        const QString fileName = m_dir.filePath("broken.qxgame");
        writeAll(fileName, content);
        auto game = Make<TQXGame>();
        QString firstError;
        try {
            game->LoadFromFile(fileName);
            QFAIL("no error");
        } catch (const Exception& e) {
            firstError = e.Message();
        }
        QCOMPARE(readAll(fileName), content);
        auto team = Make<TQXTeam>();
        QVERIFY_THROWS_EXCEPTION(Exception, team->LoadFromFile(fileName));
        QCOMPARE(readAll(fileName), content);
        QVERIFY(!firstError.isEmpty());
    }

    void aDocumentWithTwoDeclarationsIsCutWhereTheSecondBegins() {
        // Whatever the load then makes of it, the file keeps the bytes of the second document as they were.
        const QByteArray second = kDeclaration + "\r\n<NoSuchClass a=\"\xc3\xa8\"/>\n";
        const QString fileName = m_dir.filePath("twice.qxgame");
        writeAll(fileName, kDeclaration + "\n<TQXGame>" + second);
        auto game = Make<TQXGame>();
        QVERIFY_THROWS_EXCEPTION(Exception, game->LoadFromFile(fileName));
        QCOMPARE(readAll(fileName), second);
    }
};

QTEST_GUILESS_MAIN(TestMScoringDocuments)
#include "tst_MScoringDocuments.moc"
