// The overlay texts over the stat rankings: the league leaders' rows of the
// current ranking, an element's stat rank, the tombstone panel's team
// places and player columns, and the slab's stat columns. Each writes into
// the token's output and reads the token's further parts (with them the
// team comparison, a share of stat values too); a missing source
// writes nothing. Main thread.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

struct OVERLAY_ELEMENT;
struct PLAYERDATA;

// LEADERS: TITLE1..5 the n-th entry's name, TEAM1..5 a ranked player's
// team, STAT1..5 the entry's value; the match's teams highlighted.
void Overlay_ExpandLeaderRow(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// STAT_RANK from the element's ranking value: the player's first or
// second place with his value, the league leader, the player's value.
void Overlay_ExpandStatRank(KZSTRINGBUFFER* pipe, const char16_t** cursor, const OVERLAY_ELEMENT* element);
// The element's ranking value {stat column, player, scope} (a statistic
// parameter named STAT_RANK); 0 when the element has no free parameter.
int32_t Overlay_SetElementRankingValue(OVERLAY_ELEMENT* element, int32_t column, const PLAYERDATA* player,
                                       int32_t scope);
// TOMBSTONE by the tombstone mode: leaders (1), schedule (2), the team's
// stat places (3), the player's stat columns (4).
void Overlay_ExpandTombstone(KZSTRINGBUFFER* pipe, const char16_t** cursor);
void Overlay_ExpandTombstoneTeamStat(KZSTRINGBUFFER* pipe, const char16_t** cursor);
void Overlay_ExpandTombstonePlayerStat(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// SLAB: the "SlabOverlay" element's player's stat pairs, generic columns
// and home and away lines.
void Overlay_ExpandSlab(KZSTRINGBUFFER* pipe, const char16_t** cursor);
void Overlay_ExpandSlabItem(KZSTRINGBUFFER* pipe, const char16_t** cursor);
void Overlay_ExpandSlabGeneric(KZSTRINGBUFFER* pipe, const char16_t** cursor);
void Overlay_ExpandSlabHomeAway(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// The team comparison's stat of slot 0..4 (its kinds 1, 3, 5, 7 and 12 by
// default, the current kind first when it is none of them), and the panel:
// a slot's value for the home or the away game team in this game, or its
// stat's label.
int32_t Overlay_GetComparisonStat(int32_t slot);
void Overlay_ExpandTeamComparison(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// The legends overlay's players (PLAYER1..5, the starters' lines of
// subjects 232..236): STAT1..3 a stat pair through the stat value token,
// any other part the player's token.
void Overlay_ExpandFeaturedPlayers(KZSTRINGBUFFER* pipe, const char16_t** cursor);
