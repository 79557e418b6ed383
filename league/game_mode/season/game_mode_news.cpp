#include "league/game_mode/season/game_mode_news.h"

#include <cmath>

#include "league/game_mode/season/league_news.h"
#include "league/records/player_data.h"
#include "league/roster/history/record_book.h"

void GameMode_ReportRecordBroken(int32_t entry, int32_t scope, const PLAYERDATA* player, const TEAMDATA* team,
                                 uint32_t, float value) {
  if (scope < 0 || scope >= RECORDBOOK_SCOPE_COUNT || entry < 0 || entry >= RECORDBOOK_ROW_COUNT) return;
  // One team given twice would post the item twice into its feed.
  const TEAMDATA* own = player ? player->team.get() : nullptr;
  const TEAMDATA* other = own != team ? own : nullptr;
  const int32_t whole = std::isfinite(value) && std::fabs(value) < 2.0e9f ? static_cast<int32_t>(std::lround(value)) : 0;
  GameMode_PostRecordNews(scope, RosterData_GetRecordKindNameText(entry), team, other, entry, scope, player, whole);
}

// A least service of the career story, which keeps no milestones yet; it
// stays here because the record book, below the career story, calls it.
void GameMode_AddCareerMilestone(uint32_t, int32_t) {}
