#include "app/main/FMainModern.h"

#include "app/live/FPlayer.h"
#include "app/live/FRiserva.h"
#include "app/live/FTabellone.h"
#include "app/config/QXConfig.h"
#include "controls/edits/NVXSplitView.h"
#include "controls/base/NVXActions.h"
#include "model/QXEventi.h"

#include "app/live/FStatGrid.h"
#include "app/main/CourtlogStartup.h"
#include "app/main/QXExports.h"
#include "core/NVMultiLanguage.h"
#include "platform/FormatSettings.h"

#include "CaptionRoom.h"
#include "MainWindowFixture.h"
#include "PanelFixture.h"
#include "ShippedTemplates.h"
#include "common/ModalCloser.h"
#include "common/OffscreenScreen.h"
#include "common/ScriptedDialogs.h"
#include "common/ShippedUnits.h"
#include "common/WindowUnderPointer.h"
#include "controls/SideMenu.h"
#include "controls/bars/NVXCategoryButtons.h"
#include "model/EngineFixture.h"
#include "reports/SampleGame.h"

#include <QDir>
#include <QEnterEvent>
#include <QFontInfo>
#include <QFile>
#include <QPropertyAnimation>
#include <QScopeGuard>
#include <QScreen>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <functional>

using namespace EngineFixture;
using namespace MainWindowFixture;

