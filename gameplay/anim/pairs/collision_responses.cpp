#include "gameplay/anim/pairs/collision_responses.h"

#include <cmath>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/players/order/behavior_stack_types.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/player_contact.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/anim/choice/decision_reads.h"
#include "gameplay/teamai/states/dribble_state.h"

// Plain hash, mirrored hash, angle in degrees, speed factor, flags.
CONTACT_ROW CONTACT_TURN_ROWS[CONTACT_TURN_ROW_COUNT] = {
    {{0x12e04f9du, {}}, {0x561bd4ffu, {}}, -10, 1.0f, 0x10f6e0u},  // 0
    {{0x5296a84du, {}}, {0xfb83eaa8u, {}}, -45, 1.0f, 0x10fee0u},  // 1
    {{0xfb83eaa8u, {}}, {0x5296a84du, {}}, 45, 1.0f, 0x10fee0u},  // 2
    {{0x561bd4ffu, {}}, {0x12e04f9du, {}}, 10, 1.0f, 0x10f6e0u},  // 3
    {{0x57d9bec8u, {}}, {0x65e77f0bu, {}}, -20, 1.0f, 0x1068e0u},  // 4
    {{0x5296a84du, {}}, {0xfb83eaa8u, {}}, -45, 1.0f, 0x106ce0u},  // 5
    {{0x5fa17954u, {}}, {0x83996020u, {}}, -45, 1.0f, 0x106ce0u},  // 6
    {{0x83996020u, {}}, {0x5fa17954u, {}}, 45, 1.0f, 0x106ce0u},  // 7
    {{0xfb83eaa8u, {}}, {0x5296a84du, {}}, 45, 1.0f, 0x106ce0u},  // 8
    {{0x65e77f0bu, {}}, {0x57d9bec8u, {}}, 20, 1.0f, 0x1068e0u},  // 9
    {{0x9c4e76d1u, {}}, {0x481a08d0u, {}}, -45, 1.0f, 0x206ce0u},  // 10
    {{0xfb746b7eu, {}}, {0x55d2d250u, {}}, -45, 1.0f, 0x806ce0u},  // 11
    {{0x55d2d250u, {}}, {0xfb746b7eu, {}}, 45, 1.0f, 0x806ce0u},  // 12
    {{0x481a08d0u, {}}, {0x9c4e76d1u, {}}, 45, 1.0f, 0x206ce0u},  // 13
    {{0xd763ee77u, {}}, {0x535b9964u, {}}, 30, 1.0f, 0x40fee0u},  // 14
    {{0x535b9964u, {}}, {0xd763ee77u, {}}, -30, 1.0f, 0x40fee0u},  // 15
    {{0xd763ee77u, {}}, {0x535b9964u, {}}, 30, 1.0f, 0x407ce0u},  // 16
    {{0x535b9964u, {}}, {0xd763ee77u, {}}, -30, 1.0f, 0x407ce0u},  // 17
};

