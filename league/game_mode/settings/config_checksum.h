// The settings checksum that the configuration hands to the game mode each
// time it writes "Config.cfg". A network game keeps the checksum its
// session agreed on, so the store is ignored while one runs; there is none
// before the online services exist.
#pragma once
#include <cstdint>

void GameMode_SetConfigChecksum(uint32_t checksum);
uint32_t GameMode_GetConfigChecksum();
