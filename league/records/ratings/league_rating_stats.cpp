#include "league/records/ratings/league_rating_stats.h"

#include "engine/memory/main_heap.h"
#include "engine/util/sort.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/field_access.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"

namespace league_rating_stats_local {

constexpr uint32_t kFileHash = 0x5A7D31C4u;  // the ranking array's allocation tag
constexpr int32_t kRangeTeams = 30;
constexpr int32_t kTeamListMax = 20;
constexpr int32_t kStarters = 5;

inline constexpr RECORD_FIELD kLeagueRank = {268, 0, 16, 0};
inline constexpr RECORD_FIELD kPositionRank = {270, 0, 16, 0};
inline constexpr RECORD_FIELD kRosterIndex = {312, 0, 16, 0};

void ResetRanges(LEAGUE_RATING_STATS* s) {
  for (auto& row : s->fields)
    for (auto& r : row) r = {100.0f, 0.0f};
  for (auto& row : s->scores)
    for (auto& r : row) r = {0.0f, 1.0f};
}

// Made on first use, so a static initialiser elsewhere finds it ready.
LEAGUE_RATING_STATS* Stats() {
  static LEAGUE_RATING_STATS* const s = [] {
    static LEAGUE_RATING_STATS record = {};
    ResetRanges(&record);
    return &record;
  }();
  return s;
}

KZHEAPINTERFACE* ranking_heap = nullptr;

int32_t ListedCount(const TEAMDATA* team) { return team->player_count < kTeamListMax ? team->player_count : kTeamListMax; }

// Every listed player of the teams whose ranges count, with his table position.
template <class VISIT>
void ForEachRangePlayer(VISIT visit) {
  for (int32_t t = 0; t < kRangeTeams; ++t) {
    const TEAMDATA* team = RosterData_GetTeam(t);
    if (!team) continue;
    for (int32_t k = 0; k < ListedCount(team); ++k)
      if (const PLAYERDATA* player = team->players[k].get()) visit(player, RosterRecord_GetTablePosition(player));
  }
}

// The lazy rule: nothing during an online franchise, and without force
// nothing while no rating changed.
int32_t IsDue(int32_t force) {
  if (GameMode_GetOnlineFranchise()) return 0;
  return force || RosterRecord_GetRatingsChanged();
}

void Widen(LEAGUE_RATING_RANGE* r, float v) {
  if (v > r->hi) r->hi = v;
  if (v < r->lo) r->lo = v;
}

// Each starter (list slots 0..4) of every league team, with his team.
template <typename VISIT>
void ForEachStarter(VISIT visit) {
  const int32_t size = GameMode_GetLeagueSize();
  for (int32_t slot = 0; slot < size; ++slot) {
    const TEAMDATA* team = GameMode_GetTeamBySlot(slot);
    if (!team) continue;
    const int32_t n = ListedCount(team) < kStarters ? ListedCount(team) : kStarters;
    for (int32_t i = 0; i < n; ++i)
      if (const PLAYERDATA* player = team->players[i].get()) visit(player, team);
  }
}

struct LEAGUE_RANK_ENTRY {
  PLAYERDATA* player;
  int32_t key;
};
int CompareKeys(const void* a, const void* b) {
  const int32_t x = static_cast<const LEAGUE_RANK_ENTRY*>(a)->key, y = static_cast<const LEAGUE_RANK_ENTRY*>(b)->key;
  return x < y ? -1 : (x > y ? 1 : 0);
}

void Rank(LEAGUE_RANK_ENTRY* entries, int32_t n) {
  int32_t count[RATING_POSITION_COUNT] = {};
  Util_ShellSort(entries, n, static_cast<int>(sizeof(LEAGUE_RANK_ENTRY)), CompareKeys, 1);
  for (int32_t j = 0; j < n; ++j) {
    PLAYERDATA* player = entries[j].player;
    const int32_t pos = RosterRecord_GetTablePosition(player);
    RosterRecord_StorePlayerField(player, kLeagueRank, j + 1);
    RosterRecord_StorePlayerField(player, kPositionRank, ++count[pos]);
  }
}

}  // namespace league_rating_stats_local

LEAGUE_RATING_STATS* RosterRecord_GetLeagueRatingStats() { return league_rating_stats_local::Stats(); }

