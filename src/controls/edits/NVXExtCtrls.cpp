/*
 * Draws captioned panels and title bars, and moves splitter handles without squeezing their
 * neighbours too far. A panel stores its caption with an optional part that may be shortened;
 * painting and the tooltip both ask ShownCaption, so they agree on whether the caption was cut.
 * The title builds on the panel and puts its own palette and font back after style, font, palette
 * or parent changes. The splitter supplies its own handles, which turn a drag into a position,
 * limit it and ask the splitter's CanResize before they move.
 */
#include "controls/edits/NVXExtCtrls.h"

#include "controls/base/NVXGuard.h"
#include "controls/edits/NVXElidedLabel.h"
#include "controls/style/StyleServices.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

// --- panel ----------------------------------------------------------------------------------

TNVXPanel::TNVXPanel(QWidget* parent) : QFrame(parent), TBevelledFrame(this) {}

void TNVXPanel::SetCaption(const QString& value) {
    // The negative length marks a caption without a part that gives way, so ShownCaption returns
    // it whole.
    SetCaption(value, 0, -1);
}

void TNVXPanel::SetCaption(const QString& value, int partStart, int partLength) {
    // The same text with another part still counts as a change, because a different stretch of it
    // would be shortened.
    if (value == m_caption && partStart == m_partStart && partLength == m_partLength) return;
    m_caption = value;
    m_partStart = partStart;
    m_partLength = partLength;
    update();
}

QRect TNVXPanel::CaptionRect() const {
    // a little room beside the frame, as a caption left or right needs it
    const int margin = frameWidth() + fontMetrics().averageCharWidth() / 2;
    return contentsRect().adjusted(margin, 0, -margin, 0);
}

QString TNVXPanel::ShownCaption() const {
    if (m_partLength < 0) return m_caption;
    return NVXElidedLabel::ElidedPart(fontMetrics(), m_caption, m_partStart, m_partLength,
                                      CaptionRect().width());
}

bool TNVXPanel::event(QEvent* event) {
    // A caption without a shortenable part compares equal to itself here even when the panel's
    // edge clips it, so it gets the ordinary hint.
    if (event->type() != QEvent::ToolTip || ShownCaption() == m_caption) return QFrame::event(event);
    // a caption cut short is read whole here, over what the panel's own hint says
    const QString hint = toolTip();
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                       hint.isEmpty() ? m_caption : m_caption + u'\n' + hint, this);
    return true;
}

void TNVXPanel::SetAlignment(Qt::Alignment value) {
    m_alignment = value;
    update();
}

void TNVXPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (m_caption.isEmpty()) return;
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(CaptionRect(), int(m_alignment) | Qt::TextSingleLine, ShownCaption());
}

// --- title ----------------------------------------------------------------------------------

TNVXTitle::TNVXTitle(QWidget* parent) : TNVXPanel(parent) {
    // A child widget does not paint its own Window colour by default; without this the highlight
    // background set in applyLook would not show.
    setAutoFillBackground(true);
    applyLook();
    connect(&TStyleServices::Instance(), &TStyleServices::styleChanged, this,
            NVXGuard::Slot([this] { applyLook(); }));
}

void TNVXTitle::changeEvent(QEvent* event) {
    TNVXPanel::changeEvent(event);
    // a palette or font the parent hands down would replace ours
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::ParentChange)
        NVXGuard::Run([this] { applyLook(); });
}

void TNVXTitle::applyLook() {
    // setPalette and setFont below send change events that lead back here through changeEvent; the
    // flag ends that loop.
    if (m_applying) return;
    m_applying = true;
    TStyleServices& styles = TStyleServices::Instance();
    const QString style = styles.StyleNameOf(this);
    // Only these roles and font attributes are ours: everything else keeps following the parent,
    // so a new parent font reaches the title and stays bold.
    QPalette colours;
    colours.setColor(QPalette::Window, styles.StyleColor(clHighlight, style));
    colours.setColor(QPalette::WindowText, styles.StyleColor(clHighlightText, style));
    setPalette(colours);
    QFont bold;
    bold.setBold(true);
    // Setting an attribute to false still marks it as set in the font, so an italic, underlined or
    // struck-out parent font does not pass these on.
    bold.setItalic(false);
    bold.setUnderline(false);
    bold.setStrikeOut(false);
    setFont(bold);
    m_applying = false;
}

