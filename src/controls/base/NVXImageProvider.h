#pragma once

#include <QIcon>
#include <QObject>
#include <QSize>
#include <QString>

class QPainter;
class QRect;

// A numbered list of images of one size, each with an optional name, that a control paints from:
// what an image list is to the buttons, toolbars and actions. The icon lists implement it; tests use
// a fake. Controls hold it through a QPointer, so a list that goes away is simply no longer used.
class INVXImageProvider : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The size every image is painted at, in logical pixels.
    virtual QSize ImageSize() const = 0;
    virtual int Count() const = 0;
    // The name of the image at index; empty when the index is out of range or the image has none.
    virtual QString ImageName(int index) const = 0;
    // Paints the image at index into target, in its disabled look when enabled is false; nothing for
    // an index out of range.
    virtual void Draw(QPainter& painter, const QRect& target, int index, bool enabled) const = 0;

    // The index of the image called name, ignoring case; -1 for an empty or unknown name.
    virtual int IndexOfName(const QString& name) const;
    bool IsIndexAvailable(int index) const { return index >= 0 && index < Count(); }

signals:
    // The images, their number, names or size changed: whoever shows one paints it again.
    void changed();
};

namespace NVXImageProvider {

// Brings an image index and name that refer to images of the list back into step: a name that is
// set decides the index (-1 when the list has no such image); without a name the index gives it.
// Nothing changes without a list.
void SyncIndexAndName(const INVXImageProvider* images, int& index, QString& name);

// An icon that paints the list's image at index at whatever size and pixel ratio it is asked for,
// in the disabled look for QIcon::Disabled; a null icon for an index out of range.
QIcon Icon(const INVXImageProvider* images, int index);

} // namespace NVXImageProvider
