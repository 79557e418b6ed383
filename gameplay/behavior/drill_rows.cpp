#include "gameplay/behavior/drill_rows.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "gameplay/actors/actor_controller.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/handler_action.h"
#include "gameplay/behavior/launch_support.h"
#include "gameplay/gametype/drill_record.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/rules/rules_basket.h"

namespace drill_rows_local {

constexpr float kHolderTolerance = 15.24f;
constexpr float kOtherTolerance = 30.48f;
constexpr float kSprintDistance = 182.88f;
constexpr float kGiveUpTime = 3.0f;
constexpr int32_t kSprintTurn = 10923;
constexpr uint32_t kSprint = 1u;
constexpr uint32_t kReleased = 0x228u;
constexpr float kSpotReach = 60.96f;
constexpr int32_t kStateLive = 10;

float Now() { return GameTimer_GetRootSeconds(); }

const float* Position(const GAME_ACTOR* a) {
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : kOrigin;
}

float Planar(const float a[4], const float b[4]) { return std::hypot(a[0] - b[0], a[2] - b[2]); }

void Stick(GAME_ACTOR* a, float magnitude) {
  if (a->controller) a->controller->stick_magnitude = magnitude;
}

int32_t HoldsCurrentBall(const GAME_ACTOR* a) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball && ball->holder == a ? 1 : 0;
}

void Copy4(float* to, const float* from) {
  for (int32_t k = 0; k < 4; ++k) to[k] = from[k];
}

// The next stuck check; never without an interval.
float NextCheck(float now, float interval) { return interval > 0.0f ? now + interval : FLT_MAX; }

}  // namespace drill_rows_local

namespace DRW = drill_rows_local;

const BEHAVIOR_DESC BEHAVIOR_DRILL_GO_TO = {&Behavior_UpdateDrillGoTo, nullptr, 0, &BEHAVIOR_DRILL_GO_TO};
const BEHAVIOR_DESC BEHAVIOR_DRILL_WAIT_FOR_BALL = {&Behavior_UpdateDrillWaitForBall, nullptr, 0,
                                                    &BEHAVIOR_DRILL_WAIT_FOR_BALL};
const BEHAVIOR_DESC BEHAVIOR_DRILL_TO_DRILL_SPOT = {&Behavior_UpdateDrillToDrillSpot, nullptr, 0,
                                                    &BEHAVIOR_DRILL_TO_DRILL_SPOT};

