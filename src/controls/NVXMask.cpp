#include "controls/NVXMask.h"

#include "controls/NVXTranslators.h"
#include "platform/MaskText.h"

TNVXMaskEdit::TNVXMaskEdit(QWidget* parent) : QLineEdit(parent), TNVXBoundLabelOwner(this) {}

void TNVXMaskEdit::SetEditMask(const QString& value) {
    m_editMask = value;
    setInputMask(NVXTranslators::EditMaskToInputMask(value).InputMask);
}

QString TNVXMaskEdit::maskedText(bool withLiterals) const {
    const MaskText::EditMask mask(m_editMask);
    // The shown text has one character per place, the blank character where nothing was typed.
    const QString shown = displayText();
    QString value;
    for (qsizetype i = 0; i < qsizetype(mask.Positions().size()) && i < shown.size(); ++i) {
        if (!mask.Positions()[size_t(i)].IsLiteral())
            value += shown.at(i) == mask.BlankChar() ? QChar(u' ') : shown.at(i);
        else if (withLiterals && mask.SavesLiterals())
            value += shown.at(i);
    }
    return value;
}

QString TNVXMaskEdit::Text() const {
    return m_editMask.isEmpty() ? text() : maskedText(true);
}

bool TNVXMaskEdit::IsEmpty() const {
    return m_editMask.isEmpty() ? text().isEmpty() : maskedText(false).trimmed().isEmpty();
}
