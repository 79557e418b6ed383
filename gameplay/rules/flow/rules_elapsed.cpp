/*
 * Derives the game time played from the period number, the period length and the game clock, which
 * counts down.
 */
#include "gameplay/rules/flow/rules_elapsed.h"

#include <cstdint>

#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"

float Rules_GetOvertimeLength() {
  const float length = Rules_GetState()->period_length;
  if (length < 180.0f) return 60.0f;
  if (length < 300.0f) return 120.0f;
  if (length < 480.0f) return 180.0f;
  if (length < 720.0f) return 240.0f;
  return 300.0f;
}

float Rules_GetElapsedGameTime() {
  const RULES_STATE* s = Rules_GetState();
  // A single-period game (drills, untimed types) plays its one period as
  // period 4: the periods before it were never played.
  if (s->period_count == 1) return s->period_length - Rules_GetGameClock();
  const int32_t period = s->period < 1 ? 1 : s->period;
  const int32_t full = period - 1 < 4 ? period - 1 : 4;
  const int32_t overtimes = period - 5 > 0 ? period - 5 : 0;
  const float overtime = Rules_GetOvertimeLength();
  const float current = period >= 5 ? overtime : s->period_length;
  // Period 6 of a 720 s game with 100 s left: four full periods (2880), one finished overtime
  // (300) and 300 - 100 of the current one make 3380.
  return static_cast<float>(full) * s->period_length + static_cast<float>(overtimes) * overtime + current -
         Rules_GetGameClock();
}
