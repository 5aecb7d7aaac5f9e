/*
 * Draws an image centred in the widget at its own proportions, and reports left presses and double
 * clicks as signals.
 */
#include "databinding/NVXDBPictureView.h"

#include <QMouseEvent>
#include <QPainter>

TNVXDBPictureView::TNVXDBPictureView(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
}

void TNVXDBPictureView::SetPicture(const QImage& picture) {
    m_picture = picture;
    update();
}

QRect TNVXDBPictureView::PictureRect(const QSize& picture, const QRect& area) {
    if (picture.isEmpty() || area.isEmpty()) return {};
    // A 400x200 picture in a 100x100 area becomes 100x50, leaving bands of about 25 above and
    // below.
    QRect target(QPoint(), picture.scaled(area.size(), Qt::KeepAspectRatio));
    target.moveCenter(area.center());
    return target;
}

void TNVXDBPictureView::paintEvent(QPaintEvent*) {
    if (m_picture.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(PictureRect(m_picture.size(), rect()), m_picture);
}

void TNVXDBPictureView::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit clicked();
}

void TNVXDBPictureView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base handler calls mousePressEvent, so a left double click emits clicked a second time
    // before doubleClicked.
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}
