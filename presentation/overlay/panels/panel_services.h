// What the broadcast data panels ask of the rest of the program: the
// online input table, the rule system's notices, portraits, sounds and
// the telemetry counters. A null entry answers as nothing pressed, no
// user, nothing busy; its action does nothing. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

struct OVERLAY_PANEL_SERVICES {
  // The synchronised input table (controller slots 0..9).
  uint32_t (*Online_GetInputPressed)(int32_t slot) = nullptr;
  int32_t (*Online_IsControllerSlotFree)(int32_t slot) = nullptr;
  int32_t (*Online_IsSlotBusy)(int32_t slot) = nullptr;
  void (*Online_JoinSlot)(int32_t slot) = nullptr;
  // The UI runtime's update of a scene element with one event.
  void (*VelkoMenu_UpdateSceneElements)(uint32_t element, uint32_t event) = nullptr;
  // A team's score (team stat 55), side 0 home.
  float (*Stat_GetTeamScore)(int32_t side) = nullptr;
  // The substitution panel's outside words.
  int32_t (*Career_IsMatchStartChecked)() = nullptr;
  int32_t (*Replay_IsCaptureListOpen)() = nullptr;
  int32_t (*Rules_IsMatchOver)() = nullptr;
  // The rule system hears whether the panel shows (1) or not (0).
  void (*Script_NotifySubstitutionPanel)(int32_t shown) = nullptr;
  void (*Overlay_RequestPortrait)(const PLAYERDATA* player) = nullptr;
  void (*Audio_PlayNamedSound)(uint32_t name_hash) = nullptr;
  // Any user's confirm-class press this frame.
  int32_t (*Online_IsAnyConfirmPressed)() = nullptr;
  // The rules' acceptance of a notice's side and the other side's check.
  int32_t (*Rules_AcceptsNoticeSide)(int32_t team) = nullptr;
  int32_t (*Rules_CheckOtherSide)(int32_t team) = nullptr;
  // The flag word of a side's coaching record (side 0 home, 1 away).
  uint32_t (*Overlay_GetSideCoachingFlags)(int32_t side) = nullptr;
  // Controller hints: the highlight reel's phase (6 plays), whether a slot
  // may cycle its camera preset, the active gameplay camera style's text.
  int32_t (*Replay_GetReelPhase)() = nullptr;
  int32_t (*Camera_MayCycleControllerPreset)(int32_t slot) = nullptr;
  uint32_t (*Camera_GetGameplayStyleText)() = nullptr;
  // The clock glow: the camera module's scene hook list, the next match's
  // venue id, the matchup index, the glow scene and its lighting.
  int32_t (*Camera_HasSceneHooks)() = nullptr;
  void (*Camera_AddSceneHook)(void (*hook)(), int32_t priority) = nullptr;
  void (*Camera_RemoveSceneHook)(void (*hook)()) = nullptr;
  int32_t (*GameMode_GetNextVenueId)() = nullptr;
  int32_t (*GameMode_GetMatchupIndex)() = nullptr;
  int32_t (*CourtEval_IsDrillRunning)() = nullptr;
  int32_t (*Rules_HasHintTable)() = nullptr;
  int32_t (*Overlay_IsClipboardBlocked)() = nullptr;
  // The camera module renders the glow scene with the given draw.
  void (*Camera_RenderGlowScene)(void (*draw)()) = nullptr;
  // The glow scene's model drawn at a basket (side 0, 1).
  void (*Overlay_DrawGlowModel)(void* scene, int32_t side) = nullptr;
  int32_t (*VelkoMenu_IsWidescreen)() = nullptr;
  // The play-call card: the set-play module's call, its shown flag and the
  // play's name text (null none).
  int32_t (*SetPlay_HasPlayCall)() = nullptr;
  int32_t (*SetPlay_IsCallShown)() = nullptr;
  const void* (*SetPlay_GetCallName)() = nullptr;
  // The highlight-reel watch: the current reel's state and flag, its start
  // over, its stop.
  int32_t (*Replay_GetReelState)() = nullptr;
  int32_t (*Replay_GetReelFlag)() = nullptr;
  void (*Replay_RestartReel)() = nullptr;
  int32_t (*Replay_IsReelStopped)() = nullptr;
  // The player spotlight: its scene resource, the camera's spotlight
  // settings, the player's mark, the scene's draw at the anchor inside the
  // view, a node scale of the card's model, the user's colour and the
  // card's three player fractions (each outside [0, 1] when absent).
  void* (*VelkoMenu_FindUiResource)(uint32_t name, uint32_t type) = nullptr;
  void (*Camera_SetSpotlight)(const PLAYERDATA* player, float fade) = nullptr;
  void (*Camera_RestoreSpotlight)() = nullptr;
  void (*Actor_MarkPlayer)(const PLAYERDATA* player, uint32_t flag, int32_t on) = nullptr;
  void (*Overlay_DrawSpotlightScene)(void* scene, float time, float x, float y, float scale) = nullptr;
  void (*Overlay_ScaleModelNode)(uint32_t model_key, uint32_t node, float scale) = nullptr;
  uint32_t (*Overlay_GetUserColour)(int32_t slot) = nullptr;
  void (*Overlay_GetSpotlightFractions)(const PLAYERDATA* player, float out[3]) = nullptr;
  // The broadcast messages: the statistics engine's message queue, the
  // game settings' milestone thresholds, the rebound message's tests and
  // the milestone handed to the scorebug of key 2.
  void (*Stats_ExpireAllMessages)() = nullptr;
  void (*Stats_ExpireDueMessages)() = nullptr;
  void (*Stats_PostMessage)(int32_t message) = nullptr;
  int32_t (*GameMode_GetMilestonePoints)() = nullptr;
  int32_t (*GameMode_GetMilestoneLead)() = nullptr;
  int32_t (*GameMode_IsLocalVariant)(int32_t variant) = nullptr;
  int32_t (*GameType_IsDunkContest)() = nullptr;
  // The last rebounder is a user's player holding the ball and not excluded.
  int32_t (*Rules_IsUserReboundHeld)() = nullptr;
  void (*Overlay_HandScorebugMilestone)(int32_t milestone) = nullptr;
};

OVERLAY_PANEL_SERVICES& Overlay_GetPanelServices();
