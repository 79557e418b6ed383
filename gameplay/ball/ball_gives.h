// Handing a ball to an actor by its kind: an on-court player through the
// rules' give, a bench actor (kinds 2 and 10) and a kind-3 actor through
// the non-player gives, which attach the ball at the head of the actor's
// list and run the ball-gained bookkeeping; and the two animation-event
// actions that only move a ball between holders (the free current ball to
// the actor, the nearest held ball taken). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

// What the give of the actor's kind returns; 0 and nothing for a null
// ball, a null actor or any other kind.
int32_t Ball_GiveToActorByKind(GAME_BALL* ball, GAME_ACTOR* actor);
// A held ball is released into state 7 first; then the ball is the
// actor's (state 1), names no shooter, flags 0x6000000 clear, its hold
// time stamped and no pass arrival due. The bookkeeping's result.
int32_t Ball_GiveToBenchActor(GAME_BALL* ball, GAME_ACTOR* actor);
int32_t Ball_GiveToKind3Actor(GAME_BALL* ball, GAME_ACTOR* actor);
// Animation event 21 of category 0x39: the current ball goes to the actor
// by kind unless it is held (in the local play variant, always).
void Ball_GiveIfFree(GAME_ACTOR* actor);
// Animation event 2: the nearest held ball leaves its holder (state 7) and
// goes to the actor by kind; nothing without one.
void Ball_TakeNearestHeldBall(GAME_ACTOR* actor);
