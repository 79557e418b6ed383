/*
 * Expands the text tokens of a trade proposal and of a calendar event by reading hashed names from
 * the format one at a time: the first picks a form, and some forms read a second for a screen slot
 * or a team. Slots lead to the players and teams bound as text parameters, while the proposal's
 * items come through the franchise queries, so one form may need both. Nested texts receive their
 * arguments as cells, and a calendar event hands its proposal to the trade expander that way.
 * Unknown names and null input write nothing.
 */
#include "ui/text/trade_text.h"

#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "ui/text/date_text.h"
#include "ui/text/franchise_time_text.h"
#include "ui/text/record_parameters.h"
#include "ui/text/tokens/franchise_queries.h"
#include "ui/text/tokens/pick_tokens.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"
#include "ui/text/tokens/text_writers.h"

namespace trade_text_local {

// The order is the mapping: index / 4 is the team slot and index % 4 the column, so index 6 is
// column 2 of team slot 1. Moving an entry ties its name to another player.
constexpr uint32_t kSlotNames[12] = {0x31233252u, 0x462402C4u, 0xDF2D537Eu, 0xA82A63E8u, 0x364EF64Bu, 0x4149C6DDu,
                                     0xD8409767u, 0xAF47A7F1u, 0x3FF8BA60u, 0x48FF8AF6u, 0x6894FD8Au, 0x1F93CD1Cu};
// Indexed by the event's type, so the order must follow the type numbers and the size must agree
// with the range check in GameText_WriteCalendarEvent.
constexpr uint32_t kEventTypeTexts[8] = {0u,          0x3F2F0F54u, 0x9D922D7Fu, 0x95C327DCu,
                                         0x81CCDBBEu, 0x168EE522u, 0x66660A25u, 0xC11059F3u};
constexpr uint32_t kMoneyText = 0x498FD1CFu;

// The cell leads to a pointer to the pick byte, hence the double dereference. A null format reads
// as empty, because the pick expander is given the address of a cursor.
void PickArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  const uint8_t* pick = *static_cast<const uint8_t* const*>(value);
  const char16_t* cursor = format ? format : u"";
  GameText_ExpandPickToken(pipe, pick, &cursor);
}
void TradeArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  GameText_ExpandTradeToken(pipe, value, format);
}

// One item of a proposal. The defaults mean nothing found. Player index 0xFFFF stands for no
// player, and a pick counts only when one of its low two bits is set: 0x04 is no pick, 0x05 is
// one.
struct ITEM {
  bool found = false;
  uint16_t player = 0xFFFFu;
  uint8_t pick = 0;
  bool HasPlayer() const { return found && player != 0xFFFFu; }
  bool HasPick() const { return found && (pick & 3u); }
};
// receiving chooses the side: 1 for what the team gets, 0 for what it gives. A null team or an
// absent query leaves found at false, so callers test only the item.
ITEM Item(const void* proposal, const TEAMDATA* team, int32_t n, int32_t receiving) {
  const GAMETEXT_FRANCHISE_QUERIES* q = GameText_GetFranchiseQueries();
  ITEM item;
  if (q && q->trade_item && team) item.found = q->trade_item(proposal, team, n, receiving, &item.player, &item.pick);
  return item;
}

// Items 0..last of the team on one side, until the first that is missing.
template <typename F>
void EachItem(const void* proposal, const TEAMDATA* team, int32_t last, int32_t receiving, F f) {
  // The bound is inclusive: last = 11 visits up to twelve items.
  for (int32_t n = 0; n <= last; ++n) {
    const ITEM item = Item(proposal, team, n, receiving);
    if (!item.found) return;
    f(item);
  }
}

}  // namespace trade_text_local
namespace TRL = trade_text_local;

// Both outputs are optional. They are set even when no player is bound to the slot, which lets the
// caller fall back to the pick in that column.
const PLAYERDATA* GameText_ResolveTradeSlot(uint32_t name, const TEAMDATA** team, int32_t* column) {
  for (int32_t slot = 0; slot < 12; ++slot) {
    if (TRL::kSlotNames[slot] != name) continue;
    if (team) *team = GameText_GetTeamParameterData(slot / 4);
    if (column) *column = slot % 4;
    return GameText_GetPlayerParameterData(slot);
  }
  return nullptr;
}

