/*
 * Picks league games for the broadcast to feature, finds the match's players in custom shoes dated
 * today, and chooses the segment a ranking row plays. Both game pickers start from the current
 * scheduled game and draw from the presentation's generator; the upcoming one first builds a team
 * strength table on its stack and looks up both teams of each game in it. Questions about featured
 * players, series and shoes go through a replaceable set of callbacks, with null entries handled
 * where they are used. The shoe search fills a shared table and sets the script global that the
 * shoe getters read, so it has to run before them.
 */
#include "presentation/overlay/subject_featured.h"

#include <initializer_list>

#include "engine/time/datetime.h"
#include "engine/util/sort.h"
#include "gameplay/players/order/match_teams.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "presentation/overlay/holidays.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/ranking_rows.h"
#include "script/bind/script_globals.h"
#include "stats/ranking/leader_tables.h"
#include "ui/layout/layout_items.h"
#include "league/game_mode/career/career_state.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_strength.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "league/schedule/schedule_block.h"
#include "presentation/overlay/game_links.h"
#include "presentation/overlay/overlay_schedule.h"
#include "presentation/overlay/presentation_random.h"

namespace subject_featured_local {

OVERLAY_FEATURED_SERVICES services;

int32_t TeamKind(const TEAMDATA* team) { return static_cast<int32_t>(team->word496 >> 26); }

// Matches by id, not by pointer. Null means the team is null, of a kind the table leaves out, or
// beyond the table's last row; callers drop such games.
const OVERLAY_TEAM_STRENGTH* RowOf(const OVERLAY_TEAM_STRENGTH* table, int32_t rows, const TEAMDATA* team) {
  if (!team) return nullptr;
  for (int32_t i = 0; i < rows; ++i)
    if (table[i].team_id != OVERLAY_NO_TEAM_ID && table[i].team_id == team->team_id) return &table[i];
  return nullptr;
}

// The day of a key or date (time and tag dropped).
uint32_t Day(uint32_t key) { return key & 0xFFFF0000u; }

// Overlay_FindNewShoePlayers fills slots 0 and 1 at most, so the remaining rows stay cleared. The
// player pointers are borrowed from the match's player lists.
OVERLAY_NEW_SHOE new_shoes[OVERLAY_NEW_SHOE_ROWS];

// A custom shoe made on the presentation's day: the shoe word's custom mark
// (bits 12-14) and an id of 1000 or more whose record is dated today. The
// record's date goes through the calendar so out-of-range fields carry as
// the editor's clock would.
int32_t NewShoeOf(const PLAYERDATA* player, LEAGUE_DATE today) {
  const uint32_t word = player->word152;
  const int32_t id = static_cast<int32_t>(word & 0xFFFu);
  // A word of 0x73E8 passes, with mark 7 and id 1000; 0x73E7 has the same mark but id 999 and is
  // refused.
  if (((word >> 12) & 7u) != 7u || id < 1000) return 0;
  if (!services.PlayerCreate_FindCustomShoe || !services.PlayerCreate_GetCustomShoeDate) return 0;
  const void* shoe = services.PlayerCreate_FindCustomShoe(id);
  if (!shoe) return 0;
  const LEAGUE_DATE made = services.PlayerCreate_GetCustomShoeDate(shoe);
  if (!RosterData_IsDateSet(made)) return 0;
  KZDATETIME ms = 0;
  // The calendar calls count days from 0, hence the 1 taken off here and added back in the
  // comparison below. A record dated the 31st of a 30-day month comes back as day 0 of the next
  // month and so matches a today of the 1st.
  Util_DateToMilliseconds(&ms, RosterData_GetDateYear(made), RosterData_GetDateMonth(made),
                          RosterData_GetDateDay(made) - 1, RosterData_GetDateHour(made), RosterData_GetDateMinute(made),
                          0, 0, 0);
  int32_t year = 0, month = 0, day = 0;
  Util_MillisecondsToDate(ms, &year, &month, &day, nullptr, nullptr, nullptr, nullptr, nullptr);
  const bool same = year == RosterData_GetDateYear(today) && month == RosterData_GetDateMonth(today) &&
                    day + 1 == RosterData_GetDateDay(today);
  // An accepted id is at least 1000, so 0 is free to mean that the shoe is not new.
  return same ? id : 0;
}

// Reads the player without a null test, so it may be called for filled slots only.
float Strength(const OVERLAY_NEW_SHOE& entry) { return RosterRecord_GetOverallFraction(entry.player); }
int CompareStrength(const void* earlier, const void* later) {
  const float a = Strength(*static_cast<const OVERLAY_NEW_SHOE*>(earlier));
  const float b = Strength(*static_cast<const OVERLAY_NEW_SHOE*>(later));
  return a < b ? -1 : a > b ? 1 : 0;
}

// The weaker of the two filled slots of that side (-1 when it has none).
int32_t WeakestOfSide(const int32_t sides[2], int32_t side) {
  int32_t weakest = -1;
  // An empty slot has side -1 and never matches, which keeps Strength away from a null player. On
  // equal strength the lower slot is returned.
  for (int32_t k = 0; k < 2; ++k)
    if (sides[k] == side && (weakest < 0 || Strength(new_shoes[k]) < Strength(new_shoes[weakest]))) weakest = k;
  return weakest;
}

// Whether the player's unique id is that of one of the subjects' players.
bool IsSubjectPlayer(const PLAYERDATA* player, std::initializer_list<int32_t> ids) {
  // The comparison is by unique id, so two separate records of the same player still match.
  // Subjects that resolve to null are passed over.
  for (int32_t id : ids)
    if (const auto* p = static_cast<const PLAYERDATA*>(Overlay_GetSubjectObject(id)); p && p->unique_id == player->unique_id)
      return true;
  return false;
}
bool IsSubjectTeam(const TEAMDATA* team, std::initializer_list<int32_t> ids) {
  for (int32_t id : ids)
    if (const auto* t = static_cast<const TEAMDATA*>(Overlay_GetSubjectValue(id)); t && t->team_id == team->team_id)
      return true;
  return false;
}

}  // namespace subject_featured_local

