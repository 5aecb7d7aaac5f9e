/*
 * Applies font styles and text colours to Qt objects and rounds lengths to whole pixels, keeping
 * no state.
 */
#include "controls/style/GraphicTypes.h"

#include <QFont>
#include <QPainter>

#include <cmath>

namespace GraphicTypes {

void ApplyFontStyles(QFont& font, TFontStyles styles) {
    font.setBold(styles.Contains(fsBold));
    font.setItalic(styles.Contains(fsItalic));
    font.setUnderline(styles.Contains(fsUnderline));
    font.setStrikeOut(styles.Contains(fsStrikeOut));
}

void SetTextColor(QPainter& painter, const QColor& color) {
    painter.setPen(QPen(color));
}

// In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
int Nearest(double value) {
    return int(std::nearbyint(value));
}

} // namespace GraphicTypes
