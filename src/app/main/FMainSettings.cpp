#include "app/main/FMainModern.h"

#include "app/live/FPlayer.h"
#include "app/live/FRiserva.h"
#include "app/main/FSettingsPages.h"
#include "app/config/QXConfig.h"
#include "controls/base/NVXActions.h"
#include "controls/bars/NVXCategoryButtons.h"
#include "controls/edits/NVXSplitView.h"
#include "model/MScoring.h"

#include <QBoxLayout>
#include <QStackedWidget>
#include <QTimer>

// The pages of the main window's settings pane: font, language and country, colours, shot map.

namespace {

// The statistic labels of every on-court and bench panel take the stored colours again. (The
// scoreboard draws in its own colours, none of them the scout's.)
void updateFrameColors(QWidget* form) {
    for (QObject* child : form->findChildren<QObject*>()) {
        if (auto* player = qobject_cast<TfmPlayer*>(child))
            player->UpdateColors();
        else if (auto* bench = qobject_cast<TfmRiserva*>(child))
            bench->UpdateColors();
    }
}

} // namespace

void TfmMain::CreateSettingsPages() {
    frSettingsPages = new TfrSettingsPages(QXConfig::GetRegistry(), QXConfig::GetConfig(), pnlSettings);
    // the pages fill the pane below its back bar
    qobject_cast<QBoxLayout*>(pnlSettings->layout())->addWidget(frSettingsPages, 1);
    pcSettings = frSettingsPages->pcSettings;
    tsFont = frSettingsPages->tsFont;
    tsCountry = frSettingsPages->tsCountry;
    tsColors = frSettingsPages->tsColors;
    tsShootingMap = frSettingsPages->tsShootingMap;
    frSettingsPages->BindActions(
        {acApplyFont, acApplyCountry, acApplyColor, acResetColors, acApplyShootingMap});
    // the pane stays open while the scout picks a colour
    connect(frSettingsPages, &TfrSettingsPages::SwatchClicked, this, [this] {
        if (SettingsTimer) SettingsTimer->stop();
    });
}

void TfmMain::ShowSettingsPage(QWidget* page, bool open) {
    if (!page) {
        pnlSettings->hide();
        catMenuSettings->show();
        return;
    }
    frSettingsPages->ShowPage(page);
    catMenuSettings->hide();
    pnlSettings->show();
    if (open) svSettings->Open();
}

void TfmMain::LoadColorSwatches() {
    frSettingsPages->LoadColorSwatches();
}

void TfmMain::ApplyFont() {
    frSettingsPages->ApplyFont();
    setFont(QXConfig::GetRegistry().Font());
    UpdateFonts();
}

void TfmMain::ApplyCountry() {
    FSettingsPages::ChangeLanguage(*frSettingsPages, *this);
}

void TfmMain::ApplyColor() {
    frSettingsPages->ApplyColor();
    updateFrameColors(this);
}

void TfmMain::ResetColors() {
    if (frSettingsPages->ResetColors()) updateFrameColors(this);
}

void TfmMain::ApplyShootingMap() {
    frSettingsPages->ApplyShootingMap();
    if (Partita) Partita->RefreshAllPlayerFrames();
}

bool TfmMain::ApplyFontEnabled() const {
    return frSettingsPages->CanApplyFont();
}

bool TfmMain::ApplyCountryEnabled() const {
    return frSettingsPages->CanApplyCountry();
}

bool TfmMain::ApplyColorEnabled() const {
    return frSettingsPages->CanApplyColor();
}

bool TfmMain::ApplyShootingMapEnabled() const {
    return frSettingsPages->CanApplyShootingMap();
}
