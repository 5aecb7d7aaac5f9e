/*
 * Runs a dialog that edits a game's general data, its two teams, their players and the scoring
 * rules, one page at a time, through data sets bound to the live game object. FCurrentContext
 * names the page, and PageSource maps it to the data source whose edit state IsEditing reads; that
 * state decides which commands are enabled and whether the page may change. Confirming, saving and
 * loading do nothing until SetPartita has supplied a game. A document is read into a temporary
 * object before it replaces any game data, and Confirm or Abandon ends the dialog.
 */
#include "app/setup/FInput.h"

#include "app/setup/FInputPages.h"
#include "app/setup/FInputPagesParts.h"
#include "app/shell/QXUtils.h"
#include "controls/icons/FontPictoList.h"
#include "controls/dialogs/NVDialogs.h"
#include "controls/base/NVXActions.h"
#include "controls/dialogs/NVXDialogService.h"
#include "controls/base/NVXGuard.h"
#include "controls/base/NVXModalResult.h"
#include "controls/base/NVXTranslators.h"
#include "core/NVDB.h"
#include "core/NVLibMessages.h"
#include "model/MScoring.h"
#include "model/QXConsts.h"
#include "model/QXFakeConnector.h"
#include "platform/Exceptions.h"
#include "platform/StringList.h"
#include "platform/SysUtils.h"
#include "platform/db/DataLink.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// The set-up dialog's flow: pages, commands, the checks before play and the team and rules documents.
// The pages themselves are TfmInputPages'.

// Tells the dialog of every change of editing state of a data source, so that the commands follow.
class TInputStateLink : public TDataLink {
public:
    TInputStateLink(TDataSource* source, TfmInput* form) : m_form(form) { SetDataSource(source); }

protected:
    void ActiveChanged() override { m_form->UpdateActions(); }
    void EditingChanged() override { m_form->UpdateActions(); }

private:
    TfmInput* m_form;
};

