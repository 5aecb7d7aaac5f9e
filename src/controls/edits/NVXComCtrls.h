#pragma once

#include "controls/style/Bevels.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>

// Page and tab controls whose tabs can carry a close button (Qt's own, at the tab's trailing end).
// Closing removes the tab first, so that whoever hears CloseButtonClick sees the control already
// without it. Tab texts stay as the form set them: the button has its own room.

class TNVXPageControl : public QTabWidget {
    Q_OBJECT
    Q_PROPERTY(bool ShowCloseButton READ ShowCloseButton WRITE SetShowCloseButton)
public:
    explicit TNVXPageControl(QWidget* parent = nullptr);

    bool ShowCloseButton() const { return tabsClosable(); }
    void SetShowCloseButton(bool value);

    // Removes the page at itemIndex, deletes it, then reports the index; nothing for an index
    // that holds no page.
    virtual void ClosePage(int itemIndex);

signals:
    // A page was closed; itemIndex is where it stood.
    void CloseButtonClick(int itemIndex);
};

class TNVXTabControl : public QTabBar {
    Q_OBJECT
    Q_PROPERTY(bool ShowCloseButton READ ShowCloseButton WRITE SetShowCloseButton)
public:
    explicit TNVXTabControl(QWidget* parent = nullptr);

    bool ShowCloseButton() const { return tabsClosable(); }
    void SetShowCloseButton(bool value);

    // The tab texts, in order.
    QStringList Tabs() const;

    // Removes the tab at itemIndex, then reports the index; nothing for an index that holds no tab.
    virtual void CloseTab(int itemIndex);

signals:
    void CloseButtonClick(int itemIndex);
};

// The library's tree view: no border by default.
class TNVXTreeView : public QTreeView, public TBevelledFrame {
    Q_OBJECT
public:
    explicit TNVXTreeView(QWidget* parent = nullptr);
};
