// A defender's matchup record in a side's coverage block: the record of his
// court slot, whose blended zone spot (centre and half-axes), spot id and
// mirror flag the court's floor markers read. A pure read. Main thread only.
#pragma once

struct COURTEVAL_ZONE_SLOT;
struct DEFENCE_COVERAGE;
struct GAME_ACTOR;

// Null for a null table or player, or a player off court slots 1..5.
const COURTEVAL_ZONE_SLOT* Actor_GetMatchupRecord(const DEFENCE_COVERAGE* table, const GAME_ACTOR* player);
