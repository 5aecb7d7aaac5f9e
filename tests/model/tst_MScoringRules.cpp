#include "model/MScoringRules.h"

#include "core/NVMultiLanguage.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"

#include <QTest>

#include <limits>

using namespace MScoring;

class TestMScoringRules : public QObject {
    Q_OBJECT
    std::unique_ptr<ScopedFormatSettings> m_settings;

private slots:
    void initTestCase() {
        m_settings = std::make_unique<ScopedFormatSettings>(FormatSettings::Invariant());
        NVMultiLanguage::SetCurrentLanguage(mlEnglish);
    }
    void cleanupTestCase() { m_settings.reset(); }

    void eventTypesInOrderWithCategories() {
        struct Row {
            const char* id;
            int category;
            const char* english;
        };
        const Row expected[] = {{"OK_T1", 1, "Free throw"},
                                {"KO_T1", 2, "Missed free throw"},
                                {"OK_T2", 1, "Field goal"},
                                {"KO_T2", 2, "Missed 2 points throw"},
                                {"OK_T3", 1, "3 points throw"},
                                {"KO_T3", 2, "Missed 3 points throw"},
                                {"OK_OFF", 1, "Offensive rebound"},
                                {"OK_DEF", 1, "Defensive rebound"},
                                {"OK_ST", 1, "Steal"},
                                {"OK_BS", 1, "Block"},
                                {"KO_PF", 2, "Personal foul"},
                                {"KO_TF", 2, "Technical foul"},
                                {"KO_TO", 2, "Turnover"},
                                {"KO_BA", 2, "Block against"},
                                {"OK_FA", 1, "Foul against"},
                                {"OK_AST", 1, "Assist"},
                                {"STATUS_GIOCATORE", 0, "Change player status"},
                                {"STATUS_PARTITA", 0, "Change game status"},
                                {"TIMER_PARTITA", 0, "Start/stop the timer"}};
        const auto& defs = EventTypeDefs();
        QCOMPARE(defs.size(), std::size(expected));
        for (size_t i = 0; i < defs.size(); ++i) {
            QCOMPARE(defs[i].id, QString::fromLatin1(expected[i].id));
            QCOMPARE(defs[i].category, expected[i].category);
            QCOMPARE(defs[i].description(), QString::fromUtf8(expected[i].english));
        }
        // every statistic type names a counter, and every counter has its type
        for (const auto& def : defs)
            QCOMPARE(IsStatisticCode(def.id), def.category != ecStatus);
        QCOMPARE(StatisticCodes().size(), 16);
        QCOMPARE(ShootTypeGenericoDescription(), QStringLiteral("Shoot"));
    }

    void descriptionsFollowTheLanguage() {
        NVMultiLanguage::SetCurrentLanguage(mlItalian);
        const QString italian = EventTypeDefs().front().description();
        const QString quarter = QuarterDescription(2, false, 4);
        NVMultiLanguage::SetCurrentLanguage(mlEnglish);
        QCOMPARE(italian, QString::fromUtf8("Canestro dalla lunetta"));
        QCOMPARE(quarter, QString::fromUtf8("2\u00B0 Tempo"));
    }

    void defaultWeights() {
        const auto& weights = DefaultScoringWeights();
        QCOMPARE(weights.size(), size_t(16));
        QStringList seen;
        for (const auto& w : weights) {
            QVERIFY2(IsStatisticCode(w.code), qPrintable(w.code));
            seen << w.code;
            const int expected = w.code == u"OK_T2"          ? 2
                                 : w.code == u"OK_T3"        ? 3
                                 : w.code.startsWith(u"OK_") ? 1
                                                             : -1;
            QCOMPARE(w.weight, expected);
        }
        seen.removeDuplicates();
        QCOMPARE(seen.size(), 16);
        QCOMPARE(weights.front().code, QStringLiteral("OK_T1"));
        QCOMPARE(weights.back().code, QStringLiteral("KO_TF"));
    }

