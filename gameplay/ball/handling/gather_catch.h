// The ball side of a ball gather: the gatherer takes the ball his gather
// state tracks at the animation's catch event (21), or, when the animation
// ends with that ball still free, at its finish; then the pending or
// requested move follows. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct GAME_ACTOR;

// Event 21 of the gather state (category 0x22): the tracked ball, when
// nobody holds it and nobody has held it since the gather began, is
// caught by the actor (Ball_CatchByActor).
void Anim_Event21Category22(GAME_ACTOR* actor);
// The gatherer's finish: a tracked ball still free is taken as at event
// 21; the team AI is told (players); a holder of the current ball in live
// play whose pending move applies stops there; otherwise the pending pair
// is cleared and the requested move follows.
void Ball_FinishCatchB(GAME_ACTOR* actor, const ANIM_CLIP* ended);
