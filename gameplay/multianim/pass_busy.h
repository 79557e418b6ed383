// Whether a receiver is too busy in a multi-actor animation to take a
// pass. No multi-actor animation runs yet, so no receiver is busy until
// the multi-actor code, or a test, installs the answer; null restores the
// world without it. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

using MULTIANIM_BUSY_TEST = int32_t (*)(GAME_ACTOR* receiver);
void MultiAnim_SetBusyForPassTest(MULTIANIM_BUSY_TEST test);

// Non-zero when the receiver cannot take a pass now; 1 for null.
int32_t MultiAnim_IsBusyForPass(GAME_ACTOR* receiver);
