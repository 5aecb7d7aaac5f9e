#pragma once

#include <QImage>
#include <QPointF>

// The coverage-weighted centre of what a painting covered; the origin for an empty picture.
inline QPointF PaintedCentre(const QImage& image) {
    double sum = 0, x = 0, y = 0;
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column) {
            const int alpha = qAlpha(image.pixel(column, row));
            sum += alpha;
            x += alpha * (column + 0.5);
            y += alpha * (row + 0.5);
        }
    return sum > 0 ? QPointF(x / sum, y / sum) : QPointF();
}
