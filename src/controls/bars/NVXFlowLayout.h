#pragma once

#include <QLayout>
#include <QList>

// Places its items one after another in their order, left to right at their size hints, and starts
// a new row when the next item does not fit into what is left of the row (an item wider than the
// whole row gets a row of its own). Rows are as high as their tallest item. Without wrapping every
// item stays on the first row and what passes the right edge is cut off. Widgets hidden on purpose
// and windows take no room.
class NVXFlowLayout : public QLayout {
    Q_OBJECT
public:
    explicit NVXFlowLayout(QWidget* parent = nullptr);
    ~NVXFlowLayout() override;

    bool Wrap() const { return m_wrap; }
    void SetWrap(bool value);

    // Puts the widget at position index (the end for an index out of range); a widget the layout
    // holds already moves there.
    void InsertWidget(int index, QWidget* widget);
    // The widgets in layout order (windows a widget parents, such as its menus, are none of them).
    QList<QWidget*> Widgets() const;
    // Rearranges the layout's widgets in the given order; widgets it does not hold are ignored, and
    // those missing from the list keep their place after the given ones.
    void SetOrder(const QList<QWidget*>& widgets);

    // The height the items take at that width, margins included.
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return m_wrap; }

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    // One row of every item.
    QSize sizeHint() const override;
    // The largest item, margins included.
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the items out in rect (placing them when place is set); answers the height used.
    int doLayout(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
    bool m_wrap = true;
};
