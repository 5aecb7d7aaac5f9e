#pragma once

#include "controls/style/NVXTypes.h"

#include <QLabel>
#include <QPointer>

// The caption of an edit-like control: a label beside the control, in the control's parent, that stays
// next to it whatever happens to the control (moved, resized, re-parented, hidden, shown, re-fonted).
// One event filter on the control keeps it there; the places come from NVXTypes::LabelPlace. Clicking
// the label gives the control the focus.
class TNVXBoundLabel : public QLabel {
    Q_OBJECT
public:
    explicit TNVXBoundLabel(QWidget* control);

    QWidget* Control() const { return m_control; }

    TNVXLabelPosition LabelPosition() const { return m_position; }
    void SetLabelPosition(TNVXLabelPosition value);
    int LabelSpacing() const { return m_spacing; }
    void SetLabelSpacing(int value);
    // Added to the top of the three top positions: a control that draws a strip of its own above its
    // content sets the strip's height.
    int TopOffSet() const { return m_topOffset; }
    void SetTopOffSet(int value);
    // On (the default), the label takes the size of its caption and aligns its text by its position.
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value);

    // Puts the label in the control's parent with the control's visibility and font.
    void AdjustParent();
    // Places the label next to the control; nothing while the control has no parent.
    void AdjustBounds();
    // With AutoSize on, the size of the caption.
    void AdjustSize();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void followVisibility();

    QPointer<QWidget> m_control;
    TNVXLabelPosition m_position = lpTopLeft;
    int m_spacing = 1;
    int m_topOffset = 0;
    bool m_autoSize = true;
    bool m_pressed = false;
};

// What every control with a caption label has: the label (made with the control, deleted with it) and
// the caption. A control derives from its Qt widget and from this.
class TNVXBoundLabelOwner {
public:
    TNVXBoundLabel* BoundLabel() const { return m_label; }
    QString BoundCaption() const { return m_caption; }
    virtual void SetBoundCaption(const QString& value);

protected:
    explicit TNVXBoundLabelOwner(QWidget* self);
    virtual ~TNVXBoundLabelOwner();
    TNVXBoundLabelOwner(const TNVXBoundLabelOwner&) = delete;
    TNVXBoundLabelOwner& operator=(const TNVXBoundLabelOwner&) = delete;

private:
    QPointer<TNVXBoundLabel> m_label;
    QString m_caption;
};

// A control with its caption label in a layout: the box fills its cell, gives the label its room and
// the control the rest.
class TNVXBoundBox : public QWidget {
    Q_OBJECT
public:
    // control must carry a bound label; it becomes the box's child.
    explicit TNVXBoundBox(QWidget* control, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeControl();
    QSize withLabel(QSize controlSize) const;
    TNVXBoundLabel* label() const;

    QWidget* m_control;
};
