// The game-type state block that league saves carry: 512 bytes, kept byte
// for byte until the game types own its contents. Main thread only.
#pragma once
#include <cstdint>

constexpr uint32_t GAMETYPE_SAVE_BLOCK_SIZE = 512;

uint32_t GameType_GetSaveBlockSize();
void GameType_WriteSaveBlock(void* buffer);
// 0 for a null buffer, else 1.
int32_t GameType_ReadSaveBlock(const void* buffer);
