// PDF stamping with a layout and a base file from anyone: the input is the YAML layout, a NUL byte
// and the base PDF's bytes (no NUL: all layout, no base). A small recorded game (built once, its
// sides' logo a picture beside it) is stamped into a temporary folder as the PDF export does. A pair
// may be refused, but only with our error; a stamped file is a PDF the stamper opens again.
#include "FuzzSupport.h"

#include "../bench/RecordedGame.h"
#include "reports/pdf/PDFStampEngine.h"
#include "reports/pdf/PDFStamper.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace FuzzSupport;

namespace {

// The shipped layout and base file together weigh some 80 KB; far beyond, an input costs seconds of
// drawing and parsing, not new paths.
constexpr size_t MaxInputSize = size_t(160) * 1024;

// The game's folder, with the picture the sides' logo names.
const QTemporaryDir& Folder() {
    const QTemporaryDir& folder = TemporaryFolder();
    static const bool logo = [&folder] {
        QImage picture(24, 24, QImage::Format_ARGB32);
        picture.fill(QColor(200, 40, 40, 200));
        return picture.save(folder.filePath(QStringLiteral("logo.png")));
    }();
    if (!logo) Fault("cannot write the logo");
    return folder;
}

TQXGame* Game() {
    static const TVaultPtr<TQXGame> game = [] {
        SetUpModel();
        TVaultPtr<TQXGame> made = RecordedGame::newGame();
        RecordedGame::recordEvents(made.get(), 24);
        made->Team()->SetDescription(QStringLiteral("Città Lions"));
        made->Opponents()->SetDescription(QStringLiteral("Jürgen's Tigers"));
        for (TQXTeam* team : {made->Team(), made->Opponents()})
            team->SetLogo(QStringLiteral("logo.png"));
        PDFStampEngine::PrepareGame(made.get());
        return made;
    }();
    return game.get();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > MaxInputSize) return 0;
    TQXGame* game = Game();
    const QTemporaryDir& folder = Folder();
    const QByteArray input = Bytes(data, size);
    const qsizetype split = input.indexOf('\0');
    const QString layout = folder.filePath(QStringLiteral("layout.yaml"));
    const QString base = folder.filePath(QStringLiteral("base.pdf"));
    const QString stamped = folder.filePath(QStringLiteral("stamped.pdf"));
    WriteFile(layout, split < 0 ? input : input.left(split));
    WriteFile(base, split < 0 ? QByteArray() : input.mid(split + 1));
    QFile::remove(stamped);
    if (!Refusing([&] {
            TMergePDFEngine engine;
            engine.MergePDF(stamped, layout, base, game, folder.path() + u'/');
        }))
        return 0;
    const std::unique_ptr<TPDFStamper> pdf = PDFStamper::Create();
    pdf->Connect();
    if (!pdf->LoadFromFile(stamped, QString())) Fault("the stamped file cannot be opened again");
    return 0;
}
