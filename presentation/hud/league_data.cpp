/*
 * Ranks the day's other league games by newsworthiness for the HUD's around-the-league panels, and
 * gathers the weekly and monthly award winners with their figures. Presentation_BeginLeagueData
 * opens the block and asks for the logos. The build then scores the day's games, keeps the best
 * and splits them into a featured group and a paged list, which the getters read through shared
 * cursors (game index, list page, list flag). The awards have a state of their own: a period is
 * worked out first, the load fills both sides for that period, and the HUD getters at the end
 * answer from the result. Calls that may be unavailable go through a service table whose empty
 * entries are tested before use.
 */
#include "presentation/hud/league_data.h"

#include <cstdio>
#include <cstdlib>

#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "engine/text/format.h"
#include "engine/util/sort.h"
#include "league/game_mode/season/living_season.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/records/teams/team_season_record.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "league/schedule/scoreboard.h"
#include "league/season/awards.h"
#include "presentation/hud/league_materials.h"
#include "presentation/overlay/stat_subjects.h"
#include "stats/context/stat_context.h"
#include "stats/ranking/stat_ranking.h"

// Indexed by criterion number, so criterion 0 adds 1 and criterion 8 adds 9. Criterion 9 weighs 0:
// it can be tested but never moves a game's score.
const float LEAGUE_CRITERION_WEIGHTS[LEAGUE_DATA_CRITERIA] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
// Indexed by BoxStatus, 0 to 3. A game with no box counts as status 0 and gets 1.5; status 1
// doubles the sum and status 3 wipes it out.
const float LEAGUE_STATUS_FACTORS[4] = {1.5f, 2.0f, 1.0f, 0.0f};
// Indexed by the number of games kept, 0 to 14. Up to three games are all featured; from four on
// two are featured and the rest go to the list.
const int32_t LEAGUE_FEATURED_COUNTS[LEAGUE_DATA_TABLE_ROWS] = {0, 1, 2, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
// Indexed by the number of list games, and each row adds up to its own index: row 7 is 4 + 3, row
// 12 is 4 + 4 + 4. PageFirst depends on this, since a page starts where the sizes before it end.
const int32_t LEAGUE_PAGE_SIZES[LEAGUE_DATA_TABLE_ROWS][LEAGUE_DATA_PAGES] = {
    {0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}, {3, 2, 0, 0}, {3, 3, 0, 0}, {4, 3, 0, 0},
    {3, 3, 2, 0}, {3, 3, 3, 0}, {4, 4, 2, 0}, {4, 4, 3, 0}, {4, 4, 4, 0}, {4, 4, 3, 2}, {4, 4, 3, 3},
};

namespace league_data_local {

// The margins, streaks and score floor below are compared strictly: a margin of 2 is close and 3
// is not, 31 is a blow-out and 30 is not, a streak must reach 6 or 11, and a score of 69 is under
// the floor.
constexpr int32_t kCloseMargin = 3;
constexpr int32_t kBlowOutMargin = 30;
constexpr int32_t kUpsetLead = 10;
constexpr int32_t kUpsetTrail = 5;
// The leader's win percentage may be at most a fifth of the trailing team's for the result to
// count as an upset.
constexpr float kUpsetFactor = 0.2f;
constexpr int32_t kStreak = 5;
constexpr int32_t kLongStreak = 10;
constexpr int32_t kScoreFloor = 70;
constexpr int32_t kFinal = 2;
constexpr int32_t kUnrankedCategory = 3;
// Stands in for the conference position of a null team or one whose seed is not positive.
constexpr int32_t kUnknownPosition = 16;
constexpr int32_t kUsers = 10;

// Held by value; each entry may be null and is tested where it is called.
LEAGUE_DATA_SERVICES services;

struct ENTRY {
  const SCHEDULE_GAME* game;
  float score;
};

// State of one started session, reset as a whole at begin and end. In entries, the first
// `featured` games are the featured ones and those from there up to `count` are the list. page_row
// is the list's length and picks the row of LEAGUE_PAGE_SIZES, so count, featured and page_row
// must change together.
struct BLOCK {
  int32_t started, ready, logos_requested, logos_loaded;
  const SCHEDULE_GAME* current;
  const TEAMDATA* user_teams[2];  // home side's, away side's
  ENTRY entries[LEAGUE_DATA_MAX_GAMES];
  int32_t count;
  int32_t featured;
  int32_t page_row;
};
BLOCK block;
// -1 until a featured game has been chosen; the current-game getter reads that as the first one.
int32_t game_index = -1;
int32_t list_page = 0;
// When set, the current game is the list's highest scorer instead of the featured game at
// game_index.
int32_t list_active = 0;

struct BEST_GAME {
  const SCHEDULE_GAME* game;
  int32_t points, stat108, stat16;
};
// The loaded award and its two sides. The period runs from start up to but not including end.
// values[side] follows the column order of the stat table for the kind. subjects holds a TEAMDATA
// for the coach kind and a PLAYERDATA for the others, so kind has to be checked before the pointer
// is cast.
struct AWARDS {
  int32_t enabled, loaded, kind;
  uint32_t start, end;
  float values[2][AWARD_STAT_COUNT];
  BEST_GAME best[2];
  const void* subjects[2];
};
AWARDS awards;

// The stats each award record stores, in its order: the player awards'
// and the coach award's; those read times 100 are marked.
constexpr int32_t kPlayerAwardStats[AWARD_STAT_COUNT] = {114, 121, 117, 109, 122, 123};
// Presentation_FormatAwardValue reads columns 0 and 5 as the wins and losses pair, so 74 and 75
// must keep those places.
constexpr int32_t kCoachAwardStats[AWARD_STAT_COUNT] = {74, 114, 109, 183, 147, 75};
// Marks by column, not by stat number; a change in the order of the stat table needs the same
// change here.
constexpr bool kPlayerAwardPercent[AWARD_STAT_COUNT] = {false, false, false, true, false, false};
constexpr bool kCoachAwardPercent[AWARD_STAT_COUNT] = {false, false, true, true, false, false};
constexpr int32_t kCoachKind = 3;
// The context's combine and selection of the period scope: player values
// averaged over his games, team values summed; the games between the dates.
constexpr int32_t kPlayerCombine = 3;
constexpr int32_t kTeamCombine = 1;
constexpr int32_t kDateRange = 4;

const int32_t* AwardStats(int32_t kind) { return kind == kCoachKind ? kCoachAwardStats : kPlayerAwardStats; }

// Reads the period from `awards`, so start and end must be set before the call. Kind 1 takes a
// player and kind 2 a team. A value the stat context cannot give becomes 0.
float PeriodValue(int32_t kind, const void* object, int32_t stat, int32_t combine) {
  StatContext c;
  Stats_InitContext(&c);
  c.kind = kind;
  c.object = object;
  c.stat_id = stat;
  c.start_date = awards.start;
  c.end_date = awards.end;
  c.combine = combine;
  c.selection = kDateRange;
  float v = 0.0f;
  return Stats_GetContextValue(&c, &v) ? v : 0.0f;
}

// Fills the six columns first, then walks the whole schedule for the best game. A player without a
// team keeps his values but gets no best game.
void FillPlayerAward(int32_t side, const PLAYERDATA* player) {
  for (int32_t i = 0; i < AWARD_STAT_COUNT; ++i)
    awards.values[side][i] = PeriodValue(1, player, kPlayerAwardStats[i], kPlayerCombine) *
                             (kPlayerAwardPercent[i] ? 100.0f : 1.0f);
  // His best game of the period: the largest points + 108 + 16 among his
  // team's games between the dates (the first of equal sums).
  const TEAMDATA* team = Overlay_GetTeamOfObject(player);
  if (!team) return;
  BEST_GAME best{};
  // Below any sum of zero or more, so a game in which all three figures are 0 can still be taken
  // when nothing better follows.
  int32_t best_sum = -1;
  for (const SCHEDULE_GAME* g = RosterData_GetFirstScheduledGame(); g; g = RosterData_GetNextGame(g)) {
    const uint32_t date = RosterData_GetGameDate(g);
    // The end date is exclusive: a game on the period's end day belongs to the next period.
    if (date < awards.start || date >= awards.end) continue;
    const TEAMDATA* t0 = RosterData_GetGameTeam0(g);
    const TEAMDATA* t1 = RosterData_GetGameTeam1(g);
    // Teams are matched by id, not by pointer, and a missing team on either side is passed over.
    if (!(t0 && t0->team_id == team->team_id) && !(t1 && t1->team_id == team->team_id)) continue;
    const int32_t points = static_cast<int32_t>(RosterData_GetPlayerGameValue(g, player, 55));
    const int32_t s108 = static_cast<int32_t>(RosterData_GetPlayerGameValue(g, player, 108));
    const int32_t s16 = static_cast<int32_t>(RosterData_GetPlayerGameValue(g, player, 16));
    // The strict comparison keeps the earlier game in schedule order when two sums are equal.
    if (points + s108 + s16 > best_sum) {
      best_sum = points + s108 + s16;
      best = BEST_GAME{g, points, s108, s16};
    }
  }
  awards.best[side] = best;
}

// Coaches are measured by their team's summed figures and have no best game; awards.best keeps the
// cleared entry from the load.
void FillCoachAward(int32_t side, const TEAMDATA* team) {
  for (int32_t i = 0; i < AWARD_STAT_COUNT; ++i)
    awards.values[side][i] =
        PeriodValue(2, team, kCoachAwardStats[i], kTeamCombine) * (kCoachAwardPercent[i] ? 100.0f : 1.0f);
}

const SCOREBOARD_ENTRY* Box(const SCHEDULE_GAME* game) { return game ? RosterData_GetLiveGameRecord(game) : nullptr; }
// Folds a missing box and any state outside 0 to 3 into 0, which keeps the result a valid index
// into LEAGUE_STATUS_FACTORS.
int32_t BoxStatus(const SCHEDULE_GAME* game) {
  const SCOREBOARD_ENTRY* box = Box(game);
  const int32_t s = box ? RosterData_GetScoreboardState(box) : 0;
  return s >= 0 && s <= 3 ? s : 0;
}
int32_t IsFinal(const SCHEDULE_GAME* game) { return RosterData_GetGameStatus(game) == kFinal; }

// Team 0's score less team 1's, so a positive margin means team 0 leads. Final games use the
// schedule's scores, games in box state 1 or 2 the scoreboard totals; with neither the margin is
// 0.
int32_t Margin(const SCHEDULE_GAME* game) {
  if (IsFinal(game)) return RosterData_GetGameScore(game, 0) - RosterData_GetGameScore(game, 1);
  const SCOREBOARD_ENTRY* box = Box(game);
  const int32_t status = BoxStatus(game);
  if (box && (status == 1 || status == 2))
    return RosterData_GetScoreboardTotal(box, 0) - RosterData_GetScoreboardTotal(box, 1);
  return 0;
}

const TEAMDATA* Rival(const TEAMDATA* team) {
  return team && services.RosterRecord_GetTeamRival ? services.RosterRecord_GetTeamRival(team) : nullptr;
}
float WinPercentage(const TEAMDATA* team) {
  return GameMode_GetTeamWinPercentage(team);
}
// The division is the four-bit field at bits 23 to 26 of word756; -1 for a null team cannot equal
// any stored value.
int32_t Division(const TEAMDATA* team) { return team ? static_cast<int32_t>((team->word756 >> 23) & 0xFu) : -1; }
int32_t ConferencePosition(const TEAMDATA* team) {
  int32_t seed = 0, tied = 0;
  if (!team) return kUnknownPosition;
  RosterRecord_GetConferenceSeed(team, &seed, &tied);
  return seed > 0 ? seed : kUnknownPosition;
}

// Compares team pointers across both sides of both games. Null teams are left out, so two games
// that each lack a team do not match on that.
int32_t SharesTeam(const SCHEDULE_GAME* a, const SCHEDULE_GAME* b) {
  const TEAMDATA* a0 = RosterData_GetGameTeam0(a);
  const TEAMDATA* a1 = RosterData_GetGameTeam1(a);
  const TEAMDATA* b0 = RosterData_GetGameTeam0(b);
  const TEAMDATA* b1 = RosterData_GetGameTeam1(b);
  return (a0 && (a0 == b0 || a0 == b1)) || (a1 && (a1 == b0 || a1 == b1)) ? 1 : 0;
}

int CompareScore(const void* x, const void* y) {
  const float a = static_cast<const ENTRY*>(x)->score, b = static_cast<const ENTRY*>(y)->score;
  return a < b ? -1 : a > b ? 1 : 0;
}
int CompareDate(const void* x, const void* y) {
  const uint32_t a = RosterData_GetGameDate(static_cast<const ENTRY*>(x)->game);
  const uint32_t b = RosterData_GetGameDate(static_cast<const ENTRY*>(y)->game);
  return a < b ? -1 : a > b ? 1 : 0;
}

// Clamps the row so that the page table is never read out of bounds, whatever page_row holds.
int32_t PageRow() {
  const int32_t r = block.page_row;
  return r < 0 ? 0 : r >= LEAGUE_DATA_TABLE_ROWS ? LEAGUE_DATA_TABLE_ROWS - 1 : r;
}

// Highest score in the range, the first one on a tie. The range is cut at block.count, and an
// empty range gives null.
const SCHEDULE_GAME* BestOf(int32_t first, int32_t count) {
  const ENTRY* best = nullptr;
  for (int32_t i = first; i < first + count && i < block.count; ++i)
    if (!best || block.entries[i].score > best->score) best = &block.entries[i];
  return best ? best->game : nullptr;
}

// Index in entries of a page's first game. With nine games, two are featured and row 7 is {4, 3}:
// page 0 starts at 2, page 1 at 6 and page 2 at 9, which is the end.
int32_t PageFirst(int32_t page) {
  int32_t first = block.featured;
  for (int32_t p = 0; p < page && p < LEAGUE_DATA_PAGES; ++p) first += LEAGUE_PAGE_SIZES[PageRow()][p];
  return first;
}

}  // namespace league_data_local

namespace LDL = league_data_local;

// Copies the table, so the caller's may go away afterwards; null empties every entry.
void Presentation_SetLeagueDataServices(const LEAGUE_DATA_SERVICES* s) { LDL::services = s ? *s : LEAGUE_DATA_SERVICES{}; }
const LEAGUE_DATA_SERVICES& Presentation_GetLeagueDataServices() { return LDL::services; }

// ---- lifecycle ----

void Presentation_BeginLeagueData() {
  // Does nothing without a schedule, or when a session is already open, so a repeated begin
  // neither clears the list nor asks for the logos twice.
  if (!RosterData_HasSchedule() || LDL::block.started || LDL::block.logos_requested) return;
  LDL::block = LDL::BLOCK{};
  LDL::game_index = -1;
  LDL::list_page = 0;
  LDL::block.started = 1;
  LDL::block.ready = 1;
  LDL::block.current = RosterData_GetCurrentScheduledGame();
  RosterData_UpdateScoreboard(0);
  // The load may complete inside the request.
  LDL::block.logos_requested = 1;
  // The request flag is raised before this call because the callback ignores a load nobody has
  // asked for. When there is no service or the request is refused, the flag is dropped again, and
  // the end then has nothing to release.
  if (!LDL::services.AcquireLogos || !LDL::services.AcquireLogos(Presentation_OnLeagueLogosLoaded))
    LDL::block.logos_requested = 0;
  UI_SYSTEM::AddMaterialCallbackHandler(VelkoMenu_GetUiSystem(), Presentation_GetLeagueMaterialHandler());
}

void Presentation_OnLeagueLogosLoaded() {
  // A load that completes after Presentation_EndLeagueData finds the flag cleared and is ignored.
  if (LDL::block.logos_requested) LDL::block.logos_loaded = 1;
}

void Presentation_EndLeagueData() {
  if (!LDL::block.started) return;
  VelkoMenu_RemoveUiHandler(Presentation_GetLeagueMaterialHandler());
  // Must run before the block is cleared, because logos_requested is the record that there is
  // something to release.
  if (LDL::block.logos_requested && LDL::services.ReleaseLogos) LDL::services.ReleaseLogos();
  LDL::block = LDL::BLOCK{};
  LDL::game_index = -1;
  LDL::list_page = 0;
  LDL::list_active = 0;
}

int32_t Presentation_IsLeagueDataStarted() { return LDL::block.started; }

// ---- the list ----

int32_t Presentation_TestLeagueCriterion(const SCHEDULE_GAME* game, int32_t criterion) {
  const TEAMDATA* one = RosterData_GetGameTeam0(game);
  const TEAMDATA* two = RosterData_GetGameTeam1(game);
  const int32_t margin = LDL::Margin(game);
  const int32_t final_game = LDL::IsFinal(game);
  const TEAMDATA* const* users = LDL::block.user_teams;
  // Tries both user teams against both teams of the game. The user team is known to be non-null
  // when `same` runs, but the game's team may be null, so the predicates test their second
  // argument.
  const auto user_shares = [&](auto same) {
    for (const TEAMDATA* u : {users[0], users[1]})
      if (u && (same(u, one) || same(u, two))) return 1;
    return 0;
  };
  const TEAMDATA* loser = final_game ? RosterData_GetGameLoser(game) : nullptr;
  switch (criterion) {
    case 0:
      // Either team naming the other as its rival is enough; the relation need not be mutual.
      return (one && LDL::Rival(one) == two) || (two && LDL::Rival(two) == one) ? 1 : 0;
    case 1:
      for (const TEAMDATA* u : {users[0], users[1]}) {
        const TEAMDATA* rival = LDL::Rival(u);
        if (rival && (rival == one || rival == two)) return 1;
      }
      return 0;
    case 2:
      // A final game that carries the schedule's mark counts as close whatever its margin.
      return std::abs(margin) < LDL::kCloseMargin || (final_game && RosterData_IsGameMarked(game)) ? 1 : 0;
    case 3:
      return std::abs(margin) > LDL::kBlowOutMargin ? 1 : 0;
    case 4:
      if (!final_game && LDL::BoxStatus(game) != 2) return 0;
      // The two directions differ: team 0 must lead by 11 or more, team 1 by 6 or more. The
      // percentage test is a ratio, so if the trailing team stands at 0.75, the leader must be at
      // 0.15 or less.
      return (margin > LDL::kUpsetLead && LDL::WinPercentage(two) * LDL::kUpsetFactor >= LDL::WinPercentage(one)) ||
                     (margin < -LDL::kUpsetTrail &&
                      LDL::WinPercentage(one) * LDL::kUpsetFactor >= LDL::WinPercentage(two))
                 ? 1
                 : 0;
    case 5:
      if (RosterData_IsGameKind1(game) || !one || !two) return 0;
      if (RosterRecord_GetTeamConference(one) != RosterRecord_GetTeamConference(two)) return 0;
      // Neighbours in the same conference: positions 4 and 5 pass, 4 and 6 do not.
      return std::abs(LDL::ConferencePosition(one) - LDL::ConferencePosition(two)) <= 1 ? 1 : 0;
    case 6:
      return user_shares([](const TEAMDATA* a, const TEAMDATA* b) {
        return b && LDL::Division(a) == LDL::Division(b);
      });
    case 7:
      return user_shares([](const TEAMDATA* a, const TEAMDATA* b) {
        return b && RosterRecord_GetTeamConference(a) == RosterRecord_GetTeamConference(b);
      });
    case 8: {
      // With a known loser its streak decides alone. Otherwise the team behind on the scoreboard
      // is used, in box state 2 only, and a level score has no such team.
      if (loser) return RosterRecord_GetTeamStreak(loser) > LDL::kStreak ? 1 : 0;
      const SCOREBOARD_ENTRY* box = LDL::Box(game);
      if (!box || LDL::BoxStatus(game) != 2) return 0;
      const int32_t a = RosterData_GetScoreboardTotal(box, 0), b = RosterData_GetScoreboardTotal(box, 1);
      if (a == b) return 0;
      const TEAMDATA* behind = a < b ? one : two;
      return behind && RosterRecord_GetTeamStreak(behind) > LDL::kStreak ? 1 : 0;
    }
    case 9:
      if (!final_game) return 0;
      return (loser && RosterRecord_GetTeamStreak(loser) > LDL::kLongStreak) ||
                     RosterData_GetGameScore(game, 0) < LDL::kScoreFloor ||
                     RosterData_GetGameScore(game, 1) < LDL::kScoreFloor
                 ? 1
                 : 0;
    default:
      return 0;
  }
}

// Adds the weights of the criteria met, then multiplies by the status factor. A rivalry (1) with a
// close score (3) in box status 1 gives 4 x 2.0 = 8.
float Presentation_ScoreLeagueGame(const SCHEDULE_GAME* game) {
  float sum = 0.0f;
  for (int32_t c = 0; c < LEAGUE_DATA_CRITERIA; ++c)
    if (Presentation_TestLeagueCriterion(game, c)) sum += LEAGUE_CRITERION_WEIGHTS[c];
  return sum * LEAGUE_STATUS_FACTORS[LDL::BoxStatus(game)];
}

// Collects, scores, cuts and orders the day's games. The counts are zeroed first, so each early
// return leaves an empty list, not a stale one.
void Presentation_BuildAroundTheLeague() {
  LDL::BLOCK& b = LDL::block;
  b.count = 0;
  b.featured = 0;
  b.page_row = 0;
  const SCHEDULE_GAME* g0 = RosterData_GetCurrentScheduledGame();
  b.current = g0;
  if (!g0 || !RosterData_HasSchedule()) return;
  // Every other eligible game of the day. The tables stop at 14 games: a
  // longer day is ranked whole by newsworthiness and its best 14 kept.
  constexpr int32_t kDayMax = 64;
  LDL::ENTRY day[kDayMax];
  int32_t found = 0;
  const uint32_t date = RosterData_GetGameDate(g0);
  const int32_t n = RosterData_CountGamesOfDay(date);
  for (int32_t i = 0; i < n && found < kDayMax; ++i) {
    const SCHEDULE_GAME* g = RosterData_GetGameOfDay(date, i);
    if (!g) return;
    // Games involving either team of the current game are left out along with the game itself.
    if (g == g0 || LDL::SharesTeam(g, g0)) continue;
    // The category is the game's event kind (flags bits 2-3).
    if (RosterData_GetGameEvent(g) == LDL::kUnrankedCategory) continue;
    day[found++] = LDL::ENTRY{g, 0.0f};
  }
  b.user_teams[0] = b.user_teams[1] = nullptr;
  // Finds which sides of the current game have a user: side 1 stands for team 0 and side 2 for
  // team 1. The search ends once both are known. This must come before the scoring loop, which
  // reads user_teams through the criteria.
  for (int32_t u = 0; u < LDL::kUsers && !(b.user_teams[0] && b.user_teams[1]); ++u) {
    const int32_t side = GameMode_GetUserSide(u);
    if (side == 1 && !b.user_teams[0]) b.user_teams[0] = RosterData_GetGameTeam0(g0);
    if (side == 2 && !b.user_teams[1]) b.user_teams[1] = RosterData_GetGameTeam1(g0);
  }
  for (int32_t i = 0; i < found; ++i) day[i].score = Presentation_ScoreLeagueGame(day[i].game);
  // The cut below keeps the front of the array, so the highest scores have to come first here.
  Util_ShellSort(day, found, sizeof(LDL::ENTRY), LDL::CompareScore, 1);
  b.count = found < LEAGUE_DATA_TABLE_ROWS ? found : LEAGUE_DATA_TABLE_ROWS - 1;
  for (int32_t i = 0; i < b.count; ++i) b.entries[i] = day[i];
  b.featured = LEAGUE_FEATURED_COUNTS[b.count];
  // Puts the games that survived the cut in date order. It has to follow the cut, which relies on
  // score order. Each entry carries its score along, so BestOf can still find the top game. Nine
  // games found end as count 9, featured 2 and page_row 7.
  Util_ShellSort(b.entries, b.count, sizeof(LDL::ENTRY), LDL::CompareDate, 0);
  b.page_row = b.count - b.featured;
}

void Presentation_RebuildAroundTheLeague() { Presentation_BuildAroundTheLeague(); }

// Two conditions: the session has begun, and the scoreboard reports that it is ready.
int32_t Presentation_IsLeagueDataReady() { return LDL::block.ready && RosterData_IsScoreboardReady() ? 1 : 0; }

// More than a test: it builds the list when the list is empty. On a day with no eligible games the
// count stays 0 and the build runs again at each call.
int32_t Presentation_HasLeagueHighlights() {
  if (!RosterData_GetCurrentScheduledGame() || GameMode_GetPlayType() == 2 || !LDL::block.ready) return 0;
  if (!RosterData_IsScoreboardReady()) return 0;
  if (LDL::block.count == 0) Presentation_BuildAroundTheLeague();
  return LDL::block.count > 0 ? 1 : 0;
}

// Builds again even when the list is already filled, which renews the scores and the selection
// from the current scoreboard. Presentation_HasLeagueHighlights leaves a filled list as it is.
void Presentation_PreparePlayerComparison() {
  if (RosterData_HasSchedule() && LDL::block.started && LDL::block.ready && RosterData_IsScoreboardReady())
    Presentation_BuildAroundTheLeague();
}

// ---- getters ----

int32_t Presentation_GetLeagueGameCount() { return LDL::block.featured; }
int32_t Presentation_GetLeagueListCount() { return LDL::block.count - LDL::block.featured; }
int32_t Presentation_GetLeagueEntryCount() { return LDL::block.count; }
const SCHEDULE_GAME* Presentation_GetLeagueEntry(int32_t i) {
  return i >= 0 && i < LDL::block.count ? LDL::block.entries[i].game : nullptr;
}
float Presentation_GetLeagueGameScore(int32_t i) {
  return i >= 0 && i < LDL::block.count ? LDL::block.entries[i].score : 0.0f;
}
// Covers the featured part only; Presentation_GetLeagueEntry reaches the list games too.
const SCHEDULE_GAME* Presentation_GetLeagueGame(int32_t i) {
  return i >= 0 && i < LDL::block.featured ? LDL::block.entries[i].game : nullptr;
}
int32_t Presentation_HasNextLeagueGame() {
  // The highlights test comes first because it may build the list that `featured` is then read
  // from.
  return Presentation_HasLeagueHighlights() && LDL::block.featured > 0 && LDL::game_index < LDL::block.featured ? 1
                                                                                                                : 0;
}
const SCHEDULE_GAME* Presentation_GetCurrentLeagueGame() {
  if (LDL::list_active) return Presentation_GetBestLeagueListGame();
  return Presentation_GetLeagueGame(LDL::game_index < 0 ? 0 : LDL::game_index);
}
int32_t Presentation_HasLeagueListEntries() {
  return Presentation_HasLeagueHighlights() && LDL::block.count - LDL::block.featured > 0 ? 1 : 0;
}
// Answers the page's number of games, not just 1; a page that is out of range or empty gives 0.
int32_t Presentation_HasLeagueListPage(int32_t page) {
  return page >= 0 && page < LEAGUE_DATA_PAGES ? LEAGUE_PAGE_SIZES[LDL::PageRow()][page] : 0;
}
int32_t Presentation_GetLeagueListPageSize(int32_t page) { return page > 3 ? 0 : Presentation_HasLeagueListPage(page); }
int32_t Presentation_GetLeagueListPageCount() {
  // Pages fill from the front, so the first empty one gives the count. Three are enough: the build
  // keeps at most 14 games and features two of them, which leaves 12 for the list, and the
  // four-page rows start at 13.
  for (int32_t p = 0; p < 3; ++p)
    if (Presentation_GetLeagueListPageSize(p) == 0) return p;
  return 3;
}
// j is checked against the end of all entries, not of the page, so a j past the page runs on into
// the next one. Presentation_GetLeagueListEntry adds the page check for the current page.
const SCHEDULE_GAME* Presentation_GetLeagueListPageEntry(int32_t j, int32_t page) {
  const int32_t i = LDL::PageFirst(page) + j;
  return j >= 0 && i < LDL::block.count ? LDL::block.entries[i].game : nullptr;
}
const SCHEDULE_GAME* Presentation_GetLeagueListEntry(int32_t j) {
  if (j < 0 || j >= Presentation_GetLeagueListPageSize(LDL::list_page)) return nullptr;
  return Presentation_GetLeagueListPageEntry(j, LDL::list_page);
}
const SCHEDULE_GAME* Presentation_GetBestLeagueListGame() {
  return LDL::BestOf(LDL::block.featured, LDL::block.count - LDL::block.featured);
}
const SCHEDULE_GAME* Presentation_GetBestLeagueListPageGame(int32_t page) {
  return LDL::BestOf(LDL::PageFirst(page), Presentation_GetLeagueListPageSize(page));
}
const SCHEDULE_GAME* Presentation_GetBestLeagueListCurrentPageGame() {
  return Presentation_GetBestLeagueListPageGame(LDL::list_page);
}
int32_t Presentation_GetLeagueGameKind(const SCHEDULE_GAME* game) { return game ? LDL::BoxStatus(game) : 0; }
int32_t Presentation_GetLeagueGameClock(const SCHEDULE_GAME* game) {
  const SCOREBOARD_ENTRY* box = LDL::Box(game);
  // Whole seconds on the clock: 4 minutes 35 gives 275. Without a box it is 0.
  return box ? RosterData_GetScoreboardMinutes(box) * 60 + RosterData_GetScoreboardSeconds(box) : 0;
}
int32_t Presentation_GetLeagueGamePeriod(const SCHEDULE_GAME* game) {
  const SCOREBOARD_ENTRY* box = LDL::Box(game);
  return box ? RosterData_GetScoreboardPeriod(box) : 0;
}
const SCHEDULE_GAME* Presentation_GetHudCurrentGame() { return Presentation_GetCurrentLeagueGame(); }

const SCHEDULE_GAME* Presentation_GetTickerGame(int32_t n) {
  SCHEDULE* s = RosterData_GetSchedule();
  // Checked against the stored count and the array's capacity, so a bad count cannot lead past the
  // entries.
  if (!s || n < 0 || n >= s->scoreboard.count || n >= SCOREBOARD_MAX_ENTRIES) return nullptr;
  return RosterData_FindScheduledGame(&s->list, s->scoreboard.entries[n].key);
}

const PLAYERDATA* Presentation_GetLeagueGameStar(const SCHEDULE_GAME* game) {
  const SCOREBOARD_ENTRY* box = LDL::Box(game);
  if (!box || LDL::BoxStatus(game) == 0) return nullptr;
  if (LDL::IsFinal(game) && LDL::BoxStatus(game) == LDL::kFinal) {
    // A finished game: its top scorer over both sides' lines.
    PLAYERDATA* top = nullptr;
    RosterData_GetBestLine(game, 55, &top, nullptr);
    return top;
  }
  // The scoreboard's top scorer of the side with more points.
  const int32_t side = RosterData_GetScoreboardTotal(box, 0) > RosterData_GetScoreboardTotal(box, 1) ? 0 : 1;
  return RosterData_GetScoreboardScorer(box, side);
}

// The source follows the game's progress: the team's leading player before the start, the side's
// best line by stat 55 once final, and the scoreboard's scorer in between.
const PLAYERDATA* Presentation_GetLeagueGamePlayer(const SCHEDULE_GAME* game, int32_t side) {
  if (!game || side < 0 || side > 1) return nullptr;
  const SCOREBOARD_ENTRY* box = LDL::Box(game);
  if (!box || LDL::BoxStatus(game) == 0) {
    // Not started: the side team's leader by stat 20 in scope 3.
    const TEAMDATA* team = side == 0 ? RosterData_GetGameTeam0(game) : RosterData_GetGameTeam1(game);
    return Stats_FindLeadingPlayer(1, team, 3, 20);
  }
  if (LDL::IsFinal(game)) {
    PLAYERDATA* leader = nullptr;
    RosterData_GetBestLineOfSide(game, side, 55, &leader, nullptr);
    return leader;
  }
  return RosterData_GetScoreboardScorer(box, side);
}

int32_t Presentation_GetLeagueGameIndex() { return LDL::game_index; }
void Presentation_SetLeagueGameIndex(int32_t index) { LDL::game_index = index; }
int32_t Presentation_GetLeagueListPage() { return LDL::list_page; }
void Presentation_SetLeagueListPage(int32_t page) { LDL::list_page = page; }
void Presentation_SetLeagueListActive(int32_t active) { LDL::list_active = active; }

// ---- logos ----

GFX_TEXTURE* Presentation_GetTeamLogo(const TEAMDATA* team) {
  if (!team || !LDL::block.logos_loaded || !LDL::services.FindLogoTexture) return nullptr;
  char16_t name[16];
  char narrow[16];
  std::snprintf(narrow, sizeof narrow, "logo%03d", static_cast<int>(team->team_id));
  int32_t i = 0;
  // Stops at 15 characters to leave room for the terminator.
  for (; narrow[i] && i < 15; ++i) name[i] = static_cast<char16_t>(narrow[i]);
  name[i] = 0;
  return LDL::services.FindLogoTexture(Util_HashWideString(name, KZHASH_NO_LIMIT));
}

// The textures found are not kept; the calls are made for the lookup itself.
void Presentation_LoadLeagueGameLogos(const SCHEDULE_GAME* game) {
  if (!game || !LDL::block.logos_loaded) return;
  Presentation_GetTeamLogo(RosterData_GetGameTeam0(game));
  Presentation_GetTeamLogo(RosterData_GetGameTeam1(game));
}

// ---- awards ----

int32_t Presentation_ComputeAwardPeriod(int32_t monthly, uint32_t* start, uint32_t* end) {
  // Leaves start and end untouched on failure, so callers set them to 0 beforehand.
  if (!GameMode_IsLivingSeasonGame()) return 0;
  const SCHEDULE* schedule = RosterData_GetSchedule();
  LEAGUE_DATE today = RosterData_GetDatePart(GameMode_GetLeagueDate());
  if (!monthly) {
    // Tests this week and the two before it for a side 0 award, stepping back after each miss.
    // After three misses the week before those is used without a test. The monthly branch does the
    // same with months.
    for (int32_t k = 0; k < 3 && !RosterData_GetWeeklyAward(schedule, 0, today); ++k)
      today = RosterData_SubtractWeek(today);
    *start = RosterData_NextDay(RosterData_GetWeekStart(today));
    *end = RosterData_NextDay(RosterData_GetWeekEnd(today));
  } else {
    LEAGUE_DATE first = RosterData_GetMonthStart(today);
    for (int32_t k = 0; k < 3 && !RosterData_GetMonthlyAwardA(schedule, 0, RosterData_GetDateMonth(first)); ++k)
      first = RosterData_PreviousMonth(first);
    *start = first;
    *end = RosterData_NextMonth(first);
  }
  return 1;
}

int32_t Presentation_WereAwardsSeen(int32_t monthly) {
  uint32_t start = 0, end = 0;
  // With no award period there is nothing to show, so the answer is "seen".
  if (!Presentation_ComputeAwardPeriod(monthly, &start, &end)) return 1;
  uint32_t smallest = 0xFFFFFFFFu;
  for (int32_t slot = 0; slot < LDL::kUsers; ++slot) {
    const uint32_t d = LDL::services.GetUserSlotAwardDate ? LDL::services.GetUserSlotAwardDate(slot, monthly) : 0;
    // The oldest date over the ten slots decides: one slot that has not seen this period makes the
    // awards unseen. Without the service each date is 0.
    if (d < smallest) smallest = d;
  }
  return smallest >= start ? 1 : 0;
}

void Presentation_MarkAwardsSeen(int32_t monthly) {
  uint32_t start = 0, end = 0;
  if (!Presentation_ComputeAwardPeriod(monthly, &start, &end) || !LDL::services.SetUserSlotAwardDate) return;
  // Stores the period's start, the same value Presentation_WereAwardsSeen compares against with
  // >=, so the period counts as seen from then on.
  for (int32_t slot = 0; slot < LDL::kUsers; ++slot) LDL::services.SetUserSlotAwardDate(slot, monthly, start);
}

void Presentation_InitAwards() {
  LDL::awards = LDL::AWARDS{};
  // Enabled when the weekly or the monthly awards, or both, are still unseen.
  LDL::awards.enabled = Presentation_WereAwardsSeen(0) && Presentation_WereAwardsSeen(1) ? 0 : 1;
}
void Presentation_ClearAwards() { LDL::awards = LDL::AWARDS{}; }

void Presentation_LoadAwards(int32_t kind) {
  uint32_t start = 0, end = 0;
  // Kind 0 uses the weekly period, kinds 1 and up the monthly one. If there is no period both
  // dates stay 0 and the load goes ahead with them.
  Presentation_ComputeAwardPeriod(kind >= 1 ? 1 : 0, &start, &end);
  Presentation_LoadAwardsOfPeriod(kind, start, end);
}

// Clears both sides before anything is looked up, so a side without a winner shows no data from
// the previous load.
void Presentation_LoadAwardsOfPeriod(int32_t kind, uint32_t start, uint32_t end) {
  LDL::AWARDS& a = LDL::awards;
  for (int32_t side = 0; side < 2; ++side) {
    a.subjects[side] = nullptr;
    a.best[side] = LDL::BEST_GAME{};
    for (float& v : a.values[side]) v = 0.0f;
  }
  // The period has to be stored before the fill functions run, because they read it from `awards`.
  a.start = start;
  a.end = end;
  a.kind = kind;
  // Set before the schedule check: loaded means that a load ran, not that winners were found.
  a.loaded = 1;
  const SCHEDULE* schedule = RosterData_GetSchedule();
  if (!schedule) return;
  const int32_t month = RosterData_GetDateMonth(start);
  for (int32_t side = 0; side < 2; ++side) {
    const PLAYERDATA* player = nullptr;
    switch (kind) {
      case 0:
        player = RosterData_GetWeeklyAward(schedule, side, start);
        break;
      case 1:
        player = RosterData_GetMonthlyAwardA(schedule, side, month);
        break;
      case 2:
        player = RosterData_GetMonthlyAwardC(schedule, side, month);
        break;
      case LDL::kCoachKind: {
        // The award names a staff record; its team is the one the record
        // belongs to in its own role.
        const COACHDATA* staff = RosterData_GetMonthlyStaffAward(schedule, side, month);
        const TEAMDATA* team =
            staff ? RosterData_FindTeamOfRecord(staff, RosterRecord_ReadField(staff, COACHDATA_ROLE), nullptr)
                  : nullptr;
        // The coach's subject is the team, and its figures are the team's. The `continue` after it
        // skips the player store below, which would otherwise overwrite the team with null.
        a.subjects[side] = team;
        if (team) LDL::FillCoachAward(side, team);
        continue;
      }
      default:
        continue;
    }
    a.subjects[side] = player;
    if (player) LDL::FillPlayerAward(side, player);
  }
}

int32_t Presentation_AreAwardsEnabled() { return LDL::awards.enabled; }
int32_t Presentation_AreAwardsLoaded() { return LDL::awards.loaded; }
uint32_t Presentation_GetAwardPeriodStart() { return LDL::awards.start; }
int32_t Presentation_GetAwardKind() { return LDL::awards.kind; }
// Null for the coach kind, whose subject is a team; Presentation_GetAwardCoach is the counterpart
// for that kind. Between them they keep the untyped pointer from being cast to the wrong record.
const PLAYERDATA* Presentation_GetAwardPlayer(int32_t side) {
  if (side < 0 || side > 1 || LDL::awards.kind == 3) return nullptr;
  return static_cast<const PLAYERDATA*>(LDL::awards.subjects[side]);
}
const TEAMDATA* Presentation_GetAwardCoach(int32_t side) {
  if (side < 0 || side > 1 || LDL::awards.kind != 3) return nullptr;
  return static_cast<const TEAMDATA*>(LDL::awards.subjects[side]);
}
const SCHEDULE_GAME* Presentation_GetAwardBestGame(int32_t side) {
  return side >= 0 && side < 2 ? LDL::awards.best[side].game : nullptr;
}
// Knows the three stats kept for the best game, 55, 108 and 16; any other gives 0.
int32_t Presentation_GetAwardBestGameValue(int32_t side, int32_t stat) {
  if (side < 0 || side > 1) return 0;
  const LDL::BEST_GAME& b = LDL::awards.best[side];
  return stat == 55 ? b.points : stat == 108 ? b.stat108 : stat == 16 ? b.stat16 : 0;
}
// Finds the stat's column in the table of the loaded kind. A stat that kind does not store gives
// 0, and the marked ones come back already multiplied by 100, so 0.48 reads as 48.
float Presentation_GetAwardStatValue(int32_t side, int32_t stat) {
  if (side < 0 || side > 1) return 0.0f;
  const int32_t* stats = LDL::AwardStats(LDL::awards.kind);
  for (int32_t i = 0; i < AWARD_STAT_COUNT; ++i)
    if (stats[i] == stat) return LDL::awards.values[side][i];
  return 0.0f;
}
void Presentation_FormatAwardValue(KZSTRINGBUFFER* text, int32_t side, int32_t column) {
  if (!text || side < 0 || side > 1 || column < 0 || column >= AWARD_STAT_COUNT) return;
  const float* values = LDL::awards.values[side];
  // The coach's first column shows two stored columns as one record: 12 in column 0 and 3 in
  // column 5 are written together as wins and losses.
  if (LDL::awards.kind == LDL::kCoachKind && column == 0) {
    // Wins and losses: stats 74 and 75 as whole numbers.
    int32_t record[2] = {static_cast<int32_t>(values[0]), static_cast<int32_t>(values[5])};
    FORMAT_ARGUMENT entries[2] = {{&record[0], &Util_WriteArgInt32}, {&record[1], &Util_WriteArgInt32}};
    FORMAT_ARGUMENT_LIST list{0, 2, entries};
    Util_GetLocalize().FormatString(text, AWARD_RECORD_TEXT, &list);
    return;
  }
  float value = values[column];
  FORMAT_ARGUMENT entry{&value, &Util_WriteArgFloat};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  Util_GetLocalize().FormatString(text, AWARD_NUMBER_TEXT, &list);
}

// ---- the HUD player components: the award panels' two sides ----

const void* Presentation_GetHudPlayerSubject(int32_t component, int32_t* active, int32_t* mode) {
  if (active) *active = LDL::awards.loaded;
  if (mode) *mode = LDL::awards.kind;
  if (!LDL::awards.loaded || component < 0 || component > 1) return nullptr;
  return LDL::awards.subjects[component];
}
// 0 means either nothing loaded or the weekly kind; the active flag of
// Presentation_GetHudPlayerSubject tells the two apart.
int32_t Presentation_GetHudMode() { return LDL::awards.loaded ? LDL::awards.kind : 0; }
int32_t Presentation_GetHudPlayerStat(int32_t component, int32_t stat) {
  return LDL::awards.loaded ? Presentation_GetAwardBestGameValue(component, stat) : 0;
}
void Presentation_FormatHudPlayerSlot(KZSTRINGBUFFER* text, int32_t component, int32_t slot) {
  // Without a subject the text is left untouched, so a missing winner does not show as a row of
  // zeros.
  if (LDL::awards.loaded && Presentation_GetHudPlayerSubject(component, nullptr, nullptr))
    Presentation_FormatAwardValue(text, component, slot);
}
const PLAYERDATA* Presentation_GetHudPlayer(int32_t component) {
  return LDL::awards.loaded ? Presentation_GetAwardPlayer(component) : nullptr;
}
const TEAMDATA* Presentation_GetHudPlayerTeam(int32_t component) {
  if (!LDL::awards.loaded) return nullptr;
  // For the coach kind the subject already is the team; for the others it is found through the
  // player.
  if (const TEAMDATA* coach = Presentation_GetAwardCoach(component)) return coach;
  const PLAYERDATA* player = Presentation_GetAwardPlayer(component);
  return player ? Overlay_GetTeamOfObject(player) : nullptr;
}
const SCHEDULE_GAME* Presentation_GetHudPlayerGame(int32_t component) {
  return LDL::awards.loaded ? Presentation_GetAwardBestGame(component) : nullptr;
}
int32_t Presentation_GetHudDates(uint32_t* first, uint32_t* last) {
  if (!LDL::awards.loaded || !LDL::awards.start) return 0;
  if (first) *first = LDL::awards.start;
  // Turns the exclusive end into the last day to show: a period ending on 1 April gives 31 March.
  // An end not after the start gives the start day itself.
  if (last) *last = LDL::awards.end > LDL::awards.start ? RosterData_PreviousDay(LDL::awards.end) : LDL::awards.start;
  return 1;
}
