#include "view/ViewKeyServices.h"
#include "platform/Hooks.h"

namespace {
ViewKeyServices s_services;
// KVL_STANDIN: the dialogs still to come bind the rest.
[[maybe_unused]] const bool kViewKeyServicesListed = ListHook(
    "SetViewKeyServices", "view/ViewKeyServices.h", [] { return s_services.typeChar != nullptr; }, true);
} // namespace

void SetViewKeyServices(const ViewKeyServices& services) { s_services = services; }

const ViewKeyServices& GetViewKeyServices() { return s_services; }
