// Stamping a recorded game on the shipped A4 game sheet with a layout of 100 items (60 texts, 30 text
// boxes, 8 QR codes, 2 pictures), against the PDF library loading the same base PDF and writing it
// unchanged (through the same wrapper, so both write their file the same way), measured in the same run.
//
// Warm: the least, median and greatest time of the rounds of each in this process, and the ratios of the
// least and of the medians; what parsing the layout takes (a stamp parses it only when its file changed);
// the size of the stamped file.
// First: the first stamp of a process beside the library's first load and write of a process. Each is
// timed in a child process of its own that set up the same (the application, the game, the files, and
// the probe of the PDF engine that the program makes at its start) and then makes that one call, so that
// each side pays every first-use cost of its own and none of the other's; the children of the two sides
// take turns.
//
// Both sides save as the product does: a temporary file renamed over the old one, synced to disk. The
// files go to a folder in memory (tmpfs) where there is one, where the sync costs nothing: a disk's sync
// takes milliseconds that vary from one call to the next and would hide the work on both sides. Where
// there is none, both sides pay the sync alike, and the output says so.
#include "BenchRuns.h"
#include "RecordedGame.h"
#include "model/MScoring.h"
#include "reports/pdf/PDFStampEngine.h"
#include "reports/pdf/PDFStamper.h"
#include "reports/ef/EFClasses.h"
#include "reports/ef/EFTree.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int Rounds = 9;
// Child processes of each side for the first call of a process.
constexpr int FirstRuns = 11;

QString layoutOf100Items() {
    QString yaml =
        QStringLiteral("DefaultFont: Helvetica\n  Size: 9\nInformation:\n  Title: \"{Team.Description}\"\n"
                       "  CreationDate: \"%DATETIME%\"\nItems:\n");
    QTextStream out(&yaml);
    for (int i = 0; i < 60; ++i) {
        const QString side = i % 2 ? QStringLiteral("Opponents") : QStringLiteral("Team");
        out << "  Text:\n    Expression: \"{" << side << ".Players[" << (i / 2) % 10 + 1
            << "].PlayerSurname} {" << side << ".Players[" << (i / 2) % 10 + 1
            << "].Total_Points}\"\n    Left: " << 40 + (i % 4) * 130 << "\n    Top: " << 100 + (i / 4) * 14
            << "\n    Align: " << (i % 3 ? "Left" : "Center") << "\n    Font: Helvetica"
            << (i % 5 ? "" : "Bold") << "\n      Size: 8\n";
    }
    for (int i = 0; i < 30; ++i)
        out << "  TextBox:\n    Expression: \"{Competition} {Season}: {Team.Description} {Team.Points} - "
               "{Opponents.Points} {Opponents.Description}\"\n    Left: "
            << 40 + (i % 3) * 175 << "\n    Top: " << 330 + (i / 3) * 30
            << "\n    Width: 160\n    Height: 28\n"
            << "    VertAlign: " << (i % 2 ? "Top" : "CenterNoWrap") << "\n";
    for (int i = 0; i < 8; ++i)
        out << "  QRCode:\n    Expression: \"{Team.Description} {Team.Points} - {Opponents.Points} "
               "{Opponents.Description} {Competition} {DateTimeStr}\"\n    Left: "
            << 40 + i * 65 << "\n    Top: 650\n    Size: 60\n    Rotation: " << i * 90 << "\n";
    for (int i = 0; i < 2; ++i)
        out << "  Image:\n    FileName: logo.png\n    Left: " << 40 + i * 460 << "\n    Top: 730\n"
            << "    Width: 60\n    Height: 60\n";
    out.flush();
    return yaml;
}

const QString base = QStringLiteral(COURTLOG_TEMPLATES "/EUR/PDF/GameSheet.pdf");

// The game the layout reads, the same in every process.
TVaultPtr<TQXGame> recordedGame() {
    TVaultPtr<TQXGame> game = RecordedGame::newGame();
    RecordedGame::recordEvents(game.get(), 400);
    game->Team()->SetDescription(QStringLiteral("Lions"));
    game->Opponents()->SetDescription(QStringLiteral("Tigers"));
    game->Team()->ComputeTotals();
    game->Opponents()->ComputeTotals();
    return game;
}

void stamp(TQXGame* game, const QString& folder) {
    TMergePDFEngine engine;
    engine.MergePDF(folder + QStringLiteral("stamped.pdf"), folder + QStringLiteral("layout.yaml"), base,
                    game, folder);
}

void loadAndWrite(const QString& folder) {
    auto pdf = PDFStamper::Create();
    pdf->Connect();
    if (!pdf->LoadFromFile(base, QString()) || !pdf->SaveToFile(folder + QStringLiteral("plain.pdf")))
        std::exit(1);
}

