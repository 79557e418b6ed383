/*
 * Holds one plain integer without a lock; each set overwrites it, so nested sets do not add up.
 */
#include "shell/main/run/modal_word.h"

namespace modal_word_local {
int32_t modal = 0;
}  // namespace modal_word_local

int32_t Main_GetModalFlag() { return modal_word_local::modal; }
void Main_SetModalFlag(int32_t value) { modal_word_local::modal = value; }
