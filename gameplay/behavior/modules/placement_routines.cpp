#include "gameplay/behavior/modules/placement_routines.h"

#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/restart_placement.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/decisions/direction_fan.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/clips/ball_points.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

const float BEHAVIOR_JUMP_OFFSETS_A[5][2][2] = {
    {{91.44f, -548.64f}, {-274.32f, -91.44f}}, {{-350.52f, -60.96f}, {-91.44f, 289.56f}},
    {{335.28f, -76.2f}, {289.56f, -76.2f}},    {{-91.44f, -335.28f}, {-45.72f, -304.8f}},
    {{45.72f, -64.008f}, {76.2f, -64.008f}}};
const float BEHAVIOR_JUMP_OFFSETS_B[5][2][2] = {
    {{-60.96f, 609.6f}, {-274.32f, 60.96f}}, {{-350.52f, 91.44f}, {76.2f, -304.8f}},
    {{335.28f, 45.72f}, {289.56f, 45.72f}},  {{-91.44f, 335.28f}, {91.44f, 274.32f}},
    {{45.72f, 64.008f}, {76.2f, 64.008f}}};
const float BEHAVIOR_ROUTE_END_SPOTS[BEHAVIOR_ROUTE_KINDS][2] = {{0.0f, 0.0f},   {-730.0f, 1272.0f}, {85.0f, 490.0f},
                                                                  {730.0f, 1272.0f}, {-183.0f, -105.0f}, {91.0f, -488.0f}};

namespace placement_routines_local {

constexpr float kHalfWidth = 762.0f;
constexpr float kHalfLength = 1432.56f;
constexpr float kRepelReach = 609.6f;
constexpr float kRepelNear = 76.2f;
constexpr float kMateNear = 121.92f;
constexpr float kMateReach = 365.76f;
constexpr float kWallNear = 60.96f;
constexpr float kWallFar = 152.4f;
constexpr int32_t kFacingWithin = 2730;
constexpr float kJumpCentre = 30.48f;

float line_up_side_x = 0.0f;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float X(const GAME_ACTOR* a) { return a && a->physics ? a->physics->position[0] : 0.0f; }
float Z(const GAME_ACTOR* a) { return a && a->physics ? a->physics->position[2] : 0.0f; }
void Set(float out[4], float x, float z, float w) {
  out[0] = x;
  out[1] = 0.0f;
  out[2] = z;
  out[3] = w;
}
int32_t OffenceDirection() { return Actor_GetAttackDirection(Rules_GetState()->offence); }
int32_t TeamDirection(const GAME_ACTOR* a) { return Actor_GetAttackDirection(a ? a->team : nullptr); }
bool IsMateKind(int32_t k) { return k == 1 || k == 2 || k == 4 || k == 5; }

int32_t TeamIndex(const GAME_ACTOR* a) {
  if (!a || !a->team) return -1;
  return a->team == Player_GetTeamGameRecord(0) ? 0 : (a->team == Player_GetTeamGameRecord(1) ? 1 : -1);
}
const GAME_ACTOR* JumperOf(const GAME_ACTOR* a) {
  const int32_t t = TeamIndex(a);
  return t < 0 ? nullptr : Rules_GetState()->jumpers[t];
}
bool IsJumper(const GAME_ACTOR* a) {
  const RULES_STATE* r = Rules_GetState();
  return a && (a == r->jumpers[0] || a == r->jumpers[1]);
}

// The jump-ball slot index of the actor's line-up place.
int32_t LineUpSlotIndex(const GAME_ACTOR* a) {
  const GAME_ACTOR* jumper = JumperOf(a);
  if (a == jumper) return 4;
  const int32_t slot = Actor_GetCourtSlot(a);
  if (slot == 5 && jumper) return Actor_GetCourtSlot(jumper) - 1;
  return slot - 1;
}

}  // namespace placement_routines_local

namespace prl = placement_routines_local;

// ------------------------------------------------------------------ fan

