// The common exit of an on-court actor's animation states: whatever a state
// did to the actor's facing, playback flags, blend channel and named script
// is settled before the next state's enter runs. Leaving twice in a row is
// harmless. Main thread only.
#pragma once

struct GAME_ACTOR;

void Actor_ExitAnimState(GAME_ACTOR* actor);
// After a pair animation that scaled the actor to its partners: the model
// scale back to the base one with the collision radii that follow it, a
// blend channel still running reset, and the body let go (the pair's hold
// bit 0x20 cleared, no hold time).
void Actor_RestoreSize(GAME_ACTOR* actor);
