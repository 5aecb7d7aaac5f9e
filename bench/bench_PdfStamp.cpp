// Stamping a recorded game on the shipped A4 game sheet with a layout of 100 items (60 texts, 30 text
// boxes, 8 QR codes, 2 pictures), against the PDF library loading the same base PDF and writing it
// unchanged, measured in the same run. Prints the least, median and greatest time of the rounds and the
// ratios of the least and of the medians, how much of the stamping is reading the layout, and the size of
// the stamped file.
#include "BenchRuns.h"
#include "RecordedGame.h"
#include "model/MScoring.h"
#include "reports/pdf/PDFStampEngine.h"
#include "reports/pdf/PDFStamper.h"
#include "reports/ef/EFClasses.h"
#include "reports/ef/EFTree.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int Rounds = 9;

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

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    MScoring::RegisterClasses();
    TVaultPtr<TQXGame> game = RecordedGame::newGame();
    RecordedGame::recordEvents(game.get(), 400);
    game->Team()->SetDescription(QStringLiteral("Lions"));
    game->Opponents()->SetDescription(QStringLiteral("Tigers"));
    game->Team()->ComputeTotals();
    game->Opponents()->ComputeTotals();

    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    const QString base = QStringLiteral(COURTLOG_TEMPLATES "/EUR/PDF/GameSheet.pdf");
    QImage logo(120, 120, QImage::Format_ARGB32);
    logo.fill(QColor(200, 40, 40, 200));
    logo.save(folder + QStringLiteral("logo.png"));
    QFile layout(folder + QStringLiteral("layout.yaml"));
    if (!layout.open(QIODevice::WriteOnly)) return 1;
    layout.write(layoutOf100Items().toUtf8());
    layout.close();

    const BenchRuns::Spread stamp = BenchRuns::timeRounds(Rounds, [&] {
        TMergePDFEngine engine;
        engine.MergePDF(folder + QStringLiteral("stamped.pdf"), layout.fileName(), base, game.get(), folder);
    });
    const BenchRuns::Spread plain = BenchRuns::timeRounds(Rounds, [&] {
        auto pdf = PDFStamper::Create();
        pdf->Connect();
        if (!pdf->LoadFromFile(base, QString()) || !pdf->SaveToFile(folder + QStringLiteral("plain.pdf")))
            std::exit(1);
    });
    // What of the stamping is reading the layout, for the report's breakdown.
    const BenchRuns::Spread layoutOnly =
        BenchRuns::timeRounds(Rounds, [&] { TEFTreeFactory::LoadFromFile(layout.fileName()); });
    out << "PDF stamping of 100 items on the game sheet (ms, " << Rounds << " rounds)\n";
    out << BenchRuns::ratioLine("stamp", stamp, "load+write", plain);
    out << BenchRuns::ratioLine("of it reading the layout", layoutOnly, "load+write", plain);
    out << "stamped file " << QFileInfo(folder + QStringLiteral("stamped.pdf")).size() / 1024 << " KB, base "
        << QFileInfo(base).size() / 1024 << " KB\n";
    return 0;
}
