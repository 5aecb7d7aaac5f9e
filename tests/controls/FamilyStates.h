#pragma once

#include "controls/style/ButtonStylesAttributes.h"

#include <QStringList>

#include <array>

// The five states a family computes, each written as one line a reader can check against the rules:
// "<shape> <border width> <border style>:<border colour> <face style>:<face colour> <caption colour>",
// with " bold" for a bold caption; for example "rect 2 solid:#d0d0d0 solid:#fdfdfd #000000".
namespace FamilyStates {

inline QString Html(TColor color) {
    return QStringLiteral("#%1%2%3")
        .arg(GetRValue(color), 2, 16, QLatin1Char('0'))
        .arg(GetGValue(color), 2, 16, QLatin1Char('0'))
        .arg(GetBValue(color), 2, 16, QLatin1Char('0'));
}

inline QString Describe(const TStyledButtonAttributes& a) {
    static const char* const shapes[] = {"roundrect", "rounded", "rect", "ellipse"};
    QString text = QStringLiteral("%1 %2 %3:%4 %5:%6 %7")
                       .arg(QLatin1String(shapes[a.DrawType()]))
                       .arg(a.BorderWidth())
                       .arg(a.BorderDrawStyle() == brdSolid ? "solid" : "clear", Html(a.BorderColor()))
                       .arg(a.ButtonDrawStyle() == btnSolid ? "solid" : "clear", Html(a.ButtonColor()))
                       .arg(Html(a.FontColor()));
    if (a.FontStyle().Contains(fsBold)) text += QStringLiteral(" bold");
    return text;
}

// Normal, pressed, selected, hot and disabled, as the registry computes them.
inline QStringList Of(const QString& family, const QString& buttonClass, const QString& appearance) {
    std::array<TStyledButtonAttributes, 5> states;
    ButtonStylesAttributes::StyleFamilyUpdateAttributes(family, buttonClass, appearance, states[0], states[1],
                                                        states[2], states[3], states[4]);
    QStringList lines;
    for (const TStyledButtonAttributes& state : states)
        lines << Describe(state);
    return lines;
}

} // namespace FamilyStates
