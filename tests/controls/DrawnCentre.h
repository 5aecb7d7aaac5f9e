#pragma once

#include "controls/base/NVXImageProvider.h"

#include <QColor>
#include <QImage>
#include <QPainter>

// The colour an image list paints at the middle of a 16-pixel square for one of its images.
inline QColor DrawnCentre(const INVXImageProvider& list, int index, bool enabled) {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    list.Draw(painter, QRect(0, 0, 16, 16), index, enabled);
    painter.end();
    return image.pixelColor(8, 8);
}
