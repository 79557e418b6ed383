#include "gameplay/behavior/restarts/referee_rows.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/anim/services/behavior_services.h"
#include "gameplay/anim/services/stance_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/modules/placement_routines.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"

namespace referee_rows_local {

constexpr float kSidelineX = 701.04f;
constexpr float kRadiusSq = 33445.098f;
constexpr float kCourtX = 762.0f;
constexpr float kEndZ = 1432.56f;
constexpr float kOutsideZ = 1524.0f;
constexpr float kOutsideX = 822.96f;
constexpr float kTrailZ = 975.36f;
constexpr float kLeadX = 518.16f;
constexpr float kMargin = 91.44f;
constexpr uint32_t kButton5 = 1u << 5;
constexpr int32_t kGameState3 = 3;
constexpr int32_t kTipOffState = 7;
constexpr int32_t kTossedBall = 6;
constexpr int32_t kJumpCategory = 0x41;
constexpr int32_t kThrowInPhase = 2;

struct ROLE {
  float g, e;
};
ROLE RoleOf(const GAME_ACTOR* r) {
  const STAFF_ACTOR* s = r && r->kind == ACTOR_KIND_REFEREE ? Actor_AsStaff(const_cast<GAME_ACTOR*>(r)) : nullptr;
  const int32_t role = s ? s->kind_index : 0;
  if (role == 2) return {1.0f, -1.0f};
  if (role == 3) return {1.0f, 1.0f};
  return {-1.0f, 0.0f};
}
float Dir() { return static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)); }
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
float Planar(const float* a, const float* b) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }
int32_t Heading(const float* from, const float* to) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2])) & 0xFFFF;
}
bool Stands(const GAME_ACTOR* r) { return (Referee_GetMotionClass(r) & REFEREE_MOTION_STAND) != 0; }
bool Live() { return GameType_GetCurrentStateId() == GAME_STATE_LIVE; }

// The smallest distance from the corner to any on-court player, less the margin.
float CornerRoom(float cx, float cz) {
  float best = 3.4028235e38f;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (p->physics) best = std::min(best, Util_Hypot(Pos(p)[0] - cx, Pos(p)[2] - cz));
  return best - kMargin;
}

}  // namespace referee_rows_local

namespace RRL = referee_rows_local;

const BEHAVIOR_DESC BEHAVIOR_REFEREE_POSITION = {Behavior_UpdateRefereePosition, nullptr, 0, &BEHAVIOR_REFEREE_POSITION};

int32_t Referee_AreActive() {
  if (GameType_GetCurrentStateId() != RRL::kTipOffState || Ball_GetCurrentBall()->state != RRL::kTossedBall) return 1;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (Anim_GetStateCategory(p) == RRL::kJumpCategory) return 0;
  return 1;
}

void Referee_GetInboundSpot(const GAME_ACTOR* referee, float out[4]) {
  if (!out) return;
  const bool holds = referee && Ball_GetCurrentBall()->holder == referee;
  out[0] = holds ? 60.96f : 243.84f;
  out[1] = 0.0f;
  out[2] = RRL::Dir() * (holds ? RRL::kEndZ : RRL::kOutsideZ);
  out[3] = 1.0f;
}

int32_t Referee_GetWatchHeading(const GAME_ACTOR* referee) {
  if (!referee || !referee->physics) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL)
    return RRL::Heading(RRL::Pos(referee), Rules_GetState()->inbound_spot);
  if (ball->holder == referee && ball->receiver && ball->receiver->physics)
    return RRL::Heading(RRL::Pos(referee), RRL::Pos(ball->receiver));
  return RRL::Heading(RRL::Pos(referee), ball->position);
}

