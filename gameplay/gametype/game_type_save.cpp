#include "gameplay/gametype/game_type_save.h"

#include <cstring>

namespace game_type_save_local {
uint8_t block[GAMETYPE_SAVE_BLOCK_SIZE] = {};
}  // namespace game_type_save_local

uint32_t GameType_GetSaveBlockSize() { return GAMETYPE_SAVE_BLOCK_SIZE; }
void GameType_WriteSaveBlock(void* buffer) {
  if (buffer) std::memcpy(buffer, game_type_save_local::block, GAMETYPE_SAVE_BLOCK_SIZE);
}
int32_t GameType_ReadSaveBlock(const void* buffer) {
  if (!buffer) return 0;
  std::memcpy(game_type_save_local::block, buffer, GAMETYPE_SAVE_BLOCK_SIZE);
  return 1;
}
