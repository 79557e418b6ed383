// The start of an avoid clip that an obstacle search found: the player is
// switched into the given state (the default move state when none) and
// plays the row's clip, plain or mirrored as the search chose, from its
// start with the row's blend-in, locked until the clip ends. A player whose
// state is locked is not switched and starts nothing. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_STATE_DESC;
struct PLAYER_OBSTACLE_SEARCH;

// 1 when the clip started; 0 without a found row, its clip or the switch.
int32_t Ball_StartObstacleClip(const PLAYER_OBSTACLE_SEARCH* search, const ANIM_STATE_DESC* state);
