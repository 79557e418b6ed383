// The behaviours of the actors beside the court that the hook sets
// (hook_sets.h) start: the seated spectators (kind 8), the court-side
// performers (kind 6), the team sideline actors (kind 4), the court crew
// (kind 7) and the crowd actors (kind 9). Each hook clears or tops up the
// actor's stack with a few behaviours; the updates here are the seated
// spectator's idle, the two face turns, the timed sideline clip, the crew's
// idle and face-the-court turn and the crowd's idle. The other rows they
// push (the walks, the waits, the sideline idle) have updates of their own
// or stay until their module runs them.
//
// The seat rule: a face behaviour whose actor is not standing (seat state
// neither 0 nor 7) requests move 150 (stand up) and does nothing else that
// frame. A face turn counts as done within 0x444 of the wanted facing.
// The rows are the catalogue's (behavior_rows.h).
//
// Venue markers, waypoints and paths come through the court queries
// (court_queries.h): a venue without crew markers gives the crew no routes
// and no marker walks. The crew's next route time is shared by all crew
// actors and is 0 at game start. Draws come from the game generator, in
// the order the routines name them. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

constexpr int32_t BEHAVIOR_FACE_TOLERANCE = 0x444;
// The seated spectator's placement distance and the performer's freeze
// radius (planar cm).
constexpr float BEHAVIOR_SPECTATOR_PLACE_DISTANCE = 60.96f;
constexpr float BEHAVIOR_COURTSIDE_NEAR = 91.44f;
// x / z of the court's diagonal.
constexpr float BEHAVIOR_CREW_DIAGONAL = 0.531915f;
constexpr float BEHAVIOR_CREW_ROUTE_INTERVAL = 20.0f;

// ------------------------------------------------- parameter views

struct BEHAVIOR_FACE_POINT_PARAMS {  // FacePoint
  float point[4];
  int32_t purpose;  // word 4: the sideline slot that pushed it (10, 11 or 12)
};
struct BEHAVIOR_SIDELINE_CLIP_PARAMS {  // SidelineClipAtTime
  float start_time;  // -1 once the clip started
  int32_t kind;      // the table-clip kind
};
struct BEHAVIOR_WAYPOINT_WALK_PARAMS {  // WalkWaypoints
  float point[4];
  int32_t word4;
  int32_t heading;  // word 5
  int32_t word6;
  float magnitude;  // word 7
  int32_t words8[15];
  int32_t waypoint;  // word 23
};
struct BEHAVIOR_SIDELINE_IDLE_PARAMS {  // SidelineIdle
  float decision_time;
  int32_t word1;
  int32_t returning;  // word 2
};
struct BEHAVIOR_SIDELINE_WATCH_PARAMS {  // SidelineWatchPossession
  float delay_end;
  int32_t offence;  // word 1: the offence's side index + 1 at the push, 0 none
};
struct BEHAVIOR_CREW_IDLE_PARAMS {  // CrewIdle
  float decision_time;
  int32_t side_mark;  // 1 for a crew actor placed by the marker line
};
struct BEHAVIOR_CREW_FACE_PARAMS {  // CrewFaceCourt
  int32_t facing;       // used when by_sector is 0
  int32_t by_sector;    // 1: face the court from the actor's sector
};
struct BEHAVIOR_MOVE_THEN_ACT_PARAMS {  // MoveToPointThenAct
  float point[4];
  int32_t word4;
  int32_t heading;  // word 5
  int32_t word6;
  float magnitude;  // word 7
  int32_t words8[4];
  int32_t flag12, flag13, word14, flag15, flag16, word17, flag18;
};
static_assert(offsetof(BEHAVIOR_WAYPOINT_WALK_PARAMS, magnitude) == 28 &&
                  offsetof(BEHAVIOR_WAYPOINT_WALK_PARAMS, waypoint) == 92,
              "waypoint walk words 7 and 23");
static_assert(offsetof(BEHAVIOR_MOVE_THEN_ACT_PARAMS, heading) == 20 &&
                  offsetof(BEHAVIOR_MOVE_THEN_ACT_PARAMS, flag12) == 48 &&
                  offsetof(BEHAVIOR_MOVE_THEN_ACT_PARAMS, flag18) == 72,
              "move-then-act words 5, 12 and 18");

// ------------------------------------------------- updates