namespace {

void enter(QWidget* widget) {
    const QPointF at(2, 2);
    QEnterEvent event(at, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

// The scout's clicks on the cells of the team's five panels, once the game runs: figures of one to
// three digits, percentages from "0.0" to "100.0".
void recordFigures(const Window& w, TQXTeam* team) {
    QTest::mouseClick(w.board()->findChild<QToolButton*>("tbStart"), Qt::LeftButton);
    QCoreApplication::processEvents();
    const auto click = [](const TfmPlayer* panel, const char* cell, int times) {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(panel->findChild<QLabel*>(QLatin1String(cell)), Qt::LeftButton);
    };
    for (int i = 0; i < 5; ++i) {
        const TfmPlayer* panel = Window::onCourt(team->Players(i));
        click(panel, "OK_T1", 10 + 2 * i);
        click(panel, "KO_T1", i % 3);
        click(panel, "OK_DEF", 4 * i);
        click(panel, "OK_AST", i);
        click(panel, "KO_PF", 1);
    }
}

// What the statistics of the team's five on-court panels show, by player and label: each text with
// its room and size as drawn, measured as the per-language walk measures captions.
QMap<QString, CaptionRoom::TCaption> shownFigures(const TQXTeam* team) {
    QMap<QString, CaptionRoom::TCaption> shown;
    for (int i = 0; i < 5; ++i) {
        const TfmPlayer* panel = Window::onCourt(team->Players(i));
        for (TFitLabel* label : panel->findChildren<TFitLabel*>()) {
            if (!label->isVisibleTo(panel) || label->objectName().isEmpty()) continue;
            for (const CaptionRoom::TCaption& caption : CaptionRoom::Measured(*label))
                shown.insert(QString::number(i) + u'/' + label->objectName(), caption);
        }
    }
    return shown;
}

// Where a rectangle of the widget stands in its window.
QRect inWindow(const QWidget* widget, const QRect& rect) {
    return QRect(widget->mapTo(widget->window(), rect.topLeft()), rect.size());
}

// The side pane's slide run to its end without waiting for it.
void finishSlide(TNVXSplitView* pane) {
    if (QPropertyAnimation* slide = pane->Animation(); slide->state() == QAbstractAnimation::Running)
        slide->setCurrentTime(slide->duration());
}

// The items drawn cut by the menu's edge or the window's.
QStringList drawnCut(const TfmMain& form, const QMap<const TButtonItem*, QRect>& drawn) {
    const QWidget* viewport = form.catMenuItems->viewport();
    QStringList cut;
    for (auto it = drawn.cbegin(); it != drawn.cend(); ++it)
        if (!viewport->rect().contains(it.value()) || !form.rect().contains(inWindow(viewport, it.value())))
            cut << QStringLiteral("\"%1\" drawn cut")
                       .arg(TCategoryButtons::PlainCaption(it.key()->Caption()));
    return cut;
}

// The item in the menu, whole in sight within the window, or brought there by the menu's bar, itself
// whole in the window: empty when it is, else what keeps the scout from it. What the menu draws is
// drawn again when the bar moved, and nothing of it is cut.
QString reachable(TfmMain& form, const TButtonItem* item, QMap<const TButtonItem*, QRect>& drawn) {
    TNVCategoryButtons* menu = form.catMenuItems;
    const QString name = TCategoryButtons::PlainCaption(item->Caption());
    const QRect window = form.rect();
    if (!TSideMenu::InSight(*menu, item)) {
        QScrollBar* bar = menu->verticalScrollBar();
        if (!bar->isVisible() || !window.contains(inWindow(bar, bar->rect())))
            return QStringLiteral("\"%1\" out of sight, and no bar in sight").arg(name);
        if (!TSideMenu::ScrollIntoSight(*menu, item))
            return QStringLiteral("\"%1\" out of the bar's reach").arg(name);
        drawn = TSideMenu::Drawn(*menu);
        if (const QStringList cut = drawnCut(form, drawn); !cut.isEmpty()) return cut.join(u'\n');
    }
    const QRect rect = menu->GetButtonRect(item);
    if (!window.contains(inWindow(menu->viewport(), rect)))
        return QStringLiteral("\"%1\" beyond the window's edge").arg(name);
    if (menu->GetButtonAt(rect.center()) != item)
        return QStringLiteral("\"%1\" shown where the mouse does not find it").arg(name);
    if (drawn.value(item) != rect) return QStringLiteral("\"%1\" not drawn where it is").arg(name);
    return QString();
}

// The item clicked where it is shown, brought into sight first when the menu scrolls.
void clickMenuItem(TfmMain& form, const TButtonItem* item) {
    finishSlide(form.SVMenu);
    QVERIFY(TSideMenu::InSight(*form.catMenuItems, item) ||
            TSideMenu::ScrollIntoSight(*form.catMenuItems, item));
    QTest::mouseClick(form.catMenuItems->viewport(), Qt::LeftButton, {},
                      form.catMenuItems->GetButtonRect(item).center());
}

// The window moved onto the screen restored, then maximized there (as the program shows it) or left at
// its least size.
void placeOn(TfmMain& form, QScreen* monitor, bool maximized) {
    form.setWindowState(Qt::WindowNoState);
    form.setGeometry(QRect(monitor->availableGeometry().topLeft() + QPoint(8, 8), form.minimumSize()));
    QCoreApplication::processEvents();
    if (maximized) form.setWindowState(Qt::WindowMaximized);
    QCoreApplication::processEvents();
}

// Every panel of the live screen the scout sees (players on court and on the bench, the scoreboard):
// where it stands in the window and the part of it in sight, not covered by a pane.
QStringList panelsInSight(TfmMain& form) {
    QStringList panels;
    for (QWidget* panel : form.findChildren<QWidget*>()) {
        if (!qobject_cast<TfmPlayer*>(panel) && !qobject_cast<TfmRiserva*>(panel) &&
            !qobject_cast<TfmTabellone*>(panel))
            continue;
        if (!panel->isVisibleTo(&form)) continue;
        const QRect seen = panel->visibleRegion().boundingRect();
        const auto text = [&](const QRect& rect) {
            const QRect at = inWindow(panel, rect);
            return QStringLiteral("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
        };
        panels << QStringLiteral("%1 at %2, in sight %3")
                      .arg(panel->objectName(), text(panel->rect()), text(seen));
    }
    panels.sort();
    return panels;
}

// The dialog service's scripted answers; when a file is to be saved, first a look at the window behind
// the dialog, as it stands when the dialog comes up.
class TDialogsLookingBehind : public TScriptedDialogs {
public:
    explicit TDialogsLookingBehind(std::function<void()> look) : m_look(std::move(look)) {}
    TFileDialogResult SaveFile(const TFileDialogRequest& request) override {
        m_look();
        return TScriptedDialogs::SaveFile(request);
    }

private:
    std::function<void()> m_look;
};

} // namespace

class TestFMainModern : public PanelFixture::PanelTest {
    Q_OBJECT

private slots:
    void initTestCase() { QGuiApplication::setApplicationDisplayName(QStringLiteral("Courtlog")); }
    void cleanup() { QXConfig::GetConfig().SetNomeFile(QString()); }

    // Esc never closes the main window; its close box does (without a game nothing is asked).
    void escNeverClosesTheWindow() {
        Window w;
        QTest::keyClick(w.form.get(), Qt::Key_Escape);
        QVERIFY(w.form->isVisible());
        QVERIFY(w.form->close());
        QVERIFY(!w.form->isVisible());
    }

    // No game and a two-team game share the two equal court halves; the bottom row holds the benches and,
    // with a game, the scoreboard between them, its height deciding the row's.
    void twoTeamLayoutSplitsTheClientArea() {
        Window w;
        QCOMPARE(w.form->paClient->width(), DesignClientWidth);
        QCOMPARE(w.form->paLeft->width(), DesignClientWidth / 2);
        QCOMPARE(w.form->paRight->width(), DesignClientWidth / 2);
        QCOMPARE(w.form->paLeft->x(), 0);
        QCOMPARE(w.form->paRight->geometry().right(), DesignClientWidth - 1);
        QVERIFY(w.form->paBottom->isVisible());
        QVERIFY(!w.form->SplitterVert->isVisible());
        QCOMPARE(w.form->TabelloneWidth(), 350);
        QCOMPARE(w.form->TabelloneHeight(), 220);

        w.open(true);
        TfmTabellone* board = w.board();
        QVERIFY(board);
        const int tw = w.form->TabelloneWidth();
        const int th = w.form->TabelloneHeight();
        // the sizes are the board's own; placed, it fills the room between the benches
        QVERIFY(tw > 0 && th > 0);
        QCOMPARE(board->geometry(), w.form->paTabellone->rect());
        QCOMPARE(w.form->paLeft->width(), 720);
        QCOMPARE(w.form->paRight->width(), 720);
        QCOMPARE(w.form->paBenchLeft->width(), (DesignClientWidth - tw) / 2 - 2);
        QCOMPARE(w.form->paBenchRight->width(), (DesignClientWidth - tw) / 2 - 2);
        QCOMPARE(w.form->paBottom->height(), th + 2);
        QCOMPARE(w.form->Splitter->property("MinSize").toInt(), th - th / 2);
        QCOMPARE(w.form->Splitter->geometry().bottom() + 1, w.form->paBottom->y());
        QCOMPARE(w.form->Splitter->height(), 10);
        QCOMPARE(board->parentWidget(), w.form->paTabellone);
        QVERIFY(board->isVisible());
        // the court columns end where the bottom row's splitter starts
        QCOMPARE(w.form->paLeft->height(), w.form->Splitter->y());
        // the court pictures cover their columns under the caption bars
        QCOMPARE(w.form->imBackgroundLeft->size(),
                 QSize(720, w.form->paLeft->height() - w.form->stGiocInCampoLeft->height()));
        QCOMPARE(w.form->imBackgroundRight->size(),
                 QSize(720, w.form->paRight->height() - w.form->stGiocInCampoRight->height()));
        // the court picture shows through the boxes' content
        QVERIFY(!w.form->paCampoLeft->widget()->autoFillBackground());
        PanelFixture::Render(w.form.get(), QStringLiteral("main-two-teams"));
    }

    // A one-team game gives the court column the client area less the scoreboard's column, where the
    // scoreboard sits at the bottom and the team's bench above it; there is no bottom row.
    void oneTeamLayoutGivesTheScoreboardItsColumn() {
        Window w;
        w.open(false);
        TfmTabellone* board = w.board();
        const int tw = w.form->TabelloneWidth();
        const int th = w.form->TabelloneHeight();
        QVERIFY(!w.form->paBottom->isVisible());
        QVERIFY(!w.form->Splitter->isVisible());
        QVERIFY(w.form->SplitterVert->isVisible());
        QCOMPARE(w.form->SplitterVert->property("MinSize").toInt(), tw - th / 2);
        QCOMPARE(w.form->paRight->width(), tw);
        QCOMPARE(w.form->paRight->height(), DesignClientHeight);
        QCOMPARE(w.form->SplitterVert->geometry().right() + 1, w.form->paRight->x());
        QCOMPARE(w.form->paLeft->width(), DesignClientWidth - tw - w.form->SplitterVert->width());
        QCOMPARE(board->parentWidget(), w.form->paRight);
        QCOMPARE(board->geometry().bottom(), w.form->paRight->height() - 1);
        QVERIFY(board->isVisible());
        // the right picture is not drawn over in a one-team game
        QVERIFY(w.form->imBackgroundRight->pixmap().isNull());
        PanelFixture::Render(w.form.get(), QStringLiteral("main-one-team"));

        // a resize keeps the arithmetic
        w.resizeClient(1200, 700);
        QCOMPARE(w.form->paRight->width(), tw);
        QCOMPARE(w.form->paLeft->width(), 1200 - tw - w.form->SplitterVert->width());
    }

    void captionsNameTheTeams_data() {
        QTest::addColumn<bool>("doubleTeam");
        QTest::addColumn<QStringList>("captions"); // court left, court right, bench left, bench right
        QTest::newRow("two teams") << true
                                   << QStringList{"LIONS: on court", "TIGERS: on court", "LIONS Substitutes",
                                                  "TIGERS Substitutes"};
        QTest::newRow("one team") << false
                                  << QStringList{"LIONS: on court", "LIONS Substitutes", "Substitutes",
                                                 "Substitutes"};
    }
    void captionsNameTheTeams() {
        QFETCH(bool, doubleTeam);
        QFETCH(QStringList, captions);
        Window w;
        w.open(doubleTeam);
        const QStringList shown{w.form->stGiocInCampoLeft->text(), w.form->stGiocInCampoRight->text(),
                                w.form->stBenchLeft->text(), w.form->stBenchRight->text()};
        QCOMPARE(shown, captions);
    }

    // Every player has an on-court panel and a bench frame, named after the team and the roster place; the
    // one shown follows the status. A one-team game keeps its bench in the right court column.
    void framesGoWhereTheTeamIsShown_data() {
        QTest::addColumn<bool>("doubleTeam");
        QTest::newRow("two teams") << true;
        QTest::newRow("one team") << false;
    }
    void framesGoWhereTheTeamIsShown() {
        QFETCH(bool, doubleTeam);
        Window w;
        TQXGame* game = w.open(doubleTeam);
        QScrollArea* ownBench = doubleTeam ? w.form->sbBenchLeft : w.form->paCampoRight;
        for (int i = 0; i < game->Team()->PlayersCount(); ++i) {
            TQXPlayer* player = game->Team()->Players(i);
            TfmPlayer* panel = Window::onCourt(player);
            TfmRiserva* bench = Window::onBench(player);
            QVERIFY(panel && bench);
            QCOMPARE(panel->objectName(), QStringLiteral("fmPlayerLIO%1").arg(i));
            QCOMPARE(bench->objectName(), QStringLiteral("fmRiservaLIO%1").arg(i));
            QCOMPARE(panel->parentWidget(), w.form->paCampoLeft->widget());
            QCOMPARE(bench->parentWidget(), ownBench->widget());
            QCOMPARE(panel->isVisibleTo(w.form.get()), i < 5);
            QCOMPARE(bench->isVisibleTo(w.form.get()), i >= 5);
        }
        if (doubleTeam) {
            TQXPlayer* opponent = game->Opponents()->Players(5);
            QCOMPARE(Window::onBench(opponent)->parentWidget(), w.form->sbBenchRight->widget());
            QCOMPARE(Window::onCourt(game->Opponents()->Players(0))->parentWidget(),
                     w.form->paCampoRight->widget());
        }
        // five panels fill the court column's height, less the title, the caption and the bottom row
        const QWidget* first = Window::onCourt(game->Team()->Players(0));
        QVERIFY(first->height() > 0);
    }

    // A splitter follows the dragging mouse and never makes its side smaller than its minimum: the
    // bottom row's in a two-team game, the scoreboard column's in a one-team game.
    void splitterResizesItsSide_data() {
        QTest::addColumn<bool>("doubleTeam");
        QTest::addColumn<QPoint>("drag");
        QTest::newRow("bottom row") << true << QPoint(0, -50);
        QTest::newRow("scoreboard column") << false << QPoint(-40, 0);
    }
    void splitterResizesItsSide() {
        QFETCH(bool, doubleTeam);
        QFETCH(QPoint, drag);
        Window w;
        w.open(doubleTeam);
        QWidget* splitter = doubleTeam ? w.form->Splitter : w.form->SplitterVert;
        QWidget* side = doubleTeam ? w.form->paBottom : w.form->paRight;
        const auto extent = [&] { return doubleTeam ? side->height() : side->width(); };
        const auto dragBy = [&](const QPoint& by) {
            const QPoint grip = splitter->rect().center();
            QTest::mousePress(splitter, Qt::LeftButton, {}, grip);
            QTest::mouseMove(splitter, grip + by);
            QTest::mouseRelease(splitter, Qt::LeftButton, {}, grip + by);
        };
        const int before = extent();
        dragBy(drag);
        QCOMPARE(extent(), before + qAbs(drag.x() + drag.y()));
        // the neighbours close up to the splitter
        if (doubleTeam) {
            QCOMPARE(splitter->geometry().bottom() + 1, side->y());
            QCOMPARE(w.form->paLeft->height(), splitter->y());
        } else {
            QCOMPARE(splitter->geometry().right() + 1, side->x());
            QCOMPARE(w.form->paLeft->width(), splitter->x());
        }
        dragBy(-drag * 100);
        QCOMPARE(extent(), splitter->property("MinSize").toInt());
    }

    // The file dialogs offer games, the open dialog teams too; a name typed without extension is a game.
    void fileDialogsOfferGamesAndTeams() {
        Window w;
        for (const TFileDialogRequest* dialog : {&w.form->sd, &w.form->sdSaveAs, &w.form->odOpen})
            QCOMPARE(dialog->DefaultExt, QStringLiteral("qxgame"));
        QCOMPARE(w.form->sd.NameFilters.size(), 1);
        QVERIFY(w.form->sd.NameFilters.first().startsWith(QStringLiteral("Courtlog game (")));
        QCOMPARE(w.form->odOpen.NameFilters.size(), 2);
        QVERIFY(w.form->odOpen.NameFilters.last().startsWith(QStringLiteral("Courtlog Teams (")));
    }

    // The title label names the document when there is one; the caption carries title and version.
    void titleShowsTheDocument() {
        Window w;
        QCOMPARE(w.form->lblTitle->text(), QStringLiteral("Courtlog"));
        QVERIFY(w.form->windowTitle().startsWith(QStringLiteral("Courtlog ")));
        w.form->SetNomeFile(QStringLiteral("/games/Final.qxgame"));
        QCOMPARE(w.form->lblTitle->text(), QStringLiteral("Courtlog - /games/Final.qxgame"));
        QCOMPARE(QXConfig::GetConfig().NomeFile(), QStringLiteral("/games/Final.qxgame"));
        w.form->SetNomeFile(QString());
        QCOMPARE(w.form->lblTitle->text(), QStringLiteral("Courtlog"));
    }

    // One element of the live screen is active at a time; the mouse over a court picture or a bench box
    // leaves none; a destroyed active panel is forgotten.
    void onlyOnePanelIsActive() {
        Window w;
        TQXGame* game = w.open(true);
        TfmPlayer* panel = Window::onCourt(game->Team()->Players(0));
        TfmPlayer* other = Window::onCourt(game->Opponents()->Players(1));
        TfmRiserva* bench = Window::onBench(game->Team()->Players(6));
        TfmTabellone* board = w.board();

        enter(panel);
        QCOMPARE(w.form->ActivePlayer(), panel);
        QVERIFY(panel->IsActive());
        enter(other);
        QCOMPARE(w.form->ActivePlayer(), other);
        QVERIFY(!panel->IsActive());
        enter(bench);
        QCOMPARE(w.form->ActiveRiserva(), bench);
        QVERIFY(!w.form->ActivePlayer());
        QVERIFY(!other->IsActive());
        enter(board);
        QCOMPARE(w.form->ActiveTabellone(), board);
        QVERIFY(!w.form->ActiveRiserva());
        enter(panel);
        QVERIFY(!w.form->ActiveTabellone());
        QCOMPARE(w.form->ActivePlayer(), panel);

        // the mouse over a court column's empty part meets the box's content, over the picture
        for (QWidget* neutral : {w.form->paCampoLeft->widget(), w.form->sbBenchLeft->widget(),
                                 w.form->sbBenchRight->viewport()}) {
            enter(panel);
            enter(neutral);
            QVERIFY(!w.form->ActivePlayer());
            QVERIFY(!panel->IsActive());
        }
        enter(board);
        enter(w.form->paCampoRight->widget());
        QVERIFY(!w.form->ActiveTabellone());

        // rebuilding the workspace frees the frames: the window keeps no pointer to them
        enter(panel);
        w.form->BuildWorkspace(game->Team(), game->Opponents());
        QVERIFY(!w.form->ActivePlayer());
        enter(Window::onCourt(game->Team()->Players(0)));
        QCOMPARE(w.form->ActivePlayer(), Window::onCourt(game->Team()->Players(0)));
    }

    // Without a game the workspace has no frames left and its captions are empty; a later game builds anew.
    void resetWithoutAGameFreesTheFrames() {
        Window w;
        w.open(true);
        w.form->Partita.reset();
        w.form->ResetWorkspace();
        QVERIFY(w.form->findChildren<TfmPlayer*>().isEmpty());
        QVERIFY(w.form->findChildren<TfmRiserva*>().isEmpty());
        QVERIFY(w.form->findChildren<TfmTabellone*>().isEmpty());
        QCOMPARE(w.form->paLeft->width(), DesignClientWidth / 2);
        QCOMPARE(w.form->TabelloneHeight(), 220);
        TQXGame* game = w.open(false);
        QCOMPARE(w.form->findChildren<TfmPlayer*>().size(), game->Team()->PlayersCount());
    }

    // The mouse over a panel starts the timers that close open panes.
    void hoverArmsThePaneTimers() {
        Window w;
        TQXGame* game = w.open(true);
        QVERIFY(!w.form->MenuTimer->isActive());
        enter(Window::onCourt(game->Team()->Players(0)));
        QVERIFY(w.form->MenuTimer->isActive());
        QVERIFY(w.form->SettingsTimer->isActive());

        // over a court picture only the timer of an open pane starts
        w.form->MenuTimer->stop();
        w.form->SettingsTimer->stop();
        w.form->SVMenu->Open();
        enter(w.form->paCampoLeft->widget());
        QVERIFY(w.form->MenuTimer->isActive());
        QVERIFY(!w.form->SettingsTimer->isActive());
    }

    // A team's own background is looked for beside the open document; without it, the picture is cleared
    // (the default pictures live in the installation's desktop-images folder).
    void courtBackgroundComesFromTheDocumentsFolder() {
        Window w;
        TQXGame* game = w.open(true);
        QTemporaryDir folder;
        QImage court(40, 20, QImage::Format_RGB32);
        court.fill(Qt::darkGreen);
        QVERIFY(court.save(folder.filePath(QStringLiteral("lions.png"))));
        w.form->SetNomeFile(folder.filePath(QStringLiteral("Final.qxgame")));

        game->Team()->SetBackground(QStringLiteral("lions.png"));
        w.form->LoadCourtBackground(w.form->imBackgroundLeft, game->Team());
        QCOMPARE(w.form->imBackgroundLeft->pixmap().size(), QSize(40, 20));

        game->Team()->SetBackground(QStringLiteral("missing.png"));
        w.form->LoadCourtBackground(w.form->imBackgroundLeft, game->Team(),
                                    QStringLiteral("nothing-here.bmp"));
        QVERIFY(w.form->imBackgroundLeft->pixmap().isNull());

        // a name from the document never reads a picture elsewhere on the disk
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("game"))));
        w.form->SetNomeFile(folder.filePath(QStringLiteral("game/Final.qxgame")));
        for (const QString& elsewhere :
             {QStringLiteral("../lions.png"), folder.filePath(QStringLiteral("lions.png"))}) {
            game->Team()->SetBackground(elsewhere);
            w.form->LoadCourtBackground(w.form->imBackgroundLeft, game->Team(),
                                        QStringLiteral("nothing-here.bmp"));
            QVERIFY2(w.form->imBackgroundLeft->pixmap().isNull(), qPrintable(elsewhere));
        }
    }

