/*
 * Keeps one process-wide number, 0 at start, behind a plain getter and setter.
 */
#include "gameplay/rules/state/stoppage_word.h"

namespace stoppage_word_local {
int32_t word = 0;
}

int32_t Rules_StoppageWord() { return stoppage_word_local::word; }
void Rules_SetStoppageWord(int32_t value) { stoppage_word_local::word = value; }
