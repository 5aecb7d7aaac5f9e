#pragma once

#include "controls/style/ButtonStylesAttributes.h"
#include "controls/style/StyleCatalogue.h"

// The "Classic" family: a button that looks like the buttons of a visual style, filled ("Normal") or
// as a coloured outline ("Outline"). Its classes are the style names; the colours of each come from the
// theme table, filled from the style catalogue at start-up.

// The button colours of one style.
struct TThemeAttribute {
    QString StyleName;
    TThemeType ThemeType = ttLight;
    TColor ButtonColor = clBlack;
    TColor BorderColor = clBlack;
    TColor BorderHotColor = clBlack;
    TColor HotColor = clBlack;
    TColor FontColor = clBlack;
    TColor FontHotColor = clBlack;
    TStyledButtonDrawType BorderType = btRoundRect;
};

class TButtonStandardStyles : public IStyledButtonAttributes {
public:
    void UpdateAttributes(const QString& family, const QString& buttonClass, const QString& appearance,
                          TStyledButtonAttributes& normal, TStyledButtonAttributes& pressed,
                          TStyledButtonAttributes& selected, TStyledButtonAttributes& hot,
                          TStyledButtonAttributes& disabled) override;
    QString GetStyleFamilyName() const override;
    // The style names of the theme table in table order, collected on the first request.
    TButtonClasses GetButtonClasses() const override;
    TButtonAppearances GetButtonAppearances() const override;
    // "System", "Normal" for every modal result.
    void GetStyleByModalResult(int modalResult, QString& buttonClass, QString& appearance) const override;

private:
    mutable TButtonClasses m_classes;
};

namespace StandardButtonStyles {

// Overwrites the entry of that name (ignoring case) or appends one.
void RegThemeAttr(const QString& styleName, TThemeType themeType, TColor fontColor, TColor fontHotColor,
                  TColor buttonColor, TColor hotColor, TColor borderColor, TColor borderHotColor,
                  TStyledButtonDrawType borderType);
// The entry of that name; for a name the table lacks, the "System" entry (answering False); raises when
// even that is missing.
bool GetThemeAttribute(const QString& styleName, TThemeAttribute& attribute);
// The "System" buttons are rounded; tests that compare with square system buttons switch to btRect.
void SetSystemButtonsRectangular(bool rectangular);

} // namespace StandardButtonStyles
