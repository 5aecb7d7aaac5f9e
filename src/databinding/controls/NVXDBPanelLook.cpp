/*
 * Switches a panel's background with the focus; losing it sets a default QPalette, which drops the
 * panel's own colours so that it inherits again.
 */
#include "databinding/controls/NVXDBPanelLook.h"

#include "controls/style/NVXTypes.h"

#include <QWidget>

namespace NVXDBPanelLook {

void SetFocused(QWidget& panel, bool focused) {
    if (!focused) {
        panel.setPalette(QPalette());
        panel.setAutoFillBackground(false);
        return;
    }
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, NVXTypes::StyledSystemColor(clWindow));
    panel.setPalette(palette);
    panel.setAutoFillBackground(true);
}

} // namespace NVXDBPanelLook
