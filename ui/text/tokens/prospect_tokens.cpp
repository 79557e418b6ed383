/*
 * Writes the texts a draft prospect token asks for, choosing the form by the hash of its first
 * name. Franchise knowledge comes through one shared table of function pointers, which has to be
 * set before the forms that depend on it can give an answer. The name is compared with the small
 * indexed lists first, then with the single forms in a switch. Player, scout and news forms hand
 * the moved cursor to another expander, which reads the rest of the token.
 */
#include "ui/text/tokens/prospect_tokens.h"

#include "league/game_mode/season/draft_order.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/roster/league_date.h"
#include "ui/text/coach_text.h"
#include "ui/text/tokens/franchise_queries.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"

namespace prospect_tokens_local {

// Starts with its pointers null, so each use tests the pointer it is about to call.
GAMETEXT_PROSPECT_QUERIES queries{};

constexpr uint32_t TEXT_NONE = 0xE2DAE5C6u;
constexpr uint32_t CLASS_NAMES[5] = {0xA2F93849u, 0x720BC90Au, 0x71F0C05Fu, 0x4911F5B9u, 0x55E047EFu};
constexpr int32_t kProspectNews = 4;

const TEAMDATA* UserTeam() {
  const GAMETEXT_FRANCHISE_QUERIES& f = *GameText_GetFranchiseQueries();
  return f.Franchise_GetUserTeam ? f.Franchise_GetUserTeam() : nullptr;
}

// The index 0xFFFF is caught here and not looked up in the roster; callers handle the null.
const PLAYERDATA* PlayerOf(const GAMETEXT_PROSPECT& p) {
  return p.player == 0xFFFFu ? nullptr : RosterData_GetPlayerOrNull(p.player);
}

}  // namespace prospect_tokens_local
namespace PRL = prospect_tokens_local;

const GAMETEXT_PROSPECT_QUERIES* GameText_GetProspectQueries() { return &PRL::queries; }

// The table is copied, so the caller's struct need not outlive the call, but the functions and
// what they rely on must. A later call replaces the whole table, not single entries.
void GameText_SetProspectQueries(const GAMETEXT_PROSPECT_QUERIES* queries) {
  PRL::queries = queries ? *queries : GAMETEXT_PROSPECT_QUERIES{};
}

// Needs all three item queries as well as a player and a user team; without any one of them the
// result is null.
const void* GameText_FindProspectItem(const GAMETEXT_PROSPECT* prospect, int32_t c) {
  const GAMETEXT_PROSPECT_QUERIES& q = PRL::queries;
  const PLAYERDATA* player = prospect ? PRL::PlayerOf(*prospect) : nullptr;
  const TEAMDATA* team = PRL::UserTeam();
  if (!player || !team || !q.Franchise_CountTeamItems || !q.Franchise_GetTeamItem || !q.item_player) return nullptr;
  const int32_t count = q.Franchise_CountTeamItems(team, PRL::kProspectNews);
  for (int32_t i = 0; i < count; ++i) {
    const void* item = q.Franchise_GetTeamItem(team, PRL::kProspectNews, i);
    if (!item || q.item_player(item) != player) continue;
    // c drops by one at each match. With c = 1 and entries for him, another player and him again,
    // the first match lowers c to 0 and the third entry is returned.
    if (c-- == 0) return item;
  }
  return nullptr;
}