CONTACT_ROW CONTACT_SIDE_ROWS[CONTACT_SIDE_ROW_COUNT] = {
    {{0x3ed53fd9u, {}}, {0x920b03f7u, {}}, 0, 1.0f, 0x15c7fd0u},  // 0
    {{0x4ebfcb56u, {}}, {0x4ebfcb56u, {}}, 0, 1.0f, 0x3247e90u},  // 1
    {{0x94c0c11cu, {}}, {0x94c0c11cu, {}}, 0, 1.0f, 0x3847e90u},  // 2
    {{0xd7b69aecu, {}}, {0xd7b69aecu, {}}, 0, 1.0f, 0x3247e90u},  // 3
    {{0x96867f45u, {}}, {0x96867f45u, {}}, 0, 1.0f, 0x3847e90u},  // 4
    {{0x4ebfcb56u, {}}, {0x97441572u, {}}, -45, 1.0f, 0x3247e90u},  // 5
    {{0xd7b69aecu, {}}, {0x97441572u, {}}, -90, 1.0f, 0x3247e90u},  // 6
    {{0x96867f45u, {}}, {0xa0b1aa7au, {}}, 90, 1.0f, 0x3847e90u},  // 7
    {{0x94c0c11cu, {}}, {0xa0b1aa7au, {}}, 45, 1.0f, 0x3847e90u},  // 8
    {{0xcec392c8u, {}}, {0xcec392c8u, {}}, 0, 1.0f, 0x1883e90u},  // 9
    {{0x69b50fa4u, {}}, {0x69b50fa4u, {}}, 0, 1.0f, 0x1283e90u},  // 10
    {{0x57cac372u, {}}, {0x6bf3b1fdu, {}}, 0, 1.0f, 0x1f82f90u},  // 11
    {{0x3ceaaadau, {}}, {0x394335c0u, {}}, 0, 1.0f, 0x1f84f90u},  // 12
    {{0xe91de87eu, {}}, {0x6bfab966u, {}}, 0, 1.0f, 0x1f96f90u},  // 13
    {{0x6d387316u, {}}, {0x27a037fdu, {}}, -30, 1.0f, 0x1f84f90u},  // 14
    {{0x1312d51du, {}}, {0x7d42371cu, {}}, -45, 1.0f, 0x1f96f90u},  // 15
    {{0x5023cfc7u, {}}, {0xfbf7a0c2u, {}}, -60, 1.0f, 0x1f86f90u},  // 16
    {{0x370829c6u, {}}, {0xab85b1e5u, {}}, -90, 1.0f, 0x1f94f90u},  // 17
    {{0x7b6afc41u, {}}, {0x09c5331au, {}}, -90, 1.0f, 0x1f86f90u},  // 18
    {{0x2912045au, {}}, {0xc992da80u, {}}, -110, 1.0f, 0x1f84f90u},  // 19
    {{0xc992da80u, {}}, {0x2912045au, {}}, 110, 1.0f, 0x1f84f90u},  // 20
    {{0xab85b1e5u, {}}, {0x370829c6u, {}}, 90, 1.0f, 0x1f94f90u},  // 21
    {{0x09c5331au, {}}, {0x7b6afc41u, {}}, 90, 1.0f, 0x1f86f90u},  // 22
    {{0xfbf7a0c2u, {}}, {0x5023cfc7u, {}}, 60, 1.0f, 0x1f86f90u},  // 23
    {{0x7d42371cu, {}}, {0x1312d51du, {}}, 45, 1.0f, 0x1f96f90u},  // 24
    {{0x27a037fdu, {}}, {0x6d387316u, {}}, 30, 1.0f, 0x1f84f90u},  // 25
};

namespace collision_responses_local {

CONTACT_RESPONSE_SERVICES services = {};

constexpr float kBasketZ = 1274.445f;
constexpr int32_t kLive = GAME_STATE_LIVE;
constexpr int32_t kSixtyDegrees = 10924;
constexpr float kMinClosing = 152.4f;

int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xffff)); }
int32_t Degrees16(int32_t degrees) {
  const double u = degrees * 65536.0 / 360.0;
  return static_cast<int32_t>(u < 0.0 ? -std::floor(-u + 0.5) : std::floor(u + 0.5));
}
float Uniform() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
uint32_t Draw() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }

int32_t Heading(float dx, float dz) { return static_cast<int32_t>(Util_Atan2Angle16(dx, dz)); }
int32_t HeadingTo(const GAME_ACTOR* from, const GAME_ACTOR* to) {
  return Heading(to->physics->position[0] - from->physics->position[0],
                 to->physics->position[2] - from->physics->position[2]);
}
float PlanarLength(const float v[4]) { return std::sqrt(v[0] * v[0] + v[2] * v[2]); }
float Distance(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  return Util_Hypot(b->physics->position[0] - a->physics->position[0],
                    b->physics->position[2] - a->physics->position[2]);
}

