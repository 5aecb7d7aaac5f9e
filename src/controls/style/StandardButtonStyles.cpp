/*
 * Colours buttons after a visual style, looked up by name in a table copied from the style
 * catalogue on first use. RegThemeAttr and SetSystemButtonsRectangular change that shared table,
 * not the catalogue, and so affect the looks computed afterwards. UpdateAttributes fetches one
 * row, builds normal, derives hot from it, then selected and pressed from hot, and disabled from
 * normal. Styles have to be registered before an object's class list is first asked for, since
 * that list is kept.
 */
#include "controls/style/StandardButtonStyles.h"

#include "platform/SysUtils.h"

namespace {

std::vector<TThemeAttribute>& themeTable() {
    static std::vector<TThemeAttribute> table = [] {
        std::vector<TThemeAttribute> rows;
        // The row takes ButtonType, not the theme type of the windows, because it decides which
        // way the button shades go: Lagoon has light windows but buttons of the dark type.
        for (const TStyleCatalogueEntry& e : StyleCatalogue::Entries())
            rows.push_back({e.Name, e.ButtonType, e.ButtonColor, e.BorderColor, e.BorderHotColor, e.HotColor,
                            e.FontColor, e.FontHotColor, e.BorderType});
        return rows;
    }();
    return table;
}

TThemeAttribute* findTheme(const QString& name) {
    for (TThemeAttribute& row : themeTable())
        if (row.StyleName.compare(name, Qt::CaseInsensitive) == 0) return &row;
    return nullptr;
}

} // namespace

namespace StandardButtonStyles {

void RegThemeAttr(const QString& styleName, TThemeType themeType, TColor fontColor, TColor fontHotColor,
                  TColor buttonColor, TColor hotColor, TColor borderColor, TColor borderHotColor,
                  TStyledButtonDrawType borderType) {
    // The struct is filled by position, and its order differs from that of the parameters, which
    // begin with the font colours; two swapped colours would still compile.
    const TThemeAttribute row{styleName, themeType, buttonColor,  borderColor, borderHotColor,
                              hotColor,  fontColor, fontHotColor, borderType};
    if (TThemeAttribute* found = findTheme(styleName))
        *found = row;
    else
        themeTable().push_back(row);
}

bool GetThemeAttribute(const QString& styleName, TThemeAttribute& attribute) {
    if (const TThemeAttribute* found = findTheme(styleName)) {
        attribute = *found;
        return true;
    }
    // An unknown name gets the System row, so a caller can go on with a usable look and learns of
    // the substitution from the false result.
    const TThemeAttribute* system = findTheme(StyleCatalogue::SystemStyleName());
    if (!system)
        throw Exception(
            Format(QStringLiteral("Attributes for Style \"%s\" not found!") + QStringLiteral("\r\n") +
                       QStringLiteral("please call RegThemeAttr in an initialization section to add "
                                      "your custom style"),
                   {styleName}));
    attribute = *system;
    return false;
}

void SetSystemButtonsRectangular(bool rectangular) {
    if (TThemeAttribute* system = findTheme(StyleCatalogue::SystemStyleName()))
        system->BorderType = rectangular ? btRect : btRoundRect;
}

} // namespace StandardButtonStyles

QString TButtonStandardStyles::GetStyleFamilyName() const {
    return QStringLiteral("Classic");
}

TButtonClasses TButtonStandardStyles::GetButtonClasses() const {
    // Filled once per object: a style registered after this is missing from the list, though
    // UpdateAttributes still finds it by name.
    if (m_classes.isEmpty())
        for (const TThemeAttribute& row : themeTable())
            m_classes << row.StyleName;
    return m_classes;
}

TButtonAppearances TButtonStandardStyles::GetButtonAppearances() const {
    return {QStringLiteral("Normal"), QStringLiteral("Outline")};
}

void TButtonStandardStyles::GetStyleByModalResult(int, QString& buttonClass, QString& appearance) const {
    buttonClass = StyleCatalogue::SystemStyleName();
    appearance = QStringLiteral("Normal");
}

void TButtonStandardStyles::UpdateAttributes(const QString&, const QString& buttonClass,
                                             const QString& appearance, TStyledButtonAttributes& normal,
                                             TStyledButtonAttributes& pressed,
                                             TStyledButtonAttributes& selected, TStyledButtonAttributes& hot,
                                             TStyledButtonAttributes& disabled) {
    using namespace ButtonStylesAttributes;
    TThemeAttribute theme;
    // The result is not needed: an unlisted class shows the System colours, and the call throws
    // only when that row is missing too.
    StandardButtonStyles::GetThemeAttribute(buttonClass, theme);
    const bool dark = theme.ThemeType == ttDark;
    const bool outline = appearance.compare(QStringLiteral("Outline"), Qt::CaseInsensitive) == 0;

    normal.SetDrawType(theme.BorderType);
    normal.SetBorderDrawStyle(brdSolid);
    if (outline) {
        normal.SetButtonDrawStyle(btnClear);
        normal.SetFontStyle({fsBold});
        normal.SetFontColor(theme.ButtonColor);
        normal.SetButtonColor(theme.BorderColor);
        normal.SetBorderColor(theme.ButtonColor);
        normal.SetBorderWidth(3);
    } else {
        normal.SetButtonDrawStyle(btnSolid);
        normal.SetFontStyle({});
        normal.SetFontColor(theme.FontColor);
        normal.SetButtonColor(theme.ButtonColor);
        normal.SetBorderColor(theme.BorderColor);
        normal.SetBorderWidth(2);
    }
    pressed.Assign(normal);
    selected.Assign(normal);
    hot.Assign(normal);
    disabled.Assign(normal);

    hot.SetButtonColor(theme.HotColor);
    hot.SetBorderColor(theme.BorderHotColor);
    hot.SetFontColor(theme.FontHotColor);
    // hot must be finished first, since selected and pressed start from it. A filled Flat Light
    // button goes from #e4e6e7 to #3498da when hot; selected and pressed darken that by 10 and 20
    // and keep the white hot font.
    selected.Assign(hot);
    selected.SetButtonColor(dark ? LighterColor(theme.HotColor, 10) : DarkerColor(theme.HotColor, 10));

    pressed.Assign(hot);
    // A dark type shades pressed from ButtonColor, a light one from HotColor: Lagoon lightens
    // #44beb0 by 20, although its hot colour is #52cfc0.
    if (dark) {
        pressed.SetButtonColor(LighterColor(theme.ButtonColor, 20));
        pressed.SetBorderColor(DarkerColor(theme.BorderColor, 20));
    } else {
        pressed.SetButtonColor(DarkerColor(theme.HotColor, 20));
        pressed.SetBorderColor(LighterColor(theme.HotColor, 20));
    }

    // disabled still holds the colours of normal, so the shades follow the filled or outlined
    // look. A dark type darkens the font by 50 and lightens the rest by 10; a light type lightens
    // all three by 50.
    if (dark) {
        disabled.SetBorderColor(LighterColor(disabled.BorderColor(), 10));
        disabled.SetButtonColor(LighterColor(disabled.ButtonColor(), 10));
        disabled.SetFontColor(DarkerColor(disabled.FontColor(), 50));
    } else {
        disabled.SetBorderColor(LighterColor(disabled.BorderColor(), 50));
        disabled.SetButtonColor(LighterColor(disabled.ButtonColor(), 50));
        disabled.SetFontColor(LighterColor(disabled.FontColor(), 50));
    }
}
