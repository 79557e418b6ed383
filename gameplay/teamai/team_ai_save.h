// The team-AI data image of the league saves. The team AI keeps no data
// between matches yet, so its image is empty: size 0, nothing written or
// read. Main thread only.
#pragma once
#include <cstdint>

constexpr uint32_t TEAMAI_SAVE_CAPACITY = 52224;

uint32_t TeamAI_GetSaveDataSize();
void TeamAI_WriteSaveData(void* buffer);
void TeamAI_ReadSaveData(const void* buffer);
