#include "controls/edits/NVXComCtrls.h"

#include "controls/base/NVXGuard.h"

// --- page control ---------------------------------------------------------------------------

TNVXPageControl::TNVXPageControl(QWidget* parent) : QTabWidget(parent) {
    connect(this, &QTabWidget::tabCloseRequested, this,
            NVXGuard::Slot([this](int index) { ClosePage(index); }));
}

void TNVXPageControl::SetShowCloseButton(bool value) {
    if (value != tabsClosable()) setTabsClosable(value);
}

void TNVXPageControl::ClosePage(int itemIndex) {
    QWidget* page = widget(itemIndex);
    if (page == nullptr) return;
    removeTab(itemIndex);
    delete page;
    emit CloseButtonClick(itemIndex);
}

// --- tab control ----------------------------------------------------------------------------

TNVXTabControl::TNVXTabControl(QWidget* parent) : QTabBar(parent) {
    connect(this, &QTabBar::tabCloseRequested, this, NVXGuard::Slot([this](int index) { CloseTab(index); }));
}

void TNVXTabControl::SetShowCloseButton(bool value) {
    setTabsClosable(value);
}

QStringList TNVXTabControl::Tabs() const {
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << tabText(i);
    return texts;
}

void TNVXTabControl::CloseTab(int itemIndex) {
    if (itemIndex < 0 || itemIndex >= count()) return;
    removeTab(itemIndex);
    emit CloseButtonClick(itemIndex);
}

// --- tree view ------------------------------------------------------------------------------

// The bevels are kept for the forms that set them, but a tree shows only its border: its bevels
// would need a bevel kind, which it never has.
TNVXTreeView::TNVXTreeView(QWidget* parent) : QTreeView(parent), TBevelledFrame(this, false) {}
