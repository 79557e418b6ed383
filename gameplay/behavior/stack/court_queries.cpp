#include "gameplay/behavior/stack/court_queries.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace court_queries_local {

BEHAVIOR_COURT_QUERY_SERVICES services = {};

constexpr float kHalfWidth = 762.0f;
constexpr float kHalfLength = 1432.56f;
constexpr float kIntruderX = 670.56f;
constexpr float kIntruderZ = 1341.12f;
constexpr float kPerformerZ = 243.84f;
constexpr float kNearLine = 121.92f;
constexpr float kLaneHeight = 60.96f;
constexpr int32_t kJumpBlockCategory = 0x0d;
constexpr float kSideReach = 182.88f;
constexpr float kBaselineStrip = 60.96f;
constexpr float kOwnEnd = 121.92f;
constexpr float kHoldLine = 304.8f;
constexpr int32_t kQuarterTurn = 0x4000;

const float* Position(const GAME_ACTOR* a) {
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : kOrigin;
}
bool IsPlayer(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER; }
int32_t AttackDirection(const TEAM_GAME_RECORD* team) {
  return team && team->court_side ? team->court_side->attack_direction : 1;
}
int32_t Gap(int32_t a, int32_t b) {
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)));
  return d < 0 ? -d : d;
}
float Planar(const float a[4], const float b[4]) {
  const float dx = a[0] - b[0];
  const float dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}
bool InsideRect(const float p[4], float hx, float hz) { return std::fabs(p[0]) <= hx && std::fabs(p[2]) <= hz; }

// The minimum of lane clock 0, the actor slot's lane clock (+ extra), the
// game clock and the shot clock under its rule (else the configured
// length).
float TimeToAct(const GAME_ACTOR* actor, float extra) {
  const RULES_STATE* r = Rules_GetState();
  float c = r->shot_clock_length;
  if (r->shot_clock_rule && Rules_GetShotClock() <= r->shot_clock_length) c = Rules_GetShotClock();
  const int32_t slot = Actor_GetCourtSlot(actor);
  const float t = slot >= 1 && slot <= 5 ? Rules_GetLaneClock(slot)->value : 3.4028235e38f;
  return std::min(std::min(Rules_GetLaneClock(0)->value, t + extra), std::min(Rules_GetGameClock(), c));
}

}  // namespace court_queries_local

namespace CQL = court_queries_local;

void Behavior_SetCourtQueryServices(const BEHAVIOR_COURT_QUERY_SERVICES* services) {
  CQL::services = services ? *services : BEHAVIOR_COURT_QUERY_SERVICES{};
}
const BEHAVIOR_COURT_QUERY_SERVICES& Behavior_GetCourtQueryServices() { return CQL::services; }

GAME_ACTOR* Actor_GetBallHandler() {
  if (GameMode_IsLocalVariant2()) return nullptr;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return nullptr;
  if (CQL::IsPlayer(ball->holder)) return ball->holder;
  const GAME_ACTOR* passer = ball->last_holder;
  GAME_ACTOR* receiver = ball->receiver;
  if (ball->state == 5 && CQL::IsPlayer(receiver) && CQL::IsPlayer(passer) && receiver->team && receiver->team == passer->team)
    return receiver;
  return nullptr;
}

void Actor_GetBallFocusPoint(float out[4]) {
  if (!out) return;
  const GAME_ACTOR* from = nullptr;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (GameType_GetCurrentStateId() == 18 && GameType_GetSituationActor()) {
    from = GameType_GetSituationActor();
  } else if (!GameMode_IsLocalVariant2() && ball) {
    if (CQL::IsPlayer(ball->holder)) from = ball->holder;
    else if (CQL::IsPlayer(ball->last_holder)) from = ball->last_holder;
  }
  const float* p = from ? CQL::Position(from) : ball ? ball->position : CQL::Position(nullptr);
  for (int32_t k = 0; k < 4; ++k) out[k] = p[k];
}

int32_t Actor_IsOutsideCourt(const GAME_ACTOR* actor, float margin) {
  const float* p = CQL::Position(actor);
  return std::fabs(p[0]) > CQL::kHalfWidth + margin || std::fabs(p[2]) > CQL::kHalfLength + margin ? 1 : 0;
}

int32_t Behavior_AnyBenchActorOnCourt() {
  for (GAME_ACTOR* a = Actor_GetFirstBench(); a; a = Actor_GetNextOfKind(a))
    if (!(a->flags & 3u) && CQL::InsideRect(CQL::Position(a), CQL::kHalfWidth, CQL::kHalfLength)) return 1;
  return 0;
}

