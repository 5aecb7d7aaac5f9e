#include "app/main/FMainModern.h"

#include "app/shell/CourtlogLib.h"
#include "app/live/FMappaTiro.h"
#include "app/live/FPlayer.h"
#include "app/shell/FStyleSelector.h"
#include "app/help/Helplens.h"
#include "app/config/QXConfig.h"
#include "app/main/QXExports.h"
#include "app/config/QXKeyMap.h"
#include "app/shell/QXUtils.h"
#include "controls/inputdialogs/FNVXAbout.h"
#include "controls/icons/FontPictoList.h"
#include "controls/base/NVXActions.h"
#include "controls/bars/NVXCategoryButtons.h"
#include "controls/base/NVXGuard.h"
#include "controls/base/NVXToolTips.h"
#include "controls/base/NVXModalResult.h"
#include "controls/edits/NVXSplitView.h"
#include "core/NVMultiLanguage.h"
#include "databinding/actions/NVXMenus.h"
#include "model/MScoring.h"
#include "model/QXConsts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>
#include <QToolTip>

#include <iterator>
#include <tuple>

// The commands of the main window, its keys, its clock and its menu pane.

namespace {

struct TActionEntry {
    TAction* TfmMain::*Member;
    const char* Name;
    const char* Caption;
    const char* Hint;
    const char* Shortcut;
    const char* Icon;
};

// The commands of the window, in the order of the menu.
constexpr TActionEntry kMainActions[] = {
    {&TfmMain::acNuovaPartita, "acNuovaPartita", "New...", "New game", "Ctrl+N", "file"},
    {&TfmMain::acApriPartita, "acApriPartita", "Open...", "Open saved game...", "Ctrl+O", "folder-download"},
    {&TfmMain::acSalva, "acSalva", "Save", "Save game", "Ctrl+S", "content-save"},
    {&TfmMain::acSalvaCome, "acSalvaCome", "Save as...", "Save as...", "", "content-save-edit"},
    {&TfmMain::acChiudi, "acChiudi", "Close", "Close game", "", "close-circle"},
    {&TfmMain::acEditPartita, "acEditPartita", "Edit...", "Edit game...", "Ctrl+E", "file-document-edit"},
    {&TfmMain::acReset, "acReset", "Reset", "Reset game", "", "close"},
    {&TfmMain::acCronologia, "acCronologia", "Events history", "Show game events history", "", "history"},
    {&TfmMain::acAnalisi, "acAnalisi", "Game analysis", "Game analysis with graphs", "", "chart-bar"},
    {&TfmMain::actnInversioneCampo, "actnInversioneCampo", "Switch teams",
     "Switch view of teams on the court", "", "sync"},
    {&TfmMain::actnRiepilogoMappe, "actnRiepilogoMappe", "Shoots-map", "Show the shoots-map of the team",
     "F9", "basketball-hoop-outline"},
    {&TfmMain::acPublish, "acPublish", "Export in HTML...", "Export in HTML...", "F7", "language-html5"},
    {&TfmMain::acSpreadsheet, "acSpreadsheet", "Export as spreadsheet...", "Export as spreadsheet...", "F8",
     "file-excel"},
    {&TfmMain::acPDFStamp, "acPDFStamp", "Export in PDF...", "Export in PDF...", "F6", "file-pdf-box"},
    {&TfmMain::acOffice, "acOffice", "Export as office document...", "Export as office document...", "",
     "file-move"},
    // beside the stamped PDF in the menu: its own caption tells the two apart
    {&TfmMain::acPdf, "acPdf", "Export in PDF (XSL-FO)...", "Export in PDF (XSL-FO)...", "", "file-pdf"},
    {&TfmMain::acHelp, "acHelp", "Contents", "Open the help Guide", "F1", "help-circle"},
    {&TfmMain::acInfo, "acInfo", "About...", "About", "", "information"},
    {&TfmMain::acUscita, "acUscita", "Quit", "Quit", "Alt+F4", "power"},
    {&TfmMain::acMenu, "acMenu", "Main menu", "Main menu", "", "menu"},
    {&TfmMain::acSettings, "acSettings", "Settings", "Open Settings Menu", "", "cog-outline"},
    {&TfmMain::acTuttoSchermo, "acTuttoSchermo", "Fullscreen", "Fullscreen On/Off", "F11", "fullscreen"},
    {&TfmMain::acAppereanceNew, "acAppereanceNew", "Change theme", "Change theme (Light/Dark)", "",
     "theater"},
};

// The commands of the settings pane.
constexpr TActionEntry kSettingsActions[] = {
    {&TfmMain::acFont, "acFont", "Font", "", "", "format-font"},
    {&TfmMain::acLanguage, "acLanguage", "Language/Country", "", "", "globe-model"},
    {&TfmMain::acColors, "acColors", "Colors", "", "", "format-color-fill"},
    {&TfmMain::acShootingMap, "acShootingMap", "Shooting map", "", "", "basketball-hoop-outline"},
    {&TfmMain::acBack, "acBack", "Back to settings...", "", "", "arrow-left-thick"},
    {&TfmMain::acApplyFont, "acApplyFont", "Apply", "", "", "check"},
    {&TfmMain::acApplyCountry, "acApplyCountry", "Apply", "", "", "check"},
    {&TfmMain::acApplyColor, "acApplyColor", "Apply", "", "", "check"},
    {&TfmMain::acApplyShootingMap, "acApplyShootingMap", "Apply", "", "", "check"},
    {&TfmMain::acResetColors, "acResetColors", "Reset", "", "", "sync"},
};

// The exports and their commands.
struct TExportCommand {
    TAction* TfmMain::*Member;
    TQXExportKind Kind;
};
constexpr TExportCommand kExports[] = {
    {&TfmMain::acPublish, TQXExportKind::HTML}, {&TfmMain::acSpreadsheet, TQXExportKind::Spreadsheet},
    {&TfmMain::acPDFStamp, TQXExportKind::PDF}, {&TfmMain::acOffice, TQXExportKind::Office},
    {&TfmMain::acPdf, TQXExportKind::FO},
};

// The window's key fields, in the order of the statistic keys' table.
constexpr quint16 TfmMain::*kKeyFields[] = {
    &TfmMain::Key_OK_T2, &TfmMain::Key_OK_T3, &TfmMain::Key_OK_T1,  &TfmMain::Key_KO_T2, &TfmMain::Key_KO_T3,
    &TfmMain::Key_KO_T1, &TfmMain::Key_OK_RO, &TfmMain::Key_OK_DEF, &TfmMain::Key_OK_ST, &TfmMain::Key_OK_AST,
    &TfmMain::Key_KO_PF, &TfmMain::Key_KO_TF, &TfmMain::Key_KO_TO,
};
static_assert(std::size(kKeyFields) == std::tuple_size_v<QXKeyMap::TKeyTable>);

// A file name is a game or a team document by its extension, in whatever case it is written.
bool HasExtension(const QString& fileName, const QString& extension) {
    return fileName.endsWith(u'.' + extension, Qt::CaseInsensitive);
}

// The events the main window watches besides its own, through one filter of the application: every
// key press (the scout's keys reach whichever control has the focus), the window's first showing, the
// mouse over the menu items and entering the settings pane. The filter sees events while the window
// is being destroyed too, so it compares pointers it holds itself and reaches the window only for an
// event of its own.
class TMainCommandsFilter : public QObject {
public:
    explicit TMainCommandsFilter(TfmMain* form) : QObject(form), m_form(form), m_window(form) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        return NVXGuard::RunOr(false, [&] { return filter(watched, event); });
    }

private:
    bool filter(QObject* watched, QEvent* event);
    bool keyPress(QWidget* receiver, QKeyEvent* event);
    void firstShow();
    void menuMouseMove(const QPoint& pos);

