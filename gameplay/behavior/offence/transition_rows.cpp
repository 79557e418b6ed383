#include "gameplay/behavior/offence/transition_rows.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/ball_handler.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/offence/holder_decision_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"

namespace transition_rows_local {
int32_t Stay(GAME_ACTOR*, void*) { return 0; }

float Dir(const GAME_ACTOR* a) {
  const int32_t d = Actor_GetAttackDirection(a->team);
  return d < 0 ? -1.0f : 1.0f;
}
// Along the attack: z times the attack direction.
float Ahead(const GAME_ACTOR* a) { return a->physics->position[2] * Dir(a); }

GAME_ACTOR* Holder() {
  GAME_ACTOR* h = Ball_GetCurrentBall()->holder;
  return h && h->kind == ACTOR_KIND_PLAYER ? h : nullptr;
}

// The break belongs to live play and to the waiting and early-offence
// phases of the side on offence, while the other side does not hold the
// ball: otherwise its rows give way.
bool BreakOver(const GAME_ACTOR* a) {
  if (!a || !a->physics || !a->team) return true;
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || Rules_GetState()->offence != a->team) return true;
  const TeamCoachRecord* r = a->team->control;
  const int32_t phase = r ? r->phase : 0;
  if (phase != 0 && phase != 2) return true;
  const GAME_ACTOR* h = Holder();
  return h && h->team != a->team;
}

// Steers to a point given along the attack (x seen by the attacker, z
// toward the attacked basket); 1 once within `near` of it.
int32_t RunTo(GAME_ACTOR* a, float x, float z, float speed, float near) {
  const float d = Dir(a);
  const float p[4] = {x * d, 0.0f, z * d, 1.0f};
  const float dx = p[0] - a->physics->position[0];
  const float dz = p[2] - a->physics->position[2];
  if (dx * dx + dz * dz <= near * near) {
    if (a->controller) a->controller->stick_magnitude = 0.0f;
    return 1;
  }
  // A holder with his back to his way (a rebounder facing his own end
  // line, a runner who caught a pass facing the passer) turns on his spot
  // rather than run his facing's way round a circle over a line.
  Behavior_SteerHolderTo(a, p, speed, 0.0f);
  return 0;
}

constexpr float kSprint = 1.0f;
constexpr int32_t kPassInFlight = 5;
// A runner over the half line meets a pass no nearer the line than this:
// caught while running back, he would carry the ball over it (a backcourt
// violation).
constexpr float kMeetFrontcourt = 150.0f;

// A pass thrown to the runner: he goes to where it is to be caught rather
// than run on from it (not at the ball, which lies behind him, back toward
// the passer). 1 while that holds.
int32_t MeetPass(GAME_ACTOR* a) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball->state != kPassInFlight || ball->receiver != a) return 0;
  const float d = Dir(a);
  float z = ball->catch_point[2];
  if (Ahead(a) > 0.0f) z = d * std::max(z * d, kMeetFrontcourt);
  const float p[4] = {ball->catch_point[0], 0.0f, z, 1.0f};
  Rules_SteerActorTo(a, p, kSprint, 0.0f);
  return 1;
}
constexpr float kJog = 0.7f;
constexpr float kWaypointNear = 120.0f;
constexpr float kLaneLead = 800.0f;
constexpr float kHolderLaneX = 300.0f;
// The outside lanes are run this far in from the sidelines (x 762), so that
// a pass caught at a sprint does not carry the catcher out.
constexpr float kRunnerLaneX = 560.0f;
constexpr float kSidelineSlowX = 600.0f;
constexpr float kTrailerInX = 660.0f;
constexpr float kTrailerInZ = 1300.0f;
constexpr float kSpotNear = 60.0f;
// Where a lane runner waits once its path is run: outside the lane, so that
// waiting draws no three-second call (kinds 1..3; x seen by the attacker).
constexpr float kLaneEnd[4][2] = {{0.0f, 0.0f}, {-560.0f, 1150.0f}, {320.0f, 1050.0f}, {560.0f, 1150.0f}};
// The ball-side trail follows this far behind the ball, between the half
// line's spot and the top of the key.
constexpr float kTrailBehind = 350.0f;
constexpr float kTrailFirst = -200.0f;
constexpr float kTrailLast = 550.0f;
constexpr int32_t kLaneDone = 3;
// Once the ball is over the half line a trailer stays over it too: a pass
// back to him would be a backcourt violation.
constexpr float kFrontcourtMargin = 100.0f;

