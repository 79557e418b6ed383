// Field access by rating index. Every rating-like value of a player is one
// RATING_INDEX (rating_scheme.h): 0..34 rating bytes, 35..56 two-bit
// levels, 57..148 attribute bytes, 149 the overall rating and 150 the
// height composite x 100, the last two computed and ignored by every
// setter. Editors, progression, the overall formulas and the league
// statistics loop over these instead of naming 149 accessors.
//
// Reading: the plain getter adds the shoe bonus to ratings (25..99), the
// base getter leaves it out, the raw getter answers the stored form (byte
// 0..255, level 0..3, attribute 0..100), the adjusted getter applies the
// franchise terms and the injury factor. A null player reads 0 everywhere.
//
// Writing: every store runs the player write guard (a roster row under the
// write lock is left alone, silently) and sets the modified mark; rating
// and level stores also mark the cached overall stale. An index outside
// 0..150 is a caller error that reads 0 and writes nothing; so does a null
// player. Main thread only.
#pragma once
#include <cstdint>

#include "league/records/ratings/rating_scheme.h"

struct PLAYERDATA;
struct TEAMDATA;

inline int32_t RosterRecord_IsFieldIndex(int32_t index) { return index >= 0 && index < RATING_INDEX_COUNT ? 1 : 0; }

// ------------------------------------------------- getters

// 0..56 the rating with shoe bonus, 57..148 the attribute, 149 the overall
// rating, 150 the height composite from base values as 25..99.
int32_t RosterRecord_GetFieldByIndex(const PLAYERDATA* player, int32_t index);
// 0..56 without the shoe bonus; 149 and 150 as the plain getter.
int32_t RosterRecord_GetBaseFieldByIndex(const PLAYERDATA* player, int32_t index);
// 0..34 the stored byte, 35..56 the level 0..3, 57..148 the attribute
// clamped to 0..100; 149 and 150 as the plain getter.
int32_t RosterRecord_GetRawFieldByIndex(const PLAYERDATA* player, int32_t index);
// 0..56 the rating adjusted with team (may be null) and no opponent;
// 57..148 the plain attribute; 149 and 150 from adjusted values with the
// player's own team (the given team is not used).
int32_t RosterRecord_GetAdjustedFieldByIndex(const PLAYERDATA* player, int32_t index, const TEAMDATA* team);
// The adjusted field with no team; 0 for a null player.
int32_t RosterRecord_GetAdjustedFieldOrZero(const PLAYERDATA* player, int32_t index);

// ------------------------------------------------- setters

// A rating value through the index's setter (v x 3 - 75 for a byte, the
// level threshold for a level, the low byte for an attribute). Nothing is
// written for 149 and 150 (the answer is then the index) nor for an
// invalid index (0).
int32_t RosterRecord_SetFieldByIndex(PLAYERDATA* player, int32_t index, int32_t value);
// The stored form one to one: a negative raw becomes 0, then its low byte
// (a level its low two bits), without re-encoding and without marking the
// cached overall stale.
int32_t RosterRecord_SetRawFieldByIndex(PLAYERDATA* player, int32_t index, int32_t raw);
// Base value + delta, raised to 25 and lowered to cap (the cap wins), then
// stored through SetFieldByIndex; 0 and no change for 149, 150 and
// invalid indices.
int32_t RosterRecord_AddToFieldByIndex(PLAYERDATA* player, int32_t index, int32_t delta, int32_t cap);

// Bakes the franchise team modifiers of the player's own team into the
// stored fields of a player copy (the in-match copy, a scratch player), so
// that raw readers see them: all 151 modifiers are asked first, then each
// nonzero one is added to the raw field, clamped to 0..255, and stored. The
// career player is left alone. Without the franchise service nothing
// changes.
void RosterRecord_ApplyTeamModifiers(PLAYERDATA* player);
