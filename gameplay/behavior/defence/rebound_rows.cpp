#include "gameplay/behavior/defence/rebound_rows.h"

#include <algorithm>
#include <cmath>

#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/reactions/reaction_states.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/behavior/defence/rebound_positioning.h"
#include "gameplay/behavior/decisions/team_decisions.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/court/rules_court.h"

const float BEHAVIOR_SAFETY_DEPTH[3] = {701.04f, 914.4f, 1188.72f};

namespace rebound_rows_local {

constexpr int32_t kShotState = 3;
constexpr int32_t kFallingState = 4;
constexpr int32_t kLooseStates[] = {0, 2, 7};
constexpr float kCourtInset = 152.4f;
constexpr float kComingDownHeight = 304.8f;
constexpr float kStopShort = 76.2f;
constexpr float kSlowSpeedSq = 929.03f;
constexpr float kRingNear = 304.8f;
constexpr float kRingFar = 487.68f;
constexpr float kRingSpeed = 0.635f;
constexpr float kUndecidedReach = 182.88f;
constexpr float kGetBackWidth = 365.76f;
constexpr float kSafetyWidth = 426.72f;
constexpr float kSafetySpeed = 0.8f;
constexpr float kArrive = 30.48f;
constexpr float kStraightWithin = 152.4f;

int32_t Stay(GAME_ACTOR*, void*) { return 0; }

bool Loose(const GAME_BALL* ball) {
  return std::find(std::begin(kLooseStates), std::end(kLooseStates), ball->state) != std::end(kLooseStates);
}
// The rebound is over once anyone holds the ball, the ball is dead or
// passed, or play stops.
bool Over(const GAME_BALL* ball) {
  if (ball->holder || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return true;
  return ball->state != kShotState && ball->state != kFallingState && !Loose(ball);
}
// A player in a reaction (a basket's, a whistle's) stands in it: the row
// waits and hands him on only once it is over.
bool Reacting(GAME_ACTOR* a) {
  if (!a || !a->controller || !GameType_IsInReaction(a)) return false;
  a->controller->stick_magnitude = 0.0f;
  return true;
}

const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
float Planar(const float* a, const float* b) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }

void Basket(const GAME_ACTOR* a, float out[4]) {
  out[0] = out[1] = 0.0f;
  out[2] = static_cast<float>(Actor_GetAttackDirection(a->team)) * ACTOR_BASKET_Z;
  out[3] = 1.0f;
}

void Steer(GAME_ACTOR* a, const float spot[4], float magnitude) {
  float e[4] = {spot[0], 0.0f, spot[2], 1.0f};
  Rules_KeepInsideCourt(e, kCourtInset);
  const int32_t mode = Planar(Pos(a), e) >= kStraightWithin ? 1 : 0;
  Rules_SteerActorTo(a, e, magnitude, kArrive, mode);
}

void NoteShot(float* shot_start, const GAME_BALL* ball) {
  if (*shot_start < 0.0f && ball->state == kShotState) *shot_start = ball->state_time;
}
bool ComingDown(const GAME_ACTOR* a, const GAME_BALL* ball, float shot_start) {
  if (ball->velocity[1] < 0.0f && ball->position[1] <= kComingDownHeight) return true;
  return shot_start >= 0.0f && a->behavior_stack &&
         GameTimer_GetRootSeconds() > shot_start + a->behavior_stack->rebound_delay;
}

// The landing point, or the point short of it on the player's side when
// the ball barely moves (his own place when he is that close already).
void ToLanding(float e[4], const GAME_ACTOR* a, const GAME_BALL* ball, const float landing[4]) {
  const float vx = ball->velocity[0], vz = ball->velocity[2];
  if (vx * vx + vz * vz >= kSlowSpeedSq) {
    std::copy(landing, landing + 4, e);
  } else if (Planar(Pos(a), landing) <= kStopShort) {
    std::copy(Pos(a), Pos(a) + 4, e);
    e[1] = 0.0f;
  } else {
    Behavior_GetPointToward(e, landing, Pos(a), kStopShort);
  }
}

// Fewer than the limit of his crashing team-mates stand nearer the point.
bool AmongNearestCrashers(const GAME_ACTOR* a, const float point[4]) {
  const float mine = Planar(Pos(a), point);
  int32_t nearer = 0;
  for (GAME_ACTOR* q = a->team ? a->team->first_player : nullptr; q; q = Actor_GetNextTeammate(q)) {
    if (q == a || !q->physics) continue;
    BEHAVIOR_ENTRY* top = Behavior_GetTop(q);
    if (!top || top->row != &Behavior_Rebound || !Behavior_GetParams<BEHAVIOR_REBOUND_PARAMS>(top)->crash) continue;
    if (Planar(Pos(q), point) < mine) ++nearer;
  }
  return nearer < BEHAVIOR_CRASH_GOING;
}

// After a loose ball: to the point where he first reaches it.
void AfterLooseBall(GAME_ACTOR* a, GAME_BALL* ball) {
  float point[4] = {ball->position[0], 0.0f, ball->position[2], 1.0f};
  float time = 0.0f;
  Behavior_ComputeBallIntercept(point, &time, a, ball, 1);
  point[1] = 0.0f;
  Steer(a, point, 1.0f);
}

void GoUpWhenNear(GAME_ACTOR* a) {
  if (Behavior_MayGoUpForBall(a)) Behavior_WriteRequestedMove(a->controller, BEHAVIOR_REBOUND_MOVE);
}

bool Ready(const GAME_ACTOR* a) { return a && a->physics && a->controller && a->team; }

}  // namespace rebound_rows_local

namespace RBR = rebound_rows_local;

