// The process the auto-save kill test kills: it auto-saves a long recorded game over and over, each
// time with a new description ("Write N"). It prints "S N" on the worker thread when the file write of
// copy N starts, and N once that copy is on disk.

#include "app/main/QXAutoSave.h"

#include "SampleGame.h"
#include "core/NVMultiLanguage.h"
#include "platform/FormatSettings.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    const QString fileName = QString::fromLocal8Bit(argv[1]);
    MScoring::RegisterClasses();
    NVMultiLanguage::SetCurrentLanguage(mlEnglish);
    const ScopedFormatSettings settings(FormatSettings::Invariant());
    const TVaultPtr<TQXGame> game = SampleGame::Record({.Seed = 5, .StatisticEvents = 1500});
    int written = 0;
    TQXAutoSave autoSave(
        1,
        [&]() -> std::optional<TQXAutoSaveJob> {
            game->SetDescription(QStringLiteral("Write %1").arg(written + 1));
            return TQXAutoSaveJob{fileName, game->SaveToXMLData()};
        },
        nullptr,
        [&](const QString& name, const QByteArray& bytes) {
            std::printf("S %d\n", written + 1), std::fflush(stdout);
            return TQXAutoSave::WriteFile(name, bytes);
        });
    QObject::connect(&autoSave, &TQXAutoSave::Written,
                     [&] { std::printf("%d\n", ++written), std::fflush(stdout); });
    QObject::connect(&autoSave, &TQXAutoSave::WriteFailed, [] { std::exit(1); });
    for (;;) {
        autoSave.Tick();
        autoSave.WaitForWrite();
    }
}