// --- splitter -------------------------------------------------------------------------------

namespace NVXExtCtrls {

// With previousStart 0, nextEnd 200, handleWidth 5 and minSize 30 the range is 31 to 164: a drag
// to 190 gives 164, which leaves the second neighbour 200 - 5 - 164 = 31 pixels. With nextEnd 60
// the highest is 24, below the lowest, and the outer max returns 31. That crossed range is why the
// two bounds are applied in this order.
int LimitSplitterPos(int pos, int previousStart, int nextEnd, int handleWidth, int minSize) {
    const int highest = nextEnd - handleWidth - (minSize + 1);
    const int lowest = previousStart + minSize + 1;
    return std::max(lowest, std::min(pos, highest));
}

} // namespace NVXExtCtrls

namespace {

// A handle that keeps its neighbours above the splitter's MinSize while dragged.
class TNVXSplitterHandle : public QSplitterHandle {
public:
    TNVXSplitterHandle(Qt::Orientation orientation, TNVXSplitter* parent)
        : QSplitterHandle(orientation, parent), m_splitter(parent) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // The grip is where within the handle the button went down; taking it off during the drag
        // keeps the handle from jumping its edge to the pointer.
        if (event->button() == Qt::LeftButton) m_grip = pick(event->position().toPoint());
        QSplitterHandle::mousePressEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        // The base class is not called for moves, as it would place the handle by Qt's own rules
        // and pass over the limits below.
        if (!(event->buttons() & Qt::LeftButton)) return;
        NVXGuard::Run([&] {
            const int index = m_splitter->indexOf(this);
            // The handle at index 0 has no widget before it, and indexOf gives -1 for a handle the
            // splitter does not know.
            if (index < 1 || index >= m_splitter->count()) return;
            const QRect before = m_splitter->widget(index - 1)->geometry();
            const QRect after = m_splitter->widget(index)->geometry();
            const bool horizontal = orientation() == Qt::Horizontal;
            // Measured in the splitter's coordinates, because the handle itself moves during the
            // drag and its local positions shift with it.
            const int wanted = pick(m_splitter->mapFromGlobal(event->globalPosition().toPoint())) - m_grip;
            const int start = horizontal ? before.left() : before.top();
            // QRect's right and bottom name the last pixel inside, so one more gives the end that
            // LimitSplitterPos expects.
            const int end = horizontal ? after.right() + 1 : after.bottom() + 1;
            const int extent = horizontal ? width() : height();
            const int pos = NVXExtCtrls::LimitSplitterPos(wanted, start, end, extent, m_splitter->MinSize());
            // CanResize is virtual, so a subclass can refuse a size the limits allow. It also
            // stops the move when there is no room for both neighbours, since the limited position
            // then leaves the second one too small.
            if (m_splitter->CanResize(pos - start) && m_splitter->CanResize(end - extent - pos))
                moveSplitter(pos);
        });
    }

private:
    int pick(const QPoint& point) const { return orientation() == Qt::Horizontal ? point.x() : point.y(); }

    TNVXSplitter* m_splitter;
    int m_grip = 0;
};

} // namespace

TNVXSplitter::TNVXSplitter(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent) {
    setChildrenCollapsible(false);
}

bool TNVXSplitter::CanResize(int newSize) const {
    // The comparison is strict: with a MinSize of 30, 30 pixels are refused and 31 allowed. The +
    // 1 in LimitSplitterPos matches this, and the two must change together.
    return newSize > m_minSize;
}

QSplitterHandle* TNVXSplitter::createHandle() {
    return new TNVXSplitterHandle(orientation(), this);
}
