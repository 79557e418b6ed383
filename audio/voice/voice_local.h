// The voice layer's globals, shared by its three sources.
#pragma once
#include <cstdint>

#include "audio/voice/voice_engine.h"
#include "engine/memory/external_heap.h"
#include "engine/memory/mutex_heap.h"
#include "engine/thread/thread.h"
#include "platform/audio/audio_3d.h"

namespace voice_local {

struct GLOBALS {
  IXAudio2* engine = nullptr;
  IXAudio2MasteringVoice* master = nullptr;
  X3DAUDIO_HANDLE x3d{};
  float master_volume = 1.0f;
  float listener_position[4] = {0, 0, 0, 1};
  float listener_front[4] = {0, 0, -1, 0};
  float listener_velocity[4] = {0, 0, 0, 0};
  uint8_t* memory = nullptr;
  uint32_t memory_size = AUDIO_MEMORY_BYTES;
  int32_t memory_owned = 0;
  int32_t bus_count = 0;
  AUDIO_SUBMIX_BUS buses[AUDIO_SUBMIX_BUS_COUNT];
  float bus_gains[AUDIO_SUBMIX_BUS_COUNT];
  AUDIO_VOICE voices[AUDIO_VOICE_COUNT];
  UTIL_LOCK sample_lock;
  uint64_t last_pass = 0;
  uint64_t last_tick = 0;
  int32_t init_count = 0;
  int32_t debug = 0;
  KZEXTERNALHEAP external_heap;
  KZEXTERNALHEAP_RANGE* heap_records = nullptr;
  KZMUTEXHEAP heap;
  UTIL_LOCK heap_lock;
  int32_t heap_ready = 0;
  char last_error[96] = "";
};

GLOBALS& G();

// The voice callback handed to every source voice.
class VOICE_CALLBACK final : public IXAudio2VoiceCallback {
 public:
  void OnBufferEnd(void* context) override { Audio_OnVoiceBufferEnd(static_cast<AUDIO_VOICE_BUFFER*>(context)); }
};
VOICE_CALLBACK* Callback();

inline int IsRealVoice(const IXAudio2SourceVoice* v) { return v && v != AUDIO_NO_DEVICE_VOICE; }
uint32_t SourceChannels(uint32_t kind);
void SetLastError(const char* format, ...);
// Stop, flush and destroy a real source voice.
void DestroySourceVoice(IXAudio2SourceVoice* v);
void ReleaseUse(AUDIO_SAMPLE_DESC* sample);

}  // namespace voice_local
