// The script flags of a player as the ball code reads them: the player's
// named-script record is in use while it has a next command, and its flag
// word holds bit 0, bit 1 (a script plays) and bit 2. Every query answers
// 0 for actors that are not on-court players and for a record not in use.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

int32_t Ball_IsScriptFlag0Set(const GAME_ACTOR* actor);
// 1 while a named animation script plays for the player.
int32_t Ball_IsActorScriptActive(const GAME_ACTOR* actor);
int32_t Ball_IsScriptFlag2Set(const GAME_ACTOR* actor);
