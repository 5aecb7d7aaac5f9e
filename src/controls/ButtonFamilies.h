#pragma once

// The style families the program ships, registered in this order the first time the family registry
// is used: "Semantic", "Tonal-Light", "Tonal-Dark", "Basic-Colors", "SVG-Colors", "Classic".
namespace ButtonFamilies {

void RegisterBuiltIn();

} // namespace ButtonFamilies
