// The exit of the two back-down states (the post player's and his
// defender's): the engaged-opponent link goes from both actors' contact
// records (and from the post words of whichever of the two is still in a
// post state); for the post player the post-up marker is cleared (a new
// post-up may start), the pending contact notice is delivered and the
// back-down's end is posted to the director; then the pair's hold is
// released (model scale, radii, blend channel, body link, hold flag and
// push priority) and the common exit runs.
// Main thread only.
#pragma once

struct GAME_ACTOR;

void Ball_ExitBackDownState(GAME_ACTOR* actor);
