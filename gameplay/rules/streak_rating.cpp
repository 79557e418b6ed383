#include "gameplay/rules/streak_rating.h"

#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "league/game_mode/settings/game_settings.h"

namespace streak_rating_local {

constexpr float kFactors[RULES_STREAK_LEVELS] = {-0.05f, -0.02f, 0.0f, 0.02f, 0.05f};

// Indices whose rating no streak moves.
bool Unmoved(int32_t i) { return (i >= 26 && i <= 29) || i == 39 || i == 43 || (i >= 63 && i <= 67); }

bool Suppressed() {
  if (GameMode_IsOverrideEnabled()) return true;
  if (GameMode_GetPlayType() != 3) return false;
  const int32_t option = GameMode_GetPlayTypeOption();
  return !(option == 1 || option == 2 || option == 4);
}

}  // namespace streak_rating_local

namespace SRL = streak_rating_local;

float Rules_GetStreakFactor(int32_t index, int32_t level) {
  if (index < 0 || index >= PLAYER_RATINGS || level < 0 || level >= RULES_STREAK_LEVELS || SRL::Unmoved(index))
    return 0.0f;
  return SRL::kFactors[level];
}

float Rules_GetStreakRatingTerm(const PLAYER_GAME_STATE* state, int32_t index, float value) {
  if (!state || SRL::Suppressed()) return 0.0f;
  int32_t level = state->streak_level;
  if (level < 0) level = 0;
  if (level >= RULES_STREAK_LEVELS) level = RULES_STREAK_LEVELS - 1;
  const float b = Rules_GetStreakFactor(index, level);
  if (b == 0.0f) return 0.0f;
  int32_t low = 0, high = 0;
  Player_GetRatingRange(index, &low, &high);
  const float lo = static_cast<float>(low), hi = static_cast<float>(high);
  const float mid = (lo + hi) * 0.5f;
  float share;
  if (b > 0.0f) {
    share = b - b * (value - mid) / (hi - mid);
    if (share < 0.0f) share = 0.0f;
    if (share > b) share = b;
  } else {
    share = b * (value - lo) / (mid - lo);
    if (share < b) share = b;
    if (share > 0.0f) share = 0.0f;
  }
  return value * share;
}
