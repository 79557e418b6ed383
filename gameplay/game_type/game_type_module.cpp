#include "gameplay/game_type/game_type_module.h"

void GameType_InitModule() {}
