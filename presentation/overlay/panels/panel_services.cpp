/*
 * Keeps the one shared services table, whose entries start null.
 */
#include "presentation/overlay/panels/panel_services.h"

namespace panel_services_local {
OVERLAY_PANEL_SERVICES services;
}

OVERLAY_PANEL_SERVICES& Overlay_GetPanelServices() { return panel_services_local::services; }
