// The drill step record as the drill behaviours read it: the step the
// drill is on with the steps' kinds and points, the spot its players go to
// (with the kind of the handler's action there), the table spots of its
// players, the finish it asks for, the
// obstacles of an obstacle step with the time they open, and the balls each
// court slot of a side may take. The drill code installs its record while a
// drill runs; without one (no drill data exists yet) the default record is
// current: no step, no spot, finish kind 0. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t GAMETYPE_NO_DRILL_STEP = -1;

struct GAMETYPE_DRILL_STEP {
  int32_t kind;
  int32_t sub_kind;
  int32_t variant;
  float point[4];
};

struct GAMETYPE_DRILL_OBSTACLE {
  float point[4];
  int32_t cleared;
};

constexpr int32_t GAMETYPE_DRILL_SLOTS = 5;

struct GAMETYPE_DRILL_RECORD {
  int32_t step;  // the current step, GAMETYPE_NO_DRILL_STEP none
  int32_t step_count;
  const GAMETYPE_DRILL_STEP* steps;
  int32_t spot;  // the current spot, -1 none
  int32_t spot_count;
  const float (*spots)[4];
  int32_t finish_kind;
  int32_t spot_kind;
  int32_t obstacle_count;
  const GAMETYPE_DRILL_OBSTACLE* obstacles;
  float obstacle_time;  // game time the obstacles open
  // Bit n lets the slot take ball number n; [side][court slot].
  uint32_t allowed_balls[2][GAMETYPE_DRILL_SLOTS];
  // The drill table's spots by drill index (a player's court slot less 1).
  int32_t table_spot_count;
  const float (*table_spots)[4];
};

// The installed record, else the default one; never null.
const GAMETYPE_DRILL_RECORD* GameType_GetDrillStepRecord();
// Null restores the default record. The record is not copied.
void GameType_SetDrillStepRecord(const GAMETYPE_DRILL_RECORD* record);
// The current step (null without a valid one) and the current spot (0
// without one).
const GAMETYPE_DRILL_STEP* GameType_GetDrillStep(const GAMETYPE_DRILL_RECORD* record);
int32_t GameType_GetDrillSpot(const GAMETYPE_DRILL_RECORD* record, float out[4]);
// The balls the actor may take (bit n: ball number n); 0 for an actor
// without a side or court slot.
// 1 and the drill table's spot for the actor's drill index; 0 without one.
int32_t GameType_GetDrillTableSpot(const GAMETYPE_DRILL_RECORD* record, const GAME_ACTOR* actor, float out[4]);
uint32_t GameType_GetAllowedBalls(const GAMETYPE_DRILL_RECORD* record, const GAME_ACTOR* actor);
