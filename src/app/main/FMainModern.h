#pragma once

#include "app/shell/FBase.h"
#include "app/live/FPlayer.h"
#include "app/live/FRiserva.h"
#include "app/live/FTabellone.h"
#include "controls/dialogs/NVXDialogService.h"
#include "persistence/object/VaultObject.h"

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>

class QCloseEvent;
class QEvent;
class QKeyEvent;
class QLabel;
class QResizeEvent;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QToolBar;
class QToolButton;
class TAction;
class TButtonItem;
class TFontPictoList;
class TNVCategoryButtons;
class TNVXPopupMenu;
class TNVXSplitView;
class TQXGame;
class TQXTeam;
class TfmInput;
class TfmPlayer;
class TfmRiserva;
class TfrSettingsPages;
class TfmTabellone;

// The program's one main window: the open game's court columns with the on-court panels, the benches
// and the scoreboard, a menu pane on the left, a settings pane on the right and every command.
//
// The window is built in code, each component under the name the translation files and the tests
// know it by. Its parts live in four source files: the structure, the workspace and its layout here
// (FMainModern.cpp), the commands, keys and clock (FMainCommands.cpp), the documents and auto-save
// (FMainDocuments.cpp), the settings pages (FMainSettings.cpp).
//
// It is a top-level window, not a dialog: Esc never closes it; closing goes through the quit rules
// (the open game is offered for saving first).
class TfmMain : public TfmBase {
    Q_OBJECT
public:
    explicit TfmMain(QWidget* parent = nullptr);
    ~TfmMain() override;

    // --- FMainModern.cpp: structure, workspace, captions, the active panel ------------------------

    // The open game document's file name, empty without one. It is kept in the configuration too, where
    // the other units read it; setting it refreshes the caption.
    QString NomeFile() const;
    void SetNomeFile(const QString& value);

    // The open game, or none.
    TQXGame* PartitaCorrente() const { return Partita.get(); }
    // The teams shown in the left and right court columns (the right one is none in a one-team game).
    TQXTeam* SquadraLeft() const { return FSquadraLeft; }
    TQXTeam* SquadraRight() const { return FSquadraRight; }

    // The one active element of the live screen: at most one of the three kinds is active; making one
    // active clears the other two. None only deactivates.
    TfmPlayer* ActivePlayer() const { return FActivePlayer; }
    void SetActivePlayer(TfmPlayer* value);
    TfmRiserva* ActiveRiserva() const { return FActiveRiserva; }
    void SetActiveRiserva(TfmRiserva* value);
    TfmTabellone* ActiveTabellone() const { return FActiveTabellone; }
    void SetActiveTabellone(TfmTabellone* value);

    // Open panes close within a second once the mouse moves over the workspace.
    void TryToCloseMenu();

    // The scoreboard's size, or 350 x 220 without a game or a scoreboard. It is the size the board's
    // content asks for, not its stretched geometry: the board fills its place, and reading that back
    // would widen it at every layout pass.
    int TabelloneWidth() const;
    int TabelloneHeight() const;

    // The window caption (title and version) and the title label (title, and " - " and the document).
    void UpdateMainCaption();
    // The menu pane opens as wide as its longest caption needs, in the language shown.
    void FitMenuPane();

    // The workspace of the open game with the left and right team (the right one is ignored in a
    // one-team game): captions, scoreboard, the player and bench panels of each team, the layout.
    void BuildWorkspace(TQXTeam* left, TQXTeam* right);
    // The workspace without a game: default backgrounds, empty captions.
    void ResetWorkspace();
    // The court columns, the bottom row and the scoreboard placed for no game, one team or two.
    void LayoutWorkspace();
    // The court pictures sized to their columns.
    void PlaceCaptions();
    void UpdateDoubleTeamCaptions();
    void UpdateSingleTeamCaptions();
    // The picture's background: the team's own, found beside the open document, else the default
    // picture of the country's desktop images (name, or the component's name + ".bmp"); cleared when
    // neither exists.
    void LoadCourtBackground(QLabel* picture, TQXTeam* team, const QString& name = QString());
    // The panels of one team: on-court panels into the court box, bench frames into the bench box.
    void CreateTeamFrames(TQXTeam* team, QScrollArea* courtBox, QScrollArea* benchBox);
    // The scoreboard refreshed from the game.
    void RefreshScoreboard();
    // The four scroll boxes back to an empty range.
    void ResetScrollRanges();
    // Whether a panel takes input follows the game's status: once the status differs from the one the
    // panels last showed (the game started, an interval, the end), every on-court panel follows it.
    void RefreshPanelsOnStatusChange();

