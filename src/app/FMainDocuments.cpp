#include "app/FMainModern.h"

#include "model/MScoring.h"

#include <QCloseEvent>

// The documents of the main window: new, open, save, close, quit, the recovery copy and auto-save.

void TfmMain::NewGame() {}

void TfmMain::ApriPartita(const QString& fileName) {
    Q_UNUSED(fileName);
}

void TfmMain::ApriSquadra(const QString& fileName) {
    Q_UNUSED(fileName);
}

void TfmMain::EditTeamFile(const QString& fileName) {
    Q_UNUSED(fileName);
}

void TfmMain::SavePartita(TQXGame* game, const QString& fileName) {
    Q_UNUSED(game);
    Q_UNUSED(fileName);
}

void TfmMain::SaveGameAs(const QString& fileName) {
    Q_UNUSED(fileName);
}

void TfmMain::OpenGameFile(const QString& fileName) {
    Q_UNUSED(fileName);
}

void TfmMain::LoadGameFile(const QString& fileName) {
    Q_UNUSED(fileName);
}

bool TfmMain::EditGame(TQXGame* game, const QString& fileName) {
    Q_UNUSED(game);
    Q_UNUSED(fileName);
    return false;
}

bool TfmMain::CheckCloseGame() {
    return true;
}

bool TfmMain::QuerySaveGame() {
    return true;
}

void TfmMain::CloseGame() {}

QString TfmMain::RecoveryFileName() const {
    return NomeFile() + QStringLiteral(".autosave");
}

void TfmMain::StartAutoSave() {}

void TfmMain::StopAutoSave() {}

void TfmMain::AutoSaveTick() {}

void TfmMain::SaveRecoveryCopy(TQXGame* game) {
    Q_UNUSED(game);
}

void TfmMain::SaveThreadTerminated() {}

void TfmMain::RefreshRecentGames() {}

void TfmMain::closeEvent(QCloseEvent* event) {
    TfmBase::closeEvent(event);
}
