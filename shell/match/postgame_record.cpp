/*
 * Copies a finished match's statistics out of the live game into the box-score store, so they can
 * be read once the match is gone. Recording clears the store, then for each side writes the team
 * totals and one line per player who holds a kept game slot. Installing hands the text layer the
 * store's read functions, so the two functions meet only through that store.
 */
#include "shell/match/postgame_record.h"

#include "gameplay/players/order/match_teams.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/teams/team_data.h"
#include "online/match/postgame_box_score.h"
#include "stats/ids/stat_ids.h"
#include "stats/value/stat_value.h"
#include "ui/text/tokens/box_score_tokens.h"
#include "ui/text/tokens/position_tokens.h"

static_assert(POSTGAME_BOX_STATS == STATS_ID_COUNT, "the store keeps every stat id");

namespace postgame_record_local {

// "First Last", either part left out when empty.
void FullName(const PLAYERDATA* p, char16_t* out, int32_t capacity) {
  int32_t n = 0;
  auto put = [&](const char16_t* s) {
    // Stopping at n + 1 < capacity keeps one place for the terminator: with a capacity of 8, "Al"
    // and "Jones" give "Al Jone" and the closing zero.
    for (; s && *s && n + 1 < capacity; ++s) out[n++] = *s;
  };
  const char16_t* first = p->first_name.get();
  put(first);
  if (first && *first && p->last_name.get() && *p->last_name.get() && n + 1 < capacity) out[n++] = u' ';
  put(p->last_name.get());
  out[n] = 0;
}

}  // namespace postgame_record_local
namespace PRL = postgame_record_local;

void Main_RecordPostGameBoxScore() {
  BoxScore_Clear();
  float stats[POSTGAME_BOX_STATS];
  for (int32_t side = 0; side < 2; ++side) {
    const TEAMDATA* team = side ? Player_GetAwayGameTeam() : Player_GetHomeGameTeam();
    // A side without a team keeps the cleared state from BoxScore_Clear.
    if (!team) continue;
    for (int32_t id = 0; id < POSTGAME_BOX_STATS; ++id) stats[id] = Stats_GetTeamValue(team, id, 0, 0);
    BoxScore_SetSide(side, stats);
    for (PLAYERDATA* p = side ? Player_GetAwayFirstPlayer() : Player_GetHomeFirstPlayer(); p;
         p = side ? Player_GetAwayNextPlayer(p) : Player_GetHomeNextPlayer(p)) {
      const int32_t line = Player_GetGamePlayerSlot(p);
      // The line is the player's game slot, not his place in this walk, so a skipped player shifts
      // nobody else.
      if (line < 0 || line >= POSTGAME_BOX_LINES) continue;
      char16_t name[POSTGAME_BOX_NAME_LENGTH];
      PRL::FullName(p, name, POSTGAME_BOX_NAME_LENGTH);
      for (int32_t id = 0; id < POSTGAME_BOX_STATS; ++id) stats[id] = Stats_GetPlayerValue(p, id, 0, 0);
      BoxScore_SetLine(side, line, name, GameText_GetShortPositionText(RosterRecord_GetPrimaryPosition(p)), stats);
    }
  }
}

void Main_InstallPostGameBoxScoreTexts() {
  static const GAMETEXT_BOX_SCORE_SERVICES services = {&BoxScore_GetLineStat, &BoxScore_GetSideStat,
                                                       &BoxScore_GetLineText, &BoxScore_WriteLineName};
  GameText_SetBoxScoreServices(&services);
}
