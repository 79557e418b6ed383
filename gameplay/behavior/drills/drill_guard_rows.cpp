#include "gameplay/behavior/drills/drill_guard_rows.h"

#include <algorithm>
#include <cmath>

#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/behavior/drills/drill_rows.h"
#include "gameplay/behavior/defence/guard_movement.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/defence/rebound_positioning.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/gametype/drills/drill_record.h"
#include "gameplay/rules/court/rules_chase.h"

namespace drill_guard_rows_local {

constexpr int32_t kGuardLevel = 3;
constexpr float kAnchorX = 259.08f;
constexpr float kAnchorZ = 152.4f;
constexpr float kAnchorTolerance = 91.44f;
constexpr float kBandSlack = 152.4f;

void Stand(GAME_ACTOR* a) {
  if (a->controller) a->controller->stick_magnitude = 0.0f;
}

// The guard spot against the target at context level 3; 0 without one.
int32_t Spot(GAME_ACTOR* d, GAME_ACTOR* target, COURTEVAL_GUARD_SPOT* spot) {
  COURTEVAL_GUARD_CONTEXT context{};
  CourtEval_BuildGuardContext(&context, d, target, kGuardLevel);
  return CourtEval_ComputeGuardSpot(spot, &context);
}

// The spot moved onto the opponent's line to the basket he attacks, at
// least BEHAVIOR_CONTEST_LINE_MIN from him.
void OntoBasketLine(COURTEVAL_GUARD_SPOT* spot, const GAME_ACTOR* opponent) {
  if (!opponent->physics) return;
  const float* o = opponent->physics->position;
  float basket[4];
  Actor_GetBasketPoint(basket, Actor_GetAttackDirection(opponent->team));
  const float lx = basket[0] - o[0];
  const float lz = basket[2] - o[2];
  const float len = std::sqrt(lx * lx + lz * lz);
  if (len <= 0.0f) return;
  const float along = std::max(BEHAVIOR_CONTEST_LINE_MIN, ((spot->point[0] - o[0]) * lx + (spot->point[2] - o[2]) * lz) / len);
  spot->point[0] = o[0] + lx / len * along;
  spot->point[2] = o[2] + lz / len * along;
}

int32_t HoldsCurrentBall(const GAME_ACTOR* a) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball && ball->holder == a ? 1 : 0;
}

// The one-on-one guard of both rows; the contest guard keeps to the basket
// line and ends a chase with 2, the ball guard with 0.
int32_t GuardOne(GAME_ACTOR* actor, BEHAVIOR_GUARD_ONE_PARAMS* p, int32_t contest) {
  if (HoldsCurrentBall(actor)) return BEHAVIOR_POP;
  GAME_BALL* ball = Ball_GetCurrentBall();
  const int32_t state = ball ? ball->state : 0;
  if (state == 3 || state == 4) {
    Behavior_Launch(actor, &BEHAVIOR_DRILL_REBOUND, BEHAVIOR_PRESENCE_NONE);
    return BEHAVIOR_RUN_AGAIN;
  }
  if (state == 1 || state == 5 || state == 6 || state >= 9) {
    GAME_ACTOR* opponent = Actor_GetOpponent(actor);
    COURTEVAL_GUARD_SPOT spot{};
    if (!opponent || !CourtEval_GetDefenderSpot(&spot, actor, opponent)) {
      Stand(actor);
      return BEHAVIOR_STAY;
    }
    if (contest) OntoBasketLine(&spot, opponent);
    if (Behavior_IsDrillShotStarting(opponent))
      Behavior_WriteRequestedMove(actor->controller, BEHAVIOR_CONTEST_JUMP_MOVE);
    else
      Behavior_TrackGuardSpot(actor, opponent, &spot, &p->distance, 0);
    return BEHAVIOR_STAY;
  }
  if (ball) Rules_TryChaseLooseBall(actor, ball, 2);
  return contest ? BEHAVIOR_RUN_AGAIN : BEHAVIOR_STAY;
}

// The point of segment a-b nearest p; a when it is not strictly inside.
void NearestOnSegment(float out[4], const float a[4], const float b[4], const float p[4]) {
  for (int32_t k = 0; k < 4; ++k) out[k] = a[k];
  const float dx = b[0] - a[0];
  const float dz = b[2] - a[2];
  const float len2 = dx * dx + dz * dz;
  if (len2 <= 0.0f) return;
  const float t = ((p[0] - a[0]) * dx + (p[2] - a[2]) * dz) / len2;
  if (t <= 0.0f || t >= 1.0f) return;
  out[0] = a[0] + dx * t;
  out[2] = a[2] + dz * t;
}

}  // namespace drill_guard_rows_local

