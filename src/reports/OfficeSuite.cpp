/*
 * Holds the one office suite the whole process shares: Install sets or replaces it, and Current
 * throws until a suite is there.
 */
#include "reports/OfficeSuite.h"

TOfficeObject::~TOfficeObject() = default;
IOfficeSuite::~IOfficeSuite() = default;

namespace OfficeSuite {

namespace {
std::shared_ptr<IOfficeSuite>& Installed() {
    static std::shared_ptr<IOfficeSuite> suite;
    return suite;
}
} // namespace

// The reference does not keep the suite alive; a later Install may release it.
IOfficeSuite& Current() {
    auto& suite = Installed();
    if (!suite) throw EOfficeException(QStringLiteral("No office suite is available"));
    return *suite;
}

void Install(std::shared_ptr<IOfficeSuite> suite) {
    Installed() = std::move(suite);
}

} // namespace OfficeSuite
