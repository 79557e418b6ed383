// What the actor core asks of the ball code's script players: whether a
// named animation script runs for an actor. No script player exists before
// the ball code's scripts do, so no script ever runs.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 1 while a named animation script runs for the player.
int32_t Ball_IsActorScriptActive(const GAME_ACTOR* actor);
// 1 when the actor is a player whose script-player record is in use and
// has flag bit 2 set; 0 for other actors.
int32_t Ball_TestActorScriptFlag2(const GAME_ACTOR* actor);
