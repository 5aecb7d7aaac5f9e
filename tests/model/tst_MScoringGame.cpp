/*
 * Checks the game object itself: the defaults of a new game, the ids and file name made from its
 * texts, the way quarters are created, timed and scored, and the lookups for events and event
 * types. A game has its first quarter from the start, and the settings that shape a quarter act on
 * it just until the game is under way. For that reason many tests set the status to spInCorso
 * before they add quarters. The last tests cover settings written by property name and the link to
 * a scoreboard view that the game uses but does not own.
 */
#include "ModelFixture.h"

#include "persistence/object/VaultAttributes.h"
#include "platform/ClassRegistry.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

#include <QTest>

#include <limits>

using ModelFixture::Make;

namespace {

// Records how many refreshes were asked for and for which game, so a test can tell a missing call
// from a call for the wrong game.
class FakeScoreboard : public IQXScoreboardView {
public:
    void Assign(TQXGame* game) override {
        ++assigned;
        last = game;
    }
    void SetVisible(bool) override {}
    int assigned = 0;
    TQXGame* last = nullptr;
};

// The value goes into the minutes field of a time, so it has to stay below 60, the same bound the
// quarter durations have.
TDateTime minutes(int m) {
    return DateTime::EncodeTime(0, m, 0, 0);
}

} // namespace

class TestMScoringGame : public ModelFixture::ModelTest {
    Q_OBJECT

private slots:
    void newGameDefaults() {
        // Taken before the game is made, so that its date can be held between two readings of the
        // clock and not compared with one exact moment.
        const TDateTime before = DateTime::Now();
        auto game = Make<TQXGame>();
        QVERIFY(game->Team() && game->Opponents() && game->Team() != game->Opponents());
        QCOMPARE(game->Team()->GetPartita(), game.get());
        QCOMPARE(game->Scoring_Rules()->Weight("OK_T3"), 3);
        // NextId shows the coming number without using it up; NextIdStr is the call that hands it
        // out.
        QCOMPARE(game->IdSequence()->NextId(), 0);
        QCOMPARE(game->StatusEnum(), spDaSvolgere);
        QVERIFY(!game->IsStarted());
        QVERIFY(game->UseShootingMap());
        QVERIFY(!game->UseShootingMap_Opponents());
        QCOMPARE(game->ShootingMapType(), QStringLiteral("STD"));
        QCOMPARE(game->Num_Players(), 5);
        QCOMPARE(game->Num_Players_Available(), 10);
        QCOMPARE(game->Regular_quarter_count(), 4);
        QCOMPARE(game->Regular_Quarter_Duration(), 10);
        QCOMPARE(game->Extratime_Duration(), 5);
        QCOMPARE(game->Bonus_Fouls(), 10);
        QCOMPARE(game->Fouls_for_expulsion(), 5);
        QVERIFY(game->Date_Time() >= before && game->Date_Time() <= DateTime::Now());
        // In these format strings nn stands for minutes, since mm is the month.
        QCOMPARE(game->DateTimeStr(), FormatDateTime("MM/dd/yyyy hh:nn", game->Date_Time()));

        QCOMPARE(game->QuartersCount(), 1);
        const TQXQuarter* first = game->GetCurrentQuarter();
        QCOMPARE(first->Id(), QStringLiteral("1T"));
        QCOMPARE(first->Description(), QString::fromUtf8("1\u00B0 Quarter"));
        QCOMPARE(first->Durata_minuti(), 10);
        QCOMPARE(first->Timer(), minutes(10));
        QVERIFY(first->IsNotStarted());
        // One sum stands for both sides, as neither figure of a new quarter is negative.
        QCOMPARE(first->TeamPoints() + first->Opponents_Points(), 0);
        QVERIFY(!first->Extratime());

        const auto& defs = MScoring::EventTypeDefs();
        QCOMPARE(game->EventTypeCount(), int(defs.size()));
        // The types must come in the order of the table as well, since they are compared index by
        // index.
        for (int i = 0; i < game->EventTypeCount(); ++i) {
            QCOMPARE(game->EventType(i)->Id(), defs[size_t(i)].id);
            QCOMPARE(game->EventType(i)->Category(), defs[size_t(i)].category);
            QCOMPARE(game->EventType(i)->Description(), defs[size_t(i)].description());
        }
        QCOMPARE(game->ThrowTypeCount(), 1);
        QCOMPARE(game->ThrowType(0)->Id(), QStringLiteral("GENERICO"));
        QCOMPARE(game->ThrowType(0)->Description(), QStringLiteral("Shoot"));
        QCOMPARE(game->EventsCount(), 0);
    }

