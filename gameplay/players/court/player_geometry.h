// The planar questions gameplay asks about actors, balls and court points:
// vectors, distances and squared distances on the floor (y ignored,
// positions the x and z of an actor's physics record), 16-bit headings
// between them, the basket a team attacks, the nearest team-mate,
// opponent or free ball, facing and between tests, the four foot points
// that stand for a player's feet and how far they stand off the court, the
// cut-around reading of a screen, the court edge a point is near and the
// restart variant of a moment. An actor without a physics record stands at
// the origin. The small queries are inline: most gameplay modules call them
// many times per frame. Main thread only.
#pragma once
#include <cmath>
#include <cstdint>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"

struct TEAM_GAME_RECORD;

namespace player_geometry_inline {

inline const float* Position(const GAME_ACTOR* a) {
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : kOrigin;
}

inline int32_t AngleTo(const float from[4], const float to[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}

// a - b as a signed 16-bit angle.
inline int32_t AngleGap(int32_t a, int32_t b) {
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)));
  return d < 0 ? -d : d;
}

}  // namespace player_geometry_inline

// ------------------------------------------------- points and actors

// point minus the actor's position, y and w 0.
inline void Player_GetVectorToPoint(float out[4], const GAME_ACTOR* actor, const float point[4]) {
  const float* p = player_geometry_inline::Position(actor);
  out[0] = point[0] - p[0];
  out[1] = 0.0f;
  out[2] = point[2] - p[2];
  out[3] = 0.0f;
}
inline float Player_GetDistanceSqToPoint(const GAME_ACTOR* actor, const float point[4]) {
  float v[4];
  Player_GetVectorToPoint(v, actor, point);
  return v[0] * v[0] + v[2] * v[2];
}
inline float Player_GetDistanceToPoint(const GAME_ACTOR* actor, const float point[4]) {
  return std::sqrt(Player_GetDistanceSqToPoint(actor, point));
}

// b's position minus a's, y and w 0.
inline void Player_GetVectorToActor(float out[4], const GAME_ACTOR* a, const GAME_ACTOR* b) {
  Player_GetVectorToPoint(out, a, player_geometry_inline::Position(b));
}
inline float Player_GetDistanceSqTo(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  return Player_GetDistanceSqToPoint(a, player_geometry_inline::Position(b));
}
inline float Player_GetDistanceTo(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  return std::sqrt(Player_GetDistanceSqTo(a, b));
}
// The 16-bit heading from a to b (0 along +z, 0x4000 along +x).
inline int32_t Player_GetAngleTo(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  return player_geometry_inline::AngleTo(player_geometry_inline::Position(a), player_geometry_inline::Position(b));
}

// A null ball stands at the origin.
inline int32_t Player_GetAngleToBall(const GAME_ACTOR* actor, const GAME_BALL* ball) {
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return player_geometry_inline::AngleTo(player_geometry_inline::Position(actor), ball ? ball->position : kOrigin);
}
inline float Player_GetDistanceToBall(const GAME_ACTOR* actor, const GAME_BALL* ball) {
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return Player_GetDistanceToPoint(actor, ball ? ball->position : kOrigin);
}

// ------------------------------------------------- baskets

// (0, 0, d x 1274.445, 1) with d the attack direction of the actor's team
// (1 without a team).
void Player_GetTeamAttackBasket(float out[4], const GAME_ACTOR* actor);
// To the basket the team on offence attacks.
float Player_GetDistanceSqToAttackBasket(const GAME_ACTOR* actor);
float Player_GetDistanceToAttackBasket(const GAME_ACTOR* actor);
// To the basket the actor's own team attacks (the input layer's distance).
float Player_DistanceToBasketSquared(const GAME_ACTOR* actor);

// ------------------------------------------------- searches and tests

