#include "gameplay/behavior/stoppage_rows.h"

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/actors/restart_placement.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/ball_actor_anim.h"
#include "gameplay/behavior/launch_support.h"
#include "gameplay/rules/rules_court.h"
#include "gameplay/rules/rules_state.h"

namespace stoppage_rows_local {

constexpr float kInsideX = 731.52f;
constexpr float kInsideZ = 1402.08f;
constexpr float kOutX = 822.96f;
constexpr float kPlaceX = 121.92f, kPlaceXSpan = 640.08f;
constexpr float kPlaceZ = 853.44f, kPlaceZSpan = 421.005f;
constexpr float kFaceZ = 489.585f;
constexpr float kIdleMin = 2.0f, kIdleSpan = 3.0f;

}  // namespace stoppage_rows_local

namespace SRL = stoppage_rows_local;

const BEHAVIOR_DESC BEHAVIOR_OFF_COURT_WANDER = {Behavior_UpdateOffCourtWander, nullptr, 0, &BEHAVIOR_OFF_COURT_WANDER};

int32_t Behavior_UpdateOffCourtWander(GAME_ACTOR* a, void* params) {
  if (!a || !a->physics || !a->controller) return BEHAVIOR_STAY;
  a->controller->stick_magnitude = 0.0f;
  const float* p = a->physics->position;
  if (std::fabs(p[0]) <= SRL::kInsideX && std::fabs(p[2]) <= SRL::kInsideZ) {
    const float out[4] = {p[0] < 0.0f ? -SRL::kOutX : SRL::kOutX, 0.0f, p[2], 1.0f};
    Rules_SteerActorTo(a, out, 1.0f, 0.0f, 0);
    return BEHAVIOR_STAY;
  }
  const bool busy = a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
  if (busy) return BEHAVIOR_STAY;
  float timer = Behavior_GetWordFloat(params, 0) - GameTimer_GetLastStep();
  if (timer <= 0.0f) timer = SRL::kIdleMin + SRL::kIdleSpan * Behavior_LaunchRandom();
  Behavior_SetWordFloat(params, 0, timer);
  return BEHAVIOR_STAY;
}

void Actor_PlaceOffCourt(GAME_ACTOR* actor, int32_t place) {
  if (!actor || !actor->controller || Behavior_FindEntry(actor, &BEHAVIOR_OFF_COURT_WANDER)) return;
  ACTOR_CONTROLLER* c = actor->controller;
  c->assist_flags |= BEHAVIOR_OFF_COURT_CONTROL_FLAG;
  c->buttons = 0;
  c->stick_magnitude = 0.0f;
  if (actor->anim_state) actor->anim_state->flag_word1 = actor->anim_state->flag_word2 = 0;
  if (place && actor->physics) {
    const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
    const float ux = Behavior_LaunchRandom();
    const float sign = (Behavior_LaunchDraw() & 1u) ? -1.0f : 1.0f;
    const float uz = Behavior_LaunchRandom();
    const float x = sign * (SRL::kPlaceX + SRL::kPlaceXSpan * ux);
    const float z = d * (SRL::kPlaceZ + SRL::kPlaceZSpan * uz);
    const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(-x, d * SRL::kFaceZ - z)) & 0xFFFF;
    Actor_PlaceOnSpot(actor, x, z, heading);
    Ball_RestoreActorDefaultAnim(actor);
  }
  Behavior_ClearStack(actor);
  Behavior_Push(actor, &BEHAVIOR_OFF_COURT_WANDER);
}
