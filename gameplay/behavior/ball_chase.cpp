/*
 * Works out where a runner can meet the ball and supplies the behaviour rows and small steps
 * around a loose ball. The intercept is solved in the floor plane first, then corrected for a
 * player's reach and last for the court lines, so each stage works on the point the one before it
 * left. The chase row does not repeat that calculation: it steers to the point stored in its
 * parameters until the ball has a firm holder. Hand-overs go through the rules code, and the step
 * functions steer toward a target, zero the stick or do nothing.
 */
#include "gameplay/behavior/ball_chase.h"

#include <algorithm>
#include <cmath>

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/ball_reactions.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/multianim/chase_services.h"
#include "gameplay/multianim/multi_anim_frame.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/rebound_rows.h"
#include "gameplay/rules/rules_catch.h"
#include "gameplay/rules/rules_court.h"

namespace ball_chase_local {

void Release(GAME_ACTOR* a) {
  if (a && a->controller) a->controller->stick_magnitude = 0.0f;
}

// Under Behavior_RunStack, 1 pops this row and 0 keeps it for the next run. The target is the
// stored p->point, so a later change in the ball's flight does not move it.
int32_t UpdateChase(GAME_ACTOR* actor, void* params) {
  auto* p = static_cast<BEHAVIOR_CHASE_PARAMS*>(params);
  GAME_BALL* ball = p->ball ? p->ball : Ball_GetCurrentBall();
  // A held ball ends the chase unless it is flagged as about to come loose.
  if (ball->holder && !(ball->flags & BALL_FLAG_HOLDER_LOOSE)) return 1;
  Rules_SteerActorTo(actor, p->point, 1.0f, 0.0f);
  return 0;
}

int32_t Stay(GAME_ACTOR*, void*) { return 0; }

constexpr float kStraightLimit = 1.0f;  // seconds
constexpr float kNoInterceptAhead = 0.5f;
constexpr float kReachMargin = 30.48f;
// Half extents: PullInside compares them with the distance from the court's origin on each axis.
constexpr float kCourtX = 762.0f;
constexpr float kCourtZ = 1432.56f;
constexpr float kOffCourtPull = 121.92f;
constexpr float kLineBand = 60.96f;

// The smallest non-negative root; -1 without one.
float InterceptTime(float a, float b, float c) {
  if (a == 0.0f) {
    // With b also zero, time has no effect: c of zero means the two are already together, anything
    // else means they never meet.
    if (b == 0.0f) return c == 0.0f ? 0.0f : -1.0f;
    const float t = -c / b;
    return t >= 0.0f ? t : -1.0f;
  }
  float roots[2];
  const int32_t n = Util_SolveQuadratic(roots, a, b, c);
  if (n == 1) return roots[0] >= 0.0f ? roots[0] : -1.0f;
  if (n != 2) return -1.0f;
  const float lo = std::min(roots[0], roots[1]), hi = std::max(roots[0], roots[1]);
  // A ball slower than the chaser gives roots of opposite sign, so hi is the answer. A faster ball
  // gives two roots of the same sign, and lo is the first meeting.
  return lo >= 0.0f ? lo : (hi >= 0.0f ? hi : -1.0f);
}

// Off the line pulled 121.92 inside, near it 60.96 inside.
float PullInside(float x, float half) {
  // With half 762, x = 800 becomes 640.08, x = -720 becomes -701.04, and x = 700 stays. The
  // off-court test must come first, because such a point also passes the band test.
  const float m = std::fabs(x);
  const float s = x < 0.0f ? -1.0f : 1.0f;
  if (m > half) return s * (half - kOffCourtPull);
  if (m > half - kLineBand) return s * (half - kLineBand);
  return x;
}

}  // namespace ball_chase_local

namespace BCL = ball_chase_local;

const BEHAVIOR_DESC Behavior_ChaseLooseBall = {BCL::UpdateChase, nullptr, BEHAVIOR_ROW_LOOSE_BALL,
                                               &Behavior_ChaseLooseBall};
const BEHAVIOR_DESC Behavior_CarryBall = {BCL::Stay, nullptr, 0, &Behavior_CarryBall};

