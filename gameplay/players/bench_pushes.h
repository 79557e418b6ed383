// The small push operations of the bench that other gameplay code uses
// before the sideline behaviours themselves exist. Main thread only.
#pragma once

struct GAME_ACTOR;
struct BEHAVIOR_ENTRY;

// Pushes the wait row under a pinned top with the end time in word 6; the
// player word (8) stays 0 until a bench row reads it. Null when nothing was
// pushed.
BEHAVIOR_ENTRY* Player_PushBenchWait(GAME_ACTOR* actor, float end_time);
