// The ball module's animation tables resolved at gameplay initialisation,
// with the values derived once from each animation. Today the jump table:
// its rows name the default clip set's rebound jump and jump shot. A row
// named 0 or with the no-animation hash has no animation. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct BALL_JUMP_ROW {
  ANIM_REF ref;
  float off_time;     // event 38; the lowest float without one
  float on_time;      // event 41; the lowest float without one
  float land_height;  // the root height at the event-41 time (0 without it)
  float length;       // seconds
};

constexpr int32_t BALL_JUMP_ROWS = 2;
BALL_JUMP_ROW* Ball_GetJumpTable();

// Resolves the rows by the plain rule and derives their event times,
// landing height and length; a row left unresolved keeps zero values.
void Ball_ResolveJumpTable(int32_t count, BALL_JUMP_ROW* rows);