// Where the files go: a folder in memory when the machine has one (see the top of the file).
struct Folder {
    bool inMemory = false;
    std::unique_ptr<QTemporaryDir> dir;
    Folder() {
        for (const QString& candidate : {QStringLiteral("/dev/shm"), QDir::tempPath()}) {
            const QStorageInfo storage(candidate);
            if (!storage.isValid() || storage.fileSystemType() != "tmpfs") continue;
            dir = std::make_unique<QTemporaryDir>(candidate + QStringLiteral("/courtlog-bench-XXXXXX"));
            if (dir->isValid()) {
                inMemory = true;
                return;
            }
        }
        dir = std::make_unique<QTemporaryDir>();
    }
    QString path() const { return dir->path() + u'/'; }
};

// A child's one call, first of its process: "--first stamp FOLDER" or "--first plain FOLDER".
int first(const QString& side, const QString& folder) {
    TVaultPtr<TQXGame> game = recordedGame();
    // what the program does at its start, before any report: the probe of the PDF engine
    PDFStampEngine::CheckPDFEngine();
    QElapsedTimer timer;
    timer.start();
    if (side == QLatin1String("stamp"))
        stamp(game.get(), folder);
    else
        loadAndWrite(folder);
    BenchRuns::report("first_ms", double(timer.nsecsElapsed()) / 1e6);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    MScoring::RegisterClasses();
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 4 && arguments[1] == QLatin1String("--first"))
        return first(arguments[2], arguments[3]);

    QTextStream out(stdout);
    TVaultPtr<TQXGame> game = recordedGame();
    const Folder files;
    const QString folder = files.path();
    QImage logo(120, 120, QImage::Format_ARGB32);
    logo.fill(QColor(200, 40, 40, 200));
    logo.save(folder + QStringLiteral("logo.png"));
    QFile layout(folder + QStringLiteral("layout.yaml"));
    if (!layout.open(QIODevice::WriteOnly)) return 1;
    layout.write(layoutOf100Items().toUtf8());
    layout.close();

    // The first calls, before this process makes any: the children of the two sides take turns.
    std::vector<double> firstStamp, firstPlain;
    for (int run = 0; run < FirstRuns; ++run)
        for (const char* side : {"stamp", "plain"}) {
            const BenchRuns::Figures figures =
                BenchRuns::runChildren({QStringLiteral("--first"), QLatin1String(side), folder}, 1);
            (side[0] == 's' ? firstStamp : firstPlain)
                .push_back(figures.value(QStringLiteral("first_ms")).at(0));
        }

    // Warm: each side once untimed, then the rounds.
    stamp(game.get(), folder);
    loadAndWrite(folder);
    const BenchRuns::Spread stamped = BenchRuns::timeRounds(Rounds, [&] { stamp(game.get(), folder); });
    const BenchRuns::Spread plain = BenchRuns::timeRounds(Rounds, [&] { loadAndWrite(folder); });
    // Parsing the layout, for the report's breakdown: a stamp parses it when its file changed (the first
    // stamp of a process), not when it is the one stamped before.
    const BenchRuns::Spread layoutOnly =
        BenchRuns::timeRounds(Rounds, [&] { TEFTreeFactory::LoadFromFile(layout.fileName()); });
    out << "PDF stamping of 100 items on the game sheet (ms; files written "
        << (files.inMemory ? "in memory (tmpfs): no sync on either side" : "on disk: both sides pay the sync")
        << ")\n";
    out << "warm, " << Rounds << " rounds in this process:\n";
    out << BenchRuns::ratioLine("stamp", stamped, "load+write", plain);
    out << BenchRuns::ratioLine("parsing the layout", layoutOnly, "load+write", plain);
    out << "first of a process, " << FirstRuns << " child processes a side:\n";
    out << BenchRuns::ratioLine("first stamp", BenchRuns::spreadOf(firstStamp), "first load+write",
                                BenchRuns::spreadOf(firstPlain));
    out << "stamped file " << QFileInfo(folder + QStringLiteral("stamped.pdf")).size() / 1024 << " KB, base "
        << QFileInfo(base).size() / 1024 << " KB\n";
    out.flush();
    BenchRuns::report("warm_ratio_min", stamped.min / plain.min);
    BenchRuns::report("warm_ratio_median", stamped.median / plain.median);
    BenchRuns::report("first_ratio_min",
                      BenchRuns::spreadOf(firstStamp).min / BenchRuns::spreadOf(firstPlain).min);
    BenchRuns::report("first_ratio_median",
                      BenchRuns::spreadOf(firstStamp).median / BenchRuns::spreadOf(firstPlain).median);
    return 0;
}
