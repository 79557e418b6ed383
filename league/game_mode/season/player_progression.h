// Offseason player development. Once a season every league player (the
// career player excepted) takes one step: each of the 35 rating bytes
// moves by a random step shaped by his stage (0 growing up to his
// end-of-growth age, 1 prime up to his decline age, 2 declining after
// it), his pace and his share of his team's minutes; each of the 22
// levels may rise by one with a probability of his archetype; and a few
// attributes follow the change of his masked overall.
//
// The draws come from the game's generator in a fixed order, which is
// behaviour: one per rating (0..34), then one per visited level (35..56;
// a declining player visits none); players in league-slot order, each
// team's list in order, then the free agents of the roster's first player
// list. Every store goes through the record guard, so a write-locked
// roster keeps its values (the draws are still taken). A stored archetype
// of 31 reads as 30, team lists walk at most 20 players, and two equal
// ages (decline = end of growth) give a declining player the top speed of
// decline without dividing by their difference.
//
// The statistics engine, the arena's floor and the franchise's per-player
// value table belong to later subsystems and are handed down in
// GAMEMODE_PROGRESSION_SERVICES; a null entry answers as a world without
// them (no minutes played, no value table). Main thread only.
#pragma once
#include <cstdint>

#include "league/records/record_fields.h"

struct PLAYERDATA;
struct TEAMDATA;

// Word +32: end of growth (E), decline age (D) and the progression mark.
inline constexpr RECORD_FIELD PLAYERDATA_GROWTH_END_AGE = {32, 20, 6, 0};
inline constexpr RECORD_FIELD PLAYERDATA_DECLINE_AGE = {32, 26, 6, 0};
inline constexpr RECORD_FIELD PLAYERDATA_PROGRESSION_MARK = {32, 11, 1, 0};

constexpr int32_t PROGRESSION_STAGE_COUNT = 3;
constexpr int32_t PROGRESSION_ARCHETYPE_COUNT = 31;
constexpr int32_t PROGRESSION_LEVEL_COUNT = 22;
// Team stat 174 (minutes) in scope 21, the player's in scope 19.
constexpr int32_t PROGRESSION_MINUTES_STAT = 174;
constexpr int32_t PROGRESSION_TEAM_MINUTES_SCOPE = 21;
constexpr int32_t PROGRESSION_PLAYER_MINUTES_SCOPE = 19;
// Entries per player of the franchise's value table: 0 the overall
// fraction, 1 + index the field values before the step.
constexpr int32_t PROGRESSION_VALUE_ROW_ENTRIES = 150;

struct GAMEMODE_PROGRESSION_SERVICES {
  float (*get_team_stat)(const TEAMDATA* team, int32_t stat_id, int32_t scope, int32_t extra);
  float (*get_player_stat)(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra);
  int32_t (*floor_to_int)(float value);
  // The player's row of the franchise value table (by roster player
  // index), null while the table does not exist.
  float* (*get_value_row)(int32_t player_index);
};
// Copies the table; null restores the empty world.
void GameMode_SetProgressionServices(const GAMEMODE_PROGRESSION_SERVICES* services);
const GAMEMODE_PROGRESSION_SERVICES& GameMode_GetProgressionServices();

// One development step for the player (null does nothing).
void GameMode_ProgressPlayer(PLAYERDATA* player);
// Every player of every taking-part league team (division at most 7, or
// team group 4), then every free agent without a team.
void GameMode_ProgressLeague();

// ------------------------------------------------- the step's pieces

// The stage 0..2 of a player of age a with end of growth e and decline
// age d, and his pace (x the rating-33 value, v 100 x overall fraction).
int32_t GameMode_GetProgressionStage(int32_t a, int32_t e, int32_t d, float x, float v, float* out_pace);
// The archetype column of the player's row: 0..30.
int32_t GameMode_GetProgressionArchetype(const PLAYERDATA* player);
// A positive step that would take v above 85 keeps at most 0.3 of the
// room left to 99.
float GameMode_CapRatingStep(int32_t v, float w);
// The step scaled by the player's share of his team's minutes (a free
// agent, or a team below one minute: 0.8).
float GameMode_ScaleStepByMinutes(const PLAYERDATA* player, float w);
// The stored byte for v + w: clamped to 0..99.49, round((n - 25) x 3);
// negative below 25 (the raw setter stores 0).
int32_t GameMode_GetProgressedRatingByte(int32_t v, float w);
// Level index 35..56, archetype 0..31 (31 reads 30), current level 0..3;
// 0 outside.
float GameMode_GetLevelRiseProbability(int32_t level_index, int32_t archetype, int32_t current);
// 2.5 x the relative change of the masked overall, within -0.25..0.25.
float GameMode_GetAttributeFollowFactor(float before, float after);
