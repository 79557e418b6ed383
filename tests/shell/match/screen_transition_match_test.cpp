// Screen transitions in the shell's match frames: the match start
// initialises them, a transition started in a frame's update (as a camera
// cut would) is captured when the next frame begins, each match frame's
// update and draw let its opacity fall, and the match end shuts them down
// and gives the texture back to the match pool.
#include <gtest/gtest.h>

#include <vector>

#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/effects/screen_transition.h"
#include "render/render_services.h"
#include "render/resource/texture.h"
#include "render/scene/primitive_batch.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "ui/menu/menu_process.h"

namespace screen_transition_match_test {

GFX_TEXTURE texture{};
std::vector<int32_t> created, released;

class TransitionMatchFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    created.clear();
    released.clear();
    world = Match_EmptyWorld();
    Match_SetServices(&world);
    GFX_RENDER_SERVICES s{};
    s.Main_GetActiveMatch = &Main_GetActiveMatch;
    s.GameMode_IsCacheReady = [](int32_t) { return 1; };
    s.GameMode_CreatePoolTarget = [](int32_t pool, uint32_t, uint32_t, uint32_t, int32_t, uint32_t,
                                     uint32_t) -> GFX_TEXTURE* {
      created.push_back(pool);
      return &texture;
    };
    s.GameMode_ReleasePoolTarget = [](int32_t pool, GFX_TEXTURE*) { released.push_back(pool); };
    Gfx_SetRenderServices(&s);
    Gfx_InitSceneDrawing();
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1234, nullptr));
    process->frame_seconds = 0.1f;
  }
  void TearDown() override {
    Main_EndMatch();
    GameType_DestroyCurrent();
    Gfx_SetRenderServices(nullptr);
    Match_SetServices(nullptr);
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
  }
  // The target copies into the transition's texture recorded
  // from the position on.
  static int32_t Copies(const uint8_t* from) {
    GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
    int32_t n = 0;
    for (const uint8_t* at = from; w && at < w->cur;) {
      const uint32_t h = Gfx_ReadCommandWord(at);
      if (Gfx_CommandKind(h) == GFX_CMD_COPY_TARGET && Gfx_ReadCommandPointer(at + 4 + 3 * GFX_CMD_POINTER_BYTES) == &texture) ++n;
      at += 4 + Gfx_CommandPayloadSize(h);
    }
    return n;
  }
  // A match frame: its start (the frame-start hooks), the update, the draw.
  float Frame() {
    Gfx_RunFrameStartHooks();
    Main_UpdateMatch(process);
    const float before = Gfx_GetScreenTransitionAlpha();
    Main_OnMatchScreenDraw();
    return Gfx_GetScreenTransitionAlpha() == before ? -1.0f : Gfx_GetScreenTransitionAlpha();
  }
  MATCH_SERVICES world{};
  MENU_PROCESS* process = nullptr;
};

TEST_F(TransitionMatchFrame, StartCapturesAtTheNextFrameAndTheFadeFallsUntilTheMatchEnds) {
  Gfx_ShutdownScreenTransitions();
  ASSERT_EQ(Gfx_AreScreenTransitionsEnabled(), 0);
  Main_StartMatch(1);
  ASSERT_NE(Main_GetActiveMatch(), 0);
  EXPECT_EQ(Gfx_AreScreenTransitionsEnabled(), 1) << "the match start initialised them";
  Frame();
  const uint8_t* from = Gfx_GetCommandWriter()->cur;
  // A cut decided in this frame's update: nothing captured before the next
  // frame begins, nothing drawn from the unwritten texture.
  Gfx_StartScreenTransition(0, 1.0f);
  EXPECT_EQ(created, (std::vector<int32_t>{GFX_POOL_MATCH}));
  EXPECT_EQ(Copies(from), 0);
  std::vector<float> alphas;
  for (int i = 0; i < 3; ++i) alphas.push_back(Frame());
  EXPECT_EQ(Copies(from), 1) << "captured once, at the first frame's start";
  ASSERT_EQ(alphas.size(), 3u);
  EXPECT_NEAR(alphas[0], 0.9f, 1e-5f);
  EXPECT_NEAR(alphas[1], 0.8f, 1e-5f);
  EXPECT_NEAR(alphas[2], 0.7f, 1e-5f);
  Main_EndMatch();
  EXPECT_EQ(Gfx_AreScreenTransitionsEnabled(), 0) << "the match end shut them down";
  EXPECT_EQ(released, (std::vector<int32_t>{GFX_POOL_MATCH}));
  EXPECT_EQ(Gfx_GetScreenTransitionTexture(), nullptr);
}

}  // namespace screen_transition_match_test
