// What an actor holding a dead ball asks before he lets it go: the player
// the hold names as the ball's target, the set-up of the release and the
// release toward that target. The hold's target and the release's flight
// belong to the dead-ball and ball layers, which do not compute them yet;
// each is a named entry that tests install. Without the target entry no
// hold names anybody and the ball stays in the holder's hands. Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct ACTOR_HELD_BALL_SERVICES {
  // The target the actor's hold names, or null.
  GAME_ACTOR* (*Actor_GetHoldTarget)(GAME_ACTOR* actor);
  void (*Actor_PrepareHeldBallRelease)(GAME_ACTOR* actor, GAME_ACTOR* target);
  // Releases the ball the actor holds toward the target.
  void (*Actor_ReleaseHeldBall)(GAME_ACTOR* actor, GAME_ACTOR* target);
};
// The table is copied; null restores the world without targets.
void Actor_SetHeldBallServices(const ACTOR_HELD_BALL_SERVICES* services);
const ACTOR_HELD_BALL_SERVICES& Actor_GetHeldBallServices();

GAME_ACTOR* Actor_GetHoldTarget(GAME_ACTOR* actor);
void Actor_PrepareHeldBallRelease(GAME_ACTOR* actor, GAME_ACTOR* target);
void Actor_ReleaseHeldBall(GAME_ACTOR* actor, GAME_ACTOR* target);
