#include "gameplay/actors/collision/body_contact.h"

#include <cmath>

#include "engine/input/match_input.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_state_row.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_scripts.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/players/order/contact_switch.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/teamai/core/blocked_movement.h"
#include "league/game_mode/settings/game_settings.h"

namespace body_contact_local {

COLLISION_BODY bodies[BODY_POOL];
BODY_LINK_RECORD links[BODY_POOL];
BODY_CONTACT_RECORD contacts[BODY_POOL];
BODY_LIMB_RECORD limbs[BODY_POOL];
BODY_REACTION_RECORD reactions[BODY_POOL];

int32_t contact_frame = 0;
// The world's double sweep of a flat query, the default of the hold.
int32_t SweepWorldFlat(uint16_t kind_mask, uint8_t flags, float radius, const float start[4], const float motion[4],
                       float slid_end[4]) {
  COLLISION_SWEEP_QUERY q{};
  q.mode = COLLISION_MODE_FLAT;
  q.kind_mask = kind_mask;
  q.flags = flags;
  q.radius = radius;
  q.start = {start[0], start[1], start[2], start[3]};
  q.motion = {motion[0], motion[1], motion[2], motion[3]};
  COLLISION_SWEEP_RESULT r{};
  if (!Actor_SweepWorldTwice(&q, &r)) return 0;
  slid_end[0] = r.point.x;
  slid_end[1] = r.point.y;
  slid_end[2] = r.point.z;
  slid_end[3] = r.point.w;
  return 1;
}
BODY_WORLD_SWEEP world_sweep = &SweepWorldFlat;

// By actor kind 0..14.
constexpr uint16_t kKindMasks[15] = {0x00, 0xfe, 0xb8, 0xfe, 0xb8, 0xb8, 0xa6, 0xa6,
                                     0xa6, 0xa6, 0xa6, 0xfe, 0xfe, 0xfe, 0xfe};

constexpr float kCapFoot = 30.48f;
constexpr float kSidelineX = 762.0f;
constexpr float kBaselineZ = 1432.56f;
constexpr float kBasketDistanceBase = 457.2f;
constexpr float kBasketDistanceRate = 0.0046869144f;
constexpr float kUnblockDelay = 0.5f;
constexpr float kMinCourtPush = 0.1f;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
bool IsSet(float override_value) { return override_value != -1.0f; }

int32_t IsHuman(const GAME_ACTOR* a) { return a->controller && a->controller->user_slot >= 0 ? 1 : 0; }
int32_t IsHeld(const GAME_ACTOR* a) {
  return a->controller ? Controller_IsUserInputHeld(a->controller->user_slot) : 0;
}

void StickVector(const GAME_ACTOR* a, float out[2]) {
  out[0] = out[1] = 0.0f;
  if (!a->controller) return;
  float s = 0.0f, c = 0.0f;
  Util_AngleSinCos(a->controller->stick_angle, &s, &c);
  out[0] = s * a->controller->stick_magnitude;
  out[1] = c * a->controller->stick_magnitude;
}

float DistanceToAttackedBasket(const GAME_ACTOR* a) {
  float basket[4];
  Player_GetTeamAttackBasket(basket, a);
  return Player_GetDistanceToPoint(a, basket);
}

// The push factor's base value before the sticks are looked at.
float BaseFactor(const GAME_ACTOR* a, const GAME_ACTOR* b, int32_t pair_switch) {
  const int32_t a_holds = Actor_IsHoldingBall(a);
  if (a->team == b->team) return a_holds ? 0.95f : 1.0f;
  const COLLISION_BODY* ab = a->body;
  const COLLISION_BODY* bb = b->body;
  if (a_holds) {
    if (pair_switch) {
      if (ab && IsSet(ab->push_overrides[0])) return ab->push_overrides[0];
      if (bb && IsSet(bb->push_overrides[2]) && Actor_IsHandlerInPushState(a)) return bb->push_overrides[2];
    }
    const float v = (DistanceToAttackedBasket(a) - kBasketDistanceBase) * 0.5f * kBasketDistanceRate + 0.1f;
    return Clamp(v, 0.1f, 0.6f);
  }
  const float plain = Player_GetContactSwitch() ? 0.4f : 0.9f;
  if (!pair_switch) return plain;
  if (ab && IsSet(ab->push_overrides[3]) && Actor_IsHandlerInPushState(b)) return ab->push_overrides[3];
  if (ab && IsSet(ab->push_overrides[1])) return ab->push_overrides[1];
  return plain;
}

// How far the samples reach beyond a line, capped by the push rate and the
// allowance.
float Overshoot(const float (*samples)[4], int32_t count, int32_t axis, float sign, float line, float k,
                float allowance) {
  float over = 0.0f;
  for (int32_t i = 0; i < count; ++i) {
    const float o = samples[i][axis] * sign - line;
    if (o > over) over = o;
  }
  const float rate = k * 60.96f;
  const float cap = rate > rate + allowance ? rate : rate + allowance;
  return over > cap ? cap : over;
}

float SignOf(float v) { return v < 0.0f ? -1.0f : (v > 0.0f ? 1.0f : 0.0f); }

}  // namespace body_contact_local

