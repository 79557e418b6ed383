/*
 * Keeps four opaque blocks in static memory and copies them whole between there and the caller's
 * buffer. "Write" fills the buffer from the blocks; "Read" loads them from it.
 */
#include "online/franchise/franchise_save_blocks.h"

#include <cstring>

namespace franchise_save_blocks_local {
// These sizes must match ONLINE_FRANCHISE_SAVE_BLOCK_SIZES, which sets the length of each copy.
uint8_t block0[20], block1[4], block2[105072], block3[4952];
uint8_t* const blocks[ONLINE_FRANCHISE_SAVE_BLOCKS] = {block0, block1, block2, block3};
bool Valid(int32_t block) { return block >= 0 && block < ONLINE_FRANCHISE_SAVE_BLOCKS; }
}  // namespace franchise_save_blocks_local

void Online_WriteFranchiseSaveBlock(int32_t block, void* buffer) {
  namespace L = franchise_save_blocks_local;
  if (L::Valid(block) && buffer) std::memcpy(buffer, L::blocks[block], ONLINE_FRANCHISE_SAVE_BLOCK_SIZES[block]);
}
int32_t Online_ReadFranchiseSaveBlock(int32_t block, const void* buffer) {
  namespace L = franchise_save_blocks_local;
  if (!L::Valid(block) || !buffer) return 0;
  std::memcpy(L::blocks[block], buffer, ONLINE_FRANCHISE_SAVE_BLOCK_SIZES[block]);
  return 1;
}
