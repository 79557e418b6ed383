#include "league/season/season_stores.h"

#include <cstddef>
#include <cstdint>

#include "league/schedule/schedule.h"
#include "league/season/awards.h"
#include "league/season/season_lines.h"
#include "league/season/split_stats.h"

namespace season_stores_local {

// The schedule asks for the season lines of its match copy with the
// copy's store alone. That store is the season field of the destination
// block, whose current key is by then the game about to be played: its
// event kind picks the parts, so the game is looked up by that key.
void BuildForMatch(SEASON_LINE_STORE* destination, const SCHEDULE* source) {
  if (!destination || !source) return;
  const SCHEDULE* copy = reinterpret_cast<const SCHEDULE*>(reinterpret_cast<const uint8_t*>(destination) -
                                                           offsetof(SCHEDULE, season));
  const SCHEDULE_GAME* game =
      RosterData_FindScheduledGame(const_cast<SCHEDULE_GAME_LIST*>(&copy->list), copy->current_key);
  if (!game) game = RosterData_FindScheduledGame(const_cast<SCHEDULE_GAME_LIST*>(&source->list), copy->current_key);
  RosterData_BuildSeasonLines(destination, source, game);
}

}  // namespace season_stores_local

void RosterData_InitSeasonStores() {
  SCHEDULE_STORE_CALLS calls = {};
  calls.init_season_lines = RosterData_InitSeasonLineStore;
  calls.clear_season_lines = RosterData_ClearSeasonLineStore;
  calls.build_season_lines_for_match = season_stores_local::BuildForMatch;
  calls.init_splits = RosterData_InitSplitStore;
  calls.clear_splits = RosterData_ClearSplitStore;
  calls.copy_splits_for_match = RosterData_CopySplitsForMatch;
  calls.clear_rankings = RosterData_ClearRankings;
  RosterData_SetScheduleStoreCalls(&calls);
}
