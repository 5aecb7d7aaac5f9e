/*
 * Derives the complete look of a coloured button, in its normal, pressed, selected, hot and
 * disabled states, from a single face colour. The shared base class does the derivation and asks
 * its subclass, through ClassColor, which colour a button class stands for. The two subclasses
 * differ in their colour table, their family name and the styles they give to modal results. Class
 * names therefore have to agree between the list a subclass offers, its modal table and its colour
 * lookup.
 */
#include "controls/style/ColorButtonStyles.h"

#include "controls/style/ButtonFamilies.h"
#include "core/NVGraphicUtils.h"

namespace {

// The rows carry no key, so a row's position is its only tie to a modal result; the trailing
// comments give the order to keep. A new row in the middle would shift the style of every result
// after it.
constexpr ButtonFamilies::TModalStyles BasicModalStyles = {{
    {"clBlue", "Normal"},   // mrNone
    {"clGreen", "Normal"},  // mrOk
    {"clRed", "Normal"},    // mrCancel
    {"clRed", "Normal"},    // mrAbort
    {"clYellow", "Normal"}, // mrRetry
    {"clGray", "Normal"},   // mrIgnore
    {"clBlue", "Normal"},   // mrYes
    {"clGray", "Normal"},   // mrNo
    {"clGray", "Normal"},   // mrClose
    {"clYellow", "Normal"}, // mrHelp
    {"clYellow", "Normal"}, // mrTryAgain
    {"clGray", "Normal"},   // mrContinue
    {"clBlue", "Outline"},  // mrAll
    {"clRed", "Outline"},   // mrNoToAll
    {"clGreen", "Outline"}, // mrYesToAll
}};

// Same row order as the table above, with names that the SVG keyword lookup has to know.
constexpr ButtonFamilies::TModalStyles SvgModalStyles = {{
    {"Aliceblue", "Normal"},     // mrNone
    {"Forestgreen", "Normal"},   // mrOk
    {"Darkred", "Normal"},       // mrCancel
    {"Firebrick", "Normal"},     // mrAbort
    {"Gold", "Normal"},          // mrRetry
    {"Silver", "Normal"},        // mrIgnore
    {"Darkblue", "Normal"},      // mrYes
    {"Slateblue", "Normal"},     // mrNo
    {"Thistle", "Normal"},       // mrClose
    {"Plum", "Normal"},          // mrHelp
    {"Slategray", "Normal"},     // mrTryAgain
    {"Lightseagreen", "Normal"}, // mrContinue
    {"Midnightblue", "Outline"}, // mrAll
    {"Slateblue", "Outline"},    // mrNoToAll
    {"Darkblue", "Outline"},     // mrYesToAll
}};

// Keeps the order of the colour table and puts the extra null class last, after all real colours.
TButtonClasses namesOf(const QList<TColorIdent>& table, const QString& null) {
    TButtonClasses names;
    for (const TColorIdent& ident : table)
        names << ident.Name;
    return names << null;
}

} // namespace

// UpdateAttributes tests for "Outline" by its text, so renaming it here means changing that test
// and the modal tables as well.
TButtonAppearances TColorButtonStyles::GetButtonAppearances() const {
    return {QStringLiteral("Normal"), QStringLiteral("Outline")};
}

