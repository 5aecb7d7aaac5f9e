#pragma once

#include "platform/EnumSet.h"

#include <QMetaType>

class QColor;
class QFont;
class QPainter;

// The small drawing vocabulary that forms and styled controls share: font styles, pen and brush
// styles, text alignment, button layouts and kinds, and the states of a glyph bitmap.
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = EnumSet<TFontStyle>;

enum TPenStyle { psSolid, psClear };
enum TBrushStyle { bsSolid, bsClear };

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

enum TImageAlignment { iaLeft, iaRight, iaTop, iaBottom, iaCenter };

// Where a glyph sits beside a caption.
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// The cells of a glyph bitmap, side by side in this order.
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

enum TBitBtnKind {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};

// Margins of an image inside a button face, in pixels.
struct TImageMargins {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

namespace GraphicTypes {

// The font with the styles switched on and the others off.
void ApplyFontStyles(QFont& font, TFontStyles styles);

// The colour text is drawn in from now on: Qt draws text with the pen.
void SetTextColor(QPainter& painter, const QColor& color);

// A length or a place in whole pixels, halves to even as the rest of the program rounds.
int Nearest(double value);

} // namespace GraphicTypes

Q_DECLARE_METATYPE(TFontStyles)
