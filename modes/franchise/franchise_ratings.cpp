#include "modes/franchise/franchise_ratings.h"

#include <cstring>

#include "engine/math/random.h"

#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/state/game_mode_player.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/field_access.h"
#include "league/records/player_data.h"
#include "league/records/record_utils.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"

int32_t Franchise_GetPlayerRatingModifier(const PLAYERDATA* player, int32_t) {
  const int32_t mode = GameMode_GetLeagueMode();
  if (mode != 1 && !(mode == 3 && !GameMode_IsCareerPlayer(player))) return 0;
  if (!GameMode_GetFranchiseOption5()) return 0;
  // The per-position modifier table belongs to the season engine, which
  // has no progression yet: no modifier.
  return 0;
}

// The indices a team's value moves. The magnitudes are the season
// engine's tuning, which it has not supplied yet: until then each moves by
// the same unit weight.
const float FRANCHISE_TEAM_FIELD_WEIGHTS[151] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 1,  // 0..19
    0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0,  // 20..39
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 40..59
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 60..79
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 80..99
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 100..119
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 120..139
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};                            // 140..150

int32_t Franchise_ComputeTeamFieldModifier(const TEAMDATA* team, int32_t index) {
  if (!team || index < 0 || index > 150) return 0;
  const float x = (team->value376 * 0.001f - 0.5f) * (FRANCHISE_TEAM_FIELD_WEIGHTS[index] * 3.0f);
  // Halves away from zero; a damaged value (NaN, huge) gives no modifier.
  if (!(x > -1000.0f && x < 1000.0f)) return 0;
  return static_cast<int32_t>(x < 0.0f ? x - 0.5f : x + 0.5f);
}

int32_t Franchise_GetTeamFieldModifier(const PLAYERDATA* player, int32_t index, const TEAMDATA* team,
                                       int32_t derive_team) {
  const int32_t mode = GameMode_GetLeagueMode();
  if ((mode != 1 && mode != 3) || !GameMode_GetFranchiseOption4() || GameMode_IsCareerPlayer(player)) return 0;
  if (!team && derive_team && player) team = player->team.get();
  return Franchise_ComputeTeamFieldModifier(team, index);
}

int32_t Franchise_EvaluateField(const void* record, int32_t index, const TEAMDATA*, int32_t) {
  if (!record) return 0;
  uint16_t player;
  std::memcpy(&player, record, 2);
  return RosterRecord_GetFieldByIndex(RosterData_GetPlayer(player), index);
}

// Without a franchise every player is valued in the lowest tier.
int32_t Franchise_GetPlayerValueTier(const PLAYERDATA*) { return 1; }
float Franchise_GetRoleWeight(const PLAYERDATA* player) {
  static constexpr float kFactors[8] = {0.6f, 0.6f, 0.8f, 1.0f, 1.5f, 1.5f, 1.5f, 1.5f};
  return kFactors[RosterRecord_ReadField(player, RECORD_FIELD{116, 7, 3, 0})];
}

namespace franchise_ratings_local {
TEAMDATA* user_team = nullptr;
}
TEAMDATA* Franchise_GetUserTeam() { return franchise_ratings_local::user_team; }
void Franchise_SetUserTeam(TEAMDATA* team) { franchise_ratings_local::user_team = team; }

int32_t Franchise_PickWeighted(int32_t count, const int32_t* weights) {
  if (!weights || count <= 0) return 0;
  int64_t sum = 0;
  for (int32_t i = 0; i < count; ++i) sum += weights[i];
  if (sum <= 0) return 0;
  int64_t r = static_cast<int64_t>(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % static_cast<uint64_t>(sum));
  for (int32_t j = 0; j < count - 1; ++j) {
    r -= weights[j];
    if (r < 0) return j;
  }
  return count - 1;
}