    void descriptionAndId_data() {
        QTest::addColumn<QString>("season");
        QTest::addColumn<QString>("competition");
        QTest::addColumn<QString>("turn");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("empty turn") << "2024 25"
                                    << "Serie C"
                                    << ""
                                    << "2024 25-Serie C-"
                                    << "2024_25-SERIE_C-"
                                    << "2024_25-SERIE_C-";
        // The id is the description in capitals with spaces as underscores. The file name also
        // replaces the slash, the colon and the degree sign, one underscore for each character, so
        // a colon followed by a space becomes two.
        QTest::newRow("unsafe characters") << "24/25"
                                           << "Cup: 1\u00B0 round"
                                           << "Day 3"
                                           << "24/25-Cup: 1\u00B0 round-Day 3"
                                           << "24/25-CUP:_1\u00B0_ROUND-DAY_3"
                                           << "24_25-CUP__1__ROUND-DAY_3";
        // Both separators stay when all three parts are empty, so neither the id nor the file name
        // is ever an empty string here.
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << "--"
                                 << "--"
                                 << "--";
    }
    void descriptionAndId() {
        QFETCH(QString, season);
        QFETCH(QString, competition);
        QFETCH(QString, turn);
        QFETCH(QString, description);
        QFETCH(QString, id);
        QFETCH(QString, fileName);
        auto game = Make<TQXGame>();
        game->SetSeason(season);
        game->SetCompetition(competition);
        game->SetTurn(turn);
        // The place is filled in to show that it enters none of the three texts.
        game->SetPlace(QStringLiteral("Palazzetto"));
        QCOMPARE(game->Description(), description);
        QCOMPARE(game->Id(), id);
        QCOMPARE(game->IdFileName(), fileName);
    }

    void regulationRebuildsQuartersOnlyBeforeTheStart() {
        auto game = Make<TQXGame>();
        // Before the start a new duration reaches the existing quarter, and the count stays at
        // one: the quarter is replaced, not joined by a second.
        game->SetRegular_Quarter_Duration(12);
        QCOMPARE(game->QuartersCount(), 1);
        QCOMPARE(game->GetCurrentQuarter()->Durata_minuti(), 12);
        QCOMPARE(game->GetCurrentQuarter()->Timer(), minutes(12));

        game->SetStatusEnum(spInCorso);
        // Fetched after the last rebuild, so that the comparison below proves that the very same
        // quarter object is still there.
        TQXQuarter* first = game->GetCurrentQuarter();
        // Once the game is under way this call changes nothing: the setting stays at 12 along with
        // the quarter.
        game->SetRegular_Quarter_Duration(15);
        QCOMPARE(game->Regular_Quarter_Duration(), 12);
        // The number of regular quarters can still change during the game, but it creates and
        // removes none.
        game->SetRegular_quarter_count(2);
        QCOMPARE(game->Regular_quarter_count(), 2);
        QCOMPARE(game->QuartersCount(), 1);
        QCOMPARE(game->GetCurrentQuarter(), first);
        QCOMPARE(first->Durata_minuti(), 12);
    }

    void quarterDurationsOfAnHourAreRefused_data() {
        QTest::addColumn<QString>("setting");
        QTest::newRow("regular") << "Regular_Quarter_Duration";
        QTest::newRow("extra time") << "Extratime_Duration";
    }
    void quarterDurationsOfAnHourAreRefused() {
        QFETCH(QString, setting);
        auto game = Make<TQXGame>();
        const int before = GetPropValue(game.get(), setting).toInt();
        // 60 is the first value too large, 61 lies beyond it and -1 covers the lower end.
        for (int refused : {60, 61, -1}) {
            try {
                SetPropValue(game.get(), setting, refused);
                QFAIL("no error");
            } catch (const EConvertError& e) {
                QVERIFY2(e.Message().contains(QString::number(refused)), qPrintable(e.Message()));
            }
            // A refused value must leave the old one in place, with nothing half changed.
            QCOMPARE(GetPropValue(game.get(), setting).toInt(), before);
        }
        // 59 is the largest duration that fits the minutes field.
        SetPropValue(game.get(), setting, 59);
        QCOMPARE(GetPropValue(game.get(), setting).toInt(), 59);
        // the game goes on normally
        game->SetStatusEnum(spInCorso);
        // One quarter exists already, so five more make six: four regular ones at index 0 to 3,
        // then 1S at 4 and 2S at 5. This way the 59 minutes are used whichever of the two settings
        // the row changed.
        for (int i = 0; i < 5; ++i)
            game->NewQuarter();
        QCOMPARE(game->Quarters(5)->Id(), QStringLiteral("2S"));
        QCOMPARE(game->Quarters(5)->IsNotStarted(), true);
    }