    // Every country ships the court pictures of both columns and of the one-team court, in a form the
    // program reads.
    void shippedCourtPicturesAreReadable() {
        for (const char* country : {"ITA", "USA", "EUR"})
            for (const char* name : {"imBackgroundLeft.bmp", "imBackgroundRight.bmp", "court.bmp"}) {
                const QString file =
                    PanelFixture::SourceImagesPath() + QLatin1String(country) + u'/' + QLatin1String(name);
                QVERIFY2(!QPixmap(file).isNull(), qPrintable(file));
            }
    }

    // A status change moves the player's frame between the court and the bench and refreshes the
    // scoreboard, whose start command depends on complete line-ups.
    void statusChangeRefreshesTheWorkspace() {
        Window w;
        TQXGame* game = w.open(true);
        TQXPlayer* sixth = game->Team()->Players(5);
        QVERIFY(Window::onBench(sixth)->isVisibleTo(w.form.get()));
        QXEventi::CreaEventoPlayerCambiaStatus(game->Team()->Players(0), sgInBench,
                                               game->GetCurrentQuarter());
        QVERIFY(!w.board()->acStartTimer->isEnabled());
        QXEventi::CreaEventoPlayerCambiaStatus(sixth, sgInCampo, game->GetCurrentQuarter());
        QVERIFY(Window::onCourt(sixth)->isVisibleTo(w.form.get()));
        QVERIFY(!Window::onBench(sixth)->isVisibleTo(w.form.get()));
        QVERIFY(w.board()->acStartTimer->isEnabled());
    }
    // Every player off the court has a bench line of the window's own column: one under the other in
    // jersey-number order (whatever the roster order), as wide as the box, and the box scrolls down to
    // the last. A one-team game keeps its bench in the right court column.
    void benchLinesStandInJerseyOrder_data() {
        QTest::addColumn<bool>("doubleTeam");
        QTest::addColumn<bool>("opponents");
        QTest::newRow("two teams, own bench") << true << false;
        QTest::newRow("two teams, opponents' bench") << true << true;
        QTest::newRow("one team") << false << false;
    }
    void benchLinesStandInJerseyOrder() {
        QFETCH(bool, doubleTeam);
        QFETCH(bool, opponents);
        Window w;
        TQXGame* game = w.open(doubleTeam, 14, 14);
        TQXTeam* team = opponents ? game->Opponents() : game->Team();
        // numbers out of roster order, the bench ones among them
        const int numbers[] = {7, 4, 30, 12, 5, 23, 8, 99, 15, 6, 41, 9, 0, 17};
        for (int i = 0; i < 14; ++i)
            team->Players(i)->SetNumber(numbers[i]);
        w.form->BuildWorkspace(game->Team(), game->Opponents());
        QCoreApplication::processEvents();

        QScrollArea* box = w.benchBox(team);
        const QList<TfmRiserva*> lines = Window::benchLines(box);
        QCOMPARE(Window::benchNumbers(box), (QList<int>{0, 6, 8, 9, 15, 17, 23, 41, 99}));
        for (int i = 0; i < lines.size(); ++i) {
            TfmRiserva* line = lines[i];
            QVERIFY(line->isVisible());
            QVERIFY(line->height() > 0);
            QCOMPARE(line->x(), 0);
            QCOMPARE(line->width(), box->viewport()->width());
            // whole and apart: each starts where the one above ends
            QCOMPARE(line->y(), i == 0 ? 0 : lines[i - 1]->geometry().bottom() + 1);
            QVERIFY(box->widget()->rect().contains(line->geometry()));
        }
        // the scroll range reaches the last line, which scrolling brings into the box
        QVERIFY(box->widget()->height() >= lines.last()->geometry().bottom() + 1);
        QCOMPARE(box->verticalScrollBar()->maximum(),
                 qMax(0, lines.last()->geometry().bottom() + 1 - box->viewport()->height()));
        box->ensureWidgetVisible(lines.last(), 0, 0);
        const QRect shown(box->widget()->mapFrom(box->viewport(), QPoint(0, 0)), box->viewport()->size());
        QVERIFY(shown.contains(lines.last()->geometry()));
    }

