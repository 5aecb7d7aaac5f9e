#include "app/FMainModern.h"

#include "controls/NVXActions.h"

#include <QKeyEvent>

// The commands, keys, clock and menu pane of the main window. Until they are wired, the actions exist
// with their names and captions so the window can be built and shown.

void TfmMain::CreateActions() {
    const auto make = [this](const char* name, const QString& caption) {
        auto* action = new TAction(caption, this);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    acNuovaPartita = make("acNuovaPartita", QStringLiteral("New..."));
    acApriPartita = make("acApriPartita", QStringLiteral("Open..."));
    acSalva = make("acSalva", QStringLiteral("Save"));
    acSalvaCome = make("acSalvaCome", QStringLiteral("Save as..."));
    acChiudi = make("acChiudi", QStringLiteral("Close"));
    acEditPartita = make("acEditPartita", QStringLiteral("Edit..."));
    acReset = make("acReset", QStringLiteral("Reset"));
    acCronologia = make("acCronologia", QStringLiteral("Events history"));
    acAnalisi = make("acAnalisi", QStringLiteral("Game analysis"));
    actnInversioneCampo = make("actnInversioneCampo", QStringLiteral("Switch teams"));
    actnRiepilogoMappe = make("actnRiepilogoMappe", QStringLiteral("Shoots-map"));
    acPublish = make("acPublish", QStringLiteral("Export in HTML..."));
    acFlexCel = make("acFlexCel", QStringLiteral("Export in Excel..."));
    acPDFDebenu = make("acPDFDebenu", QStringLiteral("Export in PDF..."));
    acOpenOffice = make("acOpenOffice", QStringLiteral("Export in LibreOffice..."));
    acPdf = make("acPdf", QStringLiteral("Export in PDF..."));
    acHelp = make("acHelp", QStringLiteral("Contents"));
    acInfo = make("acInfo", QStringLiteral("About..."));
    acUscita = make("acUscita", QStringLiteral("Quit"));
    acMenu = make("acMenu", QStringLiteral("Main menu"));
    acSettings = make("acSettings", QStringLiteral("Settings"));
    acTuttoSchermo = make("acTuttoSchermo", QStringLiteral("Fullscreen"));
    acAppereanceNew = make("acAppereanceNew", QStringLiteral("Change theme"));
    acFont = make("acFont", QStringLiteral("Font"));
    acLanguage = make("acLanguage", QStringLiteral("Language/Country"));
    acColors = make("acColors", QStringLiteral("Colors"));
    acShootingMap = make("acShootingMap", QStringLiteral("Shooting map"));
    acBack = make("acBack", QStringLiteral("Back to settings..."));
    acApplyFont = make("acApplyFont", QStringLiteral("Apply"));
    acApplyCountry = make("acApplyCountry", QStringLiteral("Apply"));
    acApplyColor = make("acApplyColor", QStringLiteral("Apply"));
    acApplyShootingMap = make("acApplyShootingMap", QStringLiteral("Apply"));
    acResetColors = make("acResetColors", QStringLiteral("Reset"));
}

TQXTeam* TfmMain::ChooseTeam() {
    return nullptr;
}

void TfmMain::SelectStyle() {}

void TfmMain::ShowAbout() {}

void TfmMain::UpdateActions() {}

void TfmMain::ActionListExecute(TAction* action) {
    Q_UNUSED(action);
}

void TfmMain::ActionListUpdate() {}

void TfmMain::TimerTimer() {}

void TfmMain::MenuTimerTimer() {}

void TfmMain::SettingsTimerTimer() {}

void TfmMain::RecentItemClick(TButtonItem* item) {
    Q_UNUSED(item);
}

bool TfmMain::FormKeyDown(QKeyEvent* event) {
    Q_UNUSED(event);
    return false;
}
