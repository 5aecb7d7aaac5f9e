#include "reports/ReportsRegistration.h"

#include "app/QXExports.h"
#include "reports/FCronologiaPartita.h"

namespace ReportsRegistration {

void RegisterAll() {
    // each report unit adds its registration here
    QXExports::RegisterGameView(TQXGameView::Chronology, [](const TQXGameViewRequest& request) {
        FCronologiaPartita::ShowCronologia(request.Parent, request.Game, request.PartitaPath);
    });
}

} // namespace ReportsRegistration
