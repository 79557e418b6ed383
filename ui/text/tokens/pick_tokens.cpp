/*
 * Writes one property of a draft pick, chosen by the next hashed name of the token. The one-byte
 * pick is unpacked first, the draft order then gives two teams for it, and the season phase
 * decides whether some names show a slot number or a team. The league data comes through a query
 * table kept here, which other token code reads through its getter; missing queries have
 * fallbacks.
 */
#include "ui/text/tokens/pick_tokens.h"

#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "ui/text/date_text.h"
#include "ui/text/tokens/franchise_queries.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"

namespace pick_tokens_local {

// A copy of the caller's table, so the caller's own may go away after the set call.
GAMETEXT_FRANCHISE_QUERIES queries{};

constexpr uint32_t PICK_VALUE_TEXTS[10] = {0x1EE7EB55u, 0x2DF15702u, 0xAA59CA46u, 0x994F7611u, 0xEFC8C330u,
                                           0xDCDE7F67u, 0xB9D9EABEu, 0x8ACF56E9u, 0x07F4704Eu, 0x34E2CC19u};
constexpr int32_t kDraftDoneEvent = 48;

}  // namespace pick_tokens_local
namespace PTL = pick_tokens_local;

void GameText_SetFranchiseQueries(const GAMETEXT_FRANCHISE_QUERIES* queries) {
  PTL::queries = queries ? *queries : GAMETEXT_FRANCHISE_QUERIES{};
}
const GAMETEXT_FRANCHISE_QUERIES* GameText_GetFranchiseQueries() { return &PTL::queries; }

void GameText_ExpandPickToken(KZSTRINGBUFFER* pipe, const uint8_t* pick, const char16_t** cursor) {
  using namespace pick_tokens_local;
  if (!pipe || !pick || !cursor || !*cursor) return;
  // Bits 0..1 are the round, 2..6 the slot and 7 the year. For 0x96 that gives round 2, slot 5 and
  // year 1.
  const int32_t round = *pick & 3;
  const int32_t slot = (*pick >> 2) & 0x1F;
  const int32_t year = *pick >> 7;
  const uint32_t entry = queries.draft_order_entry ? queries.draft_order_entry(year, round, slot) : 0xFFFFu;
  const TEAMDATA* e0 = RosterData_GetTeamBySlotOrNull(static_cast<uint8_t>(entry & 0xFF));
  const TEAMDATA* e1 = RosterData_GetTeamBySlotOrNull(static_cast<uint8_t>((entry >> 8) & 0xFF));
  const int32_t phase = GameMode_GetSeasonPhase();
  // Only a pick of year 0, up to phase 8 and with no event 48 counted, is open; a missing counter
  // query counts as no event.
  const bool open = year == 0 && phase <= 8 &&
                    (!queries.count_calendar_events || queries.count_calendar_events(kDraftDoneEvent) == 0);
  const bool late = phase >= 9 && phase <= 12;
  auto team = [](GAMETEXT_ARGS& a, const TEAMDATA* const& t) -> GAMETEXT_ARGS& {
    return a.Cell(t, &GameText_WriteTeamArgument);
  };
  GAMETEXT_ARGS args;
  switch (Util_ReadTokenNameHash(cursor)) {
    case 0x32BA2884u: {
      const int32_t* r = &round;
      GameText_WriteOrdinal(pipe, &r, *cursor);
      break;
    }
    case 0x9CFCF964u:
      if (e1 != e0)
        team(args.Int(slot + 1), e1).Write(pipe, 0xF1CF128Du);
      else
        args.Int(slot + 1).Write(pipe, 0x14EDC8ECu);
      break;
    case 0xAF58E22Fu:
      if (phase >= 2 && phase <= 8)
        args.Int(slot + 1).Write(pipe, 0x14EDC8ECu);
      else
        GameText_WriteTextId(pipe, 0x1C658A5Du);
      break;
    case 0x894E81D6u:
      if (open)
        args.Int(slot % 30 + 1).Write(pipe, 0x09F5E186u);
      else
        team(args, e1).Write(pipe, 0x235634E3u);
      break;
    case 0x9332ECA8u:
      if (open)
        args.Int(slot % 30 + 1).Write(pipe, 0x09F5E186u);
      else
        team(args, e1).Write(pipe, 0xA3F55856u);
      break;
    case 0x2E099198u: team(args, e1).Write(pipe, 0xEE2886D1u); break;
    case 0x9F19C37Cu: team(args, e1).Write(pipe, 0x7ADE96E7u); break;
    case 0xA0CC0060u: team(args, e1).Write(pipe, 0x022DD445u); break;
    case 0xB3141D81u:
      if (e1 != e0)
        team(team(args, e0), e1).Write(pipe, 0x001348B2u);
      else
        team(args, e0).Write(pipe, 0x235634E3u);
      break;
    // From phase 9 to 12 the base is one year later. With season index 2 and year 1, phase 5
    // writes 2015 and phase 10 writes 2016.
    case 0x6CBA3BE1u: args.Int((late ? 2013 : 2012) + GameMode_GetSeasonIndex() + year).Write(pipe, 0xDB3A3BADu); break;
    case 0x8D179E83u: args.Int((late ? 13 : 12) + GameMode_GetSeasonIndex() + year).Write(pipe, 0xDB3A3BADu); break;
    case 0xF649029Cu: {
      const int32_t grade = queries.Franchise_GetPickValueGrade ? queries.Franchise_GetPickValueGrade(*pick) : 0;
      // A grade outside the ten texts writes nothing.
      if (grade >= 0 && grade < 10) GameText_WriteTextId(pipe, PICK_VALUE_TEXTS[grade]);
      break;
    }
    default: break;
  }
}
