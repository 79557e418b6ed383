/*
 * Moves the game from its current state into the injury stoppage, provided an injury is pending,
 * and tells the presentation last, when focus and state are set.
 */
#include "gameplay/rules/flow/injury_focus.h"

#include "gameplay/gametype/normal/game_state_steps.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/stoppage/injuries.h"
#include "gameplay/rules/flow/rules_game_flow.h"

int32_t Rules_StartInjuryFocus() {
  PLAYER_INJURY_RECORD* injury = Player_GetInjuryRecord();
  if (!injury || !injury->pending) return 0;
  if (const auto set = Rules_GetFlowServices().Script_SetGlobalNumber) set(RULES_INJURY_FOCUS_GLOBAL, 0.0f);
  Rules_GetState()->restart_pending = 0;
  // Must be read before the state changes below, or it would hold 16 instead of the interrupted
  // state.
  injury->caller = GameType_GetCurrentStateId();
  GameType_SetStoppageFocus(injury->actor);
  GameType_SetState(RULES_INJURY_FOCUS_STATE);
  if (const auto post = Rules_GetFlowServices().Presentation_PostInjuryFocusStartEvent) post(injury->actor);
  return 1;
}
