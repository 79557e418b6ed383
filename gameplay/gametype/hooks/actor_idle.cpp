#include "gameplay/gametype/hooks/actor_idle.h"

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/reactions/reaction_tags.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/states/one_shot_state.h"

namespace actor_idle_local {

constexpr float kEventAge = 2.0f;

int32_t InOffenceBackCourt(const GAME_ACTOR* actor) {
  if (!actor->physics) return 0;
  const float dir = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  return actor->physics->position[2] * dir <= 0.0f ? 1 : 0;
}

}  // namespace actor_idle_local

namespace AIL = actor_idle_local;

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

int32_t GameType_IsActorAvailable(const GAME_ACTOR* actor) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || !actor->team) return 0;
  const int32_t slot = Actor_GetCourtSlot(actor);
  return slot >= 1 && slot <= 5 && !GameType_IsActorInSpecialAnim(actor) ? 1 : 0;
}

int32_t GameType_TestIdleAfterEvent(const GAME_ACTOR* actor, int32_t mode) {
  if (!GameType_IsActorAvailable(actor) || !AIL::InOffenceBackCourt(actor)) return 0;
  const auto newest = GameType_GetReactionWorld().Replay_GetNewestShotOutcome;
  REACTION_SHOT_OUTCOME e{};
  if (!newest || !newest(&e) || e.age >= AIL::kEventAge) return 0;
  return (e.made != 0) == (mode != 0) ? 1 : 0;
}

int32_t GameType_TestActorIdle(const GAME_ACTOR* actor) {
  if (!GameType_IsActorAvailable(actor) || !AIL::InOffenceBackCourt(actor)) return 0;
  return CourtEval_IsDrillFlag100Clear() && GameType_GetDrillActor(actor->team) == actor ? 1 : 0;
}
