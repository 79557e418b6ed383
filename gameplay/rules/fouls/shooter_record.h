// The ball learns who shot it: the shooter, whether the shot is worth
// three, and whether it counts by the game state. Main thread only.
#pragma once

struct GAME_ACTOR;
struct GAME_BALL;

// The ball's shooter; for the current ball also the last deflector, and
// the scoring play is open again. The three-point flag (0x400) only under
// rule bit 22 of word 0 with the shooter beyond the arc; under the
// override switch a drill's shooter hook is told. The free throw in
// flight is cleared before the counting flag is marked by the game state.
// A null ball does nothing.
void Ball_SetShooter(GAME_ACTOR* shooter, GAME_BALL* ball);
// The first ball the actor carries, if any.
void Ball_SetShooterFromHeldBall(GAME_ACTOR* actor);
