#pragma once

#include "app/shell/FFrameBase.h"
#include "app/config/QXConfig.h"

#include <QPointer>

#include <array>
#include <functional>

class QAction;
class QLabel;
class QListWidget;
class QSlider;
class QStackedWidget;
class TCategoryButtons;
class TNVCategoryButtons;
class TNVXRadioGroup;
class TNVXToggleSwitch;
class TStyledButton;

// The commands the pages' buttons run. The main window creates them with its other settings
// commands; the pages keep their enabled states in step with what the scout has changed.
struct TSettingsPagesActions {
    QAction* ApplyFont = nullptr;
    QAction* ApplyCountry = nullptr;
    QAction* ApplyColor = nullptr;
    QAction* ResetColors = nullptr;
    QAction* ApplyShootingMap = nullptr;
};

// The pages of the settings pane: the font of the live screen, the language and country, the
// colours of the statistics and the shot map. Each page shows the user's stored preferences when it
// is opened; what the scout changes on a page stays on the page until its Apply writes it.
class TfrSettingsPages : public TfrBase {
    Q_OBJECT
public:
    // The preferences and the installation's settings must outlive the pages.
    TfrSettingsPages(TQXRegistry& registry, TQXConfig& config, QWidget* parent = nullptr);
    ~TfrSettingsPages() override;

    // Binds the buttons to the commands (again after a change of style) and sets their enabled states.
    void BindActions(const TSettingsPagesActions& actions);

    // The page control (its tabs hidden) and its four pages.
    QStackedWidget* pcSettings;
    QWidget* tsFont;
    QWidget* tsCountry;
    QWidget* tsColors;
    QWidget* tsShootingMap;

    // Makes the page the current one, showing the stored preferences on it.
    void ShowPage(QWidget* page);
    QWidget* CurrentPage() const;

    // Font page.
    QSlider* tbFontSize;
    QLabel* lblFontSize;
    QListWidget* lbFonts;
    TStyledButton* btApplyFont;
    void LoadFontPage();
    // The family chosen in the list; the stored one while nothing is chosen.
    QString ChosenFontName() const;
    bool CanApplyFont() const;
    // Stores the chosen family and size.
    void ApplyFont();

    // Language and country page: one button per country of the installation, made once.
    TNVCategoryButtons* cbCountry;
    TStyledButton* btApplyCountry;
    void LoadCountryPage();
    // The entry selected on the page (FCountryId).
    int CountryId() const { return m_countryId; }
    void SetCountryId(int index);
    bool CanApplyCountry() const;
    // Asks the scout to confirm; then closeWindow closes the main window, and only when it really
    // closed the selected country is stored. Answers whether it was: the caller then starts the
    // program again, which comes up in the new language.
    bool ApplyCountry(const std::function<bool()>& closeWindow);

    // Colours page: eleven swatches, each in its colour and captioned with what it colours.
    static constexpr int kSwatchCount = 11;
    std::array<QLabel*, kSwatchCount> Swatches{};
    TStyledButton* btApplyColor;
    TStyledButton* btResetColors;
    // The attribute of swatch i, in the order the page shows them.
    static TColorAttribute SwatchAttribute(int i);
    // The swatch of the attribute.
    QLabel* Swatch(TColorAttribute attribute) const;
    TColor SwatchColor(TColorAttribute attribute) const;
    // The stored colours on the swatches (LoadColorSwatches).
    void LoadColorSwatches();
    // Asks for a new colour of the swatch through the dialog service (emits SwatchClicked first).
    void ChooseSwatchColor(TColorAttribute attribute);
    bool CanApplyColor() const;
    // Stores all eleven colours.
    void ApplyColor();
    // After the scout confirms, stores the default colours and shows them. Answers whether the scout
    // confirmed.
    bool ResetColors();

    // Shot-map page.
    TNVXToggleSwitch* tswColors;
    TNVXToggleSwitch* tswScreen;
    TNVXRadioGroup* rgSimbolSize;
    TStyledButton* btApplyShootingMap;
    void LoadShootingMapPage();
    bool CanApplyShootingMap() const;
    // Stores the three values.
    void ApplyShootingMap();

    // Sets each bound command's enabled state from its page (disabled for a page never opened).
    void UpdateActions();

    // A category of the control that the user collapses is expanded again at once: the settings
    // pane's lists (its menu, its back bar, the country list) are never folded away.
    static void KeepCategoriesExpanded(TCategoryButtons* control);

signals:
    // The scout clicked a swatch: an open pane must stay open while the colour is chosen.
    void SwatchClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeFontPage();
    QWidget* makeCountryPage();
    QWidget* makeColorsPage();
    QWidget* makeShootingMapPage();
    void showSwatchColor(int i, TColor color);
    void showFontSize(int size);
    // The pane keeps its own light or dark background under every style: the pages' texts take
    // black or white, whichever reads on it.
    void followBackground();

    TQXRegistry& m_registry;
    TQXConfig& m_config;
    TSettingsPagesActions m_actions;
    std::array<TColor, kSwatchCount> m_swatchColors{};
    int m_countryId = 0;
    QList<TQXCountry> m_countries;
    // A page not opened yet shows nothing of the stored values, so it has nothing to apply.
    bool m_fontLoaded = false;
    bool m_colorsLoaded = false;
    bool m_shootingMapLoaded = false;
};

namespace FSettingsPages {

// Applies the page's country (TfrSettingsPages::ApplyCountry) by closing the window; once it has
// really closed, the program starts again in the new language.
void ChangeLanguage(TfrSettingsPages& pages, QWidget& window);

// Starts the program again, in a process of its own with no arguments. Tests replace it.
using TRestartProgram = std::function<void()>;
void RestartProgram();
// Installs another way of starting again (empty: the real one); answers the previous one.
TRestartProgram SetRestartProgram(TRestartProgram restart);

} // namespace FSettingsPages
