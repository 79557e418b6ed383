// The planar questions gameplay asks about actors and court points: vectors,
// distances and squared distances on the floor (y ignored, positions the x
// and z of an actor's physics record), the basket a team attacks, and the
// four foot points that stand for a player's feet. An actor without a
// physics record stands at the origin.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Offsets along the joint's three axes, times the actor's scale.
struct PLAYER_FOOT_POINT {
  int32_t joint;
  float offset[3];
};
constexpr int32_t PLAYER_FOOT_POINTS = 4;
const PLAYER_FOOT_POINT* Player_GetFootPoints();
// The world position of foot point n from the actor's pose; 0 without one.
int32_t Player_GetFootPointPosition(const GAME_ACTOR* actor, int32_t n, float out[4]);

// point minus the actor's position, y and w 0.
void Player_GetVectorToPoint(float out[4], const GAME_ACTOR* actor, const float point[4]);
float Player_GetDistanceToPoint(const GAME_ACTOR* actor, const float point[4]);
float Player_GetDistanceSqToPoint(const GAME_ACTOR* actor, const float point[4]);
// (0, 0, d x 1274.445, 1) with d the attack direction of the actor's team
// (1 without a team).
void Player_GetTeamAttackBasket(float out[4], const GAME_ACTOR* actor);
// b's position minus a's, y and w 0.
void Player_GetVectorToActor(float out[4], const GAME_ACTOR* a, const GAME_ACTOR* b);
float Player_GetDistanceTo(const GAME_ACTOR* a, const GAME_ACTOR* b);
float Player_GetDistanceSqTo(const GAME_ACTOR* a, const GAME_ACTOR* b);

struct TEAM_GAME_RECORD;
// The team's on-court player (first_player along next_teammate) other than
// the skipped one nearest the point (squared planar distance); ties keep
// the earlier player; null when none.
GAME_ACTOR* Player_FindNearestOnTeam(const TEAM_GAME_RECORD* team, const GAME_ACTOR* skipped, const float point[4]);