LEAGUE_RATING_RANGE RosterRecord_GetLeagueFieldRange(int32_t index, int32_t position) {
  if (index < 0 || index >= RATING_INDEX_COUNT || position < 0 || position >= RATING_POSITION_COUNT) return {};
  return league_rating_stats_local::Stats()->fields[index][position];
}
LEAGUE_RATING_RANGE RosterRecord_GetLeagueScoreRange(int32_t block, int32_t position) {
  if (block < 0 || block >= LEAGUE_SCORE_BLOCK_COUNT || position < 0 || position >= RATING_POSITION_COUNT) return {};
  return league_rating_stats_local::Stats()->scores[block][position];
}

void RosterRecord_ComputeLeagueRanges() {
  using namespace league_rating_stats_local;
  LEAGUE_RATING_STATS* s = Stats();
  ResetRanges(s);
  LEAGUE_RATING_RANGE work[LEAGUE_SCORE_BLOCK_COUNT][RATING_POSITION_COUNT];
  for (auto& row : work)
    for (auto& r : row) r = {1.0f, 0.0f};

  ForEachRangePlayer([s](const PLAYERDATA* player, int32_t pos) {
    for (int32_t i = 0; i < RATING_INDEX_COUNT; ++i)
      Widen(&s->fields[i][pos], static_cast<float>(RosterRecord_GetFieldByIndex(player, i)));
  });
  // The score ranges are still {0, 1} here, so each score is its raw value
  // clamped to 0..1.
  ForEachRangePlayer([&work](const PLAYERDATA* player, int32_t pos) {
    Widen(&work[LEAGUE_SCORE_SIZE][pos], RosterRecord_GetSizeComposite(player));
    Widen(&work[LEAGUE_SCORE_1][pos], RosterRecord_GetNormalizedScore1(player));
    Widen(&work[LEAGUE_SCORE_4][pos], RosterRecord_GetNormalizedScore4(player));
    Widen(&work[LEAGUE_SCORE_5][pos], RosterRecord_GetNormalizedScore5(player));
    Widen(&work[LEAGUE_SCORE_6][pos], RosterRecord_GetNormalizedScore6(player));
    Widen(&work[LEAGUE_SCORE_7][pos], RosterRecord_GetNormalizedScore7(player));
    Widen(&work[LEAGUE_SCORE_MASKED_A][pos], RosterRecord_GetMaskedOverall(player));
    Widen(&work[LEAGUE_SCORE_MASKED_B][pos], RosterRecord_GetMaskedOverallB(player));
  });
  for (int32_t k = 0; k < LEAGUE_SCORE_BLOCK_COUNT; ++k)
    for (int32_t p = 0; p < RATING_POSITION_COUNT; ++p) s->scores[k][p] = work[k][p];
}

void RosterRecord_InitLeagueStats() {
  RosterRecord_ComputeLeagueRanges();
  RosterRecord_ReindexPlayers();
  // Built once: a later roster keeps the origin groups of the first.
  RosterRecord_BuildCollegeGroupList();
}

int32_t RosterRecord_ReindexPlayers() {
  const int32_t n = RosterData_GetPlayerCount();
  for (int32_t i = 0; i < n; ++i) {
    PLAYERDATA* player = RosterData_GetPlayer(i);
    if (!player) continue;
    RosterRecord_StorePlayerField(player, league_rating_stats_local::kRosterIndex, i);
    RosterRecord_UpdateCachedOverall(player);
  }
  return n;
}

void RosterRecord_ComputeLeagueFieldAverages() {
  using namespace league_rating_stats_local;
  LEAGUE_RATING_STATS* s = Stats();
  for (auto& row : s->field_averages)
    for (float& a : row) a = 0.0f;
  int32_t count[RATING_POSITION_COUNT] = {};
  ForEachStarter([&](const PLAYERDATA* player, const TEAMDATA* team) {
    const int32_t pos = RosterRecord_GetTablePosition(player);
    ++count[pos];
    for (int32_t i = 0; i < RATING_INDEX_COUNT; ++i)
      s->field_averages[i][pos] += static_cast<float>(RosterRecord_GetAdjustedFieldByIndex(player, i, team));
  });
  for (int32_t p = 0; p < RATING_POSITION_COUNT; ++p)
    if (count[p] > 0)
      for (int32_t i = 0; i < RATING_INDEX_COUNT; ++i) s->field_averages[i][p] /= static_cast<float>(count[p]);
}

