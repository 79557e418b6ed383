// A match's frames recorded on the main thread and replayed by "pusher" on
// the headless device: every frame once and in order, each with a draw of
// every player, and the ring free again at the end.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "engine/memory/window.h"
#include "render/command/command_frame.h"
#include "render/command/draw_recording.h"
#include "render/command/render_state.h"
#include "render/device/headless_gpu.h"
#include "render/resource/mesh_buffers.h"
#include "render/resource/texture.h"
#include <cstring>
#include "tests/support/match_fixture.h"
#include "tests/support/pipeline_fixture.h"

namespace match_frame_replay_test {

namespace {

std::mutex lock;
std::vector<uint32_t> replayed;                      // frame packets, as taken
std::vector<std::pair<uint32_t, const void*>> drawn;  // (frame, player)

void TracePacket(int32_t kind, uint32_t frame) {
  std::lock_guard<std::mutex> hold(lock);
  if (kind == GFX_PACKET_FRAME) replayed.push_back(frame);
}

struct DRAW {
  uint32_t frame;
  const GAME_ACTOR* player;
};

void DrawPlayer(GFX_REPLAY_CONTEXT*, void* data) {
  const DRAW* d = static_cast<const DRAW*>(data);
  std::lock_guard<std::mutex> hold(lock);
  drawn.push_back({d->frame, d->player});
}

// The match's players in the render pipeline's frames.
class MATCH_REPLAY : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    pipeline.SetUpPipeline();
  }
  void TearDown() override {
    pipeline.TearDownPipeline();
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  pipeline_fixture::PIPELINE pipeline;
};

}  // namespace

TEST_F(MATCH_REPLAY, SixtyFramesAreReplayedOnceEachInOrderAndTheRingEndsFree) {
  replayed.clear();
  drawn.clear();
  Gfx_SetPacketTrace(&TracePacket);
  const uint32_t first = Gfx_GetFrameNumber() + 1;
  int32_t players = 0;
  for (int32_t f = 0; f < 60; ++f) {
    GameTimer_StepRoot(1.0f / 60.0f);
    Gfx_BeginFrame();
    players = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++players) {
      DRAW* d = static_cast<DRAW*>(Gfx_AllocFrameMemory(sizeof(DRAW)));
      ASSERT_NE(d, nullptr);
      *d = DRAW{Gfx_GetFrameNumber(), a};
      ASSERT_EQ(Gfx_AddDrawCallback(nullptr, &DrawPlayer, d), 1);
    }
    Gfx_EndFrame();
  }
  Gfx_WaitGpuIdle();
  Gfx_SetPacketTrace(nullptr);
  ASSERT_EQ(players, 10);
  ASSERT_EQ(replayed.size(), 60u);
  for (uint32_t i = 0; i < 60; ++i) EXPECT_EQ(replayed[i], first + i);
  ASSERT_EQ(drawn.size(), 600u);
  for (uint32_t i = 0; i < 600; ++i) EXPECT_EQ(drawn[i].first, first + i / 10) << i;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  for (uint32_t b = 0; b < m->buffer_count; ++b) {
    EXPECT_EQ(std::atomic_ref<int32_t>(m->buffers[b].state).load(), GFX_BUFFER_FREE);
    EXPECT_EQ(std::atomic_ref<int32_t>(m->buffers[b].packet->state).load(), GFX_PACKET_DONE);
  }
  EXPECT_EQ(m->next_to_replay, m->next_to_record);
}