    TfmMain* m_form;
    QWidget* m_window;
    bool m_shown = false;
    // A key press no control takes is passed from the control that had it to each of its parents in
    // turn, and the filter sees the same event again at every one: the key press being passed up and
    // the widget it reached last, so that it is answered only where it arrived first.
    const QEvent* m_keyPress = nullptr;
    QPointer<QWidget> m_keyReached;
    QPointer<TNVCategoryButtons> m_menu;
    QPointer<QWidget> m_menuViewport;
    QPointer<QWidget> m_settingsPane;
    QPointer<QTimer> m_settingsTimer;
};

// The item of the menu pane under the mouse, when it is bound to an action.
QAction* MenuActionAt(TNVCategoryButtons* menu, const QPoint& pos) {
    TButtonItem* item = menu->GetButtonAt(pos);
    return item ? item->Action() : nullptr;
}

bool TMainCommandsFilter::filter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) {
        // only the keys of this window: a modal dialog's keys are its own
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != m_window) return false;
        if (type == QEvent::KeyPress) return keyPress(widget, static_cast<QKeyEvent*>(event));
        // the next key press starts here, whatever address it is given
        m_keyPress = nullptr;
        return false;
    }
    if (watched == m_window && type == QEvent::Show && !m_shown) {
        m_shown = true;
        firstShow();
    } else if (watched == m_menuViewport && m_menuViewport) {
        if (type == QEvent::MouseMove) {
            menuMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        } else if (type == QEvent::Leave) {
            m_menu->SetCursor(Qt::ArrowCursor);
        } else if (type == QEvent::ToolTip) {
            // a disabled item shows no hint
            QAction* action = MenuActionAt(m_menu, static_cast<QHelpEvent*>(event)->pos());
            if (action && !action->isEnabled()) {
                QToolTip::hideText();
                return true;
            }
        }
    } else if (watched == m_settingsPane && m_settingsPane && type == QEvent::Enter && m_settingsTimer) {
        m_settingsTimer->stop();
    }
    return false;
}

