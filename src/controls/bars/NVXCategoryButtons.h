#pragma once

#include "controls/bars/StyledCategoryButtons.h"

// The category buttons of the program's side menu and settings list: frameless, vertical, full-width
// items of 36 pixels with captions, and no plain-button colours under the styled faces.
class TNVCategoryButtons : public TStyledCategoryButtons {
    Q_OBJECT
public:
    explicit TNVCategoryButtons(QWidget* parent = nullptr);
};
