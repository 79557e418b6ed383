// Derived scores of a player beside his position overall: the masked
// overalls over the fixed field sets A and B, the height composite, eight
// skill scores with a 13-step level each, the normalised scores 1, 4, 5,
// 6 and 7, the size score, the blend of the two masked overalls and the
// value of a player to a team's head coach. All are pure functions of the
// player's fields (base, with shoe bonus, or adjusted through his own
// team), his primary position and height, the constant tables below and
// the league rating ranges (league_rating_stats.h); nothing here writes a
// record.
//
// A stored primary position 5..7 reads as 4 in every table here. Every
// normalisation onto 0..1 treats an empty range (hi = lo) alike: a value at
// or above lo gives 1, below lo 0; a masked overall whose weighted league
// range is empty gives 0.99, or 0.25 for a mean below it. Single precision
// in the order the formulas are written (the file builds with
// -ffp-contract=off). Main thread only.
//
// The franchise's per-player value table is handed down in
// COMPOSITE_RATING_SERVICES; without it every table skill score is 0.
#pragma once
#include <cstdint>

#include "league/records/ratings/overall_rating.h"

struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t SKILL_ROW_COUNT = 8;
constexpr int32_t SKILL_LEVEL_COUNT = 13;
constexpr int32_t SKILL_ROW_MAX_TERMS = 5;

struct SKILL_TERM {
  int32_t index;  // RATING_INDEX; 149 stands for the larger of adjusted ratings 21 and 34
  float weight;
};
struct SKILL_ROW {
  int32_t term_count;
  SKILL_TERM terms[SKILL_ROW_MAX_TERMS];
  float thresholds[SKILL_LEVEL_COUNT];  // levels 0..12
};
extern const SKILL_ROW SKILL_ROWS[SKILL_ROW_COUNT];

struct COMPOSITE_RATING_SERVICES {
  // 1 while the franchise's per-player value table may be read.
  int32_t (*is_value_table_active)();
  // The player's stored float for a field index in that table.
  float (*get_player_field_value)(const PLAYERDATA* player, int32_t index);
};
// Copies the table; null restores the world without a value table.
void RosterRecord_SetCompositeRatingServices(const COMPOSITE_RATING_SERVICES* services);
const COMPOSITE_RATING_SERVICES& RosterRecord_GetCompositeRatingServices();

// The primary position as the tables read it: 0..4, stored 5..7 read 4.
int32_t RosterRecord_GetTablePosition(const PLAYERDATA* player);

// The position weights and RosterRecord_GetWeightedFieldValue are the
// position overall's (overall_rating.h).

// Masked overalls, 0.25..0.99; adjusted reads through the player's team.
float RosterRecord_ComputeMaskedOverall(const PLAYERDATA* player, int32_t adjusted);
float RosterRecord_GetMaskedOverall(const PLAYERDATA* player);
float RosterRecord_GetAdjustedMaskedOverall(const PLAYERDATA* player);
float RosterRecord_ComputeMaskedOverallB(const PLAYERDATA* player, int32_t adjusted);
float RosterRecord_GetMaskedOverallB(const PLAYERDATA* player);
float RosterRecord_GetAdjustedMaskedOverallB(const PLAYERDATA* player);

// Ratings 24, 25, 26 and the height, mapped onto 40..99 as 0.25..0.99.
float RosterRecord_GetHeightComposite(const PLAYERDATA* player, int32_t adjusted);
float RosterRecord_GetBaseHeightComposite(const PLAYERDATA* player);

// The adjusted overall rating 25..99.
int32_t RosterRecord_GetTeamAdjustedOverallRating(const PLAYERDATA* player);

// Weighted ratings of rows 12, 13, 50..56 and 40..46 (with shoe bonus),
// truncated.
int32_t RosterRecord_GetCompositeRating(const PLAYERDATA* player);
int32_t RosterRecord_GetLevelCompositeRating(const PLAYERDATA* player);

// Row 0..7 (another row gives 0). Levels 0..12 by the row's thresholds.
float RosterRecord_GetSkillScore(const PLAYERDATA* player, int32_t row);
int32_t RosterRecord_GetSkillLevel(const PLAYERDATA* player, int32_t row);
float RosterRecord_GetTableSkillScore(const PLAYERDATA* player, int32_t row);
int32_t RosterRecord_GetTableSkillLevel(const PLAYERDATA* player, int32_t row);
// The level 0..12 that a score reaches in a row.
int32_t RosterRecord_GetSkillLevelOfScore(int32_t row, float score);

// Normalised scores 0..1 (score blocks 1, 4, 5, 6, 7 and 0).
float RosterRecord_GetNormalizedScore1(const PLAYERDATA* player);
float RosterRecord_GetNormalizedScore4(const PLAYERDATA* player);
float RosterRecord_GetNormalizedScore5(const PLAYERDATA* player);
float RosterRecord_GetNormalizedScore6(const PLAYERDATA* player);
float RosterRecord_GetNormalizedScore7(const PLAYERDATA* player);
float RosterRecord_GetSizeComposite(const PLAYERDATA* player);
// Share 0..1 towards the masked overall B.
float RosterRecord_GetMaskedBlend(const PLAYERDATA* player, float share);

// 0.35..1; a team without a first staff record (or no team) gives the
// cached overall / 99, clamped to 0..1.
float RosterRecord_GetCoachPlayerValue(const TEAMDATA* team, const PLAYERDATA* player);
