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

// The rows are the caller's and stay where they are; null removes them.
void CourtEval_SetDunkContestRows(COURTEVAL_DUNK_CONTEST_ROW* rows);
COURTEVAL_DUNK_CONTEST_ROW* CourtEval_GetDunkContestRows();
// The game start's measure of every installed row.
void CourtEval_MeasureDunkContestRows();
