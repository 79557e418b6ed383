// Leaving the ring of a synchronised multi-actor animation: the partner
// whose next actor is the leaving actor is linked past it; a ring broken by
// a partner outside the synchronised states, or longer than five, ends the
// whole instance instead. Either way the actor's lock bit is cleared. Main
// thread only.
#pragma once

struct GAME_ACTOR;

void Anim_LeaveSyncedRing(GAME_ACTOR* actor);
