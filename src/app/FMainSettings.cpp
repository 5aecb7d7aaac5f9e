#include "app/FMainModern.h"

// The pages of the main window's settings pane: font, language and country, colours, shot map.

void TfmMain::CreateSettingsPages() {}

void TfmMain::ShowSettingsPage(QWidget* page, bool open) {
    Q_UNUSED(page);
    Q_UNUSED(open);
}

void TfmMain::LoadColorSwatches() {}

void TfmMain::ApplyFont() {}

void TfmMain::ApplyCountry() {}

void TfmMain::ApplyColor() {}

void TfmMain::ResetColors() {}

void TfmMain::ApplyShootingMap() {}

bool TfmMain::ApplyFontEnabled() const {
    return false;
}

bool TfmMain::ApplyCountryEnabled() const {
    return false;
}

bool TfmMain::ApplyColorEnabled() const {
    return false;
}

bool TfmMain::ApplyShootingMapEnabled() const {
    return false;
}