int32_t Behavior_AreTeamMates(const GAME_ACTOR* actor, const GAME_ACTOR* other) {
  return actor && other && actor->team && actor->team == other->team && prl::IsMateKind(actor->kind) &&
                 prl::IsMateKind(other->kind)
             ? 1
             : 0;
}

void Behavior_AddRepulsion(BEHAVIOR_DIRECTION_FAN* fan, const GAME_ACTOR* actor) {
  if (!fan) return;
  float mates[BEHAVIOR_FAN_ENTRIES] = {};
  for (BEHAVIOR_FAN_ENTRY& e : fan->entries) e.value = 0.0f;
  const int32_t first = fan->first < 0 ? 0 : fan->first;
  const int32_t last = fan->last >= BEHAVIOR_FAN_ENTRIES ? BEHAVIOR_FAN_ENTRIES - 1 : fan->last;
  const float reach = fan->distance < prl::kRepelReach ? fan->distance : prl::kRepelReach;
  for (const GAME_ACTOR* o = Actor_GetFirstActor(); o; o = o->next_actor) {
    if (o == actor || (o->flags & ACTOR_FLAG_SKIP) || !o->physics) continue;
    const float ox = o->physics->position[0], oz = o->physics->position[2];
    const bool court = std::fabs(ox) <= prl::kHalfWidth && std::fabs(oz) <= prl::kHalfLength;
    const uint32_t cls = o->kind == ACTOR_KIND_PLAYER || (o->kind == ACTOR_KIND_REFEREE && court)
                             ? BEHAVIOR_FAN_PLAYERS_REPEL
                             : BEHAVIOR_FAN_OTHERS_REPEL;
    if (!(fan->class_word & cls)) continue;
    if (o->kind == ACTOR_KIND_PLAYER) {
      const PLAYER_ACTOR* p = Actor_AsPlayer(o);
      if (!p || p->pool_index < 0 || p->pool_index >= 32 || !(fan->player_mask & (1u << p->pool_index))) continue;
    }
    const float dx = ox - fan->start[0], dz = oz - fan->start[2];
    const float d = std::sqrt(dx * dx + dz * dz);
    // An actor on the start point has no direction to repel along.
    if (d > reach || d <= 0.0f) continue;
    const float ux = dx / d, uz = dz / d;
    const float w = (1.0f - prl::kRepelReach / prl::Clamp(d, prl::kRepelNear, prl::kRepelReach)) / 7.0f;
    float t = 0.0f;
    if ((fan->class_word & BEHAVIOR_FAN_MATES) && Behavior_AreTeamMates(actor, o))
      t = prl::Clamp((fan->distance - prl::kMateReach) / prl::kMateReach, 0.0f, 1.0f) *
          (1.0f - prl::kRepelReach / prl::Clamp(d, prl::kMateNear, prl::kRepelReach)) / 4.0f;
    for (int32_t i = first; i <= last; ++i) {
      const float p = fan->entries[i].direction[0] * ux + fan->entries[i].direction[2] * uz;
      const float ahead = p > 0.0f ? p : 0.0f;
      fan->entries[i].value += w * ahead * ahead;
      mates[i] += t * p;
    }
  }
  const bool holds = actor && Rules_ActorHasBall(actor);
  for (int32_t i = first; i <= last; ++i) {
    const float v = fan->entries[i].value;
    fan->entries[i].score += v > -2.0f ? v : -2.0f;
    if (!holds) fan->entries[i].score += mates[i] > -1.0f ? mates[i] : -1.0f;
  }
}

