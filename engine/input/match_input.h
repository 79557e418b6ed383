// The controller layer's in-match flag and the per-user hold words. The
// flag is set by the actor core at match start (the per-frame pass then
// runs its per-slot reset first); a user slot's hold word, non-zero while
// that user's input is held, is kept here for whoever holds it. Nothing
// holds a user's input yet, so every word stays 0 until set. Main thread.
#pragma once
#include <cstdint>

void Controller_SetMatchInputFlag();
void Controller_ClearMatchInputFlag();
int32_t Controller_GetMatchInputFlag();
// 0 for a user slot outside 0..9.
int32_t Controller_IsUserInputHeld(int32_t user);
void Controller_SetUserInputHeld(int32_t user, int32_t hold);
// The input-hold word: set while a full-screen moment holds the match's
// input (the career cut-ins save it, set it to 1 and restore it).
int32_t Controller_GetInputHold();
void Controller_SetInputHold(int32_t hold);