void TColorButtonStyles::UpdateAttributes(const QString&, const QString& buttonClass,
                                          const QString& appearance, TStyledButtonAttributes& normal,
                                          TStyledButtonAttributes& pressed, TStyledButtonAttributes& selected,
                                          TStyledButtonAttributes& hot, TStyledButtonAttributes& disabled) {
    using namespace ButtonStylesAttributes;
    // system colours take the active style's look; the markers clNone and clDefault are no colour and
    // paint as their RGB bits say
    const TColor face = NVGraphicUtils::ColorToRGB(ClassColor(buttonClass)) & 0xFFFFFF;
    // Contrast hangs on this one test: a light face gets black text and a darker variant, any
    // other face white text and a lighter variant. The variant thus always moves away from the
    // face towards the caption colour.
    const bool light = IsLightColor(face);
    const TColor caption = light ? clBlack : clWhite;
    const TColor variant = light ? DarkerColor(face, 20) : LighterColor(face, 20);
    // Only "Outline", in any letter case, selects the outlined look; every other appearance, an
    // empty one included, is painted as Normal.
    const bool outline = appearance.compare(QStringLiteral("Outline"), Qt::CaseInsensitive) == 0;

    normal.SetDrawType(btRoundRect);
    normal.SetFontStyle({fsBold});
    normal.SetBorderWidth(2);
    // Outlined buttons have no fill, so the face colour goes to border and text instead. The
    // button colour of normal is left as the caller passed it in.
    if (outline) {
        normal.SetButtonDrawStyle(btnClear);
        normal.SetBorderDrawStyle(brdSolid);
        normal.SetBorderColor(face);
        normal.SetFontColor(face);
    } else {
        normal.SetButtonDrawStyle(btnSolid);
        normal.SetBorderDrawStyle(brdSolid);
        normal.SetFontColor(caption);
        normal.SetButtonColor(face);
        normal.SetBorderColor(variant);
    }
    // Normal has to be complete before these copies, and the copies have to come before the
    // changes below: those set only what differs from normal, and a later Assign would overwrite
    // them.
    pressed.Assign(normal);
    selected.Assign(normal);
    hot.Assign(normal);
    disabled.Assign(normal);

    // Pressed, hot and selected switch from clear to solid, and so need the caption colour: the
    // text copied from normal has the face colour and would vanish on a face-coloured fill. The
    // border tells the states apart: 4 wide when pressed, 3 when selected, none when hot, against
    // 2 in normal.
    if (outline) {
        pressed.SetButtonColor(DarkerColor(face, 20));
        pressed.SetBorderColor(variant);
        pressed.SetBorderDrawStyle(brdSolid);
        pressed.SetBorderWidth(4);
        pressed.SetFontColor(caption);
        pressed.SetButtonDrawStyle(btnSolid);
        hot.SetButtonColor(face);
        hot.SetBorderDrawStyle(brdClear);
        hot.SetBorderWidth(2);
        hot.SetFontColor(caption);
        hot.SetButtonDrawStyle(btnSolid);
        selected.SetButtonColor(face);
        selected.SetFontColor(caption);
        selected.SetBorderDrawStyle(brdSolid);
        selected.SetBorderWidth(3);
        selected.SetBorderColor(variant);
        selected.SetButtonDrawStyle(btnSolid);
        disabled.SetBorderColor(LighterColor(disabled.BorderColor(), 50));
        disabled.SetFontColor(LighterColor(disabled.FontColor(), 50));
    } else {
        // Pressed swaps the two colours of normal, with the variant as fill and the face as
        // border. Hot and selected take only the new fill; their border, copied from normal, is
        // already the variant, so edge and fill merge.
        pressed.SetButtonColor(variant);
        pressed.SetBorderColor(face);
        pressed.SetBorderDrawStyle(brdSolid);
        pressed.SetBorderWidth(2);
        hot.SetButtonColor(variant);
        selected.SetButtonColor(variant);
        selected.SetBorderDrawStyle(brdSolid);
        selected.SetBorderWidth(2);
    }
    disabled.SetBorderColor(LighterColor(disabled.BorderColor(), 50));
    disabled.SetButtonColor(LighterColor(disabled.ButtonColor(), 50));
    disabled.SetFontColor(LighterColor(disabled.FontColor(), 50));
}

QString TBasicColorButtonStyles::GetStyleFamilyName() const {
    return QStringLiteral("Basic-Colors");
}

TButtonClasses TBasicColorButtonStyles::GetButtonClasses() const {
    // The list is built on the first call and then kept, so later changes to the colour table
    // would not show up in it.
    static const TButtonClasses classes = namesOf(ColorIdents(), QStringLiteral("clNull"));
    return classes;
}

void TBasicColorButtonStyles::GetStyleByModalResult(int modalResult, QString& buttonClass,
                                                    QString& appearance) const {
    ButtonFamilies::StyleByModalResult(BasicModalStyles, modalResult, buttonClass, appearance);
}

TColor TBasicColorButtonStyles::ClassColor(const QString& buttonClass) const {
    // Black is the fallback: it stands whenever the lookup writes nothing to color, because its
    // result is not checked here.
    TColor color = clBlack;
    IdentToColor(buttonClass, color);
    return color;
}

QString TSVGColorButtonStyles::GetStyleFamilyName() const {
    return QStringLiteral("SVG-Colors");
}

TButtonClasses TSVGColorButtonStyles::GetButtonClasses() const {
    static const TButtonClasses classes = namesOf(SvgColorKeywords(), QStringLiteral("Null"));
    return classes;
}

void TSVGColorButtonStyles::GetStyleByModalResult(int modalResult, QString& buttonClass,
                                                  QString& appearance) const {
    ButtonFamilies::StyleByModalResult(SvgModalStyles, modalResult, buttonClass, appearance);
}

TColor TSVGColorButtonStyles::ClassColor(const QString& buttonClass) const {
    // The same black fallback as in the basic family, here for the SVG keywords.
    TColor color = clBlack;
    SvgKeywordToColor(buttonClass, color);
    return color;
}
