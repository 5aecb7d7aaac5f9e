#pragma once

#include "controls/buttons/StyledButton.h"

// The button forms place for OK, Cancel, Help, Close and Print: a styled button that keeps the
// bitmap button's Layout and shows the picture of the action it is bound to.
class TNVXBitBtn : public TStyledButton {
    Q_OBJECT
    Q_PROPERTY(TButtonLayout Layout READ Layout WRITE SetLayout)
public:
    explicit TNVXBitBtn(QWidget* parent = nullptr);
    // The stock style ("Classic", "System", "Normal") becomes the registered default style when
    // there is one.
    TNVXBitBtn(QWidget* parent, const QString& family, const QString& buttonClass, const QString& appearance);

    // The style buttons asking for the stock style get from now on; an empty family forgets it.
    static void RegisterDefaultAppearance(const QString& family, const QString& buttonClass,
                                          const QString& appearance);
    bool UsingDefaultAppearance() const { return m_usingDefaultAppearance; }
    // The family, class and appearance a library button asking for these gets.
    static QStringList DefaultStyleFor(const QString& family, const QString& buttonClass,
                                       const QString& appearance);

    // The image alignment in the bitmap button's terms (centred reads as glyph left).
    TButtonLayout Layout() const;
    void SetLayout(TButtonLayout value);

    // Takes the action's image list too; an action without an image name gets the button's.
    void ActionChange(TAction* action, bool checkDefaults) override;

private:
    TNVXBitBtn(QWidget* parent, const QStringList& style);

    bool m_usingDefaultAppearance = false;
};
