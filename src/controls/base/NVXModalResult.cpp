#include "controls/base/NVXModalResult.h"

#include "controls/base/NVXWindowTitle.h"

#include <QEvent>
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

bool TNVXDialog::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    switch (event->type()) {
    case QEvent::Show:
        // after the form's own show handling has given it its size, before the desktop maps it
        NVXWindowTitle::FitTitle(*this);
        break;
    case QEvent::WindowTitleChange:
    case QEvent::LayoutRequest:
        // a new caption, or a layout of fixed size that has just shrunk the window to its content
        if (isVisible()) NVXWindowTitle::FitTitle(*this);
        break;
    default:
        break;
    }
    return handled;
}
