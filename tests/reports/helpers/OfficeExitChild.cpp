// Reaches the office suite through the process-wide bridge and the document components, keeps a
// text document open (with the argument "connect", it only reaches the suite's service manager, all
// a stand-in for the suite answers), says which suite it started (its process id) and waits for a
// line on its input:
// "exit" ends the program without stopping the suite or closing the document, "throw" lets an
// exception escape, so the program aborts. The bridge must stop the suite either way, and what the
// components still hold must not bring the program down on its normal way out. Killed while it waits,
// it must not leave the suite behind either.

#include "reports/office/OfficeComponents.h"
#include "reports/office/OfficeSuite.h"
#include "reports/office/OfficeUnoSuite.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <stdexcept>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    IOfficeSuite& suite = OfficeSuite::Current();
    TOfficeWriter writer;
    if (app.arguments().value(1) == QLatin1String("connect")) {
        suite.ServiceManager();
    } else {
        writer.MediaDescriptor().Hidden = true;
        writer.CreateNewDocument();
        writer.InsertText(QStringLiteral("left open"));
    }
    auto* bridge = dynamic_cast<TOfficeUnoSuite*>(&suite);
    std::printf("%lld\n", bridge ? static_cast<long long>(bridge->ProcessId()) : 0LL);
    std::fflush(stdout);
    char line[8];
    if (!std::fgets(line, sizeof line, stdin)) return 1;
    if (std::strncmp(line, "throw", 5) == 0) throw std::runtime_error("nobody catches this");
    return 0;
}
