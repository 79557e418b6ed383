// The rules' two questions about the ball that drills and behaviours ask:
// does an actor hold a ball, and what state the current ball is in. The
// presentation's replays play nothing back yet, so the state is always the
// ball's own. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 1 when the actor's attachment list holds a ball; 0 for a null actor.
int32_t Rules_ActorHasBall(const GAME_ACTOR* actor);
// The state of the current ball; 0 (dead) without one.
int32_t Rules_GetBallState();
struct GAME_BALL;
// Where the ball comes down: no flight keeps a landing point yet, so the
// prediction 1/15 s ahead at height 0.
constexpr float RULES_LANDING_LOOK_AHEAD = 1.0f / 15.0f;
void Rules_GetBallLandingPoint(const GAME_BALL* ball, float out[4]);
