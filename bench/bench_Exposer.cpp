// A game of 5,000 recorded events seen through a content exposer (the library's) on its Events, against a
// plain QAbstractTableModel over the same objects that reads the same published properties through the class
// registry (each property looked up once per column) and turns each value into the text the field shows:
//   - walking: First to Eof, every field's display text of every record;
//   - the grid: every cell (DisplayRole) through the dataset layer's table model over the exposer;
//   - fetching: the 5,000th record into a buffer against the 10th, so that a far record costs as a near
//     one does;
//   - the heap the exposer holds after a walk and after the grid read every cell, beyond what it held
//     open: records are windows on their objects, never copies kept per record.
// Both sides must show the same texts, or the comparison says nothing: the program checks every cell
// first. Prints the least, median and greatest time of the rounds and the ratios.

#include "BenchMain.h"
#include "BenchRuns.h"
#include "EventRows.h"
#include "HeapMeter.h"
#include "RecordedGame.h"

#include "databinding/exposers/NVVaultPresentation.h"
#include "platform/SysUtils.h"
#include "platform/db/DataSetTableModel.h"
#include "platform/db/DataSource.h"

#include <QAbstractTableModel>
#include <QTextStream>

#include <vector>

using EventRows::PlainModel;
using EventRows::showEvents;
using EventRows::valueFields;

namespace {

constexpr int kEvents = 5000;
constexpr int kRounds = 9;
// Fetches per timing of one record, so that a timing is long enough to measure.
constexpr int kFetches = 2000;

qint64 walk(TDataSet& dataSet, const std::vector<TField*>& fields) {
    qint64 characters = 0;
    dataSet.First();
    while (!dataSet.Eof()) {
        for (const TField* field : fields)
            characters += field->DisplayText().size();
        dataSet.Next();
    }
    return characters;
}

// Every cell of both models alike, or a line telling the first that differs.
QString firstDifference(const QAbstractItemModel& own, const QAbstractItemModel& plain) {
    if (own.rowCount() != plain.rowCount() || own.columnCount() != plain.columnCount())
        return QStringLiteral("%1 x %2 cells against %3 x %4")
            .arg(own.rowCount())
            .arg(own.columnCount())
            .arg(plain.rowCount())
            .arg(plain.columnCount());
    for (int row = 0; row < own.rowCount(); ++row)
        for (int column = 0; column < own.columnCount(); ++column) {
            const QString a = own.data(own.index(row, column)).toString();
            const QString b = plain.data(plain.index(row, column), Qt::DisplayRole).toString();
            if (a != b)
                return QStringLiteral("row %1 column %2: the exposer shows '%3', the plain model '%4'")
                    .arg(row)
                    .arg(column)
                    .arg(a, b);
        }
    return {};
}

long long heapHeldBy(const std::function<void()>& run) {
    HeapMeter::Start();
    run();
    HeapMeter::Stop();
    return HeapMeter::Current();
}

int run() {
    QTextStream out(stdout);
    TVaultPtr<TQXGame> game = RecordedGame::newGame();
    RecordedGame::recordEvents(game.get(), kEvents);

    TNVVaultExposer exposer;
    showEvents(exposer, game.get());
    const int records = exposer.RecordCount();
    if (records < kEvents) {
        out << "the exposer shows " << records << " records, fewer than the " << kEvents << " events\n";
        return 1;
    }
    const std::vector<TField*> fields = valueFields(exposer);
    std::vector<TObject*> objects;
    objects.reserve(size_t(exposer.ObjectCount()));
    for (int i = 0; i < exposer.ObjectCount(); ++i)
        objects.push_back(exposer.Objects(i));
    PlainModel plain(objects, fields);

    TDataSource source;
    source.SetDataSet(&exposer);
    TDataSetTableModel grid;
    grid.SetDataSource(&source);
    QList<TDataSetTableModel::TColumn> columns;
    for (const TField* field : fields)
        columns.append(TDataSetTableModel::TColumn(field->FieldName()));
    grid.SetColumns(columns);

    const QString difference = firstDifference(grid, plain);
    if (!difference.isEmpty()) {
        out << difference << "\n";
        return 1;
    }

    // Interleaved, so that a busy moment of the machine weighs on both alike.
    std::vector<double> walkTimes, gridTimes, plainTimes, farTimes, nearTimes;
    qint64 walked = 0, gridded = 0, plainRead = 0;
    TRecordBuffer buffer;
    for (int round = 0; round < kRounds; ++round) {
        walkTimes.push_back(BenchRuns::timeRounds(1, [&] { walked = walk(exposer, fields); }).min);
        plainTimes.push_back(
            BenchRuns::timeRounds(1, [&] { plainRead = BenchRuns::readAllCells(plain); }).min);
        gridTimes.push_back(BenchRuns::timeRounds(1, [&] { gridded = BenchRuns::readAllCells(grid); }).min);
        farTimes.push_back(BenchRuns::timeRounds(1, [&] {
                               for (int i = 0; i < kFetches; ++i)
                                   exposer.FetchRecord(kEvents, buffer);
                           }).min);
        nearTimes.push_back(BenchRuns::timeRounds(1, [&] {
                                for (int i = 0; i < kFetches; ++i)
                                    exposer.FetchRecord(10, buffer);
                            }).min);
    }
    if (walked != plainRead || gridded != plainRead) {
        out << "characters read: walk " << walked << ", grid " << gridded << ", plain " << plainRead << "\n";
        return 1;
    }

    exposer.First();
    const long long walkHeld = heapHeldBy([&] { walk(exposer, fields); });
    const long long gridHeld = heapHeldBy([&] { BenchRuns::readAllCells(grid); });

    out << "content exposer on a game's Events: " << records << " records x " << fields.size()
        << " fields; plain table model over the same objects through the class registry\n";
    out << kRounds << " rounds, milliseconds\n";
    const BenchRuns::Spread plainSpread = BenchRuns::spreadOf(plainTimes);
    out << BenchRuns::ratioLine("walk First..Eof", BenchRuns::spreadOf(walkTimes), "plain model",
                                plainSpread);
    out << BenchRuns::ratioLine("grid, every cell", BenchRuns::spreadOf(gridTimes), "plain model",
                                plainSpread);
    out << QString::number(kFetches) << " fetches of one record, milliseconds\n";
    out << BenchRuns::ratioLine("record 5000", BenchRuns::spreadOf(farTimes), "record 10",
                                BenchRuns::spreadOf(nearTimes));
    out << "heap held after a walk: " << walkHeld << " bytes; after the grid read every cell: " << gridHeld
        << " bytes (" << grid.CachedRowCount() << " rows cached, at most "
        << TDataSetTableModel::CacheCapacity << ")\n";
    out << "aims: walk and grid within 3x of the plain model, record 5000 within 1.5x of record 10\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return BenchMain::exec(argc, argv, run);
}
