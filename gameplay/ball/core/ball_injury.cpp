#include "gameplay/ball/core/ball_injury.h"

namespace ball_injury_local {
int32_t animation_pending = 0;
}  // namespace ball_injury_local

void Ball_PlayInjuryAnimation(GAME_ACTOR*, ANIM_CLIP*, int32_t, int32_t) {}

int32_t Ball_GetAnimationPending() { return ball_injury_local::animation_pending; }
void Ball_SetAnimationPending(int32_t value) { ball_injury_local::animation_pending = value; }
