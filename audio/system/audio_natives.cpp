#include "audio/system/audio_natives.h"

#include <iterator>

#include "audio/crowd/crowd_loop_set.h"
#include "audio/music/ambience.h"
#include "audio/music/event_response_music.h"

namespace audio_natives_local {

template <class F>
void (*N(F f))() {
  return reinterpret_cast<void (*)()>(f);
}

// The music natives in their rows' parameter types.
void PlayMusic(uint16_t event, int8_t forced, float fade, int8_t loop, float pan, int8_t has_volume, float volume,
               int8_t hold) {
  Audio_ScriptPlayMusic(event, forced, fade, loop, pan, has_volume, volume, hold);
}
void TransitionMusic(uint16_t first, uint16_t second, int8_t forced, float fade, float volume0, float pan0,
                     float front0, float volume1) {
  Audio_ScriptTransitionMusic(first, second, forced, fade, volume0, pan0, front0, volume1);
}
void TransitionMusicWithLevels(uint16_t first, uint16_t second, int8_t forced, float fade, float volume0, float pan0,
                               float front0, float volume1, float pan1, float front1) {
  Audio_ScriptTransitionMusicWithLevels(first, second, forced, fade, volume0, pan0, front0, volume1, pan1, front1);
}
// A status native: running while the event-response music plays.
uint32_t MusicPlaying() { return Audio_ScriptIsMusicPlaying() ? 1u : 0u; }
void StartMusicFollower(uint16_t callback_index, uint8_t flag) { Audio_ScriptStartMusicFollower(callback_index, flag); }

const AUDIO_SCRIPT_NATIVE kRows[] = {
    {1589, "WBBBBBWBWW", N(&Audio_QueueCrowdOneShot)},
    {1590, "WW", N(&Audio_PlayCrowdLoop)},
    {1591, "WW", N(&Audio_FadeOutCrowdLoop)},
    {1592, "WBB", N(&Audio_SetCrowdLoopRange)},
    {1593, "WBW", N(&Audio_SetCrowdLoopLevel)},
    {1594, "WBBW", N(&Audio_SetCrowdLoopMappedLevel)},
    {1595, "WBW", N(&Audio_SetCrowdLoopExcitedLevel)},
    {1596, "WBBbbWwWff", N(&Audio_SwellCrowdLoop)},
    {1597, "Hbfbfbfb", N(&PlayMusic)},
    {1598, "HHbfffff", N(&TransitionMusic)},
    {1599, "HHbfffffff", N(&TransitionMusicWithLevels)},
    {1600, "", N(&Audio_ScriptStartHeldSecondary)},
    {1601, "f", N(&Audio_ScriptStopMusic)},
    {1602, "", N(&MusicPlaying), N(&MusicPlaying)},
    {1603, "ff", N(&Audio_ScriptSetMusicLevel)},
    {1607, "HB", N(&StartMusicFollower)},
    {1608, "", N(&Audio_ScriptStopMusicFollower)},
    {1609, "ffff", N(&Audio_ScriptSetMusicFollowerRange)},
    {1610, "HBHBf", N(&Audio_ScriptPlayAmbience)},
};

}  // namespace audio_natives_local

const AUDIO_SCRIPT_NATIVE* Audio_GetScriptNatives(int32_t* count) {
  if (count) *count = static_cast<int32_t>(std::size(audio_natives_local::kRows));
  return audio_natives_local::kRows;
}