bool Teammates(const GAME_ACTOR* a, const GAME_ACTOR* b) { return a->team && a->team == b->team; }
bool Opponents(const GAME_ACTOR* a, const GAME_ACTOR* b) { return a->team && b->team && a->team != b->team; }
bool OnDefence(const GAME_ACTOR* a) {
  const RULES_STATE* r = Rules_GetState();
  return r && a->team && r->defence == a->team;
}
bool OnOffence(const GAME_ACTOR* a) {
  const RULES_STATE* r = Rules_GetState();
  return r && a->team && r->offence == a->team;
}
GAME_ACTOR* Matchup(const GAME_ACTOR* a) { return a->behavior_stack ? a->behavior_stack->matchup_actor : nullptr; }
bool Locked(const GAME_ACTOR* a) { return (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) != 0; }
int32_t Category(const GAME_ACTOR* a) { return Anim_GetStateCategory(a); }
bool InAction(const GAME_ACTOR* a) { return a->anim_state->desc == &ANIM_STATE_ACTION; }
bool ShootingCategory(int32_t c) { return c == 10 || c == 11; }

// In the action state with a secondary record whose low flags have bits 0
// and 31 set and bit 12 clear.
bool BusySecondary(GAME_ACTOR* a) {
  if (!InAction(a)) return false;
  const LOCOMOTION_SET* r = MultiAnim_LocomotionBlock(a->anim_state)->active.set;
  return r && (r->mask_low & 0x80001001u) == 0x80000001u;
}
// The busy test the gates share: the action form in the action state, the
// screen category outside it.
bool Busy(GAME_ACTOR* a) { return InAction(a) ? BusySecondary(a) : Category(a) == 0x23; }

bool StanceBit4(GAME_ACTOR* a) {
  return (Anim_GetStanceKindFlags(a) & 0x10u) != 0;
}

float TopSpeed(const GAME_ACTOR* a) {
  PLAYER_GAME_STATE* s = a->kind == ACTOR_KIND_PLAYER ? Player_GetActorGameState(a) : nullptr;
  const float r = s ? static_cast<float>(Player_GetRating(s, 26)) : 25.0f;
  const float c = (r - 25.0f) * 182.88f / 75.0f + 365.76f;
  return c < 365.76f ? 365.76f : (c > 548.64f ? 548.64f : c);
}

void BasketPoint(const GAME_ACTOR* a, float out[4]) {
  const RULES_STATE* r = Rules_GetState();
  if (r && r->offence) {
    Actor_GetAttackBasketPoint(out);
  } else {
    out[0] = 0.0f;
    out[1] = 0.0f;
    out[2] = static_cast<float>(Player_GetAttackDirection(a)) * kBasketZ;
    out[3] = 1.0f;
  }
}
int32_t AngleToBasket(const GAME_ACTOR* a) {
  float p[4];
  BasketPoint(a, p);
  return Heading(p[0] - a->physics->position[0], p[2] - a->physics->position[2]);
}

// The point lies on the segment from p along r (within a millimetre).
bool PointOnSegment(const float p[2], const float r[2], const float q[2]) {
  const float qx = q[0] - p[0], qz = q[1] - p[1];
  const float rr = r[0] * r[0] + r[1] * r[1];
  if (!(rr > 0.0f)) return qx * qx + qz * qz <= 0.01f;
  const float t = (qx * r[0] + qz * r[1]) / rr;
  if (t < 0.0f || t > 1.0f) return false;
  const float cross = qx * r[1] - qz * r[0];
  return cross * cross <= 0.01f * rr;
}

// The two paths over the next half second cross (a standing player's path
// is his spot).
bool PathsCross(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  const float pa[2] = {a->physics->position[0], a->physics->position[2]};
  const float pb[2] = {b->physics->position[0], b->physics->position[2]};
  const float ra[2] = {0.5f * a->physics->velocity[0], 0.5f * a->physics->velocity[2]};
  const float rb[2] = {0.5f * b->physics->velocity[0], 0.5f * b->physics->velocity[2]};
  const bool still_a = ra[0] == 0.0f && ra[1] == 0.0f, still_b = rb[0] == 0.0f && rb[1] == 0.0f;
  if (still_a) return PointOnSegment(pb, rb, pa);
  if (still_b) return PointOnSegment(pa, ra, pb);
  const float d = ra[0] * rb[1] - ra[1] * rb[0];
  if (d == 0.0f) return false;  // parallel
  const float qx = pb[0] - pa[0], qz = pb[1] - pa[1];
  const float t = (qx * rb[1] - qz * rb[0]) / d;
  const float u = (qx * ra[1] - qz * ra[0]) / d;
  return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

int32_t Respond(GAME_ACTOR* a, GAME_ACTOR* b, int32_t direct, bool* restart);

}  // namespace collision_responses_local
namespace CRSP = collision_responses_local;

