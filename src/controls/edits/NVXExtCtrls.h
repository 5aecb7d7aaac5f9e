#pragma once

#include "controls/style/Bevels.h"

#include <QFrame>
#include <QSplitter>
#include <QSplitterHandle>

// The container every form is laid out with: a frame drawn from its bevels and border, and a
// caption of its own (empty unless the form sets one; the panel never shows its object name).
class TNVXPanel : public QFrame, public TBevelledFrame {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    explicit TNVXPanel(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    // A caption drawn as it is: cut at the panel's edge when too long for it.
    void SetCaption(const QString& value);
    // A caption of which a part (a club's name within a title) gives way when the panel is too narrow
    // for the whole: cut short there with "…", what stands before and after it drawn whole, and the whole
    // caption told when hovered.
    void SetCaption(const QString& value, int partStart, int partLength);
    // The caption as drawn.
    QString ShownCaption() const;
    // Where the caption is drawn: the contents less a little room at either side.
    QRect CaptionRect() const;
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment value);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    // the part of the caption that gives way; none while its length is negative
    int m_partStart = 0;
    int m_partLength = -1;
    Qt::Alignment m_alignment = Qt::AlignCenter;
};

// A title bar: the caption in bold, in the style's selection colours. Colours and font are never
// the form's own: they are taken again whenever the style or the parent's font changes.
class TNVXTitle : public TNVXPanel {
    Q_OBJECT
public:
    explicit TNVXTitle(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyLook();

    bool m_applying = false;
};

// A splitter whose neighbours never shrink to MinSize or below, and that never collapses one.
class TNVXSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit TNVXSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

    int MinSize() const { return m_minSize; }
    void SetMinSize(int value) { m_minSize = value; }
    bool AutoSnap() const { return childrenCollapsible(); }
    void SetAutoSnap(bool value) { setChildrenCollapsible(value); }

    // Whether a neighbour may take newSize pixels.
    virtual bool CanResize(int newSize) const;

protected:
    QSplitterHandle* createHandle() override;

private:
    int m_minSize = 30;
};

namespace NVXExtCtrls {

// Where a splitter handle may go when dragged to pos: the neighbour before it spans from
// previousStart to the handle, the one after it from the handle's far side (pos + handleWidth) to
// nextEnd; each keeps more than minSize pixels. When both cannot, the one before wins.
int LimitSplitterPos(int pos, int previousStart, int nextEnd, int handleWidth, int minSize);

} // namespace NVXExtCtrls
