// The ball's shot-flight set-up, run once per shot as it leaves the
// shooter's hands (not in a contest, where nobody rebounds). Every shot
// launch runs it, and so does the court evaluation's release event for the
// releases that go up without a launch of their own. Every
// on-court player's rebound delay is rolled, and in live play (not for a
// free throw) the players turn to the rebound: the
// shooting side's crash roles are handed out and each of its players takes
// the behaviour of his code, and every player of the other side starts
// the defensive rebound (boxing out his man, then going for the ball).
// The shooting side is the side of the player who let the ball go. A
// second call for the same shot does nothing. Main thread only; draws from
// the game's generator.
#pragma once

struct GAME_BALL;

void Ball_StartShotFlight(GAME_BALL* ball);

// Forgets the last shot set up: the game start's, so that a new game's
// first shot is never taken for the last game's.
void Ball_ResetShotFlightStart();