    void extraTimeFollowsTheRegularQuarters() {
        auto game = Make<TQXGame>();
        game->SetStatusEnum(spInCorso);
        for (int i = 0; i < 3; ++i)
            game->NewQuarter();
        TQXQuarter* fourth = game->GetCurrentQuarter();
        QCOMPARE(fourth->Id(), QStringLiteral("4T"));
        // Points on a quarter are the running score of the game, not those made in the quarter
        // alone.
        fourth->SetTeamPoints(71);
        fourth->SetOpponents_Points(71);

        TQXQuarter* extra = game->NewQuarter();
        QCOMPARE(game->QuartersCount(), 5);
        QCOMPARE(extra->Id(), QStringLiteral("1S"));
        QCOMPARE(extra->Description(), QString::fromUtf8("1\u00B0 Extra-time"));
        QVERIFY(extra->Extratime());
        // The number goes on from the regular quarters, while the id starts again at 1 with
        // another letter.
        QCOMPARE(extra->Number(), 5);
        QCOMPARE(extra->Durata_minuti(), game->Extratime_Duration());
        QCOMPARE(extra->Timer(), minutes(5));
        // The new quarter takes over the running score, so its partial starts at 0; fouls and team
        // rebounds are not carried over.
        QCOMPARE(extra->TeamPoints(), 71);
        QCOMPARE(extra->Opponents_Points(), 71);
        QCOMPARE(extra->Team_Partial_Points(), 0);
        QCOMPARE(extra->TextTeamPoints(), QStringLiteral("71 (0)"));
        QCOMPARE(extra->Team_Fouls() + extra->Opponents_Fouls() + extra->Team_TeamRebs(), 0);

        extra->SetTeamPoints(75);
        // The partial is the running score less the one at the start of the quarter: 75 - 71 = 4.
        QCOMPARE(extra->Team_Partial_Points(), 4);
        QCOMPARE(extra->TextTeamPoints(), QStringLiteral("75 (4)"));
        QCOMPARE(extra->TextOpponents_Points(), QStringLiteral("71 (0)"));
        QCOMPARE(game->FindQuarter("1S"), extra);
        // Ids are compared with their case, so a small letter finds nothing and gives null.
        QCOMPARE(game->FindQuarter("1s"), nullptr);
    }

    void quarterClock() {
        auto game = Make<TQXGame>();
        TQXQuarter* quarter = game->GetCurrentQuarter();
        // The clock cannot show more than the quarter's length, so 11 minutes become 10.
        quarter->SetTimer(minutes(11));
        QCOMPARE(quarter->Timer(), minutes(10));
        // There is no such bound below: a time under zero is kept as given.
        quarter->SetTimer(-DateTime::EncodeTime(0, 0, 1, 0));
        QCOMPARE(quarter->Timer(), -DateTime::EncodeTime(0, 0, 1, 0));
        quarter->SetTimer(DateTime::EncodeTime(0, 4, 31, 0));
        // 4 * 60 + 31 = 271 seconds are left, and 600 - 271 = 329 have been played.
        QCOMPARE(quarter->TempoMancanteInSecondi(), 271);
        QCOMPARE(quarter->TempoTrascorsoInSecondi(), 329);
        QVERIFY(!quarter->IsNotStarted());

        // a whole quarter of one-second ticks ends exactly at zero
        quarter->SetTimer(minutes(10));
        // A time is stored as a fraction of a day, and a second has no exact value there. Each
        // tick goes through whole seconds, so the small errors cannot add up over 600 steps; if
        // the conversion cut down instead of rounding, ticks could be lost.
        while (quarter->TempoMancanteInSecondi() > 0)
            quarter->SetTimer(MScoring::SecondsToTime(quarter->TempoMancanteInSecondi() - 1));
        // The tolerance of QCOMPARE is relative, so against 0.0 nothing but an exact zero passes.
        QCOMPARE(quarter->Timer(), 0.0);
    }

