// xWMA chunks on hostile bytes: the input (after a 4-byte chunk size) is
// the data of a streaming two-channel xWMA sample, fed through the voice
// service with a factory whose voices only record what they are given. A
// chunk whose header, packet table or packets do not fit is never
// submitted, and no submission reaches outside the data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "audio/voice/voice_engine.h"
#include "engine/memory/main_heap.h"

namespace {

const uint8_t* data_begin = nullptr;
const uint8_t* data_end = nullptr;

struct CHECKING_VOICE final : IXAudio2SourceVoice {
  int SetOutputMatrix(IXAudio2Voice*, uint32_t, uint32_t, const float*, uint32_t) override { return 1; }
  int SetFilterParameters(const XAUDIO2_FILTER_PARAMETERS*, uint32_t) override { return 1; }
  int SetEffectParameters(uint32_t, const void*, uint32_t, uint32_t) override { return 0; }
  void DestroyVoice() override { delete this; }
  int Start(uint32_t, uint32_t) override { return 1; }
  int Stop(uint32_t, uint32_t) override { return 1; }
  int SubmitSourceBuffer(const XAUDIO2_BUFFER* b, const XAUDIO2_BUFFER_WMA* w) override {
    if (!w || b->audio_data < data_begin || b->audio_data + b->audio_bytes > data_end) std::abort();
    const uint8_t* table = reinterpret_cast<const uint8_t*>(w->decoded_packet_cumulative_bytes);
    if (table < data_begin || table + size_t(w->packet_count) * 4 > data_end || w->packet_count == 0) std::abort();
    uint32_t previous = 0;
    for (uint32_t i = 0; i < w->packet_count; ++i) {
      uint32_t c;
      std::memcpy(&c, table + i * 4, 4);
      if (c < previous) std::abort();
      previous = c;
    }
    return 1;
  }
  int FlushSourceBuffers() override { return 1; }
  int SetFrequencyRatio(float, uint32_t) override { return 1; }
};

int Factory(IXAudio2SourceVoice** voice, const PLATFORM_WAVE_FORMAT*, uint32_t, IXAudio2VoiceCallback*,
            const XAUDIO2_VOICE_SENDS*) {
  *voice = new CHECKING_VOICE;
  return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5 || size > (1u << 20)) return 0;
  static int ready = [] {
    PlatformAudio_SetVoiceFactory(&Factory);
    PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_PULL, 2);
    Audio_InitVoiceSystem();
    return 1;
  }();
  (void)ready;
  uint32_t chunk;
  std::memcpy(&chunk, data, 4);
  const uint32_t bytes = uint32_t(size - 4);
  auto* block = static_cast<uint8_t*>(Util_AllocMemory(bytes, 16, 0, __LINE__));
  if (!block) return 0;
  std::memcpy(block, data + 4, bytes);
  data_begin = block;
  data_end = block + bytes;
  AUDIO_SAMPLE_DESC desc{};
  desc.kind = 10;
  desc.sample_rate = 44100;
  desc.data = block;
  desc.size = bytes;
  AUDIO_SAMPLE_SET set{1, &desc};
  AUDIO_VOICE* v = Audio_CreateVoiceList(&set, 1, -1, 0);
  if (!v) std::abort();
  Audio_SetVoiceStreaming(v, 1);
  Audio_SetVoiceChunkSize(v, chunk % (bytes + 64));
  Audio_AddStreamBytes(v, int32_t(bytes));
  Audio_PlayVoices(v);
  for (int pass = 0; pass < 3; ++pass) {
    for (int i = 0; i < AUDIO_VOICE_RING; ++i)
      if (v->ring[i].voice && !v->ring[i].done) Audio_OnVoiceBufferEnd(&v->ring[i]);
    Audio_ServiceVoice(v, 0.1f);
  }
  Audio_StopVoices(v);
  Audio_ServiceVoice(v, 0.0f);
  Audio_FreeVoiceList(v);
  Audio_ServiceVoice(v, 0.0f);
  if (desc.use_count != 0) std::abort();
  Main_GetMainHeap()->Free(block, 0, __LINE__);
  return 0;
}
