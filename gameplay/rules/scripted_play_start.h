// The rules' start of a scripted play (a play word of kind 3) into the
// set-play state. A play the game type does not script is not started.
// Main thread only.
#pragma once
#include <cstdint>

struct SetPlayState;
struct GAMETYPE_SCRIPTED_PLAY;

// 1 when started; 0 for a null play or state.
int32_t Rules_StartScriptedPlay(SetPlayState* state, const GAMETYPE_SCRIPTED_PLAY* play, int32_t slot,
                                int32_t second_slot);
