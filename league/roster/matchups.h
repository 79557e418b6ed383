// Head-to-head counts: one MATCHUPDATA row (table 37, 12 bytes) per
// ordered pair of teams, holding the wins of each side against the other.
// Both orders of a pair may have a row; the queries add them up. Only the
// roster import writes the counts. Stores run the marking steps without
// the lock guard and are never suspended. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"

struct TEAMDATA;
struct ROSTERDATA;
struct ROSTER_INDEX_MAP;

struct MATCHUPDATA {
  KZPTR32<TEAMDATA> first_team;   // +0
  KZPTR32<TEAMDATA> second_team;  // +4
  uint8_t first_wins;             // +8: the first team's wins against the second
  uint8_t second_wins;            // +9
  uint16_t flags;                 // bit 0 (bit 16 of the word at +8): modified mark
};
static_assert(sizeof(MATCHUPDATA) == 12, "matchup record");
static_assert(offsetof(MATCHUPDATA, flags) == 10, "matchup mark");

// The first row (table order) of the pair in this order; null when either
// team is null or no row matches.
MATCHUPDATA* RosterData_FindMatchup(const TEAMDATA* first_team, const TEAMDATA* second_team);
// Wins (losses) of a against b over both rows of the pair; 0 without rows.
int32_t RosterData_GetMatchupWins(const TEAMDATA* a, const TEAMDATA* b);
int32_t RosterData_GetMatchupLosses(const TEAMDATA* a, const TEAMDATA* b);
// Stores the mark bit, then the marking steps (which set it again).
void RosterData_SetMatchupMark(MATCHUPDATA* record, int32_t bit);

// The cross-roster copy of the roster extracts: the teams translated into
// the destination roster, both counts and the mark. 0 without destination,
// source or map.
int32_t RosterData_CopyMatchup(MATCHUPDATA* destination, const MATCHUPDATA* source, const ROSTER_INDEX_MAP* map,
                               ROSTERDATA* destination_blob);
