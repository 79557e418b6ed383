// A 32-bit state word shared between the arena and the league's dialogs:
// a dialog clears it before it opens. Main thread.
#pragma once
#include <cstdint>

int32_t Arena_GetSharedWord();
void Arena_SetSharedWord(int32_t value);
