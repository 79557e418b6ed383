/*
 * Answers questions about a team's schedule by walking from a given game along that team's next or
 * previous links, and reads trades, head-to-head rows and bracket series for the rest. The walks
 * start beside the given game, so that game itself is not counted in strengths, shares or recent
 * results. Teams are compared by id throughout the helpers, which lets a match copy stand in for
 * its league row. The notable-trade searches scan the whole trade list, while the matching getters
 * only read results stored in the presentation's subject block.
 */
#include "presentation/overlay/overlay_schedule.h"

#include <algorithm>

#include "gameplay/players/order/match_teams.h"
#include "league/game_mode/season/brackets.h"
#include "league/game_mode/season/living_season.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_strength.h"
#include "league/roster/history/trade_history.h"
#include "league/roster/league_date.h"
#include "league/roster/matchups.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/holidays.h"
#include "presentation/overlay/match_presentation.h"
#include "presentation/overlay/posed/game_promo.h"
#include "script/bind/schedule_games.h"

namespace overlay_schedule_local {

// Two null teams are not the same team: a missing team matches nothing, and the searches below
// rely on that to pass over empty slots.
bool SameTeam(const TEAMDATA* a, const TEAMDATA* b) { return a && b && a->team_id == b->team_id; }

// The team rating the schedule strength compares, a fraction.
float Rating(const TEAMDATA* team) { return RosterRecord_GetTeamOverall(team); }

SCHEDULE_GAME* Step(const SCHEDULE_GAME* game, const TEAMDATA* team, int32_t previous) {
  return previous ? RosterData_GetPreviousGameOfTeam(game, team) : RosterData_GetNextGameOfTeam(game, team);
}

bool IsSide0(const SCHEDULE_GAME* game, const TEAMDATA* team) { return RosterData_IsHomeTeam(game, team) != 0; }

// Compares side by side, so the return game with home and away swapped is a different pairing.
bool SamePairing(const SCHEDULE_GAME* a, const SCHEDULE_GAME* b) {
  return RosterData_GetGameTeamId(a, 0) == RosterData_GetGameTeamId(b, 0) &&
         RosterData_GetGameTeamId(a, 1) == RosterData_GetGameTeamId(b, 1);
}

// Looks at up to count earlier games and counts those whose outcome equals wins. The limit applies
// to games looked at, not to matches: with count 5 and results W L W W L, the wins are 3 and the
// losses 2. A shorter history is simply counted as far as it goes, so wins and losses may add up
// to less than count.
int32_t RecentResults(const SCHEDULE_GAME* game, const TEAMDATA* team, int32_t count, bool wins) {
  if (!game || !team) return 0;
  int32_t n = 0, seen = 0;
  for (const SCHEDULE_GAME* g = RosterData_GetPreviousGameOfTeam(game, team); g && seen < count;
       g = RosterData_GetPreviousGameOfTeam(g, team), ++seen)
    if ((Overlay_TeamWonGame(g, team) != 0) == wins) ++n;
  return n;
}

// Slot j's first and second team of a trade record.
const TEAMDATA* FirstTeam(const TRADEHISTORYDATA* r, int32_t j) { return RosterData_GetTradeItemTeam(r, j); }
const TEAMDATA* SecondTeam(const TRADEHISTORYDATA* r, int32_t j) { return RosterData_GetTradeItemToTeam(r, j); }

// Scans each used trade up to today and keeps the best-scoring player for the team. The outputs
// are written only when a record is found, so on null the caller's slot and player keep their
// earlier values.
const TRADEHISTORYDATA* FindNotable(const TEAMDATA* team, int32_t* slot, const PLAYERDATA** player, bool any) {
  if (!team) return nullptr;
  const LEAGUE_DATE today = Overlay_GetPresentationDate();
  const TRADEHISTORYDATA* kept = nullptr;
  int32_t kept_slot = 0;
  const PLAYERDATA* kept_player = nullptr;
  float best = 0.0f;
  const int32_t count = RosterData_CountTrades();
  for (int32_t i = 0; i < count; ++i) {
    const TRADEHISTORYDATA* r = RosterData_GetTrade(i);
    // The first unused record ends the scan, so used records must sit together at the front of the
    // list.
    if (!r || !RosterData_IsTradeUsed(r)) break;
    // Trades dated after the presentation date haven't happened yet from the broadcast's point of
    // view.
    if (r->date > today) continue;
    const int32_t days = RosterData_DaysBetween(r->date, today);
    for (int32_t j = 0; j < TRADEHISTORY_ITEMS; ++j) {
      const TEAMDATA* first = FirstTeam(r, j);
      // With any unset, an empty first team stays null and the slot is skipped; with any set, the
      // second team is tried, but only when the first is empty.
      const TEAMDATA* match = first || !any ? first : SecondTeam(r, j);
      if (!SameTeam(match, team)) continue;
      const PLAYERDATA* p = RosterData_GetTradeItemPlayer(r, j);
      if (!p) continue;
      const float overall = RosterRecord_GetOverallFraction(p);
      if (overall < 0.65f) continue;
      // The divisor stays at 1 for the first ten days, then grows with age. A 0.90 player traded
      // 20 days ago scores 0.90 / 2 = 0.45 and loses to a 0.70 player traded 5 days ago, who keeps
      // 0.70. Equal scores keep the one found first.
      const float score = overall / std::max(1.0f, static_cast<float>(days) * 0.1f);
      if (!kept || score > best) {
        kept = r;
        kept_slot = j;
        kept_player = p;
        best = score;
      }
    }
  }
  if (kept) {
    if (slot) *slot = kept_slot;
    if (player) *player = kept_player;
  }
  return kept;
}

// 0 home, 1 away: the match's copy or the set-up team; -1 for another team.
int32_t MatchSide(const TEAMDATA* team) {
  if (!team) return -1;
  if (SameTeam(team, Player_GetHomeGameTeam()) || SameTeam(team, GameMode_GetHomeTeam())) return 0;
  if (SameTeam(team, Player_GetAwayGameTeam()) || SameTeam(team, GameMode_GetAwayTeam())) return 1;
  return -1;
}

const TRADEHISTORYDATA* Stored(const OVERLAY_NOTABLE_RECORD* results, const TEAMDATA* team, int32_t* slot,
                               const PLAYERDATA** player) {
  // The side doubles as the index into the two stored results, so -1 must be turned away before
  // the array is read. As in the search, the outputs stay untouched on null.
  const int32_t side = MatchSide(team);
  if (side < 0 || !results[side].record) return nullptr;
  if (slot) *slot = results[side].slot;
  if (player) *player = results[side].player;
  return static_cast<const TRADEHISTORYDATA*>(results[side].record);
}

const OVERLAY_MATCH_SUBJECTS& Subjects() { return Overlay_GetPresentationContext().subjects; }

const GAMEMODE_BRACKET_SERIES* SeriesOf(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  if (!game || !team) return nullptr;
  const GAMEMODE_BRACKET_SERIES* s = GameMode_FindSeriesOfGame(game);
  if (!s) return nullptr;
  // A series is returned only if the team plays in it. The win and loss getters depend on this: a
  // team that isn't A must be B.
  return SameTeam(GameMode_GetSeriesTeamA(s), team) || SameTeam(GameMode_GetSeriesTeamB(s), team) ? s : nullptr;
}

}  // namespace overlay_schedule_local
namespace OSL = overlay_schedule_local;

