/*
 * Adds a timer-driven marquee to the progress bar. Each tick moves the position on by one step and
 * asks for a repaint, and the paint handler turns the position into a clipped block over the
 * style's empty groove. Switching the marquee on also switches CanMarquee on, and switching
 * CanMarquee off stops the marquee, so the two flags stay in agreement.
 */
#include "controls/edits/NVExProgressBar.h"

#include "controls/base/NVXGuard.h"

#include "core/NVGraphicUtils.h"

#include <QPainter>
#include <QStyleOptionProgressBar>
#include <QTimer>

namespace NVExProgressBar {

QRect MarqueeBlock(const QRect& groove, int position, int steps) {
    const int block = qMax(1, groove.width() / 4);
    // the block travels from wholly left of the groove to its right end
    const int travel = groove.width() + block;
    // In a groove 100 wide starting at 0, with 40 steps, the block is 25 wide and travels 125.
    // Position 0 gives left = -25, wholly hidden; 20 gives 37; 39 gives 96, where clipping leaves
    // the last 4 pixels. The qMax keeps zero steps from dividing by zero.
    const int left = groove.left() - block + travel * position / qMax(1, steps);
    return QRect(left, groove.top(), block, groove.height()).intersected(groove);
}

} // namespace NVExProgressBar

TNVExProgressBar::TNVExProgressBar(QWidget* parent) : QProgressBar(parent), m_timer(new QTimer(this)) {
    m_timer->setInterval(m_delay);
    connect(m_timer, &QTimer::timeout, this, NVXGuard::Slot([this] { step(); }));
}

void TNVExProgressBar::SetMarqueeDelay(int value) {
    if (value == m_delay || value <= 0) return;
    m_delay = value;
    m_timer->setInterval(m_delay);
}

void TNVExProgressBar::SetCanMarquee(bool value) {
    if (value == m_canMarquee) return;
    m_canMarquee = value;
    // The two setters call each other without looping: SetMarquee(false) does not call back, and
    // SetMarquee(true) only switches this flag on.
    if (!m_canMarquee) SetMarquee(false);
    update();
}

void TNVExProgressBar::SetMarquee(bool value) {
    if (value == m_marquee) return;
    m_marquee = value;
    if (m_marquee) {
        SetCanMarquee(true);
        m_position = 0;
        m_timer->start(m_delay);
    } else {
        m_timer->stop();
    }
    update();
}

void TNVExProgressBar::SetColor(TColor color) {
    QPalette colours = palette();
    // The marquee block is filled from this same palette role, so it takes the new colour too.
    colours.setColor(QPalette::Highlight, NVGraphicUtils::ColorToQColor(color, colours));
    setPalette(colours);
}

void TNVExProgressBar::SetBackgroundColor(TColor color) {
    QPalette colours = palette();
    const QColor ground = NVGraphicUtils::ColorToQColor(color, colours);
    colours.setColor(QPalette::Base, ground);
    colours.setColor(QPalette::Window, ground);
    setPalette(colours);
}

void TNVExProgressBar::step() {
    m_position = (m_position + 1) % MarqueeSteps;
    update();
}

void TNVExProgressBar::paintEvent(QPaintEvent* event) {
    if (!m_marquee) {
        QProgressBar::paintEvent(event);
        return;
    }
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    // the groove of an empty bar, without its text; the block is ours
    option.progress = option.minimum;
    option.textVisible = false;
    QPainter painter(this);
    style()->drawControl(QStyle::CE_ProgressBarGroove, &option, &painter, this);
    const QRect groove = style()->subElementRect(QStyle::SE_ProgressBarContents, &option, this);
    painter.fillRect(NVExProgressBar::MarqueeBlock(groove, m_position, MarqueeSteps),
                     palette().color(QPalette::Highlight));
}
