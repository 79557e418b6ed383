#include "league/game_mode/season/season_baseline.h"

#include <cstring>

#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/field_access.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"

namespace season_baseline_local {

struct ENTRY {
  float overall;
  float fields[SEASON_BASELINE_FIELDS];
};
ENTRY entries[SEASON_BASELINE_ID_LIMIT];
uint8_t held[SEASON_BASELINE_ID_LIMIT];
int32_t active = 0;

const ENTRY* Find(const PLAYERDATA* player) {
  if (!active || !player || player->unique_id >= SEASON_BASELINE_ID_LIMIT || !held[player->unique_id]) return nullptr;
  return &entries[player->unique_id];
}

}  // namespace season_baseline_local
namespace SBL = season_baseline_local;

void GameMode_TakeSeasonBaseline(const PLAYERDATA* const* players, int32_t count) {
  for (int32_t i = 0; players && i < count; ++i) {
    const PLAYERDATA* p = players[i];
    if (!p || p->unique_id >= SEASON_BASELINE_ID_LIMIT) continue;
    SBL::ENTRY& e = SBL::entries[p->unique_id];
    e.overall = RosterRecord_GetOverallFraction(p);
    for (int32_t f = 0; f < SEASON_BASELINE_FIELDS; ++f) e.fields[f] = static_cast<float>(RosterRecord_GetFieldByIndex(p, f));
    SBL::held[p->unique_id] = 1;
  }
  SBL::active = 1;
}

void GameMode_ClearSeasonBaseline() {
  std::memset(SBL::held, 0, sizeof SBL::held);
  SBL::active = 0;
}

int32_t GameMode_IsSeasonBaselineActive() { return SBL::active; }

float GameMode_GetBaselineOverallFraction(const PLAYERDATA* player) {
  const SBL::ENTRY* e = SBL::Find(player);
  return e ? e->overall : 0.0f;
}

float GameMode_GetBaselineField(const PLAYERDATA* player, int32_t field) {
  const SBL::ENTRY* e = SBL::Find(player);
  return e && field >= 0 && field < SEASON_BASELINE_FIELDS ? e->fields[field] : 0.0f;
}

int32_t GameMode_IsProgressionShown() {
  return SBL::active && GameMode_GetLeagueMode() == 1 && !GameMode_GetOnlineFranchise() &&
                 GameMode_GetFranchiseOption0() == 0
             ? 1
             : 0;
}
