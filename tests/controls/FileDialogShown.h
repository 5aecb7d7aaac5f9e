#pragma once

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QStringList>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

// A file dialog of Qt's read as the user sees it in its detail view: its list of files with a column
// per detail, and its places list beside it.
namespace FileDialogShown {

// the columns of Qt's list of files
constexpr int NameColumn = 0;
constexpr int TypeColumn = 2;

// The dialog switched to its detail view by its button, once its folder lists at least `entries`
// entries, each with its type, and the list has laid them out as it does before it draws them: Qt
// reads the folder and each entry's details in the background.
inline bool Listed(QFileDialog& dialog, int entries) {
    auto* detail = dialog.findChild<QToolButton*>(QStringLiteral("detailModeButton"));
    const auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!detail || !files) return false;
    QTest::mouseClick(detail, Qt::LeftButton);
    const QAbstractItemModel* model = files->model();
    const bool listed = QTest::qWaitFor(
        [&] {
            const QModelIndex folder = files->rootIndex();
            if (model->rowCount(folder) < entries) return false;
            for (int row = 0; row < model->rowCount(folder); ++row)
                if (model->index(row, TypeColumn, folder).data().toString().isEmpty()) return false;
            return true;
        },
        5000);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return listed && files->isVisible();
}

// What the detail view shows cut, one line each: a name, a detail or a column's title wider than its
// column, a place wider than the places list; and a name column that does not take what the details
// leave.
inline QStringList Cut(const QFileDialog& dialog) {
    QStringList cut;
    const auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    const auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    if (!files || !places) return {QStringLiteral("no list of files or of places")};
    const QHeaderView* header = files->header();
    const QAbstractItemModel* model = files->model();
    const QModelIndex folder = files->rootIndex();
    const int titleMargins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int details = 0;
    for (int column = NameColumn + 1; column < header->count(); ++column) {
        if (header->isSectionHidden(column)) continue;
        const int width = header->sectionSize(column);
        details += width;
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        if (header->fontMetrics().horizontalAdvance(title) + titleMargins > width)
            cut << QStringLiteral("title \"%1\" in %2 px").arg(title).arg(width);
        for (int row = 0; row < model->rowCount(folder); ++row) {
            const QModelIndex detail = model->index(row, column, folder);
            if (files->sizeHintForIndex(detail).width() > width)
                cut << QStringLiteral("\"%1\" in %2 px").arg(detail.data().toString()).arg(width);
        }
    }
    const int names = header->sectionSize(NameColumn);
    for (int row = 0; row < model->rowCount(folder); ++row) {
        const QModelIndex name = model->index(row, NameColumn, folder);
        if (files->sizeHintForIndex(name).width() > names)
            cut << QStringLiteral("\"%1\" in %2 px").arg(name.data().toString()).arg(names);
    }
    if (names + details != files->viewport()->width())
        cut << QStringLiteral("names in %1 px, details in %2 px of a list %3 px wide")
                   .arg(names)
                   .arg(details)
                   .arg(files->viewport()->width());
    const QAbstractItemModel* placesModel = places->model();
    for (int row = 0; row < placesModel->rowCount(); ++row) {
        const QModelIndex place = placesModel->index(row, 0);
        if (places->sizeHintForIndex(place).width() > places->viewport()->width())
            cut << QStringLiteral("place \"%1\" in %2 px")
                       .arg(place.data().toString())
                       .arg(places->viewport()->width());
    }
    return cut;
}

} // namespace FileDialogShown
