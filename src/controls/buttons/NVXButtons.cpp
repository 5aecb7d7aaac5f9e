/*
 * Lets a look registered for the whole program replace the stock look of a bitmap button, and
 * translates the button's glyph layout to and from image alignment. Both public constructors end
 * in the private one that takes a finished style list, so the look is settled before the base
 * class is built. The registered list is shared and read during construction, so it must be
 * registered before the buttons that should take it are made.
 */
#include "controls/buttons/NVXButtons.h"

namespace {

QStringList& registeredAppearance() {
    static QStringList style; // family, class, appearance; empty while none is registered
    return style;
}

bool isStockStyle(const QString& family, const QString& buttonClass, const QString& appearance) {
    // A fresh struct holds the built-in values, whatever has since been written to
    // TCustomStyledButton::Defaults(). A button made from changed defaults therefore asks for a
    // style of its own and does not get the registered one.
    const TStyledButtonDefaults stock;
    return family == stock.Family && buttonClass == stock.Class && appearance == stock.Appearance;
}

QStringList styleFor(const QString& family, const QString& buttonClass, const QString& appearance) {
    if (isStockStyle(family, buttonClass, appearance) && !registeredAppearance().isEmpty())
        return registeredAppearance();
    return {family, buttonClass, appearance};
}

} // namespace

TNVXBitBtn::TNVXBitBtn(QWidget* parent)
    : TNVXBitBtn(parent, TCustomStyledButton::Defaults().Family, TCustomStyledButton::Defaults().Class,
                 TCustomStyledButton::Defaults().Appearance) {}

TNVXBitBtn::TNVXBitBtn(QWidget* parent, const QString& family, const QString& buttonClass,
                       const QString& appearance)
    : TNVXBitBtn(parent, styleFor(family, buttonClass, appearance)) {
    // The delegated constructor saw only the resulting list, so the choice is worked out again
    // with the same two tests as in styleFor; the two must stay alike.
    m_usingDefaultAppearance =
        isStockStyle(family, buttonClass, appearance) && !registeredAppearance().isEmpty();
}

TNVXBitBtn::TNVXBitBtn(QWidget* parent, const QStringList& style)
    : TStyledButton(parent, style.at(0), style.at(1), style.at(2)) {}

void TNVXBitBtn::RegisterDefaultAppearance(const QString& family, const QString& buttonClass,
                                           const QString& appearance) {
    // The list is either empty or exactly three long; the private constructor's at(0) to at(2)
    // rely on that.
    registeredAppearance() = family.isEmpty() ? QStringList() : QStringList{family, buttonClass, appearance};
}

QStringList TNVXBitBtn::DefaultStyleFor(const QString& family, const QString& buttonClass,
                                        const QString& appearance) {
    return styleFor(family, buttonClass, appearance);
}

TButtonLayout TNVXBitBtn::Layout() const {
    switch (ImageAlignment()) {
    case iaRight:
        return blGlyphRight;
    case iaTop:
        return blGlyphTop;
    case iaBottom:
        return blGlyphBottom;
    case iaLeft:
    case iaCenter:
        break;
    }
    return blGlyphLeft;
}

void TNVXBitBtn::SetLayout(TButtonLayout value) {
    // Indexed by the layout's number, so the entries must keep the order of the enumerators: glyph
    // left, right, top, bottom.
    static constexpr TImageAlignment alignments[] = {iaLeft, iaRight, iaTop, iaBottom};
    SetImageAlignment(alignments[value]);
    updateGeometry();
}

void TNVXBitBtn::ActionChange(TAction* action, bool checkDefaults) {
    // This runs before the base call, which hands the action's image name to the render: an action
    // without a name must have received the button's by then, or an empty name would be passed on.
    // Without an image list the action is left as it is.
    if (action->Images()) {
        SetImages(action->Images());
        SetImageIndex(action->ImageIndex());
        if (!action->ImageName().isEmpty())
            SetImageName(action->ImageName());
        else
            action->SetImageName(ImageName());
    }
    TStyledButton::ActionChange(action, checkDefaults);
}
