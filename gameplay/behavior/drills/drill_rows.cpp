#include "gameplay/behavior/drills/drill_rows.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/defence/actor_marks.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/options/handler_action.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/defence/rebound_positioning.h"
#include "gameplay/gametype/drills/drill_record.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/court/rules_chase.h"
#include "gameplay/rules/court/rules_court.h"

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

float Planar(const float a[4], const float b[4]) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }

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

BEHAVIOR_DRILL_SERVICES g_services{};

float FinishRange(const GAME_ACTOR* a) {
  return g_services.Anim_GetFinishRange ? g_services.Anim_GetFinishRange(a) : 0.0f;
}

// The drill record's finish kind as a move; -1 none.
int32_t FinishMove(int32_t kind) {
  switch (kind) {
    case 2:
      return Util_GetGameRandomGenerator().Next() % 2 ? 23 : 22;
    case 3:
      return 22;
    case 4:
      return 23;
    case 6:
      return 25;
    default:
      return -1;
  }
}

constexpr float kLowest = -FLT_MAX;
constexpr float kStationTolerance = 91.44f;
constexpr float kCollectTolerance = 106.68f;
constexpr float kPassTolerance = 91.44f;
constexpr float kFreeBallAge = 1.0f;

uint32_t Draw() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }

// A chase pushed runs at once (2); without one the row waits (0).
int32_t Chase(GAME_ACTOR* a, GAME_BALL* ball) {
  return ball && Rules_TryChaseLooseBall(a, ball, 2) ? BEHAVIOR_RUN_AGAIN : BEHAVIOR_STAY;
}

uint32_t BallBit(const GAME_BALL* ball) {
  return ball->index >= 0 && ball->index < 32 ? 1u << ball->index : 0u;
}

// The ball of the list nearest the actor of those the test takes; null
// when it takes none.
template <class TEST>
GAME_BALL* NearestBall(const GAME_ACTOR* a, TEST takes) {
  GAME_BALL* nearest = nullptr;
  float best = FLT_MAX;
  for (GAME_BALL* ball = Ball_GetFirstBall(); ball; ball = ball->next) {
    if (!takes(ball)) continue;
    const float d = Planar(Position(a), ball->position);
    if (d < best) {
      best = d;
      nearest = ball;
    }
  }
  return nearest;
}

// The ball of the list the actor holds; null when none.
GAME_BALL* HeldBall(const GAME_ACTOR* a) {
  for (GAME_BALL* ball = Ball_GetFirstBall(); ball; ball = ball->next)
    if (ball->holder == a) return ball;
  return nullptr;
}

// The route steps pushed last first, so the first runs first.
void PushRoute(GAME_ACTOR* a, const float (*points)[4], int32_t n, int32_t step) {
  for (int32_t i = n - 1; i >= 0; --i)
    Behavior_PushDrillGoTo(a, points[i], 0, BEHAVIOR_ROUTE_TOLERANCE, step, BEHAVIOR_ROUTE_INTERVAL);
}

void Offset(float out[4], const float from[4], float dx, float dz) {
  Copy4(out, from);
  out[0] += dx;
  out[2] += dz;
}

// The point the given distance from a toward b (a itself when they meet).
void Toward(float out[4], const float a[4], const float b[4], float distance) {
  const float dx = b[0] - a[0];
  const float dz = b[2] - a[2];
  const float len = Util_Hypot(dx, dz);
  Copy4(out, a);
  if (len <= 0.0f) return;
  out[0] += dx / len * distance;
  out[2] += dz / len * distance;
}

// A drawn station move asked for once its time comes: the stick at rest,
// facing the point at half the step point's x.
int32_t RequestDrawnMove(GAME_ACTOR* a, BEHAVIOR_DRILL_STATION_PARAMS* p, const float step_point[4], float now) {
  if (p->request_time == kLowest || now <= p->request_time) return 0;
  p->request_time = kLowest;
  const float face[4] = {step_point[0] * 0.5f, step_point[1], step_point[2], 1.0f};
  if (ACTOR_CONTROLLER* c = a->controller) {
    c->stick_magnitude = 0.0f;
    c->stick_angle = player_geometry_inline::AngleTo(Position(a), face);
  }
  Behavior_WriteRequestedMove(a->controller, p->move);
  return 1;
}