void Behavior_ComputeBallIntercept(float out_point[4], float* out_time, const GAME_ACTOR* chaser,
                                   const GAME_BALL* ball, int32_t mode) {
  if (!out_point || !out_time || !chaser || !ball || !chaser->physics) return;
  const float* a = ball->position;
  const float vx = ball->velocity[0], vz = ball->velocity[2];
  const float* c = chaser->physics->position;
  const float dx = c[0] - a[0], dz = c[2] - a[2];
  // Only x and z enter the equation; height is handled by the reach test below. A resting ball
  // 270.9 cm away gives roots of about -0.5 and 0.5, so t is about 0.5 s.
  float t = BCL::InterceptTime(BEHAVIOR_CHASER_SPEED_SQ - (vx * vx + vz * vz), 2.0f * (dx * vx + dz * vz),
                               -(dx * dx + dz * dz));
  if (t < 0.0f) {
    out_point[0] = a[0] + BCL::kNoInterceptAhead * vx;
    out_point[1] = a[1] + BCL::kNoInterceptAhead * ball->velocity[1];
    out_point[2] = a[2] + BCL::kNoInterceptAhead * vz;
    out_point[3] = 1.0f;
    t = BCL::kNoInterceptAhead;
  } else if (t > BCL::kStraightLimit) {
    for (int32_t i = 0; i < 3; ++i) out_point[i] = a[i] + ball->velocity[i];
    out_point[3] = 1.0f;
    t = BCL::kStraightLimit;
  } else {
    Ball_PredictPosition(out_point, ball, t);
  }
  *out_time = t;
  if (chaser->kind == ACTOR_KIND_PLAYER) {
    const float reach =
        Player_GetHeight(chaser) + (MultiAnim_IsContestWindow() ? -BCL::kReachMargin : BCL::kReachMargin);
    // This tests the point from whichever branch ran above. A player of height 200 reaches 230.48,
    // or 169.52 in a contest window.
    if (out_point[1] > reach) {
      float fall = 0.0f;
      if (MultiAnim_PredictTimeToHeight(&fall, ball, reach)) {
        Ball_PredictPosition(out_point, ball, fall);
        *out_time = fall;
      } else {
        for (int32_t i = 0; i < 4; ++i) out_point[i] = c[i];
        *out_time = 0.0f;
      }
    }
  }
  const GAME_ACTOR* last = ball->last_holder;
  // Runs after the reach correction so that the final point is the one pulled in. Only x and z
  // change; out_time keeps the value for the point before the pull.
  if (mode == 1 && GameType_GetCurrentStateId() == GAMETYPE_STATE_LIVE && GameType_TestRuleBit(0, 1) && last &&
      last->kind == ACTOR_KIND_PLAYER && last->team != chaser->team) {
    out_point[0] = BCL::PullInside(out_point[0], BCL::kCourtX);
    out_point[2] = BCL::PullInside(out_point[2], BCL::kCourtZ);
  }
}

int32_t Behavior_CanShooterReceive(const GAME_ACTOR* shooter) {
  return shooter && !Actor_IsHoldingBall(shooter) ? 1 : 0;
}

void Behavior_GiveBall(GAME_ACTOR* actor, GAME_ACTOR* receiver, int32_t, int32_t) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!actor || !receiver || ball->holder != actor) return;
  // A hand-over is a catch: the rules attach the ball and its bookkeeping runs.
  Rules_GiveBallToActor(ball, receiver);
}

void Behavior_PushCrash(GAME_ACTOR* actor) {
  if (!actor || Behavior_FindEntry(actor, &Behavior_Rebound)) return;
  // A failed push yields null parameters and sets nothing. A rebound entry already on the stack
  // keeps its own crash value, because the line above returns first.
  if (auto* p = Behavior_GetParams<BEHAVIOR_REBOUND_PARAMS>(Behavior_Push(actor, &Behavior_Rebound))) p->crash = 1;
}

void Behavior_FreeThrowExit(GAME_ACTOR*, void*) {}
void Behavior_RoomExit(GAME_ACTOR*, void*) {}

void Behavior_RunDrillContactStep(GAME_ACTOR*, GAME_ACTOR*) {}

void Behavior_RunFollowStep(GAME_ACTOR* actor, GAME_ACTOR* target) { Behavior_MoveToActor(actor, target); }

void Behavior_MoveToActor(GAME_ACTOR* actor, GAME_ACTOR* target) {
  if (!target || !target->physics) return;
  Rules_SteerActorTo(actor, target->physics->position, 1.0f, 0.0f);
}

void Behavior_RunReboundPositionStep(GAME_ACTOR* actor) { BCL::Release(actor); }
void Behavior_RunBoxOutStep(GAME_ACTOR* actor) { BCL::Release(actor); }
