#include "reports/ReportsRegistration.h"

namespace ReportsRegistration {

void RegisterAll() {
    // each report unit adds its registration here
}

} // namespace ReportsRegistration
