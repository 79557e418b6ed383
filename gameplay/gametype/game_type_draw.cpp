#include "gameplay/gametype/game_type_draw.h"

void GameType_PoseKind11Actors() {}
void GameType_PoseKind12Actors() {}
void GameType_DrawContestPrompt() {}
