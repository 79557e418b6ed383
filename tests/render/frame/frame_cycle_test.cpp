/*
 * Follows frames through their cycle: begun and recorded on the test's thread, handed on as
 * packets, replayed by the GPU thread or, in the lockstep fixture, by the submitter, and then
 * freed for reuse. Several tests record a callback or install a trace, run frames, and read the
 * results after Gfx_WaitGpuIdle. The trace lists and counters are globals that outlive a test, so
 * they are cleared before use. Other tests check who may hold the device, what a lost device still
 * runs, and the shutdown order.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <iterator>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "engine/memory/window.h"
#include "engine/thread/thread.h"
#include "platform/gpu/gl_device.h"
#include "render/command/command_frame.h"
#include "render/command/writer_group.h"
#include "render/resource/gpu_resource.h"
#include "tests/support/pipeline_fixture.h"

namespace frame_cycle_test {

using pipeline_fixture::LOCKSTEP_PIPELINE_TEST;
using pipeline_fixture::PIPELINE_TEST;

namespace {

// Guards states, packets and packet_threads, because the trace functions can run on the recording
// thread and the replaying one at the same time.
std::mutex trace_lock;
std::vector<std::pair<const GFX_COMMAND_BUFFER*, int32_t>> states;
void TraceState(const GFX_COMMAND_BUFFER* buffer, int32_t state) {
  std::lock_guard<std::mutex> hold(trace_lock);
  states.push_back({buffer, state});
}

// While latch is 0 the replay is held. replay_state stays -1 until HoldReplay has run, so a test
// can tell a replay that has begun from one that has not.
std::atomic<int32_t> latch{0};
std::atomic<int32_t> replay_state{-1};
// Runs in the replay and blocks it until the latch opens. A test that installs it must see to it
// that latch gets set, or waiting for the GPU never ends.
void HoldReplay(GFX_COMMAND_BUFFER* buffer, void*) {
  replay_state.store(std::atomic_ref<int32_t>(buffer->state).load());
  while (!latch.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

// Own process: the first frame of a process.
TEST(FrameNumbers, TheFirstFrameIsOneAndTheCounterSkipsZero) {
  // Zero is the value before any frame, so this holds only if no other test has begun a frame in
  // the process.
  ASSERT_EQ(Gfx_GetFrameNumber(), 0u);
  Gfx_BeginFrame();
  EXPECT_EQ(Gfx_GetFrameNumber(), 1u);
  EXPECT_EQ(Gfx_GetCurrentCommandBuffer()->frame_number, 1u);
  Gfx_EndFrame();
  // From 0xFFFFFFFE the next begin gives 0xFFFFFFFF; adding one more would wrap to 0, which is
  // skipped, so the following frames are 1 and 2.
  Gfx_SetFrameNumber(0xFFFFFFFEu);
  for (uint32_t expected : {0xFFFFFFFFu, 1u, 2u}) {
    Gfx_BeginFrame();
    EXPECT_EQ(Gfx_GetFrameNumber(), expected);
    Gfx_EndFrame();
  }
}

// Two buffers take turns, so the third begin needs the first one back and must block until its
// replay has finished.
TEST_F(PIPELINE_TEST, AThirdBeginWaitsUntilTheFirstFramesPacketIsDone) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  latch.store(0);
  replay_state.store(-1);
  states.clear();
  Gfx_SetBufferStateTrace(&TraceState);
  Gfx_BeginFrame();
  GFX_COMMAND_BUFFER* first = m->current_buffer;
  const uint32_t first_number = first->frame_number;
  ASSERT_NE(Gfx_AddFrameCallback(first, &HoldReplay, nullptr, 1), nullptr);
  Gfx_EndFrame();
  Frame();  // the second buffer: the ring has room for it
  std::atomic<int32_t> released{0};
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    // released is set before latch, so a begin that returns with released still 0 cannot have
    // waited for the held replay. The 60 ms give it time to block first.
    released.store(1);
    latch.store(1);
  });
  Gfx_BeginFrame();  // the first buffer again
  EXPECT_EQ(released.load(), 1) << "the third begin returned while frame 1 was still replayed";
  EXPECT_EQ(m->current_buffer, first);
  EXPECT_EQ(std::atomic_ref<int32_t>(first->packet->state).load(), GFX_PACKET_DONE);
  Gfx_EndFrame();
  opener.join();
  Gfx_WaitGpuIdle();
  Gfx_SetBufferStateTrace(nullptr);
  EXPECT_EQ(replay_state.load(), GFX_BUFFER_REPLAYING);
  // Frame 1's own buffer went through every state once, in order.
  std::vector<int32_t> trace;
  std::lock_guard<std::mutex> hold(trace_lock);
  // The first buffer is used again by the third frame, so its entries go on after the first round.
  // Six of them cover one round, from 1 (recording) back to 0 (free).
  for (size_t i = 0; i < states.size() && trace.size() < 6; ++i)
    if (states[i].first == first) trace.push_back(states[i].second);
  EXPECT_EQ(trace, (std::vector<int32_t>{1, 2, 3, 4, 5, 0}));
  EXPECT_NE(first_number, 0u);
}

// Between frames the ring's next buffer may still be replaying: a draw made
// then (an update step's) must not land in the list the GPU thread reads.
TEST_F(PIPELINE_TEST, BetweenFramesNothingRecordsIntoABufferTheGpuThreadStillReplays) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  latch.store(0);
  replay_state.store(-1);
  Gfx_BeginFrame();
  GFX_COMMAND_BUFFER* first = m->current_buffer;
  ASSERT_NE(Gfx_AddFrameCallback(first, &HoldReplay, nullptr, 1), nullptr);
  Gfx_EndFrame();
  Frame();  // the second buffer; the first is next again, held in its replay
  while (replay_state.load() < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The loop above waits until the callback has run, so the buffer is certainly in replay when the
  // calls below are tried.
  ASSERT_EQ(m->next_to_record, first);
  const uint8_t* cur = first->designated->cur;
  const uint8_t* top = first->designated->top;
  // While the next buffer is busy all three calls give null, so code that draws between frames
  // must be ready for null.
  EXPECT_EQ(Gfx_GetCurrentCommandBuffer(), nullptr);
  EXPECT_EQ(Gfx_GetCommandWriter(), nullptr);
  EXPECT_EQ(Gfx_AllocFrameMemory(64), nullptr);
  EXPECT_EQ(first->designated->cur, cur);
  EXPECT_EQ(first->designated->top, top);
  latch.store(1);
  Gfx_WaitGpuIdle();
  EXPECT_EQ(Gfx_GetCurrentCommandBuffer(), first) << "a free next buffer is handed out again";
  EXPECT_NE(Gfx_GetCommandWriter(), nullptr);
}

TEST_F(PIPELINE_TEST, ABufferLeftRecordingOrClosingIsReclaimed) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  Gfx_BeginFrame();
  GFX_COMMAND_BUFFER* open = m->current_buffer;
  const uint32_t number = Gfx_GetFrameNumber();
  Gfx_BeginFrame();  // state 1: reclaimed, a new frame in the same buffer
  EXPECT_EQ(m->current_buffer, open);
  EXPECT_EQ(Gfx_GetFrameNumber(), number + 1);
  // Puts the buffer by hand in the state it has part way through closing. Begin must take the same
  // buffer back instead of waiting for a replay that was never submitted.
  Gfx_SetBufferState(open, GFX_BUFFER_CLOSING);
  Gfx_BeginFrame();
  EXPECT_EQ(m->current_buffer, open);
  EXPECT_EQ(std::atomic_ref<int32_t>(open->state).load(), GFX_BUFFER_RECORDING);
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  EXPECT_EQ(std::atomic_ref<int32_t>(open->state).load(), GFX_BUFFER_FREE);
}

// A writer is available between frames when the next buffer is free, but a clear is not recorded
// unless a frame is open.
TEST_F(PIPELINE_TEST, OutsideAFrameClearRecordsNothingAndOptionsKeepTheirValue) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  const uint8_t* before = writer->cur;
  Gfx_ClearFrame(0xFF112233u, 0, 1.0f);
  EXPECT_EQ(writer->cur, before);

  EXPECT_EQ(Gfx_EndDeviceAccess(), 0) << "this thread never began access";
  // ownership is 1 while the device can be borrowed and 0 while a borrower holds it; a refused end
  // must leave it at 1.
  EXPECT_EQ(std::atomic_ref<int32_t>(m->ownership).load(), 1);

  const int32_t generation = static_cast<int32_t>(Gfx_GetDisplayGeneration());
  Gfx_SetOption(GFX_OPTION_VSYNC, Gfx_GetOption(GFX_OPTION_VSYNC));  // the same value: nothing happens
  EXPECT_EQ(m->countdown, 0);
  Gfx_SetOption(99, 5);
  EXPECT_EQ(Gfx_GetOption(99), 0);
  EXPECT_EQ(static_cast<int32_t>(Gfx_GetDisplayGeneration()), generation);
}

TEST_F(LOCKSTEP_PIPELINE_TEST, OptionFiveOnANonThreadedModuleIsOnlyStored) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  Gfx_SetOption(GFX_OPTION_GPU_THREAD, 3);
  EXPECT_EQ(Gfx_GetOption(GFX_OPTION_GPU_THREAD), 3);
  EXPECT_EQ(m->gpu_processor, -1);
  Frame();  // its frame-start command does not move a thread either
  EXPECT_EQ(m->gpu_processor, -1);
  m->options[GFX_OPTION_GPU_THREAD] = -1;
}

// Threads take and release the device at random; a model counts holders.
TEST(DeviceOwnership, RandomTakersNeverHoldItTwiceAndANonHolderReleasesNothing) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  std::atomic_ref<int32_t>(m->ownership).store(1);
  // A release by a thread that does not hold the device returns at once.
  ASSERT_EQ(Gfx_AcquireDevice(m, GFX_ACQUIRE_BORROW), 1);
  int32_t stranger = -1;
  std::thread([&] { stranger = Gfx_AcquireDevice(m, GFX_ACQUIRE_RELEASE); }).join();
  EXPECT_EQ(stranger, 0);
  EXPECT_EQ(std::atomic_ref<int32_t>(m->ownership).load(), 0);
  ASSERT_EQ(Gfx_AcquireDevice(m, GFX_ACQUIRE_RELEASE), 1);

  std::atomic<int32_t> holders{0}, worst{0};
  std::vector<std::thread> threads;
  for (uint32_t t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      uint32_t seed = 0x9E3779B9u * (t + 1);
      for (int i = 0; i < 150; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The top two bits are zero in about one pass of four. Each borrow below is released
        // within its own pass, so at this point the thread cannot be the holder.
        if ((seed >> 30) == 0) {
          Gfx_AcquireDevice(m, GFX_ACQUIRE_RELEASE);  // holds nothing: changes nothing
          continue;
        }
        ASSERT_EQ(Gfx_AcquireDevice(m, GFX_ACQUIRE_BORROW), 1);
        // Raised after the borrow and lowered before the release, so holders can pass 1 only if
        // two threads have the device at once.
        int32_t now = ++holders;
        int32_t seen = worst.load();
        // Raises worst to the largest count seen. A failed exchange reloads seen, so the loop ends
        // as soon as another thread has stored a value at least as large.
        while (now > seen && !worst.compare_exchange_weak(seen, now)) {
        }
        if (seed & 0x100) std::this_thread::sleep_for(std::chrono::microseconds(50));
        --holders;
        ASSERT_EQ(Gfx_AcquireDevice(m, GFX_ACQUIRE_RELEASE), 1);
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(worst.load(), 1);
  EXPECT_EQ(std::atomic_ref<int32_t>(m->ownership).load(), 1);
}

TEST_F(PIPELINE_TEST, ABorrowerSeesTheSharedDeviceAndTheGpuThreadItsOwn) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  EXPECT_EQ(Gfx_GetThreadDevice(), m->shared_device);
  ASSERT_EQ(Gfx_BeginDeviceAccess(), 1);
  EXPECT_EQ(Gfx_GetThreadDevice(), device);
  // Begins are not counted: two of them are undone by the single end below, after which ownership
  // is 1. Code that may run with access already held therefore must not begin and end blindly.
  EXPECT_EQ(Gfx_BeginDeviceAccess(), 1) << "the owner again: at once";
  EXPECT_EQ(Gfx_EndDeviceAccess(), 1);
  EXPECT_EQ(std::atomic_ref<int32_t>(m->ownership).load(), 1);
}

// A ready record destroyed while the pipeline runs goes to deferred release
// through the hook the start put in the module data.
TEST_F(PIPELINE_TEST, TheStartsReleaseHookTakesADestroyedReadyRecord) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  EXPECT_EQ(m->release_hook, &Gfx_DeferredReleaseHook);
  EXPECT_EQ(m->wait_hook, &Gfx_WaitHook);
  // Statics, because a lambda can be stored as a plain function pointer only if it captures
  // nothing.
  static const GFX_GPU_RESOURCE* handed = nullptr;
  static uint32_t handed_object = 0;
  m->release_hook = [](const GFX_GPU_RESOURCE* r) {
    handed = r;
    // Copied inside the hook, since the destroy goes on to change the record: its state is 0 once
    // the call returns.
    handed_object = static_cast<uint32_t>(r->object);
  };
  // Records live in the 32-bit window.
  void* memory = Window_AllocPages(sizeof(GFX_GPU_RESOURCE) + 16, 1);
  ASSERT_NE(memory, nullptr);
  auto* record = new (memory) GFX_GPU_RESOURCE{};
  Gfx_InitWrappedResource(record, static_cast<uint8_t*>(memory) + sizeof(GFX_GPU_RESOURCE), 77);
  Gfx_DestroyGpuResource(record);
  m->release_hook = &Gfx_DeferredReleaseHook;
  EXPECT_EQ(handed, record);
  EXPECT_EQ(handed_object, 77u);
  EXPECT_EQ(record->state, 0);
  Window_FreePages(memory, sizeof(GFX_GPU_RESOURCE) + 16);
}

// The headless device's clears against a pixel-by-pixel model: rectangles
// partly or wholly off the surface, empty and one-pixel ones, odd widths,
// over a whole-surface clear that replaced an earlier one.
TEST_F(PIPELINE_TEST, TheHeadlessClearFillsEachRectangleClippedToTheSurface) {
  ASSERT_EQ(Gfx_BeginDeviceAccess(), 1);
  GPU_DEVICE* d = Gfx_GetThreadDevice();
  GPU_HANDLE back = 0;
  ASSERT_EQ(d->GetBackBuffer(0, 0, &back), GPU_OK);
  ASSERT_EQ(d->SetRenderTarget(0, back), GPU_OK);
  const GFX_DISPLAY_MODE* s = Gfx_GetDisplaySettings();
  const int32_t w = s->width, h = s->height;
  ASSERT_GT(w, 8);
  ASSERT_GT(h, 14);
  std::vector<uint32_t> model(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFF000000u);
  ASSERT_EQ(d->Clear(0, nullptr, GPU_CLEAR_TARGET, 0xFF0000FFu, 1.0f, 0), GPU_OK);
  ASSERT_EQ(d->Clear(0, nullptr, GPU_CLEAR_TARGET, 0xFF000000u, 1.0f, 0), GPU_OK);
  std::vector<uint32_t> pixels(model.size());
  ASSERT_EQ(d->GetRenderTargetData(back, pixels.data(), static_cast<uint32_t>(w) * 4), GPU_OK);
  ASSERT_EQ(pixels, model);
  // Right and bottom edges are exclusive: {6, 5, 7, 6} is the one pixel (6, 5). {3, 4, 3, 9} has
  // no width and {5, 12, 2, 14} runs backwards, so both must paint nothing; {-5, -3, 7, 2} is cut
  // to 7 by 2 pixels.
  const GPU_RECT rects[] = {{-5, -3, 7, 2}, {w - 3, h - 2, w + 9, h + 4}, {3, 4, 3, 9}, {6, 5, 7, 6},
                            {2, 6, w - 1, 9}, {-4, 10, w + 4, 11}, {w + 1, 0, w + 5, 4}, {5, 12, 2, 14}};
  const uint32_t colours[] = {0xFF102030u, 0x80405060u, 0x11223344u, 0xFFFFFFFFu};
  for (size_t i = 0; i < std::size(rects); ++i) {
    const GPU_RECT& r = rects[i];
    const uint32_t colour = colours[i % std::size(colours)];
    ASSERT_EQ(d->Clear(1, &r, GPU_CLEAR_TARGET, colour, 1.0f, 0), GPU_OK);
    for (int32_t y = std::max(r.y1, 0); y < std::min(r.y2, h); ++y)
      for (int32_t x = std::max(r.x1, 0); x < std::min(r.x2, w); ++x)
        model[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = colour;
  }
  ASSERT_EQ(d->GetRenderTargetData(back, pixels.data(), static_cast<uint32_t>(w) * 4), GPU_OK);
  d->Release(back);
  // Ended before the comparison, because a failing ASSERT_EQ leaves the test at once and would
  // skip this call.
  ASSERT_EQ(Gfx_EndDeviceAccess(), 1);
  for (size_t i = 0; i < model.size(); ++i)
    ASSERT_EQ(pixels[i], model[i]) << "pixel " << i % static_cast<size_t>(w) << "," << i / static_cast<size_t>(w);
}

namespace {

std::vector<std::pair<int32_t, uint32_t>> packets;
std::vector<uint32_t> packet_threads;
// Both lists grow under one lock, so entry i of packet_threads is the thread that handled
// packets[i].
void TracePacket(int32_t kind, uint32_t frame) {
  std::lock_guard<std::mutex> hold(trace_lock);
  packets.push_back({kind, frame});
  packet_threads.push_back(KZTHREAD_PLATFORM::GetCurrentThreadId());
}

uint64_t pusher_stack = 0;
// pthread_getattr_np reads the attributes of the running thread. If it fails, 0 is stored and the
// size check fails with it, instead of passing on a stale value.
void ReadStack(GFX_COMMAND_BUFFER*, void*) {
  pthread_attr_t attr;
  size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    pthread_attr_getstacksize(&attr, &size);
    pthread_attr_destroy(&attr);
  }
  pusher_stack = size;
}

}  // namespace

TEST_F(LOCKSTEP_PIPELINE_TEST, DeviceCommandsRunOnTheSubmitter) {
  packets.clear();
  packet_threads.clear();
  Gfx_SetPacketTrace(&TracePacket);
  Gfx_ResetDevice();
  Frame();
  Gfx_SetPacketTrace(nullptr);
  const uint32_t self = KZTHREAD_PLATFORM::GetCurrentThreadId();
  ASSERT_GE(packets.size(), 4u);
  EXPECT_EQ(packets[0].first, GFX_PACKET_SERVICE);
  EXPECT_EQ(packets[1].first, GFX_PACKET_RESET_DEVICE);
  EXPECT_EQ(packets[2].first, GFX_PACKET_SERVICE);
  EXPECT_EQ(packets.back().first, GFX_PACKET_FRAME);
  for (uint32_t id : packet_threads) EXPECT_EQ(id, self);
}

TEST_F(PIPELINE_TEST, PusherReplaysOnAThreadOfItsOwnWithAMegabyteStack) {
  packets.clear();
  packet_threads.clear();
  Gfx_SetPacketTrace(&TracePacket);
  Gfx_BeginFrame();
  Gfx_AddFrameCallback(Gfx_GetModuleData()->current_buffer, &ReadStack, nullptr, 1);
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  Gfx_SetPacketTrace(nullptr);
  ASSERT_FALSE(packet_threads.empty());
  EXPECT_NE(packet_threads[0], KZTHREAD_PLATFORM::GetCurrentThreadId());
  EXPECT_GE(pusher_stack, 1u << 20);
}

namespace {

int32_t pre_runs = 0, post_runs = 0, always_runs = 0, device_runs = 0;
void CountPre(GFX_COMMAND_BUFFER*, void*) { ++pre_runs; }
void CountPost(GFX_COMMAND_BUFFER*, void*) { ++post_runs; }
void CountAlways(void*) { ++always_runs; }
void CountDevice(void*) { ++device_runs; }

// Adds one callback of each kind to the frame. Call it between Gfx_BeginFrame and Gfx_EndFrame,
// because it uses the current buffer and the frame's memory.
void RecordCounters() {
  GFX_COMMAND_BUFFER* b = Gfx_GetModuleData()->current_buffer;
  Gfx_AddFrameCallback(b, &CountPre, nullptr, 1);
  b->post_head = b->post_tail = static_cast<GFX_FRAME_CALLBACK*>(Gfx_AllocFrameMemory(sizeof(GFX_FRAME_CALLBACK)));
  *b->post_head = GFX_FRAME_CALLBACK{nullptr, &CountPost, nullptr};
  Gfx_RecordAlwaysCallback(b->designated, &CountAlways, nullptr);
  Gfx_RecordCallback(b->designated, &CountDevice, nullptr);
}

}  // namespace

TEST_F(PIPELINE_TEST, ALostDeviceRunsTheCallbacksWithoutDrawingOrPresenting) {
  pre_runs = post_runs = always_runs = device_runs = 0;
  GpuHeadless_SetLost(device, 1);
  const GPU_HEADLESS_COUNTS before = GpuHeadless_GetCounts(device);
  Gfx_BeginFrame();
  RecordCounters();
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  const GPU_HEADLESS_COUNTS lost = GpuHeadless_GetCounts(device);
  EXPECT_EQ(Gfx_IsDeviceLost(), 1);
  EXPECT_EQ(pre_runs, 1);
  EXPECT_EQ(post_runs, 1);
  EXPECT_EQ(always_runs, 1);
  EXPECT_EQ(device_runs, 0);
  EXPECT_EQ(lost.presents, before.presents);
  EXPECT_EQ(lost.scenes, before.scenes);

  GpuHeadless_SetLost(device, 2);  // ready for a reset: the next frame start makes it
  Gfx_BeginFrame();
  RecordCounters();
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  EXPECT_EQ(Gfx_IsDeviceLost(), 0);
  // Still 1 after two frames: the callback skipped in the lost frame is dropped, not run later.
  EXPECT_EQ(device_runs, 1);
  EXPECT_EQ(GpuHeadless_GetCounts(device).presents, lost.presents + 1);
}

TEST_F(PIPELINE_TEST, TheFlipLimitWaitsForTheRightFrame) {
  struct CASE {
    int32_t limit;
    uint32_t polls_per_frame;
  };
  // Limit 1 waits on the query of the frame just presented; 0 and above 4
  // never wait.
  for (CASE c : {CASE{1, 2}, CASE{0, 0}, CASE{5, 0}}) {
    SCOPED_TRACE(c.limit);
    Gfx_SetOption(GFX_OPTION_FLIP_QUEUE_LENGTH, c.limit);
    GpuHeadless_SetQueryLatency(device, 2);
    Frame();  // the limiter is placed again at this frame
    Gfx_WaitGpuIdle();
    const uint32_t before = GpuHeadless_GetCounts(device).query_polls;
    for (int i = 0; i < 3; ++i) Frame();
    Gfx_WaitGpuIdle();
    // With a latency of 2, limit 1 costs two polls per frame, so three frames make 6; with limits
    // 0 and 5 the count must not move.
    EXPECT_EQ(GpuHeadless_GetCounts(device).query_polls - before, 3 * c.polls_per_frame);
  }
  GpuHeadless_SetQueryLatency(device, 0);
}

TEST(PipelineShutdown, SendsReleaseDestroyAndQuitThenJoinsPusher) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  m->options[GFX_OPTION_MAIN_THREAD] = m->options[GFX_OPTION_GPU_THREAD] = -1;
  m->main_processor = m->gpu_processor = -1;
  Gfx_SetPipelineWindow(0);
  Gfx_InitPipeline();
  GFX_GPU_THREAD* r = Gfx_GetGpuThread();
  ASSERT_NE(r, nullptr);
  KZTHREAD* pusher = &r->threader;
  EXPECT_EQ(pusher->IsRunning() || !pusher->IsFinished(), true);
  packets.clear();
  // Installed after the start, so the list holds the shutdown's packets and nothing else.
  Gfx_SetPacketTrace(&TracePacket);
  Gfx_ShutdownPipeline();
  Gfx_SetPacketTrace(nullptr);
  std::vector<int32_t> kinds;
  for (auto& p : packets) kinds.push_back(p.first);
  // The device goes before the window, and quit comes last because the GPU thread has to be alive
  // to carry out the other two.
  EXPECT_EQ(kinds, (std::vector<int32_t>{GFX_PACKET_RELEASE_DEVICE, GFX_PACKET_DESTROY_WINDOW, GFX_PACKET_QUIT}));
  EXPECT_EQ(Gfx_GetGpuThread(), nullptr);
  EXPECT_EQ(m->shared_device, nullptr);
  Gfx_SetPipelineWindow(1);
  m->options[GFX_OPTION_MAIN_THREAD] = 0;
  m->options[GFX_OPTION_GPU_THREAD] = 1;
}

// The OpenGL device behind the ring: "pusher" replays the frame's clear on
// its context, then the main thread borrows the device (its context moves
// over) and reads the back buffer.
class GL_PIPELINE : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    SetUpPipeline(0, &Make);
    // GoogleTest still calls TearDown after a skip in SetUp, so TearDownPipeline also runs when no
    // device was made.
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
  }
  void TearDown() override { TearDownPipeline(); }
};

TEST_F(GL_PIPELINE, AFramesClearReachesTheBackBufferAndABorrowerReadsItBack) {
  Gfx_BeginFrame();
  Gfx_ClearFrame(0xFF204080u, 0, 1.0f);
  Gfx_EndFrame();
  // The clear must have been replayed before this thread takes the device, or the readback could
  // see an older picture.
  Gfx_WaitGpuIdle();
  ASSERT_EQ(Gfx_BeginDeviceAccess(), 1);
  GPU_DEVICE* d = Gfx_GetThreadDevice();
  ASSERT_EQ(d, device);
  GPU_HANDLE back = 0;
  ASSERT_EQ(d->GetBackBuffer(0, 0, &back), GPU_OK);
  const GFX_DISPLAY_MODE* s = Gfx_GetDisplaySettings();
  std::vector<uint32_t> pixels(static_cast<size_t>(s->width) * static_cast<size_t>(s->height));
  ASSERT_EQ(d->GetRenderTargetData(back, pixels.data(), static_cast<uint32_t>(s->width) * 4), GPU_OK);
  d->Release(back);
  // Ends the borrow so that the last frame can be replayed: an OpenGL context can be current on
  // only one thread at a time.
  ASSERT_EQ(Gfx_EndDeviceAccess(), 1);
  EXPECT_EQ(pixels.front(), 0xFF204080u);
  EXPECT_EQ(pixels.back(), 0xFF204080u);
  Frame();  // "pusher" takes the context back
  Gfx_WaitGpuIdle();
}

}  // namespace frame_cycle_test
