#include "reports/ReportsRegistration.h"

#include "app/QXExports.h"
#include "reports/FAnalisi.h"

namespace ReportsRegistration {

void RegisterAll() {
    // each report unit adds its registration here
    QXExports::RegisterGameView(TQXGameView::Analysis, FAnalisi::ShowAnalysis);
}

} // namespace ReportsRegistration
