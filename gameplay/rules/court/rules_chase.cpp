#include "gameplay/rules/court/rules_chase.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/reactions/ball_reactions.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/practice/lesson_drills.h"

int32_t Rules_TryChaseLooseBall(GAME_ACTOR* actor, GAME_BALL* ball, int32_t mode) {
  if (!actor || !ball || actor->kind != ACTOR_KIND_PLAYER || !actor->behavior_stack || ball->holder == actor)
    return 0;
  // Only a ball the actor may handle (its bit in his mask) is his to chase.
  if (ball->index < 0 || ball->index > 31 || !(actor->move_mask & (1u << ball->index))) return 0;
  if (Behavior_FindEntry(actor, &BEHAVIOR_CHASE_LOOSE_BALL)) return 0;
  auto* p = Behavior_GetParams<BEHAVIOR_CHASE_PARAMS>(Behavior_Push(actor, &BEHAVIOR_CHASE_LOOSE_BALL));
  if (!p) return 0;
  p->ball = ball;
  p->mode = mode;
  Ball_PredictState(ball, p->point, RULES_CHASE_LOOK_AHEAD);
  return 1;
}

GAME_ACTOR* Rules_GetDrillTarget(const GAME_ACTOR* actor) {
  // The lesson's play pairs its players; the counterpart query only reads
  // the actor.
  if (GAME_ACTOR* paired = Rules_GetLessonCounterpart(const_cast<GAME_ACTOR*>(actor))) return paired;
  const TEAM_GAME_RECORD* other = actor && actor->team ? actor->team->opponent : nullptr;
  return other ? other->first_player : nullptr;
}
