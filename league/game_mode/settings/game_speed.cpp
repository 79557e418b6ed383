#include "league/game_mode/settings/game_speed.h"

#include "league/game_mode/settings/game_settings_local.h"

namespace game_speed_local {
constexpr int32_t kSpeedOffset = 136;
uint8_t* Match() { return GameMode_Settings().match; }
}  // namespace game_speed_local

float GameMode_GetGameSpeed() {
  return game_settings_family::GuardedGetFloat(game_speed_local::Match(), game_speed_local::kSpeedOffset, 0.5f);
}
int32_t GameMode_StepUpGameSpeed() {
  return game_settings_family::StepFloatUp(game_speed_local::Match(), game_speed_local::kSpeedOffset, 0.05f);
}
int32_t GameMode_StepDownGameSpeed() {
  return game_settings_family::StepFloatDown(game_speed_local::Match(), game_speed_local::kSpeedOffset, 0.05f);
}

int32_t GameMode_GetPlayersPerSide(const uint32_t* rules) { return rules ? static_cast<int32_t>(rules[4]) : 0; }

// The match update's name for the in-game judging of the coach goals.
