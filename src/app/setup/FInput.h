#pragma once

#include "app/shell/FBase.h"
#include "databinding/forms/QXFormDataSets.h"
#include "model/MScoringRules.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <vector>

class QCloseEvent;
class QMenu;
class QMenuBar;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TAction;
class TDataSource;
class TFontPictoList;
class TQXGame;
class TQXTeam;
class TfmInputPages;
class TInputStateLink;

// The game set-up dialog: the game's data, the two teams, their rosters and the scoring rules, one
// page each, and the team and rules documents. It edits the game it is given through the exposers
// of the form's datasets; the main window hands it a clone of the open game and takes the clone
// back only when the dialog ends with OK. In team mode (a team file given) it edits the own side of
// a scratch game and saves that side back into its document on OK.
//
// "Editing" is the current page's data source in edit or insert: then the page cannot change, and
// Confirm and Discard are the default and cancel buttons in place of Save and Cancel.
class TfmInput : public TfmBase {
    Q_OBJECT
public:
    // The pages offered, in TContext order whatever order they are given in.
    using TActiveContext = QList<TContext>;

    // The dialog with the side-bar buttons and "View" entries of the pages in the set; the first of
    // them is selected.
    explicit TfmInput(const TActiveContext& pages, QWidget* parent = nullptr);
    ~TfmInput() override;

    // The game edited (not owned): setting it marks it unchanged and binds the exposers to it, its
    // two sides and its rules; none unbinds them.
    TQXGame* Partita() const { return FPartita; }
    void SetPartita(TQXGame* game);
    // The document's folder with a trailing '/'; empty for a game never saved. Team and rules
    // documents must then lie in that folder.
    QString PartitaPath() const { return FPartitaPath; }
    void SetPartitaPath(const QString& folder);
    // The team document edited; not empty selects team mode.
    QString TeamFile() const { return FTeamFile; }
    void SetTeamFile(const QString& fileName);
    bool ModifyTeam() const { return FModifyTeam; }

    const TActiveContext& ActiveContext() const { return FActiveContext; }
    TContext CurrentContext() const { return FCurrentContext; }
    // Shows the page: refused while editing (answers false, and beeps when asked to); a page not
    // offered is refused too.
    bool SelectContext(TContext context, bool beepWhenRefused = false);
    // The current page's data source is in edit or insert state.
    bool IsEditing() const;

    const QXFormDataSets::TInputDataSets& Data() const { return FData; }
    TfmInputPages* Pages() const { return FPages; }
    // The data source a page edits.
    TDataSource* PageSource(TContext context) const;
    // The help page of a page.
    static QString HelpKeywordOf(TContext context);

    // The enabled rules and the default buttons, recomputed after every change of state.
    void UpdateActions();

    // The commands.
    // Save: the checks (the page of a failed check is shown and its text raised), the team
    // document in team mode, then OK.
    void Confirm();
    // Cancel: closes with Cancel, after asking when the game or the record being edited was changed;
    // the record is dropped only when the scout confirms.
    void Abandon();
    void PostPage();
    void CancelPage();
    void LoadDocument();
    void SaveDocument();

    // --- Components ---------------------------------------------------------------------------------
    QMenuBar* mmInput = nullptr;
    QWidget* paButtons = nullptr;
    QMenu* miFile = nullptr;
    QMenu* miView = nullptr;
    QMenu* miEdit = nullptr;
    QMenu* miPicture = nullptr;
    QMenu* miHelp = nullptr;
    QWidget* paSideBar = nullptr;
    QStackedWidget* pcPages = nullptr;
    QPushButton* btnPost = nullptr;
    QPushButton* btnCancelEdit = nullptr;
    QPushButton* btnConferma = nullptr;
    QPushButton* btnAbbandona = nullptr;
    QToolButton* btnInsert = nullptr;
    QToolButton* btnEdit = nullptr;
    QToolButton* btnDelete = nullptr;
    TFontPictoList* ilPages = nullptr;
    TFontPictoList* ilActions = nullptr;

    TAction* acConferma = nullptr;
    TAction* acAbbandona = nullptr;
    TAction* acDataSetInsert = nullptr;
    TAction* acDataSetEdit = nullptr;
    TAction* acDataSetDelete = nullptr;
    TAction* acDataSetPost = nullptr;
    TAction* acDataSetCancel = nullptr;
    TAction* acLoadPhoto = nullptr;
    TAction* acAnnullaPicture = nullptr;
    TAction* acLoad = nullptr;
    TAction* acSave = nullptr;
    TAction* acHelp = nullptr;

    // The side-bar button and "View" entry of each page offered.
    QToolButton* SideButton(TContext context) const { return FSideButtons.value(context); }
    QAction* ViewEntry(TContext context) const { return FViewEntries.value(context); }

public slots:
    // Esc: Discard while editing, else Cancel. The close box always asks as Cancel does.
    void reject() override;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createSideBar();
    // The bar of the dialog's buttons under the pages.
    QWidget* createButtons();
    // The page shown without the editing check: the button, the players' side, the focus.
    void showContext(TContext context);
    // The scroll area a page is shown in.
    QWidget* scrollerOf(QWidget* page) const;
    // The size of the first show: the largest page whole, within the screen.
    void fitToScreen();
    // Where the guided entry goes after the page was confirmed; the page itself when nowhere.
    TContext nextContextAfterPost(TContext confirmed) const;
    // The game was changed, or the page's record is being edited with changes.
    bool hasChanges() const;
    // Whether the page is one of the documents' pages (team, players or rules).
    bool isDocumentPage() const;
    // The side the current team or players page shows.
    TQXTeam* pageTeam() const;
    // The chosen document must lie in the game's folder when there is one: the refusal names the file,
    // the folder, and whether it was to be opened or saved.
    void checkSameFolder(const QString& fileName, bool opening) const;
    // Weights confirmed or loaded: every score and total of the game computed again, as the rosters
    // show them.
    void scoresFollowRules();

    QXFormDataSets::TInputDataSets FData{};
    TfmInputPages* FPages = nullptr;
    TActiveContext FActiveContext;
    TContext FCurrentContext = cxGame;
    bool FFitted = false;
    QMap<TContext, QToolButton*> FSideButtons;
    QMap<TContext, QAction*> FViewEntries;
    TQXGame* FPartita = nullptr;
    QString FPartitaPath;
    QString FTeamFile;
    bool FModifyTeam = false;
    // Whether the game was changed when the record now edited began: a discarded record leaves it so.
    bool FChangedBeforeRecord = true;
    // The data links that tell the dialog of every state change of its data sources.
    std::vector<std::unique_ptr<TInputStateLink>> FStateLinks;
};