    // The registry's visual style on the window, its icons and its frames.
    void ApplyStyle();
    void UpdateFramesGUI();
    void UpdateFonts();
    void ApplyFontToScreen();

    // --- FMainCommands.cpp: commands, keys, clock, menu pane, first idle pass ---------------------

    // The commands of both action lists: captions, hints, shortcuts, icons, enabled rules, handlers.
    void CreateActions();
    // The team a command acts on: asked for in a two-team game (none when cancelled), else the own team.
    TQXTeam* ChooseTeam();
    // The question ChooseTeam asks: the two teams of the open game, the own team chosen.
    TSelectOptionRequest TeamChoice() const;
    // The style chooser; a style chosen is stored and applied.
    void SelectStyle();
    // The about box, then the caption again.
    void ShowAbout();
    // The enabled state of every command, recomputed after each command and event.
    void UpdateActions();
    // The list-wide handlers: before a command the menu pane closes, at once; the first pass does the
    // start-up work (style, samples, the document named on the command line).
    void ActionListExecute(TAction* action);
    void ActionListUpdate();
    // The one-second clock tick of the open game.
    void TimerTimer();
    void MenuTimerTimer();
    void SettingsTimerTimer();
    // "Recent games...": the recent list pops up beside the menu.
    void RecentItemClick(TButtonItem* item);
    // The keys the scout records events with; true when the key was taken.
    bool FormKeyDown(QKeyEvent* event);
    // The program's arguments after its name; the first idle pass opens the first one when it is a
    // game document. Taken from the application when the commands are created.
    QStringList CommandLine;
    // A recomputation of the enabled rules is queued after a change of the open game.
    bool FActionsUpdatePending = false;

    // --- FMainDocuments.cpp: documents, recovery copy, auto-save ----------------------------------

    void NewGame();
    // Asks to save the open game, opens the document, records its folder and the recent games, builds
    // the workspace. A document that cannot be opened raises and leaves the open game as it was.
    void ApriPartita(const QString& fileName);
    void ApriSquadra(const QString& fileName);
    void EditTeamFile(const QString& fileName);
    // Both teams' totals, then the document; saving the open document marks it unchanged and ends its
    // recovery copy.
    void SavePartita(TQXGame* game, const QString& fileName);
    // Save As after its dialog was accepted with the file name.
    void SaveGameAs(const QString& fileName);
    // The open and save-as dialogs, then ApriPartita (or ApriSquadra for a team document) and SaveGameAs.
    void AskOpenDocument();
    void AskSaveGameAs();
    // The open game's document before something is written beside it (an export): a game never saved
    // has no folder of its own and is saved first through the save-as dialog. False when there is no
    // game or the scout cancels; nothing may then be written.
    bool EnsureGameDocument();
    // Opens the document as the open game, offering its recovery copy first; no history, no working
    // folder, no workspace (the callers build it).
    void OpenGameFile(const QString& fileName);
    // The document, without the recovery offer, as the open game.
    void LoadGameFile(const QString& fileName);
    // The set-up dialog on a copy of the game, with the document's folder, showing the page; saved, the
    // game takes the copy's content (answers true).
    bool EditGame(TQXGame* game, const QString& fileName, TContext page = cxGame);
    // False: the caller's command ends silently.
    bool CheckCloseGame();
    bool QuerySaveGame();
    void CloseGame();
    // The recovery copy's name of the open document.
    QString RecoveryFileName() const;
    // The auto-save of the open game, made when the ini's "AutoSave" is not 0; stopping ends it and
    // waits for the copy being written. Suspending (around Save As, the chronology, the analysis)
    // holds the ticks until resumed.
    void StartAutoSave();
    void StopAutoSave();
    void SuspendAutoSave();
    void ResumeAutoSave();
    // (The elaborated name declares the class at namespace scope.)
    class TQXAutoSave* FAutoSave = nullptr;
    TQXAutoSave* AutoSave() const { return FAutoSave; }
    void AutoSaveTick();
    void RefreshRecentGames();
    // Whether the set-up dialog holds a record in edit or insert; an auto-save tick is skipped then.
    // Set while the set-up dialog is open.
    std::function<bool()> SetupDialogEditing;
    // The set-up dialog shown modally as fmInput; answers its modal result.
    int runSetupDialog(TfmInput& dialog);
    // An auto-save tick wrote the set-up dialog's game as the recovery copy.
    bool FSetupCopyWritten = false;

    // --- FMainSettings.cpp: the settings pane's pages -----------------------------------------------