float TrailZ(float ball_ahead) {
  const float first = ball_ahead > 0.0f ? kFrontcourtMargin : kTrailFirst;
  return std::clamp(ball_ahead - kTrailBehind, first, kTrailLast);
}

// The lane run: the lane's three waypoints in turn, then its waiting spot;
// the ball-side trail keeps behind the ball. With the ball the runner
// decides what to do with it, or pushes it up his lane.
int32_t RunLane(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_LANE_PARAMS* l = static_cast<BEHAVIOR_LANE_PARAMS*>(params);
  if (!l || BreakOver(actor)) return BEHAVIOR_POP;
  const bool holds = Actor_IsHoldingBall(actor) != 0;
  if (holds && Actor_DecideBallHandler(actor, 0, 1)) return BEHAVIOR_STAY;
  if (MeetPass(actor)) return BEHAVIOR_STAY;
  if (holds) {
    // The ball is pushed up the floor between the sidelines' lanes.
    const float own_x = actor->physics->position[0] * Dir(actor);
    const float x = std::clamp(own_x, -kHolderLaneX, kHolderLaneX);
    // Near a sideline he slows to turn in rather than carry the ball out.
    const float speed = std::fabs(own_x) > kSidelineSlowX ? kJog : kSprint;
    RunTo(actor, x, std::min(Ahead(actor) + kLaneLead, kLaneEnd[TRANSITION_LANE_MIDDLE][1]), speed, kSpotNear);
    return BEHAVIOR_STAY;
  }
  const int32_t kind = std::clamp(l->kind, TRANSITION_LANE_TRAIL, TRANSITION_LANE_RIGHT);
  if (kind == TRANSITION_LANE_TRAIL) {
    const GAME_BALL* ball = Ball_GetCurrentBall();
    const float ball_ahead = ball->position[2] * Dir(actor);
    const float z = TrailZ(ball_ahead);
    const float x = 0.5f * ball->position[0] * Dir(actor);
    RunTo(actor, x, z, kJog, kSpotNear);
    return BEHAVIOR_STAY;
  }
  if (l->progress < 0) l->progress = 0;
  // Ahead of the ball, but within reach of a pass: the lane is run no
  // further than its lead ahead of the ball.
  const float reach = Ball_GetCurrentBall()->position[2] * Dir(actor) + kLaneLead;
  while (l->progress < kLaneDone) {
    const TRANSITION_WAYPOINT& w = Actor_TransitionLanes[kind].path[l->progress];
    const float z = std::min(w.z, reach);
    // A waypoint already passed along the attack counts as run.
    if (Ahead(actor) >= w.z - kWaypointNear) {
      ++l->progress;
      continue;
    }
    const float x = std::clamp(w.x, -kRunnerLaneX, kRunnerLaneX);
    if (!RunTo(actor, x, z, z < w.z ? kJog : kSprint, kWaypointNear) || z < w.z) return BEHAVIOR_STAY;
    ++l->progress;
  }
  RunTo(actor, kLaneEnd[kind][0], std::min(kLaneEnd[kind][1], reach), kJog, kSpotNear);
  return BEHAVIOR_STAY;
}

