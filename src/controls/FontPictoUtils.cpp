#include "controls/FontPictoUtils.h"

#include "controls/ButtonStylesAttributes.h"
#include "controls/FontPictoItems.h"
#include "controls/StyleServices.h"

#include <cmath>

namespace FontPictoUtils {

QColor GlyphColor(TColor color) {
    const TStyleServices& styles = TStyleServices::Instance();
    return styles.StyleColor(color, styles.ActiveStyleName());
}

TColor ResolvedColor(TColor color) {
    const QColor value = GlyphColor(color);
    return RGB(value.red(), value.green(), value.blue());
}

bool IsLight(TColor color) {
    const TColor value = ResolvedColor(color);
    return (GetRValue(value) * 299 + GetGValue(value) * 587 + GetBValue(value) * 114) / 1000 >= 128;
}

TColor TowardsMiddle(TColor color, int percent) {
    const TColor value = ResolvedColor(color);
    return IsLight(value) ? ButtonStylesAttributes::DarkerColor(value, percent)
                          : ButtonStylesAttributes::LighterColor(value, percent);
}

TColor AwayFromMiddle(TColor color, int percent) {
    const TColor value = ResolvedColor(color);
    return IsLight(value) ? ButtonStylesAttributes::LighterColor(value, percent)
                          : ButtonStylesAttributes::DarkerColor(value, percent);
}

TColor DisabledColor(TColor color, int disabledFactor) {
    return TowardsMiddle(color, MulDiv(disabledFactor, 100, 255));
}

TColor GrayColor(TColor color) {
    const TColor value = ResolvedColor(color);
    const int y =
        int(std::lround(GetRValue(value) * 0.299 + GetGValue(value) * 0.587 + GetBValue(value) * 0.114));
    return RGB(y, y, y);
}

QImage BitmapToPng(const QImage& bitmap) {
    return bitmap.convertToFormat(QImage::Format_ARGB32);
}

QString PngFileName(const TFontPictoItem& item) {
    const QString name = item.IconName().isEmpty() ? QString::number(item.Index()) : item.IconName();
    return QStringLiteral("%1 - ($%2).png").arg(name, item.FontIconHex()).replace(u'\\', u'_');
}

} // namespace FontPictoUtils
