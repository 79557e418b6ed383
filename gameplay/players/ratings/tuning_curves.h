// Chances, weights and limits that player AI, team AI and the contests take
// from a few attributes of a player's in-match row and the game sliders of
// his team's side: the attribute moved by its slider's curve (or the raw
// slider), then a small constant point table (linear between points,
// clamped at both ends).
//
// The curve of each attribute is its slider's curve member: attribute 108
// slider 46, 109 slider 47, 114 slider 49, 115 slider 50; the coach-adjusted
// attribute 95 goes through the team setting of slider 57 (pair 14). The
// raw sliders are 45 and 48, read at the actor's side after setting the
// current slider side to it. A null actor, or one without an in-match row,
// reads its attributes as 0; an actor without a team plays side 0.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

enum PLAYER_TUNING_TABLE : int32_t {
  PLAYER_TUNING_A,
  PLAYER_TUNING_B,
  PLAYER_TUNING_C,
  PLAYER_TUNING_D,
  PLAYER_TUNING_E,
  PLAYER_TUNING_E6,
  PLAYER_TUNING_F,
  PLAYER_TUNING_G,
  PLAYER_TUNING_H,
  PLAYER_TUNING_I,
  PLAYER_TUNING_J,
  PLAYER_TUNING_TABLES
};
// The table's value at x; 0 for a table outside the list.
float Player_EvalTuningTable(int32_t table, float x);

// -15, 0, 10, 20, 30 by the scale level 0..4 (a level outside reads the
// nearest end).
int32_t Player_GetTuningLevelBonus();

float Player_GetCoachAdjustedAttribute95(const GAME_ACTOR* actor);
float Player_GetAttribute108Chance(const GAME_ACTOR* actor);
float Player_GetSliderWeightB(const GAME_ACTOR* actor);
// Within 0..99.
float Player_AddSliderOffset(const GAME_ACTOR* actor, float x);
float Player_GetAttribute109Weight(const GAME_ACTOR* actor);
float Player_GetAttribute109WeightByMode(const GAME_ACTOR* actor);
// At most 1.
float Player_ScaleBySlider(const GAME_ACTOR* actor, float x);
float Player_ScaleByAttribute114(const GAME_ACTOR* actor, float x);
float Player_GetAttribute114Chance(const GAME_ACTOR* actor);
float Player_GetAttribute115WeightI(const GAME_ACTOR* actor);
float Player_GetAttribute115WeightJ(const GAME_ACTOR* actor);
