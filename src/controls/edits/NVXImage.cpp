/*
 * Sets up a centred picture label that stays out of the focus order.
 */
#include "controls/edits/NVXImage.h"

TNVXImage::TNVXImage(QWidget* parent) : QLabel(parent), TNVXBoundLabelOwner(this) {
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignCenter);
}
