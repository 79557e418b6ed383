// A match frame: each frame of a seeded live game draws into a target of
// its own (cleared to a colour from the frame and a player's place),
// copies it into a texture and returns to the back buffer; "pusher"
// binds, clears and copies on the headless device, so the texture holds
// that frame's colour once the frame is replayed.
#include <gtest/gtest.h>

#include <new>

#include "engine/memory/window.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/game_order.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/texture_device.h"
#include "tests/support/match_fixture.h"
#include "tests/support/pipeline_fixture.h"

namespace target_match_test {

class TARGET_MATCH_FRAME : public match_fixture::GAME_START_TEST, public pipeline_fixture::PIPELINE {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    SetUpPipeline();
  }
  void TearDown() override {
    TearDownPipeline();
    GAME_START_TEST::TearDown();
  }
};

TEST_F(TARGET_MATCH_FRAME, EachFramesTargetIsBoundClearedAndCopiedOnPusher) {
  StartLiveGame(7);
  GAME_ACTOR* player = Actor_GetFirstPlayer();
  ASSERT_NE(player, nullptr);
  struct BLOCK {
    GFX_TEXTURE target, copy;
    alignas(16) uint32_t pixels[8 * 8];
  };
  void* memory = Window_AllocPages(sizeof(BLOCK), 1);
  BLOCK* b = new (memory) BLOCK();
  ASSERT_EQ(Gfx_CreateRenderTarget(&b->target, 21, 16, 16, 1, 1, 1, nullptr, nullptr, 0), 1);
  ASSERT_EQ(Gfx_CreateTexture(&b->copy, 21, 8, 8, 1, 1, 1, b->pixels, 1, 0, nullptr, 0), 1);
  for (int frame = 0; frame < 20; ++frame) {
    Player_StepGameFrame(1.0f / 60.0f);
    const uint32_t colour = 0xFF000000u | static_cast<uint32_t>(frame) << 16 |
                            (static_cast<uint32_t>(static_cast<int32_t>(player->physics->position[0])) & 0xFFu);
    Gfx_BeginFrame();
    GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
    ASSERT_NE(w, nullptr);
    Gfx_SetColorAndDepthTargets(w, &b->target, nullptr, 0, 0, 0);
    Gfx_ClearColor(w, 0, 1.0f, 0, 0, colour, 1);
    Gfx_CopyTargetToTexture(w, 0, &b->copy, 0, 0, 0, nullptr, nullptr, nullptr);
    Gfx_SetBackBufferTargets(w);
    Gfx_EndFrame();
    Gfx_WaitGpuIdle();
    EXPECT_EQ(b->pixels[0], colour) << "frame " << frame;
    EXPECT_EQ(b->pixels[63], colour) << "frame " << frame;
  }
  EXPECT_NE(Gfx_PeekGpuObject(&b->target.device), 0u) << "made on pusher";
  for (GFX_TEXTURE* t : {&b->target, &b->copy}) Gfx_ReleaseTexture(t);
  for (int f = 0; f < 5; ++f) Frame();
  Gfx_WaitGpuIdle();
  Window_FreePages(memory, sizeof(BLOCK));
}

}  // namespace target_match_test
