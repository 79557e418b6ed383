/*
 * Moves players by way of two behaviour rows, one that runs to a fixed target and one that spreads
 * out to a sideline, and answers court-position questions for the side on offence. A push function
 * copies its arguments into the new entry's parameter block, and the row's update reads them back
 * on later updates until it returns BEHAVIOR_POP. Depths are z times the attack direction, so one
 * comparison serves both ends of the court.
 */
#include "gameplay/behavior/offence/inbound_moves.h"

#include <cmath>

#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/offence/transition_rows.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"

namespace inbound_moves_local {
float OffenceDirection() { return static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)); }
// Without an actor or physics this yields the origin, still with a fourth component of 1.
void OwnPosition(const GAME_ACTOR* actor, float out[4]) {
  for (int32_t i = 0; i < 3; ++i) out[i] = actor && actor->physics ? actor->physics->position[i] : 0.0f;
  out[3] = 1.0f;
}
constexpr float kSpreadEnd = 609.6f;  // the spread ends this far into the frontcourt
constexpr float kSideline = 762.0f;

// Toward the target at the entry's speed until the actor stands on it.
int32_t UpdateMoveToTarget(GAME_ACTOR* actor, void* params) {
  const auto* p = static_cast<const BEHAVIOR_MOVE_TARGET_PARAMS*>(params);
  if (!actor || !actor->physics || !p) return BEHAVIOR_POP;
  const float speed = p->speed > 0.0f ? p->speed : 1.0f;
  // Every answer other than RULES_STEER_ARRIVED keeps the row, so a steer that has not arrived is
  // tried again on the next update.
  return Rules_SteerActorTo(actor, p->target, speed, 0.0f) == RULES_STEER_ARRIVED ? BEHAVIOR_POP : BEHAVIOR_STAY;
}

// Toward the side's sideline at the spread point's depth, until the actor
// holds the ball or stands more than 609.6 into the frontcourt.
int32_t UpdateSpreadWide(GAME_ACTOR* actor, void* params) {
  const auto* p = static_cast<const BEHAVIOR_SPREAD_PARAMS*>(params);
  if (!actor || !actor->physics || !p || Anim_ActorHoldsBall(actor)) return BEHAVIOR_POP;
  const float d = static_cast<float>(Actor_GetAttackDirection(actor->team));
  if (actor->physics->position[2] * d > kSpreadEnd) return BEHAVIOR_POP;
  // A side of 0 counts as positive and gives x = 762.
  const float side = p->side < 0 ? -1.0f : 1.0f;
  const float target[4] = {side * kSideline, 0.0f, p->point[2], 1.0f};
  const float distance = Util_Hypot(target[0] - actor->physics->position[0], target[2] - actor->physics->position[2]);
  // Speed is taken afresh from the remaining distance, so the player slows as he nears the line:
  // 1.0 at 700 away, 0.5 at 300. Any nonzero steering answer ends the row.
  return Rules_SteerActorTo(actor, target, Behavior_GetMoveSpeed(distance), 0.0f) ? BEHAVIOR_POP : BEHAVIOR_STAY;
}
}  // namespace inbound_moves_local

namespace IML = inbound_moves_local;

// The descriptor's address is the row's identity: the push functions compare or search by it.
const BEHAVIOR_DESC Behavior_MoveToTarget = {IML::UpdateMoveToTarget, nullptr, 0, &Behavior_MoveToTarget};
const BEHAVIOR_DESC Behavior_SpreadWide = {IML::UpdateSpreadWide, nullptr, 0, &Behavior_SpreadWide};

int32_t Behavior_IsInboundPressed() {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball && IML::OffenceDirection() * ball->position[2] > 0.0f ? 1 : 0;
}

// With direction -1, z = -100 gives 100 and answers 1, while z = -200 gives 200 and answers 0.
// Backcourt points come out negative and so answer 1.
int32_t Behavior_IsPointShortOfFrontcourt(const float point[4]) {
  return point && point[2] * IML::OffenceDirection() < 121.92f ? 1 : 0;
}

void Behavior_GetInboundCutTarget(const GAME_ACTOR* actor, float out[4]) {
  if (out) IML::OwnPosition(actor, out);
}
void Behavior_GetBaselineCutTarget(const GAME_ACTOR* actor, float out[4]) {
  if (out) IML::OwnPosition(actor, out);
}

// The bounds are strict: exactly 609.6 gives 0.7, not 1.0.
float Behavior_GetMoveSpeed(float distance) {
  if (distance > 609.6f) return 1.0f;
  if (distance > 304.8f) return 0.7f;
  if (distance > 152.4f) return 0.5f;
  return 0.41f;
}

BEHAVIOR_ENTRY* Behavior_PushMoveToTarget(GAME_ACTOR* actor, const float target[4], const int32_t words[3],
                                          int32_t pressed, float speed, int32_t flag) {
  if (!actor || !target) return nullptr;
  const BEHAVIOR_STACK* s = actor->behavior_stack;
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(actor);
  // An unpinned move already on top is replaced, so repeated calls do not pile up entries; a
  // pinned stack keeps it and gets the new one above.
  if (s && top && top->row == &Behavior_MoveToTarget && !(s->flags & BEHAVIOR_STACK_PINNED)) Behavior_PopOne(actor);
  // A speed of 0 or less asks for one chosen by distance, fixed here for the whole run.
  if (speed <= 0.0f) {
    float here[4];
    IML::OwnPosition(actor, here);
    speed = Behavior_GetMoveSpeed(Util_Hypot(target[0] - here[0], target[2] - here[2]));
  }
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &Behavior_MoveToTarget);
  auto* p = Behavior_GetParams<BEHAVIOR_MOVE_TARGET_PARAMS>(e);
  if (!p) return nullptr;
  for (int32_t i = 0; i < 4; ++i) p->target[i] = target[i];
  for (int32_t i = 0; i < 3; ++i) p->words[i] = words ? words[i] : 0;
  p->pressed = pressed;
  p->speed = speed;
  p->flag = flag;
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushSpreadWide(GAME_ACTOR* actor, const float point[4], int32_t side) {
  // A Behavior_RunLane entry anywhere Behavior_FindEntry finds it blocks the spread, and the
  // caller gets null.
  if (!actor || !point || Behavior_FindEntry(actor, &Behavior_RunLane)) return nullptr;
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &Behavior_SpreadWide);
  auto* p = Behavior_GetParams<BEHAVIOR_SPREAD_PARAMS>(e);
  if (!p) return nullptr;
  for (int32_t i = 0; i < 4; ++i) p->point[i] = point[i];
  p->word = 1;
  p->side = side;
  return e;
}
