#include "gameplay/behavior/defence/rebound_positioning.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_exits.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/behavior/defence/guard_movement.h"
#include "gameplay/behavior/decisions/off_ball_routes.h"
#include "gameplay/multianim/services/decision_services.h"
#include "gameplay/rules/court/rules_chase.h"
#include "gameplay/behavior/decisions/defence_decisions.h"
#include "gameplay/behavior/decisions/mark_routines.h"
#include "gameplay/behavior/decisions/team_decisions.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

const BEHAVIOR_REBOUND_TUNING BEHAVIOR_REBOUND_TUNABLES = {
    91.44f, 335.28f,  // box-out distance range
    15.24f,           // off-line clearance
    45.72f,           // set-shot clearance
    60.96f,           // off line
    304.8f,           // coming down; target leash
    76.2f,            // stop short
    929.03f,          // slow ball
    213.36f,          // target dropped beyond
    2,                // going at once
    182.88f,          // jump: from the assignment
    274.32f, 365.76f, // jump: ball height window
    30.48f,           // jump: upward ball speed
    121.92f,          // jump: to a jumping target
};

const BEHAVIOR_DRILL_REBOUND_TUNING BEHAVIOR_DRILL_REBOUND_TUNABLES = {
    1.0f / 15.0f,     // target look-ahead
    91.44f, 426.72f,  // distances
    15.24f, 45.72f,   // clearances
    60.96f,           // off line
    45.72f,           // stop short
    929.03f,          // slow ball
    304.8f,           // target leash from the basket
};

const BEHAVIOR_DESC BEHAVIOR_DRILL_REBOUND = {Behavior_UpdateDrillRebound, Behavior_ExitSaveControlClear10, 0,
                                             &BEHAVIOR_DRILL_REBOUND};

namespace rebound_positioning_local {

const BEHAVIOR_REBOUND_TUNING& T = BEHAVIOR_REBOUND_TUNABLES;
constexpr int32_t kOwnTargetCategory = 0x33;
constexpr int32_t kJumpingCategories[] = {0x26, 0x2f, 0x34};
constexpr int32_t kCatchCategory = 0x11;
constexpr uint32_t kBallFlagsGo = 0x22u;
constexpr uint32_t kBallFlagNoBoxOut = 0x800u;
constexpr uint32_t kBoxOutButton = 0x10u;
constexpr int32_t kAngleLimit = 5461;  // about 30 degrees off the long axis
constexpr float kArrive = 30.48f;
constexpr float kStraightWithin = 152.4f;
constexpr float kSetShotGreatest = 731.52f;
constexpr float kPredict = 0.2f;
constexpr int32_t kVariant2State = 8;
constexpr int32_t kShotState = 3;
constexpr int32_t kFallingState = 4;
constexpr int32_t kHeldState = 1;

float shot_start = 0.0f;

const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
float Planar(const float* a, const float* b) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }
float Width(const GAME_ACTOR* a) { return a->body ? Actor_GetCollisionRadius(a) : 0.0f; }

// The box-out target of the rebounder's slot, dropped once it drifts away.
GAME_ACTOR* BoxOutTarget(GAME_ACTOR* a, const float basket[4]) {
  const int32_t slot = Actor_GetCourtSlot(a);
  GAME_ACTOR* g;
  if (Anim_GetStateCategory(a) == kOwnTargetCategory && a->anim_state->partner) {
    g = Behavior_GetTransitionMark(slot);
    if (g != a->anim_state->partner) g = nullptr;
  } else {
    Behavior_AssignTransitionMarks();
    g = Behavior_GetTransitionMark(slot);
  }
  if (!g || !g->physics) return nullptr;
  const RULES_STATE* r = Rules_GetState();
  if (Planar(Pos(g), Pos(a)) > T.coming_down_height && Planar(Pos(g), basket) > T.drop_basket_distance &&
      !(r->set_shot && r->set_shooter == g)) {
    Behavior_DropBoxOut(g);
    return nullptr;
  }
  return g;
}



// The spot in front of the box-out target at t, between him and the base:
// clear of both bodies (more when the rebounder stands off the line) and
// within the least and greatest distances from the base.
void InFrontOf(float e[4], const GAME_ACTOR* a, const GAME_ACTOR* g, const float t[4], const float base[4],
               float least, float greatest, float clearance_off_line) {
  const float* p = Pos(a);
  const float tx = t[0] - base[0], tz = t[2] - base[2];
  const float len = Util_Hypot(tx, tz);
  const float off = len > 0.0f ? std::fabs(tx * (p[2] - base[2]) - tz * (p[0] - base[0])) / len : 0.0f;
  float clearance = Width(a) + Width(g);
  if (off > T.off_line) clearance += clearance_off_line;
  const float along = std::min(std::max(least, len - clearance), greatest);
  const float k = len > 0.0f ? along / len : 0.0f;
  e[0] = base[0] + tx * k;
  e[1] = 0.0f;
  e[2] = base[2] + tz * k;
  e[3] = 1.0f;
}
}  // namespace rebound_positioning_local

