#include "view/ViewKeyServices.h"
#include "platform/Hooks.h"

namespace {
ViewKeyServices s_services;
[[maybe_unused]] const bool kViewKeyServicesListed = ListHook(
    "SetViewKeyServices", "view/ViewKeyServices.h",
    [] {
        return s_services.typeChar != nullptr && s_services.showObjectData != nullptr &&
               s_services.addZoomRect != nullptr && s_services.editDocumentTexts != nullptr;
    },
    false);
} // namespace

void SetViewKeyServices(const ViewKeyServices& services) { s_services = services; }

const ViewKeyServices& GetViewKeyServices() { return s_services; }
