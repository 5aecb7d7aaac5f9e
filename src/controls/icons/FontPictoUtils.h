#pragma once

#include "platform/Color.h"

#include <QImage>
#include <QString>

class TFontPictoItem;
class TFontPictoListBase;

// Colours and picture export of icon-font glyphs. Every colour is first resolved through the active
// style, so a system colour reads as the style shows it; clDefault reads as black.
namespace FontPictoUtils {

// The colour a glyph is drawn in, opaque.
QColor GlyphColor(TColor color);
// The same as an RGB value.
TColor ResolvedColor(TColor color);
// (R * 299 + G * 587 + B * 114) div 1000 of at least 128.
bool IsLight(TColor color);
// A light colour darkened, a dark one lightened, by percent.
TColor TowardsMiddle(TColor color, int percent);
// A light colour lightened, a dark one darkened, by percent.
TColor AwayFromMiddle(TColor color, int percent);
// The colour of a disabled glyph: towards the middle by disabledFactor (0-255) as a percentage.
TColor DisabledColor(TColor color, int disabledFactor);
// The colour's luminance, rounded, in all three channels.
TColor GrayColor(TColor color);

// The picture as 8-bit RGB with straight (not premultiplied) alpha, as PNG files store it.
QImage BitmapToPng(const QImage& bitmap);
// "<icon name> - ($<hex>).png", or "<index> - ($<hex>).png" without an icon name; "\" becomes "_".
QString PngFileName(const TFontPictoItem& item);
// Writes each item of the list at the list's size, enabled, as a PNG file into the folder; answers how
// many files were written.
int SaveIconsToPngFiles(const TFontPictoListBase& list, const QString& outFolder);

// The list follows the active style: glyphs in its button text colour, the disabled button text colour
// as mask colour, with replaceFontColor the items' own colours replaced too.
void UpdateFontPictoListStyle(TFontPictoListBase& list, bool replaceFontColor);
// dest becomes a copy of source whose glyph colour is moved towards the middle by percent.
void AssignDarkerFontPictoList(const TFontPictoListBase& source, TFontPictoListBase& dest, int percent);
// dest (a copy of source when it has no items) gets source's glyph colour moved away from the middle by
// percent and, unless sizePercent is 0, source's size grown by sizePercent.
void AssignLighterFontPictoList(const TFontPictoListBase& source, TFontPictoListBase& dest, int percent,
                                int sizePercent);

} // namespace FontPictoUtils
