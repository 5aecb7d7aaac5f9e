/*
 * Slides a side pane between two widths and holds it at its host's edge. SetOpened records the new
 * state, then sets the target width at once or animates the PaneWidth property, whose setter fixes
 * the width and places the pane. The closing signal of a change comes from the animation's end or,
 * without a slide, from SetOpened itself. An event filter on the parent places the pane again when
 * the host is resized.
 */
#include "controls/edits/NVXSplitView.h"

#include "controls/base/NVXGuard.h"

#include <QEvent>
#include <QLayout>
#include <QPropertyAnimation>

namespace {

// The time a full slide takes; a shorter way takes its share of it.
constexpr int SlideMilliseconds = 200;

} // namespace

TNVXSplitView::TNVXSplitView(QWidget* parent)
    : QWidget(parent), m_animation(new QPropertyAnimation(this, "PaneWidth", this)) {
    // The pane lies over its siblings, which would show through without a background of its own.
    setAutoFillBackground(true);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QPropertyAnimation::finished, this, NVXGuard::Slot([this] {
                if (m_opened)
                    emit opened();
                else
                    emit closed();
            }));
    setPaneWidth(m_openedWidth);
    // A parent given at construction brings no ParentChange to the event override, so its filter
    // is installed here.
    if (parent != nullptr) {
        m_watched = parent;
        parent->installEventFilter(this);
    }
}

void TNVXSplitView::SetOpenedWidth(int value) {
    m_openedWidth = qMax(0, value);
    // A running slide owns the width; until it ends the new value is only stored.
    if (m_opened && m_animation->state() != QAbstractAnimation::Running) setPaneWidth(m_openedWidth);
}

void TNVXSplitView::SetCompactWidth(int value) {
    m_compactWidth = qMax(0, value);
    if (!m_opened && m_animation->state() != QAbstractAnimation::Running) setPaneWidth(m_compactWidth);
}

void TNVXSplitView::SetPlacement(TSplitViewPlacement value) {
    m_placement = value;
    place();
}

void TNVXSplitView::SetOpened(bool value) {
    if (value == m_opened) return;
    m_opened = value;
    if (m_opened)
        emit opening();
    else
        emit closing();
    // An animation stopped midway does not emit finished, so a slide turned back does not report
    // the end it never reached.
    m_animation->stop();
    const int target = targetWidth();
    // The span is the divisor of the duration below, so equal widths take the path without a
    // slide.
    const int span = qAbs(m_openedWidth - m_compactWidth);
    if (!m_useAnimation || span == 0 || !isVisible()) {
        setPaneWidth(target);
        if (m_opened)
            emit opened();
        else
            emit closed();
        return;
    }
    m_animation->setStartValue(m_paneWidth);
    m_animation->setEndValue(target);
    // With widths 200 and 48 the span is 152; turning back to 48 from 124 covers 76 pixels and
    // takes 200 * 76 / 152 = 100 ms.
    m_animation->setDuration(qMax(1, SlideMilliseconds * qAbs(target - m_paneWidth) / span));
    m_animation->start();
}

void TNVXSplitView::setPaneWidth(int value) {
    m_paneWidth = value;
    setFixedWidth(value);
    place();
}

void TNVXSplitView::place() {
    QWidget* host = parentWidget();
    if (host == nullptr || (host->layout() != nullptr && host->layout()->indexOf(this) >= 0)) return;
    const int x = m_placement == svpLeft ? 0 : host->width() - m_paneWidth;
    setGeometry(x, 0, m_paneWidth, host->height());
    raise();
}

bool TNVXSplitView::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) {
        // By now parentWidget() is the new parent, so the old one is known only from m_watched,
        // which is null if that widget is gone.
        if (m_watched != nullptr) m_watched->removeEventFilter(this);
        m_watched = parentWidget();
        if (m_watched != nullptr) m_watched->installEventFilter(this);
        NVXGuard::Run([this] { place(); });
    }
    return QWidget::event(event);
}

bool TNVXSplitView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watched && event->type() == QEvent::Resize) NVXGuard::Run([this] { place(); });
    return QWidget::eventFilter(watched, event);
}
