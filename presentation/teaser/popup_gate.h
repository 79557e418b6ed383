// The gate every in-game popup about a player's goals asks before it shows
// anything for an on-court player actor: 1 when the broadcast may put one
// up now. The inputs the program has no module for come through
// POPUP_GATE_SERVICES; a null entry answers as a quiet world (no restore,
// no replay, popups on, no user setup word, no situation). Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct POPUP_GATE_SERVICES {
  int32_t (*Arena_IsStateRestored)() = nullptr;
  int32_t (*Replay_IsInstantReplayActive)() = nullptr;
  int32_t (*Replay_IsReelInPhase6)() = nullptr;
  int32_t (*MultiAnim_GetModeWord)() = nullptr;
  // The match's popup-off word of the actor's side.
  int32_t (*Main_IsPopupOffForActor)(GAME_ACTOR* actor) = nullptr;
  int32_t (*GameMode_GetUserSetupWord14)(int32_t user_slot) = nullptr;
  int32_t (*GameType_GetCurrentStateId)() = nullptr;
  // The rules state's flag word (bits 1 and 2: the dead-ball flags).
  uint32_t (*Rules_GetFlagWord)() = nullptr;
  int32_t (*Player_QuerySituation)(GAME_ACTOR* actor, int32_t query) = nullptr;
  int32_t (*MultiAnim_IsFocusPlayer)(GAME_ACTOR* actor) = nullptr;
};
void Presentation_SetPopupGateServices(const POPUP_GATE_SERVICES* services);  // null: none
const POPUP_GATE_SERVICES& Presentation_GetPopupGateServices();

int32_t Presentation_IsPlayerPopupAllowed(GAME_ACTOR* actor);
