// Restores a player's model scale to its base scale (temporary effects
// undone) and recomputes the radii of its collision body. Main thread only.
#pragma once

struct GAME_ACTOR;

void Player_RestoreModelScale(GAME_ACTOR* actor);
