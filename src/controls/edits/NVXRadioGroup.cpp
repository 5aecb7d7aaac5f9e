/*
 * Keeps radio buttons in step with a list of items, using the item's index as the button's id in
 * the group. Changing the items or columns recreates the buttons and checks the former index
 * again.
 */
#include "controls/edits/NVXRadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TNVXRadioGroup::TNVXRadioGroup(QWidget* parent)
    : QGroupBox(parent), TNVXBoundLabelOwner(this), m_group(new QButtonGroup(this)),
      m_layout(new QGridLayout(this)) {
    setFocusPolicy(Qt::TabFocus);
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // A change of choice toggles two buttons, the old one off and the new one on; passing on
        // only the latter gives one signal.
        if (checked) emit itemIndexChanged(id);
    });
}

void TNVXRadioGroup::SetItems(const QStringList& items) {
    m_items = items;
    rebuild();
}

void TNVXRadioGroup::SetColumns(int value) {
    m_columns = qMax(1, value);
    rebuild();
}

int TNVXRadioGroup::ItemIndex() const {
    return m_group->checkedId();
}

void TNVXRadioGroup::SetItemIndex(int value) {
    if (QAbstractButton* button = m_group->button(value)) {
        button->setChecked(true);
        return;
    }
    if (QAbstractButton* checked = m_group->checkedButton()) {
        // Unchecking the last checked button of an exclusive group is refused: lift the rule for it.
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
        // The handler in the constructor drops unchecking, so the cleared choice is announced
        // here.
        emit itemIndexChanged(-1);
    }
}

void TNVXRadioGroup::rebuild() {
    const int checked = ItemIndex();
    qDeleteAll(m_group->buttons());
    // Rounded up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, and item 4 lands in row 1,
    // column 1.
    const int rows = (int(m_items.size()) + m_columns - 1) / m_columns;
    for (int i = 0; i < m_items.size(); ++i) {
        auto* button = new QRadioButton(m_items.at(i), this);
        m_group->addButton(button, i);
        m_layout->addWidget(button, i % qMax(1, rows), i / qMax(1, rows));
    }
    if (checked >= 0) SetItemIndex(checked);
}
