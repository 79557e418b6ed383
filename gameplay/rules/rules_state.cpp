#include "gameplay/rules/rules_state.h"

namespace rules_state_local {
int32_t state_word = 0;
}  // namespace rules_state_local

int32_t Rules_GetStateWord() { return rules_state_local::state_word; }
int32_t Rules_IsState2() { return rules_state_local::state_word == 2 ? 1 : 0; }
GAME_ACTOR* Rules_GetBallHolder() { return nullptr; }
int32_t Rules_FindBallInList(const GAME_ACTOR*, float*) { return 0; }
int32_t Rules_HasMarkedPlayer() { return 0; }
GAME_ACTOR* Rules_GetMarkedPlayer() { return nullptr; }
