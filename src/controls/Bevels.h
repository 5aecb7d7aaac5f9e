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

// The bevel a container keeps when a form sets one: none while the shell's flat bevels are on.
TBevelCut StoredBevel(TBevelCut value);

} // namespace Bevels
