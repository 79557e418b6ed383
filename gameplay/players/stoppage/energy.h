// Energy and fatigue of the players during a game. Every per-game state
// holds `energy` (falls slowly in live play, recovers on the bench, read
// by the rating modifiers), `sprint_energy` (spent by sprinting, refilled
// quickly, never above `energy`) and `readiness` with `play_time_left`
// (the substitution planning values). The step moves all of them once per
// frame with the gameplay frame time; nothing changes in play type 3.
//
// Fatigue is on while bit 4 of the game type's rule word 2 is set; with it
// clear every energy stays at 1.0. The fatigue slider (41) of the player's
// slider side scales the drain; a computer-controlled sprinter drains 30 %
// slower. Readiness moves only while the game clock runs.
//
// The tables are data (PLAYER_ENERGY_TABLES). The close-guarding query of
// the animation code and the first ball-handling state's kind flags do not
// exist yet, so the exertion factor of a sprint is 0.3 while the player
// brings the ball up and 1.0 otherwise. No draws. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/teamai/geometry/team_ai_geometry.h"

struct GAME_ACTOR;

constexpr int32_t PLAYER_EXERTION_LEVELS = 5;  // 0 a sprint .. 4 the lowest
constexpr int32_t PLAYER_ACTION_COSTS = 9;
constexpr int32_t PLAYER_FATIGUE_RULE_WORD = 2;
constexpr int32_t PLAYER_FATIGUE_RULE_BIT = 4;

struct PLAYER_ENERGY_TABLES {
  // Percent of energy per second of game time by exertion level.
  float exertion_drain[PLAYER_EXERTION_LEVELS];
  // Percent of energy by action index.
  float action_cost[PLAYER_ACTION_COSTS];
  // Bench recovery by the period length: (300 s, 1.0), (720 s, 0.5).
  float period_recovery[4];
  // Energy paid by a human sprinter at the end of his sprint energy, by
  // the fatigue slider.
  TUNING_CURVE3 fatigue_curve;
};
const PLAYER_ENERGY_TABLES& Player_GetEnergyTables();

// Once per frame with a positive frame time: the bench pass, the court
// pass and the readiness pass.
void Player_StepEnergy();
// 0.28..1.0; 1.0 for any level but 0.
float Player_GetExertionFactor(const GAME_ACTOR* actor, int32_t level);
// The energy cost of one action (index 0..8, others ignored), scaled by
// the player's rating 28; only with fatigue on and outside play type 3.
void Player_SpendActionEnergy(GAME_ACTOR* actor, int32_t action);
