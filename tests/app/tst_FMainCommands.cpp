#include "app/shell/CourtlogApplication.h"
#include "app/setup/FInput.h"
#include "app/main/CourtlogStartup.h"
#include "app/main/FMainModern.h"
#include "app/live/FPlayer.h"
#include "app/help/Helplens.h"
#include "app/main/QXExports.h"
#include "app/config/QXKeyMap.h"
#include "controls/base/NVXActions.h"
#include "controls/bars/NVXCategoryButtons.h"
#include "controls/base/NVXModalResult.h"
#include "controls/edits/NVXSplitView.h"
#include "controls/inputdialogs/NVXStandardDialogService.h"
#include "model/QXHelpContexts.h"
#include "platform/Exceptions.h"

#include "../common/ErrorRecorder.h"
#include "../common/ModalCloser.h"
#include "../common/ScriptedDialogs.h"
#include "../common/ShippedUnits.h"
#include "PanelFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <optional>

using namespace EngineFixture;

namespace {

// X11 key codes (evdev code + 8) and key state bits, as a real keyboard delivers them.
constexpr quint32 XKeyDigit2 = 11, XKeyO = 32, XKeyKeypad2 = 88;
constexpr quint32 XShiftMask = 1, XControlMask = 4;

// A two-team game in play: both line-ups on court, the first quarter under way with the clock
// stopped, the shot map off so that a shot key records at once.
TVaultPtr<TQXGame> GameInPlay() {
    TVaultPtr<TQXGame> game = MakeGame(7, 7);
    game->SetDoubleTeam(true);
    game->SetUseShootingMap(false);
    LineUp(game.get(), game->Team(), 5);
    LineUp(game.get(), game->Opponents(), 5);
    game->ClockTick(0);
    game->SetTimer_active(false);
    return game;
}

TfmPlayer* PanelOf(TQXPlayer* player) {
    return dynamic_cast<TfmPlayer*>(player->FrameInCampo());
}

// What the window's key filter sees: a key pressed in the window.
void PressKey(TfmMain& form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, quint32 scanCode = 0,
              quint32 nativeState = 0) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, scanCode, 0, nativeState);
    QApplication::sendEvent(form.focusWidget() ? form.focusWidget() : &form, &press);
}

// The control deepest in the panel: the first to have a key press there, which then climbs its
// parents.
QWidget* DeepestChild(QWidget* widget) {
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow()) {
                widget = child;
                deeper = true;
                break;
            }
    }
    return widget;
}

// The menu items of a category of the menu pane, by their commands.
QList<QAction*> MenuCategory(TfmMain& form, const QString& caption) {
    QList<QAction*> actions;
    TButtonCategories& categories = form.catMenuItems->Categories();
    for (int c = 0; c < categories.Count(); ++c) {
        if (categories.Items(c)->Caption() != caption) continue;
        for (int i = 0; i < categories.Items(c)->Items().Count(); ++i)
            actions << categories.Items(c)->Items().Items(i)->Action();
    }
    return actions;
}

// The scout's click on the item of the command in the open menu pane.
void ClickMenuItem(TfmMain& form, QAction* action) {
    TButtonCategories& categories = form.catMenuItems->Categories();
    for (int c = 0; c < categories.Count(); ++c)
        for (int i = 0; i < categories.Items(c)->Items().Count(); ++i)
            if (TButtonItem* item = categories.Items(c)->Items().Items(i); item->Action() == action) {
                const QPoint centre = form.catMenuItems->GetButtonRect(item).center();
                QTest::mouseClick(form.catMenuItems->viewport(), Qt::LeftButton, {}, centre);
                return;
            }
    QFAIL(qPrintable(action->objectName() + " is not in the menu"));
}

} // namespace

class TestFMainCommands : public PanelFixture::PanelTest {
    Q_OBJECT

public:
    TestFMainCommands() {
        // the documents folder the first pass unpacks the samples into is the test's own
        qputenv("HOME", m_home.path().toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
        // the samples are there already: the first pass leaves them
        QDir(m_home.path()).mkpath(QStringLiteral("Documents/Courtlog/Samples"));
    }

private:
    QTemporaryDir m_home;
    TScriptedDialogs m_dialogs;

    // The window shown with the game's workspace built and its first pass done.
    std::unique_ptr<TfmMain> ShowWithGame(TVaultPtr<TQXGame> game) {
        auto form = std::make_unique<TfmMain>();
        form->CommandLine = {};
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get())) return nullptr;
        QCoreApplication::processEvents();
        form->Partita = std::move(game);
        if (form->Partita) form->BuildWorkspace(form->Partita->Team(), form->Partita->Opponents());
        form->UpdateActions();
        return form;
    }

