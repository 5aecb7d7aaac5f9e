/*
 * Presets a styled category list by calling inherited setters once in the constructor; how it
 * behaves afterwards is inherited.
 */
#include "controls/bars/NVXCategoryButtons.h"

TNVCategoryButtons::TNVCategoryButtons(QWidget* parent) : TStyledCategoryButtons(parent) {
    SetBackgroundGradientDirection(gdVertical);
    setFrameShape(QFrame::NoFrame);
    SetButtonFlow(cbfVertical);
    SetButtonHeight(36);
    SetButtonWidth(36);
    SetButtonOptions({boFullSize, boShowCaptions, boCaptionOnlyBorder});
    SetRegularButtonColor(clNone);
    SetSelectedButtonColor(clNone);
}
