// The shell's modal word: set while a modal prompt runs its own frames, so
// that code which must not start anything modal of its own can tell. 0 at
// start. Main thread only.
#pragma once
#include <cstdint>

int32_t Main_GetModalFlag();
void Main_SetModalFlag(int32_t value);
