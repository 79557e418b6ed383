// What the input layer asks of the per-game player state. The answers are not
// wired to the named scripts (script_records.h) or to the actors' positions:
// no script drives any actor (so none is its target and none supplies a
// stick), no actor stands anywhere (its distance to the basket is 0) and no
// stick test holds. Main thread only.
#pragma once
#include <cstdint>

// Ending and clearing an actor's named script.
#include "gameplay/players/scripts/script_records.h"

struct GAME_ACTOR;
struct USER_SCRIPTED_STICK;

int32_t Player_IsScriptTarget(const GAME_ACTOR* actor);
// 1 and the record filled while a script of state 3 drives the actor; else 0.
int32_t Player_GetScriptedStick(const GAME_ACTOR* actor, USER_SCRIPTED_STICK* out);
float Player_DistanceToBasketSquared(const GAME_ACTOR* actor);
int32_t Player_StickTest(const GAME_ACTOR* actor, int32_t direction);
