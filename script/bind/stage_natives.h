// What the rules drive and read of the arena and the announcers: the prop
// byte, the presentation flag, the arena level and its ramp, the prop mode
// and its target (mode 6), the arena feature scene's variants, the active
// overlay elements' values, and the line sequences of the commentary
// announcer (natives 1544-1555; B 1549-1560) and of the public-address
// announcer (1556-1565; B 1561-1570). The natives only hand their
// arguments on: the arena, the overlays and the announcers own what they
// set. Also the feature scene (703, global 63) and arena-flags (731)
// types, global 71 (the arena prop value) and type 9's row 2. V1 numbering.
// Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr uint32_t SCRIPT_TYPE_FEATURE_SCENE = 703;
constexpr uint32_t SCRIPT_TYPE_ARENA_FLAGS = 731;
constexpr int32_t SCRIPT_FEATURE_VARIANTS_MAX = 6;
constexpr int32_t SCRIPT_ANNOUNCER_COMMENTARY = 0;
constexpr int32_t SCRIPT_ANNOUNCER_PUBLIC_ADDRESS = 1;

// The arena, the overlay elements and the announcers as the natives reach
// them. Null entries do nothing and answer 0, null or level 0.
struct SCRIPT_STAGE_SERVICES {
  void (*Arena_SetPropByte)(uint8_t value) = nullptr;
  int32_t (*Arena_GetPropValue)() = nullptr;
  void (*Arena_SetPresentationFlag)(int32_t flag) = nullptr;
  int32_t (*Arena_GetPresentationFlag)() = nullptr;
  // Presentation telemetry recording, and bit 0 of its record's flags.
  int32_t (*Overlay_IsTelemetryRecording)() = nullptr;
  void (*Overlay_SetTelemetryFlag)() = nullptr;
  float (*Arena_GetLevel)() = nullptr;
  void (*Arena_SetLevel)(float level) = nullptr;
  void (*Arena_RampLevel)(float target, float rate) = nullptr;
  // The arena option off, the front-end setting 2 or configuration key 15
  // at 0: the level then stays at 1.0.
  int32_t (*Arena_IsLevelLocked)() = nullptr;
  int32_t (*Arena_GetPropMode)() = nullptr;
  void (*Arena_SetPropMode)(int32_t mode) = nullptr;
  int32_t (*Arena_GetPropTarget)() = nullptr;
  void (*Arena_SetPropTargets)(int32_t previous, int32_t current, int32_t changed) = nullptr;
  // The word the arena shares with the league's dialogs.
  void (*Arena_SetSharedWord)(int32_t value) = nullptr;
  // The feature scene's variant count (0 while it is not loaded), showing
  // one, and whether one has been shown.
  int32_t (*Arena_GetFeatureVariantCount)() = nullptr;
  void (*Arena_ShowFeatureVariant)(int32_t index) = nullptr;
  int32_t (*Arena_HasShownFeatureVariant)() = nullptr;
  // The overlay element of a key while it is active, null otherwise; its
  // value setters and the value it reports.
  const void* (*Overlay_FindActiveElement)(int32_t key) = nullptr;
  void (*Overlay_SetElementValue)(const void* element, int32_t count, int32_t index, float value) = nullptr;
  void (*Overlay_SetElementValues)(const void* element, float a, float b) = nullptr;
  int32_t (*Overlay_GetElementValue)(const void* element) = nullptr;
  // An announcer's (SCRIPT_ANNOUNCER_*) line sequence: begin (its channels
  // restarted with its line list, the builder cleared, kind -1), hand over,
  // kind, a slot value of the current channel, the extra flag, interrupt,
  // the lines (variant -1: the line-range table chooses), a number, stop.
  void (*Audio_BeginLineSequence)(int32_t announcer) = nullptr;
  void (*Audio_HandOverLineSequence)(int32_t announcer) = nullptr;
  void (*Audio_SetLineSequenceKind)(int32_t announcer, int32_t kind) = nullptr;
  void (*Audio_SetLineSequenceSlot)(int32_t announcer, int32_t value) = nullptr;
  void (*Audio_SetLineSequenceExtra)(int32_t announcer) = nullptr;
  void (*Audio_InterruptAnnouncer)(int32_t announcer) = nullptr;
  void (*Audio_AddSequenceLine)(int32_t announcer, int32_t line, int32_t subject, int32_t variant) = nullptr;
  void (*Audio_AddObjectLine)(int32_t announcer, const void* object, int32_t line, int32_t variant) = nullptr;
  void (*Audio_AddPlayerLine)(int32_t announcer, const void* player, int32_t line, int32_t variant,
                              int32_t extra) = nullptr;
  void (*Audio_AddValueLine)(int32_t announcer, const void* value, int32_t line, int32_t variant,
                             int32_t extra) = nullptr;
  void (*Audio_AddNumberLine)(int32_t announcer, float number) = nullptr;
  void (*Audio_StopLineSequence)(int32_t announcer) = nullptr;
};
// The table is copied; null restores the empty one.
void ScriptBind_SetStageServices(const SCRIPT_STAGE_SERVICES* services);
const SCRIPT_STAGE_SERVICES& ScriptBind_GetStageServices();

// Native 1425: the level x, or 1.0 while the level is locked.
void ScriptBind_SetArenaLevel(float level);
// Native 1426: towards a at (a - level) / b a second, 1.0 when b < 0.01.
void ScriptBind_RampArenaLevel(float target, float seconds);
// Native 1427: the prop mode; asking for 6 while another mode is in force
// raises the helicopter event (deferred). Nothing without the arena's props.
void ScriptBind_SetArenaPropMode(uint8_t mode);
// Natives 1456 and 1457: the arena shared word cleared, then variant index
// (or a draw of the engine's generator modulo the count) of the first six.
void ScriptBind_ShowFeatureVariant(uint8_t index);
void ScriptBind_ShowRandomFeatureVariant();

// Type 9 row 2: the first active element among keys 1, 11, 10 and 9.
int32_t ScriptBind_GetActiveOverlayValue(SCRIPT_VALUE* result, uint32_t index);

void ScriptBind_InstallStageNatives();
// The global functions: 63 (type 703) and 71 (the prop value).
void ScriptBind_FillStageGlobals(SCRIPT_GLOBAL_CALLS* calls);
const SCRIPT_FIELD_ROW* ScriptBind_FindStageTypeRows(uint32_t v1_type, int32_t* count);