// Kinds 0 and 1: the cone route of the step's variant.
int32_t StationRoute(GAME_ACTOR* a, const GAMETYPE_DRILL_STEP* step, int32_t index) {
  const float s = step->sub_kind == 2 && step->kind != 1 ? -1.0f : 1.0f;
  float near[4];
  float far[4];
  Offset(near, step->point, s * BEHAVIOR_ROUTE_X, BEHAVIOR_ROUTE_NEAR_Z);
  Offset(far, step->point, -s * BEHAVIOR_ROUTE_X, BEHAVIOR_ROUTE_FAR_Z);
  float route[2][4];
  int32_t n = 0;
  switch (step->variant) {
    case 1:  // one cone beside the point
      Copy4(route[n++], near);
      break;
    case 2:  // across: the near cone, then the far one on the other side
      Copy4(route[n++], near);
      Copy4(route[n++], far);
      break;
    case 3:  // back across: the far cone first
      Copy4(route[n++], far);
      Copy4(route[n++], near);
      break;
    default:
      return BEHAVIOR_POP;
  }
  PushRoute(a, route, n, index);
  return BEHAVIOR_RUN_AGAIN;
}

// Kind 3: the obstacles on the step point's side of the court.
int32_t StationObstacles(GAME_ACTOR* a, BEHAVIOR_DRILL_STATION_PARAMS* p, const GAMETYPE_DRILL_RECORD* r,
                         const GAMETYPE_DRILL_STEP* step, float now) {
  const float* pos = Position(a);
  const GAMETYPE_DRILL_OBSTACLE* obstacle = nullptr;
  for (int32_t i = 0; r->obstacles && i < r->obstacle_count; ++i) {
    const GAMETYPE_DRILL_OBSTACLE& o = r->obstacles[i];
    if ((o.point[2] < 0.0f) != (step->point[2] < 0.0f)) continue;
    if (!o.cleared) obstacle = &o;
    break;  // the first one on the side decides; a cleared one leaves none
  }
  if (!obstacle) {
    float back[4];
    Toward(back, step->point, pos, BEHAVIOR_STATION_RETURN);
    Behavior_PushDrillGoTo(a, back, 0, BEHAVIOR_ROUTE_TOLERANCE, r->step, BEHAVIOR_ROUTE_INTERVAL);
    return BEHAVIOR_RUN_AGAIN;
  }
  // The point beyond the obstacle, away from the step point.
  float beyond[4];
  Toward(beyond, obstacle->point, step->point, -BEHAVIOR_OBSTACLE_BEYOND);
  if (Planar(pos, obstacle->point) > BEHAVIOR_OBSTACLE_NEAR) {
    Behavior_PushDrillGoTo(a, beyond, 0, BEHAVIOR_ROUTE_TOLERANCE, r->step, BEHAVIOR_ROUTE_INTERVAL);
    return BEHAVIOR_RUN_AGAIN;
  }
  if (now < r->obstacle_time) {
    if (now - p->draw_time >= BEHAVIOR_STATION_DRAW_TIME) {
      p->move = BEHAVIOR_OBSTACLE_MOVES[Draw() % 4u];
      p->draw_time = now;
      p->request_time = now;  // asked for on the next frame
    }
    if (!RequestDrawnMove(a, p, step->point, now)) Rules_SteerActorTo(a, beyond, 1.0f, kStationTolerance);
    return BEHAVIOR_STAY;
  }
  // Round it: beside it on the actor's side, then back toward the step point.
  float route[2][4];
  Offset(route[0], obstacle->point, pos[0] < obstacle->point[0] ? -BEHAVIOR_OBSTACLE_SIDE : BEHAVIOR_OBSTACLE_SIDE,
         0.0f);
  Toward(route[1], route[0], step->point, BEHAVIOR_ROUTE_X);
  PushRoute(a, route, 2, r->step);
  return BEHAVIOR_RUN_AGAIN;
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
const BEHAVIOR_DESC BEHAVIOR_DRILL_DRIVE_AND_FINISH = {&Behavior_UpdateDrillDriveAndFinish, nullptr, 0,
                                                      &BEHAVIOR_DRILL_DRIVE_AND_FINISH};
const BEHAVIOR_DESC BEHAVIOR_DRILL_IDLE = {&Behavior_UpdateDrillIdle, nullptr, 0, &BEHAVIOR_DRILL_IDLE};
const BEHAVIOR_DESC BEHAVIOR_DRILL_STATION = {&Behavior_UpdateDrillStation, nullptr, 0, &BEHAVIOR_DRILL_STATION};
const BEHAVIOR_DESC BEHAVIOR_DRILL_COLLECT_BALL = {&Behavior_UpdateDrillCollectBall, nullptr, 0,
                                                   &BEHAVIOR_DRILL_COLLECT_BALL};
const BEHAVIOR_DESC BEHAVIOR_DRILL_PASS_STATION = {&Behavior_UpdateDrillPassStation, nullptr, 0,
                                                   &BEHAVIOR_DRILL_PASS_STATION};
const BEHAVIOR_DESC BEHAVIOR_DRILL_ATTACK_BASKET = {&Behavior_UpdateDrillAttackBasket, nullptr,
                                                    BEHAVIOR_ROW_ATTACK_BASKET, &BEHAVIOR_DRILL_ATTACK_BASKET};

void Behavior_SetDrillServices(const BEHAVIOR_DRILL_SERVICES* services) {
  DRW::g_services = services ? *services : BEHAVIOR_DRILL_SERVICES{};
}

const BEHAVIOR_DRILL_SERVICES* Behavior_GetDrillServices() { return &DRW::g_services; }

int32_t Behavior_IsDrillShotStarting(GAME_ACTOR* shooter) {
  constexpr float kStaleStamp = 10.0f;
  const BEHAVIOR_DRILL_SERVICES& s = DRW::g_services;
  if (!shooter) return 0;
  if (s.Rules_GetShotStartStamp && s.Rules_ClearShotStartStamp) {
    const float stamp = s.Rules_GetShotStartStamp(shooter);
    if (stamp != 0.0f && DRW::Now() - stamp > kStaleStamp) s.Rules_ClearShotStartStamp(shooter);
  }
  return s.Rules_IsShotStarting ? s.Rules_IsShotStarting(shooter) : 0;
}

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

  if (p->step != GAMETYPE_NO_DRILL_STEP && GameType_GetDrillStepRecord()->step != p->step) {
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
  Rules_ComputeSteerControl(&heading, &magnitude, actor, p->target, speed, 1, RULES_STEER_ALL_PLAYERS);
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
  if (!GameType_GetDrillSpot(GameType_GetDrillStepRecord(), spot)) return BEHAVIOR_POP;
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

int32_t Behavior_UpdateDrillDriveAndFinish(GAME_ACTOR* actor, void*) {
  if (!DRW::HoldsCurrentBall(actor)) return BEHAVIOR_POP;
  static constexpr float kBasket[4] = {0.0f, 0.0f, BEHAVIOR_DRILL_BASKET_Z, 1.0f};
  if (DRW::Planar(DRW::Position(actor), kBasket) < DRW::FinishRange(actor) - BEHAVIOR_DRILL_FINISH_MARGIN) {
    const int32_t move = DRW::FinishMove(GameType_GetDrillStepRecord()->finish_kind);
    if (move >= 0) Behavior_WriteRequestedMove(actor->controller, move);
    return BEHAVIOR_STAY;
  }
  float spot[4];
  if (!GameType_GetDrillSpot(GameType_GetDrillStepRecord(), spot)) return BEHAVIOR_POP;
  ACTOR_CONTROLLER* c = actor->controller;
  if (!c) return BEHAVIOR_STAY;
  int32_t heading = 0;
  float magnitude = 0.0f;
  Rules_ComputeSteerControl(&heading, &magnitude, actor, spot, 1.0f, 1, RULES_STEER_ALL_PLAYERS);
  c->stick_angle = heading;
  c->stick_magnitude = magnitude;
  c->buttons |= DRW::kSprint;
  return BEHAVIOR_STAY;
}

// The idle stands. Its scripted passing test under the override switch
// belongs to a test drill the drill record cannot name yet.
int32_t Behavior_UpdateDrillIdle(GAME_ACTOR* actor, void*) {
  if (ACTOR_CONTROLLER* c = actor->controller) {
    c->stick_magnitude = 0.0f;
    c->stick_angle = 0;
  }
  return BEHAVIOR_STAY;
}

int32_t Behavior_ChooseDrillPassSpot(const GAME_ACTOR*, float out[4], int32_t* kind) {
  const GAMETYPE_DRILL_RECORD* r = GameType_GetDrillStepRecord();
  if (!GameType_GetDrillSpot(r, out)) return 0;
  if (kind) *kind = r->spot_kind;
  return 1;
}

int32_t Behavior_UpdateDrillStation(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_DRILL_STATION_PARAMS* p = static_cast<BEHAVIOR_DRILL_STATION_PARAMS*>(params);
  const GAMETYPE_DRILL_RECORD* r = GameType_GetDrillStepRecord();
  const GAMETYPE_DRILL_STEP* step = GameType_GetDrillStep(r);
  if (!step) return BEHAVIOR_POP;
  if (!Actor_IsHoldingBall(actor)) {
    const uint32_t allowed = GameType_GetAllowedBalls(r, actor);
    for (GAME_BALL* ball = Ball_GetFirstBall(); ball; ball = ball->next)
      if (DRW::BallBit(ball) & allowed) return DRW::Chase(actor, ball);
    return BEHAVIOR_STAY;
  }
  const float now = DRW::Now();
  switch (step->kind) {
    case 0:
    case 1:
      return DRW::StationRoute(actor, step, r->step);
    case 2:
      if (now - p->draw_time >= BEHAVIOR_STATION_DRAW_TIME) {
        p->move = BEHAVIOR_STATION_MOVES[DRW::Draw() % 9u];
        p->draw_time = now;
        p->request_time = now + BEHAVIOR_STATION_REQUEST_DELAY;
      }
      if (!DRW::RequestDrawnMove(actor, p, step->point, now))
        Rules_SteerActorTo(actor, step->point, 1.0f, DRW::kStationTolerance);
      return BEHAVIOR_STAY;
    case 3:
      return DRW::StationObstacles(actor, p, r, step, now);
    default:
      return BEHAVIOR_STAY;
  }
}

int32_t Behavior_UpdateDrillCollectBall(GAME_ACTOR* actor, void*) {
  if (!Actor_IsHoldingBall(actor)) {
    GAME_BALL* nearest = DRW::NearestBall(actor, [](const GAME_BALL* b) { return b->state != 1 && b->state != 3; });
    return DRW::Chase(actor, nearest ? nearest : Ball_GetFirstBall());
  }
  // Without a pass spot the handler's action starts alone, of kind 0.
  float spot[4];
  int32_t kind = 0;
  const int32_t found = Behavior_ChooseDrillPassSpot(actor, spot, &kind);
  Behavior_StartHandlerAction(actor, 0, found ? kind : 0);
  if (found) Behavior_PushDrillGoTo(actor, spot, 0, DRW::kCollectTolerance, GAMETYPE_NO_DRILL_STEP, 0.0f);
  return BEHAVIOR_RUN_AGAIN;
}

int32_t Behavior_UpdateDrillPassStation(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_PASS_STATION_PARAMS* p = static_cast<BEHAVIOR_PASS_STATION_PARAMS*>(params);
  DRW::Stick(actor, 0.0f);
  if (GAME_BALL* held = DRW::HeldBall(actor)) {
    float spot[4];
    if (Behavior_ChooseDrillPassSpot(actor, spot, nullptr)) {
      Behavior_WriteRequestedMove(actor->controller, 0);
      Behavior_PushDrillGoTo(actor, spot, BEHAVIOR_DRILL_NO_SLOWDOWN, DRW::kPassTolerance, GAMETYPE_NO_DRILL_STEP, 0.0f);
    } else {
      Behavior_WriteRequestedMove(actor->controller, 1);
      p->ball_slot = held->index;
    }
    return BEHAVIOR_STAY;
  }
  const float now = DRW::Now();
  GAME_BALL* nearest = DRW::NearestBall(actor, [now](const GAME_BALL* b) {
    return !b->holder && !(b->flags & BEHAVIOR_BALL_RESERVED) && now - b->state_time > DRW::kFreeBallAge &&
           b->state != 3 && b->state != 5;
  });
  if (nearest) {
    Rules_TryChaseLooseBall(actor, nearest, 2);
    return BEHAVIOR_STAY;
  }
  const GAME_BALL* current = Ball_GetCurrentBall();
  if (current && !(current->flags & BEHAVIOR_BALL_RESERVED) && (current->state == 3 || current->state == 4))
    Behavior_Launch(actor, &BEHAVIOR_DRILL_REBOUND, BEHAVIOR_PRESENCE_NONE);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateDrillAttackBasket(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_ATTACK_BASKET_PARAMS* p = static_cast<BEHAVIOR_ATTACK_BASKET_PARAMS*>(params);
  const BEHAVIOR_DRILL_SERVICES& s = DRW::g_services;
  if (!Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  switch (Anim_GetStateCategory(actor)) {
    case 0x0a: case 0x16: case 0x17: case 0x26: case 0x27: case 0x30:
      return BEHAVIOR_STAY;
    default:
      break;
  }
  // The drill's one-shot moves.
  if (s.Rules_StartDrillMove) {
    if (p->first_move && s.Rules_StartDrillMove(actor, 1)) {
      p->first_move = 0;
      return BEHAVIOR_RUN_AGAIN;
    }
    if (p->second_moves > 0) {
      if (const int32_t started = s.Rules_StartDrillMove(actor, 2)) {
        p->second_moves = started == 2 ? 0 : p->second_moves - 1;
        return BEHAVIOR_RUN_AGAIN;
      }
    }
    if (p->third_move && s.Rules_StartDrillMove(actor, 3)) {
      p->third_move = 0;
      return BEHAVIOR_RUN_AGAIN;
    }
  }
  float basket[4];
  Actor_GetBasketPoint(basket, Actor_GetAttackDirection(actor->team));
  if (ACTOR_CONTROLLER* c = actor->controller) {
    int32_t heading = 0;
    float magnitude = 0.0f;
    Rules_ComputeSteerControl(&heading, &magnitude, actor, basket, 1.0f, 1, RULES_STEER_ALL_PLAYERS);
    c->stick_angle = heading;
    c->stick_magnitude = magnitude;
    c->buttons = (c->buttons & ~0x228u) | 0x2u;
  }
  if (s.Rules_IsDrillShotTriggered && s.Rules_IsDrillShotTriggered(actor)) return BEHAVIOR_RUN_AGAIN;
  if (DRW::Planar(DRW::Position(actor), basket) < BEHAVIOR_ATTACK_HANDLER_REACH) {
    Behavior_StartHandlerAction(actor, 0, 0);
    return BEHAVIOR_RUN_AGAIN;
  }
  if (p->finishes < 1 && s.Rules_PassesDrillFinish && s.Rules_PassesDrillFinish(actor)) {
    ++p->finishes;
    return BEHAVIOR_RUN_AGAIN;
  }
  int32_t stopped = Actor_CountMarkMasks(actor, 1023u, 0) >= BEHAVIOR_ATTACK_MARKED;
  for (GAME_ACTOR* d = Actor_GetFirstPlayer(); d && !stopped && s.Rules_PassesDrillContact; d = Actor_GetNextOfKind(d))
    stopped = d->team != actor->team && s.Rules_PassesDrillContact(d, actor);
  if (!stopped) return BEHAVIOR_STAY;
  // The attack is stopped: the drill goes on with its follow-up.
  const float left = p->drill_time - (DRW::Now() - p->start_time);
  const int32_t value = p->restart_value;
  const float time = p->drill_time;
  const float reset = p->reset_distance;
  Behavior_ClearStack(actor);
  if (s.GameType_GetDrillFollowUp)
    if (const BEHAVIOR_DESC* row = s.GameType_GetDrillFollowUp(actor)) Behavior_Push(actor, row);
  if (left <= BEHAVIOR_ATTACK_LAST_SECONDS) {
    if (s.GameType_RaiseDrillEvent && actor->team)
      s.GameType_RaiseDrillEvent(BEHAVIOR_DRILL_EVENT_TIME_UP, actor->team->side_index);
    return BEHAVIOR_STAY;
  }
  if (s.Ball_RestartDrill) s.Ball_RestartDrill(value, time);
  // Whoever stands nearer the basket than the reset spot is moved out to it.
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (!a->physics) continue;
    const float* pos = a->physics->position;
    const float d = DRW::Planar(pos, basket);
    if (d >= reset || d <= 0.0f) continue;
    Actor_MoveBy(a, (pos[0] - basket[0]) / d * (reset - d), (pos[2] - basket[2]) / d * (reset - d));
  }
  return BEHAVIOR_STAY;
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

BEHAVIOR_ENTRY* Behavior_PushDrillStation(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &BEHAVIOR_DRILL_STATION, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutFloat(e, 0, DRW::kLowest);
  Behavior_PutFloat(e, 1, DRW::kLowest);
  Behavior_PutWord(e, 2, 0);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushDrillCollect(GAME_ACTOR* actor) {
  return Behavior_Launch(actor, &BEHAVIOR_DRILL_COLLECT_BALL, BEHAVIOR_PRESENCE_NONE).entry;
}

BEHAVIOR_ENTRY* Behavior_PushDrillDrive(GAME_ACTOR* actor) {
  return Behavior_Launch(actor, &BEHAVIOR_DRILL_DRIVE_AND_FINISH, BEHAVIOR_PRESENCE_NONE).entry;
}

BEHAVIOR_ENTRY* Behavior_PushDrillIdle(GAME_ACTOR* actor) {
  return Behavior_Launch(actor, &BEHAVIOR_DRILL_IDLE, BEHAVIOR_PRESENCE_NONE).entry;
}
