#include "stats/availability/stat_availability.h"

#include <array>
#include <initializer_list>

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "league/season/season_lines.h"
#include "league/season/split_stats.h"
#include "stats/ids/stat_ids.h"

namespace stat_availability_local {

constexpr int32_t kLastStoredId = 106;

struct SLOTS {
  STATS_GAME_CONTEXT game;
  const void* player_line;
  const void* team_line;
  const void* player_record;
  const void* team_record;
};
SLOTS slots = {};

struct SPAN {
  int16_t first, last;
};
using STAT_SET = std::array<bool, kLastStoredId + 1>;

constexpr STAT_SET BuildSet(std::initializer_list<SPAN> spans) {
  STAT_SET set{};
  for (const SPAN& s : spans)
    for (int32_t id = s.first; id <= s.last; ++id) set[static_cast<size_t>(id)] = true;
  return set;
}

// Stats kept live for players and for teams, and the player season fields.
constexpr STAT_SET kPlayerLive = BuildSet({{1, 19}, {21, 68}, {70, 70}, {72, 73}, {77, 80}, {97, 98}, {101, 102}});
constexpr STAT_SET kTeamLive = BuildSet({{1, 55}, {59, 70}, {72, 73}, {78, 80}, {91, 96}, {98, 103}});
constexpr STAT_SET kPlayerSeason = BuildSet({{1, 4}, {7, 8}, {13, 19}, {55, 55}, {70, 73}, {81, 90}, {97, 97}});

// What a stored stat's scope picks: a constant, a stat set or the field set
// of the stored line the scope reads.
enum VERDICT : uint8_t { NO, YES, LIVE, SEASON, GAME_LINE, SEASON_LINE, SPLIT_LINE };

constexpr std::array<VERDICT, STATS_SCOPE_COUNT> BuildVerdicts(bool team) {
  std::array<VERDICT, STATS_SCOPE_COUNT> v{};
  for (int32_t s = 0; s < STATS_SCOPE_COUNT; ++s) {
    VERDICT x = NO;
    if (s <= 11) x = LIVE;
    else if (s <= 15 || (s >= 32 && s <= 37)) x = GAME_LINE;
    else if (s == 16) x = SEASON_LINE;
    else if (s <= 18 || (s >= 28 && s <= 31)) x = SPLIT_LINE;
    else if (s <= 23 || s == 38) x = team ? YES : SEASON;
    else if (s <= 25) x = team ? NO : SEASON;
    else x = team ? NO : YES;  // 26, 27
    v[static_cast<size_t>(s)] = x;
  }
  return v;
}
constexpr auto kPlayerVerdicts = BuildVerdicts(false);
constexpr auto kTeamVerdicts = BuildVerdicts(true);

int32_t StoredTest(int32_t id, int32_t scope, bool team) {
  switch ((team ? kTeamVerdicts : kPlayerVerdicts)[static_cast<size_t>(scope)]) {
    case YES:
      return 1;
    case LIVE:
      return (team ? kTeamLive : kPlayerLive)[static_cast<size_t>(id)];
    case SEASON:
      return kPlayerSeason[static_cast<size_t>(id)];
    case GAME_LINE:
      return RosterData_IsBoxLineStat(id) ? 1 : 0;
    case SEASON_LINE:
      return (team ? RosterData_IsStoredStatB(id) : RosterData_IsStoredStatA(id)) ? 1 : 0;
    case SPLIT_LINE:
      return (team ? RosterData_IsStoredStatD(id) : RosterData_IsStoredStatC(id)) ? 1 : 0;
    default:
      return 0;
  }
}

// The inputs of the derived stats 108..182 (137, 138 and 144 are fixed-scope).
struct INPUTS {
  int16_t id;
  int16_t n;
  int16_t in[13];
};
constexpr INPUTS kInputs[] = {
    {108, 2, {13, 14}},  {109, 2, {3, 4}},    {110, 2, {1, 2}},    {111, 2, {5, 6}},    {112, 2, {7, 8}},
    {113, 2, {97, 70}},  {114, 2, {55, 70}},  {115, 2, {69, 70}},  {116, 2, {76, 70}},  {117, 2, {18, 70}},
    {118, 2, {19, 70}},  {119, 2, {13, 70}},  {120, 2, {14, 70}},  {121, 2, {108, 70}}, {122, 2, {15, 70}},
    {123, 2, {16, 70}},  {124, 2, {17, 70}},  {125, 2, {174, 70}}, {126, 2, {108, 70}}, {127, 2, {19, 70}},
    {128, 2, {3, 7}},    {129, 2, {4, 8}},    {130, 2, {67, 70}},  {131, 2, {18, 19}},  {132, 2, {15, 19}},
    {133, 2, {15, 17}},  {134, 2, {16, 17}},  {135, 10, {55, 108, 18, 15, 16, 4, 3, 2, 1, 19}},
    {136, 2, {135, 70}}, {139, 3, {55, 4, 2}}, {140, 4, {1, 4, 19, 2}}, {141, 2, {55, 76}},
    {142, 13, {55, 3, 4, 2, 1, 13, 14, 15, 18, 16, 17, 19, 70}},
    {143, 12, {55, 3, 4, 177, 13, 14, 15, 18, 16, 17, 19, 70}},
    {145, 3, {55, 1, 4}}, {146, 2, {114, 116}}, {147, 2, {55, 76}}, {148, 2, {74, 70}}, {149, 2, {3, 4}},
    {150, 2, {7, 8}},    {151, 2, {128, 129}}, {152, 2, {1, 2}},   {153, 1, {2}},       {154, 3, {18, 19, 174}},
    {155, 3, {7, 3, 4}}, {156, 2, {4, 70}},   {157, 2, {3, 70}},   {158, 2, {2, 70}},   {159, 2, {1, 70}},
    {160, 2, {8, 70}},   {161, 2, {7, 70}},   {162, 2, {6, 70}},   {163, 2, {5, 70}},   {164, 2, {17, 70}},
    {165, 4, {18, 153, 4, 19}}, {166, 4, {18, 153, 4, 19}}, {167, 3, {55, 76, 70}}, {168, 2, {167, 70}},
    {169, 5, {4, 153, 13, 19, 70}}, {170, 3, {55, 4, 153}}, {171, 3, {55, 4, 153}}, {172, 2, {37, 36}},
    {173, 2, {101, 102}}, {174, 2, {72, 73}}, {175, 2, {55, 174}}, {176, 2, {4, 3}}, {177, 2, {2, 1}},
    {178, 2, {8, 7}},    {179, 1, {7}},       {180, 3, {82, 83, 84}}, {181, 2, {85, 86}}, {182, 2, {87, 88}},
};

// Index of each id's input row, -1 where the id has none.
constexpr std::array<int8_t, STATS_ID_COUNT> BuildInputIndex() {
  std::array<int8_t, STATS_ID_COUNT> index{};
  for (auto& i : index) i = -1;
  for (size_t r = 0; r < sizeof(kInputs) / sizeof(kInputs[0]); ++r) index[static_cast<size_t>(kInputs[r].id)] = int8_t(r);
  return index;
}
constexpr auto kInputIndex = BuildInputIndex();

bool IsFixedScope(int32_t id) { return id == 137 || id == 138 || id == 144 || (id >= 183 && id <= 203); }

int32_t FixedScopeTest(int32_t scope, bool team) {
  switch (scope) {
    case 0: case 19: case 20: case 21: return 1;
    case 24: case 25: return team ? 0 : 1;
    default: return 0;
  }
}

int32_t FullTest(int32_t id, int32_t scope, bool team);

// -1 for an empty entry, else the entry's verdict; id in 0..223, scope in 0..38.
int32_t Entry(int32_t id, int32_t scope, bool team) {
  if (id == 0) return 1;
  if (id <= kLastStoredId) return StoredTest(id, scope, team);
  if (IsFixedScope(id)) return FixedScopeTest(scope, team);
  const int8_t row = kInputIndex[static_cast<size_t>(id)];
  if (row < 0) return -1;
  const INPUTS& r = kInputs[row];
  for (int32_t i = 0; i < r.n; ++i)
    if (!FullTest(r.in[i], scope, team)) return 0;
  return 1;
}

// An input's side test within the tables: a team never has scope 24 (its
// scopes 15 and 16 are answered by the slots before any entry is asked).
int32_t FullTest(int32_t id, int32_t scope, bool team) {
  if (team && scope == 24) return 0;
  return Entry(id, scope, team) > 0 ? 1 : 0;
}

// Every verdict of both tables, one bit per scope: asked on every stat
// read, so the entries and their input lists are walked once.
using MASKS = STATS_AVAILABILITY_MASKS;
static_assert(sizeof(MASKS::player) / sizeof(uint64_t) == STATS_ID_COUNT && STATS_SCOPE_COUNT <= 64, "one bit a scope");
MASKS BuildMasks() {
  MASKS m{};
  for (int32_t id = 0; id < STATS_ID_COUNT; ++id)
    for (int32_t scope = 0; scope < STATS_SCOPE_COUNT; ++scope) {
      if (Entry(id, scope, false) > 0) m.player[id] |= uint64_t{1} << scope;
      if (Entry(id, scope, true) > 0) m.team[id] |= uint64_t{1} << scope;
    }
  return m;
}
const MASKS& Masks() { return Stats_GetAvailabilityMasks(); }

bool InRange(int32_t id, int32_t scope) {
  return static_cast<uint32_t>(id) < static_cast<uint32_t>(STATS_ID_COUNT) &&
         static_cast<uint32_t>(scope) < static_cast<uint32_t>(STATS_SCOPE_COUNT);
}

}  // namespace stat_availability_local