namespace BCL = body_contact_local;

void Actor_SetBodyWorldSweep(BODY_WORLD_SWEEP sweep) { BCL::world_sweep = sweep ? sweep : &BCL::SweepWorldFlat; }

int32_t Actor_GetContactFrame() { return BCL::contact_frame; }
void Actor_SetContactFrame(int32_t frame) { BCL::contact_frame = frame & (BODY_HISTORY - 1); }

BODY_HISTORY_ENTRY* Actor_GetBodyHistoryEntry(COLLISION_BODY* body) {
  return body ? &body->history[BCL::contact_frame] : nullptr;
}

uint16_t Actor_GetBodyKindMask(int32_t kind) {
  return kind >= 0 && kind < 15 ? BCL::kKindMasks[kind] : static_cast<uint16_t>(0);
}

COLLISION_BODY* Actor_GetBodyRecord(int32_t n) { return n >= 0 && n < BODY_POOL ? &BCL::bodies[n] : nullptr; }

int32_t Actor_AttachCollisionBodies(int32_t first) {
  int32_t n = first < 0 ? 0 : first;
  const int32_t play_type = GameMode_GetPlayType();
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (n >= BODY_POOL) {
      a->body = nullptr;
      continue;
    }
    COLLISION_BODY* b = &BCL::bodies[n];
    *b = COLLISION_BODY{};
    BCL::links[n] = BODY_LINK_RECORD{};
    BCL::contacts[n] = BODY_CONTACT_RECORD{};
    BCL::limbs[n] = BODY_LIMB_RECORD{};
    BCL::links[n].contact = &BCL::contacts[n];
    b->link = &BCL::links[n];
    b->limb = &BCL::limbs[n];
    b->reactions = &BCL::reactions[n];
    Actor_InitBodyWorkRecord(a, b->reactions);
    for (float& o : b->push_overrides) o = -1.0f;
    b->kind_mask = Actor_GetBodyKindMask(a->kind);
    b->priority = a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH ? 0 : -100;
    b->flags = COLLISION_BODY_CONTACTS;
    if (a->kind == ACTOR_KIND_CAMERA_OPERATOR || (play_type == 3 && a->kind == ACTOR_KIND_BENCH))
      b->flags &= ~COLLISION_BODY_CONTACTS;
    a->body = b;
    Actor_RefreshCollisionRadius(a);
    ++n;
  }
  return n;
}

void Actor_RefreshBodyRadius(GAME_ACTOR* actor) {
  if (!actor || !actor->body) return;
  COLLISION_BODY* b = actor->body;
  const int32_t category = Anim_GetStateCategory(actor);
  float x = -1.0f;
  if (Ball_IsActorScriptActive(actor) || Ball_IsScriptFlag2Set(actor) || category == 22 || category == 23)
    x = b->linked_actor ? 30.48f : 33.528f;
  else if (MultiAnim_IsInContactState(actor->anim_state) || category == 13)
    x = 33.528f;
  else if (GameType_IsActorInDrillState(actor))
    x = 39.624f;
  if (x > 0.0f) b->radius = actor->scale * x;
  b->capped_radius = actor->scale * BCL::kCapFoot;
}

