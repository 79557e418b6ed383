#include "gameplay/gametype/game_state_steps.h"

#include "gameplay/behavior/live_play_hooks.h"
#include "gameplay/behavior/restart_steps.h"
#include "gameplay/gametype/game_type_rules.h"

namespace game_state_steps_local {

void StepLivePlay() { Behavior_StepLivePlay(); }

int32_t entered_serial = -1;
GAME_ACTOR* stoppage_focus = nullptr;

}  // namespace game_state_steps_local

namespace GSS = game_state_steps_local;

const GAMETYPE_STATE_STEP GAMETYPE_STATE_STEPS[GAMETYPE_STATE_STEP_COUNT] = {
    {7, nullptr, GameState_UpdateTipOff},
    {8, Behavior_ResetInboundRestartStep, GameState_UpdateInboundRestart},
    {10, Behavior_EnterLivePlay, GSS::StepLivePlay},
};

const GAMETYPE_STATE_STEP* GameType_FindStateStep(int32_t state) {
  for (const GAMETYPE_STATE_STEP& row : GAMETYPE_STATE_STEPS)
    if (row.state == state) return &row;
  return nullptr;
}

void GameType_StepCurrentState() {
  const int32_t serial = GameType_GetStateSerial();
  const GAMETYPE_STATE_STEP* row = GameType_FindStateStep(GameType_GetCurrentStateId());
  const bool fresh = serial != GSS::entered_serial;
  GSS::entered_serial = serial;
  if (!row) return;
  if (fresh && row->enter) row->enter();
  // The entry may have changed the state; the step is the current one's.
  if (GameType_GetStateSerial() != serial) return;
  if (row->step) row->step();
}

void GameType_ResetStateSteps() {
  GSS::entered_serial = -1;
  GSS::stoppage_focus = nullptr;
}

GAME_ACTOR* GameType_GetStoppageFocus() { return GSS::stoppage_focus; }
void GameType_SetStoppageFocus(GAME_ACTOR* actor) { GSS::stoppage_focus = actor; }
