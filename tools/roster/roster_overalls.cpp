#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "tools/roster/roster_writer.h"

// Every player row of tables 2..7 carries its overall in the cache, and
// each main-table row its own index, as the installed roster keeps them;
// the writer's rows are nobody's edits, so no marks.
void RosterWriter_CacheOveralls(ROSTER_WRITER* w) {
  const int32_t suppressed = RosterRecord_IsPlayerMarkSuppressed();
  RosterRecord_SetPlayerMarkSuppressed(1);
  for (int32_t i = 0; i < w->Count(ROSTER_TABLE_PLAYERS); ++i)
    w->Record<PLAYERDATA>(ROSTER_TABLE_PLAYERS, i)->player_slot = static_cast<uint16_t>(i);
  for (int32_t table = 2; table <= 7; ++table)
    for (int32_t i = 0; i < w->Count(table); ++i) RosterRecord_UpdateCachedOverall(w->Record<PLAYERDATA>(table, i));
  RosterRecord_SetPlayerMarkSuppressed(suppressed);
}
