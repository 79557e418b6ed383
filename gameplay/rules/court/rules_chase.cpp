#include "gameplay/rules/court/rules_chase.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/reactions/ball_reactions.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/practice/lesson_drills.h"
#include "engine/math/hypot.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/decisions/off_ball_routes.h"
#include "gameplay/rules/state/rules_state.h"

int32_t Rules_TryChaseLooseBall(GAME_ACTOR* actor, GAME_BALL* ball, int32_t mode) {
  if (!actor || !ball || actor->kind != ACTOR_KIND_PLAYER || !actor->behavior_stack || ball->holder == actor)
    return 0;
  // Only a ball the actor may handle (its bit in his mask) is his to chase.
  if (ball->index < 0 || ball->index > 31 || !(actor->move_mask & (1u << ball->index))) return 0;
  if (Behavior_FindEntry(actor, &BEHAVIOR_CHASE_LOOSE_BALL)) return 0;
  float point[4];
  Ball_PredictState(ball, point, RULES_CHASE_LOOK_AHEAD);
  // In the passes that weigh a player against the others (option bit 0,
  // the loose-ball passes of live play) an attacker leaves the ball to a
  // defender who stands nearer the point it will be at: the offence's
  // players who are not crashing stay out of a long rebound instead of all
  // running after it.
  if ((mode & 1) && actor->team && actor->team == Rules_GetState()->offence && actor->physics) {
    const float l = Util_Hypot(actor->physics->position[0] - point[0], actor->physics->position[2] - point[2]);
    if (!Behavior_MayAttackerChaseLooseBall(ball, actor, point, l)) return 0;
  }
  auto* p = Behavior_GetParams<BEHAVIOR_CHASE_PARAMS>(Behavior_Push(actor, &BEHAVIOR_CHASE_LOOSE_BALL));
  if (!p) return 0;
  p->ball = ball;
  p->mode = mode;
  for (int32_t k = 0; k < 4; ++k) p->point[k] = point[k];
  return 1;
}

GAME_ACTOR* Rules_GetDrillTarget(const GAME_ACTOR* actor) {
  // The lesson's play pairs its players; the counterpart query only reads
  // the actor.
  if (GAME_ACTOR* paired = Rules_GetLessonCounterpart(const_cast<GAME_ACTOR*>(actor))) return paired;
  const TEAM_GAME_RECORD* other = actor && actor->team ? actor->team->opponent : nullptr;
  return other ? other->first_player : nullptr;
}