    // Fills the four pages of pcSettings.
    void CreateSettingsPages();
    // With a page: shows it (opening the pane when asked); none: the list of settings again.
    void ShowSettingsPage(QWidget* page, bool open);
    void LoadColorSwatches();
    void ApplyFont();
    void ApplyCountry();
    void ApplyColor();
    void ResetColors();
    void ApplyShootingMap();
    bool ApplyFontEnabled() const;
    bool ApplyCountryEnabled() const;
    bool ApplyColorEnabled() const;
    bool ApplyShootingMapEnabled() const;
    // The pages' widget; pcSettings and its four pages are its own.
    TfrSettingsPages* frSettingsPages = nullptr;

    // --- Components ---------------------------------------------------------------------------------

    QWidget* panlTop = nullptr;
    QLabel* lblTitle = nullptr;
    // The auto-save's notice beside the title (hidden while there is none): a run of failed recovery
    // copies, and its end.
    QLabel* lblAutoSave = nullptr;
    QToolBar* MenuToolbar = nullptr;
    QToolButton* tbMenu = nullptr;
    QToolBar* ConfigToolBar = nullptr;
    QToolButton* tbAppereance = nullptr;
    QToolButton* tbFullScreen = nullptr;
    QToolButton* tbSettings = nullptr;

    TNVXSplitView* SVMenu = nullptr;
    TNVCategoryButtons* catMenuItems = nullptr;
    TNVXSplitView* svSettings = nullptr;
    TNVCategoryButtons* catMenuSettings = nullptr;
    QWidget* pnlSettings = nullptr;
    TNVCategoryButtons* catPanelSettings = nullptr;
    // The settings pages' own page control and pages (CreateSettingsPages).
    QStackedWidget* pcSettings = nullptr;
    QWidget* tsFont = nullptr;
    QWidget* tsCountry = nullptr;
    QWidget* tsColors = nullptr;
    QWidget* tsShootingMap = nullptr;

    QWidget* paClient = nullptr;
    QWidget* paLeft = nullptr;
    QLabel* stGiocInCampoLeft = nullptr;
    QScrollArea* paCampoLeft = nullptr;
    QLabel* imBackgroundLeft = nullptr;
    QWidget* paRight = nullptr;
    QLabel* stGiocInCampoRight = nullptr;
    QScrollArea* paCampoRight = nullptr;
    QLabel* imBackgroundRight = nullptr;
    QWidget* Splitter = nullptr;
    QWidget* paBottom = nullptr;
    QWidget* paBenchLeft = nullptr;
    QLabel* stBenchLeft = nullptr;
    QScrollArea* sbBenchLeft = nullptr;
    QWidget* paTabellone = nullptr;
    QWidget* paBenchRight = nullptr;
    QLabel* stBenchRight = nullptr;
    QScrollArea* sbBenchRight = nullptr;
    QWidget* SplitterVert = nullptr;

    TNVXPopupMenu* pmRecent = nullptr;
    TFontPictoList* FontPictoList = nullptr;
    TFontPictoList* FontPictoListSettings = nullptr;
    QTimer* Timer = nullptr;
    QTimer* MenuTimer = nullptr;
    QTimer* SettingsTimer = nullptr;
    // The file dialogs: save (new game), save as, open.
    TFileDialogRequest sd;
    TFileDialogRequest sdSaveAs;
    TFileDialogRequest odOpen;
    // The "Recent games..." item of the "File" category.
    TButtonItem* RecentItem = nullptr;

    // The commands (FMainCommands.cpp creates them).
    TAction* acNuovaPartita = nullptr;
    TAction* acApriPartita = nullptr;
    TAction* acSalva = nullptr;
    TAction* acSalvaCome = nullptr;
    TAction* acChiudi = nullptr;
    TAction* acEditPartita = nullptr;
    TAction* acReset = nullptr;
    TAction* acCronologia = nullptr;
    TAction* acAnalisi = nullptr;
    TAction* actnInversioneCampo = nullptr;
    TAction* actnRiepilogoMappe = nullptr;
    TAction* acPublish = nullptr;
    TAction* acSpreadsheet = nullptr;
    TAction* acPDFStamp = nullptr;
    TAction* acOffice = nullptr;
    TAction* acPdf = nullptr;
    TAction* acHelp = nullptr;
    TAction* acInfo = nullptr;
    TAction* acUscita = nullptr;
    TAction* acMenu = nullptr;
    TAction* acSettings = nullptr;
    TAction* acTuttoSchermo = nullptr;
    TAction* acAppereanceNew = nullptr;
    // The settings commands.
    TAction* acFont = nullptr;
    TAction* acLanguage = nullptr;
    TAction* acColors = nullptr;
    TAction* acShootingMap = nullptr;
    TAction* acBack = nullptr;
    TAction* acApplyFont = nullptr;
    TAction* acApplyCountry = nullptr;
    TAction* acApplyColor = nullptr;
    TAction* acApplyShootingMap = nullptr;
    TAction* acResetColors = nullptr;