void Anim_SetContactResponseServices(const CONTACT_RESPONSE_SERVICES* services) {
  CRSP::services = services ? *services : CONTACT_RESPONSE_SERVICES{};
}
CONTACT_RESPONSE_SERVICES Anim_GetContactResponseServices() { return CRSP::services; }

const ANIM_CLIP* Anim_GetContactRowClip(CONTACT_ROW* row, int32_t mirrored) {
  if (!row) return nullptr;
  ANIM_REF* ref = mirrored ? &row->mirrored : &row->plain;
  const uint32_t source = mirrored ? (row->flags >> 2) & 3u : row->flags & 3u;
  if (source == 0) return Anim_GetRefAnimation(ref);
  if (mirrored && source == 3)
    return CRSP::services.Anim_GetPoseTableClip ? CRSP::services.Anim_GetPoseTableClip(ref) : nullptr;
  return Anim_GetMultiClipActorClip(Anim_GetRefMultiAnimation(ref), static_cast<int32_t>(source) - 1);
}

int32_t Anim_IsFreeForContact(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  if (Anim_GetContactFlag(actor->anim_state)) return 0;
  if (!CRSP::Locked(actor)) return 1;
  const int32_t c = CRSP::Category(actor);
  if (c == 10 || c == 11 || c == 76 || Anim_ActionHasTimingBits(actor)) return 1;
  if (CRSP::Busy(actor) || MultiAnim_IsYieldingState(actor)) return 1;
  return 0;
}

int32_t Anim_MayRespondToContact(GAME_ACTOR* first, GAME_ACTOR* second) {
  if (!first || !second || !first->anim_state || !second->anim_state) return 0;
  if (Anim_GetContactFlag(second->anim_state)) return 0;
  const int32_t g = GameType_GetCurrentStateId();
  if (g == GAME_STATE_DEAD_BALL) {
    if (!Anim_GetContactFlag(first->anim_state)) return 0;
  } else if (g != CRSP::kLive && g != 18) {
    return 0;
  }
  if (CRSP::Locked(second) && !CRSP::Busy(second) && !MultiAnim_IsYieldingState(second)) return 0;
  if (Anim_GetContactFlag(first->anim_state)) return 1;
  if (CRSP::Locked(first) && !MultiAnim_TestActorStateCategory(CRSP::Category(first))) return 1;
  return CRSP::StanceBit4(first) || CRSP::Teammates(first, second) ? 1 : 0;
}

uint32_t Anim_GetContactApproachFlags(GAME_ACTOR* actor, const float v[4]) {
  uint32_t f = 0;
  if (Anim_IsActionCommitted(actor)) f |= CONTACT_ROW_SLOW;
  const float s2 = v[0] * v[0] + v[2] * v[2];
  if (s2 < 33445.098f) f |= CONTACT_ROW_SLOW;
  f |= s2 >= 209031.84f ? CONTACT_ROW_SPEED_HIGH : s2 >= 112412.68f ? CONTACT_ROW_SPEED_MID : CONTACT_ROW_SPEED_LOW;
  const int32_t d = CRSP::Short(CRSP::Heading(v[0], v[2]) - Anim_GetRootMotionFacing(actor));
  const int32_t m = std::abs(d);
  if (m < 8192)
    f |= CONTACT_SECTOR_AHEAD;
  else if (m <= 24576)
    f |= d <= 0 ? CONTACT_SECTOR_LEFT : CONTACT_SECTOR_RIGHT;
  else
    f |= CONTACT_SECTOR_BEHIND;
  return f;
}