float Actor_GetPushFactor(const GAME_ACTOR* a, const GAME_ACTOR* b, int32_t pair_switch) {
  if (!a || !b) return 1.0f;
  const float base = BCL::BaseFactor(a, b, pair_switch);
  float e[4];
  Player_GetVectorToActor(e, a, b);
  float ex = e[0], ez = e[2];
  const float len = std::sqrt(ex * ex + ez * ez);
  if (len <= 0.0f) return 1.0f;
  ex /= len, ez /= len;
  float sa[2], sb[2];
  BCL::StickVector(a, sa);
  BCL::StickVector(b, sb);
  const float o = BCL::Clamp((ex * sa[0] + ez * sa[1]) - (ex * sb[0] + ez * sb[1]), 0.0f, 1.0f);
  return 1.0f + o * (base - 1.0f);
}

uint32_t Actor_UpdateBlockedMovement(GAME_ACTOR* actor) {
  if (!actor || !actor->body) return 0;
  COLLISION_BODY* b = actor->body;
  const float now = GameTimer_GetRootSeconds();
  if (!(b->flags & COLLISION_BODY_HOLD_ACTIVE) || now < b->next_check_time || !actor->physics) return b->flags;
  const int32_t mode = Anim_GetMovementMode(actor);
  const uint16_t mask = mode == 0 || mode == 8 || mode == 9 ? b->kind_mask : static_cast<uint16_t>(0);
  const uint8_t flags = BCL::IsHuman(actor) && !BCL::IsHeld(actor) && !GameType_TestRuleBit(0, 12)
                            ? BODY_SWEEP_RADIUS_BY_KIND
                            : static_cast<uint8_t>(0);
  const ACTOR_PHYSICS* p = actor->physics;
  const float motion[4] = {p->position[0] - p->previous_position[0], p->position[1] - p->previous_position[1],
                           p->position[2] - p->previous_position[2], 0.0f};
  float end[4] = {};
  const int32_t hit =
      mask && BCL::world_sweep && BCL::world_sweep(mask, flags, b->radius, p->previous_position, motion, end);
  if (hit) {
    // A hit after a frame without one starts a new blocked spell, so the
    // release always waits for 0.5 s without a hit.
    if (!(b->flags & COLLISION_BODY_BLOCKED) || b->last_unblocked >= b->blocked_since) {
      b->flags |= COLLISION_BODY_BLOCKED;
      b->blocked_since = now;
    }
    Actor_SetPlanarPosition(actor, end[0], end[2]);
    Actor_GetBodyHistoryEntry(b)->flags |= BODY_HISTORY_BLOCKED;
    TeamAI_OnBlockedMovement(actor, BCL::contact_frame, now - b->blocked_since);
  } else if (b->flags & COLLISION_BODY_BLOCKED) {
    if (b->blocked_since > b->last_unblocked) b->last_unblocked = now;
    if (now - b->last_unblocked > BCL::kUnblockDelay) b->flags &= ~COLLISION_BODY_BLOCKED;
  }
  return b->flags;
}

