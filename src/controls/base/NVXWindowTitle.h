#pragma once

#include <QFont>
#include <QString>

class QWidget;

// What the desktop shows of a window's caption in its title bar. The bar draws the title in a bold
// face of the application's font between the window's icon and its buttons; a title that does not
// fit is cut in the middle ("Choose gam...e"). On the X11 and Wayland desktops Qt adds the
// application's display name to every caption ("Choose game type — Courtlog").
namespace NVXWindowTitle {

// The text the title bar is given for the caption.
QString ShownTitle(const QString& caption);
QFont TitleFont();
// The room the title bar leaves its text in a window of that width.
int TextRoom(int windowWidth);
// The narrowest window whose title bar shows the whole caption.
int NeededWidth(const QString& caption);
// What the title bar of a window of that width shows of the caption.
QString TitleAt(const QString& caption, int windowWidth);
// Widens the window, up to its screen's width, until its title bar shows the whole caption; a window
// of fixed width stays fixed at the new width. A wide enough window is left alone.
void FitTitle(QWidget& window);

} // namespace NVXWindowTitle
