#pragma once

#include <QIcon>
#include <QString>

// The pictures of the panels' small buttons, asked for by the glyph names the library's forms use
// ("BTN_LOAD_FILE", "NV_RBFIND", a file type's upper-case extension such as "PDF"); each name stands
// for one icon of the vendored set. An unknown name gives a null icon.
namespace NVXDBGlyphs {

QString IconName(const QString& glyphName);
QIcon Glyph(const QString& glyphName);

} // namespace NVXDBGlyphs
