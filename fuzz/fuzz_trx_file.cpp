// Translation files as a translator reads them from its repository: whatever opens must count, save
// with its comment and open again with the same rows. A file refused with our error is fine (the
// caller falls back to the compiled texts); a crash, a sanitizer report, or a file that does not read
// back after its own save is a fault.
#include "FuzzSupport.h"

#include "core/NVTrxDataSets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("DEU/Units/Fuzz.xml"));
    QFile::remove(name);
    {
        static const bool folder = QDir().mkpath(dir.filePath(QStringLiteral("DEU/Units")));
        (void)folder;
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly)) Fault("cannot write the input file");
        file.write(Bytes(data, size));
    }

    TCDSTranslator translator;
    translator.SetFileName(name);
    int rows = 0;
    if (!Refusing([&] {
            translator.ReloadData();
            translator.SetActiveFilter({tsDaTradurre, tsDaVerificare});
            translator.ReadStatistics();
            rows = translator.TotMessages();
            translator.SaveReformatXMLUTF8(true);
        }))
        return 0;
    if (translator.TotMsgTranslated() + translator.MsgToVerify() > rows)
        Fault("counters above the row count");

    TCDSTranslator again;
    again.SetFileName(name);
    if (!Refusing([&] { again.ReloadData(); })) Fault("a saved translation file does not open again");
    if (again.TotMessages() != rows) Fault("the comment does not hold the row count");
    if (again.RecordCount() != rows) Fault("rows lost by a save");
    return 0;
}
