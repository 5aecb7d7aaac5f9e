#include "controls/NVXSpinEdit.h"

TNVXSpinEdit::TNVXSpinEdit(QWidget* parent)
    : QSpinBox(parent), TNVXBoundLabelOwner(this), TNVXFocusColor(this) {
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}
