#pragma once

#include "controls/edits/NVXBoundLabel.h"

#include <QListWidget>

// A list of items with check boxes (every item added gets one, empty) and a caption label. Read-only, it
// still shows the ticks and lets the user select items, but neither the space key nor a click on a check box
// changes a tick.
class TNVXCheckListBox : public QListWidget, public TNVXBoundLabelOwner {
    Q_OBJECT
    Q_PROPERTY(QString BoundCaption READ BoundCaption WRITE SetBoundCaption)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
public:
    explicit TNVXCheckListBox(QWidget* parent = nullptr);

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value) { m_readOnly = value; }

    bool Checked(int index) const;
    void SetChecked(int index, bool value);
    void CheckAll();
    void UncheckAll();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Whether a read-only list ignores the mouse event (a left button on a check box).
    bool swallowsClick(const QMouseEvent& event);
    // Whether pos lies, horizontally, on the check box of an enabled item.
    bool onCheckBox(const QPoint& pos);
    void setAll(Qt::CheckState state);

    bool m_readOnly = false;
};
