#pragma once

// What the data-grid benchmarks share: a QTableView set up as the grid shows its rows (size, row height,
// column widths), and painting a view offscreen page by page from the first row to the last.

#include "databinding/grid/NVXDBGrid.h"

#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>

namespace GridPages {

// The plain view over the model, with the grid's size, row height and column widths, shown.
inline void matchGrid(QTableView& view, QAbstractItemModel& model, TNVXDbGrid& grid) {
    view.setModel(&model);
    view.resize(grid.size());
    view.verticalHeader()->setMinimumSectionSize(1);
    view.verticalHeader()->setDefaultSectionSize(grid.GetDefaultRowHeight());
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int i = 0; i < grid.ColumnCount(); ++i)
        view.setColumnWidth(i, grid.columnWidth(i));
    view.show();
}

// Paints the view page by page from the first row to the last; answers the pages painted.
inline int paintPages(QTableView& view, QImage& image) {
    QScrollBar* bar = view.verticalScrollBar();
    int pages = 0;
    for (int value = 0;; value += bar->pageStep()) {
        bar->setValue(qMin(value, bar->maximum()));
        view.render(&image);
        ++pages;
        if (value >= bar->maximum()) break;
    }
    bar->setValue(0);
    return pages;
}

} // namespace GridPages
