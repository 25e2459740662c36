#include "view/ViewKeyServices.h"

namespace {
ViewKeyServices s_services;
} // namespace

void SetViewKeyServices(const ViewKeyServices& services) { s_services = services; }

const ViewKeyServices& GetViewKeyServices() { return s_services; }