    // The opponents' team figures stop at 0; the own side's take what they are given.
    void opponentsCountersRefuseNegativeValues() {
        auto game = Make<TQXGame>();
        TQXQuarter* quarter = game->GetCurrentQuarter();
        // Both sides get negative values here. Just the opponents' setters raise them to 0, which
        // is why an entry taken back in a later quarter can leave the own side below zero.
        quarter->SetOpponents_Fouls(-1);
        quarter->SetOpponents_TeamRebs(-1);
        quarter->SetTeam_Fouls(-1);
        quarter->SetTeam_TeamRebs(-2);
        QCOMPARE(quarter->Opponents_Fouls(), 0);
        QCOMPARE(quarter->Opponents_TeamRebs(), 0);
        QCOMPARE(quarter->Team_Fouls(), -1);
        QCOMPARE(quarter->Team_TeamRebs(), -2);
    }

    void quarterPoints_data() {
        QTest::addColumn<bool>("own");
        QTest::addColumn<int>("number");
        QTest::addColumn<QVariant>("points");
        QTest::newRow("own first") << true << 1 << QVariant(20);
        QTest::newRow("opponents second") << false << 2 << QVariant(31);
        // Quarters are numbered from 1 here, so with two of them 3, 0 and -1 are all out of range
        // and give a null value, not an error.
        QTest::newRow("beyond the quarters") << true << 3 << QVariant();
        QTest::newRow("zero") << true << 0 << QVariant();
        QTest::newRow("negative") << false << -1 << QVariant();
    }
    void quarterPoints() {
        QFETCH(bool, own);
        QFETCH(int, number);
        QFETCH(QVariant, points);
        auto game = Make<TQXGame>();
        game->SetStatusEnum(spInCorso);
        game->GetCurrentQuarter()->SetTeamPoints(20);
        game->GetCurrentQuarter()->SetOpponents_Points(18);
        // The new quarter starts with the opponents' 18. The test expects 31, the running score,
        // and not the partial 31 - 18 = 13.
        game->NewQuarter()->SetOpponents_Points(31);
        const QVariant result = game->GetQuarterPoints(own, number);
        // Nullness is compared first, because a null value would read as 0 through toInt and pass
        // for a real score.
        QCOMPARE(result.isNull(), points.isNull());
        if (!points.isNull()) QCOMPARE(result.toInt(), points.toInt());
    }

    void identifierSequence() {
        auto game = Make<TQXGame>();
        TQXIdSequence* sequence = game->IdSequence();
        QCOMPARE(sequence->NextIdStr(), QStringLiteral("0"));
        QCOMPARE(sequence->NextIdStr(), QStringLiteral("1"));
        QCOMPARE(sequence->NextIdStr(), QStringLiteral("2"));
        // The largest int is still handed out. The next one would overflow, so the sequence starts
        // again, at 1 and not at 0.
        sequence->SetNextId(std::numeric_limits<int>::max());
        QCOMPARE(sequence->NextIdStr(), QStringLiteral("2147483647"));
        QCOMPARE(sequence->NextIdStr(), QStringLiteral("1"));

        auto other = Make<TQXGame>();
        // An event without an id gets the next number of its own game, so the sequence used up
        // above has no effect on this one.
        TQXEvent* numbered = ModelFixture::AddEvent(other.get(), "TIMER_PARTITA", 0);
        QCOMPARE(numbered->Id(), QStringLiteral("0"));
        QCOMPARE(numbered->IdGameTime(), QStringLiteral("1T"));
        // An event that brings its own id keeps it and uses up no number: NextId is still 1
        // afterwards, although the game holds two events.
        TVaultPtr<TQXEvent> named = Make<TQXEvent>();
        named->SetId("X9");
        named->SetIdTipo("TIMER_PARTITA");
        // AddEvent returns the index of the event. After that the game holds it, so the local
        // pointer gives it up on the next line.
        QCOMPARE(other->AddEvent(named.get()), 1);
        QCOMPARE(named.release()->Id(), QStringLiteral("X9"));
        QCOMPARE(other->IdSequence()->NextId(), 1);
        QCOMPARE(other->FindEvent("X9"), other->Events(1));
    }

