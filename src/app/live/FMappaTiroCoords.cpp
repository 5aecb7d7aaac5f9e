/*
 * Converts points between the container, the shown court picture and the shots' court space.
 * Setting a click point drives the rest: it works out margins and rectangle and shifts the point
 * by the margin, and the queries read those results. The scaling to court units is TQXShoot's.
 */
#include "app/live/FMappaTiroCoords.h"

#include "model/MScoring.h"

#include <QtGlobal>

TCoordsInfo::TCoordsInfo(const QSize& container, const QSize& image)
    : m_container(container), m_image(image) {}

void TCoordsInfo::SetClickPoint(const QPoint& point) {
    m_clickPoint = point;
    recompute();
}

void TCoordsInfo::recompute() {
    m_mappaRect = QRect(0, 0, 0, 0);
    m_offsetX = 0;
    m_offsetY = 0;
    // an empty picture has no proportions to keep
    if (!IsClickPointSet() || m_image.width() <= 0 || m_image.height() <= 0) return;
    const int cw = m_container.width();
    const int ch = m_container.height();
    const double sx = double(cw) / m_image.width();
    const double sy = double(ch) / m_image.height();
    // A 400x200 container with a 300x200 picture gives sx 1.33 and sy 1: c is 100, the left margin
    // 50, the rectangle 301 wide, and a click at x 60 becomes 10.
    if (sx > sy) {
        // room to spare across: margins left and right
        const int c = int(cw - m_image.width() * sy);
        m_offsetX = c / 2;
        m_clickPoint.rx() -= m_offsetX;
        m_mappaRect = QRect(0, 0, cw - c + 1, ch);
    } else if (sy > sx) {
        const int e = int(ch - m_image.height() * sx);
        m_offsetY = e / 2;
        m_clickPoint.ry() -= m_offsetY;
        m_mappaRect = QRect(0, 0, cw, ch - e + 1);
    } else {
        m_mappaRect = QRect(0, 0, cw, ch);
    }
}

bool TCoordsInfo::IsClickPointOnPicture() const {
    // A click in the left or top margin turned negative in recompute() and so counts as not set;
    // only the far edges are left to compare.
    return IsClickPointSet() && m_clickPoint.x() < m_mappaRect.width() &&
           m_clickPoint.y() < m_mappaRect.height();
}

QPoint TCoordsInfo::ClickCoords() const {
    return TQXShoot::MappaToCoords(m_clickPoint, m_mappaRect);
}

QPoint TCoordsInfo::PicturePixel() const {
    if (m_mappaRect.isEmpty()) return QPoint(0, 0);
    const auto pixel = [](int at, int shown, int size) {
        return qBound(0, int(qint64(at) * size / shown), size - 1);
    };
    return QPoint(pixel(m_clickPoint.x(), m_mappaRect.width(), m_image.width()),
                  pixel(m_clickPoint.y(), m_mappaRect.height(), m_image.height()));
}

// Needs a click point set beforehand, since the rectangle is empty until then.
QPoint TCoordsInfo::CourtToContainer(const QPoint& court) const {
    return TQXShoot::CoordsToMappa(court, m_mappaRect) + QPoint(m_offsetX, m_offsetY);
}
