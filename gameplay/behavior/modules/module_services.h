// What the behaviour modules ask of the layers above gameplay: the script
// bindings' game events and presentation value, the online game and its
// sync points, the presentation's generic props, the overlay's telemetry
// counters and sorted rows, the arena's crowd cues and the player model's
// height scale.
// The shell fills the table at start-up (Behavior_SetModuleServices); a
// null entry answers as a world without that layer: no rule listens to an
// event, the script gives no value, no online game runs and every sync
// point counts as reached, no prop, telemetry or overlay row exists, no
// crowd cue starts, the crowd's momentum is 0 and the pose matrices keep
// their scale. Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct PLAYERDATA;

struct BEHAVIOR_MODULE_SERVICES {
  void (*ScriptBind_RaiseGameEvent)(int32_t event);
  void (*ScriptBind_RaiseGameEventEx)(int32_t event);
  // The script value the presentation variants start from; -1 none.
  int32_t (*ScriptBind_GetPresentationValue)();
  int32_t (*Online_IsGameInProgress)();
  int32_t (*Online_IsSyncPointReached)(int32_t point);
  void (*Online_ConsumeSyncPoint)(int32_t point);
  void (*Online_SignalSyncPoint)(int32_t point);
  void (*Presentation_CreateGenericProp)(int32_t slot);
  void (*Presentation_DestroyGenericProp)(int32_t slot);
  int32_t (*Overlay_IsTelemetryRecording)();
  // The telemetry record's counter block (at least 18 bytes); null none.
  uint8_t* (*Overlay_GetPlayCallTelemetryRecord)();
  void (*Crowd_SetCueValue)(int32_t value);
  void (*Crowd_StartCue)(int32_t zero, int32_t cue, const float position[4], int32_t second_cue);
  // The crowd's momentum level, 0..1.
  float (*Crowd_GetMomentum)();
  // Multiplies the nine components by the player's height scale.
  void (*PlayerModel_ScaleByHeight)(const PLAYERDATA* player, KZMATRIX* matrix);
  // The presentation's special mode, in which no presentation variant B
  // is picked.
  int32_t (*Presentation_IsSpecialMode)();
  // The current overlay row table (16-byte rows sorted by their first
  // word; null none) and the key of the current presentation subject (0
  // none).
  const uint32_t* (*Overlay_GetSortedRows)(int32_t* count);
  int32_t (*Overlay_GetSubjectKey)(uint32_t* key);
  // The match's per-player settings of a side (six words; null none).
  const int32_t* (*Main_GetGamePlayerExtra)(int32_t side, int32_t position);
};
// The table is copied; null restores the world without those layers.
void Behavior_SetModuleServices(const BEHAVIOR_MODULE_SERVICES* services);
const BEHAVIOR_MODULE_SERVICES& Behavior_GetModuleServices();

// The entries as the modules call them, each with its empty-world answer.
void Behavior_RaiseScriptEvent(int32_t event);
// 0 without a crowd.
float Behavior_GetCrowdMomentum();
void Behavior_RaiseScriptEventEx(int32_t event);
int32_t Behavior_IsOnlineGame();
int32_t Behavior_IsSyncPointReached(int32_t point);
void Behavior_ConsumeSyncPoint(int32_t point);
void Behavior_SignalSyncPoint(int32_t point);
