/*
 * Computes the looks of a tonal button in its five states from a small table of classes, each with
 * a face and a caption colour. UpdateAttributes finds the class, builds the normal state for the
 * requested appearance, copies it to the other states and then shifts their colours. The light and
 * dark families share this code and differ through IsDark, Classes and their modal result tables.
 * Class names in those tables have to match the family's own class list, because an unknown name
 * is drawn as the first class.
 */
#include "controls/style/TonalButtonStyles.h"

#include "controls/style/ButtonFamilies.h"

namespace {

// The rows carry no key, so their position ties them to the modal result named beside them; a row
// inserted or moved shifts the others.
constexpr ButtonFamilies::TModalStyles LightModalStyles = {{
    {"Basic", "Flat"},        // mrNone
    {"DeepPurple", "Flat"},   // mrOk
    {"Warn", "Flat"},         // mrCancel
    {"Warn", "Raised"},       // mrAbort
    {"DeepPurple", "Raised"}, // mrRetry
    {"DeepPurple", "Raised"}, // mrIgnore
    {"DeepPurple", "Flat"},   // mrYes
    {"Warn", "Flat"},         // mrNo
    {"Warn", "Flat"},         // mrClose
    {"Warn", "Flat"},         // mrHelp
    {"DeepPurple", "Flat"},   // mrTryAgain
    {"DeepPurple", "Flat"},   // mrContinue
    {"DeepPurple", "Raised"}, // mrAll
    {"Warn", "Raised"},       // mrNoToAll
    {"DeepPurple", "Raised"}, // mrYesToAll
}};

// Same row order as the light table, with "Purple" in place of "DeepPurple", which the dark class
// list does not have and would draw as "Basic".
constexpr ButtonFamilies::TModalStyles DarkModalStyles = {{
    {"Basic", "Flat"},    // mrNone
    {"Purple", "Flat"},   // mrOk
    {"Warn", "Flat"},     // mrCancel
    {"Warn", "Raised"},   // mrAbort
    {"Purple", "Raised"}, // mrRetry
    {"Purple", "Raised"}, // mrIgnore
    {"Purple", "Flat"},   // mrYes
    {"Warn", "Flat"},     // mrNo
    {"Warn", "Flat"},     // mrClose
    {"Warn", "Flat"},     // mrHelp
    {"Purple", "Flat"},   // mrTryAgain
    {"Purple", "Flat"},   // mrContinue
    {"Purple", "Raised"}, // mrAll
    {"Warn", "Raised"},   // mrNoToAll
    {"Purple", "Raised"}, // mrYesToAll
}};

bool is(const QString& text, const char* name) {
    return text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

// "Flat" has no branch of its own in UpdateAttributes: it is the result when none of the other
// three matches, so an unknown appearance is drawn flat too.
TButtonAppearances TTonalButtonStyles::GetButtonAppearances() const {
    return {QStringLiteral("Flat"), QStringLiteral("Raised"), QStringLiteral("Basic"),
            QStringLiteral("Stroked")};
}

// Reads the virtual Classes(), so the offered names and the drawn colours come from one list and
// stay in step.
TButtonClasses TTonalButtonStyles::classNames() const {
    TButtonClasses names;
    for (const TonalClass& c : Classes())
        names << QString::fromLatin1(c.name);
    return names;
}

// The family name is ignored, since the object itself already stands for the light or the dark
// family.
void TTonalButtonStyles::UpdateAttributes(const QString&, const QString& buttonClass,
                                          const QString& appearance, TStyledButtonAttributes& normal,
                                          TStyledButtonAttributes& pressed, TStyledButtonAttributes& selected,
                                          TStyledButtonAttributes& hot, TStyledButtonAttributes& disabled) {
    using namespace ButtonStylesAttributes;
    // The first class, "Basic" in both families, is the fallback for an unknown name, so the class
    // list must not be empty.
    const TonalClass* found = &Classes().front();
    for (const TonalClass& c : Classes())
        if (is(buttonClass, c.name)) found = &c;
    const TColor face = HtmlToColor(QString::fromLatin1(found->face));
    const TColor caption = HtmlToColor(QString::fromLatin1(found->caption));
    const bool dark = IsDark();
    const bool stroked = is(appearance, "Stroked");
    const bool basic = is(appearance, "Basic");
    const bool raised = is(appearance, "Raised");

    normal.SetDrawType(btRoundRect);
    normal.SetBorderWidth(0);
    normal.SetBorderDrawStyle(brdClear);
    normal.SetFontStyle({fsBold});
    normal.SetButtonColor(face);
    normal.SetFontColor(caption);
    normal.SetButtonDrawStyle(btnSolid);
    // A light "Warn" button gets a #F44336 border and caption with no face. "Basic" is not a
    // coloured class and keeps its #212121 caption, as its white face colour would hardly show on
    // a light window.
    if (stroked) {
        normal.SetBorderWidth(2);
        normal.SetBorderDrawStyle(brdSolid);
        // the stroke is drawn in the class's colour
        normal.SetBorderColor(face);
        normal.SetButtonDrawStyle(btnClear);
        normal.SetFontColor(found->coloured ? face : caption);
    } else if (raised) {
        normal.SetBorderWidth(3);
        normal.SetBorderDrawStyle(brdSolid);
        normal.SetBorderColor(DarkerColor(face, 20));
    } else if (basic) {
        normal.SetButtonDrawStyle(btnClear);
        normal.SetFontColor(found->coloured ? face : caption);
    }
    // The copies must wait until the normal state is complete; the code below changes only what
    // differs from it.
    pressed.Assign(normal);
    selected.Assign(normal);
    hot.Assign(normal);
    disabled.Assign(normal);

    if (stroked || basic) {
        // With no face to shade, the state colours are derived from the caption colour, darkened
        // for dark windows and lightened for light ones. Pressed shifts least (40), then hot (50),
        // then selected (60), so pressed stays closest to the caption colour.
        const TColor text = normal.FontColor();
        const auto tone = [dark, text](int percent) {
            return dark ? DarkerColor(text, percent) : LighterColor(text, percent);
        };
        // The copied draw style is clear, so it has to become solid for the tone to appear.
        hot.SetButtonDrawStyle(btnSolid);
        hot.SetButtonColor(tone(50));
        pressed.SetButtonDrawStyle(btnSolid);
        pressed.SetButtonColor(tone(40));
        selected.SetButtonDrawStyle(btnSolid);
        selected.SetButtonColor(tone(60));
    } else {
        // Hot darkens in both families. Selected and pressed lighten in the dark one and darken in
        // the light one, where hot and selected therefore share the same face.
        hot.SetButtonColor(DarkerColor(hot.ButtonColor(), 10));
        if (dark) {
            selected.SetButtonColor(LighterColor(selected.ButtonColor(), 10));
            pressed.SetButtonColor(LighterColor(pressed.ButtonColor(), 20));
        } else {
            selected.SetButtonColor(DarkerColor(selected.ButtonColor(), 10));
            pressed.SetButtonColor(DarkerColor(pressed.ButtonColor(), 20));
        }
        // Dropping the border makes a disabled raised button look like a flat one.
        disabled.SetBorderWidth(0);
        disabled.SetButtonColor(HtmlToColor(dark ? QStringLiteral("#424242") : QStringLiteral("#DCDCDC")));
    }
    // For "Stroked" and "Basic" this is the sole change when disabled: the face stays clear and a
    // stroke keeps its class colour.
    disabled.SetFontColor(HtmlToColor(dark ? QStringLiteral("#6F6F6F") : QStringLiteral("#A3A3A3")));
}

QString TTonalButtonStyleLight::GetStyleFamilyName() const {
    return QStringLiteral("Tonal-Light");
}

// Order matters for the first entry, which serves unknown class names.
const std::vector<TTonalButtonStyles::TonalClass>& TTonalButtonStyleLight::Classes() const {
    static const std::vector<TonalClass> classes = {
        {"Basic", "#FFFFFF", "#212121", false}, {"DeepPurple", "#673AB7", "#FFFFFF", true},
        {"Amber", "#FFD740", "#211C08", true},  {"Indigo", "#3F51B5", "#FFFFFF", true},
        {"Pink", "#FF4081", "#FFFFFF", true},   {"Warn", "#F44336", "#FFFFFF", true},
        {"Link", "#FFFFFF", "#212121", false},
    };
    return classes;
}

void TTonalButtonStyleLight::GetStyleByModalResult(int modalResult, QString& buttonClass,
                                                   QString& appearance) const {
    ButtonFamilies::StyleByModalResult(LightModalStyles, modalResult, buttonClass, appearance);
}

QString TTonalButtonStyleDark::GetStyleFamilyName() const {
    return QStringLiteral("Tonal-Dark");
}

// "Green" is the one coloured class here with a dark caption, because its face is bright.
const std::vector<TTonalButtonStyles::TonalClass>& TTonalButtonStyleDark::Classes() const {
    static const std::vector<TonalClass> classes = {
        {"Basic", "#424242", "#FFFFFF", false},    {"Pink", "#E91E63", "#FFFFFF", true},
        {"Blue-gray", "#607D8B", "#FFFFFF", true}, {"Purple", "#9C27B0", "#FFFFFF", true},
        {"Green", "#69F0AE", "#0E1F17", true},     {"Warn", "#F44336", "#FFFFFF", true},
        {"Link", "#424242", "#FFFFFF", false},
    };
    return classes;
}

void TTonalButtonStyleDark::GetStyleByModalResult(int modalResult, QString& buttonClass,
                                                  QString& appearance) const {
    ButtonFamilies::StyleByModalResult(DarkModalStyles, modalResult, buttonClass, appearance);
}
