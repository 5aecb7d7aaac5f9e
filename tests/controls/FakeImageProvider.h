#pragma once

#include "controls/base/NVXImageProvider.h"

#include <QColor>
#include <QPainter>
#include <QStringList>

// An image list of plain squares: image i is a solid colour of its own, every disabled image grey.
class TFakeImageProvider : public INVXImageProvider {
public:
    explicit TFakeImageProvider(QStringList names, QObject* parent = nullptr)
        : INVXImageProvider(parent), m_names(std::move(names)) {}

    QSize ImageSize() const override { return {16, 16}; }
    int Count() const override { return int(m_names.size()); }
    QString ImageName(int index) const override {
        return IsIndexAvailable(index) ? m_names.at(index) : QString();
    }
    void Draw(QPainter& painter, const QRect& target, int index, bool enabled) const override {
        if (IsIndexAvailable(index)) painter.fillRect(target, ColorOf(index, enabled));
    }

    static QColor ColorOf(int index, bool enabled) {
        return enabled ? QColor::fromHsv((index * 47) % 360, 255, 200) : QColor(Qt::gray);
    }

    // Replaces the images, as a list that is edited does.
    void SetNames(QStringList names) {
        m_names = std::move(names);
        emit changed();
    }

private:
    QStringList m_names;
};