namespace {

constexpr int kSideBarWidth = 95;
constexpr int kPageIconSize = 36;
constexpr int kActionIconSize = 24;
// Handed to EFilerError when checkSameFolder refuses a file.
constexpr int kHelpNoChangeDir = 2000;

// One row describes one action. Member points to the TfmInput field that will hold it, so
// createActions can make all the actions in a single loop and store each through this->*Member. An
// empty Shortcut means that no key is assigned.
struct TInputAction {
    TAction* TfmInput::*Member;
    const char* Name;
    const char* Caption;
    const char* Hint;
    const char* Shortcut;
    const char* Icon;
};

// A new action needs a row here, a TAction pointer in TfmInput and a handler in createActions;
// without the handler it can be shown but does nothing. Two rows are captioned Save: acConferma
// accepts the whole dialog and closes it, while acSave writes only the current page's team or
// rules document.
constexpr TInputAction kInputActions[] = {
    {&TfmInput::acConferma, "acConferma", "Save", "Save all data", "", "check-circle"},
    {&TfmInput::acAbbandona, "acAbbandona", "Cancel", "Cancel changes", "", "pen-off"},
    {&TfmInput::acDataSetInsert, "acDataSetInsert", "Insert", "Insert player", "F5", "text-box-plus"},
    {&TfmInput::acDataSetEdit, "acDataSetEdit", "Edit", "Edit data", "F6", "text-box-check"},
    {&TfmInput::acDataSetDelete, "acDataSetDelete", "Delete", "Delete player", "F7", "text-box-minus"},
    {&TfmInput::acDataSetPost, "acDataSetPost", "Confirm", "Confirm changes", "", "check-bold"},
    {&TfmInput::acDataSetCancel, "acDataSetCancel", "Discard", "Cancel changes", "", "undo"},
    {&TfmInput::acLoadPhoto, "acLoadPhoto", "Load", "Load the image from a Bitmap or JPeg file", "F10",
     "camera"},
    {&TfmInput::acAnnullaPicture, "acAnnullaPicture", "Clear",
     "Clear the image (the file is not deleted from disk)", "F11", "camera-off"},
    {&TfmInput::acLoad, "acLoad", "Open", "Load from file...", "Ctrl+A", "folder-download"},
    {&TfmInput::acSave, "acSave", "Save", "Save as...", "Ctrl+S", "content-save"},
    {&TfmInput::acHelp, "acHelp", "Help", "Show help", "F1", "help-circle"},
};

struct TPageEntry {
    TContext Context;
    const char* Button;
    const char* Icon;
    const char* HelpKeyword;
};

// The row order is the page order. The constructor walks this table to fill FActiveContext, so the
// side bar and the View menu follow it whatever the caller asked for, and the first match is the
// opening page: asked for the scoring and own team pages, the dialog opens on the own team.
constexpr TPageEntry kPages[] = {
    {cxGame, "btnGame", "basketball", "edit-game-general-info"},
    {cxOwnTeam, "btnOwnTeam", "home-circle", "edit-game-roster"},
    {cxOwnPlayers, "btnOwnPlayers", "account", "edit-game-roster"},
    {cxOpponent, "btnOpponent", "star-circle", "edit-game-roster"},
    {cxOppPlayers, "btnOppPlayers", "account-outline", "edit-game-roster"},
    {cxScoring, "btnScoring", "dice-3", "edit-game-scoring-rules"},
};

// The search result is dereferenced without a test for the end, so each context passed in must
// have a row in kPages. Adding a context means adding its row as well.
const TPageEntry& pageEntry(TContext context) {
    return *std::find_if(std::begin(kPages), std::end(kPages),
                         [context](const TPageEntry& entry) { return entry.Context == context; });
}

bool isPlayersPage(TContext context) {
    return context == cxOwnPlayers || context == cxOppPlayers;
}

bool isTeamPage(TContext context) {
    return context == cxOwnTeam || context == cxOpponent;
}

// After "No" to the warnings on a roster page: the first player who shares a number with another is
// the current record, where the scout mends it.
void selectPlayerSharingNumber(const QXFormDataSets::TInputDataSets& data, const TQXTeam* team) {
    // The check is run again because CheckBeforePlay gives back only a text and a page, while this
    // list carries an object beside each warning. Confirm selects the page first, which points
    // exPlayers at that side's roster. With no warning in the list the current record stays where
    // it is.
    TStringList errors;
    TStringList warnings;
    team->CheckPlayers(&errors, &warnings);
    if (warnings.Count() > 0) data.exPlayers->GotoObject(warnings.Objects(0));
}

bool isEditingState(TDataSetState state) {
    return state == dsEdit || state == dsInsert;
}

// A picture of the list lightened or darkened by the percentage (negative: darker), for the hot and
// the disabled look of a side-bar button.
QPixmap shaded(const QPixmap& source, int percent) {
    // In a premultiplied image no colour channel may exceed the pixel's alpha. White at a given
    // alpha is therefore alpha itself and not 255, which is why the lightening below aims at
    // alpha.
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            const auto shade = [&](int channel) {
                // With alpha 200 and a channel of 100, 30 percent gives 100 + (200 - 100) * 30 /
                // 100 = 130, and -30 percent gives 100 + (0 - 100) * 30 / 100 = 70. The result
                // stays between 0 and alpha for percentages from -100 to 100, and a fully
                // transparent pixel is unchanged.
                const int target = percent >= 0 ? alpha : 0;
                return channel + (target - channel) * std::abs(percent) / 100;
            };
            line[x] = qRgba(shade(qRed(pixel)), shade(qGreen(pixel)), shade(qBlue(pixel)), alpha);
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    // Without the source's pixel ratio the shaded copy could be drawn at another size than the
    // normal picture on a high-density screen.
    result.setDevicePixelRatio(source.devicePixelRatio());
    return result;
}

QIcon pageIcon(const TFontPictoList& list, const QString& name) {
    const int index = list.GetIndexByName(name);
    // A name the list does not know, or an index past its pictures, gives a null icon, and the
    // button then shows its text alone.
    if (index < 0 || index >= int(list.Images().size())) return {};
    const QPixmap& picture = list.Images().at(std::size_t(index));
    QIcon icon(picture);
    icon.addPixmap(shaded(picture, 30), QIcon::Active);
    icon.addPixmap(shaded(picture, -30), QIcon::Disabled);
    return icon;
}

// The folder a path lies in, as the file system resolves it (links and "." or ".." followed); the
// cleaned absolute folder when it does not exist.
QString resolvedFolder(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

} // namespace

TfmInput::TfmInput(const TActiveContext& pages, QWidget* parent) : TfmBase(parent) {
    setObjectName(QStringLiteral("fmInput"));
    setWindowTitle(QStringLiteral("Edit Game"));
    for (const TPageEntry& entry : kPages)
        if (pages.contains(entry.Context)) FActiveContext << entry.Context;
    // An empty choice of pages still gives the game page, so that first() below has an element to
    // return.
    if (FActiveContext.isEmpty()) FActiveContext << cxGame;
    FCurrentContext = FActiveContext.first();

    FData = QXFormDataSets::CreateInputDataSets(this);
    // Posting new rules changes what recorded baskets are worth, so the scores are computed again
    // after each post.
    FData.exScoring->AfterPost = [this](TDataSet*) { scoresFollowRules(); };
    for (TDataSource* source :
         {static_cast<TDataSource*>(FData.dsPartita), static_cast<TDataSource*>(FData.dsSquadra),
          static_cast<TDataSource*>(FData.dsPlayers), static_cast<TDataSource*>(FData.dsOpponents),
          static_cast<TDataSource*>(FData.dsScoring)})
        FStateLinks.push_back(std::make_unique<TInputStateLink>(source, this));
    // Discard takes the record's changes back, and with them the game's mark of a change: Cancel then
    // asks only when something would be lost. The mark is the one the game had as the record began.
    for (TDataSet* dataSet : std::initializer_list<TDataSet*>{
             FData.exPartita, FData.exSquadra, FData.exPlayers, FData.exOpponents, FData.exScoring}) {
        // The mark is noted only while no record is open, so an event that arrives in the middle
        // of an edit cannot overwrite the one taken at its start. The QPointer turns the handler
        // into a no-op once the dialog is gone.
        const auto before = [form = QPointer<TfmInput>(this)] {
            if (form && form->FPartita && !form->IsEditing())
                form->FChangedBeforeRecord = form->FPartita->IsChanged();
        };
        FInputPages::ChainEvent(dataSet, &TDataSet::BeforeEdit, before);
        FInputPages::ChainEvent(dataSet, &TDataSet::BeforeInsert, before);
        // If an earlier record was already posted, the noted mark is true and the game stays
        // changed after this one is cancelled. The mark is cleared only when the game was
        // unchanged before the record began.
        FInputPages::ChainEvent(dataSet, &TDataSet::AfterCancel, [form = QPointer<TfmInput>(this)] {
            if (form && form->FPartita && !form->FChangedBeforeRecord) form->FPartita->Unchanged();
        });
    }

    // The actions and icon lists must exist first: the menus and the buttons take the actions, and
    // the side bar draws its icons from ilPages.
    createActions();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createMenus();
    layout->setMenuBar(mmInput);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    createSideBar();
    body->addWidget(paSideBar);
    // the pages with the dialog's buttons under them, beside the side bar
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    pcPages = new QStackedWidget(this);
    pcPages->setObjectName(QStringLiteral("pcPages"));
    column->addWidget(pcPages, 1);
    body->addLayout(column, 1);
    layout->addLayout(body, 1);

    FPages = new TfmInputPages(FData, pcPages);
    // Each page scrolls when the screen is smaller than the page: the dialog's buttons stay on it.
    for (const TPageEntry& entry : kPages) {
        QWidget* page = FPages->Page(entry.Context);
        if (!page) continue;
        auto* scroller = new QScrollArea(pcPages);
        scroller->setObjectName(page->objectName() + QStringLiteral("Scroller"));
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidgetResizable(true);
        // The scroll area takes ownership of the page, so the stack holds scrollers and not pages.
        // Code that has a page and wants to make it current must go through scrollerOf.
        scroller->setWidget(page);
        pcPages->addWidget(scroller);
    }
    connect(FPages, &TfmInputPages::PictureFocusChanged, this, [this] { UpdateActions(); });

    paButtons = createButtons();
    column->addWidget(paButtons);
    resize(1024, 700);
    // There is no game yet, so this settles only the page, the roster's side, the check marks and
    // the enabled state of the commands. SetPartita shows the page again once there are data.
    showContext(FCurrentContext);
    FinishCreate();
}

TfmInput::~TfmInput() {
    // The links go first. Detaching the game on the next line changes the state of the data sets,
    // and a link still in place would call UpdateActions on a dialog that is being taken down.
    FStateLinks.clear();
    SetPartita(nullptr);
    // The pages hook the exposers' events: they go while the exposers are still there.
    delete pcPages;
    FPages = nullptr;
}

// --- building --------------------------------------------------------------------------------------

void TfmInput::createActions() {
    ilPages = new TFontPictoList(this);
    ilPages->setObjectName(QStringLiteral("ilPages"));
    ilPages->SetSize(kPageIconSize);
    ilActions = new TFontPictoList(this);
    ilActions->setObjectName(QStringLiteral("ilActions"));
    ilActions->SetSize(kActionIconSize);
    const auto addIcon = [](TFontPictoList* list, const char* icon) {
        QXUtils::AddNamedIcon(*list, QLatin1String(icon));
    };
    // The page icons go into both lists because they are drawn at two sizes: 36 in the side bar,
    // from ilPages, and 24 in the View menu, from ilActions.
    for (const TPageEntry& entry : kPages) {
        addIcon(ilPages, entry.Icon);
        addIcon(ilActions, entry.Icon);
    }
    for (const TInputAction& entry : kInputActions)
        addIcon(ilActions, entry.Icon);
    QXUtils::ApplyIconColors(*ilPages);
    QXUtils::ApplyIconColors(*ilActions);

    for (const TInputAction& entry : kInputActions) {
        auto* action = new TAction(QString::fromLatin1(entry.Caption), this);
        action->setObjectName(QLatin1String(entry.Name));
        action->SetHint(QString::fromLatin1(entry.Hint));
        if (*entry.Shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(entry.Shortcut)));
        action->SetImageName(QString::fromLatin1(entry.Icon));
        action->SetImages(ilActions);
        // A shortcut works only through a widget that holds its action. Adding the action to the
        // dialog itself makes the key independent of the menus.
        addAction(action);
        this->*entry.Member = action;
    }

