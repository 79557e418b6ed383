// Player objectives as the league keeps them: a kind, the current and target
// values and a direction flag; the values as screens show them (fractions as
// percentages); the global final-state flag that says the objectives are
// judged for good; the living season's current goal level. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

// A player objective: its kind (0..21), current and target values and the
// direction flag that picks the first tier list.
struct PLAYER_OBJECTIVE {
  uint32_t kind;
  float current;  // +4
  float target;   // +8
  uint32_t word12;
  uint32_t direction;  // +16
};
static_assert(offsetof(PLAYER_OBJECTIVE, direction) == 16, "player objective");

constexpr int32_t PLAYER_OBJECTIVE_KINDS = 22;

// 1 for the kinds whose values are fractions (11, 15, 16, 20 and 21: the
// kinds shown with the percentage text); 0 for the others and past 21.
int32_t Objective_IsFractionKind(uint32_t kind);
// The stored values, times 100 for the fraction kinds; 0 for null.
float Objective_GetCurrentValue(const PLAYER_OBJECTIVE* objective);
float Objective_GetTargetValue(const PLAYER_OBJECTIVE* objective);

// Clear at start-up; set by whoever closes the objectives' judgement.
int32_t GameMode_GetFinalStateFlag();
void GameMode_SetFinalStateFlag(int32_t set);

// The goal level of the living season, 0..8 (a value outside is kept at the
// nearer end); 0 at start-up.
int32_t LivingSeason_GetGoalLevel();
void LivingSeason_SetGoalLevel(int32_t level);
