#include "controls/edits/NVXElidedLabel.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

TNVXElidedLabel::TNVXElidedLabel(QWidget* parent, Qt::TextElideMode mode) : QLabel(parent), m_mode(mode) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

namespace {

// The indent QLabel draws with: an indent never set (-1) is none without a frame, half an "x" with one.
int effectiveIndent(const QLabel& label) {
    if (label.indent() >= 0) return label.indent();
    return label.frameWidth() > 0 ? label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
}

} // namespace

QRect TNVXElidedLabel::TextRoom() const {
    const int side = margin() + effectiveIndent(*this);
    return contentsRect().adjusted(side, margin(), -side, -margin());
}

QString TNVXElidedLabel::ShownText() const {
    return fontMetrics().elidedText(text(), m_mode, TextRoom().width());
}

bool TNVXElidedLabel::IsElided() const {
    return ShownText() != text();
}

QSize TNVXElidedLabel::minimumSizeHint() const {
    // a few characters and the ellipsis: enough to tell what the text is about
    const QFontMetrics metrics = fontMetrics();
    const int width = metrics.horizontalAdvance(text().left(4) + QChar(0x2026));
    return {qMin(width, QLabel::sizeHint().width()), QLabel::minimumSizeHint().height()};
}

void TNVXElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, TextRoom(), int(alignment()), palette(), isEnabled(), ShownText(),
                          foregroundRole());
}

bool TNVXElidedLabel::event(QEvent* event) {
    // the whole text where the label has no tooltip of its own
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && IsElided()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

namespace NVXElidedLabel {

QString ElidedPart(const QFontMetrics& metrics, const QString& text, int start, int length, int room) {
    if (metrics.horizontalAdvance(text) <= room) return text;
    start = qBound(0, start, int(text.size()));
    length = qBound(0, length, int(text.size()) - start);
    const QString before = text.left(start);
    const QString part = text.mid(start, length);
    const QString after = text.mid(start + length);
    // eliding measures the part alone, a little differently from the text it stands in: a text a pixel
    // too wide is cut a little further
    for (int width = room - metrics.horizontalAdvance(before + after); width > 0; --width) {
        const QString cut = metrics.elidedText(part, Qt::ElideRight, width);
        if (cut.isEmpty()) break;
        QString shown = before + cut + after;
        if (cut != part && metrics.horizontalAdvance(shown) <= room) return shown;
    }
    return metrics.elidedText(text, Qt::ElideLeft, room);
}

} // namespace NVXElidedLabel
