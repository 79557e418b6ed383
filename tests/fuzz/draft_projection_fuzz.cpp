// The draft-projection table ("draftprojection.dat") on hostile bytes: a
// whole file, or (offset, value) word pairs written over the table of the
// project's writer. A refused file must leave the installed table and say
// why; whatever is installed, every criterion must read back as the file
// has it, and a pre-draft game of the career player of every archetype,
// scored through the table, must project a draft position of 5..25.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_draft_projection.h"
#include "league/game_mode/career/career_postgame.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/game_mode/state/match_link.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "tests/fuzz/fuzz_patch.h"
#include "tests/fuzz/fuzz_small_league.h"
#include "tools/career/draft_projection_writer.h"

namespace {

constexpr SCHEDULE_CAPACITIES kCapacities = {4, 2, 2, 1, 1};
PLAYERDATA copy;  // the career player's in-match record

struct SETUP {
  std::vector<uint8_t> base;
  PLAYERDATA* player = nullptr;
  SCHEDULE_GAME* game = nullptr;
  SETUP() {
    base = DraftProjectionWriter_Build();
    fuzz_small_league::Install();
    GameMode_ClearLeagueHeader();
    GameMode_ClearLeagueState();
    GameMode_SetLeagueMode(3);
    GameMode_SetCareerStage(1);  // the pre-draft games
    TEAMDATA* team = RosterData_GetTeam(0);
    player = team->players[0].get();
    GameMode_SetCareerPlayerIndex(RosterData_GetPlayerIndex(player));
    GameMode_ClearCareerData();
    RosterData_InitScheduleModule();
    SCHEDULE* schedule = RosterData_AllocSchedule(nullptr, kCapacities);
    if (!schedule) abort();
    RosterData_SetSchedule(schedule);
    const uint32_t date = RosterData_MakeDate(2011, 10, 2, 19, 30);
    SCHEDULE_GAME* g = RosterData_InsertGame(schedule, date);
    RosterData_SetGameTeam0(g, team);
    RosterData_SetGameTeam1(g, RosterData_GetTeam(1));
    RosterData_SetGameKind(g, 2);
    game = RosterData_FindScheduledGame(RosterData_GetGameDate(g));
    if (!game) abort();
    GAMEMODE_MATCH_LINK link = {};
    link.get_active_match = [] { return 1; };
    link.find_match_player_by_id = [](const PLAYERDATA* p) -> PLAYERDATA* {
      return p && p->unique_id == copy.unique_id ? &copy : nullptr;
    };
    link.get_player_performance_score = [](int32_t) { return 60.0f; };
    GameMode_SetMatchLink(&link);
    // A game line of moderate values: every stat has one.
    GAMEMODE_CAREER_POSTGAME_SERVICES s = {};
    s.get_player_value = [](const PLAYERDATA*, int32_t stat, int32_t, int32_t) {
      return static_cast<float>(static_cast<uint32_t>(stat) % 41u) * 0.75f;
    };
    GameMode_SetCareerPostGameServices(&s);
  }
};

SETUP& Setup() {
  static SETUP* setup = new SETUP();
  return *setup;
}

std::vector<DRAFT_CRITERION> Criteria() {
  std::vector<DRAFT_CRITERION> all;
  for (int32_t a = -1; a <= DRAFT_PROJECTION_ARCHETYPES; ++a) {
    for (int32_t k = -1; k <= DRAFT_PROJECTION_CRITERIA; ++k) {
      DRAFT_CRITERION c;
      GameMode_GetDraftCriterion(a, k, &c.stat, &c.low, &c.high, &c.weight);
      all.push_back(c);
    }
  }
  return all;
}

bool Same(const std::vector<DRAFT_CRITERION>& a, const std::vector<DRAFT_CRITERION>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SETUP& setup = Setup();
  if (!GameMode_InstallDraftProjection(setup.base.data(), static_cast<uint32_t>(setup.base.size()))) abort();
  const std::vector<DRAFT_CRITERION> before = Criteria();
  std::vector<uint8_t> candidate = Fuzz_PatchedBlock(setup.base, data, size);
  if (candidate.size() > 2 * setup.base.size()) candidate.resize(2 * setup.base.size());
  if (!GameMode_InstallDraftProjection(candidate.data(), static_cast<uint32_t>(candidate.size()))) {
    if (!Same(Criteria(), before) || !*GameMode_GetDraftProjectionError()) abort();
    return 0;
  }
  if (candidate.size() != sizeof(DRAFT_PROJECTION_FILE)) abort();
  DRAFT_PROJECTION_FILE file;
  std::memcpy(&file, candidate.data(), sizeof file);
  for (int32_t a = 0; a < DRAFT_PROJECTION_ARCHETYPES; ++a) {
    for (int32_t k = 0; k < DRAFT_PROJECTION_CRITERIA; ++k) {
      DRAFT_CRITERION c;
      GameMode_GetDraftCriterion(a, k, &c.stat, &c.low, &c.high, &c.weight);
      if (std::memcmp(&c, &file.rows[a][k], sizeof c) != 0) abort();
    }
  }
  for (int32_t a = 0; a < DRAFT_PROJECTION_ARCHETYPES; ++a) {
    RosterRecord_StoreField(setup.player, PLAYERDATA_ROLE, a);
    copy = *setup.player;
    GameMode_SetDraftProjected(0);
    GameMode_UpdateCareerAfterGame(setup.game);
    const int32_t position = GameMode_GetDraftPosition();
    if (GameMode_GetDraftProjected() != 1 || position < 5 || position > 25) abort();
  }
  // The points the games earned go, so that no counter grows from run to run.
  GameMode_ClearCareerData();
  GameMode_SetCareerPoints(0, 0);
  GameMode_SetCareerPointsTotal(0, 0);
  GameMode_SetGamesPlayed(0);
  return 0;
}
