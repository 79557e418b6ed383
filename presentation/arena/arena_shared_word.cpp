#include "presentation/arena/arena_shared_word.h"

namespace arena_shared_word_local {
int32_t word = 0;
}  // namespace arena_shared_word_local

int32_t Arena_GetSharedWord() { return arena_shared_word_local::word; }
void Arena_SetSharedWord(int32_t value) { arena_shared_word_local::word = value; }
