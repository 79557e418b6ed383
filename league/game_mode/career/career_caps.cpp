#include "league/game_mode/career/career_caps.h"

#include <algorithm>

#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_moments.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/career/career_tables.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"

namespace career_caps_local {

GAMEMODE_CAREER_CAPS_SERVICES services = {};

constexpr int32_t kFirstLevelField = 35;
constexpr int32_t kLastLevelField = 56;
constexpr int32_t kLevelCap = 95;  // the top value of the level table

int IsLevelField(int32_t field) { return field >= kFirstLevelField && field <= kLastLevelField; }
int IsField(int32_t field) { return field >= 0 && field < CAREER_RATING_CAP_FIELDS; }

int32_t Archetype(const PLAYERDATA* player) { return RosterRecord_ReadField(player, PLAYERDATA_ROLE); }

}  // namespace career_caps_local

void GameMode_SetCareerCapsServices(const GAMEMODE_CAREER_CAPS_SERVICES* services) {
  career_caps_local::services = services ? *services : GAMEMODE_CAREER_CAPS_SERVICES{};
}
const GAMEMODE_CAREER_CAPS_SERVICES& GameMode_GetCareerCapsServices() { return career_caps_local::services; }

void GameMode_CopyRatingCaps(void* screen) {
  namespace L = career_caps_local;
  if (const PLAYERDATA* player = GameMode_GetCareerPlayer()) {
    const int32_t archetype = L::Archetype(player);
    CAREER_DATA* data = GameMode_GetCareerData();
    for (int32_t field = 0; field < CAREER_RATING_CAP_FIELDS; ++field)
      data->RatingCaps[field] = static_cast<uint8_t>(GameMode_GetCapTableValue(field, archetype));
  }
  if (L::services.advance_stage) L::services.advance_stage(screen);
}

int32_t GameMode_GetTableRatingCap(int32_t field) {
  namespace L = career_caps_local;
  if (L::IsLevelField(field)) return L::kLevelCap;
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  if (!player) return CAREER_TABLE_TOP_CAP;
  return GameMode_GetCapTableValue(field, L::Archetype(player));
}

int32_t GameMode_GetRatingCap(int32_t field) {
  namespace L = career_caps_local;
  if (L::IsLevelField(field)) return L::kLevelCap;
  if (GameMode_IsCareerFlagSet() || !L::IsField(field)) return CAREER_TABLE_TOP_CAP;
  return GameMode_GetCareerData()->RatingCaps[field];
}

void GameMode_RaiseRatingCap(int32_t field, int32_t amount) {
  if (!career_caps_local::IsField(field)) return;
  uint8_t& cap = GameMode_GetCareerData()->RatingCaps[field];
  const int64_t raised = static_cast<int64_t>(cap) + amount;
  cap = static_cast<uint8_t>(std::clamp<int64_t>(raised, 0, CAREER_TABLE_TOP_CAP));
}

int32_t GameMode_GetUpgradeCost(int32_t field, int32_t from, int32_t to) {
  if (to < static_cast<int64_t>(from) + 1) return 0;
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  if (!player) return 0;
  const float m = GameMode_GetCostMultiplier(field, career_caps_local::Archetype(player));
  float sum = 0.0f;
  for (int64_t level = static_cast<int64_t>(from) + 1; level <= to; ++level) {
    const float d = static_cast<float>(level * level) * 0.03f + 20.0f;
    sum += (m * d + d) * 1.75f;
  }
  const float total = 0.5f + sum;
  // Far past any rating the sum leaves the integer range: the largest cost.
  if (!(total < 2147483648.0f)) return INT32_MAX;
  return static_cast<int32_t>(total);
}

void GameMode_SettleGoalCosts(void* screen) {
  namespace L = career_caps_local;
  (void)screen;
  GameMode_SetLeagueOptions01(1, 1);
  GameMode_SetCostsSettled(1);
  if (L::services.post_game_hook) L::services.post_game_hook(0, 1, nullptr);
  // The rewards of the recent moments that were won are taken back.
  CAREER_MOMENT_STATE* moments = GameMode_GetCareerMomentState();
  const int32_t count = std::clamp(moments->recent_count, 0, CAREER_MOMENT_MAX_RECENT);
  int64_t rewards = 0;
  for (int32_t i = 0; i < count; ++i)
    if (moments->recent[i].result == 0) rewards += GameMode_GetMomentReward(moments->recent[i].kind);
  const int64_t points = GameMode_GetCareerPoints(0);
  GameMode_SetCareerPoints(0, static_cast<int32_t>(std::max<int64_t>(points - rewards, 0)));
  moments->active_kind = 0;
}

float GameMode_GetMinHeight(int32_t position) {
  const CAREER_HEIGHT_ENTRY* row = GameMode_GetHeightRow(position);
  return row ? row[0].height_cm : 0.0f;
}

float GameMode_GetMaxHeight(int32_t position) {
  const CAREER_HEIGHT_ENTRY* row = GameMode_GetHeightRow(position);
  if (!row) return 0.0f;
  int32_t last = 0;
  while (last + 1 < CAREER_TABLE_HEIGHTS && row[last + 1].height_cm > row[last].height_cm) ++last;
  return row[last].height_cm;
}

float GameMode_GetHeightFactor() {
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  if (!player) return 1.0f;
  const CAREER_HEIGHT_ENTRY* row = GameMode_GetHeightRow(RosterRecord_ReadField(player, PLAYERDATA_POSITION));
  if (!row) return 1.0f;
  for (int32_t i = 0; i < CAREER_TABLE_HEIGHTS; ++i)
    if (row[i].height_cm >= player->height_cm) return row[i].factor;
  return 1.0f;
}
