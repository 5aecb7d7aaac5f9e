/*
 * Derives glyph colours and applies them to whole lists, and exports a list's glyphs as PNG files.
 * The colour helpers build on GlyphColor, which resolves a colour through the active style, and
 * IsLight then decides which way a colour is shifted. The list functions read colours from the
 * style or a source list and store the result in the target list, which rebuilds its images.
 */
#include "controls/icons/FontPictoUtils.h"

#include "controls/style/ButtonStylesAttributes.h"
#include "controls/icons/FontPictoItems.h"
#include "controls/icons/FontPictoListBase.h"
#include "controls/style/StyleServices.h"

#include <QDir>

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
    // The weights add up to 1000, so the result stays within 0 to 255. Pure green gives 149 and
    // counts as light, pure red gives 76 and counts as dark.
    return (GetRValue(value) * 299 + GetGValue(value) * 587 + GetBValue(value) * 114) / 1000 >= 128;
}

TColor TowardsMiddle(TColor color, int percent) {
    // Resolved before the choice, so the test and the shift work on the same RGB value even for a
    // system colour.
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
    // The factor runs to 255 but the shift takes a percentage: 255 becomes 100, and the list's
    // default of 100 becomes 39.
    return TowardsMiddle(color, MulDiv(disabledFactor, 100, 255));
}

TColor GrayColor(TColor color) {
    const TColor value = ResolvedColor(color);
    // Rounded, where IsLight cuts off: pure green comes to 149.685 and gives 150 here.
    const int y =
        int(std::lround(GetRValue(value) * 0.299 + GetGValue(value) * 0.587 + GetBValue(value) * 0.114));
    return RGB(y, y, y);
}

QImage BitmapToPng(const QImage& bitmap) {
    return bitmap.convertToFormat(QImage::Format_ARGB32);
}

QString PngFileName(const TFontPictoItem& item) {
    const QString name = item.IconName().isEmpty() ? QString::number(item.Index()) : item.IconName();
    // The two-argument form of arg fills both places in one pass, so a "%2" inside an icon name
    // stays as it is.
    return QStringLiteral("%1 - ($%2).png").arg(name, item.FontIconHex()).replace(u'\\', u'_');
}

int SaveIconsToPngFiles(const TFontPictoListBase& list, const QString& outFolder) {
    const TFontPictoItems* items = list.GetFontPictoItems();
    if (!items) return 0;
    const QDir folder(outFolder);
    int written = 0;
    for (int i = 0; i < items->Count(); ++i) {
        const TFontPictoItem& item = *items->Item(i);
        // The zoom is fixed at 100, so the list's own zoom does not affect the files.
        const QImage png = BitmapToPng(item.GetBitmap(list.Width(), list.Height(), true, 255, 100, 100));
        // A failed save, such as into a folder that does not exist, is left out of the count and
        // the loop goes on.
        if (png.save(folder.filePath(PngFileName(item)), "PNG")) ++written;
    }
    return written;
}

void UpdateFontPictoListStyle(TFontPictoListBase& list, bool replaceFontColor) {
    const TStyleServices& styles = TStyleServices::Instance();
    const QPalette palette = styles.StylePalette(styles.ActiveStyleName());
    const auto toColor = [](const QColor& c) { return RGB(c.red(), c.green(), c.blue()); };
    // The colours are copied as plain RGB values at this moment, so a later change of style needs
    // another call. The list's font is kept.
    list.UpdateIconsAttributes(toColor(palette.color(QPalette::Active, QPalette::ButtonText)),
                               toColor(palette.color(QPalette::Disabled, QPalette::ButtonText)),
                               replaceFontColor);
}

void AssignDarkerFontPictoList(const TFontPictoListBase& source, TFontPictoListBase& dest, int percent) {
    dest.Assign(source);
    // Starts from the source's colour, so repeated calls with the same source do not add up,
    // unless source and dest are the same list.
    dest.SetFontColor(TowardsMiddle(source.FontColor(), percent));
}

void AssignLighterFontPictoList(const TFontPictoListBase& source, TFontPictoListBase& dest, int percent,
                                int sizePercent) {
    // A dest that already has items keeps them and its font; only the colour and perhaps the size
    // follow the source.
    if (dest.Count() == 0) dest.Assign(source);
    dest.SetFontColor(AwayFromMiddle(source.FontColor(), percent));
    // Size 16 with sizePercent 25 gives 16 * 125 / 100 = 20, and a negative percentage shrinks the
    // images.
    if (sizePercent != 0) dest.SetSize(MulDiv(source.Size(), sizePercent + 100, 100));
}

} // namespace FontPictoUtils
