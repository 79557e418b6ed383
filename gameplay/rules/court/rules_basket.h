// The rules' questions about the attacked basket that the behaviour
// decisions ask, the steering with avoidance that routes use, the end of a
// play and the players' five-level value.
//
// The attacked basket is the offence's, (0, 0, d x 1274.445) with d its
// attack direction; without an offence, the actor's own team's. Distances
// and vectors are planar. Main thread only.
#pragma once
#include <cstdint>

// The steering with avoidance is the rules' steering module's.
#include "gameplay/rules/court/rules_steering.h"

struct GAME_ACTOR;
struct PLAYERDATA;

// 0 for a null actor or one without a physics record.
float Rules_GetDistanceToBasket(const GAME_ACTOR* actor);
// (-x, 0, d x 1274.445 - z, 0); zeros without a physics record.
void Rules_GetVectorToBasket(const GAME_ACTOR* actor, float out[4]);
// |heading from b to the attacked basket - heading from b to a|, 0..0x8000;
// 0 when either actor is missing.
int32_t Rules_GetBasketConeAngle(const GAME_ACTOR* a, const GAME_ACTOR* b);
// 1 when that angle is at most the limit (16-bit units); 0 when either
// actor or its physics record is missing.
int32_t Rules_IsInBasketCone(const GAME_ACTOR* a, const GAME_ACTOR* b, int32_t limit);

// 0..4, 2 without a match record; the game records keep no level yet, so
// every player reads 2.
int32_t Player_GetFiveLevelValue(const PLAYERDATA* player);