void Behavior_AddWallRepulsion(const GAME_ACTOR* actor, BEHAVIOR_DIRECTION_FAN* fan) {
  if (!fan) return;
  struct WALL {
    float nx, nz, limit;
  } walls[4] = {{1.0f, 0.0f, prl::kHalfWidth},
                {-1.0f, 0.0f, prl::kHalfWidth},
                {0.0f, 1.0f, prl::kHalfLength},
                {0.0f, -1.0f, prl::kHalfLength}};
  if (actor && Rules_ActorHasBall(actor) && Rules_GetState()->defence_touched_ball == 0) {
    if (!actor->team || prl::TeamDirection(actor) > 0) walls[3].limit = 0.0f;
    else walls[2].limit = 0.0f;
  }
  const float m = (fan->class_word & BEHAVIOR_FAN_MATES) ? 6.0f : 3.0f;
  const int32_t first = fan->first < 0 ? 0 : fan->first;
  const int32_t last = fan->last >= BEHAVIOR_FAN_ENTRIES ? BEHAVIOR_FAN_ENTRIES - 1 : fan->last;
  for (const WALL& wall : walls) {
    if (wall.limit - (wall.nx * fan->target[0] + wall.nz * fan->target[2]) < prl::kWallNear) continue;
    const float c = prl::Clamp(wall.limit - (wall.nx * fan->start[0] + wall.nz * fan->start[2]), prl::kWallNear,
                               prl::kWallFar);
    const float w = 2.0f / 3.0f - 101.6f / c;
    for (int32_t i = first; i <= last; ++i) {
      const float p = fan->entries[i].direction[0] * wall.nx + fan->entries[i].direction[2] * wall.nz;
      fan->entries[i].score += (p > 0.0f ? p : 0.0f) * w * m;
    }
  }
}

float Behavior_GetPassValue(const GAME_ACTOR* const* defenders, int32_t count, const float p[4], const float q[4]) {
  if (!p || !q) return 1.0f;
  const float lx = q[0] - p[0], lz = q[2] - p[2];
  const float length = std::sqrt(lx * lx + lz * lz);
  float sn = 0.0f, cs = 1.0f;
  Util_AngleSinCos(static_cast<int32_t>(Util_Atan2Angle16(lx, lz)), &sn, &cs);
  float sum = 0.0f;
  for (int32_t i = 0; defenders && i < count; ++i) {
    const GAME_ACTOR* d = defenders[i];
    if (!d || !d->physics) continue;
    const float dx = d->physics->position[0] - p[0], dz = d->physics->position[2] - p[2];
    const float f = dx * sn + dz * cs;
    const float l = dx * cs - dz * sn;
    if (f < 0.0f) continue;
    float e;
    if (f > length) {
      const float ex = d->physics->position[0] - q[0], ez = d->physics->position[2] - q[2];
      e = std::sqrt(ex * ex + ez * ez);
    } else {
      e = std::fabs(l);
    }
    const float s = 76.2f + 0.27f * (f < length ? f : length);
    const float r = prl::Clamp(e / s, 0.5f, 1.0f);
    sum += 1.0f / r - 1.0f;
  }
  return 1.0f - sum;
}

// --------------------------------------------------------------- spots

void Behavior_GetSteerSlotSpot(BEHAVIOR_STEER_SLOT_BLOCK* b) {
  if (!b) return;
  if (GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL &&
      (GameMode_IsLocalVariant2() || Ball_GetCurrentBall()->state != 5))
    return;
  const GAME_ACTOR* ref = Behavior_WordActor(b->reference);
  if (!ref || !ref->physics) return;
  const float s = b->side;
  const float d = static_cast<float>(prl::OffenceDirection());
  const float x = ref->physics->position[0], z = ref->physics->position[2];
  b->side = s > 0.0f ? (x > -152.4f ? 1.0f : -1.0f) : (x > 152.4f ? 1.0f : -1.0f);
  switch (b->slot) {
    case 0: {
      const float a = x * s;
      const float k = a > 0.0f ? prl::Clamp(381.0f * a / 701.04f - 381.0f, -381.0f, 0.0f)
                               : prl::Clamp(198.12f * (a + 381.0f) / 381.0f - 579.12f, -579.12f, -381.0f);
      b->spot[0] = k * s;
      b->spot[2] = z - 152.4f * d;
      break;
    }
    case 1: {
      const float g = x + 762.0f;
      b->spot[0] = prl::Clamp(800.0f * g / 1524.0f - 100.0f, -100.0f, 700.0f);
      b->spot[2] = z + d * prl::Clamp(700.0f * g / 1524.0f + 500.0f, 500.0f, 1200.0f);
      break;
    }
    case 2: {
      const float g = x + 762.0f;
      b->spot[0] = prl::Clamp(800.0f * g / 1524.0f - 700.0f, -700.0f, 100.0f);
      b->spot[2] = z + d * prl::Clamp(1200.0f - 700.0f * g / 1524.0f, 500.0f, 1200.0f);
      break;
    }
    case 3:
      b->spot[0] = -213.36f * s;
      b->spot[2] = 1219.2f * d;
      break;
    default:
      break;
  }
  b->spot[0] = prl::Clamp(b->spot[0], -670.56f, 670.56f);
  b->spot[2] = prl::Clamp(b->spot[2], -1341.12f, 1341.12f);
}

