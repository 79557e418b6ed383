// The shots that leave the shooter's hands at an animation event: the shot
// of a player fouled while shooting, the shot at its release event of the
// jump-shot, hook and runner categories, the dunk and the scripted
// (contest) dunk, the free throw, the blocker's catch of a shot in flight
// and the free-throw shooter's preparation. Each ends in the shot launch
// (ball_actions.h's launch by role) and the court evaluation's notice.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

// The free-throw attempt record: the shooter, two references and four
// counters, all cleared by the preparation. The count word is compared
// with the free throws left; no code in the program writes it, so it
// reads 0.
struct BALL_FREE_THROW_ATTEMPT {
  GAME_ACTOR* shooter;
  void* references[2];
  int32_t counters[4];
  int32_t count;
};
BALL_FREE_THROW_ATTEMPT* Ball_GetFreeThrowAttempt();

// The actor becomes the shooter of the ball (the rules' shooter service).
void Ball_SetShooterOf(GAME_BALL* ball, GAME_ACTOR* actor);

void Ball_ReleaseFouledShot(GAME_ACTOR* actor);
// second: 1 at the second of two release events (event 30).
void Ball_ReleaseShotAtEvent(GAME_ACTOR* actor, int32_t second);
void Ball_ReleaseDunk(GAME_ACTOR* actor);
// which: 1 at event 31, 2 at event 32.
void Ball_ReleaseScriptedDunk(GAME_ACTOR* actor, int32_t which);
// Nothing while a user's free-throw meter still runs (its value 1.0).
void Ball_ReleaseFreeThrow(GAME_ACTOR* actor);
void Ball_CatchShotInFlight(GAME_ACTOR* actor);
void Ball_PrepareFreeThrowShooter(GAME_ACTOR* actor);
