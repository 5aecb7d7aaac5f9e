/*
 * Checks the bench lines of the live game window and the dialog that shows a player who is out of
 * the game. A test opens a game in a real main window, changes a player through game events or a
 * click on the line's button, and then reads the widgets back: the text, the order of the lines,
 * and which of bench line and court panel is hidden. The dialog borrows the player's court panel,
 * so its tests also check that the panel comes back to the same parent and place. As the dialog is
 * modal, the code that inspects and closes it is set up before the click that opens it.
 */
#include "app/live/FPlayerInactive.h"
#include "app/live/FRiserva.h"

#include "controls/base/NVXActions.h"

#include "MainWindowFixture.h"
#include "PanelFixture.h"
#include "controls/edits/NVXElidedLabel.h"
#include "common/ModalCloser.h"
#include "model/EngineFixture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace EngineFixture;
using namespace MainWindowFixture;

namespace {

// A one-team game of eight players (numbers 4 to 11), the first five on court, in the main window: the
// team's bench lines stand in the right court column.
struct Workspace {
    // Stays the first member: the game and the bench box below are initialised from it, and
    // members are built in the order of their declaration.
    Window window;
    TQXGame* game = window.open(false, 8);
    QScrollArea* benchBox = window.form->paCampoRight;

    explicit Workspace(QSize client = QSize(DesignClientWidth, DesignClientHeight)) : window(client) {
        game->ClockTick(0);
    }
    // Takes the index in the team, not the shirt number. Numbers start at 4, so index 6 is number
    // 10, and indexes 5 to 7 are the bench at the start.
    TQXPlayer* player(int i) const { return game->Team()->Players(i); }
    TfmRiserva* frame(int i) const { return Window::onBench(player(i)); }
    TfmPlayer* panel(int i) const { return Window::onCourt(player(i)); }
    // Looks the child up by object name without a null check, as text() does, so a renamed widget
    // crashes the test instead of failing a comparison.
    QToolButton* button(int i) const { return frame(i)->findChild<QToolButton*>("btcmd"); }
    QString text(int i, const char* cell) const { return frame(i)->findChild<QLabel*>(cell)->text(); }
    QList<int> benchOrder() const { return Window::benchNumbers(benchBox); }
    // Goes through a game event in the current quarter instead of setting the status on the
    // player, so the line and the panel follow as they do in a game.
    void status(int i, TStatusPlayer value) const {
        QXEventi::CreaEventoPlayerCambiaStatus(player(i), value, game->GetCurrentQuarter());
    }
};

} // namespace

class TestFRiserva : public PanelFixture::PanelTest {
    Q_OBJECT

private slots:
    void showsThePlayer() {
        Workspace w;
        TQXPlayer* p = w.player(6);
        Record(p, QStringLiteral("OK_T3"));
        Record(p, QStringLiteral("OK_T1"));
        Record(p, QStringLiteral("KO_PF"));
        Record(p, QStringLiteral("KO_TF"));
        // The line is refreshed explicitly after the events are recorded, before its cells are
        // read.
        p->RefreshFrameInBench();
        QCOMPARE(w.text(6, "stMaglia"), QStringLiteral("10"));
        // The personal and the technical foul both count: 1 + 1 gives 2.
        QCOMPARE(w.text(6, "stFouls"), QStringLiteral("2"));
        // One three-pointer and one free throw: 3 + 1 gives 4.
        QCOMPARE(w.text(6, "stPts"), QStringLiteral("4"));
        // The cell puts a blank in front of the name, while the tooltip below holds the name
        // alone.
        QCOMPARE(w.text(6, "stPlayer"), " " + p->Description());
        QCOMPARE(w.frame(6)->findChild<QLabel*>("stPlayer")->toolTip(), p->Description());
    }

