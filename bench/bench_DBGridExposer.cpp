// The data grid over a content exposer on the Events of a game of 5,000 recorded events, painted offscreen
// page by page from the top to the bottom, against a QTableView over a plain table model of the same
// objects reading the same properties through the class registry, with the same columns, widths and row
// height, both under Fusion. Prints the least, median and greatest time of the rounds and the ratio.

#include "BenchRuns.h"
#include "WidgetBenchMain.h"
#include "GridPages.h"
#include "EventRows.h"
#include "RecordedGame.h"

#include "databinding/grid/NVXDBGrid.h"
#include "platform/db/DataSource.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kEvents = 5000;
constexpr int kRounds = 5;

int run() {
    QTextStream out(stdout);
    TVaultPtr<TQXGame> game = RecordedGame::newGame();
    RecordedGame::recordEvents(game.get(), kEvents);

    TNVVaultExposer exposer;
    EventRows::showEvents(exposer, game.get());
    const std::vector<TField*> fields = EventRows::valueFields(exposer);
    // the grid shows the fields the plain model reads, in the same order
    for (const auto& field : exposer.Fields())
        field->SetVisible(std::find(fields.begin(), fields.end(), field.get()) != fields.end());
    TDataSource source;
    source.SetDataSet(&exposer);
    TNVXDbGrid grid;
    grid.resize(900, 600);
    grid.SetDataSource(&source);
    grid.show();
    // the plain model reads the properties of the columns the grid shows
    std::vector<TField*> shown;
    for (int i = 0; i < grid.ColumnCount(); ++i)
        shown.push_back(grid.Columns(i)->Field());
    std::vector<TObject*> objects;
    objects.reserve(size_t(exposer.ObjectCount()));
    for (int i = 0; i < exposer.ObjectCount(); ++i)
        objects.push_back(exposer.Objects(i));
    EventRows::PlainModel plain(objects, shown);

    QTableView view;
    GridPages::matchGrid(view, plain, grid);

    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
    int gridPages = GridPages::paintPages(grid, image);
    int viewPages = GridPages::paintPages(view, image);
    if (gridPages != viewPages) {
        out << "the grid painted " << gridPages << " pages, the plain view " << viewPages << "\n";
        return 1;
    }
    // Interleaved, so that a busy moment of the machine weighs on both alike.
    std::vector<double> gridTimes, viewTimes;
    for (int round = 0; round < kRounds; ++round) {
        gridTimes.push_back(
            BenchRuns::timeRounds(1, [&] { gridPages = GridPages::paintPages(grid, image); }).min);
        viewTimes.push_back(
            BenchRuns::timeRounds(1, [&] { viewPages = GridPages::paintPages(view, image); }).min);
    }
    out << "data grid over a content exposer on a game's Events: " << exposer.RecordCount() << " records x "
        << grid.ColumnCount() << " columns, " << gridPages << " pages of " << grid.width() << "x"
        << grid.height() << " painted offscreen\n";
    out << kRounds << " rounds, milliseconds\n";
    out << BenchRuns::ratioLine("TNVXDbGrid over the exposer", BenchRuns::spreadOf(gridTimes),
                                "QTableView, plain model", BenchRuns::spreadOf(viewTimes));
    out << "aim: within 3x\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return WidgetBenchMain::exec(argc, argv, run);
}
