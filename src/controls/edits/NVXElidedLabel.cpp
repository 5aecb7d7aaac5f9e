#include "controls/edits/NVXElidedLabel.h"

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
