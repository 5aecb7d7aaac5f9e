// Reaches the office suite through the process-wide bridge, says which suite it started (its
// process id), waits for a line on its input and ends without stopping the suite: the bridge must
// stop it on exit.

#include "reports/OfficeSuite.h"
#include "reports/OfficeUnoSuite.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    IOfficeSuite& suite = OfficeSuite::Current();
    suite.ServiceManager();
    auto* bridge = dynamic_cast<TOfficeUnoSuite*>(&suite);
    std::printf("%lld\n", bridge ? static_cast<long long>(bridge->ProcessId()) : 0LL);
    std::fflush(stdout);
    char line[8];
    if (!std::fgets(line, sizeof line, stdin)) return 1;
    return 0;
}
