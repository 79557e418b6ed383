/*
 * Measures actors, balls and feet against each other and the court lines, and reduces the results
 * to flags, nearest picks and small codes. Distances and headings come from the header's inline
 * helpers, while the foot tests share Player_GetActorFootPoint, which reads the pose matrices. The
 * court readings build on the screen test and on the offence held in the rules state.
 * Player_PickRestartVariant is the one function here that writes to an actor, and it may also
 * advance the game's random generator.
 */
#include "gameplay/players/court/player_geometry.h"

#include <cmath>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/ball/ball_chase.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"

namespace player_geometry_local {

// Two points on each of joints 8 and 4, at +24 and -7 along the joint's third axis; the x offsets
// of one joint mirror those of the other.
constexpr PLAYER_FOOT_POINT kFootPoints[PLAYER_FOOT_POINTS] = {
    {8, {3.0f, -8.0f, 24.0f}}, {8, {-1.0f, -8.0f, -7.0f}}, {4, {-3.0f, -8.0f, 24.0f}}, {4, {1.0f, -8.0f, -7.0f}}};

constexpr float kCourtHalfWidth = 762.0f;
constexpr float kCourtHalfLength = 1432.56f;
constexpr float kBetweenSlack = 121.92f;
constexpr float kCutNear = 121.92f;
constexpr float kCutFar = 243.84f;
constexpr int32_t kScreenCategory = 0x23;
// The action state's secondary record is a screen when these bits of its
// low flags are bits 0 and 31 without bit 12.
constexpr uint32_t kScreenFlagMask = 0x80001001u;
constexpr uint32_t kScreenFlags = 0x80000001u;

// Restart kinds with a fixed variant: 17 gives 5, 15 and 16 give 4.
constexpr int32_t kRestartKindVariant5 = 17;
constexpr int32_t kRestartKindsVariant4[2] = {15, 16};

// The word a restart variant goes into: a player's court slot, and for the
// staff kinds the word at the same place of their tail.
int32_t* SlotWord(GAME_ACTOR* actor) {
  // A null result means the actor is neither kind, so the caller has to test it before writing.
  if (PLAYER_ACTOR* p = Actor_AsPlayer(actor)) return &p->court_slot;
  if (STAFF_ACTOR* s = Actor_AsStaff(actor)) return &s->cleared_word;
  return nullptr;
}

// Returns the first corner in reach, not the nearest. That is enough because the corners passed in
// lie at least 1432.56 apart, more than twice the radius of 274.32, so no point is near two.
int32_t NearCorner(const float corners[][2], int32_t count, float x, float z) {
  for (int32_t i = 0; i < count; ++i) {
    const float dx = x - corners[i][0];
    const float dz = z - corners[i][1];
    if (std::sqrt(dx * dx + dz * dz) <= PLAYER_CORNER_RADIUS) return i;
  }
  return PLAYER_COURT_EDGE_NONE;
}

}  // namespace player_geometry_local

namespace PGL = player_geometry_local;
namespace PGI = player_geometry_inline;

void Player_GetTeamAttackBasket(float out[4], const GAME_ACTOR* actor) {
  Actor_GetBasketPoint(out, Actor_GetAttackDirection(actor ? actor->team : nullptr));
}

// The basket depends on the offence, not on the actor's team: a defender is measured to the basket
// he protects. Player_DistanceToBasketSquared measures him to the opposite one.
float Player_GetDistanceSqToAttackBasket(const GAME_ACTOR* actor) {
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  return Player_GetDistanceSqToPoint(actor, basket);
}

float Player_GetDistanceToAttackBasket(const GAME_ACTOR* actor) {
  return std::sqrt(Player_GetDistanceSqToAttackBasket(actor));
}

float Player_DistanceToBasketSquared(const GAME_ACTOR* actor) {
  float basket[4];
  Player_GetTeamAttackBasket(basket, actor);
  return Player_GetDistanceSqToPoint(actor, basket);
}

GAME_ACTOR* Player_FindNearestOnTeam(const TEAM_GAME_RECORD* team, const GAME_ACTOR* skipped, const float point[4]) {
  GAME_ACTOR* best = nullptr;
  float best_d2 = 0.0f;
  for (GAME_ACTOR* p = team ? team->first_player : nullptr; p; p = Actor_GetNextTeammate(p)) {
    if (p == skipped) continue;
    const float d2 = Player_GetDistanceSqToPoint(p, point);
    // The first candidate is taken whatever its distance, so the starting 0 in best_d2 is never
    // compared. Squared distances rank the same as distances and save a root per player.
    if (!best || d2 < best_d2) {
      best = p;
      best_d2 = d2;
    }
  }
  return best;
}

GAME_ACTOR* Player_FindNearestOpponent(const GAME_ACTOR* a, const GAME_ACTOR* skipped) {
  if (!a || !a->team) return nullptr;
  return Player_FindNearestOnTeam(a->team->opponent, skipped, PGI::Position(a));
}

