// The presentation's tracked-actor slot, which a walk-off ends when it
// tracks the actor. No presentation moment tracks an actor yet, so no slot
// is active and ending one ends nothing. Main thread only.
#pragma once

struct GAME_ACTOR;

void Presentation_EndTrackedActor(GAME_ACTOR* actor);