uint32_t Anim_FindContactMatch(GAME_ACTOR* target, const float v[4], GAME_ACTOR* mover, const float u[4],
                               int32_t closing) {
  const float s = CRSP::PlanarLength(v);
  if (!(s > 0.0f)) return 0;
  float n[2] = {target->physics->position[0] - mover->physics->position[0],
                target->physics->position[2] - mover->physics->position[2]};
  const float len = std::sqrt(n[0] * n[0] + n[1] * n[1]);
  if (!(len > 0.0f)) return 0;
  n[0] /= len;
  n[1] /= len;
  float w = v[0] * n[0] + v[2] * n[1];
  if (closing && !Anim_IsActionCommitted(target)) w -= u[0] * n[0] + u[2] * n[1];
  const float floor = 0.707f * s > CRSP::kMinClosing ? 0.707f * s : CRSP::kMinClosing;
  if (w <= 0.0f || w < floor) return 0;
  if (w >= 365.76f) return CONTACT_MATCH_STRONG;
  return w >= 304.8f ? CONTACT_MATCH_MID : CONTACT_MATCH_WEAK;
}

float Anim_ScoreContactDirection(GAME_ACTOR* player, float out[4], const float velocity[4], int32_t* out_heading) {
  out[1] = out[3] = 0.0f;
  float strength;
  if (CRSP::ShootingCategory(CRSP::Category(player))) {
    float p[4];
    CRSP::BasketPoint(player, p);
    out[0] = p[0] - player->physics->position[0];
    out[2] = p[2] - player->physics->position[2];
    const float len = CRSP::PlanarLength(out);
    const float k = len > 0.0f ? 1.25f / len : 0.0f;
    out[0] *= k;
    out[2] *= k;
    strength = 1.25f;
  } else {
    const float c = CRSP::TopSpeed(player);
    out[0] = velocity[0] / c;
    out[2] = velocity[2] / c;
    strength = CRSP::PlanarLength(out);
    const ACTOR_CONTROLLER* ctl = player->controller;
    const float stick = ctl ? ctl->stick_magnitude : 0.0f;
    if (stick > strength) {
      if (strength > 0.0f) {
        out[0] *= stick / strength;
        out[2] *= stick / strength;
      } else {
        // Standing: the stick gives the way.
        const float r = static_cast<float>(ctl->stick_angle & 0xffff) * 6.28318531f / 65536.0f;
        out[0] = std::sin(r) * stick;
        out[2] = std::cos(r) * stick;
      }
      strength = stick;
    }
  }
  if (out_heading) *out_heading = CRSP::Heading(out[0], out[2]);
  return strength;
}

float Anim_ScoreContactApproach(GAME_ACTOR* player, const float d[4], GAME_ACTOR* other) {
  if (player->anim_player && (player->anim_player->clip_word & 0x10u)) return 0.0f;
  const float s = CRSP::PlanarLength(d);
  if (s < 182.88f / CRSP::TopSpeed(player)) return 0.0f;
  const float dist = CRSP::Distance(player, other);
  if (!(dist > 0.0f) || !(s > 0.0f)) return 0.0f;
  const float dot = ((other->physics->position[0] - player->physics->position[0]) * d[0] +
                     (other->physics->position[2] - player->physics->position[2]) * d[2]) /
                    (dist * s);
  const float score = dot - 0.5f;
  return score < 0.0f ? 0.0f : score;
}