    // A long name gives way in its line, in a one-team and a two-team game: the number, fouls and
    // points keep the cells they have beside a short name, each figure whole, and the name shows cut
    // short with "…", whole in its tooltip.
    void aLongNameLeavesTheFiguresTheirCells_data() {
        QTest::addColumn<bool>("doubleTeam");
        QTest::newRow("one team") << false;
        QTest::newRow("two teams") << true;
    }
    void aLongNameLeavesTheFiguresTheirCells() {
        QFETCH(bool, doubleTeam);
        Window window;
        TQXGame* game = window.open(doubleTeam, 8, 8);
        game->ClockTick(0);
        TQXPlayer* shortName = game->Team()->Players(5);
        TQXPlayer* longName = game->Team()->Players(6);
        longName->SetPlayerName(QStringLiteral("Niccolò Maria"));
        longName->SetPlayerSurname(QStringLiteral("Fabbri-Colombo della Rovere di Montebello"));
        for (TQXPlayer* player : {shortName, longName}) {
            // Four three-pointers give 12 points, so the points cell has to hold two digits.
            for (int i = 0; i < 4; ++i)
                Record(player, QStringLiteral("OK_T3"));
            Record(player, QStringLiteral("KO_PF"));
            player->RefreshFrameInBench();
        }
        // Lets pending layout work finish, as the geometry read below would otherwise be out of
        // date.
        QCoreApplication::processEvents();
        const auto figureCells = [](TQXPlayer* player) {
            QList<QLabel*> cells;
            for (const char* name : {"stMaglia", "stFouls", "stPts"})
                cells << Window::onBench(player)->findChild<QLabel*>(name);
            return cells;
        };
        // The cells come in the order number, fouls, points for both players, so equal indexes
        // compare the same cell and index 2 is the points.
        const QList<QLabel*> besideShort = figureCells(shortName);
        const QList<QLabel*> besideLong = figureCells(longName);
        for (int i = 0; i < besideLong.size(); ++i) {
            QLabel* cell = besideLong[i];
            QCOMPARE(cell->geometry().left(), besideShort[i]->geometry().left());
            QCOMPARE(cell->width(), besideShort[i]->width());
            // Measures against the contents rectangle, because margins and frame take away from
            // the width the text can use.
            QVERIFY2(cell->contentsRect().width() >= cell->fontMetrics().horizontalAdvance(cell->text()),
                     qPrintable(cell->objectName() + " cuts " + cell->text()));
        }
        QCOMPARE(besideLong[2]->text(), QStringLiteral("12"));

        const auto* name = Window::onBench(longName)->findChild<TNVXElidedLabel*>("stPlayer");
        QVERIFY(name);
        QVERIFY2(name->ShownText().endsWith(QChar(0x2026)), qPrintable(name->ShownText()));
        // At least five characters must show, so a line that leaves little more than the "…" fails
        // as well.
        QVERIFY(name->ShownText().size() > 4);
        QVERIFY(name->fontMetrics().horizontalAdvance(name->ShownText()) <= name->contentsRect().width());
        QCOMPARE(name->toolTip(), longName->Description());
        // the short name is shown whole
        const auto* whole = Window::onBench(shortName)->findChild<TNVXElidedLabel*>("stPlayer");
        QCOMPARE(whole->ShownText(), " " + shortName->Description());
        QVERIFY(!whole->IsElided());
        PanelFixture::Render(window.benchBox(game->Team()), QStringLiteral("bench-long-name"));
    }