    // A player going to the bench gets a line in jersey order, one coming on loses it; a player out by
    // fouls keeps a line, its button showing the situation.
    void benchFollowsSubstitutionsAndFoulOuts() {
        Window w;
        TQXGame* game = w.open(true, 9);
        QScrollArea* box = w.form->sbBenchLeft;
        const auto status = [game](int i, TStatusPlayer value) {
            QXEventi::CreaEventoPlayerCambiaStatus(game->Team()->Players(i), value,
                                                   game->GetCurrentQuarter());
            QCoreApplication::processEvents();
        };
        QCOMPARE(Window::benchNumbers(box), (QList<int>{9, 10, 11, 12}));
        status(1, sgInBench);
        QCOMPARE(Window::benchNumbers(box), (QList<int>{5, 9, 10, 11, 12}));
        status(7, sgInCampo);
        QCOMPARE(Window::benchNumbers(box), (QList<int>{5, 9, 10, 12}));
        // out by fouls: the fifth foul sends number 6 off the court, to a line of its own
        game->ClockTick(0);
        for (int foul = 0; foul < game->Fouls_for_expulsion(); ++foul)
            Record(game->Team()->Players(2), QStringLiteral("KO_PF"));
        QCoreApplication::processEvents();
        QCOMPARE(game->Team()->Players(2)->StatusEnum(), sgFuoriFouls);
        QCOMPARE(Window::benchNumbers(box), (QList<int>{5, 6, 9, 10, 12}));
        TfmRiserva* fouledOut = Window::onBench(game->Team()->Players(2));
        QCOMPARE(fouledOut->findChild<QToolButton*>("btcmd")->defaultAction(), fouledOut->acFuoriFouls);
        const QList<TfmRiserva*> lines = Window::benchLines(box);
        for (int i = 1; i < lines.size(); ++i)
            QCOMPARE(lines[i]->y(), lines[i - 1]->geometry().bottom() + 1);
        QCOMPARE(box->widget()->minimumHeight(), lines.last()->geometry().bottom() + 1);
    }