namespace SFEL = subject_featured_local;

// The set is copied, so the caller's struct need not outlive the call; null puts back a set with
// no callbacks.
void Overlay_SetFeaturedServices(const OVERLAY_FEATURED_SERVICES* services) {
  SFEL::services = services ? *services : OVERLAY_FEATURED_SERVICES{};
}

const OVERLAY_FEATURED_SERVICES& Overlay_GetFeaturedServices() { return SFEL::services; }

int32_t Overlay_FillTeamStrengthTable(OVERLAY_TEAM_STRENGTH* table, int32_t rows) {
  if (!table || rows <= 0) return 0;
  // Every row is reset first, because RowOf searches the whole table and tells unused rows by
  // OVERLAY_NO_TEAM_ID.
  for (int32_t i = 0; i < rows; ++i) table[i] = {nullptr, OVERLAY_NO_TEAM_ID, 0.0f, nullptr, 0};
  int32_t filled = 0;
  const int32_t teams = RosterData_GetTeamCount();
  // Skipped teams use up no row. The loop stops once the table is full, and teams after that point
  // get no row at all.
  for (int32_t t = 0; t < teams && filled < rows; ++t) {
    TEAMDATA* team = RosterData_GetTeam(t);
    if (!team || SFEL::TeamKind(team) != 0) continue;
    OVERLAY_TEAM_STRENGTH& row = table[filled++];
    row.team = team;
    row.team_id = team->team_id;
    row.strength = RosterRecord_GetTeamOverall(team);
    row.featured_player = SFEL::services.Overlay_GetTeamFeaturedPlayer
                              ? SFEL::services.Overlay_GetTeamFeaturedPlayer(team)
                              : nullptr;
    // The flag needs both a featured player and the callback's consent; without the callback it
    // stays 0 even though the player is recorded.
    row.featured_flag = row.featured_player && SFEL::services.Script_IsFeaturedPlayerShown &&
                                SFEL::services.Script_IsFeaturedPlayerShown(row.featured_player)
                            ? 1
                            : 0;
  }
  return filled;
}

