// How a computer ball handler's option scorers value a shot or a pass:
// how open a shooter is against the room a player of his ratings needs at
// that range and at this moment of the clock (-1 hopeless, 0 exactly as
// open as needed, +1 wide open, lower still beyond 26 feet and behind the
// backboard), what his side's end-game plan adds, whether a team-mate is
// about to pass to him, and two small pass values.
//
// Court frame: x across, z along, y up, centimetres; a team's basket at
// (0, 0, dir x 1274.445). Angles are 16-bit. Nothing here keeps state or
// draws. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct MOVE_DECISION;

// The three words one evaluation pass reads.
struct BEHAVIOR_SHOT_CONTEXT {
  float time;                // clock time left, at most 18 while the side's play state is 2
  float pace;                // the side's pace, 0.5 without a team
  int32_t three_point_plan;  // the offence's end-game plan is kind 4
};
static_assert(sizeof(BEHAVIOR_SHOT_CONTEXT) == 12, "three words");

constexpr int32_t BEHAVIOR_SHOT_ZONES = 6;

// One row of the shot cones: radius, front half-angle, side and back
// angles, back bonus.
struct BEHAVIOR_SHOT_CONE_ROW {
  float radius;
  int32_t half_angle;
  int32_t side_angle;
  int32_t back_angle;
  float back_bonus;
};
// Handler near and far, then team-mate near and far.
extern const BEHAVIOR_SHOT_CONE_ROW BEHAVIOR_SHOT_CONE_ROWS[4];

struct BEHAVIOR_SHOT_CONE {
  float origin[4];  // the shooter at height 0
  int32_t heading;  // toward the basket he attacks
  BEHAVIOR_SHOT_CONE_ROW row;
  float left[4];   // origin + radius along heading + half-angle
  float right[4];  // ... and heading - half-angle
};

void Behavior_InitShotContext(BEHAVIOR_SHOT_CONTEXT* out, const GAME_ACTOR* actor);
// L: 1 with plenty of time, 0 as the clock runs out (by the pace curves).
float Behavior_GetShotContextUrgency(const BEHAVIOR_SHOT_CONTEXT* context);
// -3 .. 1.
float Behavior_ScoreShotOpenness(const GAME_ACTOR* shooter, const GAME_ACTOR* handler,
                                 const BEHAVIOR_SHOT_CONTEXT* context);
float Behavior_GetZoneShotRating(const GAME_ACTOR* shooter, int32_t court_slot, float urgency, int32_t zone);
float Behavior_GetZoneOpenDistance(int32_t zone, float rating, float urgency);
// The least cone clearance of the shooter's active, upright opponents
// (FLT_MAX with none), less what the defence closes while a pass of that
// length travels when the handler does not shoot himself.
float Behavior_MinDefenderClearance(const GAME_ACTOR* shooter, float pass_length, int32_t handler_shoots);
void Behavior_BuildShotCone(const BEHAVIOR_SHOT_CONE_ROW* row, const GAME_ACTOR* shooter, BEHAVIOR_SHOT_CONE* out);
float Behavior_GetConeClearance(const GAME_ACTOR* defender, const BEHAVIOR_SHOT_CONE* cone);
// -100 for a side told to hold, 100 when time is out, otherwise what the
// side's end-game plan adds for this shooter.
float Behavior_ScoreEndGamePlan(const GAME_ACTOR* shooter);
// The pass quality of a move decision: its current option's openness, 0
// without one.
float Behavior_GetSituationPassQuality(const MOVE_DECISION* record);
// -1 far from the basket or for a receiver in category 0x4b; else the
// smaller of the target point's basket value and the chosen variant's.
float Behavior_ScoreNearBasketPass(const GAME_ACTOR* handler, const MOVE_DECISION* entry,
                                   const GAME_ACTOR* candidate);
float Behavior_ScorePassToPoint(GAME_ACTOR* passer, const float point[4], const GAME_ACTOR* receiver);
// 1 and the team-mate when one is about to pass to the actor; 0 and null.
int32_t Behavior_IsTargetOfTeammate(const GAME_ACTOR* actor, GAME_ACTOR** out_mate);
// 1 in the action state whose current entry has flag bits 0 and 31 and not
// 12 (the committed action the test above looks for).
int32_t Behavior_IsInCommittedAction(GAME_ACTOR* actor);
