// The current drill record as the drill behaviours read it: the step the
// drill is on with the steps' kinds and points, the spot its players go to
// and the finish it asks for. The drill code installs its record while a
// drill runs; without one (no drill data exists yet) the default record is
// current: no step, no spot, finish kind 0. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t GAMETYPE_NO_DRILL_STEP = -1;

struct GAMETYPE_DRILL_STEP {
  int32_t kind;
  int32_t sub_kind;
  int32_t variant;
  float point[4];
};

struct GAMETYPE_DRILL_RECORD {
  int32_t step;  // the current step, GAMETYPE_NO_DRILL_STEP none
  int32_t step_count;
  const GAMETYPE_DRILL_STEP* steps;
  int32_t spot;  // the current spot, -1 none
  int32_t spot_count;
  const float (*spots)[4];
  int32_t finish_kind;
};

// The installed record, else the default one; never null.
const GAMETYPE_DRILL_RECORD* GameType_GetDrillRecord();
// Null restores the default record. The record is not copied.
void GameType_SetDrillRecord(const GAMETYPE_DRILL_RECORD* record);
// The current step (null without a valid one) and the current spot (0
// without one).
const GAMETYPE_DRILL_STEP* GameType_GetDrillStep(const GAMETYPE_DRILL_RECORD* record);
int32_t GameType_GetDrillSpot(const GAMETYPE_DRILL_RECORD* record, float out[4]);
