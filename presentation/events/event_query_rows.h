// The shot-history queries behind the rules' streaks and recent form (made
// shots in a row, makes among the last six from one range): a constant
// table of 99 rows, each two shot filters. A run walks the history's shot
// outcomes from the newest back, counts those its count filter takes and
// stops at the N-th that its stop filter takes. Rows 0..40 ask about one
// player (the shooter must be him unless the row names his side or the
// other), rows 41..98 about a club. Main thread only; nothing is kept
// between runs.
#pragma once
#include <cstdint>

#include "presentation/events/event_folds.h"

struct PLAYERDATA;
struct TEAMDATA;

struct PRESENTATION_EVENT_QUERY_ROW {
  PRESENTATION_SHOT_FILTER count;
  PRESENTATION_SHOT_FILTER stop;
};
static_assert(sizeof(PRESENTATION_EVENT_QUERY_ROW) == 32, "query rows are 32 bytes");

constexpr int32_t PRESENTATION_EVENT_QUERY_ROWS = 99;
constexpr int32_t PRESENTATION_FIRST_CLUB_QUERY = 41;

// Row n, null outside 0..98.
const PRESENTATION_EVENT_QUERY_ROW* Presentation_GetEventQueryRow(int32_t n);
// Runs row n on a copy with the player (null for a club row) and the club
// (the in-match team copy) in both filters' slots: a fold over the shot
// outcomes that adds 1 for each the count filter takes and stops at the
// N-th the stop filter takes. 1 when the walk met its stop, with *count
// the shots counted (the stopping one too when the count filter takes
// it); 0 when the outcomes ran out first, the row is unknown or the club
// is null or neither side of the match (*count then holds what was
// counted, 0 for an unknown row or club).
int32_t ScriptBind_RunShotQuery(int32_t n, const PLAYERDATA* player, const TEAMDATA* club, int32_t* count);
