// Handing an actor back to ordinary movement: the restore of the default
// animation state that whistles, restarts and set-ups call, and the marks
// on an actor's animation state it clears. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The actor returns to the default state (his stick at rest): the full
// reset without a re-grip when his reset-mode word is 1, else the action
// flags cleared, the blend channel reset unless idle and the default
// state. The reset-in-progress flag is set while it runs.
void Ball_RestoreActorDefaultAnim(GAME_ACTOR* actor);
// Clears the state's hold mark and 10-second contact flag (flag 0, time
// +infinity) and its history block; an actor in the action state also has
// its state scratch reset.
void Ball_ClearActorStateMarks(GAME_ACTOR* actor);
