#include "league/records/teams/team_operations.h"

#include <limits>

#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/record_setters.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"

namespace team_operations_local {

ROSTERRECORD_TEAM_SERVICES services = {};

constexpr RECORD_FIELD kPayroll = {140, 0, 32, 1};
constexpr RECORD_FIELD kPreviousAmount = {304, 0, 32, 1};
constexpr RECORD_FIELD kMood = {116, 0, 7, 0};
constexpr RECORD_FIELD kRequestState = {296, 26, 3, 0};
constexpr int32_t kContractYears = 7;

int32_t ListCount(const TEAMDATA* team) {
  return team->player_count < TEAMDATA_LIST_CAPACITY ? team->player_count : TEAMDATA_LIST_CAPACITY;
}

int32_t RequestsEnabled() { return services.are_requests_enabled && services.are_requests_enabled(); }

void FileRequest(PLAYERDATA* player, TEAMDATA* team, int32_t kind) {
  if (services.file_player_request) services.file_player_request(player, team, kind);
}

}  // namespace team_operations_local

namespace TOL = team_operations_local;

void RosterRecord_SetTeamServices(const ROSTERRECORD_TEAM_SERVICES* services) {
  TOL::services = services ? *services : ROSTERRECORD_TEAM_SERVICES{};
}

const ROSTERRECORD_TEAM_SERVICES& RosterRecord_GetTeamServices() { return TOL::services; }

PLAYERDATA* RosterRecord_GetBestPlayer(const KZPTR32<PLAYERDATA>* players, int32_t count) {
  if (!players) return nullptr;
  PLAYERDATA* best = nullptr;
  float best_value = 0.0f;
  for (int32_t i = 0; i < count; ++i) {
    PLAYERDATA* player = players[i].get();
    if (!player) continue;
    const float v = RosterRecord_GetOverallFraction(player);
    if (!best || v > best_value) {
      best = player;
      best_value = v;
    }
  }
  return best;
}

PLAYERDATA* RosterRecord_GetTeamBestPlayer(const TEAMDATA* team) {
  return team ? RosterRecord_GetBestPlayer(team->players, TOL::ListCount(team)) : nullptr;
}

void RosterRecord_UpdateTeamPayroll(TEAMDATA* team) {
  if (!team) return;
  // A damaged roster's amounts must not overflow the sum.
  int64_t sum = 0;
  for (int32_t i = 0; i < TOL::ListCount(team); ++i) {
    const PLAYERDATA* player = team->players[i].get();
    if (player && RosterRecord_ReadField(player, PLAYERDATA_CONTRACT_STATUS) != 0) sum += player->contract[0];
  }
  if (sum > std::numeric_limits<int32_t>::max()) sum = std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) sum = std::numeric_limits<int32_t>::min();
  RosterRecord_StoreTeamField(team, TOL::kPayroll, static_cast<int32_t>(sum));
}

void RosterRecord_ClearContract(PLAYERDATA* player) {
  if (!player) return;
  for (int32_t year = 0; year < TOL::kContractYears; ++year) RosterRecord_SetPlayerContract(player, year, 0);
}

void RosterRecord_AdvanceContractYear(PLAYERDATA* player) {
  if (!player) return;
  RosterRecord_StorePlayerField(player, TOL::kPreviousAmount, player->contract[0]);
  for (int32_t year = 0; year + 1 < TOL::kContractYears; ++year)
    RosterRecord_SetPlayerContract(player, year, player->contract[year + 1]);
  RosterRecord_SetPlayerContract(player, TOL::kContractYears - 1, 0);
}

void RosterRecord_ReleaseContract(PLAYERDATA* player) {
  if (!player) return;
  RosterRecord_SetPlayerContractStatus(player, 0);
  RosterRecord_SetPlayerEditorValue184Bits25(player, 0);
  RosterRecord_SetPlayerValue184Bits27(player, 0);
  RosterRecord_SetPlayerFlag208Bit29(player, 0);
  RosterRecord_SetPlayerFlagBits30(player, 0);
  RosterRecord_ClearContract(player);
}

// The news items of these reactions (ids 0xe0e861bd and 0xe582e273) are not
// posted to the league's news feed (league_news.h): nothing is posted.
void RosterRecord_UpdatePlayerMood(PLAYERDATA* player, int32_t mood) {
  if (!player) return;
  const int32_t mode = GameMode_GetLeagueMode();
  if (mode != 1 && mode != 3) return;
  if (!GameMode_GetFranchiseOption5()) return;
  const int32_t phase = GameMode_GetSeasonPhase();
  if (phase == 14 || GameMode_IsCareerPlayer(player)) return;
  int32_t contract = RosterRecord_ReadField(player, PLAYERDATA_CONTRACT_STATUS);
  if (phase == 2 || phase == 3 || phase == 4 || phase == 6) ++contract;
  const int32_t old_mood = RosterRecord_ReadField(player, TOL::kMood);
  TEAMDATA* team = player->team.get();
  if (mood < 40 && RosterRecord_ReadField(player, TOL::kRequestState) == 1)
    RosterRecord_StorePlayerField(player, TOL::kRequestState, 0);
  if (contract == 1 && mood < 30) RosterRecord_StorePlayerField(player, TOL::kRequestState, 4);
  if (mood < 20 && old_mood >= 20) {
    if (TOL::RequestsEnabled()) TOL::FileRequest(player, team, 0);
    return;
  }
  if (mood < 40 && old_mood >= 40 && TOL::RequestsEnabled()) TOL::FileRequest(player, team, 1);
}

void RosterRecord_RaiseCoachSetting(TEAMDATA* team, int32_t n) {
  if (n < 0 || n > 20) return;
  if (COACHDATA* coach = RosterRecord_GetTeamHeadStaff(team)) RosterRecord_IncrementStaffTendency(coach, n);
}

void RosterRecord_LowerCoachSetting(TEAMDATA* team, int32_t n) {
  if (n < 0 || n > 20) return;
  if (COACHDATA* coach = RosterRecord_GetTeamHeadStaff(team)) RosterRecord_DecrementStaffTendency(coach, n);
}