// The window's keys, once per key press. A key whose recording fails has been reported and counts as
// taken: it was the scout's statistic key, and must not reach a control as well.
bool TMainCommandsFilter::keyPress(QWidget* receiver, QKeyEvent* event) {
    if (event == m_keyPress && m_keyReached && receiver == m_keyReached->parentWidget()) {
        m_keyReached = receiver;
        return false;
    }
    m_keyPress = event;
    m_keyReached = receiver;
    bool taken = true;
    NVXGuard::Run([&] { taken = m_form->FormKeyDown(event); });
    return taken;
}

// Before the cursor follows the hot item: the hand over an enabled item (the control's own), "no" over
// a disabled one, the arrow elsewhere.
void TMainCommandsFilter::menuMouseMove(const QPoint& pos) {
    QAction* action = MenuActionAt(m_menu, pos);
    m_menu->SetCursor(action && !action->isEnabled() ? Qt::ForbiddenCursor : Qt::ArrowCursor);
}

void TMainCommandsFilter::firstShow() {
    TfmMain* form = m_form;
    form->UpdateActions();
    // a command whose producer is missing leaves the menu, and a category left empty with it
    if (TNVCategoryButtons* menu = form->catMenuItems) {
        TButtonCategories& categories = menu->Categories();
        for (int c = categories.Count() - 1; c >= 0; --c) {
            TButtonCollection& items = categories.Items(c)->Items();
            for (int i = items.Count() - 1; i >= 0; --i)
                if (QAction* action = items.Items(i)->Action(); action && !action->isVisible())
                    items.Delete(i);
            if (items.Count() == 0) categories.Delete(c);
        }
        menu->ContentChanged();
        m_menu = menu;
        m_menuViewport = menu->viewport();
    }
    m_settingsPane = form->svSettings;
    m_settingsTimer = form->SettingsTimer;
    // the pane opens as wide as it was when it closed
    for (TNVXSplitView* pane : {form->SVMenu, form->svSettings})
        if (pane)
            QObject::connect(pane, &TNVXSplitView::closing, form, [pane] {
                if (pane->width() > pane->CompactWidth()) pane->SetOpenedWidth(pane->width());
            });
    if (form->pmRecent)
        form->pmRecent->OnHistoryItemClick = [form](QAction*, const QString& fileName) {
            NVXGuard::Run([form, &fileName] {
                form->ApriPartita(fileName);
                form->MenuTimer->start();
                form->UpdateActions();
            });
        };
    // the first idle pass, once the window is up
    QTimer::singleShot(0, form, NVXGuard::Slot([form] { form->ActionListUpdate(); }));
}

