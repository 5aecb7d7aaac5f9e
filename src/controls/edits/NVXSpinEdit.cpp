/*
 * Lets a whole number outside the range be typed and pulls it to the nearest bound afterwards.
 * validate reports such text as unfinished instead of wrong, which leads Qt to call fixup for the
 * correction.
 */
#include "controls/edits/NVXSpinEdit.h"

TNVXSpinEdit::TNVXSpinEdit(QWidget* parent)
    : QSpinBox(parent), TNVXBoundLabelOwner(this), TNVXFocusColor(this) {
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

bool TNVXSpinEdit::typedNumber(const QString& input, int& number) const {
    QString text = input;
    if (text.startsWith(prefix())) text.remove(0, prefix().size());
    if (text.endsWith(suffix())) text.chop(suffix().size());
    bool ok = false;
    // A number too large for an int does not parse, so it is treated like text that holds no
    // number.
    number = locale().toInt(text.trimmed(), &ok);
    return ok;
}

QValidator::State TNVXSpinEdit::validate(QString& input, int& pos) const {
    const QValidator::State state = QSpinBox::validate(input, pos);
    int number = 0;
    return state == QValidator::Invalid && typedNumber(input, number) ? QValidator::Intermediate : state;
}

void TNVXSpinEdit::fixup(QString& input) const {
    int number = 0;
    if (typedNumber(input, number))
        input = textFromValue(qBound(minimum(), number, maximum()));
    else
        QSpinBox::fixup(input);
}
