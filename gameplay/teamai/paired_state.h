// The start of the paired multi-actor state of two actors meeting during a
// stoppage. The multi-actor layer that plays it is not built, so the start
// is a named seam that forwards to an installed routine; without one
// nobody enters the state. Tests install a routine; null restores the
// world without it. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The actor, the state's animation word and the target point.
using TEAMAI_PAIRED_STATE_FN = void (*)(GAME_ACTOR* actor, int32_t animation, const float point[4]);
void TeamAI_SetPairedStateService(TEAMAI_PAIRED_STATE_FN fn);

void TeamAI_StartPairedState(GAME_ACTOR* actor, int32_t animation, const float point[4]);
