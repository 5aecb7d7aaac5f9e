/*
 * Paints an image scaled to fit the widget and centred, and turns left-button presses and double
 * clicks into signals. Setting a picture schedules a repaint, which works out the target rectangle
 * afresh from the current size.
 */
#include "databinding/controls/NVXDBPictureView.h"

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
    // Keeps the proportions and also enlarges small pictures: 400x200 in a 100x100 area becomes
    // 100x50, placed at y 25.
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

// The clicks are the picture's own: the panel under it must not act on them a second time.
void TNVXDBPictureView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) emit clicked();
}

void TNVXDBPictureView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}
