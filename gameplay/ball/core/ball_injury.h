// The ball code's share of an in-game injury: the injury animation of the
// injured player (the scripted single-animation state, category 0x4e, whose
// end ends the injury stoppage; nothing without an animation) and the ball
// code's animation-pending word. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct ANIM_CLIP;

void Ball_PlayInjuryAnimation(GAME_ACTOR* actor, ANIM_CLIP* animation, int32_t mode, int32_t variant);

int32_t Ball_GetAnimationPending();
void Ball_SetAnimationPending(int32_t value);
