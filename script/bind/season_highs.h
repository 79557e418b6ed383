// Season highs: a player's or a club's best single-game value of a
// statistic over the games of the current schedule, 114 statistics in one
// field order (types 65 and 66, V1 numbering as V2). A player value holds
// his canonical record, a club value the club's record or its in-match
// copy, both in word 0. The overlays call the computations below by name.
// Main thread only.
#pragma once
#include <array>
#include <cstdint>

#include "script/runtime/script_registry.h"

struct PLAYERDATA;
struct TEAMDATA;

constexpr uint32_t SCRIPT_TYPE_PLAYER_SEASON_HIGHS = 65;
constexpr uint32_t SCRIPT_TYPE_TEAM_SEASON_HIGHS = 66;
constexpr int32_t SEASON_HIGH_FIELD_COUNT = 114;
namespace season_highs_detail {
struct STAT_RUN {
  int32_t first, last;  // stat ids, inclusive
};
constexpr STAT_RUN kRuns[] = {{0, 19},    {22, 55},   {59, 67},   {69, 71},   {74, 75},   {93, 93},   {99, 102},
                              {108, 112}, {114, 115}, {117, 117}, {121, 122}, {125, 125}, {130, 131}, {143, 143},
                              {148, 148}, {156, 164}, {170, 174}, {183, 190}, {192, 195}};
constexpr std::array<int32_t, 114> Stats() {
  std::array<int32_t, 114> ids{};
  size_t k = 0;
  for (const STAT_RUN& r : kRuns)
    for (int32_t s = r.first; s <= r.last; ++s) ids[k++] = s;
  return ids;
}
}  // namespace season_highs_detail
// The stat id field k reads.
inline constexpr std::array<int32_t, SEASON_HIGH_FIELD_COUNT> SEASON_HIGH_STATS = season_highs_detail::Stats();
static_assert(SEASON_HIGH_STATS[SEASON_HIGH_FIELD_COUNT - 1] == 195, "the field table ends at stat 195");

// The roster's player for a record of the running match's in-match team
// copies (same unique id in the match's home or away team; the away side
// wins when both hold it); any other record, or one its team does not
// list, is itself.
const PLAYERDATA* Overlay_ResolveRosterPlayer(const PLAYERDATA* player);
// The largest single-game value from 0 over the current schedule; 0
// without a schedule or a player (team) record.
float Overlay_GetPlayerSeasonHigh(const PLAYERDATA* player, int32_t stat_id);
float Overlay_GetTeamSeasonHigh(const TEAMDATA* team, int32_t stat_id);

// The rows of 65 and 66 (count without the end row); null otherwise.
const SCRIPT_FIELD_ROW* ScriptBind_FindSeasonHighTypeRows(uint32_t v1_type, int32_t* count);