int32_t Behavior_UpdateSeatedSpectatorIdle(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateFaceCourtCentre(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateFacePoint(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateSidelineClipAtTime(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateCrewIdle(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateCrewFaceCourt(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateCrowdIdle(GAME_ACTOR* actor, void* params);

// ------------------------------------------------- hooks

// Kind 8: each clears the stack and pushes the seated idle (first fidget
// 10 to 15 s on); the cheer then pushes move 156 within 0.5 s, the rush the
// walk to the court centre.
void Behavior_SpectatorStart(GAME_ACTOR* actor);
void Behavior_SpectatorCheer(GAME_ACTOR* actor);
void Behavior_SpectatorRushCourt(GAME_ACTOR* actor);
// Kind 6: the start freezes the performer facing away for 3 to 8 s; taking
// one's place freezes, faces the court centre and walks to the stand spot.
void Behavior_PerformerStart(GAME_ACTOR* actor);
void Behavior_PerformerTakePlace(GAME_ACTOR* actor);
// Kind 4 (slots 1, 8, 10 to 13).
void Behavior_SidelineGoToReferee(GAME_ACTOR* actor);
void Behavior_SidelineFaceBaseline(GAME_ACTOR* actor);
void Behavior_SidelineFaceEndA(GAME_ACTOR* actor);
void Behavior_SidelineFaceEndB(GAME_ACTOR* actor);
// Nothing when the actor's last hook slot is already 13.
void Behavior_SidelineReturnToSpot(GAME_ACTOR* actor);
// Kind 7.
void Behavior_CrewStart(GAME_ACTOR* actor);
void Behavior_CrewClearFloor(GAME_ACTOR* actor);
void Behavior_CrewAfterBasket(GAME_ACTOR* actor);
void Behavior_CrewStartNearMarker(GAME_ACTOR* actor);
// Kind 9: the idle (refresh 10 to 15 s on); the stir then, 7 times in 10,
// waits 1 to 3 s and plays move 167.
void Behavior_CrowdStart(GAME_ACTOR* actor);
void Behavior_CrowdStir(GAME_ACTOR* actor);

// ------------------------------------------------- launchers

// Pop the same row on an unpinned top, then push.
BEHAVIOR_ENTRY* Behavior_PushStrollToPoint(GAME_ACTOR* actor, const float point[4]);
BEHAVIOR_ENTRY* Behavior_PushSidelineWatch(GAME_ACTOR* actor);
// Clear the stack, then push the sideline idle (next decision 8 to 15 s
// on); the returning form sets its return mark.
void Behavior_PushSidelineIdle(GAME_ACTOR* actor);
void Behavior_PushSidelineIdleReturning(GAME_ACTOR* actor);
// Pushes the walk to the sideline seat with the nearest referee not racing
// for a loose ball; nothing (null) without one.
BEHAVIOR_ENTRY* Behavior_PushGoToSidelineSeat(GAME_ACTOR* actor);
// Within 91.44 cm of the spot: clear and freeze; else the waypoint walk.
void Behavior_PerformerWalkOrFreeze(GAME_ACTOR* actor, const float spot[4], float magnitude, int32_t heading);
// The crew's launchers: the move-159 style ground move (replacing the top),
// the walk home, the walk to the marker line's end and the whole route.
BEHAVIOR_ENTRY* Behavior_PushCrewGroundMove(GAME_ACTOR* actor, int32_t move);
void Behavior_PushCrewGoHome(GAME_ACTOR* actor);
void Behavior_PushCrewGoToMarkerEnd(GAME_ACTOR* actor);
void Behavior_PushCrewMarkerRoute(GAME_ACTOR* actor);

// ------------------------------------------------- conditions and state

// 0 while the actor's second state timer (its idle time) is above 0; else
// 1 when another performer whose idle time is not above 0 stands nearer
// than 457.2 cm (planar). Mates still idling are not counted.
int32_t Behavior_PerformerHasCloseMate(GAME_ACTOR* actor);
// 1 when min(762 - |x|, 1432.56 - |z|) >= 0.
int32_t Behavior_IsInsideCourtBounds(const float point[4]);
float Behavior_GetCrewNextRouteTime();
// Game start: the crew's next route time 0.
void Behavior_ResetCourtsideBehaviors();
