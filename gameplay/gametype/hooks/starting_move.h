// The starting move a script or animation asks for by index: 0, 1 and 2
// start move kinds 2, 1 and 3 for the current ball's holder (outside the
// dunk contest, while the ball is held); 3 starts the actor's pending rules
// move. The two starts belong to the ball and rules code and come through
// named entries nobody fills yet. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct GAMETYPE_MOVE_SERVICES {
  void (*Ball_StartHolderMove)(GAME_ACTOR* holder, int32_t kind);
  void (*Rules_StartPendingMove)(GAME_ACTOR* actor);
};
// Null clears the table.
void GameType_SetMoveServices(const GAMETYPE_MOVE_SERVICES* services);
const GAMETYPE_MOVE_SERVICES& GameType_GetMoveServices();

void GameType_PickStartingMove(GAME_ACTOR* actor, int32_t index);
