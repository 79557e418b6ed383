#include "gameplay/coach/coach_settings.h"

namespace coach_settings_local {
CoachSettings settings = {};
CoachOptions options = {};
constexpr int32_t kOptionWord[COACH_OPTION_COUNT] = {21, 0, 16, 14, 10, 12};

int32_t Store(int32_t side, int32_t n, uint8_t value) {
  const uint8_t stored = value > 100 ? 100 : value;
  if (side == 0 || side == 1) settings.values[n][side] = stored;
  return stored;
}
}  // namespace coach_settings_local

CoachSettings* GameType_GetCoachSettings() { return &coach_settings_local::settings; }

int32_t GameType_GetCoachSetting(int32_t side, int32_t n) {
  if ((side != 0 && side != 1) || n < 0 || n >= COACH_SETTING_COUNT) return 0;
  return coach_settings_local::settings.values[n][side];
}

int32_t GameType_SetCoachTempo(int32_t side, uint8_t value) {
  return coach_settings_local::Store(side, COACH_SETTING_TEMPO, value);
}
int32_t GameType_SetCoachFastBreak(int32_t side, uint8_t value) {
  return coach_settings_local::Store(side, COACH_SETTING_FAST_BREAK, value);
}
int32_t GameType_SetCoachOffensiveRebounding(int32_t side, uint8_t value) {
  return coach_settings_local::Store(side, COACH_SETTING_OFFENSIVE_REBOUNDING, value);
}

int32_t GameType_SetCoachSetting(int32_t side, int32_t n, int32_t value) {
  if (n < 0 || n >= COACH_SETTING_COUNT) return 0;
  return coach_settings_local::Store(side, n, static_cast<uint8_t>(value >= 100 ? 100 : value < 0 ? 0 : value));
}

CoachOptions* GameType_GetCoachOptions() { return &coach_settings_local::options; }

int32_t* GameType_GetCoachOptionWord(int32_t side, int32_t option) {
  if ((side != 0 && side != 1) || option < 0 || option >= COACH_OPTION_COUNT) return nullptr;
  return &coach_settings_local::options.words[coach_settings_local::kOptionWord[option] + side];
}