GAME_BALL* Player_FindNearestFreeBall(const GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  GAME_BALL* best = nullptr;
  float best_d = 0.0f;
  for (GAME_BALL* b = Ball_GetCurrentBall(); b; b = b->next) {
    // The number must be tested before the shift, since shifting a 32-bit value by a negative
    // count or by 32 and more is undefined. Ball 3 needs bit 0x8 of the mask.
    if (b->holder || b->index < 0 || b->index > 31 || !(actor->move_mask & (1u << b->index))) continue;
    const float d = Player_GetDistanceToBall(actor, b);
    if (!best || d < best_d) {
      best = b;
      best_d = d;
    }
  }
  return best;
}

int32_t Player_IsFacedBy(const GAME_ACTOR* a, const GAME_ACTOR* b, int32_t limit) {
  // AngleGap wraps at 16 bits, so headings 0xFFF0 and 0x0010 are 32 apart, not 65504.
  return PGI::AngleGap(Anim_GetRootMotionFacing(b), Player_GetAngleTo(b, a)) <= limit ? 1 : 0;
}

int32_t Player_IsBetween(const GAME_ACTOR* a, const GAME_ACTOR* b, const float point[4], int32_t limit) {
  if (!point) return 0;
  // With the point 500 from b, a may stand up to 621.92 from b before the test fails.
  if (Player_GetDistanceTo(b, a) > Player_GetDistanceToPoint(b, point) + PGL::kBetweenSlack) return 0;
  const float* from = PGI::Position(b);
  return PGI::AngleGap(PGI::AngleTo(from, PGI::Position(a)), PGI::AngleTo(from, point)) <= limit ? 1 : 0;
}

int32_t Player_IsBetweenToTarget(const GAME_ACTOR* a, const GAME_ACTOR* b, int32_t limit) {
  if (!a || !a->assignment) return 0;
  return Player_IsBetween(a, b, PGI::Position(a->assignment), limit);
}

int32_t Player_IsScreenState(const GAME_ACTOR* actor) {
  if (actor && actor->anim_state && actor->anim_state->desc == &ANIM_STATE_ACTION) {
    // In the action state the record alone decides; a missing set means no screen, without a look
    // at the category. Flags 0x80000003 pass because bit 1 is masked away, while 0x80001001 fails
    // on bit 12.
    const LOCOMOTION_SET* r = MultiAnim_LocomotionBlock(actor->anim_state)->active.set;
    return r && (r->mask_low & PGL::kScreenFlagMask) == PGL::kScreenFlags ? 1 : 0;
  }
  return Anim_GetStateCategory(actor) == PGL::kScreenCategory ? 1 : 0;
}

// ------------------------------------------------- feet

const PLAYER_FOOT_POINT* Player_GetFootPoints() { return PGL::kFootPoints; }

int32_t Player_GetActorFootPoint(const GAME_ACTOR* actor, int32_t n, float out[4]) {
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
  if (!actor || !actor->pose || n < 0 || n >= PLAYER_FOOT_POINTS) return 0;
  const PLAYER_FOOT_POINT& f = PGL::kFootPoints[n];
  const ACTOR_MATRIX& m = actor->pose[f.joint];
  const float s = actor->scale;
  // Rows 0 to 2 of the matrix are the joint's axes and row 3 its place. With unit axes, scale 1
  // and a joint at (100, 10, 200), point 0 lands on (103, 2, 224).
  for (int32_t c = 0; c < 3; ++c)
    out[c] = m.m[3][c] + s * (f.offset[0] * m.m[0][c] + f.offset[1] * m.m[1][c] + f.offset[2] * m.m[2][c]);
  return 1;
}

int32_t Player_GetFootCourtPush(const GAME_ACTOR* actor, float push[4], float margin) {
  push[0] = push[1] = push[2] = push[3] = 0.0f;
  const float lx = PGL::kCourtHalfWidth - margin;
  const float lz = PGL::kCourtHalfLength - margin;
  int32_t result = 1;
  float f[4];
  for (int32_t n = 0; n < PLAYER_FOOT_POINTS; ++n) {
    // Without a pose the first point already fails, which leaves the push at zero and the result
    // at 1.
    if (!Player_GetActorFootPoint(actor, n, f)) break;
    bool outside = false;
    if (f[0] > lx) {
      // The push points outward, so a caller subtracts it to bring the feet back. With margin 0 a
      // foot at x 780 gives 18.
      push[0] = std::fmax(push[0], f[0] - lx);
      outside = true;
    } else if (f[0] < -lx) {
      push[0] = std::fmin(push[0], f[0] + lx);
      outside = true;
    }
    if (f[2] > lz) {
      push[2] = std::fmax(push[2], f[2] - lz);
      outside = true;
    } else if (f[2] < -lz) {
      push[2] = std::fmin(push[2], f[2] + lz);
      outside = true;
    }
    // A raised foot still pushes, but only a planted one makes the stance bad.
    if (outside && f[1] <= PLAYER_FOOT_GROUND_HEIGHT) result = 0;
  }
  // A save's dive can keep the feet above the floor: there the body itself
  // must stay inside the lines.
  if (actor && actor->anim_state && actor->anim_state->desc == &ANIM_STATE_BALL_SAVE && actor->physics) {
    const float* p = actor->physics->position;
    if (!(std::fabs(p[0]) <= PGL::kCourtHalfWidth && std::fabs(p[2]) <= PGL::kCourtHalfLength)) result = 0;
  }
  return result;
}