int32_t Anim_PickContactRowBySide(GAME_ACTOR* player, GAME_ACTOR* other, CONTACT_ROW* rows, int32_t count,
                                  uint32_t required, uint32_t excluded, CONTACT_SELECTION* out) {
  const int32_t l = CRSP::Short(CRSP::HeadingTo(other, player) - other->physics->facing);
  int32_t best = -1, best_diff = 0, ties = 0, best_mirrored = 0;
  for (int32_t i = 0; i < count; ++i) {
    const CONTACT_ROW& r = rows[i];
    if ((r.flags & excluded) || (r.flags & required) != required) continue;
    const int32_t angle = CRSP::Degrees16(r.angle);
    const int32_t mirrored = (angle < 0) != (l < 0) ? 1 : 0;
    const int32_t diff = std::abs(l - (mirrored ? -angle : angle));
    if (diff >= CRSP::kSixtyDegrees) continue;
    bool take = false;
    if (best < 0 || diff < best_diff) {
      take = true;
      ties = 1;
    } else if (diff == best_diff) {
      ++ties;
      if ((r.flags ^ rows[best].flags) & CONTACT_ROW_PREFERRED)
        take = CRSP::Uniform() < ((r.flags & CONTACT_ROW_PREFERRED) ? 0.2f : 0.8f);
      else
        take = CRSP::Draw() % static_cast<uint32_t>(ties) == 0;
    }
    if (take) best = i, best_diff = diff, best_mirrored = mirrored;
  }
  if (best < 0) return 0;
  out->row = &rows[best];
  out->row_index = best;
  out->mirrored = best_mirrored;
  out->turn = other->physics->facing;
  return 1;
}

int32_t Anim_PickContactRowByHeading(int32_t count, GAME_ACTOR* a, GAME_ACTOR* b, CONTACT_ROW* rows,
                                     uint32_t required, uint32_t excluded, CONTACT_SELECTION* out) {
  const int32_t m = CRSP::HeadingTo(b, a);
  const int32_t facing = Anim_GetActorFacing(b);
  const int32_t d = CRSP::Short(facing - m);
  const int32_t reference = CRSP::ShootingCategory(CRSP::Category(b)) ? CRSP::AngleToBasket(b)
                            : b->controller                         ? b->controller->stick_angle
                                                                    : facing;
  const int32_t v = CRSP::Short(reference - m);
  int32_t best = -1, best_diff = 0, ties = 0, best_mirrored = 0;
  for (int32_t i = 0; i < count; ++i) {
    const CONTACT_ROW& r = rows[i];
    if ((r.flags & excluded) || (r.flags & required) != required) continue;
    const int32_t L = CRSP::Degrees16(r.angle);
    const int32_t plain = std::abs(L - v), mirror = std::abs(v + L);
    int32_t mirrored;
    if (std::abs(r.angle) < 30)
      mirrored = (r.angle >= 0 && d < 0) || (r.angle < 0 && d >= 0) ? 1 : 0;
    else
      mirrored = mirror < plain ? 1 : 0;
    const int32_t diff = mirrored ? mirror : plain;
    bool take = false;
    if (best < 0 || diff < best_diff) {
      take = true;
      ties = 1;
    } else if (diff == best_diff) {
      ++ties;
      take = CRSP::Draw() % static_cast<uint32_t>(ties) == 0;
    }
    if (take) best = i, best_diff = diff, best_mirrored = mirrored;
  }
  if (best < 0) return 0;
  const int32_t L = CRSP::Degrees16(rows[best].angle) * (best_mirrored ? -1 : 1);
  const int32_t turn = std::abs(L) >= std::abs(v) ? 0 : v - L;
  out->row = &rows[best];
  out->row_index = best;
  out->mirrored = best_mirrored;
  out->turn = (facing + turn) & 0xffff;
  return 1;
}

