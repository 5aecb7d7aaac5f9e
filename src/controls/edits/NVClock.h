#pragma once

#include "platform/Color.h"
#include "platform/DateTime.h"

#include <QLine>
#include <QWidget>

class TNVClock;

// One hand of the clock; every change repaints the clock it belongs to.
class TClockIndicator {
public:
    TClockIndicator(TNVClock* clock, int backOffset, TColor color, int radius, int width);

    int BackOffset() const { return m_backOffset; }
    void SetBackOffset(int value);
    TColor Color() const { return m_color; }
    void SetColor(TColor value);
    int Radius() const { return m_radius; }
    void SetRadius(int value);
    int Width() const { return m_width; }
    void SetWidth(int value);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);

private:
    void changed();

    TNVClock* m_clock;
    int m_backOffset;
    TColor m_color;
    int m_radius;
    int m_width;
    bool m_visible = true;
};

// An analogue clock, always 100 x 100: a face drawn here with hour, minute and second hands over it
// for the time it is given.
class TNVClock : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClockSize = 100;

    explicit TNVClock(QWidget* parent = nullptr);

    int Hour() const { return m_hour; }
    int Minutes() const { return m_minutes; }
    int Seconds() const { return m_seconds; }
    // Each raises the platform's time-encoding error for a part out of range, leaving the time as it was.
    void SetHour(int value);
    void SetMinutes(int value);
    void SetSeconds(int value);

    // Shows the time of day of clockTime, then reports timeChanged.
    void UpdateClock(TDateTime clockTime);

    TClockIndicator& HoursIndicator() { return m_hours; }
    TClockIndicator& MinutesIndicator() { return m_minutesHand; }
    TClockIndicator& SecondsIndicator() { return m_secondsHand; }

    TColor Color() const { return m_color; }
    void SetColor(TColor value);

    QSize sizeHint() const override { return {ClockSize, ClockSize}; }

    // Paints face and hands at the painter's origin.
    void PaintClock(QPainter& painter) const;

signals:
    void timeChanged();
    // The left button was released over the clock.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TClockIndicator m_hours;
    TClockIndicator m_minutesHand;
    TClockIndicator m_secondsHand;
    int m_hour = 0;
    int m_minutes = 0;
    int m_seconds = 0;
    TColor m_color = clWindow;
};

namespace NVClock {

// Angles in radians, 0 straight up, running clockwise.
double HourAngle(int hour, int minutes);
double MinuteAngle(int minutes);
double SecondAngle(int seconds);

// A hand at an angle is two strokes from the centre: one back by backOffset (its tail), one out to
// radius (its tip); the points are rounded to whole pixels.
struct THandGeometry {
    QPoint Tail;
    QPoint Tip;
};
THandGeometry HandGeometry(const QPoint& centre, double angle, int backOffset, int radius);

} // namespace NVClock