int32_t Behavior_UpdateDrillGoTo(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_DRILL_GO_TO_PARAMS* p = static_cast<BEHAVIOR_DRILL_GO_TO_PARAMS*>(params);
  const float now = DRW::Now();
  const float f = p->step != GAMETYPE_NO_DRILL_STEP ? BEHAVIOR_DRILL_STEP_SPEED : 0.0f;
  const float* pos = DRW::Position(actor);

  // The stuck check: a walker that moved less than 15.24 cm since the last
  // sample is placed on the target once the check comes.
  if (DRW::Planar(pos, p->sample) < BEHAVIOR_DRILL_STUCK_DISTANCE) {
    if (now > p->next_check && actor->physics) {
      Actor_MoveBy(actor, p->target[0] - pos[0], p->target[2] - pos[2]);
      Anim_ResetMoveSpring(actor);
      Anim_SetPlacementMarks(actor);
      p->next_check = DRW::NextCheck(now, p->interval);
    }
  } else {
    DRW::Copy4(p->sample, pos);
    p->next_check = DRW::NextCheck(now, p->interval);
  }

  if (p->step != GAMETYPE_NO_DRILL_STEP && GameType_GetDrillRecord()->step != p->step) {
    DRW::Stick(actor, f);
    return BEHAVIOR_POP;
  }
  const float m = DRW::Planar(pos, p->target);
  const int32_t holder = DRW::HoldsCurrentBall(actor);
  const float tolerance = p->tolerance >= 0.0f ? p->tolerance : (holder ? DRW::kHolderTolerance : DRW::kOtherTolerance);
  const int32_t arrived = m < tolerance;
  const int32_t sprint = m >= DRW::kSprintDistance && p->step == GAMETYPE_NO_DRILL_STEP;
  float speed = 1.0f;
  if (!arrived && m < BEHAVIOR_DRILL_SLOW_DISTANCE && !(p->flags & BEHAVIOR_DRILL_NO_SLOWDOWN))
    speed = std::fmax(std::fmin(0.4f + 0.3f * m / BEHAVIOR_DRILL_SLOW_DISTANCE, 1.0f), f);
  if (arrived || (now - p->start_time >= DRW::kGiveUpTime && (p->flags & BEHAVIOR_DRILL_GIVE_UP))) {
    DRW::Stick(actor, f);
    return BEHAVIOR_POP;
  }

  ACTOR_CONTROLLER* c = actor->controller;
  if (!c) return BEHAVIOR_STAY;
  int32_t heading = 0;
  float magnitude = 0.0f;
  Rules_SteerWithAvoidance(&heading, &magnitude, actor, p->target, speed, 1, RULES_STEER_ALL_PLAYERS);
  c->stick_angle = heading;
  c->stick_magnitude = magnitude;
  c->buttons &= ~DRW::kReleased;
  if (holder && std::abs(static_cast<int16_t>(static_cast<uint16_t>(Anim_GetActorFacing(actor) - heading))) >
                    DRW::kSprintTurn) {
    c->buttons &= ~DRW::kSprint;
    return BEHAVIOR_STAY;
  }
  if (sprint)
    c->buttons |= DRW::kSprint;
  else
    c->buttons &= ~DRW::kSprint;
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateDrillWaitForBall(GAME_ACTOR* actor, void*) {
  if (DRW::HoldsCurrentBall(actor) && GameType_GetCurrentStateId() == DRW::kStateLive) {
    Behavior_StartHandlerAction(actor, 0, 0);
    return BEHAVIOR_STAY;
  }
  DRW::Stick(actor, 0.0f);
  Behavior_SetStackFlag0(actor, 0);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateDrillToDrillSpot(GAME_ACTOR* actor, void*) {
  float spot[4];
  if (!GameType_GetDrillSpot(GameType_GetDrillRecord(), spot)) return BEHAVIOR_POP;
  if (DRW::Planar(DRW::Position(actor), spot) < DRW::kSpotReach) {
    if (DRW::HoldsCurrentBall(actor))
      Behavior_StartHandlerAction(actor, 0, 0);
    else
      DRW::Stick(actor, 0.0f);
    return BEHAVIOR_STAY;
  }
  Behavior_PushDrillGoTo(actor, spot, 0, -1.0f, GAMETYPE_NO_DRILL_STEP, 0.0f);
  return BEHAVIOR_RUN_AGAIN;
}

BEHAVIOR_ENTRY* Behavior_PushDrillGoTo(GAME_ACTOR* actor, const float point[4], uint32_t flags, float tolerance,
                                       int32_t step, float interval) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &BEHAVIOR_DRILL_GO_TO, BEHAVIOR_PRESENCE_NONE).entry;
  BEHAVIOR_DRILL_GO_TO_PARAMS* p = Behavior_GetParams<BEHAVIOR_DRILL_GO_TO_PARAMS>(e);
  if (!p || !point) return e;
  const float now = DRW::Now();
  DRW::Copy4(p->target, point);
  DRW::Copy4(p->sample, DRW::Position(actor));
  p->flags = flags;
  p->tolerance = tolerance;
  p->step = step;
  p->interval = interval;
  p->next_check = DRW::NextCheck(now, interval);
  p->start_time = now;
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushDrillWait(GAME_ACTOR* actor) {
  return Behavior_Launch(actor, &BEHAVIOR_DRILL_WAIT_FOR_BALL, BEHAVIOR_PRESENCE_NONE).entry;
}
