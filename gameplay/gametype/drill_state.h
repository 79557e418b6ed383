// The drill state that game-type code assigns to an actor. No drill has
// assigned its state descriptor yet, so no actor is in it.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

int32_t GameType_IsActorInDrillState(const GAME_ACTOR* actor);
