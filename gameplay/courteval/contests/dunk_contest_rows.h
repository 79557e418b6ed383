// The contests' measured animations. The contest animation rows: each
// row's animation resolved and measured at the game's contest set-up
// (the root's planar distance from the row's target at its two sample
// times, the smaller kept, and the root heading less the row's heading at
// each; the endpoint: the root offset at the clip's end turned by the
// row's angle in degrees plus the row's offset, and the root's heading
// change over the clip); the last row counts only under rule bit 15.
//
// The take-off points of the dunk contest's six measured animations: for
// each row, the animation named by its hash is resolved, its event 95
// found, and at that event's time the midpoint of joints 14 and 20 (the
// two hands), the heading from the first to the second and the root's
// heading are stored. The rows are game-type data; none ships, so the game
// start measures nothing until a game type (or a test) installs them. A
// row whose animation or event is missing is marked unmeasured. Main
// thread only.
#pragma once
#include <cstdint>

constexpr int32_t COURTEVAL_DUNK_CONTEST_ROWS = 6;
constexpr int32_t COURTEVAL_DUNK_TAKE_OFF_EVENT = 95;
constexpr int32_t COURTEVAL_DUNK_JOINTS[2] = {14, 20};

struct COURTEVAL_DUNK_CONTEST_ROW {
  uint32_t name_hash;
  int32_t measured;  // 1 once the point and headings below are set
  float point[4];    // the two joints' midpoint (w 1)
  int32_t joint_heading;
  int32_t root_heading;
};

struct COURTEVAL_CONTEST_ANIM_ROW {
  uint32_t name_hash;
  float target[4];
  float times[2];
  int32_t heading;
  float angle_degrees;
  float offset[4];
  // Measured.
  int32_t measured;
  float distance;
  int32_t heading_diffs[2];
  float endpoint[4];
  int32_t heading_change;
};
// The rows (the last is the rule-bit-15 row) stay the caller's; null
// removes them.
void CourtEval_SetContestAnimationRows(COURTEVAL_CONTEST_ANIM_ROW* rows, int32_t count);
// Measures every counted row; 1 for a row its animation was found for.
void CourtEval_PrepareContestAnimations();
int32_t CourtEval_MeasureAnimationRows(COURTEVAL_CONTEST_ANIM_ROW* row);
int32_t CourtEval_MeasureAnimationEndpoint(COURTEVAL_CONTEST_ANIM_ROW* row);

// The rows are the caller's and stay where they are; null removes them.
void CourtEval_SetDunkContestRows(COURTEVAL_DUNK_CONTEST_ROW* rows);
COURTEVAL_DUNK_CONTEST_ROW* CourtEval_GetDunkContestRows();
// The game start's measure of every installed row.
void CourtEval_MeasureDunkContestRows();