void RosterRecord_ComputeLeagueSkillAverages() {
  using namespace league_rating_stats_local;
  LEAGUE_RATING_STATS* s = Stats();
  for (auto& row : s->skill_averages)
    for (float& a : row) a = 0.0f;
  int32_t count[RATING_POSITION_COUNT] = {};
  ForEachStarter([&](const PLAYERDATA* player, const TEAMDATA*) {
    const int32_t pos = RosterRecord_GetTablePosition(player);
    ++count[pos];
    for (int32_t r = 0; r < SKILL_ROW_COUNT; ++r)
      s->skill_averages[r][pos] += static_cast<float>(RosterRecord_GetSkillLevel(player, r));
  });
  for (int32_t p = 0; p < RATING_POSITION_COUNT; ++p)
    if (count[p] > 0)
      for (int32_t r = 0; r < SKILL_ROW_COUNT; ++r) s->skill_averages[r][p] /= static_cast<float>(count[p]);
}

void RosterRecord_RankLeaguePlayers(int32_t force) {
  using namespace league_rating_stats_local;
  if (!IsDue(force)) return;
  const int32_t suppressed = RosterRecord_IsPlayerMarkSuppressed();
  RosterRecord_SetPlayerMarkSuppressed(1);
  RosterRecord_ComputeLeagueFieldAverages();
  RosterRecord_ComputeLeagueSkillAverages();

  // Free agents from the front, the league teams' players from the back.
  const int32_t size = GameMode_GetLeagueSize();
  int32_t agents = 0, listed = 0;
  for (int32_t i = 0; i < RosterData_GetPlayerListCount(); ++i)
    if (RosterData_GetPlayerListEntry(i)) ++agents;
  for (int32_t slot = 0; slot < size; ++slot) {
    const TEAMDATA* team = GameMode_GetTeamBySlot(slot);
    if (!team) continue;
    for (int32_t k = 0; k < ListedCount(team); ++k)
      if (team->players[k].get()) ++listed;
  }
  const int32_t n = agents + listed;
  int32_t ranked = 1;
  if (n > 0) {
    KZHEAPINTERFACE* heap = ranking_heap ? ranking_heap : Main_GetMainHeap();
    auto* entries = heap ? static_cast<LEAGUE_RANK_ENTRY*>(heap->Alloc(static_cast<uint32_t>(n * sizeof(LEAGUE_RANK_ENTRY)), 8,
                                                               KZHEAP_PLACEMENT_DEFAULT, kFileHash, __LINE__))
                         : nullptr;
    if (!entries) {
      ranked = 0;
    } else {
      int32_t back = n;
      for (int32_t slot = 0; slot < size; ++slot) {
        const TEAMDATA* team = GameMode_GetTeamBySlot(slot);
        if (!team) continue;
        for (int32_t k = 0; k < ListedCount(team); ++k)
          if (PLAYERDATA* player = team->players[k].get()) entries[--back] = {player, 0};
      }
      int32_t front = 0;
      for (int32_t i = 0; i < RosterData_GetPlayerListCount(); ++i)
        if (PLAYERDATA* player = RosterData_GetPlayerListEntry(i)) entries[front++] = {player, 0};
      for (int32_t j = 0; j < n; ++j) entries[j].key = RosterRecord_GetOverallRating(entries[j].player);
      Rank(entries, n);
      heap->Free(entries, kFileHash, __LINE__);
    }
  }
  // Without the array the ranks are stale: the flag stays for a retry.
  if (ranked) RosterRecord_SetRatingsChanged(0);
  RosterRecord_SetPlayerMarkSuppressed(suppressed);
}

float RosterRecord_GetLeagueFieldAverage(int32_t index, int32_t position) {
  if (index < 0 || index >= RATING_INDEX_COUNT || position < 0 || position >= RATING_POSITION_COUNT) return 0.0f;
  RosterRecord_RankLeaguePlayers(0);
  return league_rating_stats_local::Stats()->field_averages[index][position];
}

int32_t RosterRecord_GetLeagueSkillAverage(int32_t row, int32_t position) {
  if (row < 0 || row >= SKILL_ROW_COUNT || position < 0 || position >= RATING_POSITION_COUNT) return 0;
  RosterRecord_RankLeaguePlayers(0);
  const float a = league_rating_stats_local::Stats()->skill_averages[row][position];
  return static_cast<int32_t>(a + 0.5f);  // averages are never negative
}

int32_t RosterRecord_GetLeagueRank(const PLAYERDATA* player) {
  return player ? RosterRecord_ReadField(player, league_rating_stats_local::kLeagueRank) : 0;
}
int32_t RosterRecord_GetPositionRank(const PLAYERDATA* player) {
  return player ? RosterRecord_ReadField(player, league_rating_stats_local::kPositionRank) : 0;
}

void RosterRecord_SetRankingHeap(KZHEAPINTERFACE* heap) { league_rating_stats_local::ranking_heap = heap; }
