/*
 * Joins the application's message units with the report subsystem's into one list, built on the
 * first call and lent out as a span.
 */
#include "reports/registration/ReportsMessageUnits.h"

#include "reports/pdf/NVFopReport.h"

#include <vector>

namespace ReportsMessageUnits {

std::span<const TMessageUnit> All() {
    // Static, because the returned span points into it.
    static const std::vector<TMessageUnit> units = [] {
        const std::span<const TMessageUnit> app = QXAppMessageUnits::All();
        std::vector<TMessageUnit> all(app.begin(), app.end());
        all.insert(all.end(), {
                                  {"NVFopReport", NVFopReport::MessageCatalogue},
                              });
        return all;
    }();
    return units;
}

} // namespace ReportsMessageUnits