TEAMDATA* Overlay_FindNextOtherOpponent(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  if (!game || !team) return nullptr;
  const TEAMDATA* opponent = RosterData_GetGameOpponent(game, team);
  const SCHEDULE_GAME* g = RosterData_GetNextGameOfTeam(game, team);
  for (int32_t skipped = 0; g; g = RosterData_GetNextGameOfTeam(g, team), ++skipped) {
    TEAMDATA* other = RosterData_GetGameOpponent(g, team);
    // Past 1000 skipped games the opponent is returned even if it is the same team, which bounds
    // the walk. If the starting game has no opponent, nothing equals it and the very next game
    // answers.
    if (skipped >= 1000 || !OSL::SameTeam(other, opponent)) return other;
  }
  return nullptr;
}

SCHEDULE_GAME* Overlay_FindStrongestOpponentGame(const SCHEDULE_GAME* game, const TEAMDATA* team, int32_t count) {
  if (!game || !team) return nullptr;
  // Only the upper end is limited; a count of 0 or less looks at no game and gives null.
  count = std::min(count, 16);
  SCHEDULE_GAME* first = nullptr;
  SCHEDULE_GAME* best = nullptr;
  float best_rating = 0.0f;
  SCHEDULE_GAME* g = RosterData_GetNextGameOfTeam(game, team);
  for (int32_t i = 0; g && i < count; ++i, g = RosterData_GetNextGameOfTeam(g, team)) {
    if (!first) first = g;
    const float rating = OSL::Rating(RosterData_GetGameOpponent(g, team));
    // The strict comparison keeps the earlier game on a tie. Ratings that never exceed 0 leave
    // best null, and the first game seen is returned instead.
    if (rating > best_rating) {
      best_rating = rating;
      best = g;
    }
  }
  return best ? best : first;
}

