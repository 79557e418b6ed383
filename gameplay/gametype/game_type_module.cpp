#include "gameplay/gametype/game_type_module.h"

void GameType_InitModule() {}