    // Connects a command so that it runs under NVXGuard and refreshes the enabled states
    // afterwards. If the handler throws, the exception passes over UpdateActions, so a handler
    // that changes the page before throwing relies on showContext having refreshed the commands,
    // as Confirm does.
    const auto on = [this](TAction* action, auto handler) {
        connect(action, &QAction::triggered, this, NVXGuard::Slot([this, action, handler] {
                    if (!action->isEnabled()) return;
                    handler();
                    UpdateActions();
                }));
    };
    on(acConferma, [this] { Confirm(); });
    on(acAbbandona, [this] { Abandon(); });
    on(acDataSetInsert, [this] { FPages->InsertPlayer(); });
    on(acDataSetEdit, [this] {
        if (TDataSet* players = FData.dsPlayers->DataSet()) players->Edit();
    });
    on(acDataSetDelete, [this] { FPages->DeletePlayer(); });
    on(acDataSetPost, [this] { PostPage(); });
    on(acDataSetCancel, [this] { CancelPage(); });
    on(acLoadPhoto, [this] { FPages->LoadPicture(FCurrentContext); });
    on(acAnnullaPicture, [this] { FPages->ClearPicture(FCurrentContext); });
    on(acLoad, [this] { LoadDocument(); });
    on(acSave, [this] { SaveDocument(); });
    on(acHelp, [this] { FBase::ShowHelp(HelpKeywordOf(FCurrentContext), 0); });
}