    // The button offers what the player's status allows.
    void theButtonFollowsTheStatus_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("bench") << int(sgInBench) << "acEntra"
                               << "Play!" << true;
        QTest::newRow("out by fouls") << int(sgFuoriFouls) << "acFuoriFouls"
                                      << "View sent-off player" << true;
        QTest::newRow("sent off") << int(sgEspulso) << "acEspulso"
                                  << "View sent-off player" << true;
        QTest::newRow("injured") << int(sgInfortunato) << "acInfortunio"
                                 << "View injuried player" << true;
        // The one row with a disabled button; the line itself is hidden too while its player is on
        // court.
        QTest::newRow("on court") << int(sgInCampo) << "acInCampo"
                                  << "View player on court" << false;
    }
    void theButtonFollowsTheStatus() {
        QFETCH(int, status);
        QFETCH(QString, action);
        QFETCH(QString, hint);
        QFETCH(bool, enabled);
        Workspace w;
        // Index 5 starts on the bench, so the first row sets the status the player already has,
        // and the other rows leave the bench.
        w.status(5, TStatusPlayer(status));
        const QAction* shown = w.button(5)->defaultAction();
        QCOMPARE(shown->objectName(), action);
        QCOMPARE(w.button(5)->toolTip(), hint);
        QCOMPARE(shown->isEnabled(), enabled);
        QCOMPARE(w.frame(5)->isHidden(), status == sgInCampo);
    }

    void playPutsTheBenchPlayerOnCourtEvenWithAFullLineUp() {
        Workspace w;
        // Confirms that five on court may start the clock, so that the refusal after the click
        // comes from the sixth player.
        QVERIFY(w.game->CanStartTimer());
        QTest::mouseClick(w.button(6), Qt::LeftButton);
        QCOMPARE(w.player(6)->StatusEnum(), sgInCampo);
        QVERIFY(w.frame(6)->isHidden());
        QVERIFY(!w.panel(6)->isHidden());
        QCOMPARE(LastEvent(w.game)->IdTipo(), QStringLiteral("STATUS_GIOCATORE"));
        // six on court: the clock waits until one leaves
        QVERIFY(!w.game->CanStartTimer());
        // Number 10 has left the bench and the other two keep their order.
        QCOMPARE(w.benchOrder(), QList<int>({9, 11}));
    }

    void aFrameBackOnTheBenchTakesItsPlaceByNumber() {
        Workspace w;
        QCOMPARE(w.benchOrder(), QList<int>({9, 10, 11}));
        // Taken while the line stands on the bench, as the unit for the heights and positions
        // below.
        const int frameHeight = w.frame(5)->height();
        // Number 10 goes on court and number 6 comes off, so 9, 10, 11 becomes 6, 9, 11: the
        // newcomer goes to the front by its number, not to the end.
        w.status(6, sgInCampo);
        w.status(2, sgInBench);
        QCOMPARE(w.benchOrder(), QList<int>({6, 9, 11}));
        w.status(6, sgInBench);
        QCOMPARE(w.benchOrder(), QList<int>({6, 9, 10, 11}));
        // The column is as high as its four visible lines; the hidden lines of players on court
        // add nothing.
        QCOMPARE(w.benchBox->widget()->minimumHeight(), 4 * frameHeight);
        // the lines stand at their own places, the first at the top
        const QList<TfmRiserva*> lines = Window::benchLines(w.benchBox);
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(lines[i]->y(), i * frameHeight);
    }

    // The panel of a sent-off player is lent to the dialog; "Substitution" there brings the player back
    // to the bench, which closes the dialog and returns the panel, hidden, to its place on the court.
    void theInactiveDialogReturnsThePanelToItsPlace_data() {
        // One row leaves the dialog by bringing the player back, the other by closing it, which
        // keeps the player's status. The panel must return either way.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("substitute");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("statusAfter");
        QTest::newRow("sent off, substituted")
            << int(sgEspulso) << true << "Player's situation: Sent off" << int(sgInBench);
        QTest::newRow("injured, closed")
            << int(sgInfortunato) << false << "Player's situation: Injuried" << int(sgInfortunato);
    }
    void theInactiveDialogReturnsThePanelToItsPlace() {
        QFETCH(int, status);
        QFETCH(bool, substitute);
        QFETCH(QString, caption);
        QFETCH(int, statusAfter);
        Workspace w;
        w.status(3, TStatusPlayer(status));
        TfmPlayer* panel = w.panel(3);
        // The parent and the place are noted before the dialog takes the panel, since they are
        // what it has to return to.
        QWidget* court = panel->parentWidget();
        const QRect place = panel->geometry();
        QVERIFY(panel->isHidden());
        QString seenCaption;
        bool lent = false;
        // Set up before the click, because the click does not return while the modal dialog is
        // open. The lambda only records what it sees, and the checks follow once the dialog is
        // gone.
        TModalCloser closer([&](QDialog& dialog) {
            seenCaption = dialog.windowTitle();
            // Lent means moved, not copied: the very same panel has the dialog as its parent and
            // is visible, though it was hidden on the court.
            lent = panel->parentWidget() == &dialog && panel->isVisible();
            if (substitute)
                QTest::mouseClick(panel->findChild<QToolButton*>("bbEsce"), Qt::LeftButton);
            else
                dialog.close();
        });
        QTest::mouseClick(w.button(3), Qt::LeftButton);
        // Without this check, a click that opened no dialog would show up only as wrong values
        // further down.
        QVERIFY(closer.Acted());
        QVERIFY(lent);
        QCOMPARE(seenCaption, caption);
        QCOMPARE(int(w.player(3)->StatusEnum()), statusAfter);
        QCOMPARE(panel->parentWidget(), court);
        QCOMPARE(panel->geometry(), place);
        // The panel returns hidden in both rows, as neither a player on the bench nor an injured
        // one is on court.
        QVERIFY(panel->isHidden());
        if (substitute) {
            QVERIFY(!w.frame(3)->isHidden());
            QCOMPARE(w.button(3)->defaultAction(), w.frame(3)->acEntra);
            // Index 3 is number 7, one of the starters, so the line stands before the three that
            // were there from the start.
            QCOMPARE(w.benchOrder(), QList<int>({7, 9, 10, 11}));
        }
    }

    // The dialog shows the whole panel, at least at its design size, beside the bench line it came
    // from and on the screen, under a caption it has room for; the panel's substitution button is
    // there to be pressed, and the scout may resize the dialog.
    void theInactiveDialogShowsThePanelBesideItsLine() {
        // a window the screen holds whole, so that the line the dialog goes beside is on it
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Nine tenths of the available screen leaves room for the window's own frame.
        Workspace w(screen.size() * 9 / 10);
        w.status(6, sgEspulso);
        TfmRiserva* line = w.frame(6);
        // These are filled while the dialog is open, since the panel goes back to the court when
        // it closes and its geometry changes with that.
        QRect dialogGeometry;
        QRect frameGeometry;
        QRect panelGeometry;
        QSize minimum;
        QSize maximum;
        QRect buttonGeometry;
        bool buttonUsable = false;
        int captionWidth = 0;
        TModalCloser closer([&](QDialog& dialog) {
            dialogGeometry = dialog.geometry();
            // The frame geometry includes the title bar and borders, and it is this outer
            // rectangle that must fit the screen and keep off the line.
            frameGeometry = dialog.frameGeometry();
            panelGeometry = w.panel(6)->geometry();
            minimum = dialog.minimumSize();
            maximum = dialog.maximumSize();
            const QToolButton* button = w.panel(6)->findChild<QToolButton*>("bbEsce");
            buttonGeometry = button->geometry();
            buttonUsable = button->isVisible() && button->isEnabled();
            captionWidth = dialog.fontMetrics().horizontalAdvance(dialog.windowTitle());
            dialog.close();
        });
        QTest::mouseClick(line->findChild<QToolButton*>("btcmd"), Qt::LeftButton);
        QVERIFY(closer.Acted());

        // the design width, unless the screen is narrower: then the whole screen's
        QVERIFY(dialogGeometry.width() >= FPlayer::DesignSize.width() ||
                frameGeometry.width() == screen.width());
        QVERIFY(dialogGeometry.height() >= FPlayer::DesignSize.height());
        QVERIFY(dialogGeometry.width() > captionWidth);
        // the panel fills the dialog
        QCOMPARE(panelGeometry, QRect(QPoint(0, 0), dialogGeometry.size()));
        // The size must lie strictly above the minimum and the width below the maximum; were they
        // equal, the dialog would be fixed and could not be resized.
        QVERIFY(minimum.width() < dialogGeometry.width() && minimum.height() < dialogGeometry.height());
        QVERIFY(maximum.width() > dialogGeometry.width());
        QVERIFY(buttonUsable);
        QVERIFY(buttonGeometry.width() >= 16 && buttonGeometry.height() >= 16);
        // on the screen, next to the line without covering it
        const QRect lineOnScreen(line->mapToGlobal(QPoint(0, 0)), line->size());
        QVERIFY2(screen.contains(frameGeometry), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                                                .arg(dialogGeometry.x())
                                                                .arg(dialogGeometry.y())
                                                                .arg(dialogGeometry.width())
                                                                .arg(dialogGeometry.height())
                                                                .arg(screen.width())
                                                                .arg(screen.height())));
        QVERIFY(!frameGeometry.intersects(lineOnScreen));
        // Measures both sides and takes the smaller, as the dialog may stand under or over the
        // line. For a line from 100 to 129 and a dialog starting at 130 the gap is 1.
        const int gap = qMin(qAbs(frameGeometry.top() - lineOnScreen.bottom()),
                             qAbs(lineOnScreen.top() - frameGeometry.bottom()));
        QVERIFY2(gap <= 64, qPrintable(QString::number(gap)));
    }

    // Under the line when there is room, else over it; always inside the screen.
    void placeBeside_data() {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QPoint>("expected");
        // For a dialog of 300 x 100 on a screen of 800 x 600: the anchor ends at 100 + 30 = 130,
        // and the dialog then reaches 230, which fits.
        QTest::newRow("room under") << QRect(50, 100, 200, 30) << QPoint(50, 130);
        // Under the anchor the dialog would reach 580 + 100 = 680, past 600, so it goes over it at
        // 550 - 100 = 450.
        QTest::newRow("no room under") << QRect(50, 550, 200, 30) << QPoint(50, 450);
        // From 700 the dialog would reach 1000, so its left edge moves back to 800 - 300 = 500.
        // The next row is the other side, where -40 is raised to 0.
        QTest::newRow("too far right") << QRect(700, 100, 200, 30) << QPoint(500, 130);
        QTest::newRow("left of the screen") << QRect(-40, 100, 200, 30) << QPoint(0, 130);
        // Under it the dialog would end at 680 and over it it would start at -80, so it is held at
        // the top of the screen and covers the anchor: staying on the screen comes first.
        QTest::newRow("no room either way") << QRect(50, 20, 200, 560) << QPoint(50, 0);
    }
    void placeBeside() {
        QFETCH(QRect, anchor);
        QFETCH(QPoint, expected);
        QCOMPARE(FPlayerInactive::PlaceBeside(anchor, QSize(300, 100), QRect(0, 0, 800, 600)), expected);
    }

    void aPlayerWithoutPanelShowsNoDialog() {
        Workspace w;
        w.status(3, sgEspulso);
        TfmPlayer* panel = w.panel(3);
        // Unlinks the panel from the player while the local pointer keeps hold of it, so that it
        // can be linked again at the end.
        w.player(3)->SetFrameInCampo(nullptr);
        // No closer is set up here, so the call has to return by itself; a modal dialog would hold
        // the test at this line.
        FPlayerInactive::ShowPlayerInactive(w.player(3));
        QVERIFY(!QApplication::activeModalWidget());
        w.player(3)->SetFrameInCampo(panel);
    }

    // COURTLOG_RENDER_DIR=<folder>: a bench column as a PNG file, to be looked at.
    void render() {
        const QString folder = qEnvironmentVariable("COURTLOG_RENDER_DIR");
        // Without the folder the test counts as skipped, not as passed, because it checks nothing
        // itself.
        if (folder.isEmpty()) QSKIP("COURTLOG_RENDER_DIR not set");
        Workspace w;
        Record(w.player(6), QStringLiteral("OK_T3"));
        Record(w.player(6), QStringLiteral("KO_PF"));
        // A sent-off starter joins the bench column, so the picture shows such a line next to
        // ordinary ones.
        w.status(2, sgEspulso);
        w.frame(5)->Activate();
        // Gives the event loop one turn, so that the changes above are laid out before the picture
        // is taken.
        QTest::qWait(0);
        PanelFixture::Render(w.benchBox, QStringLiteral("bench"));
    }
};

// Supplies main() with the application object that widgets need. The include after it brings in
// the code generated for Q_OBJECT, which must follow the class because the class is defined in
// this source file.
QTEST_MAIN(TestFRiserva)
#include "tst_FRiserva.moc"
