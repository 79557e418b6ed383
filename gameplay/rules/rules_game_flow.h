// Three game-flow operations of the rules: the game-start set-up of the
// ball holder's side, the end test of the score-target game types (run
// once a frame by the street-game frame step) and the back-down count of
// the ball holder (run by the historic-roster game type's frame step).
//
// The flow record keeps what these read and write: the ending mark and
// the second end flag, the end delay, the last game-over result and the
// recorded winner, the override words they test, the court-settings byte,
// the back-down count timer with its length and the violations it called.
// No period-end rule, game-type end callback, behaviour start or live
// counter exists yet, and the score and replay capture lie above
// gameplay: those come through the hooks (unset, the world has none of
// them: no rule holds, no callback ends the game, scores read 0).
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/state/game_timer.h"

struct GAME_ACTOR;

struct RULES_GAME_FLOW_HOOKS {
  float (*team_score)(int32_t side);             // the team's score (team stat 55); side 0 home
  void (*hold_replay_capture)(int32_t reason);
  void (*start_game_type_behavior)(int32_t operation);
  int32_t (*game_type_operation)();               // the value the behaviour start is given
  int32_t (*game_type_ends_game)();               // non-zero: end the game now
  int32_t (*period_end_rule)(int32_t margin);     // the period-end rule holds for the margin
  void (*reset_live_counters)(GAME_ACTOR* player);
};
void Rules_SetGameFlowHooks(const RULES_GAME_FLOW_HOOKS* hooks);  // null: none

constexpr int32_t RULES_BACK_DOWN_LEVELS = 5;

struct RULES_GAME_FLOW {
  int32_t ending;        // the game is marked ending
  int32_t end_hold;      // the second end flag
  float end_delay;       // seconds before a score-target end may be taken
  int32_t over_calls;    // game-over operations run
  int32_t over_result;   // the last one's result (1 ends the game, 0 goes on)
  int32_t winner_side;   // 0 home, 1 away, -1 none recorded
  uint8_t court_settings;    // bits 1 and 2 draw the back-down line in
  GameTimer back_down_count;
  float back_down_length;
  const float* back_down_lengths;  // per level; null or short: the length stays
  int32_t back_down_level_count;
  int32_t back_down_violations;
  GAME_ACTOR* back_down_violator;
};

RULES_GAME_FLOW* Rules_GetGameFlow();
// Clears the record: no winner, the count detached, held and at 0.
void Rules_ResetGameFlow();

// The rules' game-over operation: keeps the result; 1 marks the game ending.
void Rules_SetGameOver(int32_t result);
// The count back at its length.
void Rules_ResetBackDownCount();

void Rules_PrepareGameStart();
void Rules_CheckScoreTargetEnd();
void Rules_UpdateBackDownCount(GAME_ACTOR* actor);