void TfmInput::createMenus() {
    mmInput = new QMenuBar(this);
    mmInput->setObjectName(QStringLiteral("mmInput"));
    const auto menu = [this](const char* name, const QString& title) {
        QMenu* menu = mmInput->addMenu(title);
        menu->setObjectName(QLatin1String(name));
        return menu;
    };
    miFile = menu("miFile", QStringLiteral("&File"));
    miFile->addActions({acLoad, acSave});
    miFile->addSeparator();
    miFile->addActions({acConferma, acAbbandona});
    miView = menu("miView", QStringLiteral("&View"));
    for (TContext context : FActiveContext) {
        auto* entry = new TAction(MScoring::ContextToStr(context), this);
        // Dropping the first three letters turns btnGame into acViewGame, so each Button name in
        // kPages needs a prefix of exactly three letters.
        entry->setObjectName(QStringLiteral("acView") + QLatin1String(pageEntry(context).Button).mid(3));
        entry->SetImageName(QLatin1String(pageEntry(context).Icon));
        entry->SetImages(ilActions);
        // Qt toggles a checkable action on a click, before triggered is emitted. A refused change
        // of page would leave the wrong entry ticked, hence the loop in the handler.
        entry->setCheckable(true);
        connect(entry, &QAction::triggered, this, NVXGuard::Slot([this, context] {
                    SelectContext(context, true);
                    // the entry shows the page that is current, whether or not the change was made
                    for (auto it = FViewEntries.cbegin(); it != FViewEntries.cend(); ++it)
                        it.value()->setChecked(it.key() == FCurrentContext);
                }));
        miView->addAction(entry);
        FViewEntries.insert(context, entry);
    }
    miEdit = menu("miEdit", QStringLiteral("&Edit"));
    miEdit->addActions({acDataSetInsert, acDataSetEdit, acDataSetDelete});
    miPicture = menu("miPicture", QStringLiteral("&Picture"));
    miPicture->addActions({acLoadPhoto, acAnnullaPicture});
    miHelp = menu("miHelp", QStringLiteral("&Help"));
    miHelp->addAction(acHelp);
}

void TfmInput::createSideBar() {
    paSideBar = new QWidget(this);
    paSideBar->setObjectName(QStringLiteral("paSideBar"));
    paSideBar->setFixedWidth(kSideBarWidth);
    paSideBar->setAutoFillBackground(true);
    paSideBar->setBackgroundRole(QPalette::Dark);
    auto* column = new QVBoxLayout(paSideBar);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(2);
    // Only the active contexts get a button. The constructor builds a scroller for the other pages
    // too, but SelectContext refuses to go there.
    for (TContext context : FActiveContext) {
        const TPageEntry& entry = pageEntry(context);
        auto* button = new QToolButton(paSideBar);
        button->setObjectName(QLatin1String(entry.Button));
        button->setText(MScoring::ContextToStr(context));
        button->setToolTip(MScoring::ContextToStr(context));
        button->setIcon(pageIcon(*ilPages, QLatin1String(entry.Icon)));
        button->setIconSize(QSize(kPageIconSize, kPageIconSize));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setCheckable(true);
        button->setAutoRaise(true);
        // The button takes no focus, so a click that is refused during an edit leaves the cursor
        // in the field being typed in.
        button->setFocusPolicy(Qt::NoFocus);
        // With the present constants this is 89 x 70: the bar's width less 6, and 34 under the
        // icon's height for the text.
        button->setFixedSize(kSideBarWidth - 6, kPageIconSize + 34);
        // A refusal is silent here, while the View menu beeps. The loop puts back the check mark
        // that the click has toggled.
        connect(button, &QToolButton::clicked, this, NVXGuard::Slot([this, context] {
                    SelectContext(context);
                    for (auto it = FSideButtons.cbegin(); it != FSideButtons.cend(); ++it)
                        it.value()->setChecked(it.key() == FCurrentContext);
                }));
        column->addWidget(button, 0, Qt::AlignHCenter);
        FSideButtons.insert(context, button);
    }
    column->addStretch(1);
}

QWidget* TfmInput::createButtons() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("paButtons"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 8, 8);
    // A tool button with a default action follows the action's text, icon and enabled state by
    // itself, so nothing has to be mirrored here.
    const auto toolButton = [bar, row](const char* name, TAction* action) {
        auto* button = new QToolButton(bar);
        button->setObjectName(QLatin1String(name));
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(kActionIconSize, kActionIconSize));
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
        return button;
    };
    btnInsert = toolButton("btnInsert", acDataSetInsert);
    btnEdit = toolButton("btnEdit", acDataSetEdit);
    btnDelete = toolButton("btnDelete", acDataSetDelete);
    row->addStretch(1);
    // QPushButton has no default action, so this helper copies text, icon and enabled state at
    // each changed signal and passes clicks on to the action. The enabled state is not copied at
    // creation: it arrives with the first change that UpdateActions makes. The tool tip is copied
    // once and does not follow later changes.
    const auto pushButton = [this, bar, row](const char* name, TAction* action) {
        auto* button = new QPushButton(action->icon(), action->text(), bar);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(action->toolTip());
        button->setIconSize(QSize(kActionIconSize, kActionIconSize));
        button->setMinimumWidth(110);
        connect(action, &QAction::changed, button, [button, action] {
            button->setEnabled(action->isEnabled());
            button->setText(action->text());
            button->setIcon(action->icon());
        });
        connect(button, &QPushButton::clicked, this, [action] { action->trigger(); });
        row->addWidget(button);
        return button;
    };
    btnPost = pushButton("btnPost", acDataSetPost);
    btnCancelEdit = pushButton("btnCancelEdit", acDataSetCancel);
    // A click on Discard leaves the field being typed in where it is: leaving it would hand the field a
    // value it refuses (a date that is none) before the record's changes could be thrown away.
    btnCancelEdit->setFocusPolicy(Qt::TabFocus);
    row->addSpacing(24);
    btnConferma = pushButton("btnConferma", acConferma);
    btnAbbandona = pushButton("btnAbbandona", acAbbandona);
    return bar;
}

