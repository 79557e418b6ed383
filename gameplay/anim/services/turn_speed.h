// The speed of a run with a turn, as the move-target adjustment asks it:
// the full-run speed of the turn class (0 straight on to 3 turned about)
// at the relative heading, times the speed ratio. The locomotion clips
// that would measure it are animation content (the default clip set), so
// the full-run speeds come from a compiled-in table: made-up rows around
// the top run speed, lower the more the run has to turn. Pure.
#pragma once
#include <cstdint>

// cm/s; the class is clamped to 0..3, the ratio to 0..1.
float Anim_GetTurnSpeed(int32_t turn_class, int32_t relative_heading, float speed_ratio);
