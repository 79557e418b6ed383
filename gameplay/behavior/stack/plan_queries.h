// The rules' questions about the top of a player's behaviour stack while a
// possession plan runs: is he playing a move row or his own action (the
// move behaviour, the handler's action or its finishing twin), and is a
// drive or a move row on top; and the defence's question whether a man
// runs a cut (the set-play cut or the basket cut on top). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

int32_t Behavior_IsRunningMove(GAME_ACTOR* actor);
int32_t Behavior_IsDriveOrMoveOnTop(GAME_ACTOR* actor);
int32_t Behavior_IsRunningCut(GAME_ACTOR* actor);
