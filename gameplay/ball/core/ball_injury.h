// The ball code's share of an in-game injury: the injury animation of the
// injured player and the ball code's animation-pending word. No routine
// plays that animation, so it is not played (the player's state keeps its
// category and the stoppage ends at its first check); the word is kept for
// the code that sets it. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct ANIM_CLIP;

void Ball_PlayInjuryAnimation(GAME_ACTOR* actor, ANIM_CLIP* animation, int32_t mode, int32_t variant);

int32_t Ball_GetAnimationPending();
void Ball_SetAnimationPending(int32_t value);