int32_t Behavior_AnyIntruderOnCourt() {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if ((a->flags & 1u) || a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_REFEREE) continue;
    const float* p = CQL::Position(a);
    if (CQL::InsideRect(p, CQL::kIntruderX, CQL::kIntruderZ)) return 1;
    if (a->kind == ACTOR_KIND_CHEERLEADER && std::fabs(p[0]) < CQL::kHalfLength && std::fabs(p[2]) < CQL::kPerformerZ)
      return 1;
  }
  return 0;
}

int32_t Behavior_IsNearLineFacingOut(const GAME_ACTOR* actor, int32_t angle) {
  const float* p = CQL::Position(actor);
  const float side_gap = CQL::kHalfWidth - std::fabs(p[0]);
  const float end_gap = CQL::kHalfLength - std::fabs(p[2]);
  const bool near_side = side_gap <= CQL::kNearLine;
  const bool near_end = end_gap <= CQL::kNearLine;
  if (near_side && near_end) return 1;
  if (!near_side && !near_end) return 0;
  const int32_t out = near_end ? (p[2] >= 0.0f ? 0 : -0x8000) : (p[0] >= 0.0f ? 0x4000 : -0x4000);
  return CQL::Gap(angle, out) < CQL::kQuarterTurn ? 1 : 0;
}

GAME_ACTOR* Behavior_GetNearestTeammate(const GAME_ACTOR* actor, uint32_t flags) {
  if (!actor || !actor->team) return nullptr;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  if (holder == actor) return nullptr;
  const GAME_ACTOR* skipped = (flags & 1u) && CQL::IsPlayer(holder) ? holder : nullptr;
  GAME_ACTOR* best = nullptr;
  float best_d = 0.0f;
  for (GAME_ACTOR* m = actor->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (m == actor || m == skipped) continue;
    const float d = Player_GetDistanceSqTo(actor, m);
    if (!best || d < best_d) {
      best = m;
      best_d = d;
    }
  }
  return best;
}

float Behavior_GetLaneClearance(const float from[4], const float to[4], const GAME_ACTOR* passer, float scale,
                                float mate_factor, int32_t airborne_only) {
  if (!from || !to) return 1.0f;
  const float length = CQL::Planar(from, to);
  float result = 1.0f;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (p == passer) continue;
    const float* pos = CQL::Position(p);
    if (airborne_only && (Anim_GetStateCategory(p) == CQL::kJumpBlockCategory || pos[1] < CQL::kLaneHeight)) continue;
    const float da = CQL::Planar(pos, from);
    const float db = CQL::Planar(pos, to);
    const float detour = scale != 0.0f ? (da + db - length) / scale : 0.0f;
    const float crowding = std::min(length / std::max(da, 1.0f) - 1.2f, 3.0f);
    float block = 1.0f - std::max(detour - crowding * 0.125f, 0.0f);
    if (passer && p->team && p->team == passer->team) block *= mate_factor;
    result -= std::max(block, 0.0f);
  }
  return result;
}

float Behavior_GetTimeToAct(const GAME_ACTOR* actor) { return CQL::TimeToAct(actor, 1.0f); }
float Behavior_GetPlainTimeToAct(const GAME_ACTOR* actor) { return CQL::TimeToAct(actor, 0.0f); }

int32_t Behavior_IsPointAheadWithin(const float point[4], const float direction[4], float radius, float slack) {
  if (!point) return 0;
  if (direction && (direction[0] != 0.0f || direction[2] != 0.0f) &&
      point[0] * direction[0] + point[2] * direction[2] < -slack)
    return 0;
  return point[0] * point[0] + point[2] * point[2] < radius * radius ? 1 : 0;
}

int32_t Behavior_IsPointBehind(const float point[4], const float origin[4], const float direction[4]) {
  if (!point || !origin || !direction) return 0;
  return (point[0] - origin[0]) * direction[0] + (point[2] - origin[2]) * direction[2] < 0.0f ? 1 : 0;
}

int32_t Behavior_GetCrewMarker(int32_t index, float out[4]) {
  return CQL::services.Arena_GetCrewMarker && out && CQL::services.Arena_GetCrewMarker(index, out) ? 1 : 0;
}

int32_t Behavior_GetSideMarker(int32_t team_record, int32_t index, float out[4]) {
  int32_t (*get)(int32_t, float*) =
      team_record == 0 ? CQL::services.Arena_GetHomeSideMarker : CQL::services.Arena_GetAwaySideMarker;
  return get && out && get(index, out) ? 1 : 0;
}