// Sums the rating differences in points and compares the sum with limits scaled by count, which is
// the same as classing the average difference. For a team at 0.75 and seven opponents averaging
// 0.82, the sum is 49: above 6 x 7 = 42 and below 10 x 7 = 70, so the class is 3.
int32_t Overlay_RateScheduleStrength(const SCHEDULE_GAME* game, int32_t count, const TEAMDATA* team,
                                     int32_t previous) {
  if (!game || !team) return -1;
  const float base = OSL::Rating(team) * 100.0f;
  float sum = 0.0f;
  int32_t summed = 0;
  for (const SCHEDULE_GAME* g = OSL::Step(game, team, previous); g && summed < count;
       g = OSL::Step(g, team, previous)) {
    const TEAMDATA* opponent = RosterData_GetGameOpponent(g, team);
    if (!opponent) break;
    sum += OSL::Rating(opponent) * 100.0f - base;
    ++summed;
  }
  // Too few games, or one without an opponent, gives the neutral class instead of a judgement on
  // part of the run.
  if (summed < count) return 2;
  const float n = static_cast<float>(count);
  if (sum < -10.0f * n) return 0;
  if (sum < -6.0f * n) return 1;
  if (sum < 6.0f * n) return 2;
  if (sum < 10.0f * n) return 3;
  return 4;
}
int32_t Overlay_RateNextSevenOpponents(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  return Overlay_RateScheduleStrength(game, 7, team, 0);
}
int32_t Overlay_RateLastSevenOpponents(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  return Overlay_RateScheduleStrength(game, 7, team, 1);
}

float Overlay_GetSide0Share(const SCHEDULE_GAME* game, const TEAMDATA* team, int32_t count, int32_t previous) {
  if (!game || !team || count <= 0) return -1.0f;
  int32_t seen = 0, side0 = 0;
  for (const SCHEDULE_GAME* g = OSL::Step(game, team, previous); g && seen < count;
       g = OSL::Step(g, team, previous), ++seen)
    if (OSL::IsSide0(g, team)) ++side0;
  // A partial run gives no share. The -1 can't be mistaken for a real result, since shares lie
  // between 0 and 1: 4 of 7 games as side 0 gives about 0.57.
  if (seen < count) return -1.0f;
  return static_cast<float>(side0) / static_cast<float>(count);
}
float Overlay_GetNextSevenSide0Share(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  return Overlay_GetSide0Share(game, team, 7, 0);
}
float Overlay_GetLastSevenSide0Share(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  return Overlay_GetSide0Share(game, team, 7, 1);
}

// A level score gives 0, and so does null, so 0 doesn't by itself mean that side 1 won.
int32_t Overlay_Side0Won(const SCHEDULE_GAME* game) {
  return game && RosterData_GetGameScore(game, 1) < RosterData_GetGameScore(game, 0) ? 1 : 0;
}

int32_t Overlay_CountRecentWins(const SCHEDULE_GAME* game, const TEAMDATA* team, int32_t count) {
  return OSL::RecentResults(game, team, count, true);
}
int32_t Overlay_CountRecentLosses(const SCHEDULE_GAME* game, const TEAMDATA* team, int32_t count) {
  return OSL::RecentResults(game, team, count, false);
}

// Walks back through side 0's games and counts changes of opponent among the kind 3 games,
// ignoring the others. Going back from a game against B, opponents B, B, C, C, D give round 3.
// Each opponent is compared with the last one met, not with all earlier ones.
int32_t Overlay_GetPlayoffRound(const SCHEDULE_GAME* game) {
  if (!game || !RosterData_IsGameKind3(game)) return 0;
  const TEAMDATA* side0 = RosterData_GetGameTeam0(game);
  const TEAMDATA* opponent = RosterData_GetGameTeam1(game);
  int32_t round = 1;
  for (const SCHEDULE_GAME* g = RosterData_GetPreviousGameOfTeam(game, side0); g;
       g = RosterData_GetPreviousGameOfTeam(g, side0)) {
    if (!RosterData_IsGameKind3(g)) continue;
    const TEAMDATA* other = RosterData_GetOtherGameTeam(g, side0);
    if (!OSL::SameTeam(other, opponent)) {
      ++round;
      opponent = other;
    }
  }
  return round;
}

