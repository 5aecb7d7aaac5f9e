#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the court picture stands inside the widget that shows it, and what a point of that widget
// means on the court. The picture is shown proportionally, centred: along the axis where the
// container has room to spare there is a margin on either side. Positions on the court are the
// court space of the shots (0..10000 on both axes, origin at the picture's top left), so they do
// not depend on the size the picture is shown at.
//
// Setting the click point (a point of the container) recomputes the displayed picture's rectangle
// and margins and moves the point into the rectangle's own coordinates.
class TCoordsInfo {
public:
    TCoordsInfo(const QSize& container, const QSize& image);

    QSize Container() const { return m_container; }
    QSize Image() const { return m_image; }

    // (-1, -1) while not set.
    QPoint ClickPoint() const { return m_clickPoint; }
    void SetClickPoint(const QPoint& point);
    bool IsClickPointSet() const { return m_clickPoint.x() >= 0 && m_clickPoint.y() >= 0; }
    void ResetClickPoint() { m_clickPoint = QPoint(-1, -1); }

    // The displayed picture's rectangle (origin 0, 0) and its margins inside the container; all 0
    // until a click point is set.
    QRect MappaRect() const { return m_mappaRect; }
    int MappaRectOffsetX() const { return m_offsetX; }
    int MappaRectOffsetY() const { return m_offsetY; }

    // Whether the click point lies on the displayed picture: a point in a margin, on either side, is
    // no place on the court.
    bool IsClickPointOnPicture() const;
    // The click point on the court; only meaningful when it lies on the picture, where it is always
    // within 0..10000.
    QPoint ClickCoords() const;
    // The pixel of the source picture under the click point (when it lies on the picture).
    QPoint PicturePixel() const;
    // A court point as a point of the container (the margins added).
    QPoint CourtToContainer(const QPoint& court) const;

private:
    void recompute();

    QSize m_container;
    QSize m_image;
    QPoint m_clickPoint{-1, -1};
    QRect m_mappaRect;
    int m_offsetX = 0;
    int m_offsetY = 0;
};
