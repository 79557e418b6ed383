/*
 * Expands one token about a scheduled-game proposal by hashing the next name at the cursor and
 * switching on it. The proposal's time is first turned into a local league date, which the two
 * date forms share, while the countdown works on the unconverted time. Forms that lead into
 * another vocabulary, such as the team's, pass the cursor on so that the rest of the token is read
 * there. One form writes a text with the proposal itself as argument, which leads back into the
 * same expander through WriteSelf.
 */
#include "ui/text/tokens/proposal_tokens.h"

#include "engine/time/datetime.h"
#include "league/roster/league_date.h"
#include "league/schedule/schedule.h"
#include "ui/text/date_text.h"
#include "ui/text/franchise_time_text.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"

namespace proposal_tokens_local {

// Adapts the expander to the argument writer's signature. The cursor is a local copy, because the
// expander moves it as it reads names.
void WriteSelf(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const char16_t* rest = format ? format : u"";
  GameText_ExpandProposalToken(pipe, static_cast<const GAME_PROPOSAL* const*>(value), &rest);
}

}  // namespace proposal_tokens_local
namespace PPL = proposal_tokens_local;

void GameText_ExpandProposalToken(KZSTRINGBUFFER* pipe, const GAME_PROPOSAL* const* cell, const char16_t** cursor) {
  if (!pipe || !cell || !*cell || !cursor || !*cursor) return;
  const GAME_PROPOSAL& p = **cell;
  // Side code 1 stands for team 0 of the game; codes 2 and 3 both take team 1 below.
  const uint32_t side = p.flags & 3u;
  if (side == 0) return;
  int32_t year, month, day, hour, minute;
  Util_MillisecondsToDate(GameText_ToLocalTime(p.time), &year, &month, &day, &hour, &minute, nullptr, nullptr,
                          nullptr);
  const LEAGUE_DATE date = RosterData_MakeDate(year, month, day + 1, hour, minute);
  const LEAGUE_DATE* date_cell = &date;
  switch (Util_ReadTokenNameHash(cursor)) {
    case 0x9C0BDACEu: GameText_ExpandLeagueDate(pipe, &date_cell, *cursor); break;
    case 0xC96C745Bu: {
      if (!date) break;
      const int32_t day = RosterData_GetDateDay(date);
      GAMETEXT_ARGS().Cell(date_cell, &GameText_ExpandLeagueDate).Cell(&day, &GameText_WriteOrdinal).Write(pipe, 0x9FC191A8u);
      break;
    }
    case 0x73A99DB9u: {
      // The present and p.time are both on the service's clock, so neither is moved to local time
      // before they are subtracted.
      const GAMETEXT_ONLINE_TIME_SERVICES* online = GameText_GetOnlineTimeServices();
      const int64_t now = online && online->Online_GetServerTime ? online->Online_GetServerTime() : 0;
      int32_t months = 0, days = 0, hours = 0, minutes = 0;
      GameText_SplitTimeDifference(0, nullptr, now, p.time, &months, &days, &hours, &minutes, nullptr, nullptr);
      // The countdown needs a second name, and this is the one form it knows.
      if (Util_ReadTokenNameHash(cursor) != 0x787C5212u) break;
      // The two largest units are written and the smaller ones dropped: 2 days, 5 hours and 10
      // minutes gives 2 and 5 with the days text. Under an hour, the hours are written as 0.
      if (months > 0)
        GAMETEXT_ARGS().Int(months).Int(days).Write(pipe, 0x5C4B4CEFu);
      else if (days > 0)
        GAMETEXT_ARGS().Int(days).Int(hours).Write(pipe, 0x6BC4F0B1u);
      else
        GAMETEXT_ARGS().Int(hours).Int(minutes).Write(pipe, 0xF552F0B1u);
      break;
    }
    case 0xD888C5C0u: {
      const SCHEDULE_GAME* game = RosterData_FindScheduledGame(p.game);
      if (!game) break;
      const TEAMDATA* team = side == 1 ? RosterData_GetGameTeam0(game) : RosterData_GetGameTeam1(game);
      GameText_ExpandTeamToken(pipe, &team, cursor);
      break;
    }
    case 0xF1322EDBu: {
      const GAMETEXT_ZONE zone = GameText_GetLocalZone();
      const GAMETEXT_ZONE* zone_cell = &zone;
      GameText_WriteTimeZone(pipe, &zone_cell, *cursor);
      break;
    }
    case 0xEE9C06BCu: GAMETEXT_ARGS().Cell(*cell, &PPL::WriteSelf).Write(pipe, 0x3E20FF76u); break;
    default: break;
  }
}
