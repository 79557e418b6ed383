#include "audio/sound/sound_handle.h"

#include <algorithm>
#include <cmath>

#include "audio/mix/mix_buses.h"
#include "audio/sound/voice.h"
#include "audio/streams/sequence_stream.h"
#include "audio/system/audio_services.h"
#include "audio/voice/voice_engine.h"

namespace sound_handle_local {
SOUND_HANDLE* handle_fades = nullptr;

bool Listed(const SOUND_HANDLE* h) {
  for (SOUND_HANDLE* f = handle_fades; f; f = f->next_fade)
    if (f == h) return true;
  return false;
}
void Unlist(SOUND_HANDLE* h) {
  for (SOUND_HANDLE** link = &handle_fades; *link; link = &(*link)->next_fade)
    if (*link == h) {
      *link = h->next_fade;
      break;
    }
  h->next_fade = nullptr;
}
}  // namespace sound_handle_local
namespace SH = sound_handle_local;

float Audio_MapLevel(float level) {
  const AUDIO_SERVICES& sv = Audio_GetServices();
  // Without a window to minimise, the same curve as the shell's.
  float v = sv.Main_MapAudioLevel ? sv.Main_MapAudioLevel(level)
                                  : (level < 0.01f ? 0.0f : std::min(std::sqrt(level) * 0.5011872f, 1.0f));
  return v > 0.0f ? v : 0.0f;
}

float Audio_CentsToOctaves(float cents) { return cents * AUDIO_CENTS_TO_OCTAVES; }

void Audio_SetHandleVolume(SOUND_HANDLE* h, float volume) {
  if (!h || !h->voice) return;
  h->volume = volume;
  Audio_SetVoiceVolume(h->voice, Audio_MapLevel(Audio_GetBusLevel(h->volume_chain, volume)));
}

void Audio_SetHandleSend(SOUND_HANDLE* h, int32_t bus, float level, int32_t raw) {
  if (!h || !h->voice || bus == -1) return;
  float v = raw ? level : Audio_GetBusLevel(h->volume_chain, level);
  v = std::max(Audio_MapLevel(v), AUDIO_MIN_SEND_LEVEL);
  Audio_SetVoiceSendLevel(h->voice, bus, v);
  Audio_SetVoiceSendScaled(h->voice, bus, raw);
}

void Audio_SetHandlePitch(SOUND_HANDLE* h, float cents) {
  if (h && h->voice) Audio_SetVoicePitch(h->voice, Audio_CentsToOctaves(cents));
}
void Audio_SetHandleFilter(SOUND_HANDLE* h, float cutoff) {
  if (h && h->voice) Audio_SetVoiceFilter(h->voice, 0, cutoff, AUDIO_HANDLE_FILTER_RESONANCE);
}
void Audio_StopHandle(SOUND_HANDLE* h) {
  if (!h || !h->voice) return;
  Audio_StopVoiceHandle(h->voice);
  h->playing = 0;
}
int32_t Audio_IsHandlePlaying(const SOUND_HANDLE* h) { return h ? h->playing : 0; }
void Audio_PauseHandle(SOUND_HANDLE* h) {
  if (h && h->voice) Audio_PauseVoiceHandle(h->voice);
}
void Audio_ResumeHandle(SOUND_HANDLE* h) {
  if (h && h->voice) Audio_ResumeVoiceHandle(h->voice);
}

SOUND_HANDLE* Audio_FadeHandle(SOUND_HANDLE* h, SOUND_FADE_DONE_CALLBACK done, float target, float seconds,
                               void* data) {
  if (!h) return nullptr;
  h->fade_done = done;
  h->fade_target = target;
  h->fade_remaining = seconds;
  h->fade_data = data;
  if (SH::Listed(h)) return h;
  h->visited = 0;
  h->next_fade = SH::handle_fades;
  SH::handle_fades = h;
  return nullptr;
}

int32_t Audio_IsHandleFading(const SOUND_HANDLE* h) { return h && SH::Listed(h) ? 1 : 0; }

void Audio_ResetFades() {
  while (SH::handle_fades) SH::Unlist(SH::handle_fades);
  Audio_ResetStreamFades();
}

void Audio_UpdateFades(float dt) {
  for (SOUND_HANDLE* h = SH::handle_fades; h; h = h->next_fade) h->visited = 0;
  // A removal's callback may add or remove fades: start again from the
  // front; the visited flags step each handle once.
  SOUND_HANDLE* h = SH::handle_fades;
  while (h) {
    if (h->visited) {
      h = h->next_fade;
      continue;
    }
    h->visited = 1;
    bool done = !Audio_IsHandlePlaying(h);
    if (!done) {
      float v;
      if (dt > h->fade_remaining || h->fade_remaining <= 0.0f) {  // no division by a spent time
        v = h->fade_target;
      } else {
        v = h->volume + (h->fade_target - h->volume) * dt / h->fade_remaining;
        h->fade_remaining -= dt;
      }
      Audio_SetHandleVolume(h, v);
      // A handle without a voice keeps no volume: its fade ends here too.
      if (!h->voice) h->volume = v;
      done = h->volume == h->fade_target;
    }
    if (!done) {
      h = h->next_fade;
      continue;
    }
    SH::Unlist(h);
    if (h->fade_done) h->fade_done(h->fade_data, h);
    h = SH::handle_fades;
  }
  Audio_UpdateStreamFades(dt);
}
