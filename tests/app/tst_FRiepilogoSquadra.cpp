#include "app/live/FRiepilogoSquadra.h"
#include "app/live/FStatGrid.h"

#include "PanelFixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The statistics of the three players of the summary's team, by counter.
struct PlayerLine {
    int ok1, ko1, ok2, ko2, ok3, ko3, off, def, st, pf, tf, to, ba, bs, ast, fa, seconds;
};
const PlayerLine kLines[] = {{3, 1, 5, 5, 2, 0, 1, 4, 2, 3, 0, 1, 0, 1, 6, 2, 1500},
                             {0, 2, 1, 3, 0, 4, 2, 0, 0, 5, 1, 3, 2, 0, 1, 0, 2400},
                             {1, 1, 0, 0, 1, 1, 0, 3, 1, 0, 0, 0, 1, 2, 0, 1, 600}};

void fill(TQXPlayer* player, const PlayerLine& l) {
    const std::pair<const char*, int> values[] = {
        {"OK_T1", l.ok1}, {"KO_T1", l.ko1}, {"OK_T2", l.ok2},  {"KO_T2", l.ko2},
        {"OK_T3", l.ok3}, {"KO_T3", l.ko3}, {"OK_OFF", l.off}, {"OK_DEF", l.def},
        {"OK_ST", l.st},  {"KO_PF", l.pf},  {"KO_TF", l.tf},   {"KO_TO", l.to},
        {"KO_BA", l.ba},  {"OK_BS", l.bs},  {"OK_AST", l.ast}, {"OK_FA", l.fa}};
    for (const auto& [code, value] : values)
        player->SetCounter(QString::fromLatin1(code), value);
    player->SetPlayedSeconds(l.seconds);
}

QString textOf(const QWidget* frame, const QString& cell) {
    const auto* label = frame->findChild<QLabel*>(cell);
    return label ? label->text() : QStringLiteral("<no cell %1>").arg(cell);
}

QColor background(const QWidget* frame, const QString& cell) {
    const auto* label = frame->findChild<QLabel*>(cell);
    return label->palette().color(label->backgroundRole());
}

QColor foreground(const QWidget* frame, const QString& cell) {
    const auto* label = frame->findChild<QLabel*>(cell);
    return label->palette().color(label->foregroundRole());
}

QColor colorOf(TColor color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

} // namespace

class TestFRiepilogoSquadra : public PanelFixture::PanelTest {
    Q_OBJECT

    TVaultPtr<TQXGame> m_game;
    QWidget m_host;

    TQXTeam* team() const { return m_game->Team(); }

private slots:
    void init() {
        m_game = EngineFixture::MakeGame(3, 0);
        team()->SetDescription(QStringLiteral("Riverside Lions"));
        team()->SetJersey_Color(RGB(0, 70, 140));
        team()->SetNumber_Color(RGB(255, 255, 255));
        for (int i = 0; i < 3; ++i)
            fill(team()->Players(i), kLines[i]);
        // two rebounds the scoreboard gave the team, not a player
        team()->NewTeamReb();
        team()->NewTeamReb();
        m_host.resize(900, 200);
    }
    void cleanup() {
        qDeleteAll(m_host.findChildren<TfmRiepilogoSquadra*>(Qt::FindDirectChildrenOnly));
        m_game.reset();
    }

