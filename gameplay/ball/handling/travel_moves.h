// The travel tables of a move to a point and the pick of one travel
// animation: a row qualifies when the distance to the target over the
// model scale is 0.5..2.0 times its travel distance (rows with flag bit 0)
// or 0.75..1.0 times it (the others), bounds included; a row of distance 0
// never qualifies. Qualifying rows are scored by the rules' travel heading
// score (lower better, ties keep the earlier row and the plain side).
//
// Three tables: 9 rows for an on-court player holding a ball (the default
// set's dribble walk and run), 19 rows and 18 rows for an actor without a
// ball (the 18-row table holds the default set's walk, jog and run and
// then its closing step, a wide row; the 19-row table, whose first five
// rows are the wide ones, ships empty). A row whose distance is 0 in the table takes
// its clip's planar root travel over its whole length. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_STATE_DESC;
struct GAME_ACTOR;

constexpr uint32_t BALL_TRAVEL_WIDE = 1u;  // flag bit 0
constexpr int32_t BALL_TRAVEL_BALL_ROWS = 9;
constexpr int32_t BALL_TRAVEL_WIDE_ROWS = 19;
constexpr int32_t BALL_TRAVEL_PLAIN_ROWS = 18;

struct BALL_TRAVEL_ROW {
  ANIM_REF animation;
  ANIM_REF mirrored;  // the no-animation hash for none
  uint32_t flags;
  float distance;  // cm; 0: the clip's own travel
};

// (current facing, wanted facing, row, side +1/-1, heading to the target)
// -> score, lower better. Null restores the rules' travel heading score.
using BALL_TRAVEL_SCORE = float (*)(int32_t facing, int32_t wanted, const BALL_TRAVEL_ROW* row, int32_t side,
                                    int32_t heading);
void Ball_SetTravelScore(BALL_TRAVEL_SCORE score);

// 1 when the ratio qualifies the row.
int32_t Ball_TravelRatioQualifies(float ratio, uint32_t flags);
// The row's travel distance: its own, else its clip's planar root travel.
float Ball_GetTravelDistance(const BALL_TRAVEL_ROW* row);
// The table for the actor: the ball rows for an on-court player holding a
// ball, none for any other actor with a ball, the 18-row table without one
// (the heading record that would choose the 19-row table is not kept).
BALL_TRAVEL_ROW* Ball_GetTravelTable(const GAME_ACTOR* actor, int32_t* out_count);
BALL_TRAVEL_ROW* Ball_GetTravelRows(int32_t table, int32_t* out_count);  // 0 ball, 1 wide, 2 plain
const BALL_TRAVEL_ROW* Ball_PickTravelAnimation(int32_t count, const GAME_ACTOR* actor, const float target[4],
                                                int32_t facing, const BALL_TRAVEL_ROW* rows, int32_t* out_mirrored);

// The move to a point: a player in the locomotion state hands it the goal
// (mode 13) unless he is already there, or is busy with an earlier goal
// (1); otherwise one travel animation walks the actor there in the
// move-to-point state (category 0x3e), stretched by the speed scale and
// turned toward the wanted facing over its length (1), unless one already
// runs and force is 0 (0, nothing changed); no fitting row gives 0 with
// the actor unchanged. The locomotion goal and its busy flag are the
// locomotion state's: null seams answer not busy and take no goal.
extern const ANIM_STATE_DESC BALL_STATE_MOVE_TO_POINT;  // 0x3e000000
struct BALL_MOVE_TO_POINT_SEAMS {
  int32_t (*Anim_IsLocomotionGoalBusy)(const GAME_ACTOR* actor);
  void (*Anim_SetLocomotionGoal)(GAME_ACTOR* actor, const float target[4], int32_t mode, int32_t facing);
};
void Ball_SetMoveToPointSeams(const BALL_MOVE_TO_POINT_SEAMS* seams);
const BALL_MOVE_TO_POINT_SEAMS& Ball_GetMoveToPointSeams();
struct BALL_MOVE_TO_POINT_WORDS {
  float duration;       // the travel duration less 1/6 s
  float turn_rate;      // 16-bit units per second
  float window_end;     // the duration less 0.5 s
  float speed_scale;
  uint32_t flags;       // bit 0 while a travel animation runs
  uint32_t flags2;      // bit 1 set with it
};
BALL_MOVE_TO_POINT_WORDS* Ball_GetMoveToPointWords(GAME_ACTOR* actor);
int32_t Ball_MoveActorToPoint(GAME_ACTOR* actor, const float target[4], int32_t facing, int32_t force);
