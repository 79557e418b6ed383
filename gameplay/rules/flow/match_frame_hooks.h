// The match session's per-frame hooks of the rules module: the per-frame
// callback of each of the five registered objects that has one, in table
// order, run once a match frame after the gameplay step. The current game
// type's per-frame step, of a kind-2 type as of every other, is the
// gameplay step's GameType_Update; the hooks do not step it a second time.
// Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t RULES_MATCH_FRAME_OBJECTS = 5;
// Registers the callback of object slot 0..4 (null clears it); nothing for
// another slot.
void Rules_SetMatchFrameObject(int32_t slot, void (*per_frame)());
void Rules_ClearMatchFrameObjects();
void Rules_RunMatchFrameHooks();
