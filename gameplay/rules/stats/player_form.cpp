#include "gameplay/rules/stats/player_form.h"

#include <algorithm>

#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "league/game_mode/settings/game_settings.h"

const RULES_RECOVERY_CURVE RULES_RECOVERY_TIMEOUT = {0.4f, 0.5f};
const RULES_RECOVERY_CURVE RULES_RECOVERY_QUARTER = {0.7f, 0.85f};
const RULES_RECOVERY_CURVE RULES_RECOVERY_HALF = {0.8f, 0.95f};

namespace player_form_local {

// Thresholds at consistency 25, 62 and 99.
struct KNOTS {
  float at25, at62, at99;
};
constexpr KNOTS kRising[RULES_FORM_LEVELS] = {{0, 0, 0}, {-5, -7, -9}, {-3, -4, -5}, {4, 5, 6}, {7, 8, 9}};
constexpr KNOTS kFalling[RULES_FORM_LEVELS] = {{-7, -10, -12}, {-4, -5, -6}, {3, 4, 5}, {6, 7, 8}, {0, 0, 0}};
constexpr float kSlope = 0.027027f;  // 1/37 per rating point
constexpr float kStep = 0.01f;

constexpr float kEventAmounts[12] = {2.0f, 3.0f, 4.0f, 0.3f, 1.0f, 1.0f, 0.3f, -1.0f, -2.0f, -3.0f, -2.0f, -2.0f};

struct ROW {
  int32_t first, last;
  float f[RULES_FORM_LEVELS];
};
constexpr ROW kRows[] = {
    {0, 4, {-0.05f, -0.02f, 0.0f, 0.02f, 0.05f}},
    {11, 11, {-0.02f, -0.04f, 0.0f, 0.02f, 0.04f}},
    {20, 21, {-0.2f, -0.1f, 0.0f, 0.1f, 0.2f}},
    {30, 34, {-0.12f, -0.06f, 0.0f, 0.06f, 0.12f}},
};

float Segment(float a, float b, float c, float base) {
  const float v = a + (c - base) * (b - a) * kSlope;
  return std::clamp(v, std::min(a, b), std::max(a, b));
}

float Consistency(const PLAYER_GAME_STATE* state) {
  return static_cast<float>(Player_GetRating(const_cast<PLAYER_GAME_STATE*>(state), RULES_CONSISTENCY_RATING));
}

}  // namespace player_form_local

namespace PFL = player_form_local;

float Rules_GetFormThreshold(int32_t level, int32_t rising, float c) {
  if (level < 0 || level >= RULES_FORM_LEVELS) return 0.0f;
  const PFL::KNOTS& k = rising ? PFL::kRising[level] : PFL::kFalling[level];
  return c < 62.0f ? PFL::Segment(k.at25, k.at62, c, 25.0f) : PFL::Segment(k.at62, k.at99, c, 62.0f);
}

void Rules_AdjustPlayerForm(PLAYER_GAME_STATE* state, float amount) {
  if (!state) return;
  state->form_value += amount;
  const float c = PFL::Consistency(state);
  const int32_t level = state->form_level;
  if (amount > 0.0f) {
    for (int32_t v = RULES_FORM_LEVELS - 1; v > level; --v) {
      if (state->form_value > Rules_GetFormThreshold(v, 1, c) - PFL::kStep) {
        state->form_level = v;
        return;
      }
    }
    return;
  }
  for (int32_t v = 0; v < level; ++v) {
    if (state->form_value < Rules_GetFormThreshold(v, 0, c) + PFL::kStep) {
      state->form_level = v;
      return;
    }
  }
}

void Rules_DecayPlayerFormForBreak(PLAYER_GAME_STATE* state, const RULES_RECOVERY_CURVE& curve, float scale) {
  if (!state) return;
  float c = PFL::Consistency(state);
  // A hot player cools the faster the less consistent he is; the curve
  // reads the mirrored consistency.
  if (state->form_value > 0.0f) c = std::clamp(124.0f - c, 25.0f, 99.0f);
  const float t = std::clamp((c - 25.0f) / 74.0f, 0.0f, 1.0f);
  const float f = curve.at25 + (curve.at99 - curve.at25) * t;
  Rules_AdjustPlayerForm(state, -f * state->form_value * scale);
}

int32_t Rules_IsFormActive() {
  if (GameMode_IsOverrideEnabled()) return 0;
  if (GameMode_GetPlayType() != 3) return 1;
  const int32_t option = GameMode_GetPlayTypeOption();
  return option == 1 || option == 2 || option == 4 ? 1 : 0;
}

void Rules_ApplyFormEvent(PLAYER_GAME_STATE* state, int32_t event) {
  if (!state || event < 0 || event >= FORM_EVENT_COUNT) return;
  if (event < FORM_EVENT_BREAK_TIMEOUT) {
    Rules_AdjustPlayerForm(state, PFL::kEventAmounts[event]);
  } else {
    const RULES_RECOVERY_CURVE& curve = event == FORM_EVENT_BREAK_TIMEOUT   ? RULES_RECOVERY_TIMEOUT
                                        : event == FORM_EVENT_BREAK_QUARTER ? RULES_RECOVERY_QUARTER
                                                                            : RULES_RECOVERY_HALF;
    Rules_DecayPlayerFormForBreak(state, curve, 1.0f);
  }
  state->last_form_event = event;
  state->form_event_value = 0.0f;
}

float Rules_GetFormFactor(int32_t index, int32_t level) {
  if (level < 0 || level >= RULES_FORM_LEVELS) return 0.0f;
  for (const PFL::ROW& row : PFL::kRows)
    if (index >= row.first && index <= row.last) return row.f[level];
  return 0.0f;
}

float Rules_GetFormRatingModifier(const PLAYER_GAME_STATE* state, int32_t index, float x) {
  if (!state || !Rules_IsFormActive()) return 0.0f;
  const int32_t level = std::clamp(state->form_level, 0, RULES_FORM_LEVELS - 1);
  const float b = Rules_GetFormFactor(index, level);
  if (b == 0.0f) return 0.0f;
  int32_t low = 0, high = 0;
  Player_GetRatingRange(index, &low, &high);
  const float lo = static_cast<float>(low), hi = static_cast<float>(high);
  const float mid = (lo + hi) * 0.5f;
  float c;
  if (b > 0.0f) {
    c = std::clamp(b - (x - mid) * b / (hi - mid), 0.0f, b);
  } else {
    c = std::clamp((x - lo) * b / (mid - lo), b, 0.0f);
  }
  return x * c;
}

int32_t Rules_GetPlayerPictureIndex(const PLAYERDATA* player) {
  const PLAYER_GAME_STATE* s = player ? Player_GetGameState(player) : nullptr;
  return s ? std::clamp(s->form_level, 0, RULES_FORM_LEVELS - 1) : RULES_FORM_NEUTRAL;
}
