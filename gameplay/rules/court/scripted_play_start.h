// The rules' start of a scripted play (a play word of kind 3, already the
// state's play word) into the set-play state: the offence's players bound
// by court slot, the player of the first slot of the word taking the
// play's first featured role and the second's its second, then the row
// started as any play of the play data. Main thread only.
#pragma once
#include <cstdint>

struct SetPlayState;
struct GAMETYPE_SCRIPTED_PLAY;

// 1 when started; 0 for a null play or state, a play the play data lacks
// or no offence. Slots are court slots 1..5 (0 none).
int32_t Rules_StartScriptedPlay(SetPlayState* state, const GAMETYPE_SCRIPTED_PLAY* play, int32_t slot,
                                int32_t second_slot);
