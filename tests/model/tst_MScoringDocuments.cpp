#include "EngineFixture.h"

#include "common/TestFiles.h"
#include "core/NVMultiLanguage.h"
#include "model/QXConsts.h"
#include "persistence/object/VaultAttributes.h"
#include "persistence/stream/VaultClasses.h"
#include "platform/DateTime.h"
#include "platform/SysUtils.h"

#include <QTemporaryDir>
#include <QTest>

#include <limits>

#ifdef COURTLOG_HAVE_LIBXML2
#include <libxml/parser.h>
#include <libxml/tree.h>
#endif

using namespace EngineFixture;
using ModelFixture::Make;

namespace {

const QByteArray kDeclaration = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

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
    Record(game->Team()->Players(0), "OK_T2");
    Record(game->Team()->Players(1), "KO_T3");
    Record(game->Opponents()->Players(0), "OK_T3");
    Record(game->Opponents()->Players(1), "KO_PF");
    Record(game->Team()->Players(0), "OK_DEF");
    game->Team()->NewTeamReb();
    Ticks(game.get(), 61);
    game->EndQuarter();
    game->ClockTick(0);
    game->SetTimer_active(true);
    Record(game->Team()->Players(1), "OK_T2");
    Record(game->Team()->Players(1), "OK_T1");
    Ticks(game.get(), 61);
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

constexpr int kLargest = std::numeric_limits<int>::max();
constexpr int kSmallest = std::numeric_limits<int>::min();

// A figure written into the object's attribute past every setter, as a document from anyone may hold it.
void poke(TVaultObject* object, const QString& attribute, int value) {
    object->AttributeByName(attribute)->SetAsInteger(value);
}

// The object of a game a table row names: "game", "rules", "team", "opponents", "team player 1",
// "quarter 2".
TNVVaultObject* objectIn(TQXGame* game, const QString& path) {
    const QStringList words = path.split(u' ');
    if (words[0] == u"game") return game;
    if (words[0] == u"rules") return game->Scoring_Rules();
    if (words[0] == u"quarter") return game->Quarters(words[1].toInt() - 1);
    TQXTeam* team = words[0] == u"team" ? game->Team() : game->Opponents();
    if (words.size() == 3) return team->Players(words[2].toInt() - 1);
    return team;
}

void saveIn(TNVVaultObject* object, const QString& fileName, bool binary) {
    if (binary)
        object->SaveToBinaryFile(fileName);
    else
        object->SaveToFile(fileName);
}

QString refusal(const QString& field, const QString& owner, int value, int low, int high) {
    return Format(QXConsts::MsgValoreFuoriLimiti(), {field, owner, value, low, high});
}

// The sample game the installation ships.
QString sampleGame() {
    return QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Setup/Samples/Herons - Foxes.qxgame");
}

#ifdef COURTLOG_HAVE_LIBXML2
// The document as another XML tool writes it back: blanks between the elements dropped, empty elements in
// their short form, indented or all on one line.
QByteArray rewrittenByLibxml2(const QByteArray& document, bool indented) {
    xmlDocPtr doc = xmlReadMemory(document.constData(), int(document.size()), "game.qxgame", nullptr,
                                  XML_PARSE_NOBLANKS | XML_PARSE_NONET);
    if (!doc) return {};
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &text, &size, "UTF-8", indented ? 1 : 0);
    QByteArray result(reinterpret_cast<const char*>(text), size);
    xmlFree(text);
    xmlFreeDoc(doc);
    return result;
}
#endif

} // namespace

class TestMScoringDocuments : public ModelFixture::ModelTest {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void savedGameReopensWithTheSameTotals() {
        auto game = finishedGame();
        QCOMPARE(game->StatusEnum(), spTerminata);
        const QStringList expected = totals(game.get());
        const QString fileName = m_dir.filePath("final.qxgame");
        game->SaveToFile(fileName);
        QVERIFY(game->UpdateTimeStamp() > 0);
        QVERIFY(ReadFile(fileName).startsWith(kDeclaration));

