/*
 * Gets the value of a masked edit by walking its displayed text along the mask's positions. The
 * mask is kept as given for that walk, while Qt receives a translated one for typing.
 */
#include "controls/edits/NVXMask.h"

#include "controls/base/NVXTranslators.h"
#include "platform/MaskText.h"

TNVXMaskEdit::TNVXMaskEdit(QWidget* parent) : QLineEdit(parent), TNVXBoundLabelOwner(this) {}

void TNVXMaskEdit::SetEditMask(const QString& value) {
    m_editMask = value;
    setInputMask(NVXTranslators::EditMaskToInputMask(value).InputMask);
}

QString NVXMask::MaskedValue(const QString& editMask, const QString& shown, bool withLiterals) {
    const MaskText::EditMask mask(editMask);
    QString value;
    for (qsizetype i = 0; i < qsizetype(mask.Positions().size()) && i < shown.size(); ++i) {
        // With "12.__" shown, "_" as the blank and "." a literal, the value without literals is
        // "12" and two spaces.
        if (!mask.Positions()[size_t(i)].IsLiteral())
            value += shown.at(i) == mask.BlankChar() ? QChar(u' ') : shown.at(i);
        else if (withLiterals && mask.SavesLiterals())
            value += shown.at(i);
    }
    return value;
}

QString TNVXMaskEdit::Text() const {
    // displayText still holds the blanks and literals, so its characters line up with the mask's
    // positions; text() would drop the blanks.
    return m_editMask.isEmpty() ? text() : NVXMask::MaskedValue(m_editMask, displayText(), true);
}

bool TNVXMaskEdit::IsEmpty() const {
    // Untyped places come back as spaces, so trimming leaves nothing when no place is filled.
    return m_editMask.isEmpty() ? text().isEmpty()
                                : NVXMask::MaskedValue(m_editMask, displayText(), false).trimmed().isEmpty();
}