void Behavior_GetRefereeSpot(const GAME_ACTOR* referee, float out[4]) {
  if (!out) return;
  const STAFF_ACTOR* staff = referee && referee->kind == ACTOR_KIND_REFEREE
                                 ? Actor_AsStaff(const_cast<GAME_ACTOR*>(referee))
                                 : nullptr;
  const int32_t c = staff ? staff->kind_index : 0;
  const float e = c == 1 ? -1.0f : (c == 2 || c == 3 ? 1.0f : 0.0f);
  const float f = c == 2 ? -1.0f : (c == 3 ? 1.0f : 0.0f);
  const float d = static_cast<float>(prl::OffenceDirection());
  float px, pz;
  const int32_t state = GameType_GetCurrentStateId();
  if (state == 7) {
    px = Rules_GetState()->restart_point[0];
    pz = Rules_GetState()->restart_point[2];
  } else if (state == 14) {
    px = 0.0f;
    pz = d * (e > 0.0f ? 670.56f : 304.8f);
  } else {
    const GAME_BALL* ball = Ball_GetCurrentBall();
    px = ball->position[0];
    pz = ball->position[2];
    if (d * pz < 0.0f) pz = d * 182.88f;
    if (e > 0.0f) pz = prl::Clamp(pz, -609.6f, 609.6f);
    px = d * f > 0.0f ? prl::Clamp(px, 518.16f, 670.56f) : prl::Clamp(px, -731.52f, 731.52f);
    pz = prl::Clamp(pz, -1402.08f, 1402.08f);
  }
  if (d * f > 0.0f) prl::Set(out, px, 1524.0f * f, 1.0f);
  else prl::Set(out, 822.96f * e, pz, 1.0f);
}

int32_t Behavior_GetJumpBallOffset(const GAME_ACTOR* actor, float out[4], int32_t slot_index) {
  if (!out || slot_index < 0 || slot_index > 4) return 0;
  const float(*table)[2][2] = !actor || !actor->team || prl::TeamDirection(actor) > 0 ? BEHAVIOR_JUMP_OFFSETS_A
                                                                                      : BEHAVIOR_JUMP_OFFSETS_B;
  const int32_t f = std::fabs(Rules_GetState()->restart_point[2]) > prl::kJumpCentre ? 1 : 0;
  const float s = prl::IsJumper(actor) ? actor->scale : 1.0f;
  out[0] = s * table[slot_index][f][0];
  out[1] = 0.0f;
  out[2] = s * table[slot_index][f][1];
  out[3] = 0.0f;
  return 1;
}

