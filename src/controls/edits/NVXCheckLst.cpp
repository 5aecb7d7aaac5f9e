/*
 * Keeps a check box on rows as they are inserted and, while the list is read-only, stops the
 * user's input that would change a tick. The key and mouse handlers test the event first and hand
 * what they don't stop to QListWidget, so selecting and scrolling go on as usual. Only user input
 * is filtered: SetChecked, CheckAll and UncheckAll also work on a read-only list.
 */
#include "controls/edits/NVXCheckLst.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

TNVXCheckListBox::TNVXCheckListBox(QWidget* parent) : QListWidget(parent), TNVXBoundLabelOwner(this) {
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                for (int i = first; i <= last; ++i) {
                    QListWidgetItem* it = item(i);
                    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
                    // The view draws no box for an item without a check state, so the flag alone
                    // is not enough. An item inserted with a state keeps it.
                    if (!it->data(Qt::CheckStateRole).isValid()) it->setCheckState(Qt::Unchecked);
                }
            });
}

// An index without an item gives false, and so does a partly checked item.
bool TNVXCheckListBox::Checked(int index) const {
    const QListWidgetItem* it = item(index);
    return it && it->checkState() == Qt::Checked;
}

void TNVXCheckListBox::SetChecked(int index, bool value) {
    if (QListWidgetItem* it = item(index)) it->setCheckState(value ? Qt::Checked : Qt::Unchecked);
}

void TNVXCheckListBox::CheckAll() {
    setAll(Qt::Checked);
}

void TNVXCheckListBox::UncheckAll() {
    setAll(Qt::Unchecked);
}

void TNVXCheckListBox::setAll(Qt::CheckState state) {
    for (int i = 0; i < count(); ++i)
        item(i)->setCheckState(state);
}

bool TNVXCheckListBox::swallowsClick(const QMouseEvent& event) {
    return m_readOnly && event.button() == Qt::LeftButton && onCheckBox(event.position().toPoint());
}

bool TNVXCheckListBox::onCheckBox(const QPoint& pos) {
    const QModelIndex index = indexAt(pos);
    // A click on a disabled item goes on to QListWidget, which doesn't toggle such an item.
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled)) return false;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    // initViewItemOption fills in only what holds for the whole view; without this feature the
    // style would reserve no room for a box.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect check = style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
    // Anywhere from the item's edge to the far side of its box counts, as the box's margin does.
    if (isRightToLeft()) return pos.x() >= check.left() && pos.x() <= option.rect.right();
    // With a row starting at x = 0 and a box ending at x = 16, 0 to 16 count as the box and 17
    // selects the row.
    return pos.x() >= option.rect.left() && pos.x() <= check.right();
}

void TNVXCheckListBox::keyPressEvent(QKeyEvent* event) {
    if (m_readOnly && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select)) {
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

// A swallowed press doesn't select the row either.
void TNVXCheckListBox::mousePressEvent(QMouseEvent* event) {
    if (swallowsClick(*event)) {
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

void TNVXCheckListBox::mouseReleaseEvent(QMouseEvent* event) {
    // The item view ticks a box when the button is released over it.
    if (swallowsClick(*event)) {
        event->accept();
        return;
    }
    QListWidget::mouseReleaseEvent(event);
}

// Swallowed here, a double click on a box sends no doubleClicked signal.
void TNVXCheckListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (swallowsClick(*event)) {
        event->accept();
        return;
    }
    QListWidget::mouseDoubleClickEvent(event);
}
