// The rules' state as the input layer reads it before possession and the
// rules exist: the state word is 0, no ball is in play (no holder, none in
// any actor's attachments) and no player is marked. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

int32_t Rules_GetStateWord();
int32_t Rules_IsState2();
GAME_ACTOR* Rules_GetBallHolder();
// The first ball the actor carries and the gameplay time it was caught: 1,
// or 0 when it carries none.
int32_t Rules_FindBallInList(const GAME_ACTOR* actor, float* caught_time);
int32_t Rules_HasMarkedPlayer();
GAME_ACTOR* Rules_GetMarkedPlayer();
