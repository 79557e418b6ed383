/*
 * Turns the names in an online franchise text token into written text. Expand reads the first
 * name's hash, picks a branch by it and writes to the pipe, and the team, countdown and notice
 * branches hand on the cursor or the text left at it. Outside data comes through one shared table
 * of function pointers, tested for null before each call, so an unset entry counts as 0, null or
 * false. Countdowns first build a pair of target and reference times, then leave the wording to
 * the shared time writer.
 */
#include "ui/text/online_franchise_text.h"

#include "engine/time/datetime.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/roster/league_date.h"
#include "ui/text/date_text.h"
#include "ui/text/franchise_notice_text.h"
#include "ui/text/franchise_time_text.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/tokens/text_writers.h"

namespace online_franchise_text_local {

GAMETEXT_ONLINE_FRANCHISE_SERVICES services{};
ONLINEFRANCHISETEXT_PARAMETER_HANDLER handler;

// Converts a length in seconds into KZDATETIME units, so that the result can be added to the base
// time.
int64_t Milliseconds(int64_t seconds) {
  KZDATETIME t = 0;
  Util_TimeFromSeconds(&t, seconds);
  return t;
}

// The countdown's pair: the next name picks the target; false when nothing
// at all is to be written.
bool CountdownPair(const char16_t** cursor, GAMETEXT_TIME_PAIR* pair) {
  const GAMETEXT_ONLINE_TIME_SERVICES* online = GameText_GetOnlineTimeServices();
  const int64_t base = online && online->Online_GetFranchiseBaseTime ? online->Online_GetFranchiseBaseTime() : 0;
  pair->reference = online && online->Online_GetServerTime ? online->Online_GetServerTime() : 0;
  pair->target = 0;
  // Reading the name moves the cursor on, so the caller formats the countdown with what follows
  // it. An unknown name keeps target 0 and still returns true.
  switch (Util_ReadTokenNameHash(cursor)) {
    case 0x8AB35B1Du:
    case 0x8D21CB41u: {
      const uint32_t marked = services.Calendar_GetMarkedDate ? services.Calendar_GetMarkedDate() : 0u;
      const int32_t d = RosterData_DaysBetween(GameMode_GetLeagueDate(), marked);
      // A negative day count means there is nothing to count down to, and the caller then writes
      // nothing at all.
      if (d < 0) return false;
      const int64_t day = online && online->GameMode_GetDayLengthSeconds ? online->GameMode_GetDayLengthSeconds() : 0;
      // League days are scaled by the online day length: 3 days of 600 seconds put the target 1800
      // seconds after the base. Widening to 64 bits first keeps the product from overflowing an
      // int.
      pair->target = base + Milliseconds(static_cast<int64_t>(d) * day);
      return true;
    }
    // The target is the base time itself, except in season phase 10, where the service's extra
    // seconds are added.
    case 0x9200E1A1u:
      pair->target = base;
      if (GameMode_GetSeasonPhase() == 10 && services.Online_GetPhaseTenSeconds)
        pair->target += Milliseconds(services.Online_GetPhaseTenSeconds());
      return true;
    case 0xB1285424u: pair->target = services.Calendar_GetTimeValue ? services.Calendar_GetTimeValue() : 0; return true;
    default: return true;
  }
}

}  // namespace online_franchise_text_local
namespace OFTL = online_franchise_text_local;

void GameText_SetOnlineFranchiseServices(const GAMETEXT_ONLINE_FRANCHISE_SERVICES* services) {
  // The table is copied, so the caller's struct need not outlive the call; the qualified name is
  // needed because the parameter hides the stored table.
  OFTL::services = services ? *services : GAMETEXT_ONLINE_FRANCHISE_SERVICES{};
}
const GAMETEXT_ONLINE_FRANCHISE_SERVICES* GameText_GetOnlineFranchiseServices() { return &OFTL::services; }
ONLINEFRANCHISETEXT_PARAMETER_HANDLER* GameText_GetOnlineFranchiseTextHandler() { return &OFTL::handler; }

intptr_t ONLINEFRANCHISETEXT_PARAMETER_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe,
                                                       const char16_t** cursor) {
  if (!pipe || !cursor || !*cursor || !GameMode_GetOnlineFranchise()) return 0;
  const GAMETEXT_ONLINE_FRANCHISE_SERVICES& s = OFTL::services;
  TEAMDATA* team = s.Online_GetFranchiseTeam ? s.Online_GetFranchiseTeam() : nullptr;
  switch (Util_ReadTokenNameHash(cursor)) {
    case 0x2AB490F8u:
      GameText_WriteText(pipe, s.Online_GetFranchiseName ? s.Online_GetFranchiseName() : nullptr);
      GAMETEXT_ARGS().Int(s.franchise_id ? s.franchise_id() : 0).Write(pipe, 0xA15AB643u);
      break;
    case 0x3898AD59u: {
      const uint64_t owner = team && s.Online_GetTeamOwnerId ? s.Online_GetTeamOwnerId(team) : 0;
      // Without a team the owner id is 0, and the status is still asked for. Statuses 1 and 2
      // share one text; any other, including the 0 of an unset entry, takes the second.
      const int32_t status = s.Online_GetMemberStatus ? s.Online_GetMemberStatus(owner) : 0;
      GameText_WriteTextId(pipe, status == 1 || status == 2 ? 0xC8AB1016u : 0x90F4D12Fu);
      break;
    }
    case 0x66428923u:
      if (team) {
        const TEAMDATA* cell = team;
        // The team vocabulary takes the address of a team pointer and reads the next name from the
        // same cursor.
        GameText_ExpandTeamToken(pipe, &cell, cursor);
      }
      break;
    case 0x68B693B2u: {
      const uint32_t date = GameMode_GetLeagueDate();
      GAMETEXT_ARGS().Cell(&date, &GameText_ExpandLeagueDate).Write(pipe, 0x5EB3FCF9u);
      break;
    }
    case 0x75669DB7u: GAMETEXT_ARGS().Int(GameMode_CountUserTeams()).Write(pipe, 0x8CE06E90u); break;
    case 0x9D841CAAu: {
      GAMETEXT_TIME_PAIR pair{};
      if (!OFTL::CountdownPair(cursor, &pair)) break;
      // The time writer takes the address of a pointer to the pair, hence the named pointer.
      const GAMETEXT_TIME_PAIR* cell = &pair;
      GameText_WriteTimeRemaining(pipe, &cell, *cursor);
      break;
    }
    case 0xCC263183u:
      if (const void* notice = s.Franchise_GetCurrentNotice ? s.Franchise_GetCurrentNotice() : nullptr)
        GameText_ExpandFranchiseNoticeToken(pipe, &notice, *cursor);
      break;
    case 0xE3CEB1A8u: GAMETEXT_ARGS().Cell(team, &GameText_WriteTeamArgument).Write(pipe, 0xDB4A9BB6u); break;
    case 0xFB3AE92Fu:
      GameText_WriteTextId(
          pipe, s.Online_IsFranchiseCountPositive && s.Online_IsFranchiseCountPositive() ? 0xED52203Au : 0xC704B61Au);
      break;
    default: break;
  }
  return 0;
}