namespace SAV = stat_availability_local;

const STATS_AVAILABILITY_MASKS* stats_availability_masks = nullptr;

const STATS_AVAILABILITY_MASKS* Stats_BuildAvailabilityMasks() {
  static const STATS_AVAILABILITY_MASKS masks = SAV::BuildMasks();
  stats_availability_masks = &masks;
  return &masks;
}

int32_t Stats_IsPlayerStatAvailable(int32_t stat_id, int32_t scope) {
  return Stats_IsResolvedPlayerStatAvailable(Stats_ResolveAlias(stat_id), scope);
}


int32_t Stats_IsTeamStatAvailable(int32_t stat_id, int32_t scope) {
  if (scope == 24) return 0;
  return Stats_IsResolvedTeamStatAvailable(Stats_ResolveAlias(stat_id), scope);
}

int32_t Stats_IsResolvedTeamStatAvailable(int32_t id, int32_t scope) {
  if (scope == 24) return 0;
  if (static_cast<uint32_t>(id) >= static_cast<uint32_t>(STATS_ID_COUNT)) return 0;
  if (scope == 15) return SAV::slots.game.game ? 1 : 0;
  if (scope == 16) return SAV::slots.team_line ? 1 : 0;
  if (!SAV::InRange(id, scope)) return 0;
  return static_cast<int32_t>((SAV::Masks().team[id] >> scope) & 1u);
}

