// Stopping streams while their reads run on the request thread: the read
// state's compare-exchange decides who finishes a read, a cancelled read
// never lands in a buffer that replaced its own, and no item is lost.
// Restarting a stream whose released voices still hold buffers: the old
// buffers' ends never reach the records the restart describes anew.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "audio/streams/audio_stream.h"
#include "audio/voice/voice_engine.h"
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

// Queued buffers from `d` that have not ended, over every voice.
int QueuedFrom(const AUDIO_SAMPLE_DESC* d) {
  int n = 0;
  for (int i = 0; i < AUDIO_VOICE_COUNT; ++i) {
    const AUDIO_VOICE& v = Audio_GetVoices()[i];
    for (int k = 0; k < v.buffer_count; ++k) {
      const AUDIO_VOICE_BUFFER& b = v.ring[(v.write_index - v.buffer_count + k + AUDIO_VOICE_RING) % AUDIO_VOICE_RING];
      if (b.sample == d && !__atomic_load_n(&b.done, __ATOMIC_ACQUIRE)) ++n;
    }
  }
  return n;
}

// A mono 16-bit stream on a memory item, started.
struct RESTARTED {
  KZAUDIOSTREAM stream;
  std::vector<uint8_t> data = std::vector<uint8_t>(1u << 20, 0x40);
  uint8_t* read = static_cast<uint8_t*>(Util_AllocMemory(65536, 16, 0, __LINE__));
  uint8_t* memory = static_cast<uint8_t*>(Util_AllocMemory(16384, 16, 0, __LINE__));

  RESTARTED() {
    Audio_ResetStream(&stream);
    Audio_SetStreamChannels(&stream, 1);
    Audio_SetStreamKind(&stream, 1);
    Audio_SetStreamRate(&stream, 44100);
    Audio_SetStreamReadBuffer(&stream, read, 65536);
    Audio_SetStreamChannelMemory(&stream, memory, 16384);
  }
  ~RESTARTED() {
    Audio_CloseStream(&stream);
    Main_GetMainHeap()->Free(read, 0, __LINE__);
    Main_GetMainHeap()->Free(memory, 0, __LINE__);
  }
  // Torn down and started again at once, as a sequence's stop does.
  bool Restart() {
    Audio_DestroyStream(&stream);
    return Audio_StartStream(&stream) && Queue();
  }
  bool Queue() { return Audio_QueueStreamData(&stream, data.data(), uint32_t(data.size()), nullptr); }
  // Stream frames without a voice pass between them (the service runs at
  // most 70 times a second) until the voices are asked to play.
  bool UpdateUntilPlaying() {
    for (int f = 0; f < 20; ++f) {
      if (stream.voices && stream.voices->playing) return true;
      Audio_UpdateStreams();
    }
    return false;
  }
};

TEST_F(StreamRace, RestartedStreamCountsOnlyItsOwnBuffers) {
  Open(PLATFORM_AUDIO_MODE_NONE, 2);
  Audio_InitStreamSystem();
  // Voice 0 is taken first, so the stream plays on voice 1; freed before
  // the restart, voice 0 becomes the new voice and is serviced before the
  // old one's stop.
  std::unique_ptr<voice_fixture::SAMPLE> other(voice_fixture::SAMPLE::Sine(44100, 440.0f, 4096));
  AUDIO_VOICE* first = Audio_CreateVoiceList(&other->set, 100, -1, 0);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->index, 0);
  RESTARTED r;
  ASSERT_TRUE(Audio_StartStream(&r.stream) && r.Queue());
  ASSERT_TRUE(r.UpdateUntilPlaying());
  Service(1.0f / 60.0f);
  AUDIO_VOICE* old = r.stream.voices;
  ASSERT_EQ(old->index, 1);
  ASSERT_GT(old->buffer_count, 0);
  const AUDIO_SAMPLE_DESC* desc = &r.stream.sample_descs[0];
  EXPECT_EQ(desc->use_count, QueuedFrom(desc));
  Audio_FreeVoiceList(first);

  ASSERT_TRUE(r.Restart());
  ASSERT_EQ(r.stream.voices->index, 0);
  EXPECT_EQ(desc->use_count, QueuedFrom(desc)) << "the old voice's buffers outlived the restart";
  ASSERT_TRUE(r.UpdateUntilPlaying());
  for (int f = 0; f < 30; ++f) {
    Service(1.0f / 60.0f);
    ASSERT_GT(r.stream.voices->buffer_count, 0);
    ASSERT_EQ(desc->use_count, QueuedFrom(desc)) << "pass " << f;
    Audio_UpdateStreams();
  }
  EXPECT_EQ(Audio_GetVoices()[1].buffer_count, 0);
}

// The mixer ends buffers on its own thread while the main thread tears a
// playing stream down and starts it again.
TEST_F(StreamRace, RestartsWhileTheMixerEndsBuffers) {
  Open(PLATFORM_AUDIO_MODE_PULL, 2);
  Audio_InitStreamSystem();
  RESTARTED r;
  ASSERT_TRUE(Audio_StartStream(&r.stream) && r.Queue());
  std::atomic<bool> stop{false};
  std::thread mixer([&] {
    std::vector<float> out(512 * 2);
    while (!stop.load()) PlatformAudio_Render(Audio_GetEngine(), out.data(), 512);
  });
  const AUDIO_SAMPLE_DESC* desc = &r.stream.sample_descs[0];
  int restarts = 0;
  for (int round = 0; round < 40; ++round) {
    if (!r.UpdateUntilPlaying()) continue;
    Service(1.0f / 60.0f);
    if (r.stream.voices->buffer_count == 0) continue;
    ASSERT_TRUE(r.Restart());
    ++restarts;
    // The old chain's stop waits for the next voice pass; meanwhile the
    // mixer plays its buffers out.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Service(1.0f / 60.0f);
  }
  stop.store(true);
  mixer.join();
  EXPECT_GT(restarts, 20);
  EXPECT_EQ(desc->use_count, QueuedFrom(desc));
}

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
      if (!s->items.head) {
        ASSERT_TRUE(Audio_QueueStreamFile(s, u"SLOW:bed.bin", 0, 20000 + rng() % 40000, nullptr));
      }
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
