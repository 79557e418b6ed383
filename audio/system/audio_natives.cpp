#include "audio/system/audio_natives.h"

#include <iterator>

#include "audio/crowd/crowd_loop_set.h"
#include "audio/music/ambience.h"

namespace audio_natives_local {

template <class F>
void (*N(F f))() {
  return reinterpret_cast<void (*)()>(f);
}

const AUDIO_SCRIPT_NATIVE kRows[] = {
    {1589, "WBBBBBWBWW", N(&Audio_QueueCrowdOneShot)},
    {1590, "WW", N(&Audio_PlayCrowdLoop)},
    {1591, "WW", N(&Audio_FadeOutCrowdLoop)},
    {1592, "WBB", N(&Audio_SetCrowdLoopRange)},
    {1593, "WBW", N(&Audio_SetCrowdLoopLevel)},
    {1594, "WBBW", N(&Audio_SetCrowdLoopMappedLevel)},
    {1595, "WBW", N(&Audio_SetCrowdLoopExcitedLevel)},
    {1596, "WBBbbWwWff", N(&Audio_SwellCrowdLoop)},
    {1610, "HBHBf", N(&Audio_ScriptPlayAmbience)},
};

}  // namespace audio_natives_local

const AUDIO_SCRIPT_NATIVE* Audio_GetScriptNatives(int32_t* count) {
  if (count) *count = static_cast<int32_t>(std::size(audio_natives_local::kRows));
  return audio_natives_local::kRows;
}
