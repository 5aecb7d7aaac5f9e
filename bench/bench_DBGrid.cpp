// The data grid over 5,000 rows of a client dataset, painted offscreen page by page from the top to the
// bottom, against a QTableView over a plain table model of the same rows showing the same texts, with
// the same font, column widths and row height, both under Fusion. Prints the least, median and greatest
// time of the rounds and the ratios.
#include "BenchRuns.h"
#include "WidgetBenchMain.h"
#include "GridPages.h"
#include "ClientRows.h"

#include "databinding/grid/NVXDBGrid.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <QTextStream>

namespace {

constexpr int Rounds = 5;

// The texts the grid shows, copied once: what a view written for these rows alone would read.
class PlainModel : public QAbstractTableModel {
public:
    PlainModel(std::vector<QStringList> rows, QStringList titles)
        : m_rows(std::move(rows)), m_titles(std::move(titles)) {}
    int rowCount(const QModelIndex& = QModelIndex()) const override { return int(m_rows.size()); }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return int(m_titles.size()); }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return m_rows[size_t(index.row())][index.column()];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return m_titles[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    std::vector<QStringList> m_rows;
    QStringList m_titles;
};

int run() {
    QTextStream out(stdout);

    TClientDataSet dataSet;
    dataSet.SetData(ClientRows::packet());
    TDataSource source;
    source.SetDataSet(&dataSet);

    TNVXDbGrid grid;
    grid.resize(900, 600);
    grid.SetDataSource(&source);
    grid.show();

    // the same texts, widths and heights for the plain view
    std::vector<QStringList> rows;
    rows.reserve(size_t(dataSet.RecordCount()));
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        QStringList texts;
        for (int i = 0; i < grid.ColumnCount(); ++i) {
            const TField* field = grid.Columns(i)->Field();
            texts << (field->DataType() == ftBoolean ? QString() : field->DisplayText());
        }
        rows.push_back(texts);
    }
    dataSet.First();
    QStringList titles;
    for (int i = 0; i < grid.ColumnCount(); ++i)
        titles << grid.Columns(i)->TitleCaption;
    PlainModel plain(std::move(rows), titles);
    QTableView view;
    GridPages::matchGrid(view, plain, grid);

    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
    int gridPages = GridPages::paintPages(grid, image);
    int viewPages = GridPages::paintPages(view, image);
    if (gridPages != viewPages) {
        out << "the grid painted " << gridPages << " pages, the plain view " << viewPages << "\n";
        return 1;
    }
    const BenchRuns::Spread own =
        BenchRuns::timeRounds(Rounds, [&] { gridPages = GridPages::paintPages(grid, image); });
    const BenchRuns::Spread hand =
        BenchRuns::timeRounds(Rounds, [&] { viewPages = GridPages::paintPages(view, image); });
    out << "data grid: " << ClientRows::RowCount << " rows x " << grid.ColumnCount() << " columns, "
        << gridPages << " pages of " << grid.size().width() << "x" << grid.size().height()
        << " painted offscreen\n";
    out << Rounds << " rounds, milliseconds\n";
    out << BenchRuns::ratioLine("TNVXDbGrid", own, "QTableView, plain model", hand);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return WidgetBenchMain::exec(argc, argv, run);
}
