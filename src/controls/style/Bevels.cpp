/*
 * Turns two bevels and a border into the shape, shadow and line width of a QFrame. TBevelledFrame
 * keeps the settings and reapplies the whole look after each change, through ApplyFrame and
 * FrameOf. The flat bevels switch is read when a bevel is set, so a later change of it leaves
 * stored bevels as they are.
 */
#include "controls/style/Bevels.h"

#include "controls/style/NVXTypes.h"

namespace Bevels {

namespace {

QFrame::Shadow shadowOf(TBevelCut cut) {
    switch (cut) {
    case bvLowered:
        return QFrame::Sunken;
    case bvRaised:
        return QFrame::Raised;
    default:
        return QFrame::Plain;
    }
}

} // namespace

TBevelFrame FrameOf(TBevelCut inner, TBevelCut outer, TBorderStyle border) {
    TBevelFrame frame;
    const int bevels = (inner != bvNone ? 1 : 0) + (outer != bvNone ? 1 : 0);
    if (bevels > 0) {
        frame.Shape = QFrame::Panel;
        // The outer bevel decides the relief, and the inner one only when there is no outer.
        frame.Shadow = shadowOf(outer != bvNone ? outer : inner);
        // Two bevels with a single border give a width of 3, one bevel without a border gives 1.
        frame.LineWidth = bevels + (border == bsSingle ? 1 : 0);
    } else if (border == bsSingle) {
        frame.Shape = QFrame::Box;
        frame.Shadow = QFrame::Plain;
        frame.LineWidth = 1;
    }
    return frame;
}

void ApplyFrame(QFrame& frame, TBevelCut inner, TBevelCut outer, TBorderStyle border) {
    const TBevelFrame look = FrameOf(inner, outer, border);
    frame.setFrameShape(look.Shape);
    frame.setFrameShadow(look.Shadow);
    frame.setLineWidth(look.LineWidth);
}

} // namespace Bevels

namespace {

TBevelCut storedBevel(TBevelCut value) {
    return NVXTypes::GetFlatBevels() ? bvNone : value;
}

} // namespace

TBevelledFrame::TBevelledFrame(QFrame* frame, bool showBevels)
    : m_frame(frame), m_showBevels(showBevels), m_bevelOuter(storedBevel(bvRaised)) {
    applyFrame();
}

void TBevelledFrame::SetBevelInner(TBevelCut value) {
    m_bevelInner = storedBevel(value);
    applyFrame();
}

void TBevelledFrame::SetBevelOuter(TBevelCut value) {
    m_bevelOuter = storedBevel(value);
    applyFrame();
}

void TBevelledFrame::SetBorderStyle(TBorderStyle value) {
    m_borderStyle = value;
    applyFrame();
}

// With showBevels off the bevels stay stored and readable but are not drawn.
void TBevelledFrame::applyFrame() {
    if (m_showBevels)
        Bevels::ApplyFrame(*m_frame, m_bevelInner, m_bevelOuter, m_borderStyle);
    else
        Bevels::ApplyFrame(*m_frame, bvNone, bvNone, m_borderStyle);
}
