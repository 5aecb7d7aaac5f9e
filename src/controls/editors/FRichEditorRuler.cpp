/*
 * Draws the ruler above the editor and lets the user drag its three paragraph markers. The free
 * functions convert between the pixel margins of a QTextBlockFormat, whole points in TRulerIndents
 * and marker positions in ruler pixels. A marker widget reports mouse events in the ruler's
 * coordinates; the ruler moves it along and, on release, emits markerDropped with the marker's
 * centre. It does not change its indents itself: the receiver applies the drop to the text and
 * calls SetIndents, which places the markers again.
 */
#include "controls/editors/FRichEditorRuler.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlockFormat>

#include <cmath>

namespace {

constexpr int RulerHeight = 26;
// The scale: a tick every eighth of an inch, a longer one every half, a number every inch.
constexpr int PixelsPerInch = 96;
// 96 / 8 = 12 pixels between ticks.
constexpr int TickStep = PixelsPerInch / 8;

} // namespace

namespace RichEditorRuler {

int PointsToPixels(int points) {
    // 96 pixels and 72 points make an inch, hence 4/3. Whole points survive the way to pixels and
    // back (10 gives 13, and 13 gives 10), but pixels may not: 14 gives 11 points, which give 15.
    return int(std::lround(points * 4.0 / 3.0));
}

int PixelsToPoints(double pixels) {
    return int(std::lround(pixels * 3.0 / 4.0));
}

TRulerIndents IndentsOf(const QTextBlockFormat& format) {
    TRulerIndents indents;
    // First is where the first line starts, and Left is how far the other lines lie from it, not
    // from the margin. A left margin of 48 with a text indent of -24 gives First = 18 and Left =
    // 36 - 18 = 18. Left is negative when the first line is indented further than the rest.
    indents.First = PixelsToPoints(format.leftMargin() + format.textIndent());
    indents.Left = PixelsToPoints(format.leftMargin()) - indents.First;
    indents.Right = PixelsToPoints(format.rightMargin());
    return indents;
}

void SetIndents(QTextBlockFormat& format, const TRulerIndents& indents) {
    const int left = PointsToPixels(indents.First + indents.Left);
    format.setLeftMargin(left);
    // Taken as the difference of two rounded pixel values, so margin plus text indent lands
    // exactly on the first line's position: 18 and 18 points give 48 and 24 - 48 = -24.
    format.setTextIndent(PointsToPixels(indents.First) - left);
    format.setRightMargin(PointsToPixels(indents.Right));
}

TRulerMarkers MarkerPositions(const TRulerIndents& indents, int origin, int width) {
    // The right indent is measured inwards from the right end. With origin 7, width 400 and
    // indents 18, 18 and 36, the markers stand at 31, 55 and 400 - 7 - 48 = 345.
    return {origin + PointsToPixels(indents.First), origin + PointsToPixels(indents.First + indents.Left),
            width - origin - PointsToPixels(indents.Right)};
}

TRulerIndents DropMarker(const TRulerIndents& indents, TRulerMarker marker, int x, int origin, int width) {
    TRulerIndents result = indents;
    switch (marker) {
    case TRulerMarker::First: {
        // Moving the first line must not move the others, so Left absorbs the difference. With 18
        // and 18, a drop at x = 43 and origin 7 gives First = 27 and Left = 36 - 27 = 9; the other
        // lines stay at 36.
        const int otherLines = indents.First + indents.Left;
        result.First = qMax(0, PixelsToPoints(x - origin));
        result.Left = otherLines - result.First;
        break;
    }
    case TRulerMarker::Left:
        // The limit of 0 applies to the position from the margin, not to Left, which may become
        // negative: a drop at the origin with First = 18 gives -18.
        result.Left = qMax(0, PixelsToPoints(x - origin)) - indents.First;
        break;
    case TRulerMarker::Right:
        result.Right = qMax(0, PixelsToPoints(width - origin - x));
        break;
    }
    return result;
}

} // namespace RichEditorRuler

// ---------------------------------------------------------------------------------------------------

TRulerMarkerWidget::TRulerMarkerWidget(TRulerMarker kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    setFixedSize(Width, Height);
    setCursor(Qt::SizeHorCursor);
}

void TRulerMarkerWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // the first-line marker hangs from the top and points down, the others stand on the bottom
    QPainterPath triangle;
    if (m_kind == TRulerMarker::First) {
        // The half-pixel inset keeps the outline, which is one pixel wide, inside the widget.
        triangle.moveTo(0.5, 0.5);
        triangle.lineTo(Width - 0.5, 0.5);
        triangle.lineTo(Width / 2.0, Height - 0.5);
    } else {
        triangle.moveTo(0.5, Height - 0.5);
        triangle.lineTo(Width - 0.5, Height - 0.5);
        triangle.lineTo(Width / 2.0, 0.5);
    }
    triangle.closeSubpath();
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(palette().color(QPalette::Button));
    painter.drawPath(triangle);
}

void TRulerMarkerWidget::mousePressEvent(QMouseEvent* event) {
    // Reported in the parent's coordinates because the marker itself moves during a drag, which
    // would shift its own coordinates under the mouse.
    if (event->button() == Qt::LeftButton) emit pressed(mapToParent(event->position().toPoint()).x());
}

void TRulerMarkerWidget::mouseMoveEvent(QMouseEvent* event) {
    // A move event carries no button of its own, so the set of buttons held down is tested.
    if (event->buttons() & Qt::LeftButton) emit moved(mapToParent(event->position().toPoint()).x());
}

void TRulerMarkerWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit released(mapToParent(event->position().toPoint()).x());
}

