#include "gameplay/behavior/drill_guard_rows.h"

#include <algorithm>
#include <cmath>

#include "gameplay/actors/actor_controller.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/drill_rows.h"
#include "gameplay/behavior/guard_movement.h"
#include "gameplay/behavior/launch_support.h"
#include "gameplay/courteval/defender_slots.h"
#include "gameplay/courteval/guard_spots.h"
#include "gameplay/gametype/drill_record.h"
#include "gameplay/rules/rules_chase.h"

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

}  // namespace drill_guard_rows_local

namespace DGL = drill_guard_rows_local;

const BEHAVIOR_DESC BEHAVIOR_DRILL_GUARD_LOW = {&Behavior_UpdateDrillGuardLow, nullptr, 0, &BEHAVIOR_DRILL_GUARD_LOW};
const BEHAVIOR_DESC BEHAVIOR_DRILL_GUARD_ANCHORED = {&Behavior_UpdateDrillGuardAnchored, nullptr, 0,
                                                     &BEHAVIOR_DRILL_GUARD_ANCHORED};
const BEHAVIOR_DESC BEHAVIOR_DRILL_GUARD_BAND = {&Behavior_UpdateDrillGuardBand, nullptr, 0,
                                                 &BEHAVIOR_DRILL_GUARD_BAND};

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
  if (GameType_GetDrillRecord()->step != p->step || !target) {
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

BEHAVIOR_ENTRY* Behavior_PushDrillGuardLow(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &BEHAVIOR_DRILL_GUARD_LOW, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutWord(e, 1, 1);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushDrillGuardLowBoxed(GAME_ACTOR* actor) {
  return Behavior_Launch(actor, &BEHAVIOR_DRILL_GUARD_LOW, BEHAVIOR_PRESENCE_NONE).entry;
}
