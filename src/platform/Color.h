#pragma once

#include <QList>
#include <QString>

// A colour as forms, settings and the style tables store it: $00BBGGRR (red in the low byte, then
// green, then blue). A value whose high byte is $FF names a system colour, its low byte the system
// colour's index; what it looks like is the running application's palette (core resolves it).
// Two markers are no colour at all: clNone ("draw nothing") and clDefault ("the control's own").
using TColor = int;

constexpr TColor clSystemColor = TColor(0xFF000000);
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// The basic colours.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clLtGray = clSilver;
constexpr TColor clDkGray = clGray;

// The extra colours.
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;

// The system colours, by index.
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clActiveCaption = clSystemColor | 2;
constexpr TColor clInactiveCaption = clSystemColor | 3;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clCaptionText = clSystemColor | 9;
constexpr TColor clActiveBorder = clSystemColor | 10;
constexpr TColor clInactiveBorder = clSystemColor | 11;
constexpr TColor clAppWorkSpace = clSystemColor | 12;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clInactiveCaptionText = clSystemColor | 19;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor cl3DDkShadow = clSystemColor | 21;
constexpr TColor cl3DLight = clSystemColor | 22;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;
constexpr TColor clHotLight = clSystemColor | 26;
constexpr TColor clGradientActiveCaption = clSystemColor | 27;
constexpr TColor clGradientInactiveCaption = clSystemColor | 28;
constexpr TColor clMenuHighlight = clSystemColor | 29;
constexpr TColor clMenuBar = clSystemColor | 30;

// How many system colour indexes there are (0 to 30; 25 is unused).
constexpr int SystemColorCount = 31;

constexpr TColor RGB(int red, int green, int blue) {
    return TColor((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int GetRValue(TColor color) {
    return color & 0xFF;
}
constexpr int GetGValue(TColor color) {
    return (color >> 8) & 0xFF;
}
constexpr int GetBValue(TColor color) {
    return (color >> 16) & 0xFF;
}
constexpr bool IsSystemColor(TColor color) {
    return (unsigned(color) & 0xFF000000u) == unsigned(clSystemColor);
}

// number * numerator / denominator with a 64-bit product, rounded to the nearest integer, halves away
// from zero; -1 when the denominator is 0 (never a division by zero).
int MulDiv(int number, int numerator, int denominator);

// One name of a colour table with its colour.
struct TColorIdent {
    QString Name;
    TColor Value;
};

// The colour identifiers, in this order: the basic colours, the extra colours, the system colours
// (clNone and clDefault among them), then "cl" followed by each SVG colour keyword that does not
// name one of those already ("clAliceblue"). Identifiers compare ignoring case.
const QList<TColorIdent>& ColorIdents();
bool IdentToColor(const QString& ident, TColor& color);
// The first identifier of a colour; False when none names it.
bool ColorToIdent(TColor color, QString& ident);

// The 147 SVG colour keywords, capitalised ("Aliceblue"), in alphabetical order, each with its
// colour as a TColor.
const QList<TColorIdent>& SvgColorKeywords();
// The keyword's colour, ignoring case; False when it is not a keyword.
bool SvgKeywordToColor(const QString& keyword, TColor& color);