        auto reopened = Make<TQXGame>();
        reopened->LoadFromFile(fileName);
        QCOMPARE(totals(reopened.get()), expected);
        QVERIFY(!reopened->IsChanged());
        QCOMPARE(reopened->DateTimeStr(), game->DateTimeStr());
    }

    // A game recorded in English and opened by an Italian scout names its quarters, and the team
    // records stamped with them, in Italian; the stored keys stay, and looking is no change.
    void quartersReadInTheLanguageShown() {
        NVMultiLanguage::SetCurrentLanguage(mlEnglish);
        auto game = MakeGame(0, 0);
        game->SetStatusEnum(spInCorso);
        game->NewQuarter();
        TQXTimeOut* timeOut = game->Team()->NewTimeOut();
        QVERIFY(timeOut);
        const QString stamped = timeOut->Id();
        QCOMPARE(stamped, QString::fromUtf8("2\u00B0 QUARTER - 10:00"));
        const QString fileName = m_dir.filePath("english.qxgame");
        game->SaveToFile(fileName);

        NVMultiLanguage::SetCurrentLanguage(mlItalian);
        auto reopened = Make<TQXGame>();
        reopened->LoadFromFile(fileName);
        QCOMPARE(reopened->Quarters(1)->Description(), QString::fromUtf8("2\u00B0 Tempo"));
        QCOMPARE(reopened->Quarters(1)->Id(), QStringLiteral("2T"));
        const TQXTimeOut* read = reopened->Team()->GeTQXTimeOuts(0);
        QCOMPARE(read->Description(), QString::fromUtf8("2\u00B0 Tempo - 10:00"));
        QCOMPARE(read->Id(), stamped);
        QVERIFY(!reopened->IsChanged());
        NVMultiLanguage::SetCurrentLanguage(mlEnglish);
    }

    // A team record carries the moment it was recorded, which places it among the events of the same
    // reading of the clock; the moment stays through either form of the document and through the copy
    // the set-up dialog edits and gives back.
    void aTeamRecordKeepsTheMomentItWasRecorded() {
        auto game = MakeGame(0, 0);
        game->SetStatusEnum(spInCorso);
        const TDateTime moment = DateTime::EncodeDateTime(2026, 3, 1, 21, 4, 7, 250);
        {
            const DateTime::ScopedNow now(moment);
            QVERIFY(game->Team()->NewTimeOut());
            QVERIFY(game->Opponents()->NewTeamReb());
        }
        const auto recorded = [](const TQXGame* g) {
            return QList<TDateTime>{g->Team()->GeTQXTimeOuts(0)->UpdateTimeStamp(),
                                    g->Opponents()->GeTQXTeamRebs(0)->UpdateTimeStamp()};
        };
        const QList<TDateTime> expected{moment, moment};
        QCOMPARE(recorded(game.get()), expected);

        const QString xml = m_dir.filePath("recorded.qxgame");
        game->SaveToFile(xml);
        QCOMPARE(recorded(TQXGame::OpenDocument(xml).get()), expected);
        const QString binary = m_dir.filePath("recorded.bin");
        game->SaveToBinaryFile(binary);
        QCOMPARE(recorded(TQXGame::OpenDocument(binary).get()), expected);

        const TVaultPtr<TQXGame> copy(static_cast<TQXGame*>(game->Clone()));
        auto edited = MakeGame(0, 0);
        edited->Assign(copy.get());
        QCOMPARE(recorded(edited.get()), expected);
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
        const QByteArray document = ReadFile(good);
        const QString damaged = m_dir.filePath("damaged.qxteam");
        WriteFile(damaged, kDeclaration + "\n<TQXTeam><Players>" + document);

        auto loaded = Make<TQXTeam>();
        loaded->LoadFromFile(damaged);
        QCOMPARE(loaded->Description(), QStringLiteral("Lions"));
        QCOMPARE(loaded->PlayersCount(), 2);
        QCOMPARE(ReadFile(damaged), document);
    }

