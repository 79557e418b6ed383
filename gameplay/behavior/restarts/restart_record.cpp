#include "gameplay/behavior/restarts/restart_record.h"

namespace restart_record_local {
BEHAVIOR_RESTART_RECORD record = {};
}  // namespace restart_record_local

BEHAVIOR_RESTART_RECORD* Behavior_GetRestartRecord() { return &restart_record_local::record; }
void Behavior_ResetRestartRecord() { restart_record_local::record = BEHAVIOR_RESTART_RECORD{}; }
