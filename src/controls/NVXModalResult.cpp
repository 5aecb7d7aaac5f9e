#include "controls/NVXModalResult.h"

#include <QWidget>

namespace NVXModalResult {

bool EndModal(QWidget* button, TModalResult result) {
    if (result == mrNone || !button) return false;
    for (QWidget* w = button->parentWidget(); w; w = w->parentWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(w)) {
            dialog->done(result);
            return true;
        }
        if (w->isWindow()) break; // a dialog that owns another window is not ended from it
    }
    return false;
}

} // namespace NVXModalResult

void TNVXDialog::reject() {
    done(mrCancel);
}