int32_t Behavior_GetPathPoint(const GAME_ACTOR* actor, int32_t index, float out[4]) {
  return CQL::services.Arena_GetPathPoint && out && CQL::services.Arena_GetPathPoint(actor, index, out) ? 1 : 0;
}

int32_t Player_FindNearestWaypoint(const GAME_ACTOR* actor) {
  const int32_t n = CQL::services.Arena_GetWaypointCount && CQL::services.Arena_GetWaypoint
                        ? CQL::services.Arena_GetWaypointCount()
                        : 0;
  const float* p = CQL::Position(actor);
  int32_t best = -1;
  float best_d = 0.0f;
  for (int32_t i = 0; i < n; ++i) {
    float w[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    CQL::services.Arena_GetWaypoint(i, w);
    const float d = (w[0] - p[0]) * (w[0] - p[0]) + (w[2] - p[2]) * (w[2] - p[2]);
    if (best < 0 || d < best_d) {
      best = i;
      best_d = d;
    }
  }
  return best;
}

int32_t Behavior_IsWithinSideReach(const GAME_ACTOR* actor) {
  float m0[4], m4[4];
  if (!Behavior_GetCrewMarker(0, m0) || !Behavior_GetCrewMarker(4, m4)) return 0;
  const float x = CQL::Position(actor)[0];
  return m4[0] > 0.0f ? (x >= m4[0] - CQL::kSideReach ? 1 : 0) : (x <= m4[0] + CQL::kSideReach ? 1 : 0);
}

int32_t Behavior_IsInBaselineStrip(const GAME_ACTOR* actor, const float point[4]) {
  if (!point) return 0;
  const float* p = CQL::Position(actor);
  return std::fabs(p[2] - point[2]) <= CQL::kBaselineStrip && std::fabs(p[0]) <= std::fabs(point[0]) ? 1 : 0;
}

int32_t Behavior_IsNearOwnEnd(const float point[4]) {
  if (!point) return 0;
  const float d = static_cast<float>(CQL::AttackDirection(Rules_GetState()->offence));
  return point[2] * d < -CQL::kOwnEnd ? 1 : 0;
}

void Behavior_StickTowardPoint(const GAME_ACTOR* actor, const float point[4], BEHAVIOR_STICK* out) {
  if (!out || !point) return;
  out->angle = player_geometry_inline::AngleTo(CQL::Position(actor), point);
  out->magnitude = actor && actor->anim_state && actor->anim_state->speed > 0.5f ? 0.0f : 1.0f;
}

namespace court_queries_local {
void FoulLineSpot(float out[4], float near_z, float far_z) {
  const RULES_STATE* r = Rules_GetState();
  const GAME_ACTOR* restart = r->restart_actor;
  const float d = static_cast<float>(AttackDirection(restart && restart->team ? restart->team : r->offence));
  out[0] = 0.0f;
  out[1] = 0.0f;
  out[2] = d * (GameMode_GetPlayType() == 6 ? far_z : near_z);
  out[3] = 1.0f;
}
}  // namespace court_queries_local

void Behavior_GetFoulLineSpot(float out[4]) {
  if (out) CQL::FoulLineSpot(out, 426.72f, 487.68f);
}
void Behavior_GetFoulLineFarSpot(float out[4]) {
  if (out) CQL::FoulLineSpot(out, 609.6f, 731.52f);
}

void Behavior_HoldFacingOutOfBounds(GAME_ACTOR* actor) {
  ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (!c) return;
  const bool applies = actor->kind == ACTOR_KIND_PLAYER && c->user_slot == -1 && Actor_IsHoldingBall(actor) &&
                       GameType_GetCurrentStateId() == GAME_STATE_LIVE;
  if (applies) {
    const int32_t facing = Anim_GetActorFacing(actor);
    const int32_t attack = CQL::AttackDirection(actor->team) > 0 ? 0 : -0x8000;
    if (CQL::Gap(facing, attack) < CQL::kQuarterTurn) return;
    const float* p = CQL::Position(actor);
    const bool near_side = CQL::kHalfWidth - std::fabs(p[0]) <= CQL::kHoldLine;
    const bool near_end = CQL::kHalfLength - std::fabs(p[2]) <= CQL::kHoldLine;
    if (near_side != near_end) {
      const int32_t out = near_end ? (p[2] >= 0.0f ? 0 : -0x8000) : (p[0] >= 0.0f ? 0x4000 : -0x4000);
      if (CQL::Gap(facing, out) >= CQL::kQuarterTurn) return;
    }
  }
  c->stick_magnitude = 0.0f;
}
