// The fit search over a table of obstacle rows: which avoid clip best suits
// a player running into a court-side actor. A row names its clip (plain and
// mirrored) and where the other actor stands in the player's frame when the
// clip meets him (x across to the player's right, z ahead, cm); the mirrored
// clip fits the same place with x negated. The fit value of a row is the
// planar distance between that place and where the other actually stands,
// so lower is better and a caller refuses a fit above its limit. Rows whose
// clip is missing never fit. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/core/anim_ref_types.h"

struct GAME_ACTOR;

struct PLAYER_OBSTACLE_ROW {
  ANIM_REF plain;
  ANIM_REF mirrored;  // a null cell: the row is not tried mirrored
  float offset[2];    // the other actor's place at contact: x across, z ahead
  float blend;        // blend-in of the clip, s
};
static_assert(sizeof(PLAYER_OBSTACLE_ROW) == 28, "two references, the place and the blend");

// What the search chose.
struct PLAYER_OBSTACLE_SEARCH {
  GAME_ACTOR* player;
  GAME_ACTOR* other;
  PLAYER_OBSTACLE_ROW* row;  // null: no row fits
  int32_t mirrored;
  float fit;
};

constexpr float PLAYER_OBSTACLE_NO_FIT = 3.4028235e38f;

// The best fit value over the rows (the first of equal ones), with the
// search record filled; PLAYER_OBSTACLE_NO_FIT and a null row when no row
// has a clip or either actor has no physics record.
float Player_FitObstacleRows(GAME_ACTOR* player, GAME_ACTOR* other, PLAYER_OBSTACLE_ROW* rows, int32_t count,
                             PLAYER_OBSTACLE_SEARCH* out);
