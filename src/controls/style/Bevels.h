#pragma once

#include <QFrame>

// The bevels and border of a container as forms set them.
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBorderStyle { bsNone, bsSingle };

namespace Bevels {

// The frame that shows them: the outer bevel gives the frame's relief (none at all when both bevels
// and the border are off), an inner bevel doubles its line; a single border without bevels is a box.
struct TBevelFrame {
    QFrame::Shape Shape = QFrame::NoFrame;
    QFrame::Shadow Shadow = QFrame::Plain;
    int LineWidth = 0;
};
TBevelFrame FrameOf(TBevelCut inner, TBevelCut outer, TBorderStyle border);
void ApplyFrame(QFrame& frame, TBevelCut inner, TBevelCut outer, TBorderStyle border);

} // namespace Bevels

// The bevels and border a container keeps, shown on its frame. While the shell's flat bevels are on
// it keeps no bevel, whatever a form sets.
class TBevelledFrame {
public:
    // Without showBevels only the border is drawn (a view whose bevels have no kind to draw).
    explicit TBevelledFrame(QFrame* frame, bool showBevels = true);

    TBevelCut BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TBevelCut value);
    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut value);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle value);

private:
    void applyFrame();

    QFrame* m_frame;
    bool m_showBevels;
    TBevelCut m_bevelInner = bvNone;
    TBevelCut m_bevelOuter;
    TBorderStyle m_borderStyle = bsNone;
};
