/*
 * Supplies the pictures of the standard task dialog: an icon kind becomes a name, the name a
 * resource key, and the key is looked up in a fixed table that gives an SVG picture and a colour.
 * IconPicture chains the two static steps, which keep no state, so a picture is rendered anew on
 * each call. The registration at the end hands over a factory that builds a new form whenever it
 * is called.
 */
#include "controls/dialogs/StyledTaskDialogStd.h"

#include "controls/base/NVXIconResources.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {

// The resource of each icon name: the vendored picture and the colour it is drawn in.
struct TIconResource {
    const char* Resource;
    const char* Picture;
    QRgb Color;
};

const TIconResource IconResources[] = {
    {"STYLEDTASKICON_WARNING", "alert", qRgb(0xFF, 0xB3, 0x00)},
    {"STYLEDTASKICON_ERROR", "close-circle", qRgb(0xD3, 0x2F, 0x2F)},
    {"STYLEDTASKICON_INFORMATION", "information", qRgb(0x19, 0x76, 0xD2)},
    {"STYLEDTASKICON_SHIELD", "shield-half-full", qRgb(0x2E, 0x7D, 0x32)},
    {"STYLEDTASKICON_QUESTION", "help-circle", qRgb(0x19, 0x76, 0xD2)},
    {"STYLEDTASKICON_CUSTOM", "message-text", qRgb(0x60, 0x7D, 0x8B)},
};

} // namespace

TStyledTaskDialogStd::TStyledTaskDialogStd(QWidget* owner) : TStyledTaskDialogForm(owner) {
    setObjectName(QStringLiteral("StyledTaskDialogStd"));
    setWindowTitle(QStringLiteral("StyledTaskDialogStd"));
}

QString TStyledTaskDialogStd::GetIconName(TTaskDialogIcon icon) {
    switch (icon) {
    case tdiWarning:
        return QStringLiteral("Warning");
    case tdiError:
        return QStringLiteral("Error");
    case tdiInformation:
        return QStringLiteral("Information");
    case tdiShield:
        return QStringLiteral("Shield");
    case tdiQuestion:
        return QStringLiteral("Question");
    default:
        return QStringLiteral("Custom");
    }
}

QPixmap TStyledTaskDialogStd::IconPicture(TTaskDialogIcon icon, int size) const {
    return LoadIconImage(GetIconName(icon), size);
}

QPixmap TStyledTaskDialogStd::LoadIconImage(const QString& iconName, int size) {
    if (iconName.isEmpty() || size <= 0) return {};
    const QString resource = QStringLiteral("STYLEDTASKICON_") + iconName.toUpper();
    for (const TIconResource& entry : IconResources) {
        // The name was upper-cased above, so "warning" and "Warning" both match
        // STYLEDTASKICON_WARNING. A name without an entry falls out of the loop and gives a null
        // pixmap.
        if (resource != QLatin1String(entry.Resource)) continue;
        QSvgRenderer renderer(NVXIconResources::SvgResource(QLatin1String(entry.Picture)));
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, size, size));
        // SourceIn keeps the alpha already in the image and takes the colour from the fill, so the
        // shape drawn from the SVG, soft edges included, gets the table's colour and the
        // background stays transparent.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), QColor(entry.Color));
        painter.end();
        return QPixmap::fromImage(image);
    }
    return {};
}

void RegisterStandardTaskDialogForm() {
    RegisterTaskDialogLauncher(std::make_shared<TTaskDialogLauncherHandler>(
        [](QWidget* owner) { return std::make_unique<TStyledTaskDialogStd>(owner); }));
}
