// The court areas that defensive coverage reads: two constant-shaped
// tables of elliptical areas (half court, 8 records; full court, 6, areas
// 4 and 7 having none) and the classification of a court point into area
// weights with a current area that changes only with hysteresis (0.1 of
// weight, 0.6 s apart, and a side flag 68.58 past the centre line).
// Positions are taken with x across and z along the given attack
// direction. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t PLAYER_COURT_AREA_WEIGHTS = 8;
constexpr int32_t PLAYER_HALF_COURT_AREAS = 8;
constexpr int32_t PLAYER_FULL_COURT_AREAS = 6;

// A caller's court-area state (all fields 32-bit).
struct PLAYER_COURT_AREA {
  float weights[PLAYER_COURT_AREA_WEIGHTS];  // by area number 0..7
  int32_t current;                           // 0..4
  float change_time;                         // root game time of the last change
  int32_t reversed;                          // 1 when the attack direction is negative
  int32_t side;                              // the side of the centre line last taken
};
static_assert(sizeof(PLAYER_COURT_AREA) == 48, "twelve words");

struct PLAYER_AREA_RECORD {
  float centre_x;
  float centre_z;
  float half_width;
  float half_depth;
  float outer_half_width;
  float outer_half_depth;
  int32_t area;  // 0..7
};
static_assert(sizeof(PLAYER_AREA_RECORD) == 28, "six values and the area number");

// Fills both area tables (game start); their outer half-axes follow the
// zones' rule (Player_FillCourtZone). Until then no record weighs anything.
void Player_InitCourtAreas();
const PLAYER_AREA_RECORD* Player_GetCourtAreaTable(int32_t full_court, int32_t* count);
// The candidate area of a set of weights: 2 with strength 0 to start;
// area 0 when its weight is above 0; then areas 1 (weight 1), 2 (2 + 5),
// 3 (3 + 6) and 4 (4 + 7), each taking over when strictly stronger.
int32_t Player_PickCourtAreaCandidate(const float weights[PLAYER_COURT_AREA_WEIGHTS], float* strength);
// Updates the state for the point (x and z), attack direction d (+1 or
// -1) and the full-court flag: weights from the ellipses (normalised when
// their sum exceeds 0.01), and the current area moves to the candidate
// only when the candidate is stronger than the current area's weight by
// 0.1 and more than 0.6 s of root game time passed since the last change.
// A NaN point weighs nothing.
void Player_ClassifyCourtArea(PLAYER_COURT_AREA* state, const float point[4], float direction, int32_t full_court);
