// The front end's arena-ambience flag: 1 from start-up; a front-end screen
// that shows the arena without its live crowd clears it and sets it again.
// While it is 0 the crowd cheers in place of following the game's mood.
#pragma once
#include <cstdint>

int32_t FrontEnd_GetArenaAmbienceFlag();
void FrontEnd_SetArenaAmbienceFlag(int32_t on);