const TEAMDATA* GameText_ResolveTradeTeam(uint32_t name) {
  switch (name) {
    case 0xD7FA547Bu: return GameText_GetTeamParameterData(0);
    case 0xA0FD64EDu: return GameText_GetTeamParameterData(1);
    case 0x39F43557u: return GameText_GetTeamParameterData(2);
    default: return nullptr;
  }
}

void GameText_ExpandTradeToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!pipe || !value || !format) return;
  const void* proposal = *static_cast<const void* const*>(value);
  if (!proposal) return;
  const char16_t* cursor = format;
  const uint32_t name = Util_ReadTokenNameHash(&cursor);
  auto with_player = [&](uint32_t text) {
    return [pipe, text](const PLAYERDATA* p) {
      GAMETEXT_ARGS().Cell(p, &GameText_WritePlayerArgument).Write(pipe, text);
    };
  };
  switch (name) {
    case 0x2FBCB415u:
    case 0x068D3562u:
    case 0x65F63BE0u:
    case 0xF649029Cu:
    case 0xBF48632Du: {
      const TEAMDATA* team = nullptr;
      int32_t column = 0;
      const PLAYERDATA* p = GameText_ResolveTradeSlot(Util_ReadTokenNameHash(&cursor), &team, &column);
      if (p) {
        if (name == 0x2FBCB415u) with_player(0x6AD6D05Au)(p);
        else if (name == 0x068D3562u) with_player(0x6223AEADu)(p);
        else if (name == 0x65F63BE0u) with_player(0xDDC053C5u)(p);
        else if (name == 0xF649029Cu) GameText_WriteTextId(pipe, RosterRecord_GetValueTierTextId(p));
        else {
          const uint32_t date = GameMode_GetLeagueDate();
          GAMETEXT_ARGS().Cell(&date, &GameText_ExpandLeagueDate).Cell(p, &GameText_WritePlayerArgument).Write(pipe, 0xD620AF8Du);
        }
        return;
      }
      // With no player in the slot, three of the five forms have a text for a pick instead; the
      // other two write nothing.
      const uint32_t pick_text = name == 0x65F63BE0u ? 0xCB69C831u
                                 : name == 0xF649029Cu ? 0xF2044BB0u
                                 : name == 0xBF48632Du ? 0x7564EB99u
                                                       : 0u;
      if (!pick_text || !team) return;
      // The column doubles as the item index on the giving side: slot index 6 asks for item 2 of
      // what team slot 1 gives.
      const TRL::ITEM item = TRL::Item(proposal, team, column, 0);
      if (item.HasPick()) GAMETEXT_ARGS().Cell(&item.pick, &TRL::PickArgument).Write(pipe, pick_text);
      return;
    }
    case 0x894E81D6u: {
      const GAMETEXT_FRANCHISE_QUERIES* q = GameText_GetFranchiseQueries();
      TEAMDATA* teams[3] = {};
      const int32_t count = q && q->proposal_teams ? q->proposal_teams(proposal, teams) : 0;
      // The second bound keeps k inside teams, whatever count the query reports.
      for (int32_t k = 0; k < count && k < 3; ++k) {
        GAMETEXT_ARGS().Cell(teams[k], &GameText_WriteTeamArgument).Write(pipe, 0xC6E27B61u);
        for (int32_t n = 0; n < 4; ++n) {
          const TRL::ITEM item = TRL::Item(proposal, teams[k], n, 1);
          // A missing item is skipped rather than ending the list, so items after a gap are still
          // written, unlike in EachItem.
          if (!item.found) continue;
          if (item.HasPlayer()) {
            GAMETEXT_ARGS()
                .Cell(RosterData_GetPlayerOrNull(item.player), &GameText_WritePlayerArgument)
                .Write(pipe, 0x8557E0A1u);
          } else {
            GAMETEXT_ARGS().Cell(&item.pick, &TRL::PickArgument).Write(pipe, 0xDE726231u);
          }
        }
        GameText_WriteTextId(pipe, 0xD7565DC2u);
      }
      return;
    }
    case 0x821EC166u:
    case 0xB5816038u: {
      const TEAMDATA* team = GameText_ResolveTradeTeam(Util_ReadTokenNameHash(&cursor));
      if (!team) return;
      // Players received (any of the twelve items) and given (the first four).
      int32_t received = 0, given = 0;
      // The sums are 64-bit because up to twelve salaries together can pass the 32-bit range.
      int64_t received_pay = 0, given_pay = 0;
      TRL::EachItem(proposal, team, 11, 1, [&](const TRL::ITEM& item) {
        const PLAYERDATA* p = item.HasPlayer() ? RosterData_GetPlayerOrNull(item.player) : nullptr;
        // This leaves only the current item: picks and players that can't be resolved are not
        // counted, and EachItem goes on to the next.
        if (!p) return;
        ++received;
        received_pay += RosterRecord_GetContractSalary(p, 0);
      });
      TRL::EachItem(proposal, team, 3, 0, [&](const TRL::ITEM& item) {
        const PLAYERDATA* p = item.HasPlayer() ? RosterData_GetPlayerOrNull(item.player) : nullptr;
        if (!p) return;
        ++given;
        given_pay += RosterRecord_GetContractSalary(p, 0);
      });
      if (name == 0xB5816038u) {
        // The roster size after the trade: 15 players with 2 received and 3 given make 14.
        GAMETEXT_ARGS().Int(team->player_count + received - given).Write(pipe, 0xBCD48F42u);
        return;
      }
      const GAMETEXT_TEAM_QUERIES* tq = GameText_GetTeamQueries();
      const int64_t limit = tq && tq->Franchise_GetPayrollRoomA ? tq->Franchise_GetPayrollRoomA(team, 0, 1.0f) : 0;
      // Only the net pay uses up room: from 5,000,000, with 12,000,000 received and 10,000,000
      // given, 3,000,000 is left. Without the query the limit is 0 and the result is just the pay
      // given minus the pay received.
      const int64_t room64 = limit - (received_pay - given_pay);
      // The money writer takes 32 bits: a room past them shows its limit.
      const int32_t room = room64 > INT32_MAX ? INT32_MAX : room64 < INT32_MIN ? INT32_MIN : static_cast<int32_t>(room64);
      const int32_t* amount = &room;
      GAMETEXT_ARGS().Cell(amount, &GameText_WriteMoney).Write(pipe, TRL::kMoneyText);
      return;
    }
    default: return;
  }
}

