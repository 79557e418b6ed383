#include "gameplay/gametype/actor_idle.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/teamai/one_shot_state.h"

int32_t GameType_StartActorIdle(GAME_ACTOR* actor, int32_t forced) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return 0;
  if (!forced && (s->state_flags & ANIM_STATE_MOVE_LOCK)) return 0;
  // No idle found: a holder lets the ball go and asks again, and again
  // none is found.
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball && ball->holder == actor) Ball_ReleaseFromHolder(ball, 8);
  return 0;
}

int32_t GameType_IsActorInSpecialAnim(const GAME_ACTOR*) { return 0; }

int32_t GameType_IsInScriptedState(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  if (GameType_IsActorInSpecialAnim(actor) || TeamAI_IsScriptedOneShot(actor)) return 1;
  const int32_t c = Anim_GetStateCategory(actor);
  return c == 0x40 || c == 0x41 ? 1 : 0;
}
// No game type has an animation to play.
int32_t GameType_PlayActorAnim(GAME_ACTOR* actor, int32_t, uint32_t, float speed) {
  if (actor && actor->physics && speed > 0.0f) actor->physics->game_type_speed = speed;
  return 0;
}

float GameType_GetActorAnimSpeed(const GAME_ACTOR* actor) {
  return actor && actor->physics ? actor->physics->game_type_speed : 0.0f;
}
