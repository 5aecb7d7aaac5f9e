/*
 * Finds the picture for a library icon name in two steps: the installed provider is asked first,
 * and a null answer falls through to the SVG resource of that name, held in a cache for the life
 * of the program. The image list keeps names only and goes through the same lookup at each paint.
 */
#include "controls/icons/NVXLibraryIcons.h"

#include "controls/base/NVXIconResources.h"

#include <QFile>
#include <QHash>
#include <QPainter>

namespace {

NVXLibraryIcons::TIconProvider& InstalledProvider() {
    static NVXLibraryIcons::TIconProvider provider;
    return provider;
}

// One icon per name, so the rendered sizes each icon caches are kept between paints.
QIcon VendoredIcon(const QString& name) {
    static QHash<QString, QIcon> icons;
    if (const auto found = icons.constFind(name); found != icons.cend()) return *found;
    const QString resource = NVXIconResources::SvgResource(name);
    QIcon icon = QFile::exists(resource) ? QIcon(resource) : QIcon();
    // A name without a resource is cached as a null icon too, so asking for it again skips the
    // file check.
    icons.insert(name, icon);
    return icon;
}

} // namespace

namespace NVXLibraryIcons {

TIconProvider SetProvider(TIconProvider provider) {
    // A moved-from std::function holds an unspecified value, so the assignment below is needed
    // even when the new provider is empty.
    TIconProvider previous = std::move(InstalledProvider());
    InstalledProvider() = std::move(provider);
    return previous;
}

QIcon Icon(const QString& name) {
    if (const TIconProvider& provider = InstalledProvider()) {
        QIcon icon = provider(name);
        if (!icon.isNull()) return icon;
    }
    return VendoredIcon(name);
}

} // namespace NVXLibraryIcons

TNVXLibraryImageList::TNVXLibraryImageList(QStringList names, QSize imageSize, QObject* parent)
    : INVXImageProvider(parent), m_names(std::move(names)), m_size(imageSize) {}

QString TNVXLibraryImageList::ImageName(int index) const {
    return IsIndexAvailable(index) ? m_names.at(index) : QString();
}

void TNVXLibraryImageList::Draw(QPainter& painter, const QRect& target, int index, bool enabled) const {
    if (!IsIndexAvailable(index)) return;
    NVXLibraryIcons::Icon(m_names.at(index))
        .paint(&painter, target, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
}
