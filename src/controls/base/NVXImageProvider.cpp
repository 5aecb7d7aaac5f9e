/*
 * Looks images up by name and wraps one image of a list as a QIcon. The icon's engine holds a list
 * pointer and an index, not pixels, so its painting goes back to the list's Draw(). Once the list
 * is destroyed the engine reports itself null and paints nothing.
 */
#include "controls/base/NVXImageProvider.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

int INVXImageProvider::IndexOfName(const QString& name) const {
    if (name.isEmpty()) return -1;
    const int count = Count();
    // Of names that differ only in case, the lowest index wins.
    for (int i = 0; i < count; ++i)
        if (ImageName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace {

// Paints from the list on demand, so the icon stays sharp at any size and follows a list that
// repaints its images in place.
class TImageProviderIconEngine final : public QIconEngine {
public:
    TImageProviderIconEngine(const INVXImageProvider* images, int index) : m_images(images), m_index(index) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        if (m_images) m_images->Draw(*painter, rect, m_index, mode != QIcon::Disabled);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        // The pixmap is sized in device pixels but painted in logical ones: 16x16 at scale 2
        // allocates 32x32, and the painter still draws into a 16x16 rectangle.
        QPixmap result(size * scale);
        result.setDevicePixelRatio(scale);
        result.fill(Qt::transparent);
        QPainter painter(&result);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return result;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    QIconEngine* clone() const override { return new TImageProviderIconEngine(m_images, m_index); }

    bool isNull() override { return !m_images || !m_images->IsIndexAvailable(m_index); }

private:
    QPointer<const INVXImageProvider> m_images;
    int m_index;
};

} // namespace

namespace NVXImageProvider {

void SyncIndexAndName(const INVXImageProvider* images, int& index, QString& name) {
    if (!images) return;
    // A name the list lacks is kept while the index becomes -1, so a later list that has it finds
    // the image again.
    if (!name.isEmpty())
        index = images->IndexOfName(name);
    else
        name = images->ImageName(index);
}

QIcon Icon(const INVXImageProvider* images, int index) {
    if (!images || !images->IsIndexAvailable(index)) return {};
    return QIcon(new TImageProviderIconEngine(images, index));
}

} // namespace NVXImageProvider
