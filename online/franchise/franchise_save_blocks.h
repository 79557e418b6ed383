// The online-franchise state blocks of the online-franchise league save:
// blocks 0..3 of 20, 4, 105,072 and 4,952 bytes, kept byte for byte until
// the online franchise owns their contents. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t ONLINE_FRANCHISE_SAVE_BLOCKS = 4;
constexpr uint32_t ONLINE_FRANCHISE_SAVE_BLOCK_SIZES[ONLINE_FRANCHISE_SAVE_BLOCKS] = {20, 4, 105072, 4952};

// A block outside 0..3 or a null buffer writes or reads nothing (read 0).
void Online_WriteFranchiseSaveBlock(int32_t block, void* buffer);
int32_t Online_ReadFranchiseSaveBlock(int32_t block, const void* buffer);