int32_t Anim_MayTurnAwayFromContact(GAME_ACTOR* turner, GAME_ACTOR* other) {
  if (!turner || !other || !turner->anim_state || !other->anim_state) return 0;
  if (Rules_ActorHasBall(turner)) return 0;
  if (CRSP::Locked(turner) && !Anim_IsFreeForContact(turner)) return 0;
  if (CRSP::Busy(turner)) return 0;
  if (CRSP::services.Behavior_IsTopContactBound && CRSP::services.Behavior_IsTopContactBound(turner)) return 0;
  if (turner->behavior_stack && (turner->behavior_stack->flags & BEHAVIOR_STACK_PINNED)) return 0;
  if (other->anim_state->desc == &ANIM_STATE_TURN_IN_PLACE && CRSP::services.Anim_CheckTurnInPlace &&
      !CRSP::services.Anim_CheckTurnInPlace(other))
    return 0;
  if (Anim_ActionKindInMask(turner, 64u, 0u)) return 0;
  if (GameType_GetCurrentStateId() != CRSP::kLive) return 1;
  if (Rules_ActorHasBall(other)) return CRSP::Teammates(turner, other) ? 1 : 0;
  if (CRSP::Teammates(turner, other)) {
    if (Anim_ActionIsSecondaryFinish(turner)) return 0;
    GAME_ACTOR* man = CRSP::Matchup(turner);
    if (man && man->physics && Rules_ActorHasBall(man) && CRSP::Distance(man, turner) <= 304.8f) return 0;
    return 1;
  }
  if (CRSP::OnDefence(turner) && (other == CRSP::Matchup(turner) || other == Actor_GetOpponent(turner))) return 0;
  return 1;
}

int32_t Anim_StartTurnAwayClip(GAME_ACTOR* actor, GAME_ACTOR* other, const CONTACT_SELECTION* sel) {
  if (!actor || !actor->anim_state || !sel || !sel->row) return 0;
  const ANIM_CLIP* clip = Anim_GetContactRowClip(sel->row, sel->mirrored);
  if (!clip) return 0;
  ANIM_STATE* s = actor->anim_state;
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  MultiAnim_SwitchAnimState(actor, &ANIM_STATE_TURN_IN_PLACE, nullptr);
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  Player_StopNamedScript(actor);
  Anim_PlayOnActorSimple(actor, clip, 0.0f, 0.0f, sel->row->speed_factor,
                         CRSP::Short(sel->turn - Anim_GetActorFacing(actor)), 1, 0, nullptr);
  const uint32_t flags = sel->row->flags;
  if (flags & CONTACT_ROW_DIRECT) {
    if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) {
      ai->contact_factors[0] = 1.5f;
      ai->contact_factors[1] = 0.5f;
    }
    if (other && Rules_ActorHasBall(other) && CRSP::services.Ball_SetReleaseTime && CRSP::services.Anim_GetSpeedFactor)
      CRSP::services.Ball_SetReleaseTime(
          other, GameTimer_GetRootSeconds() + CRSP::services.Anim_GetSpeedFactor(other, (flags >> 14) & 1u));
  }
  ANIM_TURN_IN_PLACE_WORDS* w = Anim_StateParams<ANIM_TURN_IN_PLACE_WORDS>(s);
  w->words[0] = sel->row_index;
  w->words[1] = sel->mirrored;
  w->words[2] = sel->turn;
  w->step_out_on_move = 0;
  if (flags & CONTACT_ROW_STATE_BIT3) s->flag_word2 |= 1u << 3;
  return 1;
}

