#pragma once

#include "controls/base/NVXImageProvider.h"

#include <QAction>
#include <QPointer>
#include <QString>

namespace NVXActions {

// A hint is "short|long": the short part is the tool tip, the long part the status-bar text. Without
// a "|" both are the whole hint; only the first "|" separates.
QString GetShortHint(const QString& hint);
QString GetLongHint(const QString& hint);
// The hint of a tool tip and a status tip: the tool tip alone when the status tip is empty or says the
// same, else both with a "|" between them.
QString JoinHint(const QString& toolTip, const QString& statusTip);

} // namespace NVXActions

// The action every command of the program derives from: a QAction that also knows its picture in
// an image list (by index and by name, kept in step), a group, a help context and a two-part hint.
// Whoever shows the action reads these; a change to any of them emits changed().
class TAction : public QAction {
    Q_OBJECT
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_PROPERTY(QString ImageName READ ImageName WRITE SetImageName)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(int HelpContext READ HelpContext WRITE SetHelpContext)
public:
    explicit TAction(QObject* parent = nullptr);
    TAction(const QString& text, QObject* parent = nullptr);

    // The hint as set, until its tool tip or status tip is written on its own (the form translator
    // writes the two, as the menus and the tool buttons read them): from then on the tips are the
    // hint, so that every view of the action shows the same words. Empty while the action has no hint
    // of its own.
    QString Hint() const;
    // Sets the tool tip to the short part and the status tip to the long part.
    void SetHint(const QString& hint);

    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);
    const QString& ImageName() const { return m_imageName; }
    void SetImageName(const QString& name);
    // The list the picture comes from; the action's icon is that picture while a list is set.
    INVXImageProvider* Images() const { return m_images; }
    void SetImages(INVXImageProvider* images);

    // Checking an action of a group other than 0 unchecks the other actions of the same group that
    // share its parent; actions of group 0 are independent of each other.
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int groupIndex);

    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int helpContext);

private:
    void releaseGroup();
    void imagesChanged();
    void updateIcon();

    QString m_hint;
    int m_imageIndex = -1;
    QString m_imageName;
    QPointer<INVXImageProvider> m_images;
    QMetaObject::Connection m_imagesConnection;
    bool m_iconFromImages = false;
    int m_groupIndex = 0;
    int m_helpContext = 0;
};

namespace NVXActions {

// A command of a form: its name (the objectName), caption and hint, its picture the named one of the
// list.
TAction* MakeAction(QObject* owner, const char* name, const QString& caption, const QString& hint,
                    INVXImageProvider* images, const QString& imageName);

} // namespace NVXActions