int32_t Overlay_DaysToLastScheduledGame(const SCHEDULE_GAME* game) {
  const SCHEDULE_GAME* last = RosterData_HasSchedule() ? RosterData_GetLastScheduledGame() : nullptr;
  // The 0 for a missing game or schedule equals the answer for a game played on the last scheduled
  // date.
  if (!game || !last) return 0;
  return RosterData_DaysBetween(RosterData_GetGameDate(game), RosterData_GetGameDate(last));
}

// Reads one row only, looked up with a first and b second. The season total needs the reversed row
// as well, which the functions below add in.
int32_t Overlay_GetHeadToHeadFirstCount(const TEAMDATA* a, const TEAMDATA* b) {
  const MATCHUPDATA* row = RosterData_FindMatchup(a, b);
  return row ? row->first_wins : 0;
}
int32_t Overlay_GetHeadToHeadSecondCount(const TEAMDATA* a, const TEAMDATA* b) {
  const MATCHUPDATA* row = RosterData_FindMatchup(a, b);
  return row ? row->second_wins : 0;
}
int32_t Overlay_GetHeadToHeadReverseSecond(const TEAMDATA* a, const TEAMDATA* b) {
  return Overlay_GetHeadToHeadSecondCount(b, a);
}
// In the reversed row a is the second team, so its wins there are the second count. If row (a, b)
// holds 2 and 1 and row (b, a) holds 0 and 1, a has 2 + 1 = 3 wins, b has 0 + 1 = 1, and the total
// is 4.
int32_t Overlay_GetHeadToHeadFirst(const TEAMDATA* a, const TEAMDATA* b) {
  return Overlay_GetHeadToHeadFirstCount(a, b) + Overlay_GetHeadToHeadReverseSecond(a, b);
}
int32_t Overlay_GetHeadToHeadSecond(const TEAMDATA* a, const TEAMDATA* b) { return Overlay_GetHeadToHeadFirst(b, a); }
int32_t Overlay_GetHeadToHeadTotal(const TEAMDATA* a, const TEAMDATA* b) {
  return Overlay_GetHeadToHeadFirst(a, b) + Overlay_GetHeadToHeadSecond(a, b);
}

// Both games must agree on kind 1 and on kind 3 before the teams are compared. Swapped sides count
// as the same series only for kind 3, where the home side changes within a series; for other kinds
// a swap ends the run.
int32_t Overlay_IsSameSeries(const SCHEDULE_GAME* a, const SCHEDULE_GAME* b) {
  if (!a || !b) return 0;
  if (RosterData_IsGameKind1(a) != RosterData_IsGameKind1(b) || RosterData_IsGameKind3(a) != RosterData_IsGameKind3(b))
    return 0;
  if (OSL::SamePairing(a, b)) return 1;
  const bool crossed = RosterData_GetGameTeamId(a, 0) == RosterData_GetGameTeamId(b, 1) &&
                       RosterData_GetGameTeamId(a, 1) == RosterData_GetGameTeamId(b, 0);
  return RosterData_IsGameKind3(a) && crossed ? 1 : 0;
}

SCHEDULE_GAME* Overlay_FindSeriesEnd(const SCHEDULE_GAME* game) {
  if (!game) return nullptr;
  const TEAMDATA* side0 = RosterData_GetGameTeam0(game);
  const SCHEDULE_GAME* last = game;
  // Each game is compared with the starting one, and the first that differs ends the walk, so a
  // later meeting of the same teams isn't joined on. Without a following game in the series, the
  // starting game is its own end.
  for (const SCHEDULE_GAME* g = RosterData_GetNextGameOfTeam(game, side0); g && Overlay_IsSameSeries(g, game);
       g = RosterData_GetNextGameOfTeam(g, side0))
    last = g;
  return const_cast<SCHEDULE_GAME*>(last);
}

TEAMDATA* Overlay_FindOpponentAfterSeries(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  if (!game || !team) return nullptr;
  // The match's own team copies are exchanged for the set-up teams before the schedule is walked.
  // This test is by address, so other objects pass through unchanged.
  if (team == Player_GetHomeGameTeam()) team = GameMode_GetHomeTeam();
  else if (team == Player_GetAwayGameTeam()) team = GameMode_GetAwayTeam();
  const SCHEDULE_GAME* after = RosterData_GetNextGameOfTeam(Overlay_FindSeriesEnd(game), team);
  return after ? Overlay_FindNextOtherOpponent(after, team) : nullptr;
}

