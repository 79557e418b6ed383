// The common exit of an on-court actor's animation states: whatever a state
// did to the actor's facing, playback flags, blend channel and named script
// is settled before the next state's enter runs. Leaving twice in a row is
// harmless. Main thread only.
#pragma once

struct GAME_ACTOR;

void Actor_ExitAnimState(GAME_ACTOR* actor);