    // Every cell shows the team's totals of its players, recomputed on Assign.
    void showsTheTotals_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("text");
        QTest::newRow("description") << "Description"
                                     << "Riverside Lions";
        QTest::newRow("label") << "Lable"
                               << "LIO";
        QTest::newRow("made free throws") << "OK_T1"
                                          << "4";
        QTest::newRow("missed twos") << "KO_T2"
                                     << "8";
        QTest::newRow("missed threes") << "KO_T3"
                                       << "5";
        QTest::newRow("free-throw %") << "CAvg_T1"
                                      << "50.0";
        QTest::newRow("two-point %") << "CAvg_T2"
                                     << "42.9";
        QTest::newRow("three-point %") << "CAvg_T3"
                                       << "37.5";
        QTest::newRow("offensive") << "OK_OFF"
                                   << "3";
        QTest::newRow("defensive") << "OK_DEF"
                                   << "7";
        QTest::newRow("rebounds with the team's own") << "Total_Rebounds"
                                                      << "12";
        QTest::newRow("steals") << "OK_ST"
                                << "3";
        QTest::newRow("fouls") << "KO_PF"
                               << "8";
        QTest::newRow("technicals") << "KO_TF"
                                    << "1";
        QTest::newRow("turnovers") << "KO_TO"
                                   << "4";
        QTest::newRow("blocked") << "KO_BA"
                                 << "3";
        QTest::newRow("blocks") << "OK_BS"
                                << "3";
        QTest::newRow("assists") << "OK_AST"
                                 << "7";
        QTest::newRow("fouls received") << "OK_FA"
                                        << "3";
        // 4 + 2 x 6 + 3 x 3
        QTest::newRow("points") << "Points"
                                << "25";
        // 25 + 40 + 10 minutes, past the hour
        QTest::newRow("played time") << "TimeStr"
                                     << "75:00";
    }
    void showsTheTotals() {
        QFETCH(QString, cell);
        QFETCH(QString, text);
        auto* frame = new TfmRiepilogoSquadra(team(), &m_host);
        frame->Assign(team());
        QCOMPARE(textOf(frame, cell), text);
    }

    // A refresh follows the players: a later Assign shows the new totals, not the first ones.
    void followsTheGame() {
        auto* frame = new TfmRiepilogoSquadra(team(), &m_host);
        frame->Assign(team());
        team()->Players(1)->SetCounter(QStringLiteral("OK_T3"), 2);
        frame->Assign(team());
        QCOMPARE(textOf(frame, "OK_T3"), QStringLiteral("5"));
        QCOMPARE(textOf(frame, "Points"), QStringLiteral("31"));
        QCOMPARE(textOf(frame, "CAvg_T3"), QStringLiteral("50.0"));
    }

    // Cells take the scout's colour of their role with the text that reads on it; the label wears
    // the team's jersey.
    void colorsFollowTheRoles_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("role");
        QTest::newRow("made") << "OK_T2" << int(caOK);
        QTest::newRow("missed") << "KO_T1" << int(caKO);
        QTest::newRow("percentage") << "CAvg_T3" << int(caPerc);
        QTest::newRow("positive") << "OK_AST" << int(caPositive);
        QTest::newRow("negative") << "KO_TO" << int(caNegative);
        QTest::newRow("points") << "Points" << int(caTotal);
        QTest::newRow("score") << "Score" << int(caScore);
        QTest::newRow("time") << "TimeStr" << int(caTime);
    }
    void colorsFollowTheRoles() {
        QFETCH(QString, cell);
        QFETCH(int, role);
        // a dark colour for the role: the text must turn white
        QXConfig::GetRegistry().SetColor(TColorAttribute(role), RGB(20, 30, 90));
        auto* frame = new TfmRiepilogoSquadra(team(), &m_host);
        frame->Assign(team());
        QCOMPARE(background(frame, cell), QColor(20, 30, 90));
        QCOMPARE(foreground(frame, cell), QColor(Qt::white));
        QXConfig::GetRegistry().SetColor(TColorAttribute(role), RGB(250, 240, 120));
        frame->UpdateGUI();
        QCOMPARE(background(frame, cell), QColor(250, 240, 120));
        QCOMPARE(foreground(frame, cell), QColor(Qt::black));
        QXConfig::GetRegistry().ResetDefaultColors(true);
    }
    void labelWearsTheJersey() {
        auto* frame = new TfmRiepilogoSquadra(team(), &m_host);
        frame->Assign(team());
        QCOMPARE(background(frame, "Lable"), colorOf(RGB(0, 70, 140)));
        QCOMPARE(foreground(frame, "Lable"), QColor(Qt::white));
        // the label is the largest text of the frame, the score larger than the figures
        const int h = QFontInfo(frame->font()).pixelSize();
        QCOMPARE(frame->findChild<QLabel*>("Lable")->font().pixelSize(), qRound(1.6 * h));
        QVERIFY(frame->findChild<QLabel*>("Score")->font().pixelSize() > h);
        QVERIFY(frame->font().bold());
    }

    // Without a logo the placeholder shows, loaded once: a refresh with the logo still empty keeps
    // the picture the frame holds.
    void placeholderLogoLoadsOnce() {
        auto* frame = new TfmRiepilogoSquadra(team(), &m_host);
        QCOMPARE(frame->LastImageName(), QStringLiteral("xxx"));
        frame->Assign(team());
        QCOMPARE(frame->LastImageName(), QString());
        QCOMPARE(frame->Logo()->Picture().size(), QSize(140, 140));
        QImage marker(7, 7, QImage::Format_RGB32);
        marker.fill(Qt::red);
        frame->Logo()->SetPicture(marker);
        frame->Assign(team());
        QCOMPARE(frame->Logo()->Picture().size(), QSize(7, 7));
    }

    // A logo is looked for beside the open game document; one that is missing or no picture gives
    // the placeholder.
    void logoBesideTheGame_data() {
        QTest::addColumn<QString>("logo");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("present") << "lions.png" << QSize(30, 20);
        QTest::newRow("missing") << "tigers.png" << QSize(140, 140);
        QTest::newRow("not a picture") << "notes.png" << QSize(140, 140);
    }
    void logoBesideTheGame() {
        QFETCH(QString, logo);
        QFETCH(QSize, shown);
        QTemporaryDir folder;
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(folder.filePath("lions.png")));
        QFile notes(folder.filePath("notes.png"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not a picture");
        notes.close();
        QXConfig::GetConfig().SetNomeFile(folder.filePath("Final.qxgame"));
        team()->SetLogo(logo);
        auto* frame = new TfmRiepilogoSquadra(team(), &m_host);
        frame->Assign(team());
        QXConfig::GetConfig().SetNomeFile(QString());
        QCOMPARE(frame->Logo()->Picture().size(), shown);
        QCOMPARE(frame->LastImageName(), logo);
    }

    // A side's evaluation stops where a player's does, eight digits and a sign within the scoring rules:
    // at the size the shot map shows the summary it reads whole, or cut short with "…" and whole when
    // pointed at, never shrunk to a sliver.
    void theLargestEvaluationReads_data() {
        QTest::addColumn<int>("weight");
        QTest::newRow("largest") << 99;
        QTest::newRow("smallest") << -99;
    }
    void theLargestEvaluationReads() {
        QFETCH(int, weight);
        for (int i = 0; i < 3; ++i)
            EngineFixture::WeighEveryCount(team()->Players(i), weight);
        auto* frame = new TfmRiepilogoSquadra(team(), &m_host);
        frame->Assign(team());
        frame->resize(670, 126);
        frame->show();
        QCoreApplication::processEvents();
        auto* cell = frame->findChild<TFitLabel*>(QStringLiteral("Score"));
        QCOMPARE(cell->text(), QString::number(weight > 0 ? MScoring::MaxScore : -MScoring::MaxScore));
        const QString reads = PanelFixture::FigureReads(*cell);
        QVERIFY2(reads.isEmpty(), qPrintable(reads));
        PanelFixture::Render(frame, QStringLiteral("team-summary-largest-evaluation"));
    }

    // The summary as the shot map shows it, for a person to look at (COURTLOG_RENDER_DIR).
    void render() {
        auto* frame = new TfmRiepilogoSquadra(team(), &m_host);
        frame->Assign(team());
        frame->resize(670, 126);
        frame->show();
        PanelFixture::Render(frame, QStringLiteral("team-summary"));
        frame->resize(1000, 180);
        PanelFixture::Render(frame, QStringLiteral("team-summary-large"));
        // nothing clipped: every cell's text fits its cell at the design size
        frame->resize(670, 126);
        QCoreApplication::processEvents();
        for (const auto* cell : frame->findChildren<TStatCell*>()) {
            const QFontMetrics metrics(cell->font());
            QVERIFY2(metrics.horizontalAdvance(cell->text()) <= cell->width(),
                     qPrintable(cell->objectName()));
            QVERIFY2(metrics.capHeight() <= cell->height(), qPrintable(cell->objectName()));
        }
    }
};

QTEST_MAIN(TestFRiepilogoSquadra)
#include "tst_FRiepilogoSquadra.moc"
