#include "controls/style/GraphicTypes.h"

#include <QFont>

namespace GraphicTypes {

void ApplyFontStyles(QFont& font, TFontStyles styles) {
    font.setBold(styles.Contains(fsBold));
    font.setItalic(styles.Contains(fsItalic));
    font.setUnderline(styles.Contains(fsUnderline));
    font.setStrikeOut(styles.Contains(fsStrikeOut));
}

} // namespace GraphicTypes
