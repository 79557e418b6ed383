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

// The handling mode of the ball-handling moves. In the locomotion state
// with a ball-handling set active (its mask's low word & 0x80001002 =
// 0x80000002) it is bits 20-21 of the active selection's flags: 2 for
// mode 2, 1 for mode 3, clear for the others; Get answers 3, 2 or 0. No
// other state keeps a handling mode, so every other state answers 0 and is
// left alone.
void Ball_SetHandlingMode(GAME_ACTOR* actor, int32_t mode);
int32_t Ball_GetHandlingMode(const GAME_ACTOR* actor);

// Where a move the actor is on takes him: the watch-the-play state (0x23)
// its reaction's end point (x, his height, z) and end facing; the
// locomotion state with a ball-handling set active (its target valid) his
// own position and facing, as the state keeps no target of its own (mode 0,
// so always arrived). 1 with the outs written, 0 (outs untouched) else.
int32_t Ball_GetMoveTarget(GAME_ACTOR* actor, float out_point[4], int32_t* out_facing);
// The watch state's reaction flag; 1 in the locomotion state with a valid,
// arrived target; else 0.
int32_t Ball_GetMoveTargetState(GAME_ACTOR* actor);
