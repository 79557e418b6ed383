#include "gameplay/gametype/normal/game_state_steps.h"

#include "gameplay/ball/flow/game_flow.h"
#include "gameplay/behavior/restarts/live_play_hooks.h"
#include "gameplay/behavior/defence/loose_ball_rows.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/gametype/core/game_type_rules.h"

namespace game_state_steps_local {

// Live play's step: the behaviour side's frame hook, then the loose-ball
// pass over the player list, which sends the computer's players after a
// ball nobody holds.
void StepLivePlay() {
  Behavior_StepLivePlay();
  Actor_ReactToLooseBall();
}

int32_t entered_serial = -1;
GAME_ACTOR* stoppage_focus = nullptr;

}  // namespace game_state_steps_local

namespace GSS = game_state_steps_local;

const GAMETYPE_STATE_STEP GAMETYPE_STATE_STEPS[GAMETYPE_STATE_STEP_COUNT] = {
    {1, nullptr, Ball_FlowStartOfPlay, nullptr},
    {2, nullptr, Ball_FlowBeforeWarmUp, nullptr},
    {3, nullptr, Ball_FlowWarmUp, nullptr},
    {4, nullptr, Ball_FlowPregame, nullptr},
    {7, nullptr, Ball_FlowTip, GameState_UpdateTipOff},
    {8, Behavior_ResetInboundRestartStep, Ball_FlowDeadBall, GameState_UpdateInboundRestart},
    {9, nullptr, Ball_FlowTipReplaced, nullptr},
    {10, Behavior_EnterLivePlay, Ball_FlowLivePlay, GSS::StepLivePlay},
    // Period over: the presentation's hand-over, which the flow's tail waits
    // for (Presentation_HoldsPeriodEnd); the state has no work of its own.
    {12, nullptr, nullptr, nullptr},
    {13, nullptr, Ball_FlowReview, nullptr},
    {14, nullptr, Ball_FlowFreeThrows, nullptr},
    {15, nullptr, Ball_FlowFreeThrows, nullptr},
    {16, nullptr, Ball_FlowClockHeld, nullptr},
    {17, nullptr, Ball_FlowTimeout, nullptr},
    {18, nullptr, Ball_FlowStoppage, nullptr},
};

const GAMETYPE_STATE_STEP* GameType_FindStateStep(int32_t state) {
  for (const GAMETYPE_STATE_STEP& row : GAMETYPE_STATE_STEPS)
    if (row.state == state) return &row;
  return nullptr;
}

namespace game_state_steps_local {
// The current state's row: its enter on the state's first step, then its
// flow (when asked) and its step; a part that changed the state ends the row.
void StepRow(bool with_flow) {
  const int32_t serial = GameType_GetStateSerial();
  const GAMETYPE_STATE_STEP* row = GameType_FindStateStep(GameType_GetCurrentStateId());
  const bool fresh = serial != GSS::entered_serial;
  GSS::entered_serial = serial;
  if (!row) return;
  if (fresh && row->enter) row->enter();
  if (GameType_GetStateSerial() != serial) return;
  if (with_flow && row->flow) row->flow();
  if (GameType_GetStateSerial() != serial) return;
  if (row->step) row->step();
}
}  // namespace game_state_steps_local

void GameType_StepCurrentState() { GSS::StepRow(true); }

void GameType_StepStateBehaviours() { GSS::StepRow(false); }

void GameType_ResetStateSteps() {
  GSS::entered_serial = -1;
  GSS::stoppage_focus = nullptr;
}

GAME_ACTOR* GameType_GetStoppageFocus() { return GSS::stoppage_focus; }
void GameType_SetStoppageFocus(GAME_ACTOR* actor) { GSS::stoppage_focus = actor; }
