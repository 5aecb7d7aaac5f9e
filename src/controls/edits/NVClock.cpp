/*
 * Draws an analogue clock and turns a time into hand positions. The setters for a single part
 * encode a full time from the new part and the two current ones and hand it to UpdateClock, which
 * stores the parts, repaints and reports the change. Painting reads the stored parts, turns them
 * into angles and the angles into strokes from the centre. The hands hold only their look and a
 * pointer back to the clock, which they ask to repaint.
 */
#include "controls/edits/NVClock.h"

#include "controls/style/StyleServices.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace NVClock {

// The hour hand creeps on with the minutes: 3:30 gives 3.5 * 2 * pi / 12, about 1.83 radians or
// 105 degrees, halfway between 3 and 4.
double HourAngle(int hour, int minutes) {
    return (minutes / 60.0 + hour) * 2 * std::numbers::pi / 12;
}

double MinuteAngle(int minutes) {
    return minutes * 2 * std::numbers::pi / 60;
}

double SecondAngle(int seconds) {
    return seconds * 2 * std::numbers::pi / 60;
}

THandGeometry HandGeometry(const QPoint& centre, double angle, int backOffset, int radius) {
    // On the screen y grows downwards and angle 0 of cos and sin points right; three more quarter
    // turns make 0 point up. With centre (50, 50), angle 0, backOffset 6 and radius 28 the tail is
    // (50, 56) and the tip (50, 22).
    const double c = angle + 3 * std::numbers::pi / 2;
    const auto round = [](double value) { return int(std::nearbyint(value)); };
    return {
        QPoint(centre.x() - round(backOffset * std::cos(c)), centre.y() - round(backOffset * std::sin(c))),
        QPoint(centre.x() + round(radius * std::cos(c)), centre.y() + round(radius * std::sin(c)))};
}

} // namespace NVClock

// --- hands ------------------------------------------------------------------------------------

TClockIndicator::TClockIndicator(TNVClock* clock, int backOffset, TColor color, int radius, int width)
    : m_clock(clock), m_backOffset(backOffset), m_color(color), m_radius(radius), m_width(width) {}

void TClockIndicator::SetBackOffset(int value) {
    m_backOffset = value;
    changed();
}

void TClockIndicator::SetColor(TColor value) {
    m_color = value;
    changed();
}

void TClockIndicator::SetRadius(int value) {
    m_radius = value;
    changed();
}

void TClockIndicator::SetWidth(int value) {
    m_width = value;
    changed();
}

void TClockIndicator::SetVisible(bool value) {
    m_visible = value;
    changed();
}

void TClockIndicator::changed() {
    m_clock->update();
}

// --- clock ------------------------------------------------------------------------------------

TNVClock::TNVClock(QWidget* parent)
    : QWidget(parent), m_hours(this, 6, clBlack, 28, 4), m_minutesHand(this, 6, RGB(128, 128, 128), 36, 4),
      m_secondsHand(this, 10, clRed, 40, 2) {
    setFixedSize(ClockSize, ClockSize);
    // Qt does not clear the background first, so PaintClock has to fill the whole square before it
    // draws.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TNVClock::SetHour(int value) {
    // The encoding runs before UpdateClock is entered, so a refused part causes neither a repaint
    // nor a signal.
    UpdateClock(DateTime::EncodeTime(value, m_minutes, m_seconds, 0));
}

void TNVClock::SetMinutes(int value) {
    UpdateClock(DateTime::EncodeTime(m_hour, value, m_seconds, 0));
}

void TNVClock::SetSeconds(int value) {
    UpdateClock(DateTime::EncodeTime(m_hour, m_minutes, value, 0));
}

// Milliseconds are dropped. The signal comes on every call, even when the time is the same, so a
// slot that sets the clock in turn needs its own guard against looping.
void TNVClock::UpdateClock(TDateTime clockTime) {
    int msec = 0;
    DateTime::DecodeTime(clockTime, m_hour, m_minutes, m_seconds, msec);
    update();
    emit timeChanged();
}

void TNVClock::SetColor(TColor value) {
    m_color = value;
    update();
}

void TNVClock::PaintClock(QPainter& painter) const {
    const TStyleServices& styles = TStyleServices::Instance();
    const QString style = styles.StyleNameOf(this);
    const auto colour = [&](TColor value) { return styles.StyleColor(value, style); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, ClockSize, ClockSize), colour(m_color));

    // The face is a light dial whatever the style, as the hands' colours are meant for one: a ring,
    // a tick for every minute and a longer, heavier one for every hour.
    const QPointF centre(ClockSize / 2.0, ClockSize / 2.0);
    const QColor ink(0x30, 0x30, 0x30);
    painter.setPen(QPen(ink, 2));
    painter.setBrush(QColor(Qt::white));
    painter.drawEllipse(centre, 47.0, 47.0);
    for (int minute = 0; minute < 60; ++minute) {
        // Every fifth tick, 12 of the 60, marks an hour and runs from 36 to 43 pixels out; the
        // others start at 41. The quarter turn taken off the angle puts minute 0 at the top.
        const bool hour = minute % 5 == 0;
        const double angle = NVClock::MinuteAngle(minute) - std::numbers::pi / 2;
        const double outer = 43.0;
        const double inner = hour ? 36.0 : 41.0;
        painter.setPen(QPen(ink, hour ? 2.5 : 1));
        painter.drawLine(QPointF(centre.x() + inner * std::cos(angle), centre.y() + inner * std::sin(angle)),
                         QPointF(centre.x() + outer * std::cos(angle), centre.y() + outer * std::sin(angle)));
    }

    const QPoint hub(ClockSize / 2, ClockSize / 2);
    // Two strokes from the hub rather than one from tail to tip: each end is rounded on its own,
    // so a single line could miss the centre.
    const auto hand = [&](const TClockIndicator& indicator, double angle) {
        if (!indicator.Visible()) return;
        const NVClock::THandGeometry line =
            NVClock::HandGeometry(hub, angle, indicator.BackOffset(), indicator.Radius());
        painter.setPen(QPen(colour(indicator.Color()), indicator.Width(), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(hub, line.Tail);
        painter.drawLine(hub, line.Tip);
    };
    // The order decides what lies on top: the seconds hand covers the other two, and the cap drawn
    // last covers the place where they meet.
    hand(m_hours, NVClock::HourAngle(m_hour, m_minutes));
    hand(m_minutesHand, NVClock::MinuteAngle(m_minutes));
    hand(m_secondsHand, NVClock::SecondAngle(m_seconds));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(centre, 3.0, 3.0);
    painter.restore();
}

void TNVClock::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintClock(painter);
}

void TNVClock::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // Qt sends the release here even when the pointer was dragged off after the press, so the
    // position has to be tested.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}
