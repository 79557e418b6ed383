// The crowd's operations the rule databases call as natives, by row of the
// first registry's natives table, each with its row's parameter kinds (one
// letter a parameter, as Audio_GetScriptNatives lists them): the crowd cue
// start and stop (1492, 1493), the five reactions with a signed percent in
// the order cheer, awww, boo, bad call, long cheer (1495-1499), the game's
// intensity pulse (1500) and the global fade (1501).
#pragma once
#include <cstdint>

struct AUDIO_SCRIPT_NATIVE;

const AUDIO_SCRIPT_NATIVE* Arena_GetCrowdScriptNatives(int32_t* count);