    // --- Fields -------------------------------------------------------------------------------------

    // True until the first action-update pass has done the start-up work.
    bool FFirstTime = true;
    // The keys of the statistic events (virtual-key codes of the main keyboard).
    quint16 Key_OK_T2 = 0;
    quint16 Key_OK_T3 = 0;
    quint16 Key_OK_T1 = 0;
    quint16 Key_KO_T2 = 0;
    quint16 Key_KO_T3 = 0;
    quint16 Key_KO_T1 = 0;
    quint16 Key_OK_RO = 0;
    quint16 Key_OK_DEF = 0;
    quint16 Key_OK_ST = 0;
    quint16 Key_OK_AST = 0;
    quint16 Key_KO_PF = 0;
    quint16 Key_KO_TF = 0;
    quint16 Key_KO_TO = 0;
    // The stamped-PDF engine answered its probe.
    bool FPDFStampAvailable = false;
    // The open game, owned by the window.
    TVaultPtr<TQXGame> Partita;
    // The active panels; a destroyed one reads as none.
    QPointer<TfmPlayer> FActivePlayer;
    QPointer<TfmRiserva> FActiveRiserva;
    QPointer<TfmTabellone> FActiveTabellone;
    TQXTeam* FSquadraLeft = nullptr;
    TQXTeam* FSquadraRight = nullptr;
    TfmInput* fmInput = nullptr;
    bool FFullScreen = false;

protected:
    void FormCreate() override;
    void FormShow() override;
    // The workspace's resizes and the mouse entering a court picture or a bench box. The keys go to
    // FormKeyDown through the application's filter (FMainCommands.cpp), once per key press.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc never closes the main window (closing it goes through the quit rules of closeEvent).
    void keyPressEvent(QKeyEvent* event) override;

    // FMainDocuments.cpp: quitting asks about the open game first.
    void closeEvent(QCloseEvent* event) override;

private:
    // FMainModern.cpp
    void createStructure();
    void createTopBar();
    void createMenuPane();
    void createSettingsPane();
    void createWorkspace();
    // FMainDocuments.cpp: the failures of the recovery copy told so far are forgotten, their notice
    // taken down.
    void forgetAutoSaveFailures();
    // Places paClient's children as their docking says (bottom row, right column, left column).
    void alignClient();
    void alignBottom();
    // A frame's signals routed to the active-panel rules.
    void connectPlayerFrame(TfmPlayer* frame);
    void connectBenchFrame(TfmRiserva* frame);
    void connectScoreboard(TfmTabellone* frame);
    // Where the open and new-game dialogs start: the folder of the last game opened or made, else the
    // program's folder in the user's documents, else the documents themselves.
    QString workingFolder() const;
    // FMainCommands.cpp: the key fields as the statistic keys' table has them.
    void setDefaultKeys();
    // Every player, bench and scoreboard frame of the workspace.
    void freeFrames();
    // The open game's scoreboard frame, or none.
    TfmTabellone* scoreboard() const;
    // The scoreboard into its place (the bottom row's middle, or the right column's foot).
    void placeBoard(TfmTabellone* board, QWidget* place);
    void fitFramesToBox(QScrollArea* box);
    QSize courtFrameSize(const QScrollArea* courtBox) const;
    QScrollArea* boxOfViewport(const QObject* watched) const;
    bool isNeutralGround(const QObject* watched) const;
    bool isCourtPicture(const QObject* watched) const;
    bool m_destroying = false;
    // The scoreboard's size the workspace was last laid out for.
    QSize m_boardSize;
    int m_bottomHeight = 220;
    // Where a splitter was taken by the mouse, in its own coordinates.
    QPoint m_grip;
    int m_rightWidth = 0;
    // The game's status the panels were last refreshed for.
    int m_panelsStatus = -1;
};

namespace FMainModern {

// The workspace's geometry for a client area: the pure arithmetic behind LayoutWorkspace, so that it
// can be checked without a window.
struct TWorkspaceInput {
    int ClientWidth = 0;
    int ClientHeight = 0;
    // No game, or a two-team game.
    bool DoubleTeam = true;
    bool HasScoreboard = false;
    int TabelloneWidth = 350;
    int TabelloneHeight = 220;
};

struct TWorkspaceLayout {
    int LeftWidth = 0;
    int RightWidth = 0;
    bool BottomVisible = true;
    int BottomHeight = 220;
    int SplitterMinSize = 200;
    int BenchWidth = 380;
    bool SplitterVertVisible = false;
    int SplitterVertMinSize = 100;
};

TWorkspaceLayout ComputeWorkspaceLayout(const TWorkspaceInput& input);

} // namespace FMainModern