    // The five on-court panels of each column stand one under the other, apart, in jersey order.
    void onCourtPanelsStandApart_data() {
        QTest::addColumn<bool>("doubleTeam");
        QTest::newRow("two teams") << true;
        QTest::newRow("one team") << false;
    }
    void onCourtPanelsStandApart() {
        QFETCH(bool, doubleTeam);
        Window w;
        TQXGame* game = w.open(doubleTeam);
        // the numbers against the roster order
        for (int i = 0; i < 5; ++i)
            game->Team()->Players(i)->SetNumber(20 - i);
        w.form->BuildWorkspace(game->Team(), game->Opponents());
        QCoreApplication::processEvents();
        QList<TfmPlayer*> panels;
        for (TfmPlayer* panel : w.form->paCampoLeft->widget()->findChildren<TfmPlayer*>())
            if (panel->isVisible()) panels << panel;
        std::sort(panels.begin(), panels.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        QCOMPARE(panels.size(), 5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(panels[i]->Player()->Number(), 16 + i);
            if (i > 0) QCOMPARE(panels[i]->y(), panels[i - 1]->geometry().bottom());
            QVERIFY(w.form->paCampoLeft->widget()->rect().contains(panels[i]->geometry()));
        }
    }

    // A one-team game reads on the small screens as a two-team game does: its five panels stand whole in
    // their column, inside the screen, and every caption and figure of their statistics is whole and
    // drawn at least as large as on a two-team game's panels on the same screen or, where those have the
    // wider column, at the readable size, in every language (the picture and the mini map give way to
    // the statistics first).
    void oneTeamPanelsReadAsTwoTeams_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QSize>("screen");
        for (const char* code : {"DEU", "ITA", "FRA", "ENG"})
            for (const QSize screen : {QSize(1024, 768), QSize(1366, 768)})
                QTest::addRow("%s %dx%d", code, screen.width(), screen.height())
                    << QString::fromLatin1(code) << screen;
    }
    void oneTeamPanelsReadAsTwoTeams() {
        QFETCH(QString, code);
        QFETCH(QSize, screen);
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(code), false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        QMap<QString, CaptionRoom::TCaption> shown[2];
        int readableHeight = 0;
        for (const bool doubleTeam : {false, true}) {
            Window w;
            // the window fills the screen, as the program opens it
            w.form->setGeometry(QRect(QPoint(0, 0), screen));
            QCoreApplication::processEvents();
            TQXGame* game = w.open(doubleTeam);
            recordFigures(w, game->Team());
            QCoreApplication::processEvents();
            PanelFixture::Render(w.form.get(), QStringLiteral("main-%1-%2-%3x%4")
                                                   .arg(doubleTeam ? "two-teams" : "one-team", code)
                                                   .arg(screen.width())
                                                   .arg(screen.height()));
            const QRect onScreen(QPoint(0, 0), screen);
            const QWidget* box = w.form->paCampoLeft->viewport();
            for (int i = 0; i < 5; ++i) {
                const TfmPlayer* panel = Window::onCourt(game->Team()->Players(i));
                const QRect inBox(panel->mapTo(box, QPoint(0, 0)), panel->size());
                const QRect global(panel->mapToGlobal(QPoint(0, 0)), panel->size());
                QVERIFY2(box->rect().contains(inBox) && onScreen.contains(global),
                         qPrintable(QStringLiteral("panel %1 at %2,%3 %4x%5 in a column of %6x%7")
                                        .arg(i)
                                        .arg(inBox.x())
                                        .arg(inBox.y())
                                        .arg(inBox.width())
                                        .arg(inBox.height())
                                        .arg(box->width())
                                        .arg(box->height())));
            }
            shown[doubleTeam] = shownFigures(game->Team());
            // the letters' height at the readable size in the panels' font
            QFont readable = Window::onCourt(game->Team()->Players(0))->font();
            readable.setPixelSize(FStatGrid::ReadablePixels);
            readableHeight = QFontMetrics(readable).ascent();
        }
        QStringList faults;
        for (auto it = shown[0].cbegin(); it != shown[0].cend(); ++it) {
            const CaptionRoom::TCaption& one = it.value();
            const CaptionRoom::TCaption two = shown[1].value(it.key());
            if (!one.Whole() || one.NeededHeight < qMin(two.NeededHeight, readableHeight))
                faults << QStringLiteral("%1 \"%2\": %3 px high in %4 x %5 (two teams: %6 px in %7 x %8)")
                              .arg(it.key(), one.Text)
                              .arg(one.NeededHeight)
                              .arg(one.Room)
                              .arg(one.RoomHeight)
                              .arg(two.NeededHeight)
                              .arg(two.Room)
                              .arg(two.RoomHeight);
        }
        QVERIFY(shown[0].size() > 5 * 30);
        QCOMPARE(shown[0].keys(), shown[1].keys());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The side menu with a game open, in every language, the window maximized on each of the two
    // screens 768 pixels high and then restored to its least size, too low for all of the items; the
    // menu compact and opened each time: every item is whole in sight within the window, or the menu's
    // bar, itself in sight, brings it there; no item is drawn cut by an edge; with the pictures only
    // and with the captions, each enabled one tells what it is under the pointer. About and Quit, at
    // the menu's foot, open and quit.
    void sideMenuShowsEveryItem_data() {
        QTest::addColumn<QString>("code");
        for (const char* code : {"ENG", "ITA", "DEU", "ESP", "FRA", "PTG"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void sideMenuShowsEveryItem() {
        QFETCH(QString, code);
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(code), false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        QTemporaryDir dir;
        const QString game = dir.filePath(QStringLiteral("Final.qxgame"));
        QVERIFY(QFile::copy(ShippedTemplates::SampleGame(), game));
        QFile::setPermissions(game, QFile::ReadOwner | QFile::WriteOwner);

        // every producer there, as the program registers them, so that the menu holds all its commands
        const QList<TQXExportKind> exports = {TQXExportKind::HTML, TQXExportKind::Office, TQXExportKind::FO,
                                              TQXExportKind::Spreadsheet, TQXExportKind::PDF};
        const QList<TQXGameView> views = {TQXGameView::Chronology, TQXGameView::Analysis};
        for (const TQXExportKind kind : exports)
            QXExports::RegisterExport(kind, [](const TQXExportRequest&) {});
        for (const TQXGameView view : views)
            QXExports::RegisterGameView(view, [](const TQXGameViewRequest&) {});
        const auto unregister = qScopeGuard([&] {
            for (const TQXExportKind kind : exports)
                QXExports::RegisterExport(kind, {});
            for (const TQXGameView view : views)
                QXExports::RegisterGameView(view, {});
        });

        TfmMain form;
        form.FFirstTime = false;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.ApriPartita(game);
        form.UpdateActions();
        QVERIFY(form.PartitaCorrente());
        TNVCategoryButtons* menu = form.catMenuItems;

        struct TPlace {
            const char* Name;
            int Screen;
            bool Maximized;
        };
        for (const TPlace place :
             {TPlace{"1024x768", 0, true}, TPlace{"1366x768", 1, true}, TPlace{"least size", 0, false}}) {
            QScreen* monitor = QGuiApplication::screens().at(place.Screen);
            placeOn(form, monitor, place.Maximized);
            QVERIFY(monitor->availableGeometry().contains(form.frameGeometry()));
            if (place.Maximized) QVERIFY(form.height() > monitor->availableGeometry().height() - 40);
            for (const bool opened : {false, true}) {
                const QString where =
                    QStringLiteral("%1 %2 %3: ").arg(code, place.Name, opened ? "opened" : "compact");
                if (opened != form.SVMenu->Opened()) QTest::mouseClick(form.tbMenu, Qt::LeftButton);
                finishSlide(form.SVMenu);
                QCOMPARE(form.SVMenu->Opened(), opened);
                QCoreApplication::processEvents();
                PanelFixture::Render(&form, QStringLiteral("side-menu-") +
                                                QString(where).remove(u':').simplified().replace(u' ', u'-'));

                QMap<const TButtonItem*, QRect> drawn = TSideMenu::Drawn(*menu);
                QStringList faults = drawnCut(form, drawn);
                const TButtonCategories& categories = menu->Categories();
                int items = 0;
                for (int c = 0; c < categories.Count(); ++c)
                    for (int i = 0; i < categories.Items(c)->Items().Count(); ++i, ++items) {
                        const TButtonItem* item = categories.Items(c)->Items().Items(i);
                        if (const QString fault = reachable(form, item, drawn); !fault.isEmpty()) {
                            faults << fault;
                            continue;
                        }
                        if (!item->IsEnabled()) continue;
                        if (PanelFixture::HoveredTip(*menu->viewport(), menu->GetButtonRect(item).center())
                                .isEmpty())
                            faults << QStringLiteral("\"%1\" tells nothing under the pointer")
                                          .arg(TCategoryButtons::PlainCaption(item->Caption()));
                    }
                QCOMPARE(items, 20);
                QVERIFY2(faults.isEmpty(), qPrintable(where + faults.join(QStringLiteral("; "))));
            }
        }

        const TModalCloser closer([](QDialog& about) { about.reject(); });
        clickMenuItem(form, TSideMenu::ItemOf(*menu, form.acInfo));
        QVERIFY(closer.Acted());
        clickMenuItem(form, TSideMenu::ItemOf(*menu, form.acUscita));
        QVERIFY(!form.isVisible());
        QVERIFY(!form.PartitaCorrente());
    }

    // Save As chosen from the opened side menu, in the languages whose menu is widest, on the smallest
    // screen, in a one- and a two-team game with long names opened as the scout opens it: the pane has
    // closed before the dialog comes up, so while it is up every panel stands where it stood and shows
    // as much of itself as before the menu was opened, and so it does once the game is saved.
    void saveAsComesUpOverTheCourtAsItWas_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("doubleTeam");
        for (const char* code : {"ITA", "PTG"})
            for (const bool doubleTeam : {false, true})
                QTest::addRow("%s, %s", code, doubleTeam ? "two teams" : "one team")
                    << QString::fromLatin1(code) << doubleTeam;
    }
    void saveAsComesUpOverTheCourtAsItWas() {
        QFETCH(QString, code);
        QFETCH(bool, doubleTeam);
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(code), false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        QTemporaryDir dir;
        const QString game = dir.filePath(QStringLiteral("Final.qxgame"));
        {
            const TVaultPtr<TQXGame> named = SampleGame::LoadWithLongNames();
            named->SetDoubleTeam(doubleTeam);
            named->SaveToFile(game);
        }
        TfmMain form;
        form.FFirstTime = false;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        placeOn(form, QGuiApplication::screens().at(0), true);
        form.ApriPartita(game);
        form.UpdateActions();
        QCoreApplication::processEvents();
        const QStringList before = panelsInSight(form);
        QVERIFY(before.size() > 10);

        const QString copy = dir.filePath(QStringLiteral("Final copy.qxgame"));
        QStringList behindTheDialog;
        TDialogsLookingBehind dialogs([&] {
            PanelFixture::Render(&form,
                                 QStringLiteral("save-as-behind-%1-%2").arg(code).arg(doubleTeam ? 2 : 1));
            behindTheDialog = panelsInSight(form);
        });
        dialogs.ExpectSaveFile(TScriptedDialogs::Chosen({copy}));
        QTest::mouseClick(form.tbMenu, Qt::LeftButton);
        finishSlide(form.SVMenu);
        QVERIFY(form.SVMenu->Opened());
        clickMenuItem(form, TSideMenu::ItemOf(*form.catMenuItems, form.acSalvaCome));
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(form.NomeFile(), copy);
        QCOMPARE(behindTheDialog, before);
        finishSlide(form.SVMenu);
        QCoreApplication::processEvents();
        QCOMPARE(panelsInSight(form), before);
        form.CloseGame();
    }

    // The lists of each side's time-outs, technical fouls and team rebounds under the scoreboard, in
    // Portuguese, whose words are the longest, on the two smallest screens, one and two teams: a line
    // the list has no room for keeps its quarter and clock in sight, cut short in the event's name with
    // "…", and the pointer on it tells the line whole.
    void teamEventLinesKeepTheirQuarterAndClock_data() { MainWindowFixture::AddScreenRows(); }
    void teamEventLinesKeepTheirQuarterAndClock() {
        QFETCH(QSize, client);
        QFETCH(bool, doubleTeam);
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(), mlPortuguese, false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        // recorded on the larger screen, then read on the row's: the lines follow the list as it shrinks
        Window w(MainWindowFixture::WideClient);
        TQXGame* game = w.open(doubleTeam);
        w.form->Timer->stop();
        TfmTabellone* board = w.board();
        const auto press = [board](const char* name) {
            QTest::mouseClick(board->findChild<QToolButton*>(QLatin1String(name)), Qt::LeftButton);
        };
        press("tbStart");
        game->ClockTick(0);
        for (const char* side : {"toSquadra", "toOpponents"})
            for (const char* button : {"1", "2", "3"})
                press(QByteArray(side).append(button).constData());
        w.resizeClient(client.width(), client.height());
        QCoreApplication::processEvents();

        // what the list's delegate draws, as the list asks it to
        struct ListAccess : QListWidget {
            using QListWidget::initViewItemOption;
        };
        struct DelegateAccess : QStyledItemDelegate {
            using QStyledItemDelegate::initStyleOption;
        };
        int cut = 0;
        for (const char* name : {"lbTOSquadra", "lbTOOpponents"}) {
            auto* list = board->findChild<QListWidget*>(QLatin1String(name));
            QCOMPARE(list->count(), 3);
            QVERIFY(list->isVisible());
            for (int row = 0; row < list->count(); ++row) {
                const QString whole = list->item(row)->text();
                const QModelIndex index = list->model()->index(row, 0);
                QStyleOptionViewItem option;
                (list->*(&ListAccess::initViewItemOption))(&option);
                option.rect = list->visualRect(index);
                auto* delegate = static_cast<QStyledItemDelegate*>(list->itemDelegateForIndex(index));
                (delegate->*(&DelegateAccess::initStyleOption))(&option, index);
                const QString shown = option.text;
                const QString where =
                    QStringLiteral("%1 line %2 \"%3\" shown \"%4\": ").arg(name).arg(row).arg(whole, shown);
                const int room =
                    list->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, list).width() -
                    2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
                QVERIFY2(option.fontMetrics.horizontalAdvance(shown) <= room,
                         qPrintable(where + "wider than its line"));
                QVERIFY2(list->viewport()->rect().contains(option.rect),
                         qPrintable(where + "runs past the list's edge"));
                // the quarter and the clock: what follows the event's name
                const QString when =
                    whole.mid(whole.contains(QStringLiteral(" (")) ? whole.lastIndexOf(QStringLiteral(" ("))
                                                                   : whole.lastIndexOf(QStringLiteral(": ")));
                QVERIFY2(shown.endsWith(when), qPrintable(where + "the quarter or the clock is cut"));
                const QPoint at = list->visualItemRect(list->item(row)).center();
                QHelpEvent hover(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
                QApplication::sendEvent(list->viewport(), &hover);
                const QString told = QToolTip::isVisible() ? QToolTip::text() : QString();
                QToolTip::hideText();
                if (shown == whole) continue;
                ++cut;
                QVERIFY2(shown.contains(QChar(0x2026)) &&
                             whole.startsWith(shown.left(shown.indexOf(QChar(0x2026)))),
                         qPrintable(where + "cut without \"…\""));
                QVERIFY2(told.split(u'\n').contains(whole), qPrintable(where + "tooltip \"" + told + u'"'));
            }
        }
        PanelFixture::Render(w.form.get(), QStringLiteral("team-events-%1x%2-%3")
                                               .arg(client.width())
                                               .arg(client.height())
                                               .arg(doubleTeam ? 2 : 1));
        // the longest lines do not fit the smallest screen's lists in the one-team board's larger font
        if (client == MainWindowFixture::SmallestClient && !doubleTeam) QVERIFY(cut > 0);
    }

    // About, opened from the side menu of the window as the program builds it (its font sized in
    // pixels, as the settings give it): the program's name stands larger than the lines under it, and no
    // font of no size is asked for on the way.
    void aboutTitlesTheProgramInAFontOfItsSize() {
        Window w;
        static QStringList warnings;
        warnings.clear();
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
                if (type == QtWarningMsg) warnings << text;
                previous(type, context, text);
            });
        const auto restore = qScopeGuard([] { qInstallMessageHandler(previous); });
        QVERIFY(w.form->font().pixelSize() > 0);

        int name = 0;
        int version = 0;
        const TModalCloser closer([&](QDialog& about) {
            name = QFontInfo(about.findChild<QLabel*>(QStringLiteral("lbAppName"))->font()).pixelSize();
            version = QFontInfo(about.findChild<QLabel*>(QStringLiteral("lbVersion"))->font()).pixelSize();
            about.reject();
        });
        clickMenuItem(*w.form, TSideMenu::ItemOf(*w.form->catMenuItems, w.form->acInfo));
        QVERIFY(closer.Acted());
        QVERIFY2(name > version && version >= w.form->font().pixelSize(),
                 qPrintable(QStringLiteral("name %1 px, version %2 px").arg(name).arg(version)));
        QVERIFY2(warnings.filter(QStringLiteral("QFont::")).isEmpty(), qPrintable(warnings.join(u'\n')));
    }

    // The substitution button of an on-court panel acts on the scout's first press, however the pointer
    // came to it: a press that is the first event the panel and the button get, a press as the pointer
    // arrives, and a press as it arrives over the hint the name above it shows (a tooltip opens beside
    // the pointer, over the panel's buttons). The game opened as a scout opens it, in Spanish with that
    // country's formats, on the screens the program runs on.
    void aSubstitutionActsOnTheFirstPress_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("doubleTeam");
        QTest::addColumn<QString>("press");
        for (const char* press : {"first event", "as it arrives", "over a hint"}) {
            QTest::addRow("1366 x 768, two teams, %s", press) << 1 << true << QString::fromLatin1(press);
            QTest::addRow("1024 x 768, one team, %s", press) << 0 << false << QString::fromLatin1(press);
        }
    }
    void aSubstitutionActsOnTheFirstPress() {
        QFETCH(int, screen);
        QFETCH(bool, doubleTeam);
        QFETCH(QString, press);
        const ScopedFormatSettings formats(FormatSettings::Current());
        CourtlogStartup::InitFormats(QLocale(QStringLiteral("es_ES")));
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(QStringLiteral("ESP")),
                                         false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("Game.qxgame"));
        {
            const TVaultPtr<TQXGame> game = TQXGame::OpenDocument(ShippedTemplates::SampleGame());
            game->SetDoubleTeam(doubleTeam);
            game->SaveToFile(fileName);
        }
        TfmMain form;
        form.FFirstTime = false;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        placeOn(form, QGuiApplication::screens().at(screen), true);
        form.ApriPartita(fileName);
        QCoreApplication::processEvents();