void Overlay_PickFeaturedGames(int32_t count, const SCHEDULE_GAME** out) {
  const SCHEDULE_GAME* current = RosterData_GetCurrentScheduledGame();
  // Returning here leaves out untouched, so a caller that may have no current game must initialise
  // its slots.
  if (!current || !out) return;
  OVERLAY_TEAM_STRENGTH table[OVERLAY_STRENGTH_ROWS];
  Overlay_FillTeamStrengthTable(table, OVERLAY_STRENGTH_ROWS);
  // Stage 0 stands for a current game that is not of kind 3. The round test below then lets
  // through only games of round 1 or lower.
  const int32_t stage = RosterData_IsGameKind3(current) ? Overlay_GetPlayoffRound(current) : 0;
  const LEAGUE_DATE today = current->key;
  // Each slot scans the schedule again from the current game with new random draws. A game's score
  // therefore differs from slot to slot, and the slots are not a strict ranking.
  for (int32_t i = 0; i < count; ++i) {
    const SCHEDULE_GAME* kept = nullptr;
    float kept_score = 0.0f;
    const SCHEDULE_GAME* g = RosterData_GetNextGame(current);
    // The cap counts every game stepped over, including those rejected by a continue, so it bounds
    // the work and not the number of candidates.
    for (int32_t examined = 0; g && examined < OVERLAY_FEATURE_SCAN; ++examined, g = RosterData_GetNextGame(g)) {
      // Stopping at the first game seven or more days ahead is enough only while
      // RosterData_GetNextGame walks in date order.
      if (RosterData_DaysBetween(today, g->key) >= 7) break;
      const TEAMDATA* a = RosterData_GetGameTeam0(g);
      const TEAMDATA* b = RosterData_GetGameTeam1(g);
      const OVERLAY_TEAM_STRENGTH* ra = SFEL::RowOf(table, OVERLAY_STRENGTH_ROWS, a);
      const OVERLAY_TEAM_STRENGTH* rb = SFEL::RowOf(table, OVERLAY_STRENGTH_ROWS, b);
      if (!ra || !rb) continue;
      // Strengths of 0.8 and 0.7 give 150; a special date makes it 250 and one flagged featured
      // player 350, before the random shift of up to 20 either way. One bonus thus usually
      // outweighs a difference in strength.
      float score = (ra->strength + rb->strength) * 100.0f;
      if (Overlay_IsSpecialDate(g->key)) score += 100.0f;
      if (RosterData_IsGameKind3(g)) {
        const int32_t round = Overlay_GetPlayoffRound(g);
        // With the current game in round 2, games of rounds 1 and 2 pass and one of round 3 is
        // skipped.
        if (round > 1 && round != stage) continue;
        if (SFEL::services.Overlay_IsSeriesGameFeatured && !SFEL::services.Overlay_IsSeriesGameFeatured(g)) continue;
        score += 100.0f;
      }
      if (ra->featured_player && ra->featured_flag) score += 100.0f;
      if (rb->featured_player && rb->featured_flag) score += 100.0f;
      // The draw comes before the day and event tests, so games rejected below still consume a
      // random number. Moving those tests up would change every later draw of the presentation's
      // sequence.
      score += Overlay_RandomPresentationFloat(-20.0f, 20.0f);
      if (SFEL::Day(g->key) == SFEL::Day(today) || RosterData_IsGameEvent3(g)) continue;
      bool same_date = false;
      // Earlier slots may be null when nothing qualified, so each is tested before its key is
      // read.
      for (int32_t j = 0; j < i && !same_date; ++j) same_date = out[j] && SFEL::Day(out[j]->key) == SFEL::Day(g->key);
      if (same_date) continue;
      // The kept score is cut to a whole number for the comparison: after 150.7 is kept, a later
      // 150.3 still replaces it. The first game kept has to score above 0.
      if (score > static_cast<float>(static_cast<int32_t>(kept_score))) {
        kept = g;
        kept_score = score;
      }
    }
    out[i] = kept;
  }
}