// The open game's clock runs: every command that changes the game waits.
bool ClockRuns(const TQXGame* game) {
    return game && game->Timer_active();
}

} // namespace

// --- the commands ----------------------------------------------------------------------------------------

namespace {

TAction* MakeAction(TfmMain* form, const TActionEntry& entry) {
    auto* action = new TAction(QString::fromLatin1(entry.Caption), form);
    action->setObjectName(QLatin1String(entry.Name));
    if (*entry.Hint) action->SetHint(QString::fromLatin1(entry.Hint));
    if (*entry.Shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(entry.Shortcut)));
    action->SetImageName(QString::fromLatin1(entry.Icon));
    // shortcuts work anywhere in the window
    form->addAction(action);
    form->*entry.Member = action;
    return action;
}

// The template choice of an export, then the export over the open game; cancelling does nothing.
void RunExport(TfmMain& form, TQXExportKind kind) {
    if (!form.EnsureGameDocument()) return;
    QString lines;
    QXConfig::GetTemplateList().GetSelectionList(QXExports::TemplateType(kind), lines);
    TSelectOptionRequest request;
    request.Options = lines;
    request.Font = form.font();
    request.Title = QXExports::ChoiceTitle(kind);
    request.HelpContext = QXExports::ChoiceHelpContext(kind);
    request.SelectedIndex = 0;
    const int index = TNVXDialogService::Current().SelectOption(request);
    if (index < 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto normalCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    QXExports::RunExport(kind, {&form, form.PartitaCorrente(), form.NomeFile(), index});
}

void RunGameView(TfmMain& form, TQXGameView view, TQXTeam* team) {
    // auto-save waits while a modal form works on the open game
    form.SuspendAutoSave();
    const auto resume = qScopeGuard([&form] { form.ResumeAutoSave(); });
    QXExports::RunGameView(view,
                           {&form, form.PartitaCorrente(), team, QFileInfo(form.NomeFile()).absolutePath()});
}

} // namespace