int32_t Referee_SteerClear(const float goal[4], float speed, int32_t* out_stepping, GAME_ACTOR* r) {
  if (out_stepping) *out_stepping = 0;
  if (!goal || !r || !r->physics || !r->controller) return 0;
  ACTOR_CONTROLLER* c = r->controller;
  const RULES_STATE* rules = Rules_GetState();
  // 1. The nearest player of the throw-in or coach at a sideline.
  const GAME_ACTOR* near = nullptr;
  float best = 3.4028235e38f;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (!a->physics || std::fabs(RRL::Pos(a)[0]) < RRL::kSidelineX) continue;
    const bool inbounder = a->kind == ACTOR_KIND_PLAYER && a == rules->inbounder &&
                           rules->inbound_phase >= RRL::kThrowInPhase;
    if (!inbounder && a->kind != ACTOR_KIND_COACH) continue;
    const float d = RRL::Planar(RRL::Pos(a), RRL::Pos(r));
    if (d < best) {
      best = d;
      near = a;
    }
  }
  float target[4] = {goal[0], 0.0f, goal[2], 1.0f};
  if (near && best < REFEREE_CLEAR_RADIUS && GameType_GetCurrentStateId() != RRL::kGameState3) {
    // 2. The side step around him on the circle of the clear radius. A
    // referee more than the radius away along z has no such point: the
    // root's argument is held at 0.
    const float* p = RRL::Pos(r);
    const float* o = RRL::Pos(near);
    const float dz = p[2] - o[2];
    const float side = p[0] >= o[0] ? 1.0f : -1.0f;
    float dx = std::sqrt(std::max(0.0f, RRL::kRadiusSq - dz * dz));
    if (r->physics->velocity[0] * side > 0.0f) dx *= 0.5f;
    const float toward = goal[2] >= p[2] ? 1.0f : -1.0f;
    target[0] = std::clamp(o[0] + side * dx, -RRL::kOutsideX, RRL::kOutsideX);
    target[2] = std::clamp(p[2] + toward * REFEREE_CLEAR_RADIUS, -RRL::kOutsideZ, RRL::kOutsideZ);
    if (out_stepping) *out_stepping = 1;
  }
  // 3.
  c->buttons &= ~RRL::kButton5;
  if (speed == 0.0f || Rules_SteerActorTo(r, target, speed, 0.0f, 2) == RULES_STEER_ARRIVED) {
    c->stick_magnitude = 0.0f;
    return RRL::Stands(r) ? 1 : 0;
  }
  const float least = speed >= 1.0f ? 0.8f : (speed >= 0.5f ? 0.2f : 0.0f);
  c->stick_magnitude = std::min(std::max(c->stick_magnitude, least), speed);
  return 0;
}

int32_t Referee_StepToInboundSpot(GAME_ACTOR* r, void* params) {
  if (!r || !r->physics || !r->controller || !params) return 0;
  ACTOR_CONTROLLER* c = r->controller;
  float spot[4];
  Referee_GetInboundSpot(r, spot);
  int32_t facing;
  if (const GAME_ACTOR* in = Rules_GetState()->inbounder; in && in->physics) {
    const float to[4] = {0.0f, 0.0f, RRL::Dir() * (RRL::Pos(in)[0] + 853.44f), 1.0f};
    facing = RRL::Heading(spot, to);
  } else {
    facing = RRL::Dir() > 0.0f ? 0 : 0x8000;
  }
  const float d = RRL::Planar(RRL::Pos(r), spot);
  const float arrive = Behavior_GetWord(params, 1) ? 137.16f : 76.2f;
  if (d < arrive) {
    Behavior_SetWord(params, 1, 1);
    c->buttons |= RRL::kButton5;
    c->stick_angle = facing;
    c->stick_magnitude = 1.0f;
    return 1;
  }
  Behavior_SetWord(params, 1, 0);
  const bool walker = (Referee_GetMotionClass(r) & (REFEREE_MOTION_STAND | REFEREE_MOTION_WALK)) != 0;
  const float speed = walker ? (d > 304.8f ? 1.0f : 0.5f) : (d < 152.4f ? 0.5f : 1.0f);
  int32_t stepping = 0;
  if (Referee_SteerClear(spot, speed, &stepping, r)) Behavior_SetWord(params, 1, 1);
  return Behavior_GetWord(params, 1);
}