// ---------------------------------------------------------------------------------------------------

TRichEditRuler::TRichEditRuler(QWidget* parent)
    : QWidget(parent), m_first(new TRulerMarkerWidget(TRulerMarker::First, this)),
      m_left(new TRulerMarkerWidget(TRulerMarker::Left, this)),
      m_right(new TRulerMarkerWidget(TRulerMarker::Right, this)), m_line(new QFrame(this)),
      m_bevel(new QFrame(this)) {
    setObjectName(QStringLiteral("Ruler"));
    m_first->setObjectName(QStringLiteral("FirstInd"));
    m_left->setObjectName(QStringLiteral("LeftInd"));
    m_right->setObjectName(QStringLiteral("RightInd"));
    m_line->setObjectName(QStringLiteral("RulerLine"));
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Sunken);
    m_bevel->setObjectName(QStringLiteral("Bevel1"));
    m_bevel->setFrameShape(QFrame::HLine);
    m_bevel->setFrameShadow(QFrame::Sunken);
    // The two lines were created after the markers and would otherwise lie on top of them.
    m_line->lower();
    m_bevel->lower();
    setFixedHeight(RulerHeight);
    for (TRulerMarkerWidget* marker : {m_first, m_left, m_right}) {
        connect(marker, &TRulerMarkerWidget::pressed, this, [this, marker](int x) { startDrag(marker, x); });
        connect(marker, &TRulerMarkerWidget::moved, this, [this, marker](int x) { drag(marker, x); });
        connect(marker, &TRulerMarkerWidget::released, this, [this, marker](int x) { endDrag(marker, x); });
    }
    placeMarkers();
}

QSize TRichEditRuler::sizeHint() const {
    return {PixelsPerInch * 6, RulerHeight};
}

void TRichEditRuler::SetOrigin(int value) {
    m_origin = value;
    placeMarkers();
    // The scale is painted from the origin and needs a repaint; SetIndents does without, as it
    // just moves child widgets.
    update();
}

void TRichEditRuler::SetIndents(const TRulerIndents& indents) {
    m_indents = indents;
    placeMarkers();
}

TRulerMarkers TRichEditRuler::Markers() const {
    return RichEditorRuler::MarkerPositions(m_indents, m_origin, width());
}

TRulerMarkerWidget* TRichEditRuler::Marker(TRulerMarker kind) const {
    switch (kind) {
    case TRulerMarker::First:
        return m_first;
    case TRulerMarker::Left:
        return m_left;
    case TRulerMarker::Right:
        break;
    }
    return m_right;
}

void TRichEditRuler::placeMarkers() {
    // A refresh during a drag must not pull the marker from under the mouse. New indents are still
    // stored and show once the drag has ended.
    if (m_dragging) return;
    const TRulerMarkers at = Markers();
    const int half = TRulerMarkerWidget::Width / 2;
    m_first->move(at.First - half, 1);
    m_left->move(at.Left - half, height() - TRulerMarkerWidget::Height - 3);
    m_right->move(at.Right - half, height() - TRulerMarkerWidget::Height - 3);
}

void TRichEditRuler::startDrag(TRulerMarkerWidget* marker, int x) {
    // held by the point grabbed, so a click without a move leaves the marker where it stands
    m_dragOfs = x - marker->x();
    m_dragStart = marker->x();
    m_dragging = true;
}

void TRichEditRuler::drag(TRulerMarkerWidget* marker, int x) {
    if (!m_dragging) return;
    const int half = TRulerMarkerWidget::Width / 2;
    // These limits keep the marker's centre between 0 and width() - 1, so it can hang half over an
    // edge but still be grabbed.
    marker->move(qBound(-half, x - m_dragOfs, width() - half - 1), marker->y());
}

void TRichEditRuler::endDrag(TRulerMarkerWidget* marker, int x) {
    if (!m_dragging) return;
    drag(marker, x);
    // Cleared before the signal, since the receiver may call SetIndents, and placeMarkers does
    // nothing while a drag is on.
    m_dragging = false;
    if (marker->x() != m_dragStart)
        emit markerDropped(marker->Kind(), marker->x() + TRulerMarkerWidget::Width / 2);
    // Puts the marker where the stored indents say, which also undoes the move if the drop changed
    // nothing.
    placeMarkers();
}

void TRichEditRuler::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_line->setGeometry(m_origin, height() / 2 - 1, qMax(0, width() - 2 * m_origin), 2);
    m_bevel->setGeometry(0, height() - 2, width(), 2);
    placeMarkers();
}

void TRichEditRuler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor ink = palette().color(QPalette::WindowText);
    painter.fillRect(QRect(m_origin, 4, qMax(0, width() - 2 * m_origin), height() - 10),
                     palette().color(QPalette::Base));
    painter.setPen(ink);
    QFont font = painter.font();
    font.setPixelSize(8);
    painter.setFont(font);
    const int middle = height() / 2;
    // Step 0, at the origin, has no tick. With origin 7, step 4 is the longer half-inch tick at x
    // = 55, and step 8 at x = 103 gets the number 1 instead of a tick.
    for (int step = 1; m_origin + step * TickStep < width() - m_origin; ++step) {
        const int x = m_origin + step * TickStep;
        if (step % 8 == 0)
            painter.drawText(QRect(x - 10, 0, 20, height() - 2), Qt::AlignCenter, QString::number(step / 8));
        else
            painter.drawLine(x, middle - (step % 4 == 0 ? 3 : 1), x, middle + (step % 4 == 0 ? 3 : 1));
    }
}