// A match frame recorded through the writer's state and draw recording:
// "pusher" replays it from the device-state reset and the frame's default
// render states on, with every player's constant and draw on the device
// and no recording error.
TEST_F(MATCH_REPLAY, AFrameReplaysFromTheResetAndTheDefaultsWithEveryPlayersStateAndDraw) {
  Gfx_SetReplayError("");
  std::vector<std::vector<float>> positions;
  for (int32_t f = 0; f < 3; ++f) {
    Gfx_WaitGpuIdle();
    GpuHeadless_ClearCalls(pipeline.device);
    GameTimer_StepRoot(1.0f / 60.0f);
    Gfx_BeginFrame();
    GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
    positions.clear();
    uint32_t reg = 40;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++reg) {
      const float* p = Actor_GetPositionOrOrigin(a);
      const float v[4] = {p[0], p[1], p[2], 1.0f};
      positions.emplace_back(v, v + 4);
      Gfx_SetVertexConstant(writer, reg, v, 1);
      const float quad[4][3] = {{p[0], 0, p[2]}, {p[0] + 1, 0, p[2]}, {p[0] + 1, 0, p[2] + 1}, {p[0], 0, p[2] + 1}};
      Gfx_DrawPrimitives(writer, GFX_PRIMITIVE_QUADS, 4, quad, sizeof(quad[0]), 0);
    }
    Gfx_EndFrame();
  }
  Gfx_WaitGpuIdle();
  EXPECT_STREQ(Gfx_GetReplayError(), "");
  ASSERT_EQ(positions.size(), 10u);
  // The last frame: after the reset the defaults reach the device in full
  // although the frame before sent the same values.
  const uint32_t calls = GpuHeadless_GetCallCount(pipeline.device);
  ASSERT_GT(calls, 0u);
  uint32_t states = 0, first_draw = calls, draws = 0;
  for (uint32_t i = 0; i < calls; ++i) {
    const GPU_HEADLESS_CALL* c = GpuHeadless_GetCall(pipeline.device, i);
    if (c->method == 22 && first_draw == calls) ++states;
    if (c->method == 28) {
      if (first_draw == calls) first_draw = i;
      ++draws;
      EXPECT_EQ(c->args[0], 6u);  // one quad: a fan of two triangles
    }
  }
  EXPECT_GE(states, 100u);  // all before the first draw
  EXPECT_EQ(draws, 10u);
  const GPU_HEADLESS_STATE* held = GpuHeadless_GetState(pipeline.device);
  for (uint32_t i = 0; i < 10; ++i)
    EXPECT_EQ(std::memcmp(held->vertex_constants[40 + i], positions[i].data(), 16), 0) << "player " << i;
}

// A vertex stream asked for on the main thread during a match frame is
// made on "pusher" before that frame replays: the frame's cell holds the
// object when the frame's draw runs.
struct STREAM_DRAW {
  uint32_t* cell;
  uint32_t seen;
  uint32_t replay_thread;
};

void ReadCell(GFX_REPLAY_CONTEXT*, void* data) {
  STREAM_DRAW* d = static_cast<STREAM_DRAW*>(data);
  d->seen = std::atomic_ref<uint32_t>(*d->cell).load();
  d->replay_thread = KZTHREAD_PLATFORM::GetCurrentThreadId();
}

TEST_F(MATCH_REPLAY, AStreamAskedForInAMatchFrameIsMadeOnPusherBeforeThatFrameReplays) {
  struct WINDOW_STREAM {
    GFX_MODEL_BUFFER_SET set;
    GFX_MODEL_STREAM stream;
    uint8_t vertices[96];
  };
  void* memory = Window_AllocPages(sizeof(WINDOW_STREAM), 1);
  WINDOW_STREAM* w = new (memory) WINDOW_STREAM();
  w->set.stream_count = 1;
  w->set.streams = &w->stream;
  w->stream.flags = GFX_STREAM_HAS_DATA;
  w->stream.stride = 24;
  w->stream.byte_size = 96;
  w->stream.repeat_count = 1;
  w->stream.data = w->vertices;
  Gfx_InitStreamResources(&w->set);
  STREAM_DRAW* draw = nullptr;
  uint32_t* cell = nullptr;
  for (int32_t f = 0; f < 3; ++f) {
    GameTimer_StepRoot(1.0f / 60.0f);
    Gfx_BeginFrame();
    if (f == 1) {
      cell = static_cast<uint32_t*>(Gfx_AllocFrameMemory(sizeof(uint32_t)));
      draw = static_cast<STREAM_DRAW*>(Gfx_AllocFrameMemory(sizeof(STREAM_DRAW)));
      ASSERT_TRUE(cell && draw);
      ASSERT_EQ(Window_Contains(cell, 4), 1);
      *draw = STREAM_DRAW{cell, 0, 0};
      Gfx_RequestGpuObject(&w->stream.resource, Gfx_GetFrameNumber(), cell);
      const int32_t state = std::atomic_ref<int32_t>(w->stream.resource.state).load();  // pusher may be changing it
      EXPECT_TRUE(state == GFX_GPU_CREATION_POSTED || state == GFX_GPU_CREATING || state == GFX_GPU_READY)
          << "not made on the main thread: " << state;
      ASSERT_EQ(Gfx_AddDrawCallback(nullptr, &ReadCell, draw), 1);
      Gfx_EndFrame();
      Gfx_WaitGpuIdle();
      EXPECT_NE(draw->seen, 0u) << "the cell held the object when the frame replayed";
      EXPECT_NE(draw->replay_thread, KZTHREAD_PLATFORM::GetCurrentThreadId());
      EXPECT_EQ(draw->seen, Gfx_PeekGpuObject(&w->stream.resource));
      continue;
    }
    Gfx_EndFrame();
  }
  Gfx_WaitGpuIdle();
  EXPECT_EQ(w->stream.resource.state, GFX_GPU_READY);
  Gfx_ReleaseStreamResources(&w->set);
  for (int32_t f = 0; f < 5; ++f) pipeline_fixture::PIPELINE::Frame();
  Gfx_WaitGpuIdle();
  w->~WINDOW_STREAM();
  Window_FreePages(memory, sizeof(WINDOW_STREAM));
}

