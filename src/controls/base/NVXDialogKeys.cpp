#include "controls/base/NVXDialogKeys.h"

#include "controls/base/NVXGuard.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

INVXDialogButton* asDialogButton(QWidget* widget) {
    return dynamic_cast<INVXDialogButton*>(widget);
}

bool canClick(const QWidget* button) {
    return button->isVisible() && button->isEnabled();
}

enum class TRole { Default, Cancel };

// The first button of window in role (in creation order) that is visible and enabled; when there is
// none and enabledOnly is false, the first visible one, which takes the key without clicking.
QWidget* firstVisible(const QWidget* window, TRole role, bool enabledOnly) {
    QWidget* visible = nullptr;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        INVXDialogButton* button = asDialogButton(widget);
        if (!button || widget->window() != window || !widget->isVisible()) continue;
        if (!(role == TRole::Default ? button->IsDefault() : button->IsCancel())) continue;
        if (widget->isEnabled()) return widget;
        if (!visible) visible = widget;
    }
    return enabledOnly ? nullptr : visible;
}

QWidget* focusedDialogButton(const QWidget* window) {
    QWidget* focus = window->focusWidget();
    return focus && asDialogButton(focus) && focus->window() == window && canClick(focus) ? focus : nullptr;
}

} // namespace

TNVXDialogKeys::TNVXDialogKeys(QWidget* window) : QObject(window), m_window(window) {
    window->installEventFilter(this);
}

TNVXDialogKeys* TNVXDialogKeys::Attach(QWidget* widget) {
    QWidget* window = widget->window();
    if (auto* existing = window->findChild<TNVXDialogKeys*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new TNVXDialogKeys(window);
}

QWidget* TNVXDialogKeys::ActiveButton(const QWidget* window) {
    if (QWidget* focused = focusedDialogButton(window)) return focused;
    return firstVisible(window, TRole::Default, true);
}

QWidget* TNVXDialogKeys::CancelButton(const QWidget* window) {
    return firstVisible(window, TRole::Cancel, true);
}

bool TNVXDialogKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;

    QWidget* target = nullptr;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        target = focusedDialogButton(m_window);
        if (!target) target = firstVisible(m_window, TRole::Default, false);
        break;
    case Qt::Key_Escape:
        target = firstVisible(m_window, TRole::Cancel, false);
        break;
    default:
        return false;
    }
    if (!target) return false;

    key->accept();
    // The click runs the button's user code, which may close or even delete the window (and this
    // filter with it): nothing of this object is touched afterwards.
    if (canClick(target)) NVXGuard::Run([target] { asDialogButton(target)->DialogKeyClick(); });
    return true;
}
