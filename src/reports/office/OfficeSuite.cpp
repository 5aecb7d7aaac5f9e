#include "reports/office/OfficeSuite.h"

#include "reports/office/OfficeUnoSuite.h"

TOfficeObject::~TOfficeObject() = default;
IOfficeSuite::~IOfficeSuite() = default;

namespace OfficeSuite {

namespace {
std::shared_ptr<IOfficeSuite>& Installed() {
    static std::shared_ptr<IOfficeSuite> suite;
    return suite;
}
} // namespace

IOfficeSuite& Current() {
    auto& suite = Installed();
    // the bridge starts the suite only when first called, so making it costs nothing
    if (!suite) suite = std::make_shared<TOfficeUnoSuite>();
    return *suite;
}

void Install(std::shared_ptr<IOfficeSuite> suite) {
    Installed() = std::move(suite);
}

} // namespace OfficeSuite