    void shootingMapSettings() {
        auto game = Make<TQXGame>();
        game->SetUseShootingMap(false);
        QVERIFY(!game->UseShootingMap() && !game->UseShootingMap_Opponents());
        // The opponents' map depends on the general setting: turning it on turns the general one
        // on too, and turning the general one off below takes the opponents' along.
        game->SetUseShootingMap_Opponents(true);
        QVERIFY(game->UseShootingMap() && game->UseShootingMap_Opponents());
        QVERIFY(game->Team()->UsesShootingMap() && game->Opponents()->UsesShootingMap());
        game->SetUseShootingMap(false);
        QVERIFY(!game->UseShootingMap_Opponents());
        QVERIFY(!game->Opponents()->UsesShootingMap());

        // An empty type falls back to STD, and both ways of reading the stored value must show
        // that.
        game->SetShootingMapType(QString());
        QCOMPARE(GetPropValue(game.get(), "ShootingMapType").toString(), QStringLiteral("STD"));
        QCOMPARE(game->AttributeByName("ShootingMapType")->AsString(), QStringLiteral("STD"));
    }

    void eventTypeLookups() {
        auto game = Make<TQXGame>();
        QCOMPARE(game->FindEventType("OK_T2")->Category(), 1);
        QCOMPARE(game->EventTypeById("KO_TO")->Category(), 2);
        QCOMPARE(game->FindEventType("ok_t2"), nullptr);
        QCOMPARE(game->FindThrowType("GENERICO"), game->ThrowType(0));
        try {
            // FindEventType answers an unknown id with null, while EventTypeById raises, so a
            // caller of the latter need not check for null.
            game->EventTypeById("NOPE");
            QFAIL("no error");
        } catch (const Exception& e) {
            QCOMPARE(e.Message(), QStringLiteral("Internal Error: Event type NOPE not found."));
        }
        // The game already has its types. A second run must leave 19 and not append another set.
        game->CreateEventTypes();
        QCOMPARE(game->EventTypeCount(), 19);
    }

    void settingsByNameRunTheirSetters() {
        auto game = Make<TQXGame>();
        // Writing by name has to go through the setter: a plain store would leave the quarter at
        // 10 minutes.
        SetPropValue(game.get(), "Regular_Quarter_Duration", 8);
        QCOMPARE(game->GetCurrentQuarter()->Durata_minuti(), 8);
        SetPropValue(game.get(), "Season", "2025");
        // The competition and the turn are still empty, so just their separators follow the
        // season.
        QCOMPARE(game->Id(), QStringLiteral("2025--"));
        QCOMPARE(FindPropInfo(game.get(), "Date_Time")->kind, PropertyKind::DateTime);
    }

    void scoreboardViewIsLinkedNotOwned() {
        auto game = Make<TQXGame>();
        {
            // The view lives only in this block and ends before the game does.
            FakeScoreboard view;
            game->SetFrameTabellone(&view);
            // One change of a figure gives one refresh. Linking the view gave none, or the count
            // would be 2.
            game->GetCurrentQuarter()->SetTeam_Fouls(1);
            QCOMPARE(view.assigned, 1);
            QCOMPARE(view.last, game.get());
        }
        // the view is gone: the game forgets it instead of calling it
        QCOMPARE(game->FrameTabellone(), nullptr);
        // This change would call the destroyed view if the game still held its address.
        game->GetCurrentQuarter()->SetTeam_Fouls(2);

        // Now the other order: the game goes first and the view must outlive it. It sits in a
        // unique_ptr, so a game that deleted it too would free it twice.
        auto view = std::make_unique<FakeScoreboard>();
        game->SetFrameTabellone(view.get());
        game.reset(); // the game never deletes the view it shows in
        // The count can still be read after the game is gone, and neither linking nor destroying
        // the game asked for a refresh.
        QCOMPARE(view->assigned, 0);
    }

    void statusNames() {
        // The text is the enumerator's own name, the same spelling that events carry in their
        // NuovoStatus property.
        QCOMPARE(TQXGame::StatusEnumName(spInCorso), QStringLiteral("spInCorso"));
        QCOMPARE(TQXPlayer::StatusEnumName(sgInCampo), QStringLiteral("sgInCampo"));
    }
};

QTEST_GUILESS_MAIN(TestMScoringGame)
#include "tst_MScoringGame.moc"