// The outlet: the locked slot's player comes back toward the ball to the
// outlet spot, and waits there facing up the court. It ends with the ball
// (his lane decides then), once the lock is lifted or when the break is
// over.
int32_t ComeBackForOutlet(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_OUTLET_PARAMS* o = static_cast<BEHAVIOR_OUTLET_PARAMS*>(params);
  if (!o || BreakOver(actor) || Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  const int32_t slot = Actor_GetCourtSlot(actor);
  const TransitionCoordinator* c = Actor_GetTransitionCoordinator();
  if (slot < 1 || slot > 5 || c->slots[slot].lock != TRANSITION_SLOT_OUTLET || c->user_takeover) return BEHAVIOR_POP;
  if (MeetPass(actor)) return BEHAVIOR_STAY;
  const float p[4] = {o->target_x, 0.0f, o->target_z, 1.0f};
  const float dx = p[0] - actor->physics->position[0];
  const float dz = p[2] - actor->physics->position[2];
  if (dx * dx + dz * dz > kSpotNear * kSpotNear) {
    Rules_SteerActorTo(actor, p, kSprint, 0.0f);
  } else if (actor->controller) {
    actor->controller->stick_magnitude = 0.0f;
  }
  return BEHAVIOR_STAY;
}

// The rebounder: with the ball he looks for the outlet or the break's pass
// (the ball-handler decision), else brings it up the middle; once he has
// given it up he trails the break behind the ball.
int32_t RunRebounder(GAME_ACTOR* actor, void*) {
  if (BreakOver(actor)) return BEHAVIOR_POP;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (Actor_IsHoldingBall(actor)) {
    if (Actor_DecideBallHandler(actor, 0, 1)) return BEHAVIOR_STAY;
    RunTo(actor, 0.0f, kTrailLast, kJog, kSpotNear);
    return BEHAVIOR_STAY;
  }
  if (MeetPass(actor)) return BEHAVIOR_STAY;
  const float ball_ahead = ball->position[2] * Dir(actor);
  const float z = TrailZ(ball_ahead);
  const float x = Actor_TransitionLanes[TRANSITION_LANE_FIRST_TRAILER].spot[0];
  RunTo(actor, x, z, kJog, kSpotNear);
  return BEHAVIOR_STAY;
}

// The trailer runs its own update (which leaves outside the break's phases
// and when the other side holds the ball) in live play on offence.
int32_t RunTrailer(GAME_ACTOR* actor, void* params) {
  if (actor && (GameType_GetCurrentStateId() != GAME_STATE_LIVE || Rules_GetState()->offence != actor->team))
    return BEHAVIOR_POP_AND_RUN;
  const int32_t r = Actor_UpdateTrailer(actor, params);
  // Its spot may lie beyond a sideline or the far baseline: the trailer is
  // kept inside the lines rather than run off the court.
  if (r == BEHAVIOR_STAY && actor && actor->physics && actor->controller && actor->controller->stick_magnitude > 0.0f) {
    const float* p = actor->physics->position;
    const float x = std::clamp(p[0], -kTrailerInX, kTrailerInX);
    const float z = std::clamp(p[2], -kTrailerInZ, kTrailerInZ);
    const float a = static_cast<float>(actor->controller->stick_angle & 0xFFFF) * (6.2831853f / 65536.0f);
    const bool out_x = x != p[0] && std::sin(a) * p[0] > 0.0f;
    const bool out_z = z != p[2] && std::cos(a) * p[2] > 0.0f;
    if (out_x || out_z) {
      const float in[4] = {x, 0.0f, z, 1.0f};
      Rules_SteerActorTo(actor, in, kJog, 0.0f);
    }
  }
  return r;
}
}  // namespace transition_rows_local

const BEHAVIOR_DESC Behavior_RunLane = {transition_rows_local::RunLane, nullptr, 0, &Behavior_RunLane};
const BEHAVIOR_DESC Behavior_RunTrailer = {transition_rows_local::RunTrailer, nullptr, 0, &Behavior_RunTrailer};
const BEHAVIOR_DESC Behavior_ComeBackForOutlet = {transition_rows_local::ComeBackForOutlet, nullptr, 0,
                                                  &Behavior_ComeBackForOutlet};
const BEHAVIOR_DESC Behavior_RunRebounder = {transition_rows_local::RunRebounder, nullptr, 0, &Behavior_RunRebounder};
const BEHAVIOR_DESC Behavior_DelayedStart = {transition_rows_local::Stay, nullptr, 0, &Behavior_DelayedStart};
const BEHAVIOR_DESC Behavior_PostUp = {transition_rows_local::Stay, nullptr, 0, &Behavior_PostUp};
const float Behavior_PostUpSpots[BEHAVIOR_POST_UP_KINDS][4] = {};
const BEHAVIOR_DESC Behavior_Pause = {transition_rows_local::Stay, nullptr, 0, &Behavior_Pause};