// Each promo shown moves the breaks on to the list's next game.
const SCHEDULE_GAME* Overlay_GetCurrentPromoRecord() {
  const int32_t i = Overlay_GetGamePromo().shown_count;
  // The list holds three games, so the count of promos shown is a valid index only from 0 to 2.
  return i >= 0 && i < 3 ? static_cast<const SCHEDULE_GAME*>(OSL::Subjects().promo_games[i]) : nullptr;
}
const SCHEDULE_GAME* Overlay_GetFeaturedGame1() { return static_cast<const SCHEDULE_GAME*>(OSL::Subjects().featured_games[0]); }
const SCHEDULE_GAME* Overlay_GetFeaturedGame2() { return static_cast<const SCHEDULE_GAME*>(OSL::Subjects().featured_games[1]); }
const SCHEDULE_GAME* Overlay_GetFeaturedGame3() { return static_cast<const SCHEDULE_GAME*>(OSL::Subjects().featured_games[2]); }

const TRADEHISTORYDATA* Overlay_FindNotableRecord(const TEAMDATA* team, int32_t* slot, const PLAYERDATA** player) {
  return OSL::FindNotable(team, slot, player, false);
}
const TRADEHISTORYDATA* Overlay_FindNotableRecordAny(const TEAMDATA* team, int32_t* slot,
                                                     const PLAYERDATA** player) {
  return OSL::FindNotable(team, slot, player, true);
}
const TRADEHISTORYDATA* Overlay_GetNotableRecord(const TEAMDATA* team, int32_t* slot, const PLAYERDATA** player) {
  return OSL::Stored(OSL::Subjects().notable, team, slot, player);
}
const TRADEHISTORYDATA* Overlay_GetNotableRecordAny(const TEAMDATA* team, int32_t* slot,
                                                    const PLAYERDATA** player) {
  return OSL::Stored(OSL::Subjects().notable_any, team, slot, player);
}

int32_t Overlay_IsPlayoffTeam(const TEAMDATA* team) {
  const int32_t side = OSL::MatchSide(team);
  // Beyond being one of the match's teams, the side must have a set-up team and a schedule must
  // exist before the seeds are read.
  if (side < 0 || !(side == 0 ? GameMode_GetHomeTeam() : GameMode_GetAwayTeam()) || !RosterData_HasSchedule())
    return 0;
  for (int32_t half = 0; half < 2; ++half)
    for (int32_t p = 0; p < 8; ++p)
      if (OSL::SameTeam(GameMode_GetSeedTeam(0, half, p), team)) return 1;
  return 0;
}

int32_t Overlay_GetSeriesWins(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  const GAMEMODE_BRACKET_SERIES* s = OSL::SeriesOf(game, team);
  if (!s) return 0;
  // SeriesOf has already proved that the team is A or B, so failing the test for A settles it as
  // B. A game outside any series gives 0, the same as a series without a win yet.
  return OSL::SameTeam(GameMode_GetSeriesTeamA(s), team) ? GameMode_GetSeriesTeamAWins(s)
                                                         : GameMode_GetSeriesTeamBWins(s);
}
int32_t Overlay_GetSeriesLosses(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  const GAMEMODE_BRACKET_SERIES* s = OSL::SeriesOf(game, team);
  if (!s) return 0;
  // The mirror of the wins: a team's losses are the wins of the other side, so A reads B's count
  // and B reads A's.
  return OSL::SameTeam(GameMode_GetSeriesTeamA(s), team) ? GameMode_GetSeriesTeamBWins(s)
                                                         : GameMode_GetSeriesTeamAWins(s);
}
int32_t Overlay_IsMatchPlayoffTeam(const TEAMDATA* team) { return Overlay_IsPlayoffTeam(team); }
// With no current scheduled game, the null passes down to SeriesOf and the answer is 0.
int32_t Overlay_GetCurrentSeriesWins(const TEAMDATA* team) {
  return Overlay_GetSeriesWins(RosterData_GetCurrentScheduledGame(), team);
}
int32_t Overlay_GetCurrentSeriesLosses(const TEAMDATA* team) {
  return Overlay_GetSeriesLosses(RosterData_GetCurrentScheduledGame(), team);
}