// The team's on-court player (first_player along next_teammate) other than
// the skipped one nearest the point (squared planar distance); ties keep
// the earlier player; null when none.
GAME_ACTOR* Player_FindNearestOnTeam(const TEAM_GAME_RECORD* team, const GAME_ACTOR* skipped, const float point[4]);
// The nearest player of a's opposing team to a, skipping the given actor;
// null for an actor without a team.
GAME_ACTOR* Player_FindNearestOpponent(const GAME_ACTOR* a, const GAME_ACTOR* skipped);
// The nearest ball without a holder whose number is a bit of the actor's
// move mask; ties keep the earlier ball; null when none. The ball list
// starts at the current ball.
GAME_BALL* Player_FindNearestFreeBall(const GAME_ACTOR* actor);
// 1 when the facing b's root motion leads to is within limit (16-bit) of
// the heading from b to a.
int32_t Player_IsFacedBy(const GAME_ACTOR* a, const GAME_ACTOR* b, int32_t limit);
// 0 when a is more than 121.92 farther from b than the point is; else 1
// when, seen from b, a and the point lie within limit (16-bit) of each other.
int32_t Player_IsBetween(const GAME_ACTOR* a, const GAME_ACTOR* b, const float point[4], int32_t limit);
// Player_IsBetween with a's assignment as the point; 0 without one.
int32_t Player_IsBetweenToTarget(const GAME_ACTOR* a, const GAME_ACTOR* b, int32_t limit);
// 1 when the actor's state is a screen: the action state (ANIM_STATE_ACTION)
// whose secondary action record has the screen flags (low flags masked
// with 0x80001001 give 0x80000001), or any other state of category 0x23.
int32_t Player_IsScreenState(const GAME_ACTOR* actor);

// ------------------------------------------------- feet

// Offsets along the joint's three axes, times the actor's scale.
struct PLAYER_FOOT_POINT {
  int32_t joint;
  float offset[3];
};
constexpr int32_t PLAYER_FOOT_POINTS = 4;
constexpr float PLAYER_FOOT_GROUND_HEIGHT = 5.08f;
const PLAYER_FOOT_POINT* Player_GetFootPoints();
// The world position of foot point n on the actor's joint matrices, the
// offset scaled by the actor's scale; 0 without a pose.
int32_t Player_GetActorFootPoint(const GAME_ACTOR* actor, int32_t n, float out[4]);
// How far the feet stand beyond the court shrunk by the margin: push x
// and z hold the largest overshoot past each line (signed, 0 inside; y and
// w 0). 0 when a foot at most 5.08 high stands outside, else 1; in the
// ball save (ANIM_STATE_BALL_SAVE), whose dive can take the feet off the
// floor, also 0 while the actor's own position is outside the full court.
// An actor without a pose has no feet: push 0, 1 (0 for a save outside).
int32_t Player_GetFootCourtPush(const GAME_ACTOR* actor, float push[4], float margin);
// 1 when all four foot points lie inside the court shrunk by the margin
// (on a line counts as inside); 0 otherwise and without a pose.
int32_t Player_AreFeetInCourt(const GAME_ACTOR* actor, float margin);
// 1 when the actor's position lies inside the court, |x| <= 762 and
// |z| <= 1432.56 (on a line counts as inside); 0 otherwise, for a null
// actor and for one without a physics record.
inline int32_t Player_IsInBounds(const GAME_ACTOR* actor) {
  return actor && actor->physics && std::fabs(actor->physics->position[0]) <= 762.0f &&
                 std::fabs(actor->physics->position[2]) <= 1432.56f
             ? 1
             : 0;
}

// ------------------------------------------------- court reading

// How a cuts around screener c toward b: 0 c is not in a screen state; 3
// b and c lie on opposite sides of a; 2 b is within 121.92 of a; 4 b is
// beyond 243.84; else 1 when b is level with a or nearer the basket the
// offence attacks, 3 when it is farther.
int32_t Player_ClassifyCutAround(const GAME_ACTOR* a, const GAME_ACTOR* b, const GAME_ACTOR* c);

// The court edge a point is near. half: 1 in the half the direction
// attacks. corner: attacked half 0..3 for (-762, 0), (762, 0), (-762, end),
// (762, end); other half 0, 1 for (-762, -end), (762, -end); 4 none. edge
// (only without a corner): 0 the centre line (other half: the far
// baseline), 1 the attacked baseline, 2 the -x sideline, 3 the +x
// sideline, 4 none.
struct PLAYER_COURT_EDGE {
  int32_t half;
  int32_t corner;
  int32_t edge;
};
constexpr int32_t PLAYER_COURT_EDGE_NONE = 4;
constexpr float PLAYER_CORNER_RADIUS = 274.32f;
constexpr float PLAYER_EDGE_BAND = 137.16f;
void Player_GetCourtEdgeProximity(PLAYER_COURT_EDGE* out, const float point[4], int32_t direction);

// Writes and returns the actor's restart variant (its court-slot word; the
// staff kinds keep it in the same word): 5 for restart kind 17, 4 for 15
// and 16, else 2 or 3 from one draw of the game generator (2 twice as
// often). A null actor draws nothing and gives 0.
int32_t Player_PickRestartVariant(GAME_ACTOR* actor);