void Behavior_GetJumpBallLineUpSpot(const GAME_ACTOR* actor, float out[4]) {
  if (!out) return;
  const float* r = Rules_GetState()->restart_point;
  float offset[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  Behavior_GetJumpBallOffset(actor, offset, prl::LineUpSlotIndex(actor));
  prl::Set(out, r[0] + offset[0], r[2] + offset[2], 1.0f);
}

void Behavior_PlaceForTipOff(GAME_ACTOR* actor, int32_t) {
  if (!actor || !actor->physics || actor->kind != ACTOR_KIND_PLAYER || Actor_GetCourtSlot(actor) <= 0) return;
  float spot[4];
  Behavior_GetJumpBallLineUpSpot(actor, spot);
  const float* r = Rules_GetState()->restart_point;
  const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(r[0] - spot[0], r[2] - spot[2]));
  Actor_PlaceOnSpot(actor, spot[0], spot[2], heading);
}

int32_t Behavior_TestJumpBallSide(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  if (actor == prl::JumperOf(actor)) return actor->team && prl::TeamDirection(actor) < 0 ? 1 : 0;
  float o[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  if (!Behavior_GetJumpBallOffset(actor, o, prl::LineUpSlotIndex(actor))) return 0;
  const float x = o[0], z = o[2];
  if (std::fabs(z) > std::fabs(x)) return x * z < 0.0f ? 1 : 0;
  return x * z > 0.0f ? 1 : 0;
}

void Behavior_GetSideSpot(const GAME_ACTOR* actor, float out[4]) {
  if (!out) return;
  const float z0 = prl::Z(actor);
  const float s = z0 > 0.0f ? 1.0f : -1.0f;
  const float z = z0 - s * (91.44f + 0.1f * (1432.56f - std::fabs(z0)));
  prl::Set(out, 944.88f - s * z, z, 1.0f);
}

void Behavior_GetGridSpot(int32_t index, const float origin[4], float out[4], int32_t grid) {
  if (!out || !origin) return;
  if (grid) {
    prl::Set(out, origin[0] + 182.88f * static_cast<float>(index % 5 - 2),
             origin[2] + 182.88f * static_cast<float>(index / 5 - 2), 1.0f);
  } else {
    const float d = static_cast<float>(prl::OffenceDirection());
    prl::Set(out, 640.08f - 182.88f * static_cast<float>(index % 8),
             origin[2] + d * 182.88f * static_cast<float>(index / 8 + 1), 1.0f);
  }
}

void Behavior_GetRimSpot(const GAME_ACTOR* actor, float out[4]) {
  if (!out) return;
  const float d = static_cast<float>(prl::TeamDirection(actor));
  if (actor && Rules_ActorHasBall(actor)) prl::Set(out, 60.96f, 1432.56f * d, 1.0f);
  else prl::Set(out, 243.84f, 1524.0f * d, 1.0f);
}

void Behavior_PushOutOfArc(float point[4]) {
  if (!point) return;
  const float d = static_cast<float>(prl::OffenceDirection());
  if (d * point[2] <= 0.0f) return;
  const float bx = 0.0f, bz = d * ACTOR_BASKET_Z;
  const float vx = point[0] - bx, vz = point[2] - bz;
  const float r = std::sqrt(vx * vx + vz * vz);
  if (r >= 723.9f || r <= 0.0f) return;
  point[0] = bx + vx * 784.86f / r;
  point[2] = bz + vz * 784.86f / r;
}

float Behavior_ClampX(const GAME_ACTOR* actor) {
  const int32_t play_type = GameMode_GetPlayType();
  const float gap = play_type == 4 || play_type == 5 ? 365.76f : 152.4f;
  const float x = prl::Clamp(prl::X(actor), -670.56f, 670.56f);
  if (prl::line_up_side_x > 0.0f) return x < gap ? gap : x;
  return x > -gap ? -gap : x;
}

void Behavior_SetLineUpSideX(float x) { prl::line_up_side_x = x; }

void Behavior_GetLineUpSpot(const GAME_ACTOR* actor, float out[4]) {
  if (!out) return;
  if (GameMode_GetPlayType() == 3) {
    prl::Set(out, prl::X(actor), prl::Z(actor), 1.0f);
    return;
  }
  const GAME_ACTOR* inbounder = Rules_GetState()->inbounder;
  const float key = prl::X(actor);
  int32_t n = 0;
  for (const GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (p != actor && p != inbounder && p->physics && p->physics->position[0] < key) ++n;
  const float x = -762.0f + 84.67f + 169.33f * static_cast<float>(n) + Behavior_RandomIn(-36.58f, 36.58f);
  const float z = Behavior_Roll() < 0.23f ? Behavior_Roll() * 45.72f : -Behavior_Roll() * 91.44f;
  const int32_t d = inbounder ? prl::TeamDirection(inbounder) : prl::OffenceDirection();
  prl::Set(out, x, z * static_cast<float>(d), 1.0f);
}

// --------------------------------------------------------------- routes

void Behavior_RouteFramePointToCourt(const float point[4], int32_t kind, int32_t direction, float out[4]) {
  if (!point || !out) return;
  const float d = static_cast<float>(direction);
  prl::Set(out, kind == 1 || kind == 3 ? point[0] : point[0] * d, point[2] * d, 1.0f);
}

void Behavior_HeadForRouteEndSpot(BEHAVIOR_ROUTE_RECORD* route) {
  if (!route) return;
  const int32_t k = route->kind < 0 ? 0 : (route->kind >= BEHAVIOR_ROUTE_KINDS ? BEHAVIOR_ROUTE_KINDS - 1 : route->kind);
  route->done = 2;
  prl::Set(route->p3, BEHAVIOR_ROUTE_END_SPOTS[k][0], BEHAVIOR_ROUTE_END_SPOTS[k][1], 1.0f);
  route->walk = 0;
}

// ---------------------------------------------------------------- tests

int32_t Behavior_IsNearSegment(const GAME_ACTOR* actor, const GAME_ACTOR* other, float distance) {
  if (!actor || !other || !actor->physics || !other->physics) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const float lx = other->physics->position[0] - ball->position[0];
  const float lz = other->physics->position[2] - ball->position[2];
  const float length = std::sqrt(lx * lx + lz * lz);
  if (length <= 0.0f) return 0;
  const float ax = actor->physics->position[0] - ball->position[0];
  const float az = actor->physics->position[2] - ball->position[2];
  const float along = (ax * lx + az * lz) / length;
  const float across = std::fabs(ax * lz - az * lx) / length;
  return along >= 0.0f && along <= length - 91.44f && across <= distance ? 1 : 0;
}

int32_t Behavior_IsFacingWithin(const GAME_ACTOR* actor, int32_t angle) {
  if (!actor || !actor->physics) return 0;
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>(actor->physics->facing - angle));
  return std::abs(d) <= prl::kFacingWithin ? 1 : 0;
}

void Behavior_GetHandOffset(const GAME_ACTOR* actor, float out[4]) {
  if (!out) return;
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  const ANIM_LAYER* layer = actor && actor->anim_player ? actor->anim_player->layer_a : nullptr;
  if (!layer || !layer->clip || !actor->physics) return;
  KZVECTOR4 p{};
  Anim_GetBallPoint(layer->clip, &p, actor->scale, layer->time, ANIM_BALL_BOTH, 0);
  float sn = 0.0f, cs = 1.0f;
  Util_AngleSinCos(actor->physics->facing, &sn, &cs);
  out[0] = p.x * cs + p.z * sn;
  out[1] = p.y;
  out[2] = p.z * cs - p.x * sn;
}

int32_t Behavior_CompareAbsZ(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  const float za = std::fabs(prl::Z(a)), zb = std::fabs(prl::Z(b));
  return za < zb ? -1 : (za > zb ? 1 : 0);
}

int32_t Behavior_CompareAbsZRows(const float a[4], const float b[4]) {
  const float za = std::fabs(a[2]), zb = std::fabs(b[2]);
  return za < zb ? -1 : (za > zb ? 1 : 0);
}
