#include "gameplay/ball/core/ball_injury.h"

#include "gameplay/ball/actions/group_animation.h"

namespace ball_injury_local {
int32_t animation_pending = 0;
}  // namespace ball_injury_local

// The injury plays as a scripted single animation (category 0x4e): the
// stoppage lasts while the injured player stays in that state. The group's
// variant already chose the animation, so it is played unmirrored with the
// group's mode word as its value.
void Ball_PlayInjuryAnimation(GAME_ACTOR* actor, ANIM_CLIP* animation, int32_t mode, int32_t) {
  if (!actor || !animation) return;
  Ball_PlayScriptedAnimation(actor, animation, 0, mode);
}

int32_t Ball_GetAnimationPending() { return ball_injury_local::animation_pending; }
void Ball_SetAnimationPending(int32_t value) { ball_injury_local::animation_pending = value; }