namespace DGL = drill_guard_rows_local;

const BEHAVIOR_DESC BEHAVIOR_DRILL_GUARD_LOW = {&Behavior_UpdateDrillGuardLow, nullptr, 0, &BEHAVIOR_DRILL_GUARD_LOW};
const BEHAVIOR_DESC BEHAVIOR_DRILL_GUARD_ANCHORED = {&Behavior_UpdateDrillGuardAnchored, nullptr, 0,
                                                     &BEHAVIOR_DRILL_GUARD_ANCHORED};
const BEHAVIOR_DESC BEHAVIOR_DRILL_GUARD_BAND = {&Behavior_UpdateDrillGuardBand, nullptr, 0,
                                                 &BEHAVIOR_DRILL_GUARD_BAND};
const BEHAVIOR_DESC BEHAVIOR_DRILL_GUARD_CONTEST = {&Behavior_UpdateDrillGuardContest, nullptr, 0,
                                                    &BEHAVIOR_DRILL_GUARD_CONTEST};
const BEHAVIOR_DESC BEHAVIOR_DRILL_GUARD_BALL = {&Behavior_UpdateDrillGuardBall, nullptr, 0,
                                                 &BEHAVIOR_DRILL_GUARD_BALL};
const BEHAVIOR_DESC BEHAVIOR_DRILL_DENY = {&Behavior_UpdateDrillDeny, nullptr, 0, &BEHAVIOR_DRILL_DENY};

int32_t Behavior_UpdateDrillGuardContest(GAME_ACTOR* actor, void* params) {
  return DGL::GuardOne(actor, static_cast<BEHAVIOR_GUARD_ONE_PARAMS*>(params), 1);
}

int32_t Behavior_UpdateDrillGuardBall(GAME_ACTOR* actor, void* params) {
  return DGL::GuardOne(actor, static_cast<BEHAVIOR_GUARD_ONE_PARAMS*>(params), 0);
}

