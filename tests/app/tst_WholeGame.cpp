// A whole game played through the program's own main window, started as the program starts it, on a
// 1600 x 900 screen: a new two-team game typed into the set-up dialog, the starting fives sent in from
// the bench, four quarters recorded with the scout's keys and clicks, a substitution, a foul-out and
// its replacement, time-outs, the end of the game; then saved, closed and opened again. After every
// step what the window shows is compared with the game: every bench line in its place, the figures of
// the panels, the bench lines and the scoreboard.
//
// The steps are test functions run in order on one window; a step that finds the screen wrong still
// leaves the game where the next step expects it.

#include "app/shell/CourtlogApplication.h"
#include "app/main/CourtlogStartup.h"
#include "app/setup/FInput.h"
#include "app/main/FMainModern.h"
#include "app/live/FPlayer.h"
#include "app/live/FRiserva.h"
#include "app/shell/FSplash.h"
#include "app/live/FStatGrid.h"
#include "app/live/FTabellone.h"
#include "app/config/QXConfig.h"
#include "controls/base/NVXActions.h"
#include "controls/base/NVXModalResult.h"
#include "databinding/controls/NVXLayoutControls.h"
#include "platform/DateTime.h"
#include "platform/SysUtils.h"
#include "platform/db/Field.h"

#include "ShotMapFixture.h"
#include "common/ModalCloser.h"
#include "common/OffscreenScreen.h"
#include "common/ScriptedDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <map>

using namespace ShotMapFixture;