void GameText_WriteCalendarEvent(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!pipe || !value || !format) return;
  const auto* event = *static_cast<const GAMETEXT_CALENDAR_EVENT* const*>(value);
  if (!event) return;
  const char16_t* cursor = format;
  switch (Util_ReadTokenNameHash(&cursor)) {
    case 0x15F1F0B0u: GAMETEXT_ARGS().Int(event->number).Write(pipe, TRL::kMoneyText); return;
    case 0x6302370Eu: {
      if (event->number < 0) return;
      const GAMETEXT_ONLINE_TIME_SERVICES* online = GameText_GetOnlineTimeServices();
      const int64_t base = online && online->Online_GetFranchiseBaseTime ? online->Online_GetFranchiseBaseTime() : 0;
      const int64_t day = online && online->GameMode_GetDayLengthSeconds ? online->GameMode_GetDayLengthSeconds() : 0;
      // The day length is in seconds and the base in milliseconds, hence the 1000: event number 3
      // with days of 3600 seconds lies 10,800,000 past the base. An absent service counts as 0.
      const GAMETEXT_TIME_PAIR pair{base + static_cast<int64_t>(event->number) * day * 1000,
                                    online && online->Online_GetServerTime ? online->Online_GetServerTime() : 0};
      const GAMETEXT_TIME_PAIR* cell = &pair;
      // This writer is called directly, not through GAMETEXT_ARGS, so the pointer to a pointer it
      // expects is built here. The cursor is already past the first name, leaving the rest of the
      // format to the countdown.
      GameText_WriteTimeRemaining(pipe, &cell, cursor);
      return;
    }
    case 0x894E81D6u: {
      const GAMETEXT_FRANCHISE_QUERIES* q = GameText_GetFranchiseQueries();
      if (!q || !q->proposal_of_event) return;
      // The query runs under the roster write lock. Keep returns out of the lines between push and
      // pop, or the lock stays held.
      RosterData_PushWriteLock(0);
      const void* proposal = q->proposal_of_event(event);
      RosterData_PopWriteLock();
      if (proposal) GAMETEXT_ARGS().Cell(proposal, &TRL::TradeArgument).Write(pipe, 0xB60B57A2u);
      return;
    }
    case 0x8BF8A29Au: {
      // The type is a signed six-bit field; types outside 0..7 write nothing.
      const int32_t type = static_cast<int32_t>(event->word0 << 8) >> 26;
      if (type >= 0 && type < 8) GameText_WriteTextId(pipe, TRL::kEventTypeTexts[type]);
      return;
    }
    default: return;
  }
}
