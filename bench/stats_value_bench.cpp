// The stat entry point over the leader screens' requests: 40 categories x
// 9 scope choices x 24 players of the default league through
// Stats_GetPlayerValue, against a plain evaluator that searches the id
// lists for availability on every call (recursing through a derived stat's
// inputs), computes the derived categories (rebounds, minutes and the
// quotients of the per-game and percentage categories) from their inputs
// and reads the same stored season fields, career totals and schedule (a
// range scope without a current scheduled game has no value).
// Goal: 0.5 or less.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "bench/bench_league.h"
#include "bench/bench_ratio.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/record_fields.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "league/season/season_lines.h"
#include "stats/ids/stat_ids.h"
#include "stats/value/stat_value.h"
#include "tools/roster/roster_writer.h"

namespace stats_value_bench {


struct SETUP {
  std::vector<const PLAYERDATA*> players;
  SETUP() {
    bench_league::InstallDefault();
    for (int32_t i = 0; i < RosterData_GetPlayerCount() && players.size() < 24; ++i)
      players.push_back(RosterData_GetPlayer(i));
  }
};
SETUP& Setup() {
  static SETUP* setup = new SETUP();
  return *setup;
}

// ------------------------------------------------------------ the plain evaluator

using SPANS = std::vector<std::pair<int32_t, int32_t>>;
bool InSpans(const SPANS& s, int32_t id) {
  for (const auto& p : s)
    if (id >= p.first && id <= p.second) return true;
  return false;
}
const SPANS kLive = {{1, 19}, {21, 68}, {70, 70}, {72, 73}, {77, 80}, {97, 98}, {101, 102}};
const SPANS kSeason = {{1, 4}, {7, 8}, {13, 19}, {55, 55}, {70, 73}, {81, 90}, {97, 97}};
const SPANS kBoxLine = {{1, 4}, {7, 8}, {13, 19}, {55, 55}, {69, 73}, {97, 97}};
const std::vector<std::pair<int32_t, std::vector<int32_t>>> kInputs = {
    {108, {13, 14}}, {109, {3, 4}},   {110, {1, 2}},   {112, {7, 8}},   {114, {55, 70}}, {116, {76, 70}},
    {117, {18, 70}}, {118, {19, 70}}, {119, {13, 70}}, {120, {14, 70}}, {121, {108, 70}}, {122, {15, 70}},
    {123, {16, 70}}, {158, {2, 70}},  {160, {8, 70}},  {161, {7, 70}},  {164, {17, 70}}, {174, {72, 73}}};
const std::vector<std::pair<int32_t, int32_t>> kFields = {
    {1, 8},   {2, 9},   {3, 4},   {4, 5},   {7, 6},   {8, 7},   {13, 10}, {14, 11}, {15, 12}, {16, 13},
    {17, 14}, {18, 15}, {19, 16}, {55, 17}, {70, 0},  {71, 1},  {72, 2},  {73, 3},  {81, 19}, {97, 18}};

bool PlainAvailable(int32_t id, int32_t scope) {
  if (id == 0) return true;
  if (id >= 1 && id <= 106) {
    if (scope <= 11) return InSpans(kLive, id);
    if (scope <= 15 || (scope >= 32 && scope <= 37)) return InSpans(kBoxLine, id);
    if (scope >= 19 && scope <= 25) return InSpans(kSeason, id);
    if (scope == 38) return InSpans(kSeason, id);
    return scope == 26 || scope == 27;
  }
  if (id == 137 || id == 138 || id == 144 || (id >= 183 && id <= 203))
    return scope == 0 || scope == 19 || scope == 20 || scope == 21 || scope == 24 || scope == 25;
  for (const auto& row : kInputs)
    if (row.first == id) {
      for (int32_t in : row.second)
        if (!PlainAvailable(in, scope)) return false;
      return true;
    }
  return false;
}

float PlainValue(const PLAYERDATA* p, int32_t id, int32_t scope) {
  if (!PlainAvailable(id, scope)) return 0.0f;
  if (id == 174) return PlainValue(p, 72, scope) + PlainValue(p, 73, scope);
  if (id == 108) return PlainValue(p, 13, scope) + PlainValue(p, 14, scope);
  // The derived categories: quotients of their two inputs (no player
  // formula for the team-only ones).
  for (const auto& row : kInputs)
    if (row.first == id && row.second.size() == 2 && id != 108 && id != 174) {
      const float a = PlainValue(p, row.second[0], scope);
      const float b = PlainValue(p, row.second[1], scope);
      return b == 0.0f ? 0.0f : a / b;
    }
  if (id >= 107) return 0.0f;
  if ((scope >= 12 && scope <= 14) || (scope >= 32 && scope <= 38)) {
    if (!RosterData_GetCurrentScheduledGame()) return 0.0f;
    std::abort();  // the bench league has no schedule
  }
  const int32_t back = scope == 20 || scope == 23 ? 0 : scope == 21 ? 1 : scope == 24 || scope == 25 ? 99 : -1;
  if (back < 0) return 0.0f;
  // This season comes from the box-score store while it holds lines; an
  // era player of a historic matchup counts seasons from its year.
  if (back == 0 && RosterData_HasSeasonLines()) std::abort();  // the bench league has no schedule
  if (back != 99 && RosterRecord_ReadField(p, PLAYERDATA_HISTORIC) && GameMode_GetPlayType() == HISTORIC_PLAY_TYPE)
    std::abort();
  // The career adds the live match while one runs.
  if (scope == 24) {
    const SCHEDULE_SERVICES& s = RosterData_GetScheduleServices();
    if (s.get_active_match && s.get_active_match()) std::abort();  // the bench binds no match
  }
  for (const auto& f : kFields)
    if (f.first == id)
      return static_cast<float>(back == 99 ? RosterData_GetPlayerSeasonStat(p, f.second)
                                           : RosterData_GetPlayerSeasonStatAt(p, f.second, back));
  return 0.0f;
}

float g_sink = 0.0f;

void OursPass() {
  float sum = 0.0f;
  for (const PLAYERDATA* p : Setup().players)
    for (int32_t c = 0; c < STATS_LEADER_CATEGORY_COUNT; ++c)
      for (int32_t s = 0; s < STATS_SCOPE_CHOICE_COUNT; ++s) sum += Stats_GetPlayerCategoryValue(p, c, s);
  g_sink += sum;
}

void PlainPass() {
  float sum = 0.0f;
  for (const PLAYERDATA* p : Setup().players)
    for (int32_t c = 0; c < STATS_LEADER_CATEGORY_COUNT; ++c)
      for (int32_t s = 0; s < STATS_SCOPE_CHOICE_COUNT; ++s)
        sum += PlainValue(p, Stats_LeaderCategories[c].stat_id, Stats_ScopeChoices[s]);
  g_sink += sum;
}

void BM_LeaderRequests(benchmark::State& state) {
  Setup();
  bench_ratio::Alternate(state, {{"ours", OursPass}, {"plain", PlainPass}});
}
BENCHMARK(BM_LeaderRequests);

}  // namespace stats_value_bench

int main(int argc, char** argv) {
  namespace B = stats_value_bench;
  // Both evaluators must agree before their times mean anything.
  for (const PLAYERDATA* p : B::Setup().players)
    for (int32_t c = 0; c < STATS_LEADER_CATEGORY_COUNT; ++c)
      for (int32_t s = 0; s < STATS_SCOPE_CHOICE_COUNT; ++s)
        if (Stats_GetPlayerCategoryValue(p, c, s) != B::PlainValue(p, Stats_LeaderCategories[c].stat_id, Stats_ScopeChoices[s]))
          std::abort();
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to the plain evaluator (below 1 is faster):");
  bench_ratio::PrintRatio(reporter, "Stats_GetPlayerValue, 40 x 9 x 24", "BM_LeaderRequests", "ours", "plain", bench_ratio::RATIO_TIME,
             "<= 0.50");
  benchmark::Shutdown();
  return 0;
}
