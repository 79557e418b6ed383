// The eight composite grades of a player: composite k is skill row k
// (composite_ratings.h) and its grade the row's level 0..12, named by the
// roster's grade texts. Beside them the league's reference values at a
// position (the starters' mean field and skill level, which brings the
// league ranks up to date first) and the grade taken from the season-start
// baseline. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

constexpr int32_t COMPOSITE_GRADE_COUNT = 8;

// 0..12; 0 for a composite outside 0..7.
int32_t RosterRecord_GetCompositeGrade(const PLAYERDATA* player, int32_t composite);
// The grade of the composite over the baseline values (its fields as they
// stood at the season's start; 0 where the store holds none).
int32_t RosterRecord_GetBaselineCompositeGrade(const PLAYERDATA* player, int32_t composite);
// Positions 0..4 (a stored 5..7 reads 4); 0 outside the tables.
int32_t RosterRecord_GetLeagueFieldReference(int32_t field, int32_t position);
int32_t RosterRecord_GetLeagueCompositeReference(int32_t composite, int32_t position);

// Whether the user may see the player's ratings: always outside a
// franchise (league mode 1); inside one, the franchise's scouting decides
// (without it, every rating is known).
int32_t RosterRecord_AreRatingsKnown(const PLAYERDATA* player);
// Null removes it.
void RosterRecord_SetRatingsKnownQuery(int32_t (*query)(const PLAYERDATA* player));
