// The stoppage behaviour of actors put off the court: the wander of an actor
// placed beside it (BEHAVIOR_OFF_COURT_WANDER) and the placement that puts
// him there. Inside the court less its margin he walks out to the side at
// full stick; outside he stands, counting his idle timer of 2 to 5 s down.
// The animation layer has no idle action for him to play when it runs out,
// so it only draws the next one. Parameter word 0 is the timer. Draws come
// from the game generator. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/behavior_stack.h"

struct GAME_ACTOR;

extern const BEHAVIOR_DESC BEHAVIOR_OFF_COURT_WANDER;
constexpr uint32_t BEHAVIOR_OFF_COURT_CONTROL_FLAG = 0x800u;

int32_t Behavior_UpdateOffCourtWander(GAME_ACTOR* actor, void* params);
// Nothing when the wander is on the actor's stack. Otherwise his controller
// flag 0x800 is set, his buttons, stick and animation flag words cleared;
// with the place flag he is put at x = +-(121.92 + 640.08 u), z = d x
// (853.44 + 421.005 u) (draws: u, the sign, u), turned toward (0, 0, d x
// 489.585) and back in his default animation. Then his stack is cleared
// and the wander pushed.
void Actor_PlaceOffCourt(GAME_ACTOR* actor, int32_t place);
