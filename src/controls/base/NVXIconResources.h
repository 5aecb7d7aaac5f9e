#pragma once

#include <QString>

// The icon set compiled into the controls: one SVG picture per icon name, the icon font that holds a
// glyph for every one of those names, and the table from name to the glyph's code point. Pictures and
// glyphs are known by the same names, so a list of either kind can be filled from one name.
namespace NVXIconResources {

// Makes the pictures and the table readable and registers the icon font with the font database, once
// per process; later calls only answer. Answers whether the icon font can be drawn with: false before a
// QGuiApplication exists (nothing is registered then, so a later call registers it) or when the font
// database refuses the font.
bool EnsureLoaded();

// The family under which the icon font is registered; a QFont of this family draws the glyphs.
QString IconFontFamily();

// The resource path of a name's SVG picture (":/icons/mdi/<name>.svg"); whether it exists is not checked.
QString SvgResource(const QString& name);

// The code point of the name's glyph in the icon font; 0 for a name the set does not hold. Names are
// compared exactly, as the set spells them (lower case, words joined by '-').
char32_t CodePoint(const QString& name);

} // namespace NVXIconResources
