/*
 * Steps the league date forward one due game or event at a time. Both dates are read afresh on
 * each pass, since running a step can change what comes next.
 */
#include "online/franchise/franchise_calendar.h"

#include "league/game_mode/season/league_events.h"
#include "modes/franchise/franchise_events.h"

namespace franchise_calendar_local {
// Date 0 means nothing is scheduled.
bool DueBy(LEAGUE_DATE date, LEAGUE_DATE limit) { return date != 0 && date <= limit; }
}  // namespace franchise_calendar_local

int32_t Online_AdvanceFranchiseCalendar(LEAGUE_DATE target) {
  namespace FCL = franchise_calendar_local;
  Franchise_SetCancelFlag(0);
  for (;;) {
    const LEAGUE_DATE game = GameMode_GetCalendarGameDate();
    const LEAGUE_DATE event = GameMode_GetNextLeagueEventDate();
    if (!FCL::DueBy(game, target) && !FCL::DueBy(event, target)) {
      GameMode_AdvanceLeagueDate(target);
      return 1;
    }
    int32_t ok;
    // With a game on 7, an event on 7 and target 10, the event runs first.
    if (event != 0 && (game == 0 || event <= game)) {
      GameMode_AdvanceLeagueDate(event);
      ok = GameMode_RunDueLeagueEvent(event, nullptr);
    } else {
      GameMode_AdvanceLeagueDate(game);
      ok = GameMode_RunCalendarGame(game, nullptr, 0);
    }
    // Cancelling is noticed after a step has run, leaving the date at that step.
    if (!ok || Franchise_IsCancelRequested()) return 0;
  }
}
