#pragma once

#include <QString>

#include <array>

// The style families the program ships, registered in this order the first time the family registry
// is used: "Semantic", "Tonal-Light", "Tonal-Dark", "Basic-Colors", "SVG-Colors", "Classic".
namespace ButtonFamilies {

void RegisterBuiltIn();

// The family of the system's own looks, which a styled control is drawn in when none is named, and
// the appearance a control takes when none is named.
const QString& Classic();
const QString& Normal();

// The class and appearance of a button by its modal result, mrNone (0) to mrYesToAll (14).
struct TModalStyle {
    const char* Class;
    const char* Appearance;
};
using TModalStyles = std::array<TModalStyle, 15>;

// The table's row of the modal result; a value outside 0 to 14 is mrNone's row, the default style.
void StyleByModalResult(const TModalStyles& table, int modalResult, QString& buttonClass,
                        QString& appearance);

} // namespace ButtonFamilies
