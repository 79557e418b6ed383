/*
 * Keeps one process-wide 32-bit checksum behind a setter and a getter; it reads 0 until the first
 * store.
 */
#include "league/game_mode/settings/config_checksum.h"

namespace config_checksum_local {

uint32_t checksum = 0;

}  // namespace config_checksum_local

void GameMode_SetConfigChecksum(uint32_t checksum) { config_checksum_local::checksum = checksum; }

uint32_t GameMode_GetConfigChecksum() { return config_checksum_local::checksum; }
