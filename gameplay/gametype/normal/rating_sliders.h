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
// Coaching boost: a per-side record {kind, seconds left, level} that
// weights a few indices of that team while its time runs; every period start
// clears both (kind 4) and the gameplay step counts them down. Nothing
// starts a boost of kinds 0..3 yet, so the term is 0 until something does.
// Main thread only.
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
void GameType_ApplyRatingModifiers(float* value, int32_t index, int32_t side, int32_t team_side, int32_t computer);

// The term added for the player's state at index; 0 outside a late-game
// situation, for indices without a weight and without a player.
float GameType_GetCrunchTerm(const PLAYER_GAME_STATE* state, int32_t index);

// Boost kinds 0..3; 4 is none.
constexpr int32_t GAMETYPE_BOOST_NONE = 4;
struct GAMETYPE_COACHING_BOOST {
  int32_t kind;
  float seconds_left;
  int32_t level;             // 2 in regulation, 1 in overtime
  int32_t coach_levels[3];   // the side's head coach's three 3-bit skills
};
// The side's record (0 home, 1 away); null for another side.
GAMETYPE_COACHING_BOOST* GameType_GetCoachingBoostRecord(int32_t side);
// Every period start: kind 4, no time, level 2 for a regulation period
// (kind below 5), 1 for an overtime.
void GameType_StartCoachingBoosts(int32_t period_start_kind);
// Per frame outside play types 4 and 5 and while gameplay is not held: both
// times count down; one that reaches 0 ends its boost (kind 4).
void GameType_StepCoachingBoosts(float frame_time);
int32_t GameType_GetBoostKind(int32_t side);
int32_t GameType_GetBoostLevel(int32_t side);
// factor x value for the team's boost: 0 without time left, before the
// game's first second or with kind 4; outside play type 0 the factor is
// scaled by the coach's skills (kinds 0 and 3: 0.2 x skill 1, kind 2: 0.2 x
// skill 2, kind 1: their sum / 15). 0 for a null team.
float GameType_GetCoachingBoost(const TEAM_GAME_RECORD* team, int32_t index, float value);

// The getter of in-game rating 35.
int32_t GameType_GetRating35(PLAYER_GAME_STATE* state);