int32_t Overlay_PickPreviousDayGames(int32_t count, const SCHEDULE_GAME** out) {
  const SCHEDULE_GAME* current = RosterData_GetCurrentScheduledGame();
  if (!current || !out) return 0;
  // The time and tag bits are dropped before stepping back, so the day asked for does not depend
  // on the hour of the current game.
  const LEAGUE_DATE day = RosterData_PreviousDay(SFEL::Day(current->key));
  const int32_t n = RosterData_CountGamesOfDay(day);
  if (n <= 0) return 0;
  RANDOM_GENERATOR& random = Overlay_GetPresentationRandom();
  for (int32_t i = 0; i < count; ++i) {
    const SCHEDULE_GAME* chosen = nullptr;
    uint64_t eligible = 0;
    for (int32_t k = 0; k < n; ++k) {
      const SCHEDULE_GAME* g = RosterData_GetGameOfDay(day, k);
      if (!g || RosterData_IsGameEvent3(g)) continue;
      bool taken = false;
      for (int32_t j = 0; j < i && !taken; ++j) taken = out[j] == g;
      if (taken) continue;
      ++eligible;
      // Draws uniformly in one pass without counting first: the nth eligible game replaces the
      // choice with chance 1/n. Of three games the first is always taken, the second replaces it
      // with 1/2 and the third with 1/3, leaving each at 1/3.
      if (random.Next() % eligible == 0) chosen = g;
    }
    out[i] = chosen;
  }
  // This counts all games of the day, including the event games passed over above, so it can be
  // larger than the number of slots filled.
  return n;
}

const PLAYERDATA* Overlay_GetScheduleTeamFeaturedPlayer(const SCHEDULE_GAME* game, int32_t side) {
  const TEAMDATA* first = RosterData_GetGameTeam0(game);
  const TEAMDATA* second = RosterData_GetGameTeam1(game);
  const auto& s = SFEL::services;
  if (!first || !second || side < 0 || side > 1 || !s.Overlay_GetTeamFeaturedPlayer) return nullptr;
  return s.Overlay_GetTeamFeaturedPlayer(side == 0 ? first : second);
}

const PLAYERDATA* Overlay_GetCareerOrFeaturedPlayer(const SCHEDULE_GAME* game, int32_t side) {
  if (side == 2) return nullptr;
  const TEAMDATA* career_team = GameMode_GetCareerPlayerTeam();
  const TEAMDATA* side_team = side == 0   ? RosterData_GetGameTeam0(game)
                              : side == 1 ? RosterData_GetGameTeam1(game)
                                          : nullptr;
  // When the career player is not in this game, the code falls through to the side's featured
  // player instead of returning null.
  if (career_team && side_team && career_team->team_id == side_team->team_id)
    if (const PLAYERDATA* career = GameMode_GetCareerPlayerInGame()) return career;
  return Overlay_GetScheduleTeamFeaturedPlayer(game, side);
}

void Overlay_ClearNewShoePlayers() {
  for (OVERLAY_NEW_SHOE& entry : SFEL::new_shoes) entry = OVERLAY_NEW_SHOE{};
}

