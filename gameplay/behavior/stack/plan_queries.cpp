#include "gameplay/behavior/stack/plan_queries.h"

#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/offence/handler_rows.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/behavior/offence/set_play_spot_rows.h"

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