// --- properties ------------------------------------------------------------------------------------

void TfmInput::SetPartita(TQXGame* game) {
    // Clearing the mark makes hasChanges count only what is edited from here on. FPartita is set
    // before the subjects because a state link may call UpdateActions, which reads it. The roster
    // gets no subject of its own: it follows the side that showContext makes its master. A null
    // game detaches all the data sets.
    if (game) game->Unchanged();
    FPartita = game;
    FData.exPartita->SetSubject(game);
    FData.exSquadra->SetSubject(game ? game->Team() : nullptr);
    FData.exOpponents->SetSubject(game ? game->Opponents() : nullptr);
    FData.exScoring->SetSubject(game ? game->Scoring_Rules() : nullptr);
    if (game) showContext(FCurrentContext);
}

void TfmInput::SetPartitaPath(const QString& folder) {
    FPartitaPath = folder;
    // The stored folder ends with one slash or is empty: "/games/a" becomes "/games/a/". An empty
    // folder stays empty, which switches off the test in checkSameFolder.
    if (!FPartitaPath.isEmpty() && !FPartitaPath.endsWith(u'/')) FPartitaPath += u'/';
    FPages->SetPartitaPath(FPartitaPath);
}

void TfmInput::SetTeamFile(const QString& fileName) {
    FTeamFile = fileName;
    // A file name puts the dialog in team mode: FormShow opens on the own team page, and Confirm
    // writes the team to this file instead of checking the game. An empty name returns it to game
    // mode.
    FModifyTeam = !fileName.isEmpty();
}

TDataSource* TfmInput::PageSource(TContext context) const {
    switch (context) {
    case cxGame:
        return FData.dsPartita;
    case cxOwnTeam:
        return FData.dsSquadra;
    case cxOpponent:
        return FData.dsOpponents;
    // Both players pages share one source, so the context alone does not tell whose players it
    // holds; that depends on the master last set in showContext.
    case cxOwnPlayers:
    case cxOppPlayers:
        return FData.dsPlayers;
    case cxScoring:
        return FData.dsScoring;
    }
    return nullptr;
}

QString TfmInput::HelpKeywordOf(TContext context) {
    return QLatin1String(pageEntry(context).HelpKeyword);
}

bool TfmInput::IsEditing() const {
    // Looking at the current page alone is enough because SelectContext refuses to leave a page
    // whose record is open.
    const TDataSource* source = PageSource(FCurrentContext);
    return source && isEditingState(source->State());
}

TQXTeam* TfmInput::pageTeam() const {
    if (!FPartita) return nullptr;
    // Any page that is not the opponents' gives the own team, the game and scoring pages included.
    // SaveDocument and LoadDocument rule those two out before they call this.
    return FCurrentContext == cxOpponent || FCurrentContext == cxOppPlayers ? FPartita->Opponents()
                                                                            : FPartita->Team();
}

bool TfmInput::isDocumentPage() const {
    return FCurrentContext != cxGame;
}

// --- pages -----------------------------------------------------------------------------------------

QWidget* TfmInput::scrollerOf(QWidget* page) const {
    for (int i = 0; i < pcPages->count(); ++i)
        if (auto* scroller = qobject_cast<QScrollArea*>(pcPages->widget(i));
            scroller && scroller->widget() == page)
            return scroller;
    return page;
}

// The dialog shows its largest page whole, as the game's data and the translation have made it, and
// at least 1024 x 700, where the screen has room for it; on a smaller screen it takes the screen's free
// area, less the window frame, and its pages scroll. Placed again, as a new dialog is.
void TfmInput::fitToScreen() {
    QSize pagesSize;
    for (const TPageEntry& entry : kPages)
        if (const QWidget* page = FPages->Page(entry.Context))
            pagesSize = pagesSize.expandedTo(page->minimumSizeHint());
    // What surrounds a page: the side bar beside it, the menu above it and the button row below
    // it.
    const QSize around(paSideBar->minimumSizeHint().width(),
                       mmInput->sizeHint().height() + paButtons->sizeHint().height());
    QSize wanted = (pagesSize + around).expandedTo(QSize(1024, 700));
    if (const QScreen* shown = screen()) {
        // room for the frame the window manager puts around the dialog
        const QSize room = shown->availableGeometry().size() - QSize(16, 48);
        // a page that scrolls up and down gives its scroll bar's width
        if (wanted.height() > room.height())
            wanted.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // The scroll bar is added before the limit so that the limit holds for it too. With a free
        // area of 1280 x 720 the room is 1264 x 672; a wanted 1024 x 700 is too tall, so a bar of
        // 16 makes it 1040 x 700, which is then cut to 1040 x 672.
        wanted = wanted.boundedTo(room);
    }
    resize(wanted);
    adjustPosition(parentWidget());
}

