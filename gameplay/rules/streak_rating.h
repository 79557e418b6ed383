// The streak term of the in-game ratings: a player on a hot or cold streak
// (streak level 0..4, 2 neutral, kept by the rules code) plays a few per
// cent better or worse. A positive factor applies in full up to the middle
// of the index's range and fades to 0 at its top; a negative one fades in
// from the bottom and applies in full from the middle up. No term in play
// type 3 (unless its option is 1, 2 or 4) or while the override switch is
// on. Main thread only.
#pragma once
#include <cstdint>

struct PLAYER_GAME_STATE;

constexpr int32_t RULES_STREAK_LEVELS = 5;

// The factor of index 0..67 at streak level 0..4; 0 outside.
float Rules_GetStreakFactor(int32_t index, int32_t level);
// The term added to value v; a level outside 0..4 counts as its nearer end.
float Rules_GetStreakRatingTerm(const PLAYER_GAME_STATE* state, int32_t index, float value);