void GameText_ExpandProspectToken(KZSTRINGBUFFER* pipe, const GAMETEXT_PROSPECT* const* cell, const char16_t* format) {
  using namespace prospect_tokens_local;
  const GAMETEXT_PROSPECT* prospect = cell ? *cell : nullptr;
  if (!pipe || !prospect || !format || !*format) return;
  const char16_t* cursor = format;
  const uint32_t name = Util_ReadTokenNameHash(&cursor);
  // The shared answer for forms that have nothing to show but must still write something.
  auto none = [&] { GameText_WriteTextId(pipe, TEXT_NONE); };
  static constexpr uint32_t kTextsA[3] = {0x137030D4u, 0x78D63C43u, 0x22DE73DDu};
  static constexpr uint32_t kTextsB[3] = {0xE6FF76DBu, 0x8D597A4Cu, 0x3AF97E38u};
  static constexpr uint32_t kItems[5] = {0x9FB731D2u, 0x64028C50u, 0xF4113D45u, 0x0383680Au, 0x092DEC70u};
  // Runs parallel to kItems: the first two names both ask for item 0, the last for item 3.
  static constexpr int32_t kItemIndex[5] = {0, 0, 1, 2, 3};
  for (int32_t n = 0; n < 3; ++n) {
    if (name == kTextsA[n]) {
      GameText_WriteTextId(pipe,
                           queries.Franchise_GetProspectTextA ? queries.Franchise_GetProspectTextA(prospect, n) : 0u);
      return;
    }
    if (name == kTextsB[n]) {
      GameText_WriteTextId(pipe,
                           queries.Franchise_GetProspectTextB ? queries.Franchise_GetProspectTextB(prospect, n) : 0u);
      return;
    }
  }
  for (int32_t n = 0; n < 5; ++n)
    if (name == kItems[n]) {
      // The entry is looked up anew for each token, so a changed news list shows at the next
      // expansion.
      const void* item = GameText_FindProspectItem(prospect, kItemIndex[n]);
      if (!item || !queries.expand_news_entry)
        none();
      else
        queries.expand_news_entry(pipe, &item, &cursor);
      return;
    }
  switch (name) {
    case 0x68E1BDE3u:
      if (const PLAYERDATA* player = PlayerOf(*prospect)) GameText_ExpandPlayerToken(pipe, &player, &cursor);
      return;
    case 0x1EC7488Cu: {
      // A date of 0 means none and must not reach the day count, which would otherwise measure
      // from the league date to 0.
      const uint32_t date = queries.Franchise_GetProspectDate ? queries.Franchise_GetProspectDate(prospect) : 0u;
      if (date)
        GAMETEXT_ARGS().Int(RosterData_DaysBetween(GameMode_GetLeagueDate(), date)).Write(pipe, 0x23AF2D64u);
      else
        none();
      return;
    }
    case 0x9296F1B3u:
      if (const COACHDATA* scout =
              queries.Franchise_GetProspectScout ? queries.Franchise_GetProspectScout(prospect) : nullptr)
        GameText_ExpandCoachToken(pipe, &scout, &cursor);
      else
        none();
      return;
    case 0xD8249AF0u:
      GameText_WriteTextId(pipe, queries.Franchise_IsProspectScouted && queries.Franchise_IsProspectScouted(prospect)
                                     ? 0xA747F426u
                                     : 0x5B57A974u);
      return;
    case 0xBC6294D0u: {
      // The three bits can hold 0..7 but there are five names, so 5, 6 and 7 write nothing. A word
      // of 0x0B gives class 3.
      const int32_t c = prospect->word & 7;
      if (c < 5) GAMETEXT_ARGS().Text(CLASS_NAMES[c]).Write(pipe, 0xD484ED92u);
      return;
    }
    case 0xE3909194u:
      // The team passed to the query is null when there is no user team; an unset query writes the
      // value 0.
      GAMETEXT_ARGS()
          .Int(queries.Franchise_GetProspectTeamValue ? queries.Franchise_GetProspectTeamValue(prospect, UserTeam())
                                                      : 0)
          .Write(pipe, 0x5D47DF08u);
      return;
    case 0x92372EE2u: GameText_WriteTextId(pipe, 0x860737B5u); return;
    case 0xF6774A9Bu: {
      const PLAYERDATA* player = PlayerOf(*prospect);
      // Without this test, a pick slot that returns null would compare equal to the missing
      // player.
      if (!player) return;
      // Goes through two rounds of 30 picks and does not stop at a match, so a player held in two
      // slots is written twice. Numbers are shown from 1: r = 1, p = 4 is written as 2 and 5.
      for (int32_t r = 0; r < 2; ++r)
        for (int32_t p = 0; p < 30; ++p) {
          if (GameMode_GetPickPlayer(r, p) != player) continue;
          const TEAMDATA* team = GameMode_GetPickTeam(r, p);
          GAMETEXT_ARGS().Int(r + 1).Int(p + 1).Cell(team, &GameText_WriteTeamArgument).Write(pipe, 0x6A7AC883u);
        }
      return;
    }
    default: return;
  }
}
