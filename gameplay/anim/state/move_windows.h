// The move windows of the animation the locomotion state plays: the animation
// choosers mark in each move clip when a follow-up move may start (window 1)
// and when it must have started (window 2). No locomotion animation ships
// before animation content (the default clip set), so no animation has a
// window. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct ANIM_MOVE_WINDOW {
  float start;
  float end;
  float marked_time;
};

// 1 with the window of that index (1 or 2) of the actor's current
// locomotion animation; 0 and the out record cleared when it has none.
int32_t Anim_GetMoveWindow(const GAME_ACTOR* actor, int32_t index, ANIM_MOVE_WINDOW* out);
