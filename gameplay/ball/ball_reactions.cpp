/*
 * Supplies the defence with steal requests, a test for a loose ball and a straight-line forecast
 * of an actor's ground position.
 */
#include "gameplay/ball/ball_prediction.h"
#include "gameplay/ball/ball_reactions.h"

#include "gameplay/actors/reaction_requests.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/game_ball.h"

int32_t Ball_StartStealRequest(GAME_ACTOR* holder, GAME_ACTOR* stealer) {
  // The argument order turns round here: the stealer files the request, while the variant is the
  // holder's.
  return Actor_FileReactionRequest(stealer, holder, Anim_GetChoiceVariant(holder), 1, BALL_REACTION_STEAL);
}

int32_t Ball_AllowsSave(const GAME_BALL* ball) { return ball && ball->state != 0 && !ball->holder ? 1 : 0; }

int32_t Ball_TryTurnToward(GAME_ACTOR*, const void*, int32_t, int32_t) { return 0; }

int32_t Actor_StepToPoint(GAME_ACTOR*, const float*, int32_t, int32_t) { return 0; }

void Ball_PredictActorSpot(float out[4], const GAME_ACTOR* actor, float seconds) {
  if (!out) return;
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
  if (!actor || !actor->physics) return;
  // Only the upper end is limited, so 2.5 s counts as 1 s and negative seconds look backwards.
  const float t = seconds < 1.0f ? seconds : 1.0f;
  out[0] = actor->physics->position[0] + actor->physics->velocity[0] * t;
  out[2] = actor->physics->position[2] + actor->physics->velocity[2] * t;
}
