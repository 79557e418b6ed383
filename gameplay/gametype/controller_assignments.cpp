#include "gameplay/gametype/controller_assignments.h"

namespace controller_assignments_local {
GAMETYPE_CONTROLLER_ASSIGNMENT_LIST list = {};
}  // namespace controller_assignments_local

GAMETYPE_CONTROLLER_ASSIGNMENT_LIST* GameType_GetControllerAssignmentList() {
  return &controller_assignments_local::list;
}

int32_t GameType_GetDrillRow(int32_t, int32_t*) { return 0; }