void TfmMain::CreateActions() {
    // The two icon lists hold the commands' pictures by name, and the menu's own two.
    const auto addIcon = [](TFontPictoList* list, const char* icon) {
        QXUtils::AddNamedIcon(*list, QLatin1String(icon));
    };
    FontPictoList = new TFontPictoList(this);
    FontPictoListSettings = new TFontPictoList(this);
    for (const TActionEntry& entry : kMainActions)
        addIcon(FontPictoList, entry.Icon);
    for (const char* icon : {"text-box-multiple", "basketball"})
        addIcon(FontPictoList, icon);
    for (const TActionEntry& entry : kSettingsActions)
        addIcon(FontPictoListSettings, entry.Icon);
    for (const TActionEntry& entry : kMainActions)
        MakeAction(this, entry)->SetImages(FontPictoList);
    for (const TActionEntry& entry : kSettingsActions)
        MakeAction(this, entry)->SetImages(FontPictoListSettings);
    if (CommandLine.isEmpty()) CommandLine = QCoreApplication::arguments().mid(1);

    // Every command but the menu's own closes the open menu pane first; the enabled rules are
    // recomputed after it.
    const auto on = [this](TAction* action, auto handler) {
        connect(action, &QAction::triggered, this, NVXGuard::Slot([this, action, handler] {
                    ActionListExecute(action);
                    handler();
                    UpdateActions();
                }));
    };
    on(acNuovaPartita, [this] {
        unsetCursor();
        NewGame();
    });
    on(acApriPartita, [this] {
        if (Partita) Partita->SetTimer_active(false);
        AskOpenDocument();
    });
    on(acSalva, [this] { SavePartita(Partita.get(), NomeFile()); });
    on(acSalvaCome, [this] {
        if (Partita) Partita->SetTimer_active(false);
        AskSaveGameAs();
    });
    on(acChiudi, [this] { CheckCloseGame(); });
    on(acEditPartita, [this] {
        EditGame(Partita.get(), NomeFile());
        if (Partita) BuildWorkspace(Partita->Team(), Partita->Opponents());
    });
    on(acReset, [this] {
        TMessageRequest question;
        question.Msg = QXConsts::MsgConfermaAzzeramento();
        question.DlgType = mtWarning;
        question.Buttons = TMsgDlgButtons{mbYes, mbNo, mbCancel, mbHelp};
        // Enter keeps the game: a reset cannot be undone
        question.DefaultButton = mbNo;
        question.HelpCtx = 1085;
        if (!Partita || TNVXDialogService::Current().MessageDlg(question) != mrYes) return;
        Partita->Reset();
        BuildWorkspace(FSquadraLeft, FSquadraRight);
    });
    on(acCronologia, [this] { RunGameView(*this, TQXGameView::Chronology, nullptr); });
    on(acAnalisi, [this] {
        if (TQXTeam* team = ChooseTeam()) RunGameView(*this, TQXGameView::Analysis, team);
    });
    on(actnInversioneCampo, [this] {
        if (!Partita) return;
        if (FSquadraLeft == Partita->Team())
            BuildWorkspace(Partita->Opponents(), Partita->Team());
        else
            BuildWorkspace(Partita->Team(), Partita->Opponents());
    });
    on(actnRiepilogoMappe, [this] {
        if (!Partita) return;
        TQXTeam* team =
            Partita->DoubleTeam() && Partita->UseShootingMap_Opponents() ? ChooseTeam() : Partita->Team();
        if (!team) return;
        TfmMappaTiro map(this);
        map.SetTeam(team);
        map.MostraMappaSquadra();
    });
    for (const TExportCommand& command : kExports)
        on(this->*command.Member, [this, kind = command.Kind] { RunExport(*this, kind); });
    on(acHelp, [] { Helplens::ApplicationHelpContext(100); });
    on(acInfo, [this] {
        ShowAbout();
        UpdateMainCaption();
    });
    on(acUscita, [this] { close(); });
    on(acMenu, [this] {
        if (svSettings->Opened()) svSettings->Close();
        SVMenu->SetOpened(!SVMenu->Opened());
        MenuTimer->stop();
    });
    on(acSettings, [this] {
        if (SVMenu->Opened()) SVMenu->Close();
        if (svSettings->Opened()) {
            ShowSettingsPage(nullptr, false);
            svSettings->Close();
        } else {
            svSettings->Open();
        }
        SettingsTimer->stop();
    });
    on(acTuttoSchermo, [this] {
        FFullScreen = !FFullScreen;
        if (FFullScreen)
            showFullScreen();
        else
            showMaximized();
    });
    on(acAppereanceNew, [this] { SelectStyle(); });

    // the settings pane's pages; choosing one keeps the pane open
    const auto page = [this, &on](TAction* action, QWidget* TfmMain::*sheet) {
        on(action, [this, sheet] {
            SettingsTimer->stop();
            ShowSettingsPage(this->*sheet, true);
        });
    };
    page(acFont, &TfmMain::tsFont);
    page(acLanguage, &TfmMain::tsCountry);
    page(acColors, &TfmMain::tsColors);
    page(acShootingMap, &TfmMain::tsShootingMap);
    on(acBack, [this] {
        SettingsTimer->stop();
        ShowSettingsPage(nullptr, false);
    });
    on(acApplyFont, [this] { ApplyFont(); });
    on(acApplyCountry, [this] { ApplyCountry(); });
    on(acApplyColor, [this] { ApplyColor(); });
    on(acApplyShootingMap, [this] { ApplyShootingMap(); });
    on(acResetColors, [this] { ResetColors(); });

    qApp->installEventFilter(new TMainCommandsFilter(this));
    // the hints of the live screen open beside the pointer, over the next panel's buttons and cells: a
    // click there is the scout's, never the tip's
    NVXToolTips::LetPressesThrough();
}

