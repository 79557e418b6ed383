#include "gameplay/anim/game_timer.h"

namespace game_timer_local {
float root_seconds = 0.0f;
float last_step = 0.0f;
int32_t step_count = 0;
}  // namespace game_timer_local

float GameTimer_GetRootSeconds() { return game_timer_local::root_seconds; }

void GameTimer_InitRoot() {
  game_timer_local::root_seconds = 0.0f;
  game_timer_local::last_step = 0.0f;
  game_timer_local::step_count = 0;
}

void GameTimer_StepRoot(float dt) {
  game_timer_local::root_seconds += dt;
  game_timer_local::last_step = dt;
  ++game_timer_local::step_count;
}

float GameTimer_GetLastStep() { return game_timer_local::last_step; }
int32_t GameTimer_GetStepCount() { return game_timer_local::step_count; }
