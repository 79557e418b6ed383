#include "gameplay/anim/game_timer.h"

namespace game_timer_local {
float root_seconds = 0.0f;
}  // namespace game_timer_local

float GameTimer_GetRootSeconds() { return game_timer_local::root_seconds; }
void GameTimer_SetRootSeconds(float seconds) { game_timer_local::root_seconds = seconds; }
