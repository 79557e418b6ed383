// The user's accessibility-key settings (sticky keys, toggle keys, filter
// keys) as the keyboard module keeps them: the flag words it captured at
// start-up, and the words it puts back at exit. The desktop offers no such
// settings to this program, so the captured words are 0 and nothing is
// changed on the desktop; the restore words are kept as given.
#pragma once
#include <cstdint>

uint32_t Controller_GetSavedStickyKeyFlags();
uint32_t Controller_GetSavedToggleKeyFlags();
uint32_t Controller_GetSavedFilterKeyFlags();

void Controller_SetSavedStickyKeyFlags(uint32_t flags);
void Controller_SetSavedToggleKeyFlags(uint32_t flags);
void Controller_SetSavedFilterKeyFlags(uint32_t flags);

// The words to put back at exit: 0 sticky, 1 toggle, 2 filter; 0 otherwise.
uint32_t Controller_GetRestoreKeyFlags(int32_t which);
