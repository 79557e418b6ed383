// The rules' stoppage word: set to 1 by the stoppage code and cleared when
// play resumes; the matchup switching waits while it is set. No stoppage
// code sets it yet, so it reads 0 until then. Main thread only.
#pragma once
#include <cstdint>

int32_t Rules_StoppageWord();
void Rules_SetStoppageWord(int32_t value);