int32_t Behavior_UpdateDrillGuardLow(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_GUARD_LOW_PARAMS* p = static_cast<BEHAVIOR_GUARD_LOW_PARAMS*>(params);
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (p->free && ball && (ball->state == 0 || ball->state == 2 || ball->state == 7)) {
    Rules_TryChaseLooseBall(actor, ball, 2);
    return BEHAVIOR_STAY;
  }
  GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  COURTEVAL_GUARD_SPOT spot{};
  if (!holder || holder->kind != ACTOR_KIND_PLAYER || !DGL::Spot(actor, holder, &spot)) {
    DGL::Stand(actor);
    return BEHAVIOR_STAY;
  }
  if (!p->free) {
    const float d = static_cast<float>(Actor_GetAttackDirection(holder->team));
    spot.point[0] = std::clamp(spot.point[0], -BEHAVIOR_LOW_BOX_X, BEHAVIOR_LOW_BOX_X);
    spot.point[2] = d * std::clamp(spot.point[2] * d, BEHAVIOR_LOW_BOX_NEAR, BEHAVIOR_LOW_BOX_FAR);
  }
  Behavior_TrackGuardSpot(actor, holder, &spot, &p->distance, 0);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateDrillGuardAnchored(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_GUARD_ANCHORED_PARAMS* p = static_cast<BEHAVIOR_GUARD_ANCHORED_PARAMS*>(params);
  GAME_ACTOR* target = p->target;
  COURTEVAL_GUARD_SPOT spot{};
  if (GameType_GetDrillStepRecord()->step != p->step || !target) {
    Behavior_PushDrillGoTo(actor, p->anchor, 0, DGL::kAnchorTolerance, GAMETYPE_NO_DRILL_STEP, 0.0f);
    return BEHAVIOR_STAY;
  }
  if (!DGL::Spot(actor, target, &spot)) {
    DGL::Stand(actor);
    return BEHAVIOR_STAY;
  }
  spot.point[0] = std::clamp(spot.point[0], p->anchor[0] - DGL::kAnchorX, p->anchor[0] + DGL::kAnchorX);
  spot.point[2] = std::clamp(spot.point[2], p->anchor[2] - DGL::kAnchorZ, p->anchor[2] + DGL::kAnchorZ);
  Behavior_TrackGuardSpot(actor, target, &spot, &p->distance, 0);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateDrillGuardBand(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_GUARD_BAND_PARAMS* p = static_cast<BEHAVIOR_GUARD_BAND_PARAMS*>(params);
  GAME_ACTOR* target = p->target;
  COURTEVAL_GUARD_SPOT spot{};
  if (!target || !target->physics || !DGL::Spot(actor, target, &spot)) {
    DGL::Stand(actor);
    return BEHAVIOR_STAY;
  }
  // The spot's distance to the target held within the band's slack.
  const float* t = target->physics->position;
  const float dx = spot.point[0] - t[0];
  const float dz = spot.point[2] - t[2];
  const float len = std::sqrt(dx * dx + dz * dz);
  const float want = std::clamp(len, std::max(0.0f, p->band - DGL::kBandSlack), p->band + DGL::kBandSlack);
  if (len > 0.0f && want != len) {
    spot.point[0] = t[0] + dx / len * want;
    spot.point[2] = t[2] + dz / len * want;
  }
  Behavior_TrackGuardSpot(actor, target, &spot, &p->distance, 0);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateDrillDeny(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_GUARD_ONE_PARAMS* p = static_cast<BEHAVIOR_GUARD_ONE_PARAMS*>(params);
  if (Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || !actor->physics) return BEHAVIOR_STAY;
  GAME_ACTOR* opponent = Actor_GetOpponent(actor);
  const float* me = actor->physics->position;
  switch (ball->state) {
    case 3:
    case 4:
      Behavior_Launch(actor, &BEHAVIOR_DRILL_REBOUND, BEHAVIOR_PRESENCE_NONE);
      return BEHAVIOR_RUN_AGAIN;
    case 0: case 2: case 7: case 8:
      Rules_TryChaseLooseBall(actor, ball, 2);
      return BEHAVIOR_STAY;
    default:
      break;
  }
  if (!opponent || !opponent->physics) {
    DGL::Stand(actor);
    return BEHAVIOR_STAY;
  }
  const float* o = opponent->physics->position;
  if (ball->state == 5 || ball->state == 6) {
    float point[4];
    DGL::NearestOnSegment(point, ball->position, o, me);
    Behavior_PushKeepDistanceToOpponent(actor, static_cast<int32_t>(Behavior_ActorWord(opponent)), point, 0);
    return BEHAVIOR_STAY;
  }
  if (ball->state != 1) return BEHAVIOR_STAY;
  COURTEVAL_GUARD_SPOT spot{};
  const float dx = ball->position[0] - o[0];
  const float dz = ball->position[2] - o[2];
  const float len = std::sqrt(dx * dx + dz * dz);
  for (int32_t k = 0; k < 4; ++k) spot.point[k] = o[k];
  if (len > 0.0f) {
    spot.point[0] += dx / len * BEHAVIOR_DENY_SPOT;
    spot.point[2] += dz / len * BEHAVIOR_DENY_SPOT;
  }
  if (Util_Hypot(me[0] - o[0], me[2] - o[2]) < BEHAVIOR_DENY_NEAR) {
    float on_line[4];
    DGL::NearestOnSegment(on_line, ball->position, spot.point, me);
    for (int32_t k = 0; k < 4; ++k) spot.point[k] = on_line[k];
  }
  spot.point[1] = 0.0f;
  spot.point[3] = 1.0f;
  spot.flags = GUARD_SPOT_BEATEN;
  Behavior_TrackGuardSpot(actor, opponent, &spot, &p->distance, 1);
  return BEHAVIOR_STAY;
}

BEHAVIOR_ENTRY* Behavior_PushDrillDeny(GAME_ACTOR* actor) {
  return Behavior_Launch(actor, &BEHAVIOR_DRILL_DENY, BEHAVIOR_PRESENCE_NONE).entry;
}

BEHAVIOR_ENTRY* Behavior_PushDrillGuardLow(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &BEHAVIOR_DRILL_GUARD_LOW, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutWord(e, 1, 1);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushDrillGuardLowBoxed(GAME_ACTOR* actor) {
  return Behavior_Launch(actor, &BEHAVIOR_DRILL_GUARD_LOW, BEHAVIOR_PRESENCE_NONE).entry;
}

BEHAVIOR_ENTRY* Behavior_PushDrillGuard(GAME_ACTOR* actor) {
  return Behavior_Launch(actor, &BEHAVIOR_DRILL_GUARD_CONTEST, BEHAVIOR_PRESENCE_NONE).entry;
}

BEHAVIOR_ENTRY* Behavior_PushDrillGuardBall(GAME_ACTOR* actor) {
  return Behavior_Launch(actor, &BEHAVIOR_DRILL_GUARD_BALL, BEHAVIOR_PRESENCE_NONE).entry;
}