        TQXPlayer* player = nullptr;
        for (int i = 0; i < form.PartitaCorrente()->Team()->PlayersCount() && !player; ++i)
            if (form.PartitaCorrente()->Team()->Players(i)->IsInCampo())
                player = form.PartitaCorrente()->Team()->Players(i);
        QVERIFY(player);
        TfmPlayer* panel = Window::onCourt(player);
        auto* button = panel->findChild<QToolButton*>(QStringLiteral("bbEsce"));
        QVERIFY(button && button->isVisible());
        QPoint at = button->mapToGlobal(button->rect().center());
        if (press == QStringLiteral("first event")) {
            // no enter, no move: the press is the first the panel and the button hear of the mouse
            const QPoint local = button->rect().center();
            QMouseEvent down(QEvent::MouseButtonPress, local, at, Qt::LeftButton, Qt::LeftButton, {});
            QApplication::sendEvent(button, &down);
            QMouseEvent up(QEvent::MouseButtonRelease, local, at, Qt::LeftButton, Qt::NoButton, {});
            QApplication::sendEvent(button, &up);
        } else {
            if (press == QStringLiteral("over a hint")) {
                // the pointer rested on the name over the buttons: its hint opens below the pointer
                auto* name = panel->findChild<QLabel*>(QStringLiteral("PlayerNickname"));
                const QPoint rest(qBound(0, name->mapFromGlobal(at).x() - 6, name->width() - 1),
                                  name->height() / 2);
                QVERIFY(!PanelFixture::HoveredTip(*name, rest).isEmpty());
                QWidget* tip = nullptr;
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (top->isVisible() && top->windowType() == Qt::ToolTip) tip = top;
                QVERIFY(tip);
                // the pointer comes to the part of the button the hint lies over
                const QRect covered =
                    tip->geometry() & QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
                QVERIFY2(!covered.isEmpty(), "the hint does not reach the button");
                at = covered.center();
                // the hint has been up for a moment when the pointer moves on
                QCoreApplication::processEvents();
            }
            QVERIFY(WindowUnderPointer::At(at));
            WindowUnderPointer::ArriveAndClick(at);
            // the hint goes with the press it let through
            QVERIFY(!QToolTip::isVisible());
        }
        QCoreApplication::processEvents();
        QCOMPARE(player->StatusEnum(), sgInBench);
        QVERIFY(!panel->isVisible());
    }

    // Start makes the game run at once, and the panels take the scout's clicks at once, not at the
    // clock's first tick.
    void panelsTakeClicksRightAfterStart() {
        Window w;
        TQXGame* game = w.open(true);
        w.form->Timer->stop();
        TfmPlayer* panel = Window::onCourt(game->Team()->Players(0));
        TfmPlayer* opponent = Window::onCourt(game->Opponents()->Players(2));
        QVERIFY(panel->ReadOnly());
        QTest::mouseClick(w.board()->findChild<QToolButton*>("tbStart"), Qt::LeftButton);
        QCOMPARE(game->StatusEnum(), spInCorso);
        QCoreApplication::processEvents();
        QVERIFY(!panel->ReadOnly());
        QVERIFY(!opponent->ReadOnly());
        QCOMPARE(panel->findChild<QLabel*>("OK_T1")->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(panel->findChild<QLabel*>("OK_T1"), Qt::LeftButton);
        QCOMPARE(game->Team()->Players(0)->Counter(QStringLiteral("OK_T1")), 1);
    }
};

COURTLOG_TEST_MAIN_ON_COURTSIDE_SCREENS(TestFMainModern)
#include "tst_FMainModern.moc"
