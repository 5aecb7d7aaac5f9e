#pragma once

#include <QAction>
#include <QMenu>
#include <QString>
#include <QStringList>

#include <functional>

// A menu entry that names the class of the objects it opens; held for the forms that build it.
class TNVXMenuItem : public QAction {
    Q_OBJECT
    Q_PROPERTY(QString ObjectClassName READ ObjectClassName WRITE SetObjectClassName)
public:
    using QAction::QAction;

    const QString& ObjectClassName() const { return m_objectClassName; }
    void SetObjectClassName(const QString& value) { m_objectClassName = value; }

private:
    QString m_objectClassName;
};

// A pop-up menu of recently used files: one entry per name of Historyfiles, at most MaxHistoryfiles, in
// order, rebuilt whenever either changes. An entry shows its name (a long one shortened in the middle),
// keeps the whole name as its hint and its position as its data; choosing it calls OnHistoryItemClick
// with the name at that position.
class TNVXPopupMenu : public QMenu {
    Q_OBJECT
    Q_PROPERTY(int MaxHistoryfiles READ MaxHistoryfiles WRITE SetMaxHistoryfiles)
public:
    using THistoryItemClick = std::function<void(QAction* sender, const QString& fileName)>;
    using TPopUPMenuItemCreate = std::function<void(TNVXPopupMenu* sender, QAction* menuItem)>;

    explicit TNVXPopupMenu(QWidget* parent = nullptr);

    const QStringList& Historyfiles() const { return m_historyfiles; }
    void SetHistoryfiles(const QStringList& value);
    int MaxHistoryfiles() const { return m_maxHistoryfiles; }
    void SetMaxHistoryfiles(int value);

    // The text an entry shows for a file name: the name itself up to 113 characters; a longer one as its
    // first 3 characters, "..." and its last 107, 113 in all.
    static QString HistoryCaption(const QString& fileName);

    THistoryItemClick OnHistoryItemClick;
    TPopUPMenuItemCreate OnMenuItemCreate;

private:
    void rebuild();
    void historyClick(QAction* item);

    QStringList m_historyfiles;
    int m_maxHistoryfiles = 10;
};