namespace RPL = rebound_positioning_local;

void Behavior_GetPointToward(float out[4], const float from[4], const float to[4], float distance) {
  const float dx = to[0] - from[0], dz = to[2] - from[2];
  const float l = Util_Hypot(dx, dz);
  const float k = l > 0.0f ? distance / l : 0.0f;
  out[0] = from[0] + dx * k;
  out[1] = 0.0f;
  out[2] = from[2] + dz * k;
  out[3] = 1.0f;
}

int32_t Behavior_UpdateRebound(GAME_ACTOR* a, void* params) {
  if (!a || !a->physics || !a->controller || !a->anim_state) return BEHAVIOR_STAY;
  ACTOR_CONTROLLER* c = a->controller;
  GAME_BALL* ball = Ball_GetCurrentBall();
  const float now = GameTimer_GetRootSeconds();
  // 1. The shot phase.
  const int32_t s = GameMode_IsLocalVariant2() ? RPL::kVariant2State : ball->state;
  if (s == RPL::kShotState) {
    if (!Behavior_GetReboundPhaseFlag()) RPL::shot_start = ball->state_time;
    Behavior_SetReboundPhaseFlag(1);
  } else if (Behavior_GetReboundPhaseFlag() &&
             (GameType_GetCurrentStateId() != GAME_STATE_LIVE || s != RPL::kFallingState)) {
    return BEHAVIOR_POP;
  }
  if (s == RPL::kHeldState && !(ball->holder && Anim_GetStateCategory(ball->holder) == RPL::kCatchCategory))
    return BEHAVIOR_POP;
  // 2, 3.
  const float dir = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  const float anchor[4] = {0.0f, 0.0f, dir * ACTOR_BASKET_Z, 1.0f};
  GAME_ACTOR* g = RPL::BoxOutTarget(a, anchor);
  float landing[4];
  Rules_GetBallLandingPoint(ball, landing);
  // 4.
  const bool falling = ball->velocity[1] < 0.0f;
  const bool coming_down = (falling && (ball->position[1] <= RPL::T.coming_down_height || !g)) ||
                           now > a->behavior_stack->rebound_delay + RPL::shot_start;
  if (!Behavior_GetWord(params, BEHAVIOR_REBOUND_COMING_DOWN) && coming_down)
    Behavior_SetWordFloat(params, BEHAVIOR_REBOUND_DISTANCE, RPL::Planar(RPL::Pos(a), landing));
  Behavior_SetWord(params, BEHAVIOR_REBOUND_COMING_DOWN, coming_down ? 1 : 0);
  // 5. At most two of a side go for the ball.
  const RULES_STATE* r = Rules_GetState();
  if (!Behavior_GetWord(params, BEHAVIOR_REBOUND_GOING) && coming_down) {
    const bool may = !r->set_shot || (ball->flags & RPL::kBallFlagsGo) ||
                     (falling && ball->position[1] < RPL::T.coming_down_height);
    Behavior_SetWord(params, BEHAVIOR_REBOUND_GOING,
                     may && Behavior_ThinRunLanes(a, RPL::T.max_going, landing) ? 1 : 0);
  }
  const bool going = Behavior_GetWord(params, BEHAVIOR_REBOUND_GOING) != 0;
  const float distance = Behavior_GetWordFloat(params, BEHAVIOR_REBOUND_DISTANCE);
  // 6. The spot.
  float e[4];
  const float* p = RPL::Pos(a);
  if (going) {
    const float vx = ball->velocity[0], vz = ball->velocity[2];
    if (vx * vx + vz * vz < RPL::T.slow_speed_sq) {
      if (RPL::Planar(p, landing) <= RPL::T.stop_short)
        std::copy(p, p + 4, e);
      else
        Behavior_GetPointToward(e, landing, p, RPL::T.stop_short);
    } else {
      std::copy(landing, landing + 4, e);
    }
  } else if (GameType_TestRuleBit(2, 10)) {
    // Around the basket within 30 degrees of the long axis.
    const int32_t axis = dir > 0.0f ? 0x8000 : 0;
    int32_t h = static_cast<int32_t>(Util_Atan2Angle16(p[0] - anchor[0], p[2] - anchor[2])) & 0xFFFF;
    const int16_t off = static_cast<int16_t>(h - axis);
    h = axis + std::clamp<int32_t>(off, -RPL::kAngleLimit, RPL::kAngleLimit);
    float sn, cs;
    Util_AngleSinCos(h, &sn, &cs);
    e[0] = anchor[0] + sn * distance;
    e[1] = 0.0f;
    e[2] = anchor[2] + cs * distance;
    e[3] = 1.0f;
  } else if (g) {
    // In front of the box-out target, between him and the base.
    float t[4];
    Ball_PredictGroundPosition(t, g, RPL::kPredict);
    const float* base = coming_down ? landing : anchor;
    const float least = coming_down ? RPL::T.stop_short : RPL::T.min_distance;
    float greatest = coming_down ? std::max(RPL::T.stop_short, distance) : RPL::T.max_distance;
    if (r->set_shot) greatest = RPL::kSetShotGreatest;
    RPL::InFrontOf(e, a, g, t, base, least, greatest,
                   r->set_shot ? RPL::T.set_shot_clearance : RPL::T.off_line_clearance);
  } else {
    Behavior_GetPointToward(e, anchor, p, distance);
  }
  // 7.
  e[0] = std::clamp(e[0], -BEHAVIOR_GUARD_SPOT_X, BEHAVIOR_GUARD_SPOT_X);
  e[2] = std::clamp(e[2], -BEHAVIOR_GUARD_SPOT_Z, BEHAVIOR_GUARD_SPOT_Z);
  const int32_t mode = RPL::Planar(p, e) >= RPL::kStraightWithin ? 1 : 0;
  if (!Rules_SteerActorTo(a, e, 1.0f, RPL::kArrive, mode)) c->stick_magnitude = 1.0f;
  // 8.
  if ((ball->flags & RPL::kBallFlagNoBoxOut) || going)
    c->buttons &= ~RPL::kBoxOutButton;
  else
    c->buttons |= RPL::kBoxOutButton;
  // 9. The rebound jump.
  const int32_t gc = g ? Anim_GetStateCategory(g) : -1;
  const bool target_jumps = g && std::find(std::begin(RPL::kJumpingCategories), std::end(RPL::kJumpingCategories),
                                           gc) != std::end(RPL::kJumpingCategories) &&
                            RPL::Planar(p, RPL::Pos(g)) < RPL::T.jump_target_range;
  if (target_jumps || Behavior_MayGoUpForBall(a)) Behavior_WriteRequestedMove(c, BEHAVIOR_REBOUND_MOVE);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateDrillRebound(GAME_ACTOR* a, void* params) {
  if (!a || !a->physics || !a->controller || !a->anim_state) return BEHAVIOR_STAY;
  const BEHAVIOR_DRILL_REBOUND_TUNING& D = BEHAVIOR_DRILL_REBOUND_TUNABLES;
  ACTOR_CONTROLLER* c = a->controller;
  GAME_BALL* ball = Ball_GetCurrentBall();
  // 1. A loose ball is chased.
  if (ball->state == 0 || ball->state == 2 || ball->state == 7) {
    Rules_TryChaseLooseBall(a, ball, 2);
    return BEHAVIOR_RUN_AGAIN;
  }
  // 2.
  const bool held = ball->holder && ball->holder->kind == ACTOR_KIND_PLAYER;
  if (held || GameType_GetCurrentStateId() != GAME_STATE_LIVE ||
      (ball->state != RPL::kShotState && ball->state != RPL::kFallingState)) {
    c->stick_magnitude = 0.0f;
    return BEHAVIOR_STAY;
  }
  // 3.
  if (Behavior_IsBallDroppingNearAssignment(a)) {
    Behavior_WriteRequestedMove(c, BEHAVIOR_REBOUND_MOVE);
    return BEHAVIOR_STAY;
  }
  // 4. The other side's player nearest the basket.
  const float dir = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  const float anchor[4] = {0.0f, 0.0f, dir * ACTOR_BASKET_Z, 1.0f};
  GAME_ACTOR* g = nullptr;
  if (Anim_GetStateCategory(a) == RPL::kOwnTargetCategory && a->anim_state->partner) {
    g = a->anim_state->partner;
  } else {
    float best = 3.4028235e38f;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      if (p->team == a->team || !p->physics) continue;
      const float d = RPL::Planar(RPL::Pos(p), anchor);
      if (d < best) {
        best = d;
        g = p;
      }
    }
  }
  if (g && (!g->physics || RPL::Planar(RPL::Pos(g), anchor) >= D.target_leash)) g = nullptr;
  // 5.
  float landing[4];
  Rules_GetBallLandingPoint(ball, landing);
  const float* p = RPL::Pos(a);
  const bool falling = ball->state == RPL::kFallingState;
  if (falling) {
    if (!Behavior_GetWord(params, BEHAVIOR_REBOUND_COMING_DOWN))
      Behavior_SetWordFloat(params, BEHAVIOR_REBOUND_DISTANCE, RPL::Planar(p, landing));
    Behavior_SetWord(params, BEHAVIOR_REBOUND_COMING_DOWN, 1);
  }
  // 6.
  float e[4];
  const RULES_STATE* r = Rules_GetState();
  const float* v = ball->velocity;
  if (falling) {
    if (v[0] * v[0] + v[1] * v[1] + v[2] * v[2] < D.slow_speed_sq) {
      if (RPL::Planar(p, landing) <= D.stop_short)
        std::copy(p, p + 4, e);
      else
        Behavior_GetPointToward(e, landing, p, D.stop_short);
    } else {
      std::copy(landing, landing + 4, e);
    }
  } else if (g) {
    float t[4];
    Ball_PredictGroundPosition(t, g, D.target_ahead);
    RPL::InFrontOf(e, a, g, t, anchor, D.min_distance, r->set_shot ? RPL::kSetShotGreatest : D.max_distance,
                   r->set_shot ? D.set_shot_clearance : D.off_line_clearance);
  } else {
    Behavior_GetPointToward(e, anchor, p, Behavior_GetWordFloat(params, BEHAVIOR_REBOUND_DISTANCE));
  }
  // 7.
  MultiAnim_ClampPointToCourt(e, -30.48f);
  Rules_SteerActorTo(a, e, 1.0f, 0.0f, 1);
  if (ball->flags & RPL::kBallFlagNoBoxOut) c->buttons &= ~RPL::kBoxOutButton;
  return BEHAVIOR_STAY;
}

