#include "gameplay/behavior/restarts/restart_support.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace restart_support {

float Now() { return GameTimer_GetRootSeconds(); }
float Step() { return GameTimer_GetLastStep(); }
int32_t State() { return GameType_GetCurrentStateId(); }
uint32_t Draw() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }
float Random() { return Util_RandomBitsToFloat(Draw()); }

int32_t RawDirection(const TEAM_GAME_RECORD* team) {
  if (!team || !team->court_side) return 0;
  const int32_t d = team->court_side->attack_direction;
  return d > 0 ? 1 : (d < 0 ? -1 : 0);
}
int32_t Direction(const TEAM_GAME_RECORD* team) { return RawDirection(team) < 0 ? -1 : 1; }

GAME_ACTOR* Referee(int32_t index) {
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_REFEREE); a; a = Actor_GetNextOfKind(a)) {
    const STAFF_ACTOR* s = Actor_AsStaff(a);
    if (s && s->kind_index == index) return a;
  }
  return nullptr;
}
GAME_ACTOR* FirstReferee() { return Actor_GetKindHead(ACTOR_KIND_REFEREE); }

void Point(float out[4], float x, float z) {
  out[0] = x;
  out[1] = 0.0f;
  out[2] = z;
  out[3] = 1.0f;
}

void Position(const GAME_ACTOR* actor, float out[4]) {
  out[0] = actor && actor->physics ? actor->physics->position[0] : 0.0f;
  out[1] = 0.0f;
  out[2] = actor && actor->physics ? actor->physics->position[2] : 0.0f;
  out[3] = 1.0f;
}
float Distance(const GAME_ACTOR* actor, const float point[4]) {
  float p[4];
  Position(actor, p);
  return std::sqrt((point[0] - p[0]) * (point[0] - p[0]) + (point[2] - p[2]) * (point[2] - p[2]));
}
int32_t HeadingBetween(const float from[4], const float to[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}
int32_t HeadingTo(const GAME_ACTOR* actor, const float point[4]) {
  float p[4];
  Position(actor, p);
  return HeadingBetween(p, point);
}
int32_t AngleGap(int32_t a, int32_t b) {
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)));
  return d < 0 ? -d : d;
}
int32_t Facing(const GAME_ACTOR* actor) { return actor && actor->physics ? actor->physics->facing : 0; }

void SetStick(GAME_ACTOR* actor, float magnitude) {
  if (actor && actor->controller) actor->controller->stick_magnitude = magnitude;
}
void SetStickAngle(GAME_ACTOR* actor, int32_t angle) {
  if (actor && actor->controller) actor->controller->stick_angle = angle;
}
void SetButtons(GAME_ACTOR* actor, uint32_t bits, int32_t on) {
  if (!actor || !actor->controller) return;
  if (on)
    actor->controller->buttons |= bits;
  else
    actor->controller->buttons &= ~bits;
}
void RequestMove(GAME_ACTOR* actor, int32_t move) {
  if (actor) Behavior_WriteRequestedMove(actor->controller, move);
}
void MarkAssist(GAME_ACTOR* actor, uint32_t bits) {
  if (!actor || !actor->controller) return;
  actor->controller->assist_flags |= bits;
  actor->controller->buttons = 0;
  actor->controller->stick_magnitude = 0.0f;
}
void SetAnimFlags(GAME_ACTOR* actor, uint32_t bits, int32_t on) {
  if (!actor || !actor->anim_state) return;
  if (on)
    actor->anim_state->flag_word1 |= bits;
  else
    actor->anim_state->flag_word1 &= ~bits;
}
int32_t IsLocked(const GAME_ACTOR* actor) {
  return actor && actor->anim_state && (actor->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) ? 1 : 0;
}
void Unlock(GAME_ACTOR* actor) {
  if (actor && actor->anim_state) actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
}
GAME_ACTOR* CurrentHolder() {
  const GAME_BALL* b = Ball_GetCurrentBall();
  return b && !GameMode_IsLocalVariant2() ? b->holder : nullptr;
}

}  // namespace restart_support