void Overlay_FindNewShoePlayers() {
  Overlay_ClearNewShoePlayers();
  Script_SetGlobalNumber(OVERLAY_NEW_SHOE_SLOT_GLOBAL, 0);
  const LEAGUE_DATE today = Overlay_GetPresentationDate();
  OVERLAY_NEW_SHOE* table = SFEL::new_shoes;
  int32_t filled = 0;
  // Runs parallel to the table only while it is being filled; the final sort moves table rows but
  // not these entries.
  int32_t sides[2] = {-1, -1};  // the side of slots 0 and 1
  int32_t counts[2] = {0, 0};
  for (int32_t side = 0; side < 2; ++side) {
    PLAYERDATA* p = side == 0 ? Player_GetHomeFirstPlayer() : Player_GetAwayFirstPlayer();
    for (; p; p = side == 0 ? Player_GetHomeNextPlayer(p) : Player_GetAwayNextPlayer(p)) {
      const int32_t id = SFEL::NewShoeOf(p, today);
      if (id == 0) continue;
      // The first two finds go in whatever their side, so two home players can hold both slots
      // until an away player challenges.
      if (filled < 2) {
        table[filled] = {p, id};
        sides[filled++] = side;
        ++counts[side];
        continue;
      }
      // The side with fewer entries is preferred: its player challenges the
      // other side's weakest, anyone else his own side's.
      const int32_t against = counts[side] < counts[1 - side] ? 1 - side : side;
      // Say home holds both slots with strengths 0.80 and 0.75. The first away find has the
      // smaller count and meets the 0.75: with 0.78 he takes the slot, with 0.70 he does not. Once
      // each side has one slot, later finds challenge their own side's holder.
      const int32_t slot = SFEL::WeakestOfSide(sides, against);
      // Only a strictly stronger player replaces, so on a tie the one found earlier stays.
      if (slot < 0 || !(RosterRecord_GetOverallFraction(p) > SFEL::Strength(table[slot]))) continue;
      --counts[sides[slot]];
      ++counts[side];
      table[slot] = {p, id};
      sides[slot] = side;
    }
  }
  // Sorts just the filled rows, because the comparison reads each row's player.
  Util_ShellSort(table, filled, sizeof(OVERLAY_NEW_SHOE), &SFEL::CompareStrength, 1);
}

const OVERLAY_NEW_SHOE* Overlay_GetNewShoeTable() { return SFEL::new_shoes; }

// The global is read on every call, so writing 1 to it switches both getters to the second player
// without a new search. A slot left unfilled gives null here and 0 for the shoe.
const PLAYERDATA* Overlay_GetNewShoePlayer() {
  const int32_t slot = Script_GetGlobalInt(OVERLAY_NEW_SHOE_SLOT_GLOBAL);
  return slot == 0 || slot == 1 ? SFEL::new_shoes[slot].player : nullptr;
}

int32_t Overlay_GetNewShoeId() {
  const int32_t slot = Script_GetGlobalInt(OVERLAY_NEW_SHOE_SLOT_GLOBAL);
  return slot == 0 || slot == 1 ? SFEL::new_shoes[slot].shoe_id : 0;
}

void Overlay_HighlightRankingRow(const OVERLAY_RANKING_ROW* record) {
  MENU_SCENE_ITEM* item = record ? record->element : nullptr;
  // Only once the row has played what it was given.
  if (!item || item->time < item->range_end) return;
  const int32_t r = record->row;
  if (r < 0 || r > 8) return;
  // Rows count from 0 and ranks from 1, so row 0 asks for rank 1 and row 8 for rank 9.
  const void* entry = Overlay_GetRankedEntry(r + 1);
  bool match = false;
  // The ranking's kind decides whether the entry is read as a player or a team. A rank without an
  // entry matches nothing and plays the ordinary segment.
  if (entry && Overlay_GetCurrentRanking().kind == STATS_RANK_PLAYERS)
    match = SFEL::IsSubjectPlayer(static_cast<const PLAYERDATA*>(entry), {166, 167});
  else if (entry)
    match = SFEL::IsSubjectTeam(static_cast<const TEAMDATA*>(entry), {1115, 1116});
  VelkoMenu_ApplyItemSegment(record->scene, item,
                             match ? OVERLAY_RANKING_HIGHLIGHT_SEGMENT : OVERLAY_RANKING_PLAY_SEGMENT);
}
