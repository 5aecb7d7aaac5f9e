#include "controls/base/NVXWindowTitle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The window's icon and its three buttons (minimise, maximise, close), each about as wide as the
// bar is high, and the bar about 1.6 lines of its font high.
constexpr int BarSquares = 4;
constexpr double BarHeightInLines = 1.6;
// What the bar keeps free on both sides of its text.
constexpr int TextPadding = 16;

int BarRoom() {
    const QFontMetrics metrics(NVXWindowTitle::TitleFont());
    return BarSquares * int(std::ceil(metrics.height() * BarHeightInLines)) + TextPadding;
}

} // namespace

namespace NVXWindowTitle {

QString ShownTitle(const QString& caption) {
    // Qt names the windows of the X11 and Wayland desktops so: the caption, a dash, the program;
    // elsewhere (the screenless platform of the tests) the caption is the title
    const QString platform = QGuiApplication::platformName();
    const bool desktop = platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
    const QString program = QGuiApplication::applicationDisplayName();
    if (!desktop || program.isEmpty() || caption.endsWith(program)) return caption;
    return caption.isEmpty() ? program : caption + QStringLiteral(" \u2014 ") + program;
}

QFont TitleFont() {
    QFont font = QApplication::font();
    font.setBold(true);
    return font;
}

int TextRoom(int windowWidth) {
    return std::max(0, windowWidth - BarRoom());
}

int NeededWidth(const QString& caption) {
    // eliding measures the shaped text, which may come out a fraction wider than its advance
    const qreal advance = QFontMetricsF(TitleFont()).horizontalAdvance(ShownTitle(caption));
    return int(std::ceil(advance)) + 2 + BarRoom();
}

QString TitleAt(const QString& caption, int windowWidth) {
    return QFontMetrics(TitleFont()).elidedText(ShownTitle(caption), Qt::ElideMiddle, TextRoom(windowWidth));
}

void FitTitle(QWidget& window) {
    if (!window.isWindow() || window.windowTitle().isEmpty()) return;
    int needed = NeededWidth(window.windowTitle());
    if (const QScreen* screen = window.screen())
        needed = std::min(needed, screen->availableGeometry().width());
    if (window.width() >= needed) return;
    if (window.minimumWidth() == window.maximumWidth())
        window.setFixedWidth(needed);
    else
        window.resize(std::min(needed, window.maximumWidth()), window.height());
}

} // namespace NVXWindowTitle