// Stricter than Player_GetFootCourtPush: a raised foot outside fails as well. The negated
// comparison also rejects NaN coordinates.
int32_t Player_AreFeetInCourt(const GAME_ACTOR* actor, float margin) {
  const float lx = PGL::kCourtHalfWidth - margin;
  const float lz = PGL::kCourtHalfLength - margin;
  float f[4];
  for (int32_t n = 0; n < PLAYER_FOOT_POINTS; ++n) {
    if (!Player_GetActorFootPoint(actor, n, f)) return 0;
    if (!(f[0] <= lx && f[0] >= -lx && f[2] <= lz && f[2] >= -lz)) return 0;
  }
  return 1;
}

// ------------------------------------------------- court reading

int32_t Player_ClassifyCutAround(const GAME_ACTOR* a, const GAME_ACTOR* b, const GAME_ACTOR* c) {
  if (!Player_IsScreenState(c)) return 0;
  float ab[4], ac[4];
  Player_GetVectorToActor(ab, a, b);
  Player_GetVectorToActor(ac, a, c);
  // This test comes before the distance bands, so a b only 50 away but on the far side of a from
  // the screener gives 3, not 2.
  if (ab[0] * ac[0] + ab[2] * ac[2] < 0.0f) return 3;
  const float r = Player_GetDistanceTo(a, b);
  if (r <= PGL::kCutNear) return 2;
  if (r > PGL::kCutFar) return 4;
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  // Multiplying by the direction makes larger mean nearer the attacked basket at either end: with
  // d = -1, b at z -900 and a at z -800 compare as 900 and 800, giving 1.
  return PGI::Position(b)[2] * d >= PGI::Position(a)[2] * d ? 1 : 3;
}

void Player_GetCourtEdgeProximity(PLAYER_COURT_EDGE* out, const float point[4], int32_t direction) {
  if (!out) return;
  out->half = 0;
  out->corner = out->edge = PLAYER_COURT_EDGE_NONE;
  if (!point) return;
  const float d = static_cast<float>(direction);
  const float x = point[0], z = point[2];
  const float end = PGL::kCourtHalfLength * d;
  const float w = PGL::kCourtHalfWidth;
  // A point exactly on the centre line counts as the other half. The direction must be 1 or -1,
  // because it also scales the baseline position.
  out->half = z * d > 0.0f ? 1 : 0;
  if (out->half) {
    const float corners[4][2] = {{-w, 0.0f}, {w, 0.0f}, {-w, end}, {w, end}};
    out->corner = PGL::NearCorner(corners, 4, x, z);
  } else {
    const float corners[2][2] = {{-w, -end}, {w, -end}};
    out->corner = PGL::NearCorner(corners, 2, x, z);
  }
  // A point in the bands of two tested lines is at most about 194 from their corner, inside the
  // 274.32 radius, so it has already returned here and the order of the edge tests does not
  // matter.
  if (out->corner != PLAYER_COURT_EDGE_NONE) return;
  if (std::fabs(x + w) <= PLAYER_EDGE_BAND) out->edge = 2;
  else if (std::fabs(x - w) <= PLAYER_EDGE_BAND) out->edge = 3;
  else if (out->half && std::fabs(z) <= PLAYER_EDGE_BAND) out->edge = 0;
  else if (out->half && std::fabs(z - end) <= PLAYER_EDGE_BAND) out->edge = 1;
  else if (!out->half && std::fabs(z + end) <= PLAYER_EDGE_BAND) out->edge = 0;
}

int32_t Player_PickRestartVariant(GAME_ACTOR* actor) {
  if (!actor) return 0;
  const int32_t kind = Rules_GetState()->restart_kind;
  int32_t variant;
  if (kind == PGL::kRestartKindVariant5) {
    variant = 5;
  } else if (kind == PGL::kRestartKindsVariant4[0] || kind == PGL::kRestartKindsVariant4[1]) {
    variant = 4;
  } else {
    // Only this branch draws, so the fixed kinds leave the generator's sequence alone. The
    // unsigned cast keeps the remainder in 0..2: draws of 7, 8 and 9 give k = 2, 3 and 1, hence
    // variants 2, 3 and 2.
    const uint32_t r = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next());
    const uint32_t k = r % 3u + 1u;
    variant = k == 1u ? 2 : static_cast<int32_t>(k);
  }
  if (int32_t* word = PGL::SlotWord(actor)) *word = variant;
  return variant;
}
