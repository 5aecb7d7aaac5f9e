#pragma once

#include "platform/db/DataSetTableModel.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

class TNVXDbGrid;

// The hourglass while a search or sort runs; the arrow comes back whichever way it ends.
class TBusyCursor {
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// The parts the data grid is made of besides the view itself: the table model that titles its columns
// from the grid's own column list, the title row that adds the sort arrow, the indicator column and
// the delegate through which every cell is painted and edited.

class TNVXDbGridModel : public TDataSetTableModel {
    Q_OBJECT
public:
    explicit TNVXDbGridModel(TNVXDbGrid* grid);
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A column's title changed.
    void TitleChanged(int section) { emit headerDataChanged(Qt::Horizontal, section, section); }

private:
    TNVXDbGrid* m_grid;
};

// The title row: the platform's title cell, then the sort arrow of a sorted column over it.
class TNVXDbGridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TNVXDbGridHeader(TNVXDbGrid* grid);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    TNVXDbGrid* m_grid;
};

// The indicator column: an arrow at the current record, an I-beam while it is edited, a star while it
// is inserted, a dot on selected rows.
class TNVXDbGridIndicator : public QHeaderView {
    Q_OBJECT
public:
    explicit TNVXDbGridIndicator(TNVXDbGrid* grid);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    TNVXDbGrid* m_grid;
};

// Paints every cell through the grid (one pass, in the grid's event order) and edits a cell in a mask
// edit of its field's mask.
class TNVXDbGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TNVXDbGridDelegate(TNVXDbGrid* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // A cell the grid painted cut short tells its whole text; any other the view's own tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    // The grid handles clicks on check boxes itself.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    TNVXDbGrid* m_grid;
};
