// The game type's choice of how an idle actor reacts in a game state: 0, 1
// or 2. No game type has reaction rules yet, so every actor gets 0.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

int32_t GameType_ChooseReaction(const GAME_ACTOR* actor, int32_t game_state);
