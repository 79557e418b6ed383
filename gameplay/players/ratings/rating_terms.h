// Four modifier terms of the in-game ratings (player_rating.h applies them
// in its order) and one blend of an attribute with a rating.
//
// Energy: a fraction of the rating (0 or negative) by the player's
// long-term energy, from the exhausted row below energy 0.25 through the
// tired (0.55) and weary (0.65) rows to nothing from 0.75 up; only while
// the game type's fatigue rule (bit 4 of rule word 2) is on.
// Play type: a bonus by the game type's level (rule word 4, 1..5) in play
// type 4 without a drill; while a drill runs, rating 7 becomes 0 at 35 or
// less and gains 15 above.
// Injury: a factor of the rating by the injury type's weight and kind, the
// side's injury slider and the injury state (1 and 3 read the kind's
// penalty pair); kind 0 takes the whole rating.
//
// The tables are constants. Main thread only.
#pragma once
#include <array>
#include <cstdint>

struct GAME_ACTOR;
struct PLAYERDATA;
struct PLAYER_GAME_STATE;

constexpr int32_t PLAYER_RATING_TERM_ROWS = 68;
constexpr int32_t PLAYER_PLAY_TYPE_LEVELS = 5;
constexpr int32_t PLAYER_INJURY_KINDS = 4;

struct PLAYER_INJURY_RATING_ROW {
  float weight;  // 0.15..1.0
  int32_t kind;  // 0 takes the rating whole; 1..3 name a penalty table
};
// A penalty pair: the fraction in injury state 1 and in state 3.
struct PLAYER_INJURY_PENALTY {
  float state1;
  float state3;
};

using PLAYER_RATING_TERM_TABLE = std::array<float, PLAYER_RATING_TERM_ROWS>;
using PLAYER_PLAY_TYPE_BONUS_TABLE = std::array<std::array<float, PLAYER_PLAY_TYPE_LEVELS>, PLAYER_RATING_TERM_ROWS>;
using PLAYER_INJURY_PENALTY_TABLE = std::array<PLAYER_INJURY_PENALTY, PLAYER_RATING_TERM_ROWS>;

// Energy fractions by index: below 0.25, at 0.55 and at 0.65.
extern const PLAYER_RATING_TERM_TABLE Player_ExhaustedRatingTable;
extern const PLAYER_RATING_TERM_TABLE Player_TiredRatingTable;
extern const PLAYER_RATING_TERM_TABLE Player_WearyRatingTable;
// Bonus by index and level 1..5 (column 0 is level 1).
extern const PLAYER_PLAY_TYPE_BONUS_TABLE Player_PlayTypeBonusTable;
// Penalty pairs by index of injury kinds 1, 2 and 3 (entry 0 is kind 1).
extern const PLAYER_INJURY_PENALTY_TABLE Player_InjuryPenaltyTables[3];

// The row of an injury type (numbered as the league's); a type outside the
// table reads weight 1.0, kind 3.
PLAYER_INJURY_RATING_ROW Player_GetInjuryRatingRow(int32_t type);

// The term added to value v at index i (0 for an index outside 0..67).
float Player_GetEnergyRatingTerm(float energy, float value, int32_t index);
float Player_GetPlayTypeRatingBonus(int32_t index, float value);
// The factor of the rating of the state's player at index, for slider side
// 0 or 1; 1.0 without an injury.
float Player_GetInjuryRatingFactor(int32_t side, const PLAYER_GAME_STATE* state, int32_t index);
// The same from its parts: an injury row, the injury slider value, the
// injury state and the index.
float Player_ComputeInjuryRatingFactor(PLAYER_INJURY_RATING_ROW row, float slider, int32_t injury_state,
                                       int32_t index);

// A player and, when he is on the floor, his actor.
struct PLAYER_PAIR {
  const PLAYERDATA* player;
  const GAME_ACTOR* actor;  // null: the attribute is read without the slider
};
// round((x + y) / 2): x the player's attribute byte 59 (through the curve
// of slider 2 of the actor's slider side when an actor is given), y = 99 -
// (rating - 25) x 99 / 74 kept to 0..99. 0 without a player.
int32_t Player_BlendAttributeWithRating(PLAYER_PAIR pair, int32_t rating);