namespace collision_responses_local {

// One pass of the response; *restart asks for the plain call once more.
int32_t Respond(GAME_ACTOR* a, GAME_ACTOR* b, int32_t direct, bool* restart) {
  *restart = false;
  uint32_t F = Teammates(a, b) ? CONTACT_ROW_TEAMMATES : CONTACT_ROW_OPPONENTS;
  uint32_t E = 0;
  int32_t R = 0;
  const bool live = GameType_GetCurrentStateId() == kLive;
  if (!live) {
    F |= CONTACT_ROW_OUTSIDE_LIVE;
  } else {
    E = CONTACT_ROW_OUTSIDE_LIVE;
    if (Opponents(a, b)) {
      if (OnDefence(a))
        R = b == Matchup(a) || Actor_GetOpponent(a) == b ? 1 : 0;
      else if (OnDefence(b))
        R = a == Matchup(b) || Actor_GetOpponent(b) == a ? 2 : 0;
    }
  }
  float va[4], vb[4];
  Anim_GetRootVelocity(a, va);
  Anim_GetRootVelocity(b, vb);
  const auto refuse = [&]() {
    *restart = direct != 0;
    return 0;
  };

  if (direct || Busy(b)) {
    if (direct && !Rules_ActorHasBall(a)) return refuse();
    if (!Anim_MayRespondToContact(a, b)) return refuse();
    if (!Rules_ActorHasBall(a))
      F |= CONTACT_FIRST_NO_BALL;
    else if (MultiAnim_TestActorStateCategory(Category(a)))
      F |= CONTACT_FIRST_SHOOTING;
    else if (StanceBit4(a))
      F |= CONTACT_FIRST_STANCE;
    else
      F |= CONTACT_FIRST_HOLDER;
    F |= Anim_FindContactMatch(b, va, a, vb, 0);
    if (!(F & CONTACT_MATCH_BITS)) return refuse();
    if (live && b->anim_state->stand_still_time > 0.3f && !(F & (CONTACT_ROW_TEAMMATES | CONTACT_MATCH_WEAK)) &&
        services.Ball_TryCatchOnContact && services.Ball_TryCatchOnContact(b, a, 0, 1))
      return 1;
    F |= Anim_GetContactApproachFlags(b, vb) | CONTACT_ROW_DIRECT;
    CONTACT_SELECTION sel{};
    if (Anim_PickContactRowBySide(a, b, CONTACT_SIDE_ROWS, CONTACT_SIDE_ROW_COUNT, F, E, &sel) &&
        Anim_StartTurnAwayClip(b, a, &sel))
      return 1;
    return refuse();
  }

  const int32_t ta = Anim_MayTurnAwayFromContact(a, b), tb = Anim_MayTurnAwayFromContact(b, a);
  if (!ta && !tb) return 0;
  float sa = 0.0f, sb = 0.0f, da[4], db[4];
  int32_t heading = 0;
  if (ta && R != 1 && Anim_ScoreContactDirection(a, da, va, &heading) > 0.2f) sa = Anim_ScoreContactApproach(a, da, b);
  if (tb && R != 2 && Anim_ScoreContactDirection(b, db, vb, &heading) > 0.2f) sb = Anim_ScoreContactApproach(b, db, a);
  if (!((sa > sb ? sa : sb) > 0.0f)) return 0;
  GAME_ACTOR* Y;
  if (live && sa == sb) {
    if (OnOffence(a) && ShootingCategory(Category(b)))
      Y = b;
    else
      Y = Teammates(a, b) || OnDefence(a) ? a : b;
  } else {
    Y = sa > sb ? a : b;
  }
  GAME_ACTOR* X = Y == a ? b : a;
  const float* vy = Y == a ? va : vb;
  const float* vx = Y == a ? vb : va;
  if (!Anim_IsActionCommitted(X) && !PathsCross(Y, X)) return 0;
  F |= Anim_FindContactMatch(X, vy, Y, vx, 1);
  if (!(F & CONTACT_MATCH_BITS)) return 0;
  F |= Anim_GetContactApproachFlags(Y, vy) | CONTACT_ROW_TURN_AWAY;
  CONTACT_SELECTION sel{};
  if (!Anim_PickContactRowByHeading(CONTACT_TURN_ROW_COUNT, X, Y, CONTACT_TURN_ROWS, F, E, &sel)) return 0;
  return Anim_StartTurnAwayClip(Y, X, &sel);
}

}  // namespace collision_responses_local

int32_t Anim_RespondToPlayerCollision(GAME_ACTOR* a, GAME_ACTOR* b, int32_t direct_first) {
  if (!a || !b || a == b || !a->anim_state || !b->anim_state || !a->physics || !b->physics) return 0;
  if (Player_IsPlayType4Variant1()) return 0;
  if (!CRSP::services.Actor_CollisionShapesOverlap ||
      !CRSP::services.Actor_CollisionShapesOverlap(a, b, 0xffffffffu, 0xffffffffu))
    return 0;
  bool restart = false;
  const int32_t r = CRSP::Respond(a, b, direct_first, &restart);
  if (!restart) return r;
  // A refused direct response is answered as a plain call, once.
  return CRSP::Respond(a, b, 0, &restart);
}