    void statusNamesAndCaptions_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("not played") << int(spDaSvolgere) << "spDaSvolgere"
                                    << "game not played yet";
        QTest::newRow("in progress") << int(spInCorso) << "spInCorso"
                                     << "game in progress";
        QTest::newRow("break") << int(spIntervallo) << "spIntervallo"
                               << "Break";
        QTest::newRow("ended") << int(spTerminata) << "spTerminata"
                               << "Ended game";
        QTest::newRow("suspended") << int(spSospesa) << "spSospesa"
                                   << "Suspended game";
    }
    void statusNamesAndCaptions() {
        QFETCH(int, value);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QCOMPARE(StatusPartitaName(TStatusPartita(value)), name);
        TStatusPartita back = spSospesa;
        QVERIFY(StatusPartitaFromName(name.toUpper(), back));
        QCOMPARE(int(back), value);
        QCOMPARE(StatusPartitaToStr(TStatusPartita(value)), caption);
    }

    void playerStatusNames() {
        const QStringList names = {"sgInBench", "sgInCampo", "sgFuoriFouls", "sgEspulso", "sgInfortunato"};
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(StatusPlayerName(TStatusPlayer(i)), names[i]);
            TStatusPlayer back = sgInBench;
            QVERIFY(StatusPlayerFromName(names[i], back));
            QCOMPARE(int(back), i);
            QVERIFY(!StatusPlayerToStr(TStatusPlayer(i)).isEmpty());
        }
        TStatusPlayer untouched = sgEspulso;
        QVERIFY(!StatusPlayerFromName(QStringLiteral("sgNowhere"), untouched));
        QCOMPARE(untouched, sgEspulso);
        QCOMPARE(StatusPlayerName(TStatusPlayer(7)), QString());
    }

    void contextCaptions() {
        const QStringList english = {"Game", "Team", "Players", "Opponent", "Opp.Players", "Rules"};
        for (int i = 0; i < english.size(); ++i)
            QCOMPARE(ContextToStr(TContext(i)), english[i]);
    }

    void gameDescriptionAndId_data() {
        QTest::addColumn<QString>("season");
        QTest::addColumn<QString>("competition");
        QTest::addColumn<QString>("turn");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("id");
        QTest::newRow("two words, empty turn") << "2024 25"
                                               << "Serie C"
                                               << ""
                                               << "2024 25-Serie C-"
                                               << "2024_25-Serie_C-";
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << "--"
                                   << "--";
        QTest::newRow("every blank") << " a  b "
                                     << "c"
                                     << "day 3"
                                     << " a  b -c-day 3"
                                     << "_a__b_-c-day_3";
    }
    void gameDescriptionAndId() {
        QFETCH(QString, season);
        QFETCH(QString, competition);
        QFETCH(QString, turn);
        QFETCH(QString, description);
        QFETCH(QString, id);
        QCOMPARE(GameDescription(season, competition, turn), description);
        QCOMPARE(GameId(season, competition, turn), id);
    }

    void quarters_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("extratime");
        QTest::addColumn<int>("regular");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("description");
        QTest::newRow("first") << 1 << false << 4 << "1T" << QString::fromUtf8("1\u00B0 Quarter");
        QTest::newRow("fourth") << 4 << false << 4 << "4T" << QString::fromUtf8("4\u00B0 Quarter");
        QTest::newRow("first extra") << 5 << true << 4 << "1S" << QString::fromUtf8("1\u00B0 Extra-time");
        QTest::newRow("second extra") << 6 << true << 4 << "2S" << QString::fromUtf8("2\u00B0 Extra-time");
        QTest::newRow("two halves") << 3 << true << 2 << "1S" << QString::fromUtf8("1\u00B0 Extra-time");
    }
    void quarters() {
        QFETCH(int, number);
        QFETCH(bool, extratime);
        QFETCH(int, regular);
        QFETCH(QString, id);
        QFETCH(QString, description);
        QCOMPARE(QuarterId(number, extratime, regular), id);
        QCOMPARE(QuarterDescription(number, extratime, regular), description);
        QVERIFY(!description.contains(QChar(0xFFFD)));
    }

    void quarterDurations_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("0") << 0 << true;
        QTest::newRow("10") << 10 << true;
        QTest::newRow("59") << 59 << true;
        QTest::newRow("60") << 60 << false;
        QTest::newRow("90") << 90 << false;
        QTest::newRow("-1") << -1 << false;
    }
    void quarterDurations() {
        QFETCH(int, minutes);
        QFETCH(bool, valid);
        QCOMPARE(IsValidQuarterDuration(minutes), valid);
        if (valid) {
            CheckQuarterDuration(minutes);
            return;
        }
        try {
            CheckQuarterDuration(minutes);
            QFAIL("no error");
        } catch (const EConvertError& e) {
            QVERIFY(e.Message().contains(QString::number(minutes)));
        }
    }

    void clockSeconds_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("back");
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("4:31") << 271 << 271;
        QTest::newRow("full 59 minutes") << 3540 << 3540;
        QTest::newRow("one hour") << 3600 << 3600;
        QTest::newRow("minus one second reads as its time of day") << -1 << 1;
    }
    void clockSeconds() {
        QFETCH(int, seconds);
        QFETCH(int, back);
        QCOMPARE(TimeToSeconds(SecondsToTime(seconds)), back);
    }

    void clockCountsDownExactly() {
        // a whole quarter of ticks, each recomputed from whole seconds, ends exactly at zero
        int left = 10 * 60;
        TDateTime timer = SecondsToTime(left);
        QCOMPARE(timer, DateTime::EncodeTime(0, 10, 0, 0));
        while (left > 0)
            timer = SecondsToTime(--left);
        QCOMPARE(timer, 0.0);
        QCOMPARE(TimeToSeconds(DateTime::EncodeTime(0, 4, 31, 999)), 271);
    }

    // Played times read and are typed as whole minutes and seconds; past an hour the minutes count on.
    void playedTimeTexts_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "00:00";
        QTest::newRow("12:34") << 754 << "12:34";
        QTest::newRow("past an hour") << 3785 << "63:05";
        QTest::newRow("past 99 minutes") << 6000 << "100:00";
    }
    void playedTimeTexts() {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(PlayedTimeText(SecondsToTime(seconds)), text);
        QCOMPARE(PlayedTimeFromText(text), SecondsToTime(seconds));
    }

    void playedTimeFromTyping_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("seconds"); // -1: refused
        QTest::newRow("mask blanks around digits") << " 7:05" << 425;
        QTest::newRow("one-digit minutes") << "7:05" << 425;
        QTest::newRow("seconds past 59") << "12:60" << -1;
        QTest::newRow("one-digit seconds") << "12:5" << -1;
        QTest::newRow("no separator") << "1234" << -1;
        QTest::newRow("negative minutes") << "-1:00" << -1;
        QTest::newRow("letters") << "ab:cd" << -1;
        QTest::newRow("a day of minutes") << "1440:00" << -1;
        QTest::newRow("blank") << "  :  " << -1;
    }
    void playedTimeFromTyping() {
        QFETCH(QString, text);
        QFETCH(int, seconds);
        if (seconds >= 0) {
            QCOMPARE(PlayedTimeFromText(text), SecondsToTime(seconds));
            return;
        }
        try {
            PlayedTimeFromText(text);
            QFAIL("accepted");
        } catch (const EConvertError& e) {
            QCOMPARE(e.Message(), QStringLiteral("'%1' is not a valid time").arg(text));
        }
    }

    void sequence() {
        QCOMPARE(NextSequenceValue(0), 1);
        QCOMPARE(NextSequenceValue(41), 42);
        QCOMPARE(NextSequenceValue(std::numeric_limits<int>::max()), 1);
    }

    void playerDescription_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QString>("description");
        QTest::newRow("all three") << "Marco"
                                   << "Rossi"
                                   << "Rox"
                                   << "Marco Rossi (Rox)";
        QTest::newRow("no nickname") << "Marco"
                                     << "Rossi"
                                     << ""
                                     << "Marco Rossi";
        QTest::newRow("surname only") << ""
                                      << "Rossi"
                                      << ""
                                      << "Rossi";
        QTest::newRow("name only") << "Marco"
                                   << ""
                                   << ""
                                   << "Marco";
        QTest::newRow("nickname only") << ""
                                       << ""
                                       << "Rox"
                                       << "(Rox)";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << "";
    }
    void playerDescription() {
        QFETCH(QString, name);
        QFETCH(QString, surname);
        QFETCH(QString, nickname);
        QFETCH(QString, description);
        QCOMPARE(PlayerDescription(name, surname, nickname), description);
    }

    void sex_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("stored");
        QTest::newRow("lower f") << "f" << true << "F";
        QTest::newRow("M") << "M" << true << "M";
        QTest::newRow("empty clears") << "" << true << "";
        QTest::newRow("lower x") << "x" << true << "X";
        QTest::newRow("other letter") << "Q" << false << "";
        QTest::newRow("two letters") << "MF" << false << "";
    }
    void sex() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QString, stored);
        QString result = QStringLiteral("unchanged");
        QCOMPARE(NormalizeSex(text, result), accepted);
        QCOMPARE(result, accepted ? stored : QStringLiteral("unchanged"));
    }

    void noImageNames() {
        QCOMPARE(NoImageFileName(QString()), QStringLiteral("X-NoImage.svg"));
        QCOMPARE(NoImageFileName(QStringLiteral("F")), QStringLiteral("F-NoImage.svg"));
        QCOMPARE(NoImageFileName(QStringLiteral("M")), QStringLiteral("M-NoImage.svg"));
    }

    void nextPlayerId_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("next");
        QTest::newRow("empty roster") << QStringList() << "1";
        QTest::newRow("7, A, 12") << QStringList{"7", "A", "12"} << "13";
        QTest::newRow("letters only") << QStringList{"A", "B"} << "1";
        QTest::newRow("negative") << QStringList{"-4"} << "1";
        QTest::newRow("blank around is no integer") << QStringList{" 9", "3"} << "4";
    }
    void nextPlayerId() {
        QFETCH(QStringList, codes);
        QFETCH(QString, next);
        QCOMPARE(NextPlayerId(codes), next);
    }
};

QTEST_GUILESS_MAIN(TestMScoringRules)
#include "tst_MScoringRules.moc"
