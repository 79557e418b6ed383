// Small geometric and ball-ownership queries that behaviours, court
// evaluation, team AI, multi-actor animations, rules and game types call
// every frame: who handles the ball, where the play's focus is, whether an
// actor is out of the court, who the nearest team-mate is, how clear a
// passing lane is, how long a player has to act. They read actors, the
// current ball and the team records and write nothing unless said.
//
// The court is |x| <= 762, |z| <= 1432.56 (planar: x and z of the physics
// position); headings are 16-bit angles, 0 along +z. The rules' per-slot
// timers and shot-clock rule are read from the rules state; the arena's crew
// and side markers, its paths and its waypoints come through
// Behavior_SetCourtQueryServices, and without them the venue has none.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct BEHAVIOR_COURT_QUERY_SERVICES {
  // 1 and marker n (0..4) of the court crew, w 1; 0 without one.
  int32_t (*Arena_GetCrewMarker)(int32_t index, float out[4]);
  // 1 and marker n of the home (away) team's side group, w 1; 0 without.
  int32_t (*Arena_GetHomeSideMarker)(int32_t index, float out[4]);
  int32_t (*Arena_GetAwaySideMarker)(int32_t index, float out[4]);
  // 1 and point n of the actor's arena path (w 1); 0 past its end.
  int32_t (*Arena_GetPathPoint)(const GAME_ACTOR* actor, int32_t index, float out[4]);
  // The venue's waypoints: their count and point n (w 1).
  int32_t (*Arena_GetWaypointCount)();
  void (*Arena_GetWaypoint)(int32_t index, float out[4]);
};
void Behavior_SetCourtQueryServices(const BEHAVIOR_COURT_QUERY_SERVICES* services);  // null: none
const BEHAVIOR_COURT_QUERY_SERVICES& Behavior_GetCourtQueryServices();

// Marker n of the crew group, or of the side group of team record 0 (home)
// or 1 (away); 0 when the venue has none.
int32_t Behavior_GetCrewMarker(int32_t index, float out[4]);
int32_t Behavior_GetSideMarker(int32_t team_record, int32_t index, float out[4]);
// Point n of the actor's arena path; 0 without one.
int32_t Behavior_GetPathPoint(const GAME_ACTOR* actor, int32_t index, float out[4]);
// The index of the venue waypoint nearest the actor (planar, the first on
// ties); -1 without waypoints.
int32_t Player_FindNearestWaypoint(const GAME_ACTOR* actor);

// The on-court player who holds the current ball, or the receiver of a pass
// in flight (state 5) between two players of one team; null otherwise and
// while the local variant 2 mode holds.
GAME_ACTOR* Actor_GetBallHandler();
// The play's focus: the situation actor in game state 18, else the ball
// holder (a player), else the passer (a player), else the ball itself.
void Actor_GetBallFocusPoint(float out[4]);
// 1 when the actor stands outside the court grown by the margin.
int32_t Actor_IsOutsideCourt(const GAME_ACTOR* actor, float margin);
int32_t Behavior_AnyBenchActorOnCourt();
int32_t Behavior_AnyIntruderOnCourt();
int32_t Behavior_IsNearLineFacingOut(const GAME_ACTOR* actor, int32_t angle);
// Flag bit 0 skips a holder who is a player; null when the actor itself
// holds the ball.
GAME_ACTOR* Behavior_GetNearestTeammate(const GAME_ACTOR* actor, uint32_t flags);
// The lane's openness, at most 1.0 (it can become negative).
float Behavior_GetLaneClearance(const float from[4], const float to[4], const GAME_ACTOR* passer, float scale,
                                float mate_factor, int32_t airborne_only);
float Behavior_GetTimeToAct(const GAME_ACTOR* actor);
float Behavior_GetPlainTimeToAct(const GAME_ACTOR* actor);
int32_t Behavior_IsPointAheadWithin(const float point[4], const float direction[4], float radius, float slack);
// 1 when the planar dot product of the direction with (point - origin) is
// negative.
int32_t Behavior_IsPointBehind(const float point[4], const float origin[4], const float direction[4]);
int32_t Behavior_IsWithinSideReach(const GAME_ACTOR* actor);
int32_t Behavior_IsInBaselineStrip(const GAME_ACTOR* actor, const float point[4]);
int32_t Behavior_IsNearOwnEnd(const float point[4]);
// The angle from the actor to the point, magnitude 0 while the actor's
// move rate is above 0.5, else 1.0.
struct BEHAVIOR_STICK {
  float magnitude;
  int32_t angle;
};
void Behavior_StickTowardPoint(const GAME_ACTOR* actor, const float point[4], BEHAVIOR_STICK* out);
void Behavior_GetFoulLineSpot(float out[4]);
void Behavior_GetFoulLineFarSpot(float out[4]);
void Behavior_HoldFacingOutOfBounds(GAME_ACTOR* actor);
