#include "controls/NVXDialogService.h"

#include "controls/NVXStandardDialogService.h"

namespace {

std::shared_ptr<TNVXDialogService>& Installed() {
    static std::shared_ptr<TNVXDialogService> service;
    return service;
}

} // namespace

TNVXDialogService& TNVXDialogService::Current() {
    if (const auto& installed = Installed()) return *installed;
    static TNVXStandardDialogService standard;
    return standard;
}

std::shared_ptr<TNVXDialogService> TNVXDialogService::SetCurrent(std::shared_ptr<TNVXDialogService> service) {
    std::swap(Installed(), service);
    return service;
}
