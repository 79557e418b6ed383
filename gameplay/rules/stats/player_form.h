// A player's running form during a match: good plays raise the form value,
// bad plays lower it and breaks pull it back toward 0. The value is
// bucketed into five form levels (2 neutral, below cold, above hot) by
// thresholds that depend on the player's consistency (rating 43), and the
// level adds a few per cent to some ratings: a bonus is full up to the
// middle of the rating's range and fades to 0 at its top; a penalty fades
// in from the bottom and is full from the middle up. Indices 0..4, 11, 20,
// 21 and 30..34 carry their own rows; every other row is tuning data and 0.
// No modifier and no form event in play type 3 (unless its option is 1, 2
// or 4) or while the override switch is on. Main thread only.
#pragma once
#include <cstdint>

struct PLAYER_GAME_STATE;

constexpr int32_t RULES_FORM_LEVELS = 5;
constexpr int32_t RULES_FORM_NEUTRAL = 2;
constexpr int32_t RULES_CONSISTENCY_RATING = 43;

// Form events 0..14; 12..14 are the breaks.
enum FormEvent : int32_t {
  FORM_EVENT_BREAK_TIMEOUT = 12,
  FORM_EVENT_BREAK_QUARTER = 13,
  FORM_EVENT_BREAK_HALF = 14,
  FORM_EVENT_COUNT = 15,
};

// A recovery curve of a break: the fraction of the value taken away at
// consistency 25 and at 99 (linear between, clamped outside).
struct RULES_RECOVERY_CURVE {
  float at25, at99;
};
extern const RULES_RECOVERY_CURVE RULES_RECOVERY_TIMEOUT;  // {0.4, 0.5}
extern const RULES_RECOVERY_CURVE RULES_RECOVERY_QUARTER;  // {0.7, 0.85}
extern const RULES_RECOVERY_CURVE RULES_RECOVERY_HALF;     // {0.8, 0.95}

// The rising (rising != 0) or falling threshold of level 0..4 at the
// consistency; 0 for a level outside.
float Rules_GetFormThreshold(int32_t level, int32_t rising, float consistency);
// value += amount, then the level walks toward the value's level (one
// walk, from the far end).
void Rules_AdjustPlayerForm(PLAYER_GAME_STATE* state, float amount);
void Rules_DecayPlayerFormForBreak(PLAYER_GAME_STATE* state, const RULES_RECOVERY_CURVE& curve, float scale);
// Events outside 0..14 are ignored.
void Rules_ApplyFormEvent(PLAYER_GAME_STATE* state, int32_t event);
// 1 in the play types and modes where form counts.
int32_t Rules_IsFormActive();

// The picture value the presentation shows for a player: his form level
// 0..4 kept with his data's per-game state; neutral without player data
// or state.
struct PLAYERDATA;
int32_t Rules_GetPlayerPictureIndex(const PLAYERDATA* player);

// The table fraction of index 0..67 at level 0..4; 0 outside.
float Rules_GetFormFactor(int32_t index, int32_t level);
// The amount the rating x gains; a level outside 0..4 counts as its nearer
// end.
float Rules_GetFormRatingModifier(const PLAYER_GAME_STATE* state, int32_t index, float x);
