/*
 * Turns a picture name into a QImage by rendering an SVG icon and recolouring it. Picture looks in
 * a cache first; on a miss it strips a disabled suffix, searches the table of kinds and lets draw
 * render the match. The result goes into the cache under the full name, so normal and disabled
 * forms are separate entries. The cache is shared by all callers without a lock, which ties the
 * calls to one thread.
 */
#include "controls/style/ButtonStylesPictures.h"

#include "controls/base/NVXIconResources.h"

#include <QColor>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace {

struct TPictureKind {
    const char* name;
    const char* icon;
    QRgb color;
    int size;
};

// Kind pictures follow the usual meaning of their colours: go is green, stop is red, information blue.
constexpr QRgb Green = 0xff2e7d32, Red = 0xffc62828, Blue = 0xff1565c0, Slate = 0xff455a64;
// Names have to stay unique, since the search in Picture runs through the whole table and a later
// match would replace an earlier one. The size also decides whether a disabled form exists: only
// 36 has one.
constexpr TPictureKind Pictures[] = {
    {"STYLED_BBOK", "check", Green, 36},
    {"STYLED_BBCANCEL", "close", Red, 36},
    {"STYLED_BBHELP", "help-circle", Blue, 36},
    {"STYLED_BBYES", "check-bold", Green, 36},
    {"STYLED_BBNO", "cancel", Red, 36},
    {"STYLED_BBCLOSE", "door-open", Slate, 36},
    {"STYLED_BBABORT", "close-octagon", Red, 36},
    {"STYLED_BBRETRY", "refresh", Blue, 36},
    {"STYLED_BBIGNORE", "debug-step-over", Slate, 36},
    {"STYLED_BBALL", "check-all", Green, 36},
    {"STYLED_BUTTON_SHIELD_ADMIN", "shield-half-full", Blue, 48},
    {"STYLED_CMD_LINK_ARROW_BLUE", "arrow-right", 0xff0067c0, 48},
    {"STYLED_CMD_LINK_ARROW_BLACK", "arrow-right", 0xff000000, 48},
    {"STYLED_CMD_LINK_ARROW_WHITE", "arrow-right", 0xffffffff, 48},
};

// A disabled picture is the grey the disabled captions have.
constexpr QRgb DisabledGrey = 0xffa0a0a0;
const QString DisabledSuffix = QStringLiteral("_DISABLED");

QImage draw(const TPictureKind& kind, bool disabled) {
    NVXIconResources::EnsureLoaded();
    QSvgRenderer renderer(NVXIconResources::SvgResource(QString::fromLatin1(kind.icon)));
    // An icon that fails to load gives a null image, and Picture caches that too, so it is not
    // tried again.
    if (!renderer.isValid()) return {};
    QImage image(kind.size, kind.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, kind.size, kind.size));
    // the icon set draws in black: the shape keeps its coverage and takes the colour
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // SourceIn multiplies the fill by the alpha already there: a pixel half covered by the icon
    // ends up half-transparent green for STYLED_BBOK, and an empty one stays empty.
    painter.fillRect(image.rect(), QColor::fromRgba(disabled ? DisabledGrey : kind.color));
    return image;
}

} // namespace

namespace ButtonStylesPictures {

QImage Picture(const QString& name) {
    static QHash<QString, QImage> drawn;
    const auto found = drawn.constFind(name);
    if (found != drawn.cend()) return *found;
    const bool disabled = name.endsWith(DisabledSuffix);
    // "STYLED_BBOK_DISABLED" loses its 9-character suffix and matches "STYLED_BBOK";
    // "STYLED_BUTTON_SHIELD_ADMIN_DISABLED" finds its row too, but size 48 rules it out and the
    // image stays null.
    const QString base = disabled ? name.chopped(DisabledSuffix.size()) : name;
    QImage image;
    for (const TPictureKind& kind : Pictures)
        if (base == QLatin1String(kind.name) && (!disabled || kind.size == 36)) image = draw(kind, disabled);
    drawn.insert(name, image);
    return image;
}

} // namespace ButtonStylesPictures
