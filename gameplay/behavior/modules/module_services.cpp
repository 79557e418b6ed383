#include "gameplay/behavior/modules/module_services.h"

namespace module_services_local {
BEHAVIOR_MODULE_SERVICES services{};
}  // namespace module_services_local

namespace msl = module_services_local;

void Behavior_SetModuleServices(const BEHAVIOR_MODULE_SERVICES* services) {
  msl::services = services ? *services : BEHAVIOR_MODULE_SERVICES{};
}
const BEHAVIOR_MODULE_SERVICES& Behavior_GetModuleServices() { return msl::services; }

void Behavior_RaiseScriptEvent(int32_t event) {
  if (msl::services.ScriptBind_RaiseGameEvent) msl::services.ScriptBind_RaiseGameEvent(event);
}
float Behavior_GetCrowdMomentum() { return msl::services.Crowd_GetMomentum ? msl::services.Crowd_GetMomentum() : 0.0f; }
void Behavior_RaiseScriptEventEx(int32_t event) {
  if (msl::services.ScriptBind_RaiseGameEventEx) msl::services.ScriptBind_RaiseGameEventEx(event);
}
int32_t Behavior_IsOnlineGame() {
  return msl::services.Online_IsGameInProgress && msl::services.Online_IsGameInProgress() ? 1 : 0;
}
int32_t Behavior_IsSyncPointReached(int32_t point) {
  return !msl::services.Online_IsSyncPointReached || msl::services.Online_IsSyncPointReached(point) ? 1 : 0;
}
void Behavior_ConsumeSyncPoint(int32_t point) {
  if (msl::services.Online_ConsumeSyncPoint) msl::services.Online_ConsumeSyncPoint(point);
}
void Behavior_SignalSyncPoint(int32_t point) {
  if (msl::services.Online_SignalSyncPoint) msl::services.Online_SignalSyncPoint(point);
}
