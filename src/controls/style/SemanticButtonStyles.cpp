/*
 * Gives buttons a look by class name from a fixed table of face and caption colours.
 * UpdateAttributes builds the normal state first, starts the other four from it and then changes
 * what sets each apart. The filled look signals a state by a darker face, the outlined one by
 * filling up or by a thicker border. A second table supplies class and appearance for a modal
 * result.
 */
#include "controls/style/SemanticButtonStyles.h"

#include "controls/style/ButtonFamilies.h"

namespace {

struct SemanticClass {
    const char* name;
    const char* face;
    const char* caption;
};

// The bright faces of Warning, Info and Light take the dark caption, the other five white. In the
// outlined look the face colours the text, and the caption colour comes in when hot or pressed
// fills the button.
constexpr SemanticClass Classes[] = {
    {"Primary", "#0d6efd", "#ffffff"}, {"Secondary", "#6c757d", "#ffffff"}, {"Success", "#198754", "#ffffff"},
    {"Danger", "#dc3545", "#ffffff"},  {"Warning", "#ffc107", "#212529"},   {"Info", "#0dcaf0", "#212529"},
    {"Light", "#f8f9fa", "#212529"},   {"Dark", "#212529", "#ffffff"},
};

// The rows carry no key: their position decides which result they serve, so their order must not
// change. mrAll shares Primary with mrYes and differs by the outline.
constexpr ButtonFamilies::TModalStyles ModalStyles = {{
    {"Primary", "Normal"},   // mrNone
    {"Success", "Normal"},   // mrOk
    {"Danger", "Normal"},    // mrCancel
    {"Danger", "Normal"},    // mrAbort
    {"Warning", "Normal"},   // mrRetry
    {"Secondary", "Normal"}, // mrIgnore
    {"Primary", "Normal"},   // mrYes
    {"Secondary", "Normal"}, // mrNo
    {"Secondary", "Normal"}, // mrClose
    {"Info", "Normal"},      // mrHelp
    {"Warning", "Normal"},   // mrTryAgain
    {"Secondary", "Normal"}, // mrContinue
    {"Primary", "Outline"},  // mrAll
    {"Danger", "Outline"},   // mrNoToAll
    {"Success", "Outline"},  // mrYesToAll
}};

} // namespace

QString TSemanticButtonStyles::GetStyleFamilyName() const {
    return QStringLiteral("Semantic");
}

TButtonClasses TSemanticButtonStyles::GetButtonClasses() const {
    TButtonClasses classes;
    for (const SemanticClass& c : Classes)
        classes << QString::fromLatin1(c.name);
    return classes;
}

TButtonAppearances TSemanticButtonStyles::GetButtonAppearances() const {
    return {QStringLiteral("Normal"), QStringLiteral("Outline")};
}

void TSemanticButtonStyles::GetStyleByModalResult(int modalResult, QString& buttonClass,
                                                  QString& appearance) const {
    ButtonFamilies::StyleByModalResult(ModalStyles, modalResult, buttonClass, appearance);
}

void TSemanticButtonStyles::UpdateAttributes(const QString&, const QString& buttonClass,
                                             const QString& appearance, TStyledButtonAttributes& normal,
                                             TStyledButtonAttributes& pressed,
                                             TStyledButtonAttributes& selected, TStyledButtonAttributes& hot,
                                             TStyledButtonAttributes& disabled) {
    using namespace ButtonStylesAttributes;
    // a class the family does not list (the registry's check never lets one through) looks like a
    // plain button
    TColor face = clBtnFace;
    TColor caption = clBtnText;
    bool known = false;
    for (const SemanticClass& c : Classes)
        if (buttonClass.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
            face = HtmlToColor(QString::fromLatin1(c.face));
            caption = HtmlToColor(QString::fromLatin1(c.caption));
            known = true;
        }
    // An unknown class is drawn filled even when Outline is asked for, since the table gives it no
    // face colour.
    const bool outline = known && appearance.compare(QStringLiteral("Outline"), Qt::CaseInsensitive) == 0;

    normal.SetDrawType(btRoundRect);
    normal.SetFontStyle({fsBold});
    normal.SetBorderWidth(2);
    if (outline) {
        normal.SetButtonDrawStyle(btnClear);
        normal.SetBorderDrawStyle(brdSolid);
        normal.SetFontColor(face);
        normal.SetBorderColor(LighterColor(face, 50));
    } else {
        normal.SetButtonDrawStyle(btnSolid);
        normal.SetBorderDrawStyle(brdClear);
        normal.SetFontColor(caption);
        normal.SetButtonColor(face);
        // The border colour matters even with brdClear: selected switches its border to solid and
        // shows this colour.
        normal.SetBorderColor(face);
    }
    // normal has to be complete here, because the other states start from it and set only their
    // differences.
    pressed.Assign(normal);
    selected.Assign(normal);
    hot.Assign(normal);
    disabled.Assign(normal);

    // Outlined Danger has #dc3545 text on a clear face. Hot and pressed fill with #dc3545 under
    // white text, pressed with a border 4 wide, while selected stays clear with a border just as
    // wide.
    if (outline) {
        pressed.SetButtonColor(face);
        pressed.SetBorderColor(LighterColor(face, 50));
        pressed.SetBorderDrawStyle(brdSolid);
        pressed.SetBorderWidth(4);
        pressed.SetFontColor(caption);
        pressed.SetButtonDrawStyle(btnSolid);
        hot.SetButtonColor(face);
        hot.SetBorderDrawStyle(brdClear);
        hot.SetBorderWidth(2);
        hot.SetFontColor(caption);
        hot.SetButtonDrawStyle(btnSolid);
        selected.SetBorderDrawStyle(brdSolid);
        selected.SetBorderWidth(4);
        selected.SetBorderColor(LighterColor(face, 50));
        selected.SetButtonDrawStyle(btnClear);
    } else {
        pressed.SetButtonColor(DarkerColor(face, 20));
        pressed.SetBorderColor(LighterColor(face, 50));
        pressed.SetBorderDrawStyle(brdSolid);
        pressed.SetBorderWidth(2);
        // pressed must have its face by now. Hot, pressed and selected share that colour and
        // differ in the border: hot keeps brdClear, pressed has a lighter one, selected one in the
        // undarkened face colour.
        hot.SetButtonColor(pressed.ButtonColor());
        selected.SetButtonColor(DarkerColor(face, 20));
        selected.SetBorderDrawStyle(brdSolid);
        selected.SetBorderWidth(2);
    }
    disabled.SetButtonColor(LighterColor(normal.ButtonColor(), 70));
    disabled.SetFontColor(LighterColor(caption, 70));
}
