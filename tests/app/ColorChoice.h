#pragma once

#include "controls/dialogs/NVXDialogService.h"

#include <QColor>
#include <QLabel>

// A colour dialog the user confirmed on the colour.
inline TColorDialogResult ChosenColor(const QColor& color) {
    TColorDialogResult result;
    result.Accepted = true;
    result.Color = color;
    return result;
}

// The colour a label is filled with.
inline QColor ShownBackground(const QLabel* label) {
    return label->palette().color(label->backgroundRole());
}
