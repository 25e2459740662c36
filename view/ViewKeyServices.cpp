/*
 * Holds the one set of key services that the views share; setting it overwrites every entry, so a
 * caller must pass the complete set.
 */
#include "view/ViewKeyServices.h"
#include "platform/Hooks.h"

namespace {
ViewKeyServices s_services;
const ListedHook kViewKeyServicesListed("SetViewKeyServices", "view/ViewKeyServices.h", s_services, [](const auto& h) {
    return h.typeChar != nullptr && h.showObjectData != nullptr && h.addZoomRect != nullptr &&
           h.editDocumentTexts != nullptr;
});
} // namespace

void SetViewKeyServices(const ViewKeyServices& services) { s_services = services; }

const ViewKeyServices& GetViewKeyServices() { return s_services; }
