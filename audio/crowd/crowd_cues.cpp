/*
 * Holds the cues in one static array that starting a cue overwrites, reading leaves in place and a
 * reset zeroes.
 */
#include "audio/crowd/crowd_cues.h"

namespace crowd_cues_local {
struct CUE {
  int32_t code;
  float time;
};
CUE cues[AUDIO_CROWD_CUE_SLOTS]{};
}  // namespace crowd_cues_local

void Audio_StartCrowdCue(int32_t slot, int32_t code, float time) {
  if (slot < 0 || slot >= AUDIO_CROWD_CUE_SLOTS) return;
  crowd_cues_local::cues[slot] = {code, time};
}

int32_t Audio_GetCrowdCue(int32_t slot, float* time) {
  const bool valid = slot >= 0 && slot < AUDIO_CROWD_CUE_SLOTS;
  // The caller may pass null for the time; a bad slot reads as 0.0 and code 0.
  if (time) *time = valid ? crowd_cues_local::cues[slot].time : 0.0f;
  return valid ? crowd_cues_local::cues[slot].code : 0;
}

void Audio_ResetCrowdCues() {
  for (auto& c : crowd_cues_local::cues) c = {};
}