int32_t Behavior_UpdateRefereePosition(GAME_ACTOR* r, void* params) {
  if (!r || !r->physics || !r->controller) return BEHAVIOR_STAY;
  ACTOR_CONTROLLER* c = r->controller;
  const int32_t state = GameType_GetCurrentStateId();
  // 1.
  if ((state >= 1 && state <= 4) || !Referee_AreActive()) {
    c->stick_magnitude = 0.0f;
    return BEHAVIOR_STAY;
  }
  float* goal = reinterpret_cast<float*>(params);
  Behavior_GetRefereeSpot(r, goal);
  const RRL::ROLE role = RRL::RoleOf(r);
  const float dir = RRL::Dir();
  const float* m = RRL::Pos(r);
  const RULES_STATE* rules = Rules_GetState();
  // 3. The throw-in after a made basket.
  if (state == GAME_STATE_DEAD_BALL && rules->made_basket && role.e * dir < 0.0f) {
    Behavior_SetWord(params, 6, 1);
    const GAME_ACTOR* holder = Ball_GetCurrentBall()->holder;
    if (!(holder && holder->physics && std::fabs(m[0] - RRL::Pos(holder)[0]) < 182.88f)) {
      goal[0] = m[0];
      goal[2] = m[2];
    }
  } else {
    Behavior_SetWord(params, 6, 0);
  }
  const bool hold = Behavior_GetWord(params, 5) != 0;
  int32_t trail = Behavior_GetWord(params, 4);
  if (role.e * dir < 1.0f) {
    // 4. The trail end.
    const float t = role.g * m[0];
    if (t >= RRL::kCourtX || hold) {
      trail = 0;
    } else if (t < 304.8f) {
      goal[2] = role.e * RRL::kOutsideZ;
      trail = 0;
    } else if (std::fabs(m[2]) > RRL::kTrailZ) {
      trail = 1;
    }
    if (trail) {
      const float cx = role.g * RRL::kCourtX, cz = role.e * RRL::kEndZ;
      const float n = std::fabs(role.g * RRL::kCourtX - m[0]);
      const float room = RRL::CornerRoom(cx, cz);
      if (room > 457.2f) goal[2] = role.e * RRL::kTrailZ;
      else if (room > n) goal[2] = role.e * (RRL::kEndZ - room);
      else if (std::fabs(m[2]) < RRL::kOutsideZ) goal[2] = m[2];
      else goal[2] = role.e * RRL::kOutsideZ;
    }
  } else {
    // 5. The lead end.
    const float u = role.e * m[2];
    if (u >= RRL::kEndZ || hold) {
      trail = 0;
    } else if (u < 1188.72f) {
      goal[0] = role.g * RRL::kOutsideX;
      trail = 0;
    } else if (std::fabs(m[0]) > RRL::kLeadX) {
      trail = 1;
    }
    if (trail) {
      const float cx = role.g * RRL::kCourtX, cz = role.e * RRL::kEndZ;
      const float n = std::fabs(role.e * RRL::kEndZ - m[2]);
      const float room = RRL::CornerRoom(cx, cz);
      if (room > 243.84f) goal[0] = role.g * RRL::kLeadX;
      else if (room > n) goal[0] = role.g * (RRL::kCourtX - room);
      else if (std::fabs(m[0]) < RRL::kOutsideX) goal[0] = m[0];
      else goal[0] = role.g * RRL::kOutsideX;
    }
  }
  Behavior_SetWord(params, 4, trail);
  // 7. The pace by the motion class.
  const float d = RRL::Planar(m, goal);
  const uint32_t mc = Referee_GetMotionClass(r);
  const ActorAiRecord* ai = Actor_GetAiRecord(r);
  float h;
  if (mc & REFEREE_MOTION_STAND) {
    h = d > 304.8f ? (RRL::Live() ? 1.0f : 0.5f) : 0.0f;
  } else if (mc & REFEREE_MOTION_WALK) {
    h = 0.5f;
    if (d > 304.8f && (RRL::Live() || (ai && ai->run_value > 1.0f))) h = 1.0f;
    if (d < 76.2f) h = 0.0f;
  } else {
    h = 1.0f;
    if (d < 152.4f) h = RRL::Live() && d > 137.16f && Anim_IsPlanted(r) ? 0.0f : 0.5f;
  }
  // 8. A referee of the throw-in keeps pace with the ball along the court.
  if (state == GAME_STATE_DEAD_BALL && r == Actor_GetInboundReferee() && h != 0.0f) {
    const float lead = std::fabs(m[2]) - std::fabs(Ball_GetCurrentBall()->position[2]);
    if (lead < -365.76f && h == 1.0f) h = 0.5f;
    else if (lead > -304.8f && h == 0.5f) h = 1.0f;
  }
  // 9. On the court in live play no referee walks.
  if (RRL::Live() && std::fabs(m[0]) <= RRL::kCourtX && std::fabs(m[2]) <= RRL::kEndZ) h = std::max(h, 1.0f);
  // 10.
  int32_t stepping = 0;
  if (Referee_SteerClear(goal, h, &stepping, r)) {
    c->buttons |= RRL::kButton5;
    c->stick_angle = Referee_GetWatchHeading(r);
    c->stick_magnitude = 1.0f;
    return BEHAVIOR_STAY;
  }
  if (trail || hold) c->stick_magnitude = h;
  return BEHAVIOR_STAY;
}

uint32_t Referee_GetMotionClass(const GAME_ACTOR* referee) {
  const ActorAiRecord* ai = Actor_GetAiRecord(referee);
  return ai ? ai->motion_class : 0u;
}