    void otherDamageFailsAndLeavesTheFileAlone_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("one declaration") << kDeclaration + "\n<TQXTeam><Players>";
        QTest::newRow("no declaration") << QByteArray("<NoSuchClass/>");
    }
    void otherDamageFailsAndLeavesTheFileAlone() {
        QFETCH(QByteArray, content);
        const QString fileName = m_dir.filePath("broken.qxgame");
        WriteFile(fileName, content);
        auto game = Make<TQXGame>();
        QString firstError;
        try {
            game->LoadFromFile(fileName);
            QFAIL("no error");
        } catch (const Exception& e) {
            firstError = e.Message();
        }
        QCOMPARE(ReadFile(fileName), content);
        auto team = Make<TQXTeam>();
        QVERIFY_THROWS_EXCEPTION(Exception, team->LoadFromFile(fileName));
        QCOMPARE(ReadFile(fileName), content);
        QVERIFY(!firstError.isEmpty());
    }

    // Opening decides the form by the first bytes, so each form is read by its own reader.
    void aDocumentOpensInEitherForm_data() {
        QTest::addColumn<bool>("binary");
        QTest::newRow("XML") << false;
        QTest::newRow("object stream") << true;
    }
    void aDocumentOpensInEitherForm() {
        QFETCH(bool, binary);
        auto game = finishedGame();
        const QStringList expected = totals(game.get());
        const QString fileName = m_dir.filePath(binary ? "either.bin" : "either.qxgame");
        binary ? game->SaveToBinaryFile(fileName) : game->SaveToFile(fileName);
        QCOMPARE(ReadFile(fileName).startsWith('<'), !binary);

        const TVaultPtr<TQXGame> opened = TQXGame::OpenDocument(fileName);
        QCOMPARE(totals(opened.get()), expected);
        QVERIFY(!opened->IsChanged());
        QVERIFY(opened->EventTypeCount() > 0);
    }

    // A damaged XML document must name the place of the damage, not fail as an unreadable object stream.
    void aDamagedXMLDocumentReportsWhereItBroke() {
        auto game = finishedGame();
        const QString fileName = m_dir.filePath("cut.qxgame");
        game->SaveToFile(fileName);
        const QByteArray whole = ReadFile(fileName);
        QByteArray damaged = whole;
        const qsizetype at = damaged.indexOf("<Quarters>");
        QVERIFY(at > 0);
        damaged.insert(at, "<Quarters>&bogus;");
        WriteFile(fileName, damaged);
        try {
            TQXGame::OpenDocument(fileName);
            QFAIL("a damaged document opened");
        } catch (const Exception& e) {
            const int line = int(damaged.left(at).count('\n')) + 1;
            QVERIFY2(e.Message().contains(QStringLiteral("(line %1, column").arg(line)),
                     qPrintable(e.Message()));
        }
    }

    // The recovery copy is rendered in memory and written elsewhere: the bytes must be the document, and
    // rendering them must not pass for a save.
    void theRenderingInMemoryIsTheDocument() {
        auto game = finishedGame();
        QVERIFY(game->IsChanged());
        const QByteArray bytes = game->SaveToXMLData();
        QVERIFY(game->IsChanged());
        QVERIFY(bytes.startsWith(kDeclaration));
        const QString fileName = m_dir.filePath("memory.qxgame");
        WriteFile(fileName, bytes);
        QCOMPARE(totals(TQXGame::OpenDocument(fileName).get()), totals(game.get()));
    }

    // The panels show derived values (a shot's description from its event, totals, time texts), which the
    // model keeps current as they are read: showing an opened game must not make it a changed one that
    // asks to be saved.
    void readingDerivedValuesLeavesAnOpenedGameUnchanged() {
        auto game = finishedGame();
        TQXPlayer* player = game->Team()->Players(0);
        TVaultPtr<TQXShoot> shot = Make<TQXShoot>();
        shot->SetIdEvent(game->Events(game->EventsCount() - 1)->Id());
        player->ShootingMap()->AddTiro(shot.release());
        const QString fileName = m_dir.filePath("described.qxgame");
        game->SaveToFile(fileName);

        const TVaultPtr<TQXGame> opened = TQXGame::OpenDocument(fileName);
        const TQXShoot* reopened = opened->Team()->Players(0)->ShootingMap()->Tiri(0);
        QVERIFY(!reopened->Description().isEmpty());
        for (int i = 0; i < opened->EventsCount(); ++i)
            opened->Events(i)->Description();
        // The totals and texts the panels show are kept in their attributes as they are read.
        for (TQXTeam* team : {opened->Team(), opened->Opponents()}) {
            team->TimeStr();
            for (int i = 0; i < team->PlayersCount(); ++i) {
                TQXPlayer* p = team->Players(i);
                p->Total_Points();
                p->Total_Rebounds();
                p->TimeStr();
                p->PictureNoImage();
                p->Description();
            }
        }
        QVERIFY(!opened->IsChanged());
    }

    // A document written elsewhere, or kept from before its weights changed, holds scores its counters do
    // not give. Opened, every player's and side's score is the counters' under the rules it holds, the
    // points stay as recorded, and the game does not ask to be saved for it.
    void anOpenedGameScoresItsCountersUnderItsRules_data() {
        QTest::addColumn<bool>("binary");
        QTest::newRow("xml") << false;
        QTest::newRow("binary") << true;
    }
    void anOpenedGameScoresItsCountersUnderItsRules() {
        QFETCH(bool, binary);
        auto game = finishedGame();
        SetSomeCounters(game.get());
        MakeScoresStale(game.get());
        TQXPlayer* stale = game->Team()->Players(1);
        QVERIFY(stale->Score() != ExpectedScore(stale));
        const QString fileName = m_dir.filePath(binary ? "stale.bin" : "stale.qxgame");
        if (binary)
            game->SaveToBinaryFile(fileName);
        else
            game->SaveToFile(fileName);

        const TVaultPtr<TQXGame> opened = TQXGame::OpenDocument(fileName);
        QCOMPARE(opened->Scoring_Rules()->Weight(QStringLiteral("OK_AST")), 4);
        for (const TQXTeam* team : {opened->Team(), opened->Opponents()}) {
            for (int i = 0; i < team->PlayersCount(); ++i)
                QCOMPARE(team->Players(i)->Score(), ExpectedScore(team->Players(i)));
            QCOMPARE(team->Score(), ExpectedScore(team));
        }
        QCOMPARE(opened->Team()->Points(), game->Team()->Points());
        QCOMPARE(opened->GetCurrentQuarter()->TeamPoints(), game->GetCurrentQuarter()->TeamPoints());
        QVERIFY(!opened->IsChanged());
    }

    // Another tool that opens and saves a game writes the same content in its own well-formed way; the
    // game must open from it as from the document we wrote.
    void aGameRewrittenByAnotherToolOpens_data() {
        QTest::addColumn<bool>("indented");
        QTest::newRow("indented") << true;
        QTest::newRow("one line") << false;
    }
    void aGameRewrittenByAnotherToolOpens() {
#ifndef COURTLOG_HAVE_LIBXML2
        QSKIP("built without libxml2");
#else
        QFETCH(bool, indented);
        const QByteArray original = ReadFile(sampleGame());
        const QByteArray rewritten = rewrittenByLibxml2(original, indented);
        QVERIFY(rewritten.contains("<Description/>"));
        const QString fileName = m_dir.filePath("rewritten.qxgame");
        WriteFile(fileName, rewritten);
        const TVaultPtr<TQXGame> expected = TQXGame::OpenDocument(sampleGame());
        const TVaultPtr<TQXGame> opened = TQXGame::OpenDocument(fileName);
        QCOMPARE(totals(opened.get()), totals(expected.get()));
        QCOMPARE(opened->SaveToXMLData(), expected->SaveToXMLData());
#endif
    }

    // A document holding a figure no game can (a counter of 2^30, points at the smallest integer, a
    // quarter of two billion minutes) was written by no game, and the sums and scores opening computes
    // from it would overflow. It is refused in either form before anything is computed, naming the
    // field as the document does, the object it belongs to, its value and what a game holds.
    void aFigureNoGameHoldsIsRefused_data() {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("counter of 2^30") << "team player 1"
                                         << "OK_T3" << (1 << 30) << 0 << 9999;
        QTest::newRow("counter at the largest integer") << "opponents player 2"
                                                        << "KO_PF" << kLargest << 0 << 9999;
        QTest::newRow("counter one past the most") << "team player 1"
                                                   << "OK_T1" << 10000 << 0 << 9999;
        QTest::newRow("counter below zero") << "team player 2"
                                            << "OK_AST" << -1 << 0 << 9999;
        QTest::newRow("side's counter") << "opponents"
                                        << "OK_T2" << kLargest << 0 << 9999;
        QTest::newRow("side's points") << "team"
                                       << "Points" << kLargest << 0 << 9999;
        QTest::newRow("side's team rebounds") << "opponents"
                                              << "Tot_TeamRebs" << (1 << 30) << 0 << 9999;
        QTest::newRow("quarter's points at the smallest integer") << "quarter 2"
                                                                  << "TeamPoints" << kSmallest << 0 << 9999;
        QTest::newRow("quarter's opponents' points") << "quarter 1"
                                                     << "Opponents_Points" << (1 << 30) << 0 << 9999;
        QTest::newRow("quarter's team fouls") << "quarter 2"
                                              << "Team_Fouls" << kSmallest << -9999 << 9999;
        QTest::newRow("quarter's duration") << "quarter 1"
                                            << "Durata_minuti" << kLargest << 0 << 59;
        QTest::newRow("extra time's duration") << "game"
                                               << "Extratime_Duration" << -1 << 0 << 59;
        QTest::newRow("weight at the largest integer") << "rules"
                                                       << "OK_T2" << kLargest << -99 << 99;
        QTest::newRow("weight at the smallest integer") << "rules"
                                                        << "KO_TO" << kSmallest << -99 << 99;
        QTest::newRow("weight one past the most") << "rules"
                                                  << "OK_AST" << 100 << -99 << 99;
        QTest::newRow("weight one below the least") << "rules"
                                                    << "KO_TF" << -100 << -99 << 99;
    }
    void aFigureNoGameHoldsIsRefused() {
        QFETCH(QString, owner);
        QFETCH(QString, field);
        QFETCH(int, value);
        QFETCH(int, low);
        QFETCH(int, high);
        for (const bool binary : {false, true}) {
            auto game = finishedGame();
            game->SetSeason(QStringLiteral("2024/25"));
            game->SetCompetition(QStringLiteral("League"));
            game->Scoring_Rules()->SetDescription(QStringLiteral("Standard evaluation"));
            TNVVaultObject* object = objectIn(game.get(), owner);
            const QString name = object->Description();
            QVERIFY(!name.isEmpty());
            poke(object, field, value);
            const QString fileName = m_dir.filePath(binary ? "beyond.bin" : "beyond.qxgame");
            saveIn(game.get(), fileName, binary);
            try {
                TQXGame::OpenDocument(fileName);
                QFAIL("a figure no game holds was read");
            } catch (const EVaultValidationError& e) {
                QCOMPARE(e.Message(), refusal(field, name, value, low, high));
            }
        }
    }

    // The count of regular quarters is the scout's to set, and a document may hold any: extra time
    // started after the largest integer of them still counts one within an integer.
    void extraTimeAfterTheLargestCountOfQuarters() {
        auto game = finishedGame();
        poke(game.get(), QStringLiteral("Regular_quarter_count"), kLargest);
        const QString fileName = m_dir.filePath("quarters.qxgame");
        game->SaveToFile(fileName);
        const TVaultPtr<TQXGame> opened = TQXGame::OpenDocument(fileName);
        const int quarters = opened->QuartersCount();
        opened->StartExtraTime(5);
        QCOMPARE(opened->Regular_quarter_count(), kLargest);
        QCOMPARE(opened->QuartersCount(), quarters + 1);
        QCOMPARE(opened->GetCurrentQuarter()->Durata_minuti(), 5);
    }

    // A team document is refused alike, in either form, wherever it is read into.
    void aTeamDocumentHoldingWhatNoGameCountsIsRefused() {
        for (const bool binary : {false, true}) {
            auto game = finishedGame();
            poke(game->Team()->Players(0), QStringLiteral("OK_T3"), 1 << 30);
            const QString fileName = m_dir.filePath(binary ? "beyond-team.bin" : "beyond.qxteam");
            saveIn(game->Team(), fileName, binary);
            auto team = Make<TQXTeam>();
            try {
                team->LoadFromDocumentFile(fileName);
                QFAIL("a counter no game holds was read");
            } catch (const EVaultValidationError& e) {
                QCOMPARE(e.Message(),
                         QStringLiteral("Field \"OK_T3\" of \"Own Player 1\" is 1073741824, outside "
                                        "what a game can count (0 to 9999)."));
            }
        }
    }

    // A rules document holding a weight beyond what the rules allow is refused alike, in either form,
    // named by its description, or as rules when it has neither description nor Id; a weight
    // at the bounds opens.
    void aRulesDocumentHoldingAWeightBeyondIsRefused_data() {
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("owner");
        QTest::newRow("largest integer") << "Standard evaluation" << kLargest << "Standard evaluation";
        QTest::newRow("one past the most") << "Standard evaluation" << 100 << "Standard evaluation";
        QTest::newRow("one below the least, no name") << "" << -100 << "Rules";
        QTest::newRow("the most") << "Standard evaluation" << 99 << "";
        QTest::newRow("the least") << "" << -99 << "";
    }
    void aRulesDocumentHoldingAWeightBeyondIsRefused() {
        QFETCH(QString, description);
        QFETCH(int, value);
        QFETCH(QString, owner);
        for (const bool binary : {false, true}) {
            auto game = MakeGame(1, 0);
            TQXScoring* rules = game->Scoring_Rules();
            rules->SetDescription(description);
            poke(rules, QStringLiteral("KO_BA"), value);
            const QString fileName = m_dir.filePath(binary ? "beyond-rules.bin" : "beyond.qxscore");
            saveIn(rules, fileName, binary);
            auto loaded = Make<TQXScoring>();
            try {
                loaded->LoadFromDocumentFile(fileName);
                QVERIFY2(owner.isEmpty(), "a weight beyond the rules was read");
                QCOMPARE(loaded->Weight(QStringLiteral("KO_BA")), value);
            } catch (const EVaultValidationError& e) {
                QVERIFY2(!owner.isEmpty(), qPrintable(e.Message()));
                QCOMPARE(e.Message(), refusal(QStringLiteral("KO_BA"), owner, value, -99, 99));
            }
        }
    }

    // The setter keeps a weight within the rules: one beyond is ignored, as a counter's setter ignores
    // one beyond what a game counts.
    void aWeightBeyondTheRulesIsIgnored_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("kept");
        QTest::newRow("the most") << 99 << 99;
        QTest::newRow("the least") << -99 << -99;
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("one past the most") << 100 << 2;
        QTest::newRow("one below the least") << -100 << 2;
        QTest::newRow("largest integer") << kLargest << 2;
        QTest::newRow("smallest integer") << kSmallest << 2;
    }
    void aWeightBeyondTheRulesIsIgnored() {
        QFETCH(int, value);
        QFETCH(int, kept);
        auto rules = Make<TQXScoring>();
        rules->SetWeight(QStringLiteral("OK_T2"), value);
        QCOMPARE(rules->Weight(QStringLiteral("OK_T2")), kept);
    }

    // The largest evaluation a game reaches, every counter at the most a game counts under the largest
    // weight of either sign, is exact for the player, and the side's, summed over a roster of any size,
    // stops there; saved and opened again, the game gives the same scores.
    void theLargestEvaluationIsExactAndOpensAgain_data() {
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("score");
        QTest::newRow("largest") << 99 << 15838416;
        QTest::newRow("smallest") << -99 << -15838416;
    }
    void theLargestEvaluationIsExactAndOpensAgain() {
        QFETCH(int, weight);
        QFETCH(int, score);
        QCOMPARE(MScoring::MaxScore, qAbs(score));
        for (const bool binary : {false, true}) {
            auto game = MakeGame(3, 0);
            TQXTeam* team = game->Team();
            WeighEveryCount(team->Players(0), weight);
            // the other two a player each of a third of it: the side's sum lies past what one player has
            for (int i = 1; i < 3; ++i)
                WeighEveryCount(team->Players(i), weight, MScoring::MaxCount / 3);
            game->ComputeAllScores();
            QCOMPARE(team->Players(0)->Score(), score);
            QCOMPARE(team->Score(), score);
            const QString fileName = m_dir.filePath(binary ? "largest.bin" : "largest.qxgame");
            saveIn(game.get(), fileName, binary);

            const TVaultPtr<TQXGame> opened = TQXGame::OpenDocument(fileName);
            QCOMPARE(opened->Team()->Players(0)->Score(), score);
            QCOMPARE(opened->Team()->Players(1)->Score(), score / 3);
            QCOMPARE(opened->Team()->Score(), score);
        }
    }

    // Whatever the program writes it reads again: figures at the most a game counts open, a click past
    // them records nothing, and sums of them stop there too.
    void aGameAtTheMostItCountsIsWrittenAndReadAgain() {
        for (const bool binary : {false, true}) {
            auto game = finishedGame();
            TQXTeam* team = game->Team();
            for (int i = 0; i < 2; ++i)
                team->Players(i)->SetCounter(QStringLiteral("OK_T3"), MScoring::MaxCount);
            const int events = game->EventsCount();
            Record(team->Players(0), QStringLiteral("OK_T3"));
            QCOMPARE(game->EventsCount(), events);
            QCOMPARE(team->Players(0)->Counter(QStringLiteral("OK_T3")), MScoring::MaxCount);
            team->SetTot_TeamRebs(MScoring::MaxCount);
            QVERIFY(!team->NewTeamReb());
            QCOMPARE(team->TeamRebsCount(), 1);
            TQXQuarter* quarter = game->GetCurrentQuarter();
            quarter->SetOpponents_Fouls(MScoring::MaxCount);
            quarter->SetOpponents_Fouls(MScoring::MaxCount + 1);
            QCOMPARE(quarter->Opponents_Fouls(), MScoring::MaxCount);
            game->ComputeAllScores();
            QCOMPARE(team->Counter(QStringLiteral("OK_T3")), MScoring::MaxCount);
            QCOMPARE(team->TOT_T3(), MScoring::MaxCount);
            QCOMPARE(team->Points(), MScoring::MaxCount);
            QCOMPARE(quarter->TeamPoints(), MScoring::MaxCount);
            const QStringList expected = totals(game.get());
            const QString fileName = m_dir.filePath(binary ? "most.bin" : "most.qxgame");
            saveIn(game.get(), fileName, binary);

            const TVaultPtr<TQXGame> opened = TQXGame::OpenDocument(fileName);
            QCOMPARE(totals(opened.get()), expected);
            QCOMPARE(opened->Team()->Counter(QStringLiteral("OK_T3")), MScoring::MaxCount);
        }
    }

    void aDocumentWithTwoDeclarationsIsCutWhereTheSecondBegins() {
        // Whatever the load then makes of it, the file keeps the bytes of the second document as they were.
        const QByteArray second = kDeclaration + "\r\n<NoSuchClass a=\"\xc3\xa8\"/>\n";
        const QString fileName = m_dir.filePath("twice.qxgame");
        WriteFile(fileName, kDeclaration + "\n<TQXGame>" + second);
        auto game = Make<TQXGame>();
        QVERIFY_THROWS_EXCEPTION(Exception, game->LoadFromFile(fileName));
        QCOMPARE(ReadFile(fileName), second);
    }
};

QTEST_GUILESS_MAIN(TestMScoringDocuments)
#include "tst_MScoringDocuments.moc"