// A texture created on the main thread during a match frame is made and
// filled on "pusher" before that frame replays, and the frame's cell holds
// its object when the frame's draw runs.
TEST_F(MATCH_REPLAY, ATextureCreatedInAMatchFrameIsMadeOnPusherBeforeThatFrameReplays) {
  struct WINDOW_TEXTURE {
    GFX_TEXTURE texture;
    alignas(16) uint8_t pixels[64];
  };
  void* memory = Window_AllocPages(sizeof(WINDOW_TEXTURE), 1);
  WINDOW_TEXTURE* w = new (memory) WINDOW_TEXTURE();
  for (uint32_t i = 0; i < 64; ++i) w->pixels[i] = static_cast<uint8_t>(i * 3 + 1);
  STREAM_DRAW* draw = nullptr;
  for (int32_t f = 0; f < 3; ++f) {
    GameTimer_StepRoot(1.0f / 60.0f);
    Gfx_BeginFrame();
    if (f == 1) {
      Gfx_CreateTexture(&w->texture, 21, 4, 4, 1, 1, 1, w->pixels, 1, 0, nullptr, 0);
      uint32_t* cell = static_cast<uint32_t*>(Gfx_AllocFrameMemory(sizeof(uint32_t)));
      draw = static_cast<STREAM_DRAW*>(Gfx_AllocFrameMemory(sizeof(STREAM_DRAW)));
      ASSERT_TRUE(cell && draw);
      *draw = STREAM_DRAW{cell, 0, 0};
      Gfx_RequestGpuObject(&w->texture.device, Gfx_GetFrameNumber(), cell);
      // Posted, not made here; pusher takes creations as they come, so it
      // may be making it or have made it already.
      const int32_t state = std::atomic_ref<int32_t>(w->texture.device.state).load();  // pusher may be changing it
      EXPECT_TRUE(state == GFX_GPU_CREATION_POSTED || state == GFX_GPU_CREATING || state == GFX_GPU_READY)
          << "not made on the main thread: " << state;
      ASSERT_EQ(Gfx_AddDrawCallback(nullptr, &ReadCell, draw), 1);
      Gfx_EndFrame();
      Gfx_WaitGpuIdle();
      EXPECT_NE(draw->seen, 0u) << "the cell held the object when the frame replayed";
      EXPECT_NE(draw->replay_thread, KZTHREAD_PLATFORM::GetCurrentThreadId());
      EXPECT_EQ(draw->seen, Gfx_PeekGpuObject(&w->texture.device));
      continue;
    }
    Gfx_EndFrame();
  }
  Gfx_WaitGpuIdle();
  EXPECT_EQ(w->texture.device.state, GFX_GPU_READY);
  EXPECT_EQ(w->texture.device.request, GFX_GPU_REQUEST_NONE) << "its pixels were uploaded";
  ASSERT_EQ(Gfx_BeginDeviceAccess(), 1);
  void* bytes = nullptr;
  uint32_t pitch = 0;
  const GPU_HANDLE object = Gfx_PeekGpuObject(&w->texture.device);
  ASSERT_EQ(Gfx_GetThreadDevice()->LockRect(object, 0, &bytes, &pitch, 0), GPU_OK);
  EXPECT_EQ(std::memcmp(bytes, w->pixels, 64), 0);
  Gfx_GetThreadDevice()->UnlockRect(object, 0);
  ASSERT_EQ(Gfx_EndDeviceAccess(), 1);
  Gfx_ReleaseTexture(&w->texture);
  for (int32_t f = 0; f < 5; ++f) pipeline_fixture::PIPELINE::Frame();
  Gfx_WaitGpuIdle();
  Window_FreePages(memory, sizeof(WINDOW_TEXTURE));
}

}  // namespace match_frame_replay_test
