// Reaches the office suite through the process-wide bridge and the document components, keeps a
// text document open, says which suite it started (its process id), waits for a line on its input
// and ends without stopping the suite or closing the document: the bridge must stop the suite on exit,
// and what the components still hold must not bring the program down on its way out.

#include "reports/OfficeComponents.h"
#include "reports/OfficeSuite.h"
#include "reports/OfficeUnoSuite.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    IOfficeSuite& suite = OfficeSuite::Current();
    TOfficeWriter writer;
    writer.MediaDescriptor().Hidden = true;
    writer.CreateNewDocument();
    writer.InsertText(QStringLiteral("left open"));
    auto* bridge = dynamic_cast<TOfficeUnoSuite*>(&suite);
    std::printf("%lld\n", bridge ? static_cast<long long>(bridge->ProcessId()) : 0LL);
    std::fflush(stdout);
    char line[8];
    if (!std::fgets(line, sizeof line, stdin)) return 1;
    return 0;
}
