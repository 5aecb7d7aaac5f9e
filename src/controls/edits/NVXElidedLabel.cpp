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

QString TNVXElidedLabel::ShownText() const {
    return fontMetrics().elidedText(text(), m_mode, contentsRect().width() - 2 * indent() - 2 * margin());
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
    const QRect room =
        contentsRect().adjusted(margin() + indent(), margin(), -margin() - indent(), -margin());
    style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), ShownText(),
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
