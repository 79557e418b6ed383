// The game type's terms of the in-game ratings: the slider and level row
// of each rating index, the late-game term, the team-focus term and the
// getter of rating 35.
//
// Slider rows: a constant 68-row table by rating index. A row may add a
// slider's rating points, add a team-setting or a slider-curve function of
// the incoming value, replace the value (it restarts from 0, the functions
// still see the incoming value) and add a level adjustment chosen by the
// scale level 0..4, one set of five for computer teams and one for human
// teams (all human adjustments are 0).
//
// Late game: a term while the late-game rating setting is on, in the last
// two minutes of the fourth period or later, or with under 3.75 s on the
// game clock, weighted by the player's stored late-game ratings (15 and
// 16) and the side's late-game slider (38).
//
// Team focus: a per-side focus record {kind, amount} and a gate value that
// together weight a few indices of that team; no game type sets a focus yet,
// so the term is 0 until one does. Main thread only.
#pragma once
#include <cstdint>

struct PLAYER_GAME_STATE;
struct TEAM_GAME_RECORD;

constexpr int32_t GAMETYPE_RATING_ROWS = 68;
constexpr int32_t GAMETYPE_RATING_LEVELS = 5;

struct GAMETYPE_RATING_SLIDER_ROW {
  float (*slider)(int32_t side);                                  // rating points added; null none
  float (*team_term)(int32_t side, int32_t team, float value);     // added; null none
  float (*curve_term)(int32_t side, float value);                  // added; null none
  int8_t computer_levels[GAMETYPE_RATING_LEVELS];
  int8_t human_levels[GAMETYPE_RATING_LEVELS];
  int32_t replace;  // 1: the value restarts from 0
};
extern const GAMETYPE_RATING_SLIDER_ROW GameType_RatingSliderTable[GAMETYPE_RATING_ROWS];

// Updates *value by the row of index (0..67; any other index leaves it):
// slider side 0 or 1, team side 0 home or 1 away, computer 1 for a team
// without a user.
void GameType_ApplyRatingSliders(float* value, int32_t index, int32_t side, int32_t team_side, int32_t computer);

// The term added for the player's state at index; 0 outside a late-game
// situation, for indices without a weight and without a player.
float GameType_GetLateGameRatingTerm(const PLAYER_GAME_STATE* state, int32_t index);

// Focus kinds 0..3; 4 is none.
constexpr int32_t GAMETYPE_FOCUS_NONE = 4;
struct GAMETYPE_TEAM_FOCUS {
  int32_t kind;
  float amount;              // the term applies while it is positive
  int32_t coach_levels[3];   // the side's head coach's three 3-bit levels
};
// The side's record (0 home, 1 away); null for another side.
GAMETYPE_TEAM_FOCUS* GameType_GetTeamFocus(int32_t side);
// The gate value: while it is 0 no focus applies.
void GameType_SetTeamFocusGate(float gate);
// Both records to kind 4, amount 0 and levels 0, and the gate to 0.
void GameType_ResetTeamFocus();
// The term l x f x value for the team's focus (0 for a null team).
float GameType_GetTeamFocusRatingTerm(const TEAM_GAME_RECORD* team, int32_t index, float value);

// The getter of in-game rating 35.
int32_t Player_GetRating35(PLAYER_GAME_STATE* state);
