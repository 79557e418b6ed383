/*
 * Keeps one service table in static storage: the setter copies the caller's struct into it, and
 * the getter returns a reference that sees later changes.
 */
#include "league/roster/roster_operation_services.h"

namespace roster_operation_services_local {
ROSTERDATA_OPERATION_SERVICES services = {};
}

void RosterData_SetOperationServices(const ROSTERDATA_OPERATION_SERVICES* services) {
  roster_operation_services_local::services = services ? *services : ROSTERDATA_OPERATION_SERVICES{};
}

const ROSTERDATA_OPERATION_SERVICES& RosterData_GetOperationServices() {
  return roster_operation_services_local::services;
}