bool TfmInput::SelectContext(TContext context, bool beepWhenRefused) {
    if (!FActiveContext.contains(context)) return false;
    // Asking for the page already shown is allowed during an edit and only shows it again. A move
    // to another page must wait until the record is confirmed or discarded.
    if (context != FCurrentContext && IsEditing()) {
        if (beepWhenRefused) QApplication::beep();
        return false;
    }
    showContext(context);
    return true;
}

void TfmInput::showContext(TContext context) {
    // No test for an open record is made here; that is SelectContext's part. Code that calls this
    // directly must have closed the record first, as PostPage does, or be staying on the same
    // page.
    FCurrentContext = context;
    // One roster exposer serves both players pages: it follows the side of the page.
    if (isPlayersPage(context) || isTeamPage(context)) {
        TDataSource* side =
            context == cxOwnTeam || context == cxOwnPlayers ? FData.dsSquadra : FData.dsOpponents;
        // Moving between a team and its own players keeps the same master, so the roster is not
        // bound again. The game and scoring pages leave it on the side shown last.
        if (FData.exPlayers->MasterSource() != side) FData.exPlayers->SetMasterSource(side);
    }
    if (QWidget* page = FPages->Page(context)) pcPages->setCurrentWidget(scrollerOf(page));
    for (auto it = FSideButtons.cbegin(); it != FSideButtons.cend(); ++it)
        it.value()->setChecked(it.key() == context);
    for (auto it = FViewEntries.cbegin(); it != FViewEntries.cend(); ++it)
        it.value()->setChecked(it.key() == context);
    SetHelpKeyword(HelpKeywordOf(context));
    FPages->ShowPage(context);
    // The focus is moved only in a visible dialog; during construction it is left alone.
    if (QWidget* first = FPages->FirstField(context); first && isVisible())
        first->setFocus(Qt::OtherFocusReason);
    UpdateActions();
}

// Leads a new game through the pages still to be filled, and stays put when nothing is missing or
// the next page is not active. Take a roster size of 12. Confirming the own team with 9 players
// goes to its players page, and confirming players stays there until the twelfth, which leads to
// the opponents if they have no name. Confirming the opponents while the rules have no description
// goes to the scoring page with 12 players, and otherwise to the opponents' players.
TContext TfmInput::nextContextAfterPost(TContext confirmed) const {
    if (!FPartita) return confirmed;
    const int rosterSize = FPartita->Num_Players_Available();
    const bool opponentsUnnamed = FPartita->Opponents()->Lable().isEmpty();
    TContext next = confirmed;
    switch (confirmed) {
    case cxGame:
        if (FPartita->Team()->Lable().isEmpty()) next = cxOwnTeam;
        break;
    case cxOwnTeam:
    case cxOwnPlayers: {
        const int count = FPartita->Team()->PlayersCount();
        if (count == rosterSize && opponentsUnnamed)
            next = cxOpponent;
        else if (confirmed == cxOwnTeam && count != rosterSize)
            next = cxOwnPlayers;
        break;
    }
    case cxOpponent:
        if (FPartita->Scoring_Rules()->Description().isEmpty())
            next = FPartita->Opponents()->PlayersCount() == rosterSize ? cxScoring : cxOppPlayers;
        break;
    default:
        break;
    }
    return FActiveContext.contains(next) ? next : confirmed;
}

// --- commands --------------------------------------------------------------------------------------

void TfmInput::UpdateActions() {
    // State links and pages can call this while the constructor is still at work, before the
    // actions exist. The later tests of FPages and of the buttons serve the same purpose.
    if (!acConferma) return;
    const bool editing = IsEditing();
    const bool players = isPlayersPage(FCurrentContext);
    const bool started = FPartita && FPartita->IsStarted();
    // An open record must be confirmed or discarded before the dialog as a whole can be saved or
    // cancelled.
    acConferma->setEnabled(!editing);
    acAbbandona->setEnabled(!editing);
    // Once the game has started, players can still be corrected but no longer added or removed.
    acDataSetInsert->setEnabled(players && !editing && !started);
    acDataSetEdit->setEnabled(players && !editing);
    acDataSetDelete->setEnabled(players && !editing && !started);
    acDataSetPost->setEnabled(editing);
    acDataSetCancel->setEnabled(editing);
    const bool picture = FPages && FPages->CanChangePicture(FCurrentContext);
    acLoadPhoto->setEnabled(picture);
    acAnnullaPicture->setEnabled(picture);
    // A roster loaded into a started game would leave its events without their players.
    const bool sidePage = isPlayersPage(FCurrentContext) || isTeamPage(FCurrentContext);
    acLoad->setEnabled(!editing && isDocumentPage() && !(started && sidePage));
    acSave->setEnabled(!editing && isDocumentPage());
    for (QToolButton* button : {btnInsert, btnEdit, btnDelete})
        if (button) button->setVisible(players);
    // The Enter key confirms the open record first, and the whole dialog only when none is open.
    // Testing btnPost covers btnConferma too, since createButtons makes both.
    if (btnPost) {
        btnPost->setDefault(editing);
        btnConferma->setDefault(!editing);
    }
}

void TfmInput::PostPage() {
    TDataSource* source = PageSource(FCurrentContext);
    TDataSet* dataSet = source ? source->DataSet() : nullptr;
    if (!dataSet || !isEditingState(dataSet->State())) return;
    const TContext confirmed = FCurrentContext;
    // If Post throws, the line below is not reached and the dialog stays on this page.
    dataSet->Post();
    showContext(nextContextAfterPost(confirmed));
}

