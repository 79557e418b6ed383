// The xWMA dealing path of an audio stream on hostile chunk records. The
// first byte picks the chunk slot size (256 << (b % 4)); the rest is one
// memory item of chunk records. The stream runs frames without a device
// until the item is finished; every slot dealt into a channel holds a
// record that fits it and passes the voice layer's chunk check, and the
// channel never holds more than its buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "audio/streams/audio_stream.h"
#include "engine/memory/main_heap.h"

namespace {

// Sample kind 9 needs a decoding factory to be playable; without a device
// no source voice is ever made through it.
int NoVoice(IXAudio2SourceVoice**, const PLATFORM_WAVE_FORMAT*, uint32_t, IXAudio2VoiceCallback*,
            const XAUDIO2_VOICE_SENDS*) {
  return 0;
}

constexpr uint32_t kReadBytes = 8192, kChannelBytes = 8192;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_NONE, 2);
  PlatformAudio_SetVoiceFactory(&NoVoice);
  Audio_InitVoiceSystem();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1u << 16) return 0;
  const uint32_t slot = 256u << (data[0] % 4);
  const uint32_t item_bytes = uint32_t(size - 1);
  auto* item = static_cast<uint8_t*>(Util_AllocMemory(item_bytes ? item_bytes : 1, 16, 0, __LINE__));
  auto* read = static_cast<uint8_t*>(Util_AllocMemory(kReadBytes, 16, 0, __LINE__));
  auto* channel = static_cast<uint8_t*>(Util_AllocMemory(kChannelBytes, 16, 0, __LINE__));
  if (!item || !read || !channel) std::abort();
  std::memcpy(item, data + 1, item_bytes);
  {
    KZAUDIOSTREAM stream;
    Audio_ResetStream(&stream);
    Audio_SetStreamChannels(&stream, 1);
    Audio_SetStreamKind(&stream, 9);
    Audio_SetStreamRate(&stream, 44100);
    Audio_SetStreamChunkSize(&stream, slot);
    Audio_SetStreamReadBuffer(&stream, read, kReadBytes);
    Audio_SetStreamChannelMemory(&stream, channel, kChannelBytes);
    int64_t id;
    if (!Audio_QueueStreamData(&stream, item, item_bytes, &id)) std::abort();
    if (Audio_StartStream(&stream)) {
      for (int frame = 0; frame < 400 && Audio_GetStreamItemStatus(&stream, id) != AUDIO_ITEM_FINISHED; ++frame) {
        Audio_UpdateStreams();
        for (int v = 0; v < AUDIO_VOICE_COUNT; ++v) Audio_ServiceVoice(&Audio_GetVoices()[v], 0.05f);
        const AUDIO_STREAM_CHANNEL& c = stream.channels[0];
        if (c.queued > c.size) std::abort();
        // Every committed slot begins with a record the voice layer accepts.
        uint32_t at = c.read_position;
        for (const AUDIO_STREAM_SEGMENT* g = c.queue.head; g; g = g->next) {
          for (uint32_t off = 0; off < g->bytes; off += slot) {
            const uint32_t pos = (at + off) % c.size;
            if (pos + slot > c.size) std::abort();
            if (!Audio_CheckWmaChunk(c.buffer + pos, slot)) std::abort();
          }
          at = (at + g->bytes) % c.size;
        }
      }
      Audio_DestroyStream(&stream);
    }
  }
  Main_GetMainHeap()->Free(channel, 0, __LINE__);
  Main_GetMainHeap()->Free(read, 0, __LINE__);
  Main_GetMainHeap()->Free(item, 0, __LINE__);
  return 0;
}
