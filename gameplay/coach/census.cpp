#include "gameplay/coach/census.h"

#include <algorithm>

#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/match_teams.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/team_data.h"

namespace census_local {
GAMETYPE_CENSUS_SERVICES services = {};

constexpr int32_t kHomeCourt = 0, kHomeBench = 1, kAwayCourt = 2, kAwayBench = 3;
constexpr int32_t kStaffA = 4, kStaffB = 5, kNextPool = 6, kBalls = 7;
constexpr int32_t kSpectators = 14, kAnnouncers = 15, kPool16 = 16, kPool17 = 17;

int32_t RosterSize(const TEAMDATA* team) { return team ? team->player_count : 0; }
int32_t Bench(const TEAMDATA* team, int32_t starters) { return std::clamp(RosterSize(team) - starters, 0, 7); }
void RosterBenches(int32_t* c, int32_t a, int32_t b) {
  c[kHomeBench] = Bench(Player_GetHomeGameTeam(), a);
  c[kAwayBench] = Bench(Player_GetAwayGameTeam(), b);
}
}  // namespace census_local

namespace CNS = census_local;

void GameType_SetCensusServices(const GAMETYPE_CENSUS_SERVICES* services) {
  CNS::services = services ? *services : GAMETYPE_CENSUS_SERVICES{};
}
const GAMETYPE_CENSUS_SERVICES& GameType_GetCensusServices() { return CNS::services; }

void GameType_AdjustCensus(int32_t c[GAMETYPE_CENSUS_COLUMNS], int32_t a, int32_t b) {
  if (!c) return;
  const int32_t play_type = GameMode_GetPlayType();
  const int32_t option = GameMode_GetPlayTypeOption();
  if (play_type == 4 && GameMode_GetPlayVariant() == 2) {
    c[CNS::kSpectators] = 24;
    c[CNS::kAnnouncers] = 0;
  }
  if (play_type == 3) {
    CNS::RosterBenches(c, a, b);
    if (option == 1) {
      c[CNS::kHomeCourt] = c[CNS::kAwayCourt] = -1;
      c[CNS::kHomeBench] = c[CNS::kAwayBench] = 7;
      c[CNS::kNextPool] = 3;
      c[CNS::kStaffA] = c[CNS::kStaffB] = 2;
    } else if (option == 6) {
      c[CNS::kHomeBench] = c[CNS::kAwayBench] = 0;
      c[CNS::kNextPool] = c[CNS::kStaffA] = c[CNS::kStaffB] = 0;
    }
  }
  if (play_type == 6) {
    const int32_t kind = GameType_GetCurrentKind();
    if (kind == 2) c[CNS::kBalls] = 5;
    if (kind == 6) c[CNS::kPool16] = static_cast<int32_t>(GameType_GetRuleWord(4));
  }
  // The matchup's year is the first word of its row.
  const HISTORIC_MATCHUP* matchup = play_type == 8 ? GameMode_GetHistoricMatchup(GameMode_GetHistoricGameIndex()) : nullptr;
  if (matchup && matchup->columns[0] < 1979) c[8] = c[11] = c[12] = 0;
  const int32_t stage = GameMode_GetCareerStage();
  if (GameMode_GetLeagueMode() == 3 && GameMode_GetCareerOption() && (stage == 1 || stage == 4)) {
    c[CNS::kNextPool] = 3;
    CNS::RosterBenches(c, a, b);
    c[CNS::kStaffA] = c[CNS::kStaffB] = 2;
  }
  if (CNS::services.Arena_IsLastPoolOn) c[CNS::kPool17] = CNS::services.Arena_IsLastPoolOn() ? 20 : 0;
}
