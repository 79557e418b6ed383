#include "gameplay/courteval/restart_prepare.h"

void Rules_PrepareRestart(TEAM_GAME_RECORD*, int32_t) {}