void TfmMain::ActionListExecute(TAction* action) {
    if (action == acMenu || !SVMenu || !SVMenu->Opened()) return;
    // Closed at once, not sliding: a command may bring up a modal dialog straight away, and it comes up
    // over the window as the scout will find it, not over the pane still lying across the court.
    const bool slides = SVMenu->UseAnimation();
    SVMenu->SetUseAnimation(false);
    SVMenu->Close();
    SVMenu->SetUseAnimation(slides);
}

void TfmMain::UpdateActions() {
    FActionsUpdatePending = false;
    TQXGame* game = Partita.get();
    // any change of the game (an event, a tick, a status) asks for the rules again, once per turn of
    // the event loop however many changes it makes
    if (game)
        game->OnChange = [this](TVaultObject*) {
            if (FActionsUpdatePending) return;
            FActionsUpdatePending = true;
            QTimer::singleShot(0, this, NVXGuard::Slot([this] {
                                   if (FActionsUpdatePending) UpdateActions();
                               }));
        };
    RefreshPanelsOnStatusChange();
    const bool running = ClockRuns(game);
    const bool freeToChange = !running;
    const bool gameStopped = game && !running;

    acNuovaPartita->setEnabled(freeToChange);
    acApriPartita->setEnabled(freeToChange);
    acHelp->setEnabled(freeToChange);
    for (TAction* action : {acSalva, acSalvaCome, acChiudi, acEditPartita, acCronologia, acAnalisi})
        action->setEnabled(gameStopped);
    acReset->setEnabled(gameStopped && game->IsStarted());
    actnInversioneCampo->setEnabled(gameStopped && game->DoubleTeam());
    actnRiepilogoMappe->setEnabled(gameStopped && game->UseShootingMap());
    for (const TExportCommand& command : kExports) {
        TAction* action = this->*command.Member;
        action->setVisible(QXExports::HasExport(command.Kind));
        action->setEnabled(gameStopped);
    }
    acPDFStamp->setEnabled(gameStopped && FPDFStampAvailable);
    acCronologia->setVisible(QXExports::HasGameView(TQXGameView::Chronology));
    acAnalisi->setVisible(QXExports::HasGameView(TQXGameView::Analysis));

    acApplyFont->setEnabled(ApplyFontEnabled());
    acApplyCountry->setEnabled(ApplyCountryEnabled());
    acApplyColor->setEnabled(ApplyColorEnabled());
    acApplyShootingMap->setEnabled(ApplyShootingMapEnabled());
}

void TfmMain::ActionListUpdate() {
    if (FFirstTime) {
        FFirstTime = false;
        // each step on its own: a failure is reported and the next one still runs
        if (!QXConfig::GetRegistry().HasStyleName()) NVXGuard::Run([this] { SelectStyle(); });
        NVXGuard::Run([] {
            const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            const QString samples = documents + QStringLiteral("/Courtlog/Samples");
            if (!documents.isEmpty() && !QDir(samples).exists()) QXUtils::ExtractSamples(samples);
        });
        NVXGuard::Run([this] {
            if (CommandLine.isEmpty() || !HasExtension(CommandLine.first(), QStringLiteral("qxgame"))) return;
            OpenGameFile(CommandLine.first());
            if (Partita) BuildWorkspace(Partita->Team(), Partita->Opponents());
        });
    }
    UpdateActions();
}

// --- the team, the style, the about box ------------------------------------------------------------------

TQXTeam* TfmMain::ChooseTeam() {
    if (!Partita) return nullptr;
    if (!Partita->DoubleTeam()) return Partita->Team();
    switch (TNVXDialogService::Current().SelectOption(TeamChoice())) {
    case 0:
        return Partita->Team();
    case 1:
        return Partita->Opponents();
    default:
        return nullptr;
    }
}