// Does nothing when no record is open, so Abandon can call it without a test.
void TfmInput::CancelPage() {
    TDataSource* source = PageSource(FCurrentContext);
    if (TDataSet* dataSet = source ? source->DataSet() : nullptr; dataSet && isEditingState(dataSet->State()))
        dataSet->Cancel();
}

void TfmInput::Confirm() {
    if (!FPartita || IsEditing()) return;
    // In team mode only the team is checked and written to its file; the checks before play belong
    // to a whole game.
    if (FModifyTeam) {
        TQXTeam* team = FPartita->Team();
        TStringList errors;
        team->CheckValues(&errors);
        if (errors.Count() > 0) {
            SelectContext(cxOwnTeam);
            throw Exception(Format(QXConsts::MsgErrDatiSquadra(), {errors.Text()}));
        }
        // The statistics are reset on a clone, so the team in the game keeps its figures.
        const TVaultPtr<TQXTeam> document(
            static_cast<TQXTeam*>(team->Clone(QXFakeConnector::FakeConnector())));
        document->ResetStatistics();
        document->SaveToFile(FTeamFile);
    } else {
        // Errors first: they must be mended. Then the warnings (a roster of another size than the
        // game's, players sharing a number), which the scout may accept.
        QString message;
        TContext page = FCurrentContext;
        // The last argument chooses errors (true) or warnings (false). An empty message means that
        // nothing was found; otherwise page tells where to go to mend it. Since errors throw, the
        // second call starts with an empty message.
        FPartita->CheckBeforePlay(message, page, true);
        if (!message.isEmpty()) {
            SelectContext(page);
            throw Exception(message);
        }
        FPartita->CheckBeforePlay(message, page, false);
        // Any answer but Yes, closing the message included, keeps the dialog open.
        if (!message.isEmpty() && NVDialogs::MessageDlg(message, mtWarning, {mbYes, mbNo}, 0) != mrYes) {
            SelectContext(page);
            if (isPlayersPage(page))
                selectPlayerSharingNumber(FData,
                                          page == cxOwnPlayers ? FPartita->Team() : FPartita->Opponents());
            return;
        }
    }
    done(mrOk);
}

bool TfmInput::hasChanges() const {
    if (FPartita && FPartita->IsChanged()) return true;
    // a record typed but not yet confirmed is a change of the game too, though not in it yet
    const TDataSource* source = PageSource(FCurrentContext);
    // An open record counts only once it is modified: FormShow puts a new game's record in edit
    // state before anything has been typed.
    const TDataSet* dataSet = source ? source->DataSet() : nullptr;
    return dataSet && isEditingState(dataSet->State()) && dataSet->Modified();
}

void TfmInput::Abandon() {
    // Without changes the question is skipped. No is the default button, so a hasty Enter keeps
    // the work.
    if (hasChanges() && TNVXDialogService::Current().MessageDlg({.Msg = NVLibMessages::MsgConfermaAbbandono(),
                                                                 .DlgType = mtConfirmation,
                                                                 .Buttons = TMsgDlgButtons{mbYes, mbNo},
                                                                 .DefaultButton = mbNo}) != mrYes)
        return;
    // Only now the record being edited goes: a scout who answers No keeps typing where he was.
    CancelPage();
    // Records already posted are not taken back here; the caller learns of the refusal from
    // mrCancel.
    done(mrCancel);
}

// QDialog sends the Escape key here. The first Escape discards the open record, without a
// question, and the next one abandons the dialog. Triggering the action rather than calling
// CancelPage also refreshes the commands.
void TfmInput::reject() {
    NVXGuard::Run([this] {
        if (IsEditing())
            acDataSetCancel->trigger();
        else
            Abandon();
    });
}

// The event is refused at first and accepted only if Abandon has hidden the dialog, which
// QDialog's done does. After a No the dialog is still visible and stays open. Unlike Escape,
// closing the window abandons everything in one go, even with a record open.
void TfmInput::closeEvent(QCloseEvent* event) {
    event->ignore();
    NVXGuard::Run([this] { Abandon(); });
    if (!isVisible()) event->accept();
}

void TfmInput::FormShow() {
    if (!FFitted) {
        // Fitted at the first showing only, so a size the scout has given the dialog survives a
        // later one.
        FFitted = true;
        fitToScreen();
    }
    FPages->SetGameStarted(FPartita && FPartita->IsStarted());
    if (FModifyTeam) {
        showContext(cxOwnTeam);
    } else {
        showContext(FCurrentContext);
        // a new game: its data are typed at once
        if (FPartita && FPartita->Season().isEmpty() && FCurrentContext == cxGame) {
            // An empty season is taken as the sign of a new game. The record is opened after
            // showContext, which has made the game page current, and the focus is then set without
            // the visibility test made there.
            FData.exPartita->Edit();
            if (QWidget* first = FPages->FirstField(cxGame)) first->setFocus(Qt::OtherFocusReason);
        }
    }
    UpdateActions();
}

// --- documents -------------------------------------------------------------------------------------