private slots:
    void initTestCase() {
        QXKeyMap::SetDisplayKeyMap(TQXKeyMap::FromLayout(QStringLiteral("us")));
        QVERIFY(QXKeyMap::DisplayKeyMap().HasLayout());
    }

    // The statistic keys on the active panel, as a keyboard delivers them.
    void keysRecordOnTheActivePanel_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<quint32>("nativeState");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<int>("change");

        using M = Qt::KeyboardModifiers;
        QTest::newRow("2") << int(Qt::Key_2) << M() << XKeyDigit2 << 0u << "OK_T2" << 1;
        // the native event of a shifted digit: Qt reports "@", the key is still the 2
        QTest::newRow("Shift+2 native")
            << int(Qt::Key_At) << M(Qt::ShiftModifier) << XKeyDigit2 << XShiftMask << "OK_T2" << -1;
        QTest::newRow("O") << int(Qt::Key_O) << M() << XKeyO << 0u << "OK_OFF" << 1;
        // the commands are disabled while the clock runs: their chords must not fall through to a statistic
        QTest::newRow("Ctrl+O is a command")
            << int(Qt::Key_O) << M(Qt::ControlModifier) << XKeyO << XControlMask << "OK_OFF" << 0;
        QTest::newRow("Ctrl+Shift+2") << int(Qt::Key_At) << M(Qt::ControlModifier | Qt::ShiftModifier)
                                      << XKeyDigit2 << (XShiftMask | XControlMask) << "OK_T2" << 0;
        QTest::newRow("keypad 2") << int(Qt::Key_2) << M(Qt::KeypadModifier) << XKeyKeypad2 << 0u << "OK_T2"
                                  << 0;
        QTest::newRow("Y has no statistic") << int(Qt::Key_Y) << M() << 29u << 0u << "OK_T2" << 0;
    }

    void keysRecordOnTheActivePanel() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(quint32, scanCode);
        QFETCH(quint32, nativeState);
        QFETCH(QString, counter);
        QFETCH(int, change);

        auto form = ShowWithGame(GameInPlay());
        QVERIFY(form);
        PressKey(*form, Qt::Key_Space);
        QVERIFY(form->Partita->Timer_active());
        TQXPlayer* player = form->Partita->Team()->Players(0);
        // a count to take back from
        Record(player, counter, 1);
        const int before = player->Counter(counter);
        const int events = form->Partita->EventsCount();
        form->SetActivePlayer(PanelOf(player));
        QVERIFY(form->ActivePlayer());

        QKeyEvent press(QEvent::KeyPress, key, modifiers, scanCode, 0, nativeState);
        QApplication::sendEvent(form->focusWidget() ? form->focusWidget() : form.get(), &press);
        QCOMPARE(player->Counter(counter) - before, change);
        QCOMPARE(form->Partita->EventsCount() - events, change == 0 ? 0 : 1);
    }

    // A recording that fails is told once and the key goes no further: a key press that no control
    // takes climbs from the control that had it through every parent to the window.
    void failingRecordingIsReportedOnce() {
        auto form = ShowWithGame(GameInPlay());
        QVERIFY(form);
        TQXPlayer* player = form->Partita->Team()->Players(0);
        form->SetActivePlayer(PanelOf(player));
        QWidget* control = DeepestChild(PanelOf(player));
        QVERIFY(control->window() == form.get() && control->parentWidget() != form.get());
        const int events = form->Partita->EventsCount();
        // a view of the player that fails on the change makes its recording raise
        int recordings = 0;
        player->OnChange = [&recordings](TVaultObject*) {
            ++recordings;
            throw Exception(QStringLiteral("The counter is locked"));
        };
        m_dialogs.ExpectMessage(mrOk, QStringLiteral("The counter is locked"));

        QKeyEvent press(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, XKeyDigit2, 0, 0, QStringLiteral("2"));
        const bool taken = QApplication::sendEvent(control, &press);
        QCOMPARE(recordings, 1);
        QVERIFY(m_dialogs.VerifyDone());
        QCOMPARE(m_dialogs.Messages().size(), 1);
        QCOMPARE(form->Partita->EventsCount(), events);
        // the statistic key goes to no control
        QVERIFY(taken);

        // the next key press, at the same address, is a key press of its own
        player->OnChange = nullptr;
        const int before = player->Counter(QStringLiteral("OK_T2"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_2, Qt::NoModifier, XKeyDigit2, 0, 0,
                          QStringLiteral("2"));
        QApplication::sendEvent(control, &release);
        QVERIFY(QApplication::sendEvent(control, &press));
        QCOMPARE(player->Counter(QStringLiteral("OK_T2")), before + 1);
        QCOMPARE(form->Partita->EventsCount(), events + 1);
    }

    // A held key repeats its press: only the first one counts, for the clock and the statistics.
    void heldKeyActsOnce_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("recorded");
        QTest::newRow("space bar") << int(Qt::Key_Space) << 65u << true << 0;
        QTest::newRow("statistic key") << int(Qt::Key_2) << XKeyDigit2 << false << 1;
        QTest::newRow("statistic key with Shift") << int(Qt::Key_At) << XKeyDigit2 << false << -1;
    }

    void heldKeyActsOnce() {
        QFETCH(int, key);
        QFETCH(quint32, scanCode);
        QFETCH(bool, running);
        QFETCH(int, recorded);
        auto form = ShowWithGame(GameInPlay());
        QVERIFY(form);
        TQXPlayer* player = form->Partita->Team()->Players(0);
        // two to take back from
        Record(player, QStringLiteral("OK_T2"), 1);
        Record(player, QStringLiteral("OK_T2"), 1);
        form->SetActivePlayer(PanelOf(player));
        const int events = form->Partita->EventsCount();
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_At ? Qt::ShiftModifier : Qt::NoModifier;
        const quint32 nativeState = key == Qt::Key_At ? XShiftMask : 0;
        QWidget* control = DeepestChild(PanelOf(player));
        // as the keyboard sends a key held down: the press, then a repeated release and press per repeat
        const auto send = [&](QEvent::Type type, bool repeat) {
            QKeyEvent event(type, key, modifiers, scanCode, 0, nativeState, QString(), repeat);
            QApplication::sendEvent(control, &event);
        };
        send(QEvent::KeyPress, false);
        for (int i = 0; i < 3; ++i) {
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        send(QEvent::KeyRelease, false);
        QCOMPARE(form->Partita->Timer_active(), running);
        QCOMPARE(player->Counter(QStringLiteral("OK_T2")), 2 + recorded);
        // one press, one event: the clock's start, the statistic or its take-back
        QCOMPARE(form->Partita->EventsCount() - events, 1);
    }

    // Without an active panel letters do nothing; the space bar still runs the clock.
    void spaceTogglesTheClock() {
        auto form = ShowWithGame(GameInPlay());
        QVERIFY(form);
        const int events = form->Partita->EventsCount();
        PressKey(*form, Qt::Key_D);
        QCOMPARE(form->Partita->EventsCount(), events);

        // the window's clock ticks the running game down a second at a time, a stopped one not at all
        const int full = Seconds(form->Partita->GetCurrentQuarter()->Timer());
        emit form->Timer->timeout({});
        QCOMPARE(Seconds(form->Partita->GetCurrentQuarter()->Timer()), full);
        PressKey(*form, Qt::Key_Space);
        QVERIFY(form->Partita->Timer_active());
        emit form->Timer->timeout({});
        emit form->Timer->timeout({});
        QCOMPARE(Seconds(form->Partita->GetCurrentQuarter()->Timer()), full - 2);
        PressKey(*form, Qt::Key_Space);
        QVERIFY(!form->Partita->Timer_active());

        // a game whose line-up is not complete refuses the start
        TVaultPtr<TQXGame> unready = MakeGame(7, 7);
        unready->SetDoubleTeam(true);
        form->CloseGame();
        form->Partita = std::move(unready);
        form->BuildWorkspace(form->Partita->Team(), form->Partita->Opponents());
        PressKey(*form, Qt::Key_Space);
        QVERIFY(!form->Partita->Timer_active());
    }

    void settingsPaneSwallowsKeys() {
        auto form = ShowWithGame(GameInPlay());
        QVERIFY(form);
        TQXPlayer* player = form->Partita->Team()->Players(0);
        form->SetActivePlayer(PanelOf(player));
        form->svSettings->Open();

        PressKey(*form, Qt::Key_Space);
        PressKey(*form, Qt::Key_2, Qt::NoModifier, XKeyDigit2);
        QVERIFY(!form->Partita->Timer_active());
        QCOMPARE(player->Counter(QStringLiteral("OK_T2")), 0);

        form->svSettings->Close();
        PressKey(*form, Qt::Key_2, Qt::NoModifier, XKeyDigit2);
        QCOMPARE(player->Counter(QStringLiteral("OK_T2")), 1);
        PressKey(*form, Qt::Key_Space);
        QVERIFY(form->Partita->Timer_active());
    }

    // Which commands stay available while the clock runs; the rules follow the game by themselves
    // when the model stops the clock.
    void enabledRulesWhileTheClockRuns() {
        // every producer there, so that no command is hidden
        for (const TQXExportKind kind : {TQXExportKind::HTML, TQXExportKind::Spreadsheet})
            QXExports::RegisterExport(kind, [](const TQXExportRequest&) {});
        for (const TQXGameView view : {TQXGameView::Chronology, TQXGameView::Analysis})
            QXExports::RegisterGameView(view, [](const TQXGameViewRequest&) {});
        const auto unregister = qScopeGuard([] {
            for (const TQXExportKind kind : {TQXExportKind::HTML, TQXExportKind::Spreadsheet})
                QXExports::RegisterExport(kind, {});
            for (const TQXGameView view : {TQXGameView::Chronology, TQXGameView::Analysis})
                QXExports::RegisterGameView(view, {});
        });
        TVaultPtr<TQXGame> game = GameInPlay();
        game->SetUseShootingMap(true);
        auto form = ShowWithGame(std::move(game));
        QVERIFY(form);
        // the command and whether it stays available while the clock runs
        const QList<std::pair<TAction*, bool>> commands{{form->acNuovaPartita, false},
                                                        {form->acApriPartita, false},
                                                        {form->acSalva, false},
                                                        {form->acSalvaCome, false},
                                                        {form->acChiudi, false},
                                                        {form->acEditPartita, false},
                                                        {form->acReset, false},
                                                        {form->acCronologia, false},
                                                        {form->acAnalisi, false},
                                                        {form->actnInversioneCampo, false},
                                                        {form->actnRiepilogoMappe, false},
                                                        {form->acPublish, false},
                                                        {form->acSpreadsheet, false},
                                                        {form->acHelp, false},
                                                        {form->acUscita, true},
                                                        {form->acInfo, true},
                                                        {form->acMenu, true},
                                                        {form->acSettings, true},
                                                        {form->acTuttoSchermo, true},
                                                        {form->acAppereanceNew, true}};
        for (const auto& [command, whileRunning] : commands)
            QVERIFY2(command->isEnabled(), qPrintable(command->objectName() + " stopped"));

        PressKey(*form, Qt::Key_Space);
        QVERIFY(form->Partita->Timer_active());
        for (const auto& [command, whileRunning] : commands)
            QVERIFY2(command->isEnabled() == whileRunning, qPrintable(command->objectName() + " running"));

        // a player sent off stops the clock in the model: the commands come back without a key
        QXEventi::CreaEventoPlayerCambiaStatus(form->Partita->Team()->Players(0), sgEspulso,
                                               form->Partita->GetCurrentQuarter());
        QVERIFY(!form->Partita->Timer_active());
        QCoreApplication::processEvents();
        for (const auto& [command, whileRunning] : commands)
            QVERIFY2(command->isEnabled(), qPrintable(command->objectName() + " stopped by the game"));
    }

    void enabledRulesOfTheGame() {
        auto form = ShowWithGame(TVaultPtr<TQXGame>());
        QVERIFY(form);
        // no game: only what needs none
        QVERIFY(form->acNuovaPartita->isEnabled());
        QVERIFY(form->acApriPartita->isEnabled());
        QVERIFY(!form->acSalva->isEnabled());
        QVERIFY(!form->acReset->isEnabled());

        TVaultPtr<TQXGame> game = MakeGame(7, 0);
        game->SetDoubleTeam(false);
        game->SetUseShootingMap(false);
        form->Partita = std::move(game);
        form->UpdateActions();
        QVERIFY(form->acSalva->isEnabled());
        // a game not started yet has nothing to reset; one team cannot be switched; no map
        QVERIFY(!form->acReset->isEnabled());
        QVERIFY(!form->actnInversioneCampo->isEnabled());
        QVERIFY(!form->actnRiepilogoMappe->isEnabled());
    }

    // An export without its producer is hidden and out of the menu; once one is registered the
    // command asks for the template and hands it the game.
    void exportsFollowTheirProducer() {
        struct TRun {
            TQXGame* Game;
            QString NomeFile;
            int TemplateIndex;
        };
        QList<TRun> runs;
        QXExports::RegisterExport(TQXExportKind::Spreadsheet, [&runs](const TQXExportRequest& request) {
            QVERIFY(QApplication::overrideCursor());
            runs << TRun{request.Game, request.NomeFile, request.TemplateIndex};
        });
        auto form = ShowWithGame(GameInPlay());
        QVERIFY(form);
        form->SetNomeFile(m_home.filePath(QStringLiteral("Final.qxgame")));

        QVERIFY(form->acSpreadsheet->isVisible());
        QVERIFY(!form->acPublish->isVisible());
        QStringList menu;
        TButtonCategories& categories = form->catMenuItems->Categories();
        for (int c = 0; c < categories.Count(); ++c)
            for (int i = 0; i < categories.Items(c)->Items().Count(); ++i)
                if (QAction* action = categories.Items(c)->Items().Items(i)->Action())
                    menu << action->objectName();
        QVERIFY(menu.contains(QStringLiteral("acSpreadsheet")));
        QVERIFY(!menu.contains(QStringLiteral("acPublish")));

        m_dialogs.ExpectSelectOption(-1, QStringLiteral("spreadsheet template"));
        form->acSpreadsheet->trigger();
        QVERIFY(runs.isEmpty());
        QVERIFY(!QApplication::overrideCursor());

        m_dialogs.ExpectSelectOption(1, QStringLiteral("spreadsheet template"));
        form->acSpreadsheet->trigger();
        QCOMPARE(m_dialogs.Log().last().SelectOption.HelpContext, 130);
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs[0].Game, form->Partita.get());
        QCOMPARE(runs[0].NomeFile, form->NomeFile());
        QCOMPARE(runs[0].TemplateIndex, 1);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(m_dialogs.VerifyDone());
        QXExports::RegisterExport(TQXExportKind::Spreadsheet, {});
    }

    // Every export has its item in the "Report" category, each with a caption of its own, and the
    // scout's click there runs it.
    void reportMenuReachesEveryExport() {
        QList<TQXExportKind> runs;
        const QList<TQXExportKind> kinds{TQXExportKind::HTML, TQXExportKind::Spreadsheet, TQXExportKind::PDF,
                                         TQXExportKind::Office, TQXExportKind::FO};
        for (const TQXExportKind kind : kinds)
            QXExports::RegisterExport(kind, [&runs, kind](const TQXExportRequest&) { runs << kind; });
        const auto unregister = qScopeGuard([&kinds] {
            for (const TQXExportKind kind : kinds)
                QXExports::RegisterExport(kind, {});
        });
        auto form = ShowWithGame(GameInPlay());
        QVERIFY(form);
        form->SetNomeFile(m_home.filePath(QStringLiteral("Final.qxgame")));
        const QList<QAction*> report = MenuCategory(*form, QStringLiteral("Report"));
        QCOMPARE(report, (QList<QAction*>{form->acPublish, form->acSpreadsheet, form->acPDFStamp,
                                          form->acOffice, form->acPdf}));
        QSet<QString> captions;
        for (const QAction* action : report)
            captions << action->text();
        QCOMPARE(captions.size(), report.size());

        form->SVMenu->SetUseAnimation(false);
        const QList<std::pair<TAction*, TQXExportKind>> commands{{form->acOffice, TQXExportKind::Office},
                                                                 {form->acPdf, TQXExportKind::FO}};
        for (const auto& [command, kind] : commands) {
            form->acMenu->trigger();
            QVERIFY(form->SVMenu->Opened());
            m_dialogs.ExpectSelectOption(0);
            ClickMenuItem(*form, command);
            QVERIFY(m_dialogs.VerifyDone());
            QCOMPARE(runs.size(), 1);
            QCOMPARE(runs.takeFirst(), kind);
        }

        // while the clock runs they wait with the other exports
        PressKey(*form, Qt::Key_Space);
        QVERIFY(form->Partita->Timer_active());
        form->acMenu->trigger();
        ClickMenuItem(*form, form->acOffice);
        QVERIFY(runs.isEmpty());
    }

    // Every export's template choice and the Reset question offer Help, and each opens its page in
    // both languages the help is written in (the HTML page and the XSL-FO document have contexts of
    // their own, the other exports share one).
    void helpButtonsOfTheCommandsOpenAPage() {
        const QList<TQXExportKind> kinds{TQXExportKind::HTML, TQXExportKind::FO, TQXExportKind::Spreadsheet,
                                         TQXExportKind::PDF, TQXExportKind::Office};
        for (const TQXExportKind kind : kinds)
            QXExports::RegisterExport(kind, [](const TQXExportRequest&) {});
        const auto unregister = qScopeGuard([&kinds] {
            for (const TQXExportKind kind : kinds)
                QXExports::RegisterExport(kind, {});
        });
        auto form = ShowWithGame(GameInPlay());
        QVERIFY(form);
        form->SetNomeFile(m_home.filePath(QStringLiteral("Final.qxgame")));
        const QList<std::pair<TAction*, int>> commands{{form->acPublish, 1250},
                                                       {form->acPdf, 1240},
                                                       {form->acSpreadsheet, 130},
                                                       {form->acPDFStamp, 130},
                                                       {form->acOffice, 130}};
        QList<std::pair<QString, int>> asked;
        for (const auto& [command, context] : commands) {
            m_dialogs.ExpectSelectOption(-1);
            command->trigger();
            QCOMPARE(m_dialogs.Log().last().SelectOption.HelpContext, context);
            asked.append({command->objectName(), context});
        }
        m_dialogs.ExpectMessage(mrNo);
        form->acReset->trigger();
        QVERIFY(m_dialogs.VerifyDone());
        QVERIFY(form->Partita->IsStarted());
        asked.append({form->acReset->objectName(), m_dialogs.Messages().last().HelpCtx});

        Helplens::SetContextHook(QXHelpContexts::HelpPageForContext);
        for (const QString& language : {QStringLiteral("ENG"), QStringLiteral("ITA")}) {
            const QString index = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../data/MarkDownHelp/") + language +
                                  QStringLiteral("/Help.md");
            for (const auto& [command, context] : asked)
                QVERIFY2(!Helplens::FindTopicFile(index, context, QString()).isEmpty(),
                         qPrintable(QStringLiteral("%1 %2: context %3").arg(language, command).arg(context)));
        }
    }

    // The office export's template choice names the document with the menu's own word for it, in every
    // language: the French menu exports a "document bureautique", so the choice says "bureautique" too,
    // and a language that writes "Office" with a capital writes it so in both.
    void officeChoiceNamesTheDocumentAsTheMenuDoes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("word");
        QTest::newRow("ENG") << "ENG"
                             << "office";
        QTest::newRow("ITA") << "ITA"
                             << "office";
        QTest::newRow("DEU") << "DEU"
                             << "Office";
        QTest::newRow("ESP") << "ESP"
                             << "Office";
        QTest::newRow("FRA") << "FRA"
                             << "bureautique";
        QTest::newRow("PTG") << "PTG"
                             << "Office";
    }
    void officeChoiceNamesTheDocumentAsTheMenuDoes() {
        QFETCH(QString, code);
        QFETCH(QString, word);
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(code), false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        QXExports::RegisterExport(TQXExportKind::Office, [](const TQXExportRequest&) {});
        const auto unregister = qScopeGuard([] { QXExports::RegisterExport(TQXExportKind::Office, {}); });
        auto form = ShowWithGame(GameInPlay());
        QVERIFY(form);
        form->SetNomeFile(m_home.filePath(QStringLiteral("Final.qxgame")));
        form->SVMenu->SetUseAnimation(false);
        form->acMenu->trigger();
        m_dialogs.ExpectSelectOption(-1);
        ClickMenuItem(*form, form->acOffice);
        QVERIFY(m_dialogs.VerifyDone());
        const QString menu = form->acOffice->text().remove(u'&');
        const QString title = m_dialogs.Log().last().SelectOption.Title;
        static const QRegularExpression nonWord(QStringLiteral("\\W+"));
        QVERIFY2(menu.split(nonWord).contains(word), qPrintable(menu));
        QVERIFY2(title.split(nonWord).contains(word), qPrintable(code + QStringLiteral(": ") + title));
    }

    // Reset asks first in the real message box, where Enter keeps the game (No is the default); only
    // the scout's Yes resets it.
    void resetKeepsTheGameOnEnter_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("reset");
        QTest::newRow("enter") << int(Qt::Key_Return) << false;
        QTest::newRow("y for yes") << int(Qt::Key_Y) << true;
    }
    void resetKeepsTheGameOnEnter() {
        QFETCH(int, key);
        QFETCH(bool, reset);
        auto form = ShowWithGame(GameInPlay());
        QVERIFY(form);
        TQXPlayer* player = form->Partita->Team()->Players(0);
        Record(player, QStringLiteral("OK_T2"));
        QCOMPARE(player->Total_Points(), 2);
        const std::shared_ptr<TNVXDialogService> scripted =
            TNVXDialogService::SetCurrent(std::make_shared<TNVXStandardDialogService>());
        const auto restore = qScopeGuard([&scripted] { TNVXDialogService::SetCurrent(scripted); });
        QString focused;
        QStringList buttons;
        TModalCloser closer([&](QDialog& box) {
            for (const QAbstractButton* button : box.findChildren<QAbstractButton*>())
                if (button->isVisible()) buttons << button->objectName();
            QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
            focused = target->objectName();
            QTest::keyClick(target, Qt::Key(key));
        });
        form->acReset->trigger();
        QVERIFY(closer.Acted());
        QVERIFY2(buttons.contains(QStringLiteral("HelpButton")), qPrintable(buttons.join(u',')));
        QCOMPARE(focused, QStringLiteral("NoButton"));
        QCOMPARE(player->Total_Points(), reset ? 0 : 2);
        QCOMPARE(form->Partita->EventsCount() == 0, reset);
    }

    // Every command but the menu's own closes the open menu pane; the menu timer closes it too.
    void menuPaneCloses() {
        auto form = ShowWithGame(GameInPlay());
        QVERIFY(form);
        form->SVMenu->SetUseAnimation(false);
        PanelFixture::Render(form.get(), QStringLiteral("main-menu-closed"));
        form->acMenu->trigger();
        QVERIFY(form->SVMenu->Opened());
        PanelFixture::Render(form.get(), QStringLiteral("main-menu-open"));
        form->acTuttoSchermo->trigger();
        QVERIFY(!form->SVMenu->Opened());
        form->acTuttoSchermo->trigger();

        form->acMenu->trigger();
        QVERIFY(form->SVMenu->Opened());
        form->acSettings->trigger();
        QVERIFY(!form->SVMenu->Opened());
        QVERIFY(form->svSettings->Opened());
        form->acMenu->trigger();
        QVERIFY(!form->svSettings->Opened());
        QVERIFY(form->SVMenu->Opened());
        emit form->MenuTimer->timeout({});
        QVERIFY(!form->SVMenu->Opened());
    }

    // Over a menu item the cursor says whether its command can run; a disabled item shows no hint.
    void menuCursorFollowsTheCommand() {
        auto form = ShowWithGame(GameInPlay());
        QVERIFY(form);
        form->SVMenu->SetUseAnimation(false);
        form->acMenu->trigger();
        PressKey(*form, Qt::Key_Space);
        QVERIFY(!form->acSalva->isEnabled());
        QWidget* viewport = form->catMenuItems->viewport();
        const auto itemCentre = [&form](QAction* action) {
            TButtonCategories& categories = form->catMenuItems->Categories();
            for (int c = 0; c < categories.Count(); ++c)
                for (int i = 0; i < categories.Items(c)->Items().Count(); ++i)
                    if (TButtonItem* item = categories.Items(c)->Items().Items(i); item->Action() == action)
                        return form->catMenuItems->GetButtonRect(item).center();
            return QPoint(-1, -1);
        };
        const auto moveTo = [viewport](QPoint at) {
            QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
            return viewport->cursor().shape();
        };
        QCOMPARE(moveTo(itemCentre(form->acSalva)), Qt::ForbiddenCursor);
        QCOMPARE(moveTo(itemCentre(form->acUscita)), Qt::PointingHandCursor);
        QCOMPARE(moveTo(itemCentre(form->acSalva)), Qt::ForbiddenCursor);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(viewport, &leave);
        QCOMPARE(moveTo(QPoint(viewport->width() / 2, viewport->height() - 1)), Qt::ArrowCursor);

        // (a hint once shown fades out slowly: the disabled item comes first)
        const auto hintShown = [viewport](QPoint at) {
            QHelpEvent hint(QEvent::ToolTip, at, viewport->mapToGlobal(at));
            QApplication::sendEvent(viewport, &hint);
            return QToolTip::isVisible();
        };
        QVERIFY(!hintShown(itemCentre(form->acSalva)));
        QVERIFY(hintShown(itemCentre(form->acUscita)));
    }

    // The team of a command: asked for in a two-team game only.
    void chooseTeam_data() {
        QTest::addColumn<bool>("doubleTeam");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("team");
        QTest::newRow("one team, no question") << false << -2 << "Lions";
        QTest::newRow("two teams, the own") << true << 0 << "Lions";
        QTest::newRow("two teams, the opponents") << true << 1 << "Tigers";
        QTest::newRow("two teams, cancelled") << true << -1 << "";
    }

    void chooseTeam() {
        QFETCH(bool, doubleTeam);
        QFETCH(int, answer);
        QFETCH(QString, team);
        TVaultPtr<TQXGame> game = GameInPlay();
        game->SetDoubleTeam(doubleTeam);
        auto form = ShowWithGame(std::move(game));
        QVERIFY(form);
        if (answer != -2) m_dialogs.ExpectSelectOption(answer, QStringLiteral("Team selection"));
        TQXTeam* chosen = form->ChooseTeam();
        QCOMPARE(chosen ? chosen->Description() : QString(), team);
        QVERIFY(m_dialogs.VerifyDone());
    }

    // The first idle pass opens the game document named first on the command line, its extension in
    // any case; anything else is left alone.
    void firstIdlePassOpensTheCommandLineGame_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("opened");
        QTest::newRow("capital extension") << "FINAL.QXGAME" << true;
        QTest::newRow("team document") << "final.qxteam" << false;
        QTest::newRow("no argument") << "" << false;
    }

    void firstIdlePassOpensTheCommandLineGame() {
        QFETCH(QString, argument);
        QFETCH(bool, opened);
        QTemporaryDir folder;
        TVaultPtr<TQXGame> saved = GameInPlay();
        const QString fileName = argument.isEmpty() ? QString() : folder.filePath(argument);
        if (!fileName.isEmpty()) saved->SaveToFile(fileName);

        TErrorRecorder errors;
        TfmMain form;
        const QString nomeFile = form.NomeFile();
        form.CommandLine = fileName.isEmpty() ? QStringList() : QStringList{fileName};
        // the game lacks what play needs (its competition, its place): the scout is told, and it opens
        // in the set-up dialog, which the scout leaves
        std::optional<TModalCloser> closer;
        if (opened) m_dialogs.ExpectMessage(mrOk, QStringLiteral("\"Competition\""));
        if (opened)
            closer.emplace([](QDialog& shown) {
                auto* dialog = qobject_cast<TfmInput*>(&shown);
                QVERIFY(dialog);
                dialog->CancelPage();
                dialog->Abandon();
            });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCoreApplication::processEvents();
        QVERIFY(!form.FFirstTime);
        if (!opened) {
            QVERIFY(!form.Partita);
            QCOMPARE(form.NomeFile(), nomeFile);
            return;
        }
        QVERIFY(closer->Acted());
        QVERIFY(m_dialogs.VerifyDone());
        QVERIFY(form.Partita);
        QCOMPARE(form.NomeFile(), fileName);
        QCOMPARE(form.Partita->Team()->Description(), QStringLiteral("Lions"));
        // the workspace is built and the commands follow the open game
        QVERIFY(PanelOf(form.Partita->Team()->Players(0)));
        QVERIFY(form.acSalva->isEnabled());
        QVERIFY(errors.Messages().isEmpty());
    }
};

// The application object of the program: an error that reaches it is shown through the dialogs.
int main(int argc, char* argv[]) {
    TCourtlogApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestFMainCommands test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_FMainCommands.moc"
