#pragma once

#include <QImage>
#include <QString>

// The pictures the styled buttons draw by name: one per button kind ("STYLED_BBOK" ... "STYLED_BBALL",
// 36 x 36, each also "_DISABLED"), the elevation shield ("STYLED_BUTTON_SHIELD_ADMIN") and the
// command-link arrow in blue, black and white ("STYLED_CMD_LINK_ARROW_BLUE", "_BLACK", "_WHITE"; 48 x 48).
// They are drawn from the icon set in the colours a user expects of each kind (a green tick for OK, a red
// cross for Cancel...), disabled ones grey, and kept once drawn.
namespace ButtonStylesPictures {

// The picture of a name; a null image for a name that is not one of them.
QImage Picture(const QString& name);

} // namespace ButtonStylesPictures
