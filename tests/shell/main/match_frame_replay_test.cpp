// A match's frames recorded on the main thread and replayed by "pusher" on
// the headless device: every frame once and in order, each with a draw of
// every player, and the ring free again at the end.
#include <gtest/gtest.h>

#include <mutex>
#include <utility>
#include <vector>

#include "gameplay/actors/actor_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "render/command/command_frame.h"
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

}  // namespace match_frame_replay_test
