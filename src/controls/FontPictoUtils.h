#pragma once

#include "platform/Color.h"

#include <QImage>
#include <QString>

class TFontPictoItem;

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

} // namespace FontPictoUtils
