// The exit of the two back-down states (the post player's and his
// defender's): the contact state restored (Anim_RestoreContactState), the
// engaged-opponent link gone from both actors' contact records (and from
// the post words of whichever of the two is still in a post state), a
// user's controller rumble stopped; for the post player alone (category
// 0x24) the pending contact notice delivered, the back-down hook, the end
// posted to the director, the script event with 0 and the post-up marker
// cleared (a new post-up may start); then the common exit.
// Main thread only.
#pragma once

struct GAME_ACTOR;

void Ball_ExitBackDownState(GAME_ACTOR* actor);
