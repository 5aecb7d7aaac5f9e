#pragma once

#include "platform/Color.h"

#include <QProgressBar>

class QTimer;

// A progress bar that can also run a marquee: a block sliding endlessly along the bar, for work
// whose end cannot be foreseen. The block moves one step every MarqueeDelay milliseconds.
class TNVExProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit TNVExProgressBar(QWidget* parent = nullptr);

    int MarqueeDelay() const { return m_delay; }
    // A delay of 0 or less is refused; a new delay takes effect at once while the marquee runs.
    void SetMarqueeDelay(int value);
    bool CanMarquee() const { return m_canMarquee; }
    void SetCanMarquee(bool value);
    bool Marquee() const { return m_marquee; }
    void SetMarquee(bool value);

    // Colours of the bar and of the ground it runs on; a system colour follows the palette.
    void SetColor(TColor color);
    void SetBackgroundColor(TColor color);

    // The marquee block's left edge, as a share of the groove's width in steps (0 ..
    // MarqueeSteps - 1); it advances by one step per tick and starts over at the end.
    int MarqueePosition() const { return m_position; }
    static constexpr int MarqueeSteps = 40;
    const QTimer* MarqueeTimer() const { return m_timer; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void step();

    int m_delay = 50;
    bool m_canMarquee = false;
    bool m_marquee = false;
    int m_position = 0;
    QTimer* m_timer;
};

namespace NVExProgressBar {

// The block the marquee shows in a groove at a position: a quarter of the groove wide, entering at
// the left and leaving at the right, clipped to the groove.
QRect MarqueeBlock(const QRect& groove, int position, int steps);

} // namespace NVExProgressBar