namespace {

// The screen of a scout's laptop.
constexpr int ScreenWidth = 1600;
constexpr int ScreenHeight = 900;
constexpr int QuarterMinutes = 5;
const TDateTime kGameDay = DateTime::EncodeDate(2026, 12, 13);

// The two rosters as the scout types them, not in jersey order.
struct TTypedPlayer {
    int Number;
    const char* Name;
    const char* Surname;
};
const TTypedPlayer kOwnRoster[] = {
    {12, "Marco", "Bianchi"}, {4, "Luca", "Rossi"},  {9, "Paolo", "Verdi"}, {7, "Andrea", "Neri"},
    {5, "Dario", "Gallo"},    {13, "Enzo", "Conti"}, {6, "Fabio", "Greco"}, {11, "Gino", "Marino"},
    {8, "Ivo", "Costa"},      {10, "Leo", "Ferri"},
};
const TTypedPlayer kOppRoster[] = {
    {21, "John", "Smith"}, {3, "Bob", "Brown"},  {33, "Tom", "Clark"}, {10, "Sam", "Lewis"},
    {14, "Max", "Walker"}, {7, "Ben", "Young"},  {22, "Tim", "King"},  {30, "Dan", "Wright"},
    {15, "Joe", "Hill"},   {23, "Ray", "Scott"},
};
const int kOwnFive[] = {4, 5, 7, 9, 12};
const int kOppFive[] = {3, 10, 14, 21, 33};

// The panel cells that show a figure, each read from the game by the same name.
const char* const kCounterCells[] = {"OK_T1", "OK_T2", "OK_T3", "KO_T1", "KO_T2", "KO_T3", "OK_OFF", "OK_DEF",
                                     "OK_ST", "KO_PF", "KO_TF", "KO_TO", "KO_BA", "OK_BS", "OK_AST", "OK_FA"};

QString minSec(int seconds) {
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// What a panel cell must show for the player.
QString expectedCell(const TQXPlayer* p, const QString& cell) {
    if (cell == QLatin1String("Total_Points")) return QString::number(p->Total_Points());
    if (cell == QLatin1String("Total_Rebounds")) return QString::number(p->Total_Rebounds());
    if (cell == QLatin1String("PER_T1")) return p->PER_T1();
    if (cell == QLatin1String("PER_T2")) return p->PER_T2();
    if (cell == QLatin1String("PER_T3")) return p->PER_T3();
    if (cell == QLatin1String("TimeStr")) return minSec(p->PlayedSeconds());
    if (cell == QLatin1String("Number")) return QString::number(p->Number());
    if (cell == QLatin1String("Score")) return QString::number(p->Score());
    return QString::number(p->Counter(cell));
}

// The smallest font, in pixels, whose figures a scout reads at a glance.
constexpr int ReadablePixels = 9;

// The font the label draws its text in: a statistic cell makes its own smaller as far as its room needs.
QFont shownFont(const QLabel* label) {
    const auto* fitting = qobject_cast<const TFitLabel*>(label);
    return fitting ? fitting->FittedFont() : label->font();
}

// Whether the label shows its whole text in a font that can be read, one figure apart from the next.
bool textFits(const QLabel* label) {
    const auto* fitting = qobject_cast<const TFitLabel*>(label);
    const QRect room = fitting ? fitting->TextRect() : label->contentsRect();
    const QFont font = shownFont(label);
    return QFontMetrics(font).horizontalAdvance(label->text()) <= room.width() &&
           QFontInfo(font).pixelSize() >= ReadablePixels;
}

// The room between two rectangles, 0 when they touch or overlap.
int gapBetween(const QRect& a, const QRect& b) {
    const int dx = qMax(0, qMax(a.left() - b.right(), b.left() - a.right()) - 1);
    const int dy = qMax(0, qMax(a.top() - b.bottom(), b.top() - a.bottom()) - 1);
    return qMax(dx, dy);
}

// Everything a player did, as the document keeps it.
QString totalsOf(const TQXGame* game) {
    QStringList lines;
    for (const TQXTeam* team : {game->Team(), game->Opponents()}) {
        lines << QStringLiteral("%1 points %2 time-outs %3 fouls %4")
                     .arg(team->Description())
                     .arg(team->Points())
                     .arg(team->TimeOutCount())
                     .arg(team->Tot_Fouls());
        for (int i = 0; i < team->PlayersCount(); ++i) {
            const TQXPlayer* p = team->Players(i);
            QStringList figures{
                QString::number(p->Number()),          p->Description(),
                QString::number(int(p->StatusEnum())), QString::number(p->PlayedSeconds()),
                QString::number(p->Total_Points()),    QString::number(p->ShootingMap()->TiriCount())};
            for (const char* cell : kCounterCells)
                figures << QString::number(p->Counter(QLatin1String(cell)));
            lines << figures.join(u' ');
        }
    }
    for (int i = 0; i < game->QuartersCount(); ++i) {
        const TQXQuarter* q = game->Quarters(i);
        lines << QStringLiteral("%1: %2-%3 fouls %4-%5 clock %6")
                     .arg(q->Description())
                     .arg(q->TeamPoints())
                     .arg(q->Opponents_Points())
                     .arg(q->Team_Fouls())
                     .arg(q->Opponents_Fouls())
                     .arg(MScoring::TimeToSeconds(q->Timer()));
    }
    lines << QStringLiteral("status %1 events %2").arg(int(game->StatusEnum())).arg(game->EventsCount());
    return lines.join(u'\n');
}

} // namespace

class TestWholeGame : public PanelFixture::PanelTest {
    Q_OBJECT

public:
    TestWholeGame() {
        // the documents folder the first pass unpacks the samples into is the test's own, and has them
        qputenv("HOME", m_home.path().toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
        QDir(m_home.path()).mkpath(QStringLiteral("Documents/Courtlog/Samples"));
    }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_games;
    CourtlogStartup::TStarted m_started;
    QString m_fileName;
    // The points each side scored, as the scout recorded them.
    int m_points[2] = {0, 0};
    QString m_totalsBeforeClosing;

    TfmMain* form() const { return m_started.MainForm.get(); }
    TQXGame* game() const { return form()->PartitaCorrente(); }
    TQXTeam* team(int side) const { return side == 0 ? game()->Team() : game()->Opponents(); }
    TfmTabellone* board() const { return dynamic_cast<TfmTabellone*>(game()->FrameTabellone()); }
    QScrollArea* benchBox(int side) const { return side == 0 ? form()->sbBenchLeft : form()->sbBenchRight; }
    QScrollArea* courtBox(int side) const { return side == 0 ? form()->paCampoLeft : form()->paCampoRight; }

    TQXPlayer* player(int side, int number) const {
        TQXTeam* t = team(side);
        for (int i = 0; i < t->PlayersCount(); ++i)
            if (t->Players(i)->Number() == number) return t->Players(i);
        qFatal("no player %d on side %d", number, side);
        return nullptr;
    }
    static TfmPlayer* panel(const TQXPlayer* p) { return dynamic_cast<TfmPlayer*>(p->FrameInCampo()); }
    static TfmRiserva* line(const TQXPlayer* p) { return dynamic_cast<TfmRiserva*>(p->FrameInBench()); }
    static QLabel* cell(QWidget* frame, const QString& name) {
        auto* label = frame->findChild<QLabel*>(name);
        if (!label) qFatal("no cell %s", qPrintable(name));
        return label;
    }
    int onCourt(int side) const {
        int count = 0;
        for (int i = 0; i < team(side)->PlayersCount(); ++i)
            count += team(side)->Players(i)->IsInCampo() ? 1 : 0;
        return count;
    }

    // --- the scout's hands --------------------------------------------------------------------------

    // A key goes where the keyboard's focus is in the main window.
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QWidget* target = form()->focusWidget() ? form()->focusWidget() : form();
        QTest::keyClick(target, Qt::Key(k), modifiers);
    }
    // A key held down: the press, then presses the keyboard repeats, then the release.
    void holdKey(int k, int repeats) const {
        QWidget* target = form()->focusWidget() ? form()->focusWidget() : form();
        const QString text = k == Qt::Key_Space ? QStringLiteral(" ") : QString(QChar(k)).toLower();
        for (int i = 0; i <= repeats; ++i) {
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text, i > 0);
            QApplication::sendEvent(target, &press);
        }
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
    }
    // The mouse over the player's panel makes it the one the keys record on; false, the step failed,
    // when it does not (a step that already found the screen wrong goes on recording).
    bool activated(const TQXPlayer* p) const {
        activate(p);
        return panel(p) && form()->ActivePlayer() == panel(p);
    }
    void activate(const TQXPlayer* p) const {
        TfmPlayer* frame = panel(p);
        QVERIFY2(frame && frame->isVisible(), qPrintable(p->Description() + " has no panel on court"));
        courtBox(p->Team() == game()->Team() ? 0 : 1)->ensureWidgetVisible(frame);
        QTest::mouseMove(frame, QPoint(frame->width() / 2, frame->height() / 2));
        QVERIFY2(form()->ActivePlayer() == frame,
                 qPrintable("the mouse over " + p->Description() + "'s panel does not make it active"));
    }
    // The clock moves as the window's one-second timer moves it.
    void ticks(int seconds) const {
        for (int i = 0; i < seconds; ++i)
            form()->TimerTimer();
    }
    void clickBoard(const char* button) const {
        auto* tool = board()->findChild<QToolButton*>(QLatin1String(button));
        QVERIFY2(tool, button);
        QTest::mouseClick(tool, Qt::LeftButton);
    }
    // "Play!" on the player's bench line.
    void sendIn(TQXPlayer* p) const {
        auto* button = line(p)->findChild<QToolButton*>(QStringLiteral("btcmd"));
        QVERIFY2(button->defaultAction() == line(p)->acEntra,
                 qPrintable(p->Description() + "'s bench line does not offer \"Play!\""));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY2(p->IsInCampo(), qPrintable(p->Description() + " did not come in from the bench"));
        QVERIFY2(panel(p)->isVisible() && line(p)->isHidden(),
                 qPrintable(p->Description() + ": panel and bench line did not swap"));
    }
    // "Substitution" on the player's panel.
    void sendOut(TQXPlayer* p) const {
        QTest::mouseClick(panel(p)->findChild<QToolButton*>(QStringLiteral("bbEsce")), Qt::LeftButton);
        QVERIFY2(p->StatusEnum() == sgInBench, qPrintable(p->Description() + " did not go to the bench"));
        QVERIFY2(panel(p)->isHidden() && line(p)->isVisible(),
                 qPrintable(p->Description() + ": panel and bench line did not swap"));
    }
    // A statistic key on the player's panel.
    void stat(TQXPlayer* p, int k, const QString& counter, int change = 1) const {
        if (!activated(p)) return;
        const int before = p->Counter(counter);
        key(k, change < 0 ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY2(p->Counter(counter) == before + change,
                 qPrintable(QStringLiteral("%1 by key on %2: %3, expected %4")
                                .arg(counter, p->Description())
                                .arg(p->Counter(counter))
                                .arg(before + change)));
    }
    // A shot of the own side, which uses the shot map: the key opens the map, the scout places the shot
    // and confirms it.
    void mappedShot(TQXPlayer* p, int k, const QString& counter, const QPoint& court) {
        if (!activated(p)) return;
        const int before = p->Counter(counter);
        const int shots = p->ShootingMap()->TiriCount();
        {
            TModalCloser closer([&](QDialog& dialog) {
                ClickCourt(dialog, PanelPoint(dialog, court));
                QTest::keyClick(&dialog, Qt::Key_Return);
            });
            key(k);
            QVERIFY2(closer.Acted(), qPrintable("no shot map for " + counter));
        }
        QVERIFY2(
            p->Counter(counter) == before + 1 && p->ShootingMap()->TiriCount() == shots + 1,
            qPrintable(QStringLiteral("%1 of %2 was not placed on the map").arg(counter, p->Description())));
        if (counter.startsWith(QLatin1String("OK_"))) m_points[0] += counter.endsWith(u'3') ? 3 : 2;
    }
    // A made shot the key records at once: a free throw, or a basket of the opponents, whose shots have
    // no map.
    void basket(TQXPlayer* p, int k, const QString& counter) {
        const int before = p->Counter(counter);
        stat(p, k, counter);
        if (p->Counter(counter) != before + 1) return;
        m_points[p->Team() == game()->Team() ? 0 : 1] += counter.endsWith(u'3')   ? 3
                                                         : counter.endsWith(u'2') ? 2
                                                                                  : 1;
    }
    // The quarter's clock run down to zero; the clock stops itself there.
    void runOut() const {
        const int left = MScoring::TimeToSeconds(game()->GetCurrentQuarter()->Timer());
        if (!game()->Timer_active()) key(Qt::Key_Space);
        QVERIFY2(game()->Timer_active(), "the space bar does not start the clock");
        ticks(left + 1);
        QVERIFY2(!game()->Timer_active(), "the clock did not stop at zero");
        QCOMPARE(board()->findChild<QLabel*>(QStringLiteral("stTimer"))->text(), QStringLiteral("00:00"));
    }
    // The space bar starts the clock, the first second runs.
    void startClock() const {
        key(Qt::Key_Space);
        QVERIFY2(game()->Timer_active(), "the space bar does not start the clock");
        ticks(1);
        QCOMPARE(game()->StatusEnum(), spInCorso);
    }
    // The next quarter after the clock ran out.
    void nextQuarter(int quarters) const {
        QVERIFY2(board()->acTempoSucc->isEnabled(), "\"Next quarter\" is not offered at 00:00");
        clickBoard("tbNext");
        QCOMPARE(game()->QuartersCount(), quarters);
        QCOMPARE(game()->StatusEnum(), spIntervallo);
    }
    void checkScore() const {
        QCOMPARE(game()->Team()->Points(), m_points[0]);
        QCOMPARE(game()->Opponents()->Points(), m_points[1]);
    }

    // --- what the window shows ----------------------------------------------------------------------

    // The bench lines and the on-court panels of a side: each shown exactly when it should be, in its
    // box, one under the other in jersey order, reachable by scrolling.
    void checkPlaces(int side, QStringList& problems) const {
        TQXTeam* t = team(side);
        QList<TQXPlayer*> benched;
        QList<TQXPlayer*> playing;
        for (int i = 0; i < t->PlayersCount(); ++i) {
            TQXPlayer* p = t->Players(i);
            (p->IsInCampo() ? playing : benched) << p;
            if (!line(p) || !panel(p)) {
                problems << p->Description() + ": no bench line or panel";
                return;
            }
            if (line(p)->isVisible() == p->IsInCampo())
                problems << QStringLiteral("%1 (%2): bench line %3")
                                .arg(p->Description(), p->StatusStr(),
                                     line(p)->isVisible() ? "shown" : "hidden");
            if (panel(p)->isVisible() != p->IsInCampo())
                problems << QStringLiteral("%1 (%2): panel %3")
                                .arg(p->Description(), p->StatusStr(),
                                     panel(p)->isVisible() ? "shown" : "hidden");
        }
        const auto byNumber = [](const TQXPlayer* a, const TQXPlayer* b) {
            return a->Number() < b->Number();
        };
        std::sort(benched.begin(), benched.end(), byNumber);
        std::sort(playing.begin(), playing.end(), byNumber);
        const auto stacked = [&](const QList<TQXPlayer*>& players, QScrollArea* box, bool bench) {
            const QString what = bench ? QStringLiteral("bench line") : QStringLiteral("panel");
            QWidget* previous = nullptr;
            for (TQXPlayer* p : players) {
                QWidget* frame = bench ? static_cast<QWidget*>(line(p)) : panel(p);
                if (frame->parentWidget() != box->widget()) {
                    problems << QStringLiteral("%1 of %2 is not in its box").arg(what, p->Description());
                    continue;
                }
                const QRect place = frame->geometry();
                if (place.isEmpty() || !box->widget()->rect().contains(place))
                    problems << QStringLiteral("%1 of %2 lies outside its box's content: %3,%4 %5x%6")
                                    .arg(what, p->Description())
                                    .arg(place.x())
                                    .arg(place.y())
                                    .arg(place.width())
                                    .arg(place.height());
                // one under the other: the frames share at most their one-pixel border
                if (previous && place.top() < previous->geometry().bottom())
                    problems << QStringLiteral(
                                    "%1 of %2 (no. %3) at y=%4 is not under the one before at y=%5..%6")
                                    .arg(what, p->Description())
                                    .arg(p->Number())
                                    .arg(place.top())
                                    .arg(previous->geometry().top())
                                    .arg(previous->geometry().bottom());
                previous = frame;
                // scrolling brings it whole into view
                box->ensureWidgetVisible(frame, 0, 0);
                const QRect seen(frame->mapTo(box->viewport(), QPoint(0, 0)), frame->size());
                if (!box->viewport()->rect().intersects(seen))
                    problems << QStringLiteral("%1 of %2 cannot be scrolled into view")
                                    .arg(what, p->Description());
            }
            box->ensureVisible(0, 0, 0, 0);
        };
        stacked(benched, benchBox(side), true);
        stacked(playing, courtBox(side), false);
    }

    // The figures of the panels, the bench lines and the scoreboard against the game's.
    void checkFigures(QStringList& problems) const {
        for (int side = 0; side < 2; ++side) {
            TQXTeam* t = team(side);
            for (int i = 0; i < t->PlayersCount(); ++i) {
                TQXPlayer* p = t->Players(i);
                if (p->IsInCampo()) {
                    QStringList cells{QStringLiteral("Total_Points"), QStringLiteral("Total_Rebounds"),
                                      QStringLiteral("PER_T1"),       QStringLiteral("PER_T2"),
                                      QStringLiteral("PER_T3"),       QStringLiteral("TimeStr"),
                                      QStringLiteral("Number")};
                    for (const char* c : kCounterCells)
                        cells << QLatin1String(c);
                    for (const QString& name : cells) {
                        QLabel* shown = cell(panel(p), name);
                        if (shown->text() != expectedCell(p, name))
                            problems << QStringLiteral("%1's %2 shows \"%3\", the game has \"%4\"")
                                            .arg(p->Description(), name, shown->text(),
                                                 expectedCell(p, name));
                        else if (!textFits(shown))
                            problems << QStringLiteral(
                                            "%1's %2 \"%3\" is not shown whole and readable (%4 px "
                                            "font in a %5 px cell)")
                                            .arg(p->Description(), name, shown->text())
                                            .arg(QFontInfo(shownFont(shown)).pixelSize())
                                            .arg(shown->contentsRect().width());
                    }
                } else {
                    const struct {
                        const char* name;
                        QString value;
                    } bench[] = {{"stMaglia", QString::number(p->Number())},
                                 {"stFouls", QString::number(p->GetTotalFouls())},
                                 {"stPts", QString::number(p->Total_Points())}};
                    for (const auto& b : bench) {
                        const QString text = cell(line(p), QLatin1String(b.name))->text().trimmed();
                        if (text != b.value)
                            problems << QStringLiteral("%1's bench %2 shows \"%3\", the game has \"%4\"")
                                            .arg(p->Description(), QLatin1String(b.name), text, b.value);
                    }
                    if (!cell(line(p), QStringLiteral("stPlayer"))->text().contains(p->Description()))
                        problems << p->Description() + "'s bench line does not name the player";
                }
            }
        }
        const TQXQuarter* q = game()->GetCurrentQuarter();
        const struct {
            const char* name;
            QString value;
        } board[] = {{"stSquadraPoints", QString::number(q->TeamPoints())},
                     {"stOpponentsPoints", QString::number(q->Opponents_Points())},
                     {"stFoulsSquadra", QString::number(q->Team_Fouls())},
                     {"stFoulsOpponents", QString::number(q->Opponents_Fouls())},
                     {"stTimer", minSec(MScoring::TimeToSeconds(q->Timer()))}};
        for (const auto& b : board) {
            const QString text = cell(this->board(), QLatin1String(b.name))->text();
            if (text != b.value)
                problems << QStringLiteral("scoreboard %1 shows \"%2\", the game has \"%3\"")
                                .arg(QLatin1String(b.name), text, b.value);
        }
        if (q->TeamPoints() != game()->Team()->Points() ||
            q->Opponents_Points() != game()->Opponents()->Points())
            problems << QStringLiteral("the quarter's score %1-%2 is not the game's %3-%4")
                            .arg(q->TeamPoints())
                            .arg(q->Opponents_Points())
                            .arg(game()->Team()->Points())
                            .arg(game()->Opponents()->Points());
        for (int side = 0; side < 2; ++side) {
            const auto* list = this->board()->findChild<QListWidget*>(
                side == 0 ? QStringLiteral("lbTOSquadra") : QStringLiteral("lbTOOpponents"));
            const int entries =
                team(side)->TimeOutCount() + team(side)->FoulsCount() + team(side)->TeamRebsCount();
            if (list->count() != entries)
                problems << QStringLiteral("%1's list of time-outs shows %2 lines for %3 entries")
                                .arg(team(side)->Description())
                                .arg(list->count())
                                .arg(entries);
        }
    }

    // Every difference between the screen and the game, for the step's message.
    QStringList shownProblems() const {
        QCoreApplication::processEvents();
        QStringList problems;
        for (int side = 0; side < 2; ++side)
            checkPlaces(side, problems);
        checkFigures(problems);
        return problems;
    }
    void verifyShown(const char* step, QStringList problems = {}) const {
        problems << shownProblems();
        PanelFixture::Render(form(), QString::fromLatin1(step));
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("after %1:\n  ").arg(QLatin1String(step)) +
                                                problems.join(QStringLiteral("\n  "))));
    }

    // --- the set-up dialog ------------------------------------------------------------------------

    static QLineEdit* field(QDialog& dialog, const char* edit, const char* name) {
        auto* multi = dialog.findChild<TNVXDBMultiEdit*>(QLatin1String(edit));
        auto* control =
            multi ? qobject_cast<QLineEdit*>(multi->GetEditControlByFieldName(QLatin1String(name))) : nullptr;
        if (!control) qFatal("no field %s.%s", edit, name);
        return control;
    }
    // The scout clicks into the field, selects what it holds and types over it.
    static void type(QDialog& dialog, const char* edit, const char* name, const QString& text) {
        QLineEdit* control = field(dialog, edit, name);
        QTest::mouseClick(control, Qt::LeftButton);
        QTest::keyClick(control, Qt::Key_Home);
        QTest::keyClick(control, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(control, text);
    }
    static void choose(QDialog& dialog, const char* box, int downs) {
        auto* combo = dialog.findChild<QComboBox*>(QLatin1String(box));
        QVERIFY2(combo, box);
        combo->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
    }
    static void click(QAbstractButton* button) {
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName() + " is disabled"));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void enterRoster(TfmInput& dialog, const char* edit, const TTypedPlayer (&roster)[10]) {
        for (const TTypedPlayer& typed : roster) {
            click(dialog.btnInsert);
            QVERIFY2(dialog.IsEditing(), "Insert did not start a new player");
            type(dialog, edit, "Number", QString::number(typed.Number));
            type(dialog, edit, "PlayerName", QString::fromLatin1(typed.Name));
            type(dialog, edit, "PlayerSurname", QString::fromLatin1(typed.Surname));
            click(dialog.btnPost);
            QVERIFY2(!dialog.IsEditing(),
                     qPrintable(QStringLiteral("player %1 was not confirmed").arg(typed.Number)));
        }
    }
    // The pages of the set-up dialog filled in as the scout does, then Save.
    void fillSetup(TfmInput& dialog) {
        // the dialog takes the keyboard once the window system has made it the active window
        dialog.activateWindow();
        QTRY_VERIFY(dialog.isActiveWindow());
        QCOMPARE(dialog.CurrentContext(), cxGame);
        // on this screen the page is shown whole, with nothing to scroll
        const auto* scroller = dialog.findChild<QScrollArea*>(QStringLiteral("tsGameScroller"));
        QVERIFY(scroller && scroller->isVisible());
        QCOMPARE(scroller->size().expandedTo(scroller->widget()->minimumSizeHint()), scroller->size());
        type(dialog, "meGame", "Season", QStringLiteral("2026/27"));
        type(dialog, "meGame", "Competition", QStringLiteral("Regional league"));
        type(dialog, "meGame", "Turn", QStringLiteral("Day 7"));
        type(dialog, "meGame", "Place", QStringLiteral("Palazzetto"));
        // the date typed into its mask in the order the field shows dates, whatever the system's
        type(
            dialog, "meGame", "Date_Time",
            FormatDateTime(dialog.Data().exPartita->FieldByName(QStringLiteral("Date_Time"))->DisplayFormat(),
                           kGameDay + DateTime::EncodeTime(18, 30, 0, 0))
                .remove(QRegularExpression(QStringLiteral("\\D"))));
        type(dialog, "meGameSpecifics", "Regular_Quarter_Duration", QString::number(QuarterMinutes));
        click(dialog.btnPost);
        QCOMPARE(dialog.Partita()->Season(), QStringLiteral("2026/27"));
        QCOMPARE(dialog.Partita()->Competition(), QStringLiteral("Regional league"));
        QCOMPARE(dialog.Partita()->Place(), QStringLiteral("Palazzetto"));
        QCOMPARE(dialog.Partita()->Date_Time(), kGameDay + DateTime::EncodeTime(18, 30, 0, 0));
        QCOMPARE(dialog.Partita()->Regular_Quarter_Duration(), QuarterMinutes);
        QCOMPARE(dialog.CurrentContext(), cxOwnTeam);

        type(dialog, "meTeam", "Description", QStringLiteral("Lions"));
        type(dialog, "meTeam", "Lable", QStringLiteral("LIO"));
        type(dialog, "meTeam", "Coach", QStringLiteral("Ettore Messina"));
        choose(dialog, "cbJerseyColor", 3);
        click(dialog.btnPost);
        QCOMPARE(dialog.Partita()->Team()->Description(), QStringLiteral("Lions"));
        QCOMPARE(dialog.CurrentContext(), cxOwnPlayers);
        enterRoster(dialog, "mePlayers", kOwnRoster);
        QCOMPARE(dialog.Partita()->Team()->PlayersCount(), 10);
        QCOMPARE(dialog.CurrentContext(), cxOpponent);

        type(dialog, "meOpponents", "Description", QStringLiteral("Tigers"));
        type(dialog, "meOpponents", "Lable", QStringLiteral("TIG"));
        choose(dialog, "cbOppJerseyColor", 6);
        click(dialog.btnPost);
        QCOMPARE(dialog.Partita()->Opponents()->Description(), QStringLiteral("Tigers"));
        if (dialog.CurrentContext() != cxOppPlayers) click(dialog.SideButton(cxOppPlayers));
        QCOMPARE(dialog.CurrentContext(), cxOppPlayers);
        enterRoster(dialog, "meOppPlayers", kOppRoster);
        QCOMPARE(dialog.Partita()->Opponents()->PlayersCount(), 10);
        PanelFixture::Render(&dialog, QStringLiteral("wholegame-setup"));
        click(dialog.btnConferma);
    }

