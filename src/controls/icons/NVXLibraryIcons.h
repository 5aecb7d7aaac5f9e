#pragma once

#include "controls/base/NVXImageProvider.h"

#include <QIcon>
#include <QString>
#include <QStringList>

#include <functional>

// Where the library's own forms take their pictures from. The program's shared action images come
// first once a provider is installed; a name the provider does not know (a null icon) falls back to
// the vendored SVG icon of that name, so the forms show their pictures before and without it.
namespace NVXLibraryIcons {

using TIconProvider = std::function<QIcon(const QString& name)>;

// Installs the provider (an empty one removes it) and answers the one it replaces.
TIconProvider SetProvider(TIconProvider provider);
// The provider's icon of that name when it answers one, else the vendored icon; a null icon when
// neither knows the name.
QIcon Icon(const QString& name);

} // namespace NVXLibraryIcons

// An image list of named library icons: image i is NVXLibraryIcons::Icon of the i-th name, looked up
// whenever it is painted, so a provider installed later shows from the next paint on.
class TNVXLibraryImageList : public INVXImageProvider {
    Q_OBJECT
public:
    TNVXLibraryImageList(QStringList names, QSize imageSize, QObject* parent = nullptr);

    QSize ImageSize() const override { return m_size; }
    int Count() const override { return int(m_names.size()); }
    QString ImageName(int index) const override;
    void Draw(QPainter& painter, const QRect& target, int index, bool enabled) const override;

private:
    QStringList m_names;
    QSize m_size;
};
