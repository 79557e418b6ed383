// What the quarter-break and end-of-game states ask of modules above the
// presentation or not built yet: the promo panel, scorebug, clipboard,
// telemetry and player-of-the-game pages of the overlays, the director's
// requests, the mix bus, music and ceremony audio, the online machines, the
// shell's screen fade, the ceremony behaviours and the rules' ceremony test.
// The shell fills what exists; an empty entry answers as a world without
// that module: no promo, no panel open, nothing busy, every online sync
// point reached, no telemetry, no player of the game. Main thread only.
#pragma once
#include <cstdint>

struct OVERLAY_ELEMENT;
struct PLAYERDATA;

struct FLOW_BREAK_SERVICES {
  // The promo panel and its schedule record.
  int32_t (*Overlay_CanShowPromo)() = nullptr;
  const void* (*Overlay_GetCurrentPromoRecord)() = nullptr;
  void (*Overlay_RequestPromoPanel)(const void* record, int32_t kind) = nullptr;
  void (*Overlay_FinishPromoPanel)() = nullptr;
  void (*Overlay_StartPromoPanel)(const void* record, int32_t kind) = nullptr;
  int32_t (*Overlay_IsPromoPanelIdle)() = nullptr;     // empty: idle
  int32_t (*Overlay_IsPromoPanelPending)() = nullptr;
  void (*Overlay_CancelPromoPanel)() = nullptr;
  // The wipes and portrait packages let go for the commercial and loaded
  // again after it.
  void (*Overlay_ReleaseBreakResources)() = nullptr;
  void (*Overlay_ReloadBreakResources)() = nullptr;
  // The scorebug registered for a key, its busy test, hold and visibility.
  OVERLAY_ELEMENT* (*Overlay_GetActiveElement)(int32_t key) = nullptr;
  int32_t (*Overlay_IsScorebugBusy)() = nullptr;
  void (*Overlay_SetScorebugHold)(int32_t on) = nullptr;
  int32_t (*Overlay_GetScorebugFlag)() = nullptr;
  void (*Overlay_HideScorebug)() = nullptr;
  // A presentation text's value for an element's text parameter; empty: 0.
  uint32_t (*Overlay_GetPresentationText)(int32_t text) = nullptr;
  int32_t (*Overlay_IsSubstitutionPanelOff)() = nullptr;
  int32_t (*Overlay_HasClipboardSelection)() = nullptr;
  void (*Overlay_ClearClipboardSelections)() = nullptr;
  void (*Overlay_KickPresentationFlow)() = nullptr;
  // The break (kind 6) and end-of-game (kind 5) telemetry records; null
  // while telemetry does not record.
  uint8_t* (*Overlay_GetSparkTelemetryRecord)() = nullptr;
  uint8_t* (*Overlay_GetEndTelemetryRecord)() = nullptr;
  // The player-of-the-game record and its panel.
  const PLAYERDATA* (*Overlay_GetPlayerOfTheGame)() = nullptr;
  int32_t (*Overlay_IsPogPanelActive)() = nullptr;
  void (*Presentation_SetSceneValue)(OVERLAY_ELEMENT* element, uint32_t name, int32_t value) = nullptr;
  // An overlay package by its name hash (the end-of-game package).
  void (*Overlay_LoadPackage)(uint32_t name) = nullptr;
  void (*Overlay_UnloadPackage)(uint32_t name) = nullptr;
  void (*FrontEnd_ShowPlayerOfTheGame)() = nullptr;

  // The virtual director.
  void (*Camera_StartDirectorRequest)(int32_t request, int32_t a, int32_t b) = nullptr;
  void (*Camera_ClearReplayRequest)() = nullptr;
  void (*Camera_RequestReplay)(int32_t kind, int32_t a, int32_t b) = nullptr;
  int32_t (*Camera_IsDirectorReplayFlagSet)() = nullptr;
  void (*Camera_ClearDirectorReplayTarget)() = nullptr;

  // Audio.
  void (*Audio_SetMixBusFlag)(int32_t on) = nullptr;
  void (*Audio_FadeOutMusic)(float seconds) = nullptr;
  // From (negative: the current level) to the level over the seconds.
  void (*Audio_FadeMixLevel)(float from, float to, float seconds) = nullptr;
  void (*Audio_OpenCeremonyBank)() = nullptr;
  void (*Audio_CloseCeremonyBank)() = nullptr;
  int32_t (*Audio_IsCeremonyBankBusy)() = nullptr;
  void (*Audio_UpdateCeremony)(float dt) = nullptr;

  // Online play: sync point 0 and the lock-step. Empty: offline.
  int32_t (*Online_IsSyncPointReached)(int32_t point) = nullptr;  // empty: reached
  void (*Online_ConsumeSyncPoint)(int32_t point) = nullptr;
  void (*Online_UnsynchronizeMachines)() = nullptr;

  // The shell.
  void (*Main_EnableScreenFade)(int32_t on) = nullptr;
  int32_t (*Main_IsNoControllerActive)() = nullptr;
  const void* (*Main_FindNextGamePlayerOtherId)(const void* player) = nullptr;

  // The trophy ceremony's behaviours and the rules' ceremony test.
  int32_t (*ScriptBind_IsTrophyCeremonyDue)() = nullptr;
  void (*Behavior_SetTrophyRecipient)() = nullptr;
  void (*Behavior_StartCeremony)(int32_t kind) = nullptr;
  void (*Behavior_EndCeremony)() = nullptr;
  int32_t (*Actor_IsCeremonyTimerRunning)() = nullptr;
  void (*Actor_PushCeremonyBehaviour)() = nullptr;

  // The era value of the current historic matchup (9 and above the latest
  // era); empty: 0.
  int32_t (*GameMode_GetHistoricEraValue)() = nullptr;
};
void Flow_SetBreakServices(const FLOW_BREAK_SERVICES* services);  // null: none
const FLOW_BREAK_SERVICES& Flow_GetBreakServices();

// A historic game (play type 8) and the era value of its matchup.
int32_t Flow_IsHistoricGame();
int32_t Flow_GetHistoricEra();
// The empty world's answers of the entries a state waits on.
int32_t Flow_IsOnlineSyncPointReached(int32_t point);
int32_t Flow_IsPromoPanelIdle();