COLLISION_BODY* Actor_PushBackInsideCourt(GAME_ACTOR* actor, BODY_CONTACT_RECORD* frame, COLLISION_BODY* body,
                                          float k) {
  if (!actor || !body || !actor->physics) return body;
  const float* pos = actor->physics->position;
  float samples[6][4] = {};
  int32_t count = 0;
  for (int32_t c = 0; c < 4; ++c) samples[count][c] = pos[c];
  ++count;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball && ball->holder == actor)
    for (int32_t c = 0; c < 4; ++c) samples[count][c] = ball->position[c];
  ++count;  // the origin when no ball is held
  for (int32_t n = 0; n < PLAYER_FOOT_POINTS; ++n)
    if (Player_GetActorFootPoint(actor, n, samples[count])) ++count;
  const float ex = frame ? frame->court_allowance[0] : 0.0f;
  const float ez = frame ? frame->court_allowance[1] : 0.0f;
  float stick[2] = {0.0f, 0.0f};
  const int32_t relief = BCL::IsHuman(actor) && !BCL::IsHeld(actor);
  if (relief) BCL::StickVector(actor, stick);

  const float az = std::fabs(pos[2]);
  const float m = BCL::Clamp(27.432f - 18.288f * (az - 853.44f) / 152.4f, 9.144f, 27.432f);
  const float v = pos[0] < 0.0f ? -1.0f : 1.0f;
  const float over_x = BCL::Overshoot(samples, count, 0, v, BCL::kSidelineX - m, k, ex);
  const float fx = relief ? BCL::Clamp(1.0f - 5.0f * (stick[0] * v - 0.8f), 0.0f, 1.0f) : 1.0f;
  float push_x = -v * fx * over_x;

  const float zs = pos[2] >= 0.0f ? 1.0f : -1.0f;
  const float over_z = BCL::Overshoot(samples, count, 2, zs, BCL::kBaselineZ, k, ez);
  const float fz = relief ? BCL::Clamp(1.0f - 5.0f * (stick[1] * zs - 0.8f), 0.0f, 1.0f) : 1.0f;
  const float push_z = -zs * fz * over_z;

  // A driving ball handler along the baseline gives back half of his inward
  // step instead of being pushed along it.
  if (BCL::IsHuman(actor) && ball && ball->holder == actor &&
      pos[2] * static_cast<float>(Actor_GetAttackDirection(actor->team)) > 0.0f && push_x == 0.0f &&
      push_z != 0.0f) {
    const int32_t category = Anim_GetStateCategory(actor);
    const bool excused = Anim_GetStateRowFlags(actor) && category >= 2 && category <= 4;
    const float px = actor->physics->previous_position[0];
    if (!excused && std::fabs(pos[0]) < std::fabs(px)) push_x = (px - pos[0]) * 0.5f;
  }

  if (std::fabs(push_x) > BCL::kMinCourtPush || std::fabs(push_z) > BCL::kMinCourtPush) {
    Actor_SetPlanarPosition(actor, pos[0] + push_x, pos[2] + push_z);
    Actor_GetBodyHistoryEntry(body)->flags |= BODY_HISTORY_PUSHED_IN;
  }
  body->flags &= ~COLLISION_BODY_HOLD_CHECK;
  return body;
}

void Actor_ClampIntoRectangle(GAME_ACTOR* actor, const float maximum[2], const float minimum[2]) {
  if (!actor || !actor->physics) return;
  const float* p = actor->physics->previous_position;
  float q[2] = {actor->physics->position[0], actor->physics->position[2]};
  const float d[2] = {q[0] - p[0], q[1] - p[2]};
  const float pp[2] = {p[0], p[2]};
  bool applied = false;
  // Axis a crosses its limit; b is the other axis. An actor already outside
  // walks back in by its own step size, its sideways step blended in.
  auto clamp_side = [&](int32_t a, float limit, float outward) {
    if (q[a] * outward <= limit * outward) return;
    applied = true;
    if (pp[a] * outward <= limit * outward) {
      q[a] = limit;
      return;
    }
    const int32_t b = 1 - a;
    float s = -d[a] * outward;
    if (s < 0.0f) s = 0.0f;
    if (s < std::fabs(d[b])) {
      s = std::sqrt((d[b] * d[b] + s * s) * 0.5f);
      q[b] = pp[b] + s * BCL::SignOf(d[b]);
    } else {
      q[b] = pp[b] + d[b];
    }
    q[a] = pp[a] - outward * s;
  };
  clamp_side(0, maximum[0], 1.0f);
  clamp_side(0, minimum[0], -1.0f);
  clamp_side(1, maximum[1], 1.0f);
  clamp_side(1, minimum[1], -1.0f);
  if (!applied) return;
  Actor_SetPlanarPosition(actor, q[0], q[1]);
  if (actor->body) Actor_GetBodyHistoryEntry(actor->body)->flags |= BODY_HISTORY_CLAMPED;
}
static_assert(BODY_SWEEP_RADIUS_BY_KIND == COLLISION_FLAG_RADIUS_BY_KIND, "the hold passes the world's flag");