int32_t Stats_TestPlayerEntry(int32_t stat_id, int32_t scope) {
  return SAV::InRange(stat_id, scope) ? static_cast<int32_t>((SAV::Masks().player[stat_id] >> scope) & 1u) : 0;
}

int32_t Stats_TestTeamEntry(int32_t stat_id, int32_t scope) {
  return SAV::InRange(stat_id, scope) ? static_cast<int32_t>((SAV::Masks().team[stat_id] >> scope) & 1u) : 0;
}

int32_t Stats_IsAliasId(int32_t stat_id) { return stat_id >= 217 ? 1 : 0; }

int32_t Stats_GetAliasTarget(int32_t stat_id) { return stat_id < 217 ? 0 : Stats_ResolveAlias(stat_id); }

void Stats_SetGameContext(const void* game, const void* store, const void* line) {
  SAV::slots.game = {game, store, line};
}
void Stats_SetPlayerLineContext(const void* line) { SAV::slots.player_line = line; }
void Stats_SetTeamLineContext(const void* line) { SAV::slots.team_line = line; }
void Stats_SetPlayerRecordContext(const void* line) { SAV::slots.player_record = line; }
void Stats_SetTeamRecordContext(const void* line) { SAV::slots.team_record = line; }
const STATS_GAME_CONTEXT& Stats_GetGameContext() { return SAV::slots.game; }
void Stats_KeepGameContextLine(const void* line) { SAV::slots.game.line = line; }
const void* Stats_GetPlayerLineContext() { return SAV::slots.player_line; }
const void* Stats_GetTeamLineContext() { return SAV::slots.team_line; }
const void* Stats_GetPlayerRecordContext() { return SAV::slots.player_record; }
const void* Stats_GetTeamRecordContext() { return SAV::slots.team_record; }

TEAMDATA* Stats_GetOpponentTeam(const TEAMDATA* team, int32_t scope) {
  if (!team) return nullptr;
  if (scope == 15) {
    const auto* game = static_cast<const SCHEDULE_GAME*>(SAV::slots.game.game);
    return game ? RosterData_GetOtherGameTeam(game, team) : nullptr;
  }
  const SCHEDULE_SERVICES& s = RosterData_GetScheduleServices();
  TEAMDATA* home = s.get_home_game_team ? s.get_home_game_team() : nullptr;
  TEAMDATA* away = s.get_away_game_team ? s.get_away_game_team() : nullptr;
  if (home == team || away == team) return home == team ? away : home;
  home = GameMode_GetHomeTeam();
  away = GameMode_GetAwayTeam();
  if (home == team || away == team) return home == team ? away : home;
  return nullptr;
}

int32_t Stats_IsLeagueTeam(const TEAMDATA* team) {
  if (!team) return 0;
  return GameMode_GetTeamDivision(team) <= 5 || RosterRecord_ReadField(team, TEAMDATA_GROUP) == 4 ? 1 : 0;
}