void TfmInput::checkSameFolder(const QString& fileName, bool opening) const {
    // Without a game folder any place is accepted. Otherwise the file must lie directly in that
    // folder: for /games/a, the file /games/a/x.qxteam passes and /games/a/sub/x.qxteam is
    // refused. Both sides go through resolvedFolder, so a link to the game folder counts as the
    // folder itself.
    if (FPartitaPath.isEmpty()) return;
    // Linux file names are case-sensitive: "Games" and "games" are two folders.
    if (resolvedFolder(QFileInfo(fileName).absolutePath()) != resolvedFolder(FPartitaPath))
        throw EFilerError(
            Format(opening ? QXConsts::MsgErrOpenOtherFolder() : QXConsts::MsgErrSaveOtherFolder(),
                   {QDir::toNativeSeparators(fileName),
                    QDir::toNativeSeparators(QDir::cleanPath(FPartitaPath))}),
            kHelpNoChangeDir);
}

namespace {

TFileDialogRequest documentRequest(QWidget* parent, bool rules, const QString& folder) {
    TFileDialogRequest request;
    request.Parent = parent;
    request.InitialDir = folder;
    const QString filter = rules ? QXConsts::MsgScoreDialogFilter() : QXConsts::MsgSquadraDialogFilter();
    // The converted filter is one string with its parts joined by two semicolons, as Qt writes
    // them, while the request takes a list.
    request.NameFilters = NVXTranslators::FileFilterToNameFilters(filter).split(QStringLiteral(";;"));
    request.DefaultExt = rules ? QStringLiteral("qxscore") : QStringLiteral("qxteam");
    return request;
}

} // namespace

void TfmInput::SaveDocument() {
    if (!FPartita || !isDocumentPage() || IsEditing()) return;
    const bool rules = FCurrentContext == cxScoring;
    TFileDialogRequest request = documentRequest(this, rules, FPartitaPath);
    request.FileName = rules ? FPartita->Scoring_Rules()->NomeFile() : pageTeam()->Description();
    const TFileDialogResult chosen = TNVXDialogService::Current().SaveFile(request);
    if (!chosen.Accepted || chosen.FileName().isEmpty()) return;
    const QString fileName = chosen.FileName();
    // Tested before anything is changed or written, so a refused folder leaves the rules with
    // their former file name.
    checkSameFolder(fileName, false);
    if (rules) {
        TQXScoring* scoring = FPartita->Scoring_Rules();
        // Only the bare name is kept. With a game folder set, checkSameFolder has just made sure
        // that the file lies in it.
        scoring->SetNomeFile(QFileInfo(fileName).fileName());
        scoring->SaveToFile(fileName);
        // The name was set on the object directly, past the data set, so the data set has to read
        // it again.
        FData.exScoring->Refresh();
    } else {
        // the document keeps the roster, not the figures of this game
        const TVaultPtr<TQXTeam> document(
            static_cast<TQXTeam*>(pageTeam()->Clone(QXFakeConnector::FakeConnector())));
        document->ResetStatistics();
        document->SaveToFile(fileName);
    }
}

void TfmInput::scoresFollowRules() {
    // Runs after the rules are posted and also after a rules document is loaded, because Assign
    // changes them without a post. The roster is refreshed last, so that it shows figures computed
    // with the new rules; a closed one is left alone.
    if (!FPartita) return;
    FPartita->ComputeAllScores();
    if (FData.exPlayers->Active()) FData.exPlayers->Refresh();
}

void TfmInput::LoadDocument() {
    if (!FPartita || !isDocumentPage() || IsEditing()) return;
    const bool rules = FCurrentContext == cxScoring;
    TFileDialogRequest request = documentRequest(this, rules, FPartitaPath);
    const TFileDialogResult chosen = TNVXDialogService::Current().OpenFile(request);
    if (!chosen.Accepted || chosen.FileName().isEmpty()) return;
    const QString fileName = chosen.FileName();
    checkSameFolder(fileName, true);
    // The document is read into an object of its own first: one that cannot be read leaves the
    // dialog's data as they were and reports its own error, naming the file.
    if (rules) {
        const TVaultPtr<TQXScoring> loaded(
            TVaultObject::Create<TQXScoring>(QXFakeConnector::FakeConnector()));
        QXUtils::ReadDocument(fileName, [&] { loaded->LoadFromDocumentFile(fileName); });
        TQXScoring* scoring = FPartita->Scoring_Rules();
        // The data set is closed while the object under it is replaced, and reads the new values
        // when it opens again.
        FData.exScoring->Close();
        scoring->Assign(loaded.get());
        // Set after Assign, so that the name of the file chosen here prevails over any name the
        // loaded object brought along.
        scoring->SetNomeFile(QFileInfo(fileName).fileName());
        FData.exScoring->Open();
        scoresFollowRules();
    } else {
        const TVaultPtr<TQXTeam> loaded(TVaultObject::Create<TQXTeam>(QXFakeConnector::FakeConnector()));
        QXUtils::ReadDocument(fileName, [&] { loaded->LoadFromDocumentFile(fileName); });
        TQXTeam* team = pageTeam();
        TNVVaultExposer* side = team == FPartita->Team() ? FData.exSquadra : FData.exOpponents;
        // The roster is a detail of the side's data set, so it closes before its master and opens
        // after it. Opened the other way round, it would have no open master to take its players
        // from.
        FData.exPlayers->Close();
        side->Close();
        team->Assign(loaded.get());
        // Set explicitly, so that the team takes the document's identifier whatever Assign does
        // with it.
        team->SetId(loaded->Id());
        side->Open();
        FData.exPlayers->Open();
    }
    // The page itself has not changed, so only its contents are shown afresh; the check marks, the
    // focus and the roster's master stay as they are.
    FPages->ShowPage(FCurrentContext);
}
