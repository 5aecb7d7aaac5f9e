#include "app/main/FMainModern.h"

#include "app/setup/FInput.h"
#include "app/setup/FInputPages.h"
#include "app/live/FPlayer.h"
#include "app/live/FRiserva.h"
#include "app/live/FTabellone.h"
#include "app/main/QXAutoSave.h"
#include "app/shell/QXUtils.h"
#include "app/config/QXConfig.h"
#include "controls/dialogs/NVDialogs.h"
#include "controls/base/NVXActions.h"
#include "controls/base/NVXGuard.h"
#include "controls/base/NVXModalResult.h"
#include "databinding/actions/NVXMenus.h"
#include "model/MScoring.h"
#include "model/QXConsts.h"
#include "model/QXFakeConnector.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/SysConsts.h"
#include "platform/SysUtils.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QTimer>

// The documents of the main window: new, open, save, close, quit, the recovery copy and auto-save.

namespace {

// The recent-games pop-up and the history list hold this many games.
constexpr int kRecentGames = 10;
constexpr int kHelpRecovery = 2010;

bool isTeamDocument(const QString& fileName) {
    return QFileInfo(fileName).suffix().compare(QStringLiteral("qxteam"), Qt::CaseInsensitive) == 0;
}

struct TWaitCursor {
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// The frames that show the game's players and score: they point into the game, so they go first.
void freeGameFrames(TQXGame* game) {
    for (TQXTeam* team : {game->Team(), game->Opponents()}) {
        for (int i = 0; i < team->PlayersCount(); ++i) {
            TQXPlayer* player = team->Players(i);
            delete dynamic_cast<TfmPlayer*>(player->FrameInCampo());
            delete dynamic_cast<TfmRiserva*>(player->FrameInBench());
            player->SetFrameInCampo(nullptr);
            player->SetFrameInBench(nullptr);
        }
    }
    delete dynamic_cast<TfmTabellone*>(game->FrameTabellone());
    game->SetFrameTabellone(nullptr);
}

// How long the notice that auto-save works again stays in the top bar.
constexpr int kPassingNoticeMs = 8000;

} // namespace

// --- new game ---------------------------------------------------------------------------------------

void TfmMain::NewGame() {
    // The open game stays on screen until the new one has its document: a scout who cancels the type or
    // the file name goes on with it. A changed one is offered for saving first all the same.
    if (!QuerySaveGame()) return;
    sd.FileName.clear();
    TSelectOptionRequest choice;
    choice.Options = QXConsts::MsgOpzioniPartita();
    choice.Title = QXConsts::MsgTitoloOpzioniPartita();
    choice.SelectedIndex = 0;
    const int type = TNVXDialogService::Current().SelectOption(choice);
    if (type < 0) return;

    TVaultPtr<TQXGame> game(TVaultObject::Create<TQXGame>(QXFakeConnector::FakeConnector()));
    game->SetDoubleTeam(type == 1);
    game->Team()->SetNumber_Color(0xFFFFFF);
    game->Opponents()->SetNumber_Color(0xFFFFFF);

    TFileDialogRequest request = sd;
    request.Title = QXConsts::MsgNuovaPartita();
    request.InitialDir = workingFolder();
    const TFileDialogResult chosen = TNVXDialogService::Current().SaveFile(request);
    if (!chosen.Accepted || chosen.FileName().isEmpty()) return;
    // Written before the open game goes: a folder that refuses the document leaves the scout with the
    // open game and the error.
    SavePartita(game.get(), chosen.FileName());

    if (Partita) CloseGame();
    Partita = std::move(game);
    try {
        SetNomeFile(chosen.FileName());
        // again as the open game's document: marked saved, and a recovery copy left under that name by
        // an older game goes
        SavePartita(Partita.get(), NomeFile());
        QXConfig::GetRegistry().SetDefaultWorkingPath(QFileInfo(NomeFile()).absolutePath());

        if (EditGame(Partita.get(), NomeFile())) {
            SavePartita(Partita.get(), NomeFile());
            BuildWorkspace(Partita->Team(), Partita->Opponents());
        } else {
            // the document saved above stays on disk
            CloseGame();
        }
    } catch (...) {
        if (Partita) CloseGame();
        throw;
    }
}

bool TfmMain::EditGame(TQXGame* game, const QString& fileName, TContext page) {
    if (!game) return false;
    // The dialog edits a copy: nothing reaches the game unless the scout saves.
    const TVaultPtr<TQXGame> clone(static_cast<TQXGame*>(game->Clone(QXFakeConnector::FakeConnector())));
    TfmInput dialog({cxGame, cxOwnTeam, cxOwnPlayers, cxOpponent, cxOppPlayers, cxScoring}, this);
    if (!fileName.isEmpty()) dialog.SetPartitaPath(QFileInfo(fileName).absolutePath() + u'/');
    dialog.SetPartita(clone.get());
    dialog.SelectContext(page);
    const bool accepted = runSetupDialog(dialog) == mrOk;
    if (!accepted) return false;
    // The game's players and sides are replaced by the copy's: the frames that show them go first.
    SetActivePlayer(nullptr);
    SetActiveRiserva(nullptr);
    SetActiveTabellone(nullptr);
    freeGameFrames(game);
    FSquadraLeft = nullptr;
    FSquadraRight = nullptr;
    game->Assign(clone.get());
    game->SetId(clone->Id());
    game->ComputeAllScores();
    return true;
}

int TfmMain::runSetupDialog(TfmInput& dialog) {
    fmInput = &dialog;
    SetupDialogEditing = [&dialog] { return dialog.IsEditing(); };
    FSetupCopyWritten = false;
    const auto forget = qScopeGuard([this] {
        fmInput = nullptr;
        SetupDialogEditing = nullptr;
        // A recovery copy of the dialog's game would bring back edits the dialog ended without, or
        // the state before those it saved: the open game decides again at the next tick.
        if (FSetupCopyWritten) {
            if (FAutoSave) FAutoSave->WaitForWrite();
            QFile::remove(RecoveryFileName());
            FSetupCopyWritten = false;
        }
    });
    return dialog.exec();
}

// --- opening ----------------------------------------------------------------------------------------

void TfmMain::AskOpenDocument() {
    // The dialog's patterns match the extension in any case, as the command line does.
    TFileDialogRequest request = odOpen;
    request.InitialDir = workingFolder();
    const TFileDialogResult chosen = TNVXDialogService::Current().OpenFile(request);
    if (!chosen.Accepted || chosen.FileName().isEmpty()) return;
    if (isTeamDocument(chosen.FileName()))
        ApriSquadra(chosen.FileName());
    else
        ApriPartita(chosen.FileName());
}

void TfmMain::ApriPartita(const QString& fileName) {
    if (Partita && !QuerySaveGame()) return;
    OpenGameFile(fileName);
    const QString folder = QFileInfo(fileName).absolutePath();
    TQXRegistry& registry = QXConfig::GetRegistry();
    if (registry.DefaultWorkingPath() != folder) registry.SetDefaultWorkingPath(folder);
    registry.AddHistoryFile(fileName, kRecentGames);
    RefreshRecentGames();
    BuildWorkspace(Partita->Team(), Partita->Opponents());
}

void TfmMain::OpenGameFile(const QString& fileName) {
    TVaultPtr<TQXGame> opened;
    {
        const TWaitCursor waiting;
        // Opening the document in hand again: its recovery copy is this session's own, not a crash's.
        const bool sameDocument = Partita && QFileInfo(fileName) == QFileInfo(NomeFile());
        if (sameDocument) CloseGame();
        const QString recovery = fileName + QStringLiteral(".autosave");
        bool recovered = false;
        if (QFile::exists(recovery)) {
            QApplication::restoreOverrideCursor();
            // The scout decides knowing which game and how recent the copy is: a copy older than the
            // document would bring back less than it holds.
            const QString copied = DateTimeToStr(DateTime::FromQDateTime(QFileInfo(recovery).lastModified()));
            const QString question = Format(QXConsts::MsgCopiaRecupero(), {fileName, copied}) +
                                     QStringLiteral("\r\n\r\n") + QXConsts::MsgRecuperoPartitaSalvataAuto();
            const int answer = NVDialogs::MessageDlg(question, mtWarning, {mbYes, mbNo}, kHelpRecovery);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            recovered = answer == mrYes;
        }
        // The document is read into a game of its own: when it cannot be read, the open game stays.
        const QString read = recovered ? recovery : fileName;
        QXUtils::ReadDocument(read, [&] { opened = TQXGame::OpenDocument(read); });
        if (recovered) {
            opened->SetTimer_active(false);
            // Still unsaved: the recovery copy stays on disk until the recovered game is saved.
            opened->SetIsChanged(true);
        }
    }
    if (Partita) CloseGame();
    Partita = std::move(opened);
    SetNomeFile(fileName);

    QString errors;
    TContext page = cxGame;
    // Only an error keeps an opened game from the court. Its warnings (a roster of another size than
    // the game's, players sharing a number) are the scout's to accept when the set-up is saved; asked
    // again at every open, they would send a finished game back to the set-up and mark it changed.
    Partita->CheckBeforePlay(errors, page, true);
    // Events of players the rosters no longer hold stay in the game, shown without a player: the scout
    // is told which, so that a roster can be mended before the statistics are trusted. Sides of one Id
    // (a document made by hand: the set-up refuses them) leave every event's side a guess, and the
    // roster check would take one side's events for missing players of the other: the scout is told
    // the one thing that is true instead.
    QString warning = Partita->CheckSideIds(QDir::toNativeSeparators(fileName));
    if (warning.isEmpty()) warning = Partita->CheckEventPlayers();
    QString message = errors;
    if (!warning.isEmpty()) {
        // a blank line after what the game lacks, whose lines may end with a break of their own
        const QString lineBreak = QStringLiteral("\r\n");
        if (!message.isEmpty() && !message.endsWith(lineBreak)) message += lineBreak;
        if (!message.isEmpty()) message += lineBreak;
        message += warning;
    }
    if (message.isEmpty()) return;
    // An incomplete game goes to the set-up dialog at once, on the page of what is missing, after the
    // scout has read why. Not through the edit command: at this moment its enabled state is still that
    // of the window before the game (none at the first open, from the command line or after Close),
    // and a disabled command ignores a trigger. A failure in the dialog is reported and the game stays
    // open; the callers build the workspace.
    NVXGuard::Run([this, &message, &errors, page] {
        NVDialogs::MessageDlg(message, mtWarning, {mbOK}, 0);
        if (!errors.isEmpty()) EditGame(Partita.get(), NomeFile(), page);
    });
}

void TfmMain::LoadGameFile(const QString& fileName) {
    TVaultPtr<TQXGame> opened;
    QXUtils::ReadDocument(fileName, [&] { opened = TQXGame::OpenDocument(fileName); });
    if (Partita) CloseGame();
    Partita = std::move(opened);
}

void TfmMain::ApriSquadra(const QString& fileName) {
    if (!CheckCloseGame()) return;
    EditTeamFile(fileName);
}

void TfmMain::EditTeamFile(const QString& fileName) {
    // The team is edited as the own side of a scratch game, and saved back by the dialog.
    const TVaultPtr<TQXGame> game(TVaultObject::Create<TQXGame>(QXFakeConnector::FakeConnector()));
    QXUtils::ReadDocument(fileName, [&] { game->Team()->LoadFromDocumentFile(fileName); });
    TfmInput dialog({cxOwnTeam, cxOwnPlayers}, this);
    dialog.SetTeamFile(fileName);
    dialog.SetPartitaPath(QFileInfo(fileName).absolutePath() + u'/');
    dialog.SetPartita(game.get());
    runSetupDialog(dialog);
}

// --- saving -----------------------------------------------------------------------------------------

void TfmMain::SavePartita(TQXGame* game, const QString& fileName) {
    // Pictures chosen while the game had no folder are known by their full names; the document's folder
    // is where the panels look for them.
    if (fileName == NomeFile())
        TfmInputPages::TakePicturesIntoFolder(game, QFileInfo(fileName).absolutePath() + u'/');
    game->ComputeScoresAndTotals();
    game->SaveToFile(fileName);
    if (fileName != NomeFile()) return;
    game->Unchanged();
    if (game != Partita.get()) return;
    // The document now holds everything the recovery copy held; a copy still being written would bring
    // the old state back after the delete.
    if (FAutoSave) FAutoSave->WaitForWrite();
    QFile::remove(RecoveryFileName());
    // the game is safe in its document: a notice about its recovery copy is news no more, and a copy
    // that fails again is told again
    forgetAutoSaveFailures();
}

void TfmMain::forgetAutoSaveFailures() {
    if (FAutoSave) FAutoSave->ForgetFailures();
    if (lblAutoSave) lblAutoSave->hide();
}

void TfmMain::AskSaveGameAs() {
    if (!Partita) return;
    TFileDialogRequest request = sdSaveAs;
    // The name is proposed in the game's own folder: confirmed as it stands, it saves over the document
    // rather than leaving a copy wherever the last game was opened.
    request.FileName = QFileInfo(NomeFile()).fileName();
    request.InitialDir = NomeFile().isEmpty() ? workingFolder() : QFileInfo(NomeFile()).absolutePath();
    const TFileDialogResult chosen = TNVXDialogService::Current().SaveFile(request);
    if (chosen.Accepted && !chosen.FileName().isEmpty()) SaveGameAs(chosen.FileName());
}

bool TfmMain::EnsureGameDocument() {
    if (!Partita) return false;
    // Without a document the files would land in the program's current folder.
    if (NomeFile().isEmpty()) AskSaveGameAs();
    return !NomeFile().isEmpty();
}

void TfmMain::SaveGameAs(const QString& fileName) {
    SuspendAutoSave();
    const auto resume = qScopeGuard([this] { ResumeAutoSave(); });
    if (FAutoSave) FAutoSave->WaitForWrite();
    if (!NomeFile().isEmpty()) QFile::remove(RecoveryFileName());
    SetNomeFile(fileName);
    // Only a game without a code is named after its new document. A code the scout typed, or the one
    // its season, competition and turn made, is what the exports show: a new file name is no reason
    // to lose it.
    if (Partita->Id().isEmpty()) Partita->SetId(QFileInfo(fileName).fileName());
    SavePartita(Partita.get(), NomeFile());
}

// --- closing ----------------------------------------------------------------------------------------

bool TfmMain::QuerySaveGame() {
    if (!Partita || !Partita->IsChanged()) return true;
    Partita->SetTimer_active(false);
    const int answer =
        NVDialogs::MessageDlg(QXConsts::MsgConfermaSalvataggio(), mtWarning, {mbYes, mbNo, mbCancel}, 0);
    if (answer == mrYes) {
        SavePartita(Partita.get(), NomeFile());
        return true;
    }
    return answer == mrNo;
}

bool TfmMain::CheckCloseGame() {
    if (!Partita) return true;
    if (!QuerySaveGame()) return false;
    CloseGame();
    return true;
}

void TfmMain::CloseGame() {
    // Failures of this game's copy are no news about the next game's.
    if (FAutoSave) FAutoSave->WaitForWrite();
    forgetAutoSaveFailures();
    if (!NomeFile().isEmpty()) QFile::remove(RecoveryFileName());
    SetNomeFile(QString());
    SetActivePlayer(nullptr);
    SetActiveRiserva(nullptr);
    SetActiveTabellone(nullptr);
    FSquadraLeft = nullptr;
    FSquadraRight = nullptr;
    for (QLabel* caption : {stGiocInCampoLeft, stGiocInCampoRight, stBenchLeft, stBenchRight})
        caption->clear();
    if (Partita) freeGameFrames(Partita.get());
    Partita.reset();
    ResetWorkspace();
}

QString TfmMain::RecoveryFileName() const {
    return NomeFile() + QStringLiteral(".autosave");
}

void TfmMain::closeEvent(QCloseEvent* event) {
    // A save that fails keeps the window open with its game: nothing is lost by quitting.
    event->ignore();
    StopAutoSave();
    const bool quit = NVXGuard::RunOr(false, [this] {
        if (!QuerySaveGame()) return false;
        if (Partita) CloseGame();
        return true;
    });
    if (!quit) {
        // The scout stays with the game, which goes on being protected.
        StartAutoSave();
        return;
    }
    // Not the dialog's close, which would go through reject(): the main window is no dialog to dismiss.
    event->accept();
}

// --- auto-save --------------------------------------------------------------------------------------

void TfmMain::StartAutoSave() {
    if (FAutoSave || !QXConfig::GetConfig().AttivaSalvaAuto()) return;
    FAutoSave = new TQXAutoSave(
        QXConfig::GetConfig().IntervalloSalvaAuto(),
        [this]() -> std::optional<TQXAutoSaveJob> {
            // Without a game document there is no place for a copy (a team document edited alone has
            // none); while the set-up dialog edits a record its game is half changed. The open game
            // comes first, else the set-up dialog's copy of it.
            if (!Partita || NomeFile().isEmpty()) return std::nullopt;
            if (SetupDialogEditing && SetupDialogEditing()) return std::nullopt;
            TQXGame* game = Partita.get();
            if (!game->IsChanged()) {
                game = fmInput ? fmInput->Partita() : nullptr;
                if (!game || !game->IsChanged()) return std::nullopt;
                FSetupCopyWritten = true;
            }
            game->ComputeScoresAndTotals();
            return TQXAutoSaveJob{RecoveryFileName(), game->SaveToXMLData()};
        },
        this);
    // A failed copy is retried at the next tick. The scout hears of a run of failures once and of its
    // end once, in the top bar: a box every few seconds would take the keyboard in the middle of play,
    // and silence would let a crash take the game with it.
    connect(FAutoSave, &TQXAutoSave::WriteFailed, this, [](const QString& fileName, const QString& reason) {
        qWarning("%s: %s", qPrintable(fileName), qPrintable(reason));
    });
    const auto notice = [this](const QString& text, const QString& fileName) {
        lblAutoSave->setText(text);
        // the whole notice, should the bar show only its beginning, and the copy's place
        lblAutoSave->setToolTip(text + u'\n' + QDir::toNativeSeparators(fileName));
        lblAutoSave->show();
    };
    connect(FAutoSave, &TQXAutoSave::FailuresStarted, this,
            [notice](const QString& fileName, const QString& reason) {
                notice(Format(QXConsts::MsgSalvataggioAutoFallito(),
                              {QFileInfo(fileName).fileName(), SysConsts::SystemReason(reason)}),
                       fileName);
            });
    connect(FAutoSave, &TQXAutoSave::FailuresEnded, this, [this, notice](const QString& fileName) {
        const QString text = Format(QXConsts::MsgSalvataggioAutoRipreso(), {QFileInfo(fileName).fileName()});
        notice(text, fileName);
        // Good news only needs a glance; a failure that came since stays.
        QTimer::singleShot(kPassingNoticeMs, lblAutoSave, [label = lblAutoSave, text] {
            if (label->text() == text) label->hide();
        });
    });
    FAutoSave->Start();
}

void TfmMain::StopAutoSave() {
    if (!FAutoSave) return;
    FAutoSave->Stop();
    delete FAutoSave;
    FAutoSave = nullptr;
}

void TfmMain::SuspendAutoSave() {
    if (FAutoSave) FAutoSave->Suspend();
}

void TfmMain::ResumeAutoSave() {
    if (FAutoSave) FAutoSave->Resume();
}

void TfmMain::AutoSaveTick() {
    if (FAutoSave) FAutoSave->Tick();
}

// --- recent games -----------------------------------------------------------------------------------

void TfmMain::RefreshRecentGames() {
    pmRecent->SetMaxHistoryfiles(kRecentGames);
    pmRecent->SetHistoryfiles(QXConfig::GetRegistry().HistoryFiles());
    if (!pmRecent->OnHistoryItemClick)
        pmRecent->OnHistoryItemClick = [this](QAction*, const QString& fileName) { ApriPartita(fileName); };
}
