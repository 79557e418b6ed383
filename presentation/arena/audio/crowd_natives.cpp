/*
 * Publishes the crowd operations as a table of native numbers, parameter strings and type-erased
 * function pointers. Small wrappers take the exact widths their rows name and widen them for the
 * script functions.
 */
#include "presentation/arena/audio/crowd_natives.h"

#include <iterator>

#include "audio/system/audio_natives.h"
#include "gameplay/actors/team/game_intensity.h"
#include "presentation/arena/audio/crowd_cues.h"
#include "presentation/arena/audio/crowd_sound.h"

namespace crowd_natives_local {

// The erased pointer must be cast back to its real signature before a call, so each parameter
// string has to match its function exactly.
template <class F>
void (*N(F f))() {
  return reinterpret_cast<void (*)()>(f);
}

// The natives in their rows' parameter types.
void StartCue(int32_t cue, uint8_t use_excitement, uint8_t momentum_shift, uint8_t add_excitement, uint8_t minimum,
              uint8_t maximum, uint8_t stop_other, uint32_t fade_ms, uint8_t force, uint32_t delay_ms, float balance) {
  Arena_ScriptStartCrowdCue(cue, use_excitement, momentum_shift, add_excitement, minimum, maximum, stop_other,
                            int32_t(fade_ms), force, int32_t(delay_ms), balance);
}
void StopCue(uint32_t fade_ms) { Arena_ScriptStopCrowdCue(int32_t(fade_ms)); }
void Cheer(int16_t n) { Arena_ScriptCheer(n); }
void Awww(int16_t n) { Arena_ScriptAwww(n); }
void Boo(int16_t n) { Arena_ScriptBoo(n); }
void BadCall(int16_t n) { Arena_ScriptBadCall(n); }
void LongCheer(int16_t n) { Arena_ScriptLongCheer(n); }
void Pulse(int16_t time1, int16_t value1, int16_t time2, int16_t value2, int16_t time3, int16_t value3,
           int16_t end_time, uint8_t mode) {
  Actor_AddIntensityPulse(time1, value1, time2, value2, time3, value3, end_time, mode);
}

// One letter stands for one parameter, in order: w is int32_t, W uint32_t, B uint8_t, h int16_t
// and f float. Changing a wrapper's parameters means changing its string too.
const AUDIO_SCRIPT_NATIVE kRows[] = {
    {1492, "wBBBBBBWBWf", N(&StartCue)},
    {1493, "W", N(&StopCue)},
    {1495, "h", N(&Cheer)},
    {1496, "h", N(&Awww)},
    {1497, "h", N(&Boo)},
    {1498, "h", N(&BadCall)},
    {1499, "h", N(&LongCheer)},
    {1500, "hhhhhhhB", N(&Pulse)},
    {1501, "fff", N(&Arena_ScriptAudioFade)},
};

}  // namespace crowd_natives_local

// The count pointer may be null; the table is static and stays valid.
const AUDIO_SCRIPT_NATIVE* Arena_GetCrowdScriptNatives(int32_t* count) {
  if (count) *count = static_cast<int32_t>(std::size(crowd_natives_local::kRows));
  return crowd_natives_local::kRows;
}