void Behavior_RunReboundPositionStep(GAME_ACTOR* a) {
  if (!a || !a->physics || !a->controller) return;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  float landing[4], e[4];
  Rules_GetBallLandingPoint(ball, landing);
  const float* p = RPL::Pos(a);
  const float vx = ball->velocity[0], vz = ball->velocity[2];
  if (vx * vx + vz * vz >= RPL::T.slow_speed_sq) {
    std::copy(landing, landing + 4, e);
  } else if (RPL::Planar(p, landing) <= RPL::T.stop_short) {
    std::copy(p, p + 4, e);
  } else {
    Behavior_GetPointToward(e, landing, p, RPL::T.stop_short);
  }
  e[1] = 0.0f;
  const int32_t mode = RPL::Planar(p, e) >= RPL::kStraightWithin ? 1 : 0;
  Rules_SteerActorTo(a, e, 1.0f, RPL::kArrive, mode);
  if (Behavior_MayGoUpForBall(a)) Behavior_WriteRequestedMove(a->controller, BEHAVIOR_REBOUND_MOVE);
}

void Behavior_RunBoxOutStep(GAME_ACTOR* a) {
  if (!a || !a->physics || !a->controller) return;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const float dir = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  const float basket[4] = {0.0f, 0.0f, dir * ACTOR_BASKET_Z, 1.0f};
  // The man to hold off: the other side's player nearest the basket,
  // within the leash of it.
  GAME_ACTOR* g = nullptr;
  float best = RPL::T.coming_down_height;
  for (GAME_ACTOR* q = Actor_GetFirstPlayer(); q; q = Actor_GetNextOfKind(q)) {
    if (q->team == a->team || !q->physics || Actor_GetCourtSlot(q) <= 0) continue;
    const float d = RPL::Planar(RPL::Pos(q), basket);
    if (d < best) {
      best = d;
      g = q;
    }
  }
  const bool coming_down = ball->velocity[1] < 0.0f && ball->position[1] <= RPL::T.coming_down_height;
  if (!g || coming_down) {
    a->controller->buttons &= ~RPL::kBoxOutButton;
    Behavior_RunReboundPositionStep(a);
    return;
  }
  float t[4], e[4];
  Ball_PredictGroundPosition(t, g, RPL::kPredict);
  RPL::InFrontOf(e, a, g, t, basket, RPL::T.min_distance, RPL::T.max_distance, RPL::T.off_line_clearance);
  const int32_t mode = RPL::Planar(RPL::Pos(a), e) >= RPL::kStraightWithin ? 1 : 0;
  Rules_SteerActorTo(a, e, 1.0f, RPL::kArrive, mode);
  if (ball->flags & RPL::kBallFlagNoBoxOut)
    a->controller->buttons &= ~RPL::kBoxOutButton;
  else
    a->controller->buttons |= RPL::kBoxOutButton;
}
