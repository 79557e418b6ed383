// The held-ball follow-up's rows and request, read by the ball's matcher
// and starters (gameplay/ball/handling/held_ball_rows.h); the table and the
// follow-up itself are gameplay/multianim/ball/held_ball_followup.h.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct GAME_ACTOR;

constexpr int32_t MULTIANIM_FOLLOW_UP_ROWS = 75;

struct MULTIANIM_FOLLOW_UP_ROW {
  ANIM_REF refs[2];
  int32_t two_actor;
  uint32_t event_flags;  // derived from the animation's events
  uint32_t row_flags;    // bit 1: the row keeps the player's physics target; bits 2, 3: the hand
  float headings_deg[2];
  uint32_t mask, value;
  int32_t spare[2];
};
static_assert(sizeof(MULTIANIM_FOLLOW_UP_ROW) == 52, "52-byte rows");

// The module-wide request (twenty words).
struct MULTIANIM_FOLLOW_UP_REQUEST {
  GAME_ACTOR* player;
  const MULTIANIM_FOLLOW_UP_ROW* row;
  int32_t heading;
  int32_t turn;
  float target[4];
  int32_t count;        // the matcher's partner count
  GAME_ACTOR* partner;  // the matcher's partner of a two-actor row
  int32_t headings[2];
  int32_t words[7];  // word 0: the requested move (0 none)
};
