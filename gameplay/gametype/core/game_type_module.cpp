#include "gameplay/gametype/core/game_type_module.h"

void GameType_InitModule() {}