BEHAVIOR_ENTRY* Behavior_PushReboundRun(GAME_ACTOR* actor, int32_t crash) {
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &Behavior_Rebound);
  if (auto* p = Behavior_GetParams<BEHAVIOR_REBOUND_PARAMS>(e)) *p = {crash ? 1 : 0, -1.0f, 0};
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushDefaultRebound(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &Behavior_DefaultRebound);
  if (auto* p = Behavior_GetParams<BEHAVIOR_DEFAULT_REBOUND_PARAMS>(e)) *p = {-1.0f};
  return e;
}

int32_t Behavior_UpdateCrashRebound(GAME_ACTOR* a, void* params) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (RBR::Reacting(a)) return BEHAVIOR_STAY;
  if (RBR::Over(ball)) return BEHAVIOR_POP_AND_RUN;
  if (!RBR::Ready(a) || !params) return BEHAVIOR_STAY;
  auto* p = static_cast<BEHAVIOR_REBOUND_PARAMS*>(params);
  RBR::NoteShot(&p->shot_start, ball);
  if (!p->crash) {
    // Back on defence, in front of the basket his side defends.
    const float dir = static_cast<float>(Actor_GetAttackDirection(a->team));
    const float e[4] = {std::clamp(RBR::Pos(a)[0], -RBR::kGetBackWidth, RBR::kGetBackWidth), 0.0f,
                        -dir * (ACTOR_BASKET_Z - BEHAVIOR_GET_BACK_DEPTH), 1.0f};
    RBR::Steer(a, e, 1.0f);
    return BEHAVIOR_STAY;
  }
  if (RBR::Loose(ball)) {
    RBR::AfterLooseBall(a, ball);
    return BEHAVIOR_STAY;
  }
  float landing[4], basket[4], e[4];
  Rules_GetBallLandingPoint(ball, landing);
  RBR::Basket(a, basket);
  if (!p->going && RBR::ComingDown(a, ball, p->shot_start)) p->going = RBR::AmongNearestCrashers(a, landing) ? 1 : 0;
  if (p->going)
    RBR::ToLanding(e, a, ball, landing);
  else
    Behavior_GetPointToward(e, basket, RBR::Pos(a), BEHAVIOR_CRASH_SPOT);
  RBR::Steer(a, e, 1.0f);
  RBR::GoUpWhenNear(a);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateDefaultRebound(GAME_ACTOR* a, void* params) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (RBR::Reacting(a)) return BEHAVIOR_STAY;
  if (RBR::Over(ball)) return BEHAVIOR_POP_AND_RUN;
  if (!RBR::Ready(a) || !params) return BEHAVIOR_STAY;
  auto* run = static_cast<BEHAVIOR_DEFAULT_REBOUND_PARAMS*>(params);
  RBR::NoteShot(&run->shot_start, ball);
  float landing[4], basket[4], e[4];
  Rules_GetBallLandingPoint(ball, landing);
  RBR::Basket(a, basket);
  const float* pos = RBR::Pos(a);
  if (!RBR::Loose(ball) && RBR::ComingDown(a, ball, run->shot_start) && RBR::Planar(pos, landing) < RBR::kUndecidedReach) {
    RBR::ToLanding(e, a, ball, landing);
    RBR::Steer(a, e, 1.0f);
    RBR::GoUpWhenNear(a);
    return BEHAVIOR_STAY;
  }
  const float ring = std::clamp(RBR::Planar(pos, basket), RBR::kRingNear, RBR::kRingFar);
  Behavior_GetPointToward(e, basket, pos, ring);
  RBR::Steer(a, e, RBR::kRingSpeed);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateSafety(GAME_ACTOR* a, void* params) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (RBR::Reacting(a)) return BEHAVIOR_STAY;
  if (RBR::Over(ball)) return BEHAVIOR_POP_AND_RUN;
  if (!RBR::Ready(a) || !params) return BEHAVIOR_STAY;
  const int32_t position = std::clamp(static_cast<const BEHAVIOR_SAFETY_PARAMS*>(params)->position, 0, 2);
  const float dir = static_cast<float>(Actor_GetAttackDirection(a->team));
  // Between the ball and the basket behind him.
  const float e[4] = {std::clamp(0.5f * ball->position[0], -RBR::kSafetyWidth, RBR::kSafetyWidth), 0.0f,
                      dir * (ACTOR_BASKET_Z - BEHAVIOR_SAFETY_DEPTH[position]), 1.0f};
  RBR::Steer(a, e, RBR::kSafetySpeed);
  return BEHAVIOR_STAY;
}

const BEHAVIOR_DESC Behavior_Rebound = {Behavior_UpdateCrashRebound, nullptr, 0, &Behavior_Rebound};
const BEHAVIOR_DESC Behavior_DefaultRebound = {Behavior_UpdateDefaultRebound, nullptr, 0, &Behavior_DefaultRebound};
const BEHAVIOR_DESC Behavior_ReboundWait = {rebound_rows_local::Stay, nullptr, 0, &Behavior_ReboundWait};
const BEHAVIOR_DESC Behavior_Safety = {Behavior_UpdateSafety, nullptr, 0, &Behavior_Safety};
const BEHAVIOR_DESC Behavior_FreeRoam = {rebound_rows_local::Stay, nullptr, 0, &Behavior_FreeRoam};
const BEHAVIOR_DESC Behavior_GoToSpot = {rebound_rows_local::Stay, nullptr, 0, &Behavior_GoToSpot};
const BEHAVIOR_DESC Behavior_HoldSpot = {rebound_rows_local::Stay, nullptr, 0, &Behavior_HoldSpot};
