// Stopping streams while their reads run on the request thread: the read
// state's compare-exchange decides who finishes a read, a cancelled read
// never lands in a buffer that replaced its own, and no item is lost.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "audio/streams/audio_stream.h"
#include "engine/file/file_system.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "tests/audio/voice/voice_fixture.h"

namespace {

// Reads that take a little while, so stops land while they run.
class SLOW_DEVICE : public KZFILEDEVICE {
 public:
  SLOW_DEVICE() { SetNameHash(Util_HashWideString(u"SLOW:", 5)); }

 protected:
  int DoOpenForRead(KZFILEHANDLE* handle, const char16_t*) override {
    handle->mode = KZFILEHANDLE_MODE_READ;
    handle->device = this;
    handle->size = 1u << 20;
    return 1;
  }
  int DoClose(KZFILEHANDLE*) override { return 1; }
  int DoRead(KZFILEHANDLE*, void* buffer, uint64_t offset, uint32_t count) override {
    std::this_thread::sleep_for(std::chrono::microseconds(200 + offset % 300));
    std::memset(buffer, 0x5A, count);
    return 1;
  }
};

int CountItems(const AUDIO_STREAM_ITEM_LIST& l) {
  int n = 0;
  for (const AUDIO_STREAM_ITEM* i = l.head; i; i = i->next) ++n;
  return n;
}

class StreamRace : public voice_fixture::VoiceTest {};

TEST_F(StreamRace, StopsWhileReadsCompleteLoseNothing) {
  Open(PLATFORM_AUDIO_MODE_NONE, 2);
  Audio_InitStreamSystem();
  SLOW_DEVICE device;
  ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&device));
  constexpr int kStreams = 3;
  constexpr uint32_t kRead = 8192, kChannel = 16384;
  std::vector<std::unique_ptr<KZAUDIOSTREAM>> streams;
  std::vector<uint8_t*> memory;
  auto alloc = [&](uint32_t n) {
    auto* p = static_cast<uint8_t*>(Util_AllocMemory(n, 16, 0, __LINE__));
    std::memset(p, 0, n);
    memory.push_back(p);
    return p;
  };
  for (int i = 0; i < kStreams; ++i) {
    streams.push_back(std::make_unique<KZAUDIOSTREAM>());
    KZAUDIOSTREAM* s = streams.back().get();
    Audio_ResetStream(s);
    Audio_SetStreamChannels(s, 1);
    Audio_SetStreamKind(s, 1);
    Audio_SetStreamRate(s, 44100);
    Audio_SetStreamReadBuffer(s, alloc(kRead), kRead);
    Audio_SetStreamChannelMemory(s, alloc(kChannel), kChannel);
    ASSERT_TRUE(Audio_StartStream(s));
  }
  std::mt19937 rng(7);
  int stops = 0, replaced = 0;
  for (int frame = 0; frame < 600; ++frame) {
    for (auto& p : streams) {
      KZAUDIOSTREAM* s = p.get();
      if (!s->items.head) ASSERT_TRUE(Audio_QueueStreamFile(s, u"SLOW:bed.bin", 0, 20000 + rng() % 40000, nullptr));
      if (rng() % 7 == 0) {
        Audio_StopStream(s);
        ++stops;
        EXPECT_EQ(CountItems(s->items), 0);
        EXPECT_EQ(CountItems(s->free_items), AUDIO_STREAM_ITEM_COUNT);
      }
      if (rng() % 41 == 0) {
        // A new read buffer: the old one must never be written again.
        uint8_t* old = s->read_buffer;
        Audio_StopStream(s);
        Audio_SetStreamReadBuffer(s, alloc(kRead), kRead);
        std::memset(old, 0xEE, kRead);
        for (int k = 0; k < 3; ++k) {
          Audio_UpdateStreams();
          Util_GetGlobalAsyncThread()->Update();
        }
        for (uint32_t b = 0; b < kRead; ++b) ASSERT_EQ(old[b], 0xEE) << "a read landed in a replaced buffer";
        ++replaced;
      }
      EXPECT_EQ(CountItems(s->items) + CountItems(s->free_items), AUDIO_STREAM_ITEM_COUNT);
    }
    Audio_UpdateStreams();
    Util_GetGlobalAsyncThread()->Update();
    Service(1.0f / 60.0f);
  }
  EXPECT_GT(stops, 50);
  EXPECT_GT(replaced, 5);
  for (auto& p : streams) Audio_CloseStream(p.get());
  for (auto& p : streams) EXPECT_TRUE(p->request.IsDone());
  streams.clear();
  File_GetFileSystem().UnregisterDevice(&device);
  for (uint8_t* p : memory) Main_GetMainHeap()->Free(p, 0, __LINE__);
}

}  // namespace
