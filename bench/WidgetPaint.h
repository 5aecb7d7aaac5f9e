#pragma once

#include "BenchRuns.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>

namespace WidgetPaint {

// The milliseconds of painting the widget, children included, into an image `rounds` times. The first
// paint polishes the widget and fills the caches; it is not measured.
inline BenchRuns::Spread PaintRounds(QWidget& widget, int rounds) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    widget.render(&image);
    return BenchRuns::timeRounds(rounds, [&] {
        image.fill(Qt::white);
        widget.render(&image);
    });
}

// Shows the window, paints it once into an image, lets the events run and hides it again.
inline void ShowAndPaint(QWidget& window) {
    window.show();
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    window.render(&image);
    QCoreApplication::processEvents();
    window.hide();
}

} // namespace WidgetPaint
