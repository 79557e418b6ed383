// Court evaluation's offset of a player from the line between another
// player and the basket that player's team attacks. Main thread only.
#pragma once

struct GAME_ACTOR;

// The signed planar distance of the other player from the line from the
// actor toward the basket his team attacks (the offence's for an actor
// without a team): positive on the side the line turns to
// counter-clockwise seen from above with +x to the right of +z (the cross
// product of the line and the other's offset over the line's length); 0
// for a missing actor or when the actor stands on the basket.
float CourtEval_GetLateralOffset(const GAME_ACTOR* actor, const GAME_ACTOR* other);
