/*
 * Paints a checkable button as a switch with a caption beside it. A toggle or a new caption runs
 * showState, which makes the matching caption the button's text and asks for a new layout and a
 * repaint. The track's size comes from the font, and the size hint, the knob and the caption's
 * place are worked out from the track, so they scale together.
 */
#include "controls/edits/NVXToggleSwitch.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

constexpr int kSpacing = 8;

} // namespace

TNVXToggleSwitch::TNVXToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::toggled, this, &TNVXToggleSwitch::showState);
    // toggled has not fired for the initial state, so its caption is set by hand.
    showState();
}

void TNVXToggleSwitch::SetStateCaptionOn(const QString& value) {
    m_captionOn = value;
    showState();
}

void TNVXToggleSwitch::SetStateCaptionOff(const QString& value) {
    m_captionOff = value;
    showState();
}

void TNVXToggleSwitch::showState() {
    setText(isChecked() ? m_captionOn : m_captionOff);
    updateGeometry();
    update();
}

// The track follows the font: twice as wide as high, a little taller than a line of text.
QSize TNVXToggleSwitch::trackSize() const {
    // A font 16 pixels high gives a track of 40 by 20.
    const int height = fontMetrics().height() + 4;
    return {2 * height, height};
}

QSize TNVXToggleSwitch::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    // Room for the wider caption is reserved in both states, so the switch does not change its
    // width when turned over.
    const int textWidth =
        qMax(metrics.horizontalAdvance(m_captionOn), metrics.horizontalAdvance(m_captionOff));
    const QSize track = trackSize();
    // With a 40 by 20 track and a widest caption of 50 pixels this is 40 + 8 + 50 + 4 = 102 by 24;
    // the extra 4 leave room for the 2 pixels before the track and the outlines.
    return {track.width() + kSpacing + textWidth + 4, track.height() + 4};
}

QSize TNVXToggleSwitch::minimumSizeHint() const {
    return sizeHint();
}

bool TNVXToggleSwitch::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

void TNVXToggleSwitch::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const QSize size = trackSize();
    // Floating point keeps the track centred when the spare height is odd: 25 - 20 leaves 2.5
    // above it.
    const QRectF track(2, (height() - size.height()) / 2.0, size.width(), size.height());
    const qreal radius = track.height() / 2;
    const bool enabled = isEnabled();
    const QColor on = enabled ? pal.color(QPalette::Highlight) : pal.color(QPalette::Mid);
    painter.setPen(QPen(isChecked() ? on : pal.color(QPalette::Dark), 1));
    painter.setBrush(isChecked() ? on : pal.color(QPalette::Base));
    painter.drawRoundedRect(track, radius, radius);

    // The knob keeps 3 pixels from the track's edge. In a 40 by 20 track starting at 2 it is 14
    // wide and sits at 5 when off and at 42 - 3 - 14 = 25 when on.
    const qreal knob = track.height() - 6;
    const qreal x = isChecked() ? track.right() - 3 - knob : track.left() + 3;
    painter.setPen(Qt::NoPen);
    // the knob reads on the track in either state, light style or dark
    painter.setBrush(isChecked() ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
    painter.drawEllipse(QRectF(x, track.top() + 3, knob, knob));

    const QRect textRect(int(track.right()) + kSpacing, 0, width() - int(track.right()) - kSpacing, height());
    painter.setPen(pal.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = textRect.adjusted(-2, 2, 0, -2);
        // The frame follows the caption shown, 2 pixels beyond it on either side, not the whole
        // space left in the widget.
        focus.rect.setWidth(fontMetrics().horizontalAdvance(text()) + 4);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
