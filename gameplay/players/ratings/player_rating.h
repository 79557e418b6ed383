// In-game ratings: one index 0..67 per source value of the player's
// in-match row. Outside a game (both game flags 0) a rating is the base
// rating of its source. During a game (either flag set) it is the base
// value in single precision with every in-game modifier applied in a fixed
// order: the game type's slider and level row, energy, the late-game term,
// the streak, the play-type bonus, the team focus and the injury factor;
// then made whole (halves away from zero), clamped to the index's range
// and cached in the player's per-game state until the cache entry is
// cleared (-1). A cached 0 is a valid rating. The team is the away record
// for a row carrying an away side bit (0x400 or 0x800 of word 29), else
// the home record; it gives the slider side and whether a computer plays
// it. An index outside 0..67, a null state or a state without a player
// gives 0 and caches nothing. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct PLAYER_GAME_STATE;

constexpr int32_t PLAYER_RATINGS = 68;

// The game-starting and game-started flags of the game start.
void Player_SetGameFlags(int32_t starting, int32_t started);
int32_t Player_IsGameStarting();
int32_t Player_IsGameStarted();

// The base rating of the index's source (no modifier, no clamp, no cache).
int32_t Player_GetBaseRating(const PLAYERDATA* player, int32_t index);
int32_t Player_GetRating(PLAYER_GAME_STATE* state, int32_t index);
// A player has trait i when his in-game rating i reads 80 or more: the
// traits are the ratings' upper band, numbered as the ratings are.
constexpr int32_t PLAYER_TRAIT_RATING = 80;
int32_t Player_HasTrait(PLAYER_GAME_STATE* state, int32_t trait);
// The index's clamp pair; 0 and 0 outside 0..67.
void Player_GetRatingRange(int32_t index, int32_t* low, int32_t* high);
