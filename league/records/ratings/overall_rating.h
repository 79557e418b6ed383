// Overall and composite ratings. The overall at a position is the
// position-weighted average of the 57 ratings and the height in inches
// (the weights of a position and its height weight add up to 100), mapped
// linearly so that the position's score low gives 40 and its score high
// 99, as a fraction (nominally 0.40..0.99, not clamped). Level ratings
// enter quantised to 25, 50, 75 or 99. Only positive-weight rows are read.
// All arithmetic is single precision in one fixed order (the file builds
// with -ffp-contract=off) so every build ranks players alike.
//
// Each row caches its overall (bits 9-16 of +188 on the 0..99 scale, bit
// 8 valid); bit 16 of +192 asks the next update for the best position.
// A stored position outside 0..4 reads as position 0.
#pragma once
#include <cstdint>

#include "league/records/ratings/rating_scheme.h"

struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t RATING_POSITION_COUNT = 5;
struct RATING_POSITION_TABLE {
  float weights[RATING_INDEX_COUNT][RATING_POSITION_COUNT];
  float height_weight[RATING_POSITION_COUNT];
  float height_range[RATING_POSITION_COUNT][2];  // cm (low, high)
  float output_range[2];                         // 40, 99
  float score_range[RATING_POSITION_COUNT][2];
};
extern const RATING_POSITION_TABLE RATING_POSITION_WEIGHTS;

inline constexpr RECORD_FIELD PLAYERDATA_BEST_POSITION_REQUEST = {192, 16, 1, 0};

// The primary position 0..4 (+52 bits 8-10); 5..7 read 0.
int32_t RosterRecord_GetPrimaryPosition(const PLAYERDATA* player);
// The name text of position 0..5 (5: none); 0 for any other.
uint32_t RosterRecord_GetPositionNameText(int32_t position);

// W[index][position] x value; a level index (35..56) is banded first:
// <= 40 -> 25, 41..60 -> 50, 61..80 -> 75, above -> 99.
float RosterRecord_GetWeightedFieldValue(int32_t index, float value, int32_t position);
float RosterRecord_GetPositionOverall(const PLAYERDATA* player, int32_t position, int32_t adjusted);
float RosterRecord_GetOverallAtPosition(const PLAYERDATA* player, int32_t position);
float RosterRecord_GetOverallFraction(const PLAYERDATA* player);
float RosterRecord_GetAdjustedOverallFraction(const PLAYERDATA* player);
// 100 x fraction, halves away from zero, into 25..99.
int32_t RosterRecord_FractionToRating(float fraction);
// 99 x fraction clamped to 0..99, halves upward: the cached scale.
int32_t RosterRecord_FractionToCachedOverall(float fraction);
int32_t RosterRecord_GetOverallRating(const PLAYERDATA* player);
// The rating that selects a player's shot rating band (90, 80, 70): his
// overall rating until the shot ratings' own band value exists. 0 for null.
int32_t RosterRecord_GetShotBandRating(const PLAYERDATA* player);
int32_t RosterRecord_GetAdjustedOverallRating(const PLAYERDATA* player);

// Guarded; answers the write lock's value when the last write is refused.
int32_t RosterRecord_UpdateCachedOverall(PLAYERDATA* player);
int32_t RosterRecord_GetCachedOverall(const PLAYERDATA* player);
float RosterRecord_GetCachedOverallFraction(const PLAYERDATA* player);
int32_t RosterRecord_IsCachedOverallValid(const PLAYERDATA* player);

// A franchise progression record whose first field is a 16-bit index into
// the main player table, evaluated field by field by the franchise engine
// (without one: the fields' current values). Not clamped; 0 when the
// record names no player.
int32_t RosterRecord_GetEvaluatedOverallRating(const void* record, const TEAMDATA* team, int32_t argument);

// RATING_INDEX 150 of a height composite (composite_ratings.h): 100 x the composite capped at 0.99, truncated; 0 below 0.
int32_t RosterRecord_PhysicalCompositeAsRating(float composite);

