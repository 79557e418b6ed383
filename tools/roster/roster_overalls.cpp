#include "league/records/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "tools/roster/roster_writer.h"

// Every player row of tables 2..7 carries its overall in the cache, as the
// game keeps it; the writer's rows are nobody's edits, so no marks.
void RosterWriter_CacheOveralls(ROSTER_WRITER* w) {
  const int32_t suppressed = RosterRecord_IsPlayerMarkSuppressed();
  RosterRecord_SetPlayerMarkSuppressed(1);
  for (int32_t table = 2; table <= 7; ++table)
    for (int32_t i = 0; i < w->Count(table); ++i) RosterRecord_UpdateCachedOverall(w->Record<PLAYERDATA>(table, i));
  RosterRecord_SetPlayerMarkSuppressed(suppressed);
}
