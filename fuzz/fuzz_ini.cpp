// Ini texts: every section and key read must be readable as text, number and Boolean; the text we
// write back must read as the one we read; and every value read, written into a new file, must read
// back unchanged. A crash, a sanitizer report, a refused write of a value we read, or a value that
// does not survive its round trip is a fault.
#include "FuzzSupport.h"

#include "platform/IniFile.h"

#include <cstdio>
#include <cstdlib>

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TIniFile ini{QString()};
    ini.SetText(Text(data, size));
    TIniFile reread{QString()};
    reread.SetText(ini.Text());
    TIniFile copy{QString()};

    const QStringList sections = ini.ReadSections();
    if (reread.ReadSections() != sections) Fault("written text lists other sections");
    for (const QString& section : sections) {
        if (!ini.SectionExists(section)) Fault("listed section does not exist");
        for (const QString& key : ini.ReadSection(section)) {
            const QString value = ini.ReadString(section, key, QStringLiteral("<missing>"));
            if (!ini.ValueExists(section, key)) Fault("listed key does not exist");
            ini.ReadInteger(section, key, 0);
            ini.ReadBool(section, key, false);
            if (reread.ReadString(section, key, {}) != value) Fault("written text reads another value");
            if (!Refusing([&] { copy.WriteString(section, key, value); }))
                Fault("a value read cannot be written");
        }
    }

    TIniFile written{QString()};
    written.SetText(copy.Text());
    for (const QString& section : sections)
        for (const QString& key : ini.ReadSection(section))
            if (written.ReadString(section, key, QStringLiteral("<missing>")) !=
                ini.ReadString(section, key, {}))
                Fault("a value written reads back changed");
    return 0;
}
