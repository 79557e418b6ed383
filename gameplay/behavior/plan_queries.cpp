#include "gameplay/behavior/plan_queries.h"

#include "gameplay/behavior/behavior_rows.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/behavior/handler_rows.h"
#include "gameplay/behavior/holder_decisions.h"
#include "gameplay/behavior/set_play_rows.h"
#include "gameplay/behavior/set_play_spot_rows.h"

int32_t Behavior_IsRunningMove(GAME_ACTOR* actor) {
  return Behavior_IsTopRow(actor, &Behavior_RequestMoveAtTime) || Behavior_IsTopRow(actor, &BEHAVIOR_HANDLER_ACTION) ||
         Behavior_IsTopRow(actor, &BEHAVIOR_FINISH_ACTION);
}

int32_t Behavior_IsDriveOrMoveOnTop(GAME_ACTOR* actor) {
  return Behavior_IsTopRow(actor, &BEHAVIOR_HANDLER_SET_PLAY) || Behavior_IsTopRow(actor, &Behavior_RequestMoveAtTime);
}

int32_t Behavior_IsRunningCut(GAME_ACTOR* actor) {
  return Behavior_IsTopRow(actor, &BEHAVIOR_SET_PLAY_CUT) || Behavior_IsTopRow(actor, &Behavior_Cut) ? 1 : 0;
}