TSelectOptionRequest TfmMain::TeamChoice() const {
    TSelectOptionRequest request;
    if (Partita)
        request.Options =
            Partita->Team()->Description() + QStringLiteral("\r\n") + Partita->Opponents()->Description();
    request.Title = QXConsts::MsgTitoloSceltaSquadra();
    request.HelpContext = 0;
    request.SelectedIndex = 0;
    return request;
}

void TfmMain::SelectStyle() {
    TQXRegistry& registry = QXConfig::GetRegistry();
    const bool hadStyle = registry.HasStyleName();
    QString styleName = registry.StyleName();
    if (FStyleSelector::SelectStyle(styleName, true, 4, 3)) {
        registry.SetStyleName(styleName);
        ApplyStyle();
    } else if (!hadStyle) {
        // the default is stored, so that the scout is not asked again at the next start
        registry.SetStyleName(registry.StyleName());
        ApplyStyle();
    }
}

void TfmMain::ShowAbout() {
    const CourtlogLib::TAppVersion& version = CourtlogLib::AppVersion();
    const bool italian = QXConfig::GetConfig().AppLanguage() == mlItalian;
    const QString license = QXUtils::GetSetupPath() + (italian ? QStringLiteral("Licenza_QX_ITA.rtf")
                                                               : QStringLiteral("License_QX_ENG.rtf"));
    FNVXAbout::ShowAboutForm(version.Major, version.Minor, version.Release, version.Build, 0,
                             QXConfig::GetConfig().EMailSupport(), license);
}

// --- clock, panes, keys ----------------------------------------------------------------------------------

void TfmMain::TimerTimer() {
    if (ClockRuns(Partita.get())) Partita->ClockTick(-1);
}

void TfmMain::MenuTimerTimer() {
    if (SVMenu->Opened()) SVMenu->Close();
}

void TfmMain::SettingsTimerTimer() {
    if (svSettings->Opened()) svSettings->Close();
}

void TfmMain::RecentItemClick(TButtonItem* item) {
    MenuTimer->stop();
    QWidget* menu = catMenuItems->viewport();
    const QRect rect = catMenuItems->GetButtonRect(item);
    pmRecent->popup(menu->mapToGlobal(QPoint(menu->width(), rect.isValid() ? rect.top() : 0)));
}

void TfmMain::setDefaultKeys() {
    const QXKeyMap::TKeyTable& table = QXKeyMap::DefaultKeyTable();
    for (size_t i = 0; i < table.size(); ++i)
        this->*kKeyFields[i] = quint16(table[i].Key);
}

bool TfmMain::FormKeyDown(QKeyEvent* event) {
    // the settings pane open takes every key
    if (svSettings && svSettings->Opened()) return true;
    // A held key repeats its press at the keyboard's rate: the space bar would start and stop the
    // clock over and over, and a statistic key record one event per repeat. Only the press counts.
    const bool repeated = event->isAutoRepeat();
    if (event->key() == Qt::Key_Space && Partita) {
        if (repeated) return true;
        // a start the game refuses leaves the clock stopped
        Partita->SetTimer_active(!Partita->Timer_active());
        UpdateActions();
        return true;
    }
    if (!FActivePlayer || !FActivePlayer->Player() || !FActivePlayer->Player()->CanRecordEvents())
        return false;
    QXKeyMap::TKeyTable table = QXKeyMap::DefaultKeyTable();
    for (size_t i = 0; i < table.size(); ++i)
        table[i].Key = this->*kKeyFields[i];
    const std::optional<QXKeyMap::TStatKey> key = QXKeyMap::DisplayKeyMap().StatKey(*event, table);
    if (!key) return false;
    if (repeated) return true;
    FActivePlayer->CreaEventoIncProp(key->IdTipoEvento, key->Incremento);
    UpdateActions();
    return true;
}