private slots:
    void initTestCase() {
        SetConfirmDelay(0);
        QVERIFY(m_games.isValid());
        m_fileName = m_games.filePath(QStringLiteral("Lions-Tigers.qxgame"));
    }
    void cleanupTestCase() {
        m_started.MainForm.reset();
        delete m_started.Splash;
    }

    // The start of the program, in its order; the window fills the screen.
    void startsAsTheProgramDoes() {
        CourtlogStartup::TStartup startup;
        startup.Config = &QXConfig::GetConfig();
        startup.ExeFolder = QCoreApplication::applicationDirPath() + u'/';
        startup.ScreenSize = QGuiApplication::primaryScreen()->size();
        QCOMPARE(startup.ScreenSize, QSize(ScreenWidth, ScreenHeight));
        CourtlogStartup::Start(startup, m_started);
        QVERIFY(form());
        form()->CommandLine = {};
        CourtlogStartup::ShowMainForm(m_started);
        QVERIFY(QTest::qWaitForWindowExposed(form()));
        // the first idle pass
        QTRY_VERIFY(!form()->FFirstTime);
        // the clock is driven by the test, second by second, as the window's timer would drive it
        form()->Timer->stop();
        form()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form()));
        QVERIFY2(
            form()->width() >= ScreenWidth * 9 / 10 && form()->height() >= ScreenHeight * 8 / 10,
            qPrintable(QStringLiteral("the window is %1 x %2").arg(form()->width()).arg(form()->height())));
        QVERIFY(!game());
    }

    // Ctrl+N: a two-team game, its document, then every page of the set-up dialog typed in.
    void newGameThroughTheSetupDialog() {
        TScriptedDialogs dialogs;
        dialogs.ExpectSelectOption(1).ExpectSaveFile(TScriptedDialogs::Chosen({m_fileName}));
        bool filled = false;
        TModalCloser closer([&](QDialog& dialog) {
            auto* input = qobject_cast<TfmInput*>(&dialog);
            QVERIFY2(input, qPrintable("not the set-up dialog: " + dialog.windowTitle()));
            fillSetup(*input);
            filled = !QTest::currentTestFailed();
            if (!filled && dialog.isVisible()) dialog.reject();
        });
        QSignalSpy triggered(form()->acNuovaPartita, &QAction::triggered);
        QTest::keyClick(form(), Qt::Key_N, Qt::ControlModifier);
        if (triggered.isEmpty()) form()->acNuovaPartita->trigger();
        QVERIFY2(closer.Acted(), "the set-up dialog did not open");
        QVERIFY2(filled, "the set-up dialog could not be filled in");
        QVERIFY(dialogs.VerifyDone());
        QVERIFY2(game(), "no game after Save");
        QVERIFY(game()->DoubleTeam());
        QCOMPARE(game()->Team()->PlayersCount(), 10);
        QCOMPARE(game()->Opponents()->PlayersCount(), 10);
        QCOMPARE(form()->NomeFile(), m_fileName);
        QVERIFY(QFile::exists(m_fileName));
        QCOMPARE(game()->Team()->Players(0)->Number(), 4);
        QCOMPARE(player(0, 13)->Description(), QStringLiteral("Enzo Conti"));
        QCOMPARE(form()->SquadraLeft(), game()->Team());
        QCOMPARE(form()->stBenchLeft->text(), QStringLiteral("LIONS Substitutes"));
        QCOMPARE(form()->stBenchRight->text(), QStringLiteral("TIGERS Substitutes"));
        QVERIFY(board() && board()->isVisible());
    }

    // Nobody is on court yet: both benches list all ten, one under the other by jersey number.
    void benchShowsEveryPlayerInJerseyOrder() {
        QCOMPARE(onCourt(0), 0);
        QCOMPARE(onCourt(1), 0);
        verifyShown("wholegame-benches");
    }

    // The starting fives by "Play!" on their bench lines; the clock can start once both are complete.
    void startingFivesByClicksOnTheBench() {
        for (int number : kOwnFive) {
            sendIn(player(0, number));
            QVERIFY(!QTest::currentTestFailed());
        }
        QVERIFY(!game()->CanStartTimer());
        for (int number : kOppFive) {
            sendIn(player(1, number));
            QVERIFY(!QTest::currentTestFailed());
        }
        QCOMPARE(onCourt(0), 5);
        QCOMPARE(onCourt(1), 5);
        QVERIFY(game()->CanStartTimer());
        QVERIFY(board()->acStartTimer->isEnabled());
        verifyShown("wholegame-starting-fives");
    }

    // The first quarter: started from the scoreboard, shots through the map, free throws, rebounds,
    // assists, steals, turnovers, a take-back, both sides' time-outs, the clock run out.
    void firstQuarter() {
        QStringList faults;
        clickBoard("tbStart");
        QVERIFY(game()->Timer_active());
        QCOMPARE(game()->StatusEnum(), spInCorso);
        // the tip-off rebound is clicked at once, before the clock's first second has passed; the
        // scout's click comes through the event loop, after what the Start click posted
        QCoreApplication::processEvents();
        {
            TQXPlayer* center = player(0, 12);
            QLabel* rebounds = cell(panel(center), QStringLiteral("OK_DEF"));
            QTest::mouseClick(rebounds, Qt::LeftButton);
            if (center->Counter(QStringLiteral("OK_DEF")) != 1)
                faults << QStringLiteral("a click on a panel right after Start is ignored (read-only: %1)")
                              .arg(panel(center)->ReadOnly() ? "yes" : "no");
        }
        ticks(20);
        mappedShot(player(0, 4), Qt::Key_2, QStringLiteral("OK_T2"), UnderTheBasket());
        stat(player(0, 9), Qt::Key_A, QStringLiteral("OK_AST"));
        ticks(15);
        basket(player(1, 21), Qt::Key_3, QStringLiteral("OK_T3"));
        stat(player(1, 3), Qt::Key_A, QStringLiteral("OK_AST"));
        ticks(12);
        mappedShot(player(0, 7), Qt::Key_E, QStringLiteral("KO_T3"), FarOut());
        stat(player(1, 33), Qt::Key_D, QStringLiteral("OK_DEF"));
        ticks(9);
        stat(player(1, 10), Qt::Key_W, QStringLiteral("KO_T2"));
        stat(player(0, 5), Qt::Key_D, QStringLiteral("OK_DEF"));
        stat(player(0, 5), Qt::Key_R, QStringLiteral("OK_ST"));
        stat(player(1, 14), Qt::Key_P, QStringLiteral("KO_TO"));
        // a foul and two free throws, one made
        stat(player(1, 14), Qt::Key_F, QStringLiteral("KO_PF"));
        basket(player(0, 9), Qt::Key_1, QStringLiteral("OK_T1"));
        stat(player(0, 9), Qt::Key_Q, QStringLiteral("KO_T1"));
        // a wrong assist typed, then taken back with Shift
        stat(player(0, 12), Qt::Key_A, QStringLiteral("OK_AST"));
        stat(player(0, 12), Qt::Key_A, QStringLiteral("OK_AST"), -1);
        // the own side's time-out stops the clock
        ticks(30);
        clickBoard("toSquadra1");
        QVERIFY(!game()->Timer_active());
        QCOMPARE(game()->Team()->TimeOutCount(), 1);
        // an offensive rebound and a put-back, by clicks on the cells
        key(Qt::Key_Space);
        QVERIFY(game()->Timer_active());
        ticks(40);
        QTest::mouseClick(cell(panel(player(1, 33)), QStringLiteral("OK_OFF")), Qt::LeftButton);
        QTest::mouseClick(cell(panel(player(1, 33)), QStringLiteral("OK_T2")), Qt::LeftButton);
        m_points[1] += 2;
        QCOMPARE(player(1, 33)->Counter(QStringLiteral("OK_T2")), 1);
        // and a wrong one taken back by a right click
        QTest::mouseClick(cell(panel(player(1, 33)), QStringLiteral("OK_ST")), Qt::LeftButton);
        QTest::mouseClick(cell(panel(player(1, 33)), QStringLiteral("OK_ST")), Qt::RightButton);
        QCOMPARE(player(1, 33)->Counter(QStringLiteral("OK_ST")), 0);
        runOut();
        checkScore();
        verifyShown("wholegame-q1-end", faults);
        nextQuarter(2);
    }

    // The second quarter: the clock held by the space bar, a statistic key held down, a substitution on
    // each side, a mapped shot taken back, the opponents' time-out.
    void secondQuarter() {
        QStringList faults;
        // a held space bar starts the clock once
        holdKey(Qt::Key_Space, 3);
        if (!game()->Timer_active()) {
            faults << QStringLiteral(
                "a held space bar toggled the clock at every repeat and left it stopped");
            key(Qt::Key_Space);
        }
        QVERIFY(game()->Timer_active());
        ticks(1);
        QCOMPARE(game()->StatusEnum(), spInCorso);
        // a held "O" records one offensive rebound
        {
            TQXPlayer* p = player(0, 9);
            activate(p);
            const int before = p->Counter(QStringLiteral("OK_OFF"));
            holdKey(Qt::Key_O, 2);
            if (p->Counter(QStringLiteral("OK_OFF")) != before + 1) {
                faults << QStringLiteral("a held \"O\" recorded %1 rebounds")
                              .arg(p->Counter(QStringLiteral("OK_OFF")) - before);
                while (p->Counter(QStringLiteral("OK_OFF")) > before + 1)
                    stat(p, Qt::Key_O, QStringLiteral("OK_OFF"), -1);
            }
        }
        mappedShot(player(0, 9), Qt::Key_2, QStringLiteral("OK_T2"), UnderTheBasket());
        ticks(25);
        // substitutions: the clock stops, one goes out, one comes in, for both sides
        key(Qt::Key_Space);
        QVERIFY(!game()->Timer_active());
        sendOut(player(0, 12));
        QVERIFY(!game()->CanStartTimer());
        sendIn(player(0, 8));
        sendOut(player(1, 33));
        sendIn(player(1, 22));
        QCOMPARE(onCourt(0), 5);
        QCOMPARE(onCourt(1), 5);
        verifyShown("wholegame-substitution", faults);
        faults.clear();
        key(Qt::Key_Space);
        QVERIFY(game()->Timer_active());
        ticks(30);
        mappedShot(player(0, 8), Qt::Key_3, QStringLiteral("OK_T3"), FarOut());
        basket(player(1, 22), Qt::Key_2, QStringLiteral("OK_T2"));
        // a made three entered on the wrong player: Shift+3 takes the shot back off his map
        mappedShot(player(0, 5), Qt::Key_3, QStringLiteral("OK_T3"), FarOut());
        stat(player(0, 5), Qt::Key_3, QStringLiteral("OK_T3"), -1);
        m_points[0] -= 3;
        QCOMPARE(player(0, 5)->ShootingMap()->TiriCount(), 0);
        mappedShot(player(0, 4), Qt::Key_W, QStringLiteral("KO_T2"), UnderTheBasket());
        stat(player(1, 22), Qt::Key_D, QStringLiteral("OK_DEF"));
        ticks(20);
        clickBoard("toOpponents1");
        QVERIFY(!game()->Timer_active());
        QCOMPARE(game()->Opponents()->TimeOutCount(), 1);
        stat(player(0, 7), Qt::Key_P, QStringLiteral("KO_TO"));
        stat(player(1, 21), Qt::Key_R, QStringLiteral("OK_ST"));
        runOut();
        checkScore();
        verifyShown("wholegame-q2-end", faults);
        nextQuarter(3);
    }

    // The third quarter: a player fouls out; his bench line offers his situation; the line-up is short
    // and the clock refuses to start until a substitute comes in from the bench.
    void thirdQuarterWithAFoulOut() {
        QStringList faults;
        startClock();
        TQXPlayer* fouler = player(0, 7);
        for (int foul = fouler->Counter(QStringLiteral("KO_PF")); foul < game()->Fouls_for_expulsion();
             ++foul) {
            ticks(10);
            stat(fouler, Qt::Key_F, QStringLiteral("KO_PF"));
            QCOMPARE(fouler->Counter(QStringLiteral("KO_PF")), foul + 1);
        }
        QCOMPARE(fouler->StatusEnum(), sgFuoriFouls);
        QVERIFY(!game()->Timer_active());
        QCOMPARE(onCourt(0), 4);
        QVERIFY(panel(fouler)->isHidden());
        QVERIFY(line(fouler)->isVisible());
        auto* situation = line(fouler)->findChild<QToolButton*>(QStringLiteral("btcmd"));
        QCOMPARE(situation->defaultAction(), line(fouler)->acFuoriFouls);
        // the short line-up keeps the clock stopped
        key(Qt::Key_Space);
        QVERIFY2(!game()->Timer_active(), "the clock started with four players on court");
        verifyShown("wholegame-foul-out", faults);

        // his situation: his whole panel, readable, beside his bench line, with its Substitution button
        const QRect benchLine(line(fouler)->mapToGlobal(QPoint(0, 0)), line(fouler)->size());
        const int courtHeight = panel(fouler)->height();
        {
            TModalCloser closer([&](QDialog& dialog) {
                QCoreApplication::processEvents();
                TfmPlayer* lent = panel(fouler);
                if (lent->parentWidget() != &dialog || !lent->isVisible()) {
                    faults << QStringLiteral("the situation window does not show the player's panel");
                } else {
                    if (!dialog.rect().contains(lent->geometry()))
                        faults << QStringLiteral(
                                      "the situation window (%1 x %2) cuts the panel (%3 x %4 at %5,%6)")
                                      .arg(dialog.width())
                                      .arg(dialog.height())
                                      .arg(lent->width())
                                      .arg(lent->height())
                                      .arg(lent->x())
                                      .arg(lent->y());
                    if (lent->height() < courtHeight)
                        faults << QStringLiteral(
                                      "the panel in the situation window is %1 px high, %2 on court")
                                      .arg(lent->height())
                                      .arg(courtHeight);
                    for (const char* name : kCounterCells) {
                        QLabel* shown = cell(lent, QLatin1String(name));
                        if (!textFits(shown) || shown->height() < shown->fontMetrics().height() / 2)
                            faults << QStringLiteral("%1 is not readable in the situation window")
                                          .arg(QLatin1String(name));
                    }
                    auto* substitution = lent->findChild<QToolButton*>(QStringLiteral("bbEsce"));
                    if (!substitution->isVisible() || !substitution->isEnabled() ||
                        !dialog.rect().contains(
                            QRect(substitution->mapTo(&dialog, QPoint(0, 0)), substitution->size())))
                        faults << QStringLiteral(
                            "the Substitution button cannot be used in the situation window");
                }
                const QRect window = dialog.frameGeometry();
                if (window.intersects(benchLine) || gapBetween(window, benchLine) > 40)
                    faults
                        << QStringLiteral(
                               "the situation window at %1,%2 %3 x %4 is not beside the bench line at %5,%6")
                               .arg(window.x())
                               .arg(window.y())
                               .arg(window.width())
                               .arg(window.height())
                               .arg(benchLine.x())
                               .arg(benchLine.y());
                PanelFixture::Render(&dialog, QStringLiteral("wholegame-situation"));
                dialog.close();
            });
            QTest::mouseClick(situation, Qt::LeftButton);
            QVERIFY2(closer.Acted(), "the bench line of a fouled-out player opens no situation window");
        }
        QCOMPARE(fouler->StatusEnum(), sgFuoriFouls);
        QVERIFY(panel(fouler)->isHidden());

        // replaced from the bench; the clock runs again
        sendIn(player(0, 6));
        QCOMPARE(onCourt(0), 5);
        key(Qt::Key_Space);
        QVERIFY2(game()->Timer_active(), "the clock does not start after the replacement");
        ticks(15);
        mappedShot(player(0, 6), Qt::Key_2, QStringLiteral("OK_T2"), UnderTheBasket());
        stat(player(0, 6), Qt::Key_A, QStringLiteral("OK_AST"));
        basket(player(1, 10), Qt::Key_2, QStringLiteral("OK_T2"));
        basket(player(1, 10), Qt::Key_1, QStringLiteral("OK_T1"));
        stat(player(1, 10), Qt::Key_Q, QStringLiteral("KO_T1"));
        stat(player(1, 3), Qt::Key_O, QStringLiteral("OK_OFF"));
        runOut();
        checkScore();
        verifyShown("wholegame-q3-end", faults);
        nextQuarter(4);
    }

    // The last quarter and the end of the game, which the scout confirms.
    void fourthQuarterAndTheEnd() {
        startClock();
        ticks(40);
        mappedShot(player(0, 4), Qt::Key_3, QStringLiteral("OK_T3"), FarOut());
        basket(player(1, 22), Qt::Key_3, QStringLiteral("OK_T3"));
        stat(player(0, 9), Qt::Key_T, QStringLiteral("KO_TF"));
        basket(player(1, 21), Qt::Key_1, QStringLiteral("OK_T1"));
        clickBoard("toSquadra1");
        QCOMPARE(game()->Team()->TimeOutCount(), 2);
        key(Qt::Key_Space);
        ticks(60);
        mappedShot(player(0, 6), Qt::Key_2, QStringLiteral("OK_T2"), UnderTheBasket());
        stat(player(1, 14), Qt::Key_P, QStringLiteral("KO_TO"));
        runOut();
        checkScore();
        QVERIFY2(m_points[0] != m_points[1], "the script must end with a winner");
        {
            TScriptedDialogs dialogs;
            dialogs.ExpectMessage(mrYes, QStringLiteral("finished with a leading team"));
            QVERIFY(board()->acTempoSucc->isEnabled());
            clickBoard("tbNext");
            QVERIFY(dialogs.VerifyDone());
        }
        QCOMPARE(game()->StatusEnum(), spTerminata);
        QCOMPARE(game()->QuartersCount(), 4);
        // an ended game takes no more keys
        activate(player(0, 4));
        const int events = game()->EventsCount();
        key(Qt::Key_2);
        QCOMPARE(game()->EventsCount(), events);
        verifyShown("wholegame-end");
    }

    // Saved, closed and opened again: the same game, the same screen.
    void savedClosedAndReopened() {
        m_totalsBeforeClosing = totalsOf(game());
        QSignalSpy saved(form()->acSalva, &QAction::triggered);
        QTest::keyClick(form(), Qt::Key_S, Qt::ControlModifier);
        if (saved.isEmpty()) form()->acSalva->trigger();
        QVERIFY(!game()->IsChanged());
        form()->acChiudi->trigger();
        QVERIFY(!game());
        QCOMPARE(form()->stBenchLeft->text(), QString());

        TScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(TScriptedDialogs::Chosen({m_fileName}));
        QSignalSpy opened(form()->acApriPartita, &QAction::triggered);
        QTest::keyClick(form(), Qt::Key_O, Qt::ControlModifier);
        if (opened.isEmpty()) form()->acApriPartita->trigger();
        QVERIFY(dialogs.VerifyDone());
        QVERIFY2(game(), "the saved game did not open");
        QCOMPARE(totalsOf(game()), m_totalsBeforeClosing);
        QCOMPARE(game()->Team()->Points(), m_points[0]);
        QCOMPARE(game()->Opponents()->Points(), m_points[1]);
        verifyShown("wholegame-reopened");
    }
};

int main(int argc, char* argv[]) {
    // Without a display the tests get a screen of the scout's size.
    const TOffscreenScreen screen(ScreenWidth, ScreenHeight);
    // the program's application object: an error escaping an event handler is reported, not fatal
    TCourtlogApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Courtlog"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Courtlog"));
    TestWholeGame test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_WholeGame.moc"
