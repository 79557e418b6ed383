// Screen transitions against pools of the test's own: the capture's
// recorded target copy, the opacities of a half-second fade, a start while one runs, stereo
// frames, the pool a texture goes back to, and the Blend material's draw;
// on OpenGL the captured frame drawn over the next.
#include "render/effects/screen_transition.h"

#include <gtest/gtest.h>

#include <vector>

#include "render/command/module_data.h"
#include "render/effects/stereo.h"
#include "render/render_services.h"
#include "render/resource/texture.h"
#include "render/scene/materials/material.h"
#include "render/scene/primitive_batch.h"
#include "render/device/headless_device.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/texture_device.h"
#include "tests/render/command/replay_device_fixture.h"
#include "tests/render/scene/gl_draw_fixture.h"

namespace screen_transition_test {

struct POOLS {
  int32_t match_active = 0;
  int32_t ready[2] = {1, 1};
  int32_t free_slots = 4;
  std::vector<int32_t> released;  // the pool of each release
  std::vector<int32_t> created;   // explicit-options flag of each creation
  std::vector<uint32_t> lines;
  GFX_TEXTURE textures[4] = {};
};
POOLS pools;

GFX_TEXTURE* Create(int32_t pool, uint32_t, uint32_t, uint32_t, int32_t explicit_options, uint32_t hash,
                    uint32_t line) {
  if (!pools.ready[pool] || pools.free_slots == 0 || hash != GFX_TRANSITION_SOURCE_HASH) return nullptr;
  pools.created.push_back(explicit_options);
  pools.lines.push_back(line);
  return &pools.textures[--pools.free_slots];
}

class ScreenTransitions : public ::testing::Test {
 protected:
  void SetUp() override {
    pools = POOLS{};
    GFX_RENDER_SERVICES s{};
    s.Main_GetActiveMatch = [] { return pools.match_active; };
    s.GameMode_IsCacheReady = [](int32_t pool) { return pools.ready[pool]; };
    s.GameMode_CreatePoolTarget = &Create;
    s.GameMode_ReleasePoolTarget = [](int32_t pool, GFX_TEXTURE*) {
      pools.released.push_back(pool);
      ++pools.free_slots;
    };
    Gfx_SetRenderServices(&s);
    Gfx_InitSceneDrawing();
    writer = Gfx_GetCommandWriter();
    ASSERT_NE(writer, nullptr);
    from = writer->cur;
    ASSERT_EQ(Gfx_InitScreenTransitions(), 1);
  }
  void TearDown() override {
    Gfx_ShutdownScreenTransitions();
    Gfx_SetRenderServices(nullptr);
    Gfx_SetStereoMode(0);
  }
  // The target copies of the back buffer (the colour slot's) into a pool
  // texture recorded since the set-up.
  int32_t Copies() const {
    int32_t n = 0;
    for (const uint8_t* at = from; at < writer->cur;) {
      const uint32_t h = Gfx_ReadCommandWord(at);
      if (Gfx_CommandKind(h) == GFX_CMD_COPY_TARGET) {
        const void* source = Gfx_ReadCommandPointer(at + 4);
        const void* destination = Gfx_ReadCommandPointer(at + 4 + 3 * GFX_CMD_POINTER_BYTES);
        if (source == Gfx_GetBackBuffer() && destination >= pools.textures && destination < pools.textures + 4) ++n;
      }
      at += 4 + Gfx_CommandPayloadSize(h);
    }
    return n;
  }
  GFX_COMMAND_WRITER* writer = nullptr;
  const uint8_t* from = nullptr;
  // One frame: its start (the hooks), the update, then the draw; the
  // opacity drawn, or -1 when nothing was drawn.
  uint64_t last_vertex_bytes = 0;
  float Frame(float dt) {
    Gfx_RunFrameStartHooks();
    Gfx_UpdateScreenTransition(dt);
    const float before = Gfx_GetScreenTransitionAlpha();
    const uint64_t drawn = Gfx_GetBatchStatistics()->vertex_bytes;
    Gfx_DrawScreenTransition();
    // The frame-start hooks may have reset the statistics: the draw's share.
    last_vertex_bytes = Gfx_GetBatchStatistics()->vertex_bytes - drawn;
    if (last_vertex_bytes == 0 && Gfx_GetScreenTransitionAlpha() == before) return -1.0f;
    return Gfx_GetScreenTransitionAlpha();
  }
};

TEST_F(ScreenTransitions, AHalfSecondFadeDrawsFourFallingOpacitiesThenStops) {
  Gfx_StartScreenTransition(0, 0.5f);
  EXPECT_EQ(Gfx_IsScreenTransitionActive(), 1);
  EXPECT_EQ(Copies(), 0) << "captured when the next frame begins";
  std::vector<float> drawn;
  for (int i = 0; i < 5; ++i) drawn.push_back(Frame(0.1f));
  EXPECT_EQ(Copies(), 1);
  ASSERT_EQ(drawn.size(), 5u);
  const float expected[4] = {0.8f, 0.6f, 0.4f, 0.2f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(drawn[i], expected[i], 1e-5f) << "frame " << i + 1;
  EXPECT_EQ(drawn[4], -1.0f) << "the update that reaches 0.5 s stops it first";
  EXPECT_EQ(Gfx_IsScreenTransitionActive(), 0);
  EXPECT_EQ(Gfx_GetScreenTransitionTexture(), nullptr);
  EXPECT_EQ(pools.released, (std::vector<int32_t>{GFX_POOL_FRONT_END}));
  EXPECT_EQ(pools.created, (std::vector<int32_t>{0}));
  EXPECT_EQ(pools.lines, (std::vector<uint32_t>{186}));
}

TEST_F(ScreenTransitions, TheMaterialIsBlendWithItsTwoBoundParameters) {
  GFX_SCENE_NODE* node = Gfx_GetScreenTransitionMaterial();
  ASSERT_NE(node, nullptr);
  GFX_PARAMETER_HANDLE material{};
  ASSERT_EQ(Gfx_GetFirstEnabledMaterial(node, &material), 1);
  const GFX_PARAMETER_BINDING* alpha = Gfx_GetScreenTransitionBinding(GFX_TRANSITION_ALPHA);
  ASSERT_NE(alpha, nullptr);
  EXPECT_NE(alpha->handle.entry, nullptr) << "resolved on the node";
  EXPECT_EQ(alpha->key, "Alpha"_kzhash);
  Gfx_StartScreenTransition(1, 1.0f);
  EXPECT_EQ(pools.created, (std::vector<int32_t>{1}));
  EXPECT_EQ(pools.lines, (std::vector<uint32_t>{184}));
  EXPECT_NEAR(Frame(0.25f), 0.75f, 1e-6f);
  EXPECT_EQ(last_vertex_bytes, 4u * 24u) << "one strip of four plain vertices";
  float written[4] = {};
  ASSERT_EQ(Gfx_ReadParameterFloatsHandle(alpha->handle, written, 4), 1);
  EXPECT_FLOAT_EQ(written[0], 0.75f);
}

TEST_F(ScreenTransitions, AStartWhileOneRunsKeepsTheRunningOne) {
  Gfx_StartScreenTransition(0, 1.0f);
  Frame(0.5f);
  Gfx_StartScreenTransition(1, 4.0f);
  EXPECT_EQ(pools.created.size(), 1u);
  EXPECT_NEAR(Frame(0.25f), 0.25f, 1e-6f) << "still the first second's fade";
}

TEST_F(ScreenTransitions, StereoFramesDrawNothingButTimeRunsOut) {
  Gfx_SetStereoMode(2);
  Gfx_StartScreenTransition(0, 0.3f);
  EXPECT_EQ(Frame(0.1f), -1.0f);
  EXPECT_EQ(Frame(0.1f), -1.0f);
  EXPECT_EQ(Gfx_IsScreenTransitionActive(), 1);
  Frame(0.1f);
  EXPECT_EQ(Gfx_IsScreenTransitionActive(), 0);
  EXPECT_EQ(pools.released.size(), 1u) << "the texture went back";
}

TEST_F(ScreenTransitions, AStopReleasesIntoThePoolTheTextureCameFrom) {
  Gfx_StartScreenTransition(0, 1.0f);
  pools.match_active = 1;  // a match started since: its pool would be taken now
  Gfx_StopScreenTransition();
  EXPECT_EQ(pools.released, (std::vector<int32_t>{GFX_POOL_FRONT_END}));
  Gfx_StartScreenTransition(0, 1.0f);
  Gfx_ShutdownScreenTransitions();
  EXPECT_EQ(pools.released, (std::vector<int32_t>{GFX_POOL_FRONT_END, GFX_POOL_MATCH})) << "shutdown releases too";
  EXPECT_EQ(Gfx_AreScreenTransitionsEnabled(), 0);
}

TEST_F(ScreenTransitions, NoPoolDisabledOrNoCaptureMeansNoTransitionDrawn) {
  pools.ready[0] = pools.ready[1] = 0;
  Gfx_StartScreenTransition(0, 1.0f);
  EXPECT_EQ(Gfx_IsScreenTransitionActive(), 0) << "the screen simply cuts";
  pools.ready[1] = 1;
  pools.free_slots = 0;
  Gfx_StartScreenTransition(0, 1.0f);
  EXPECT_EQ(Gfx_IsScreenTransitionActive(), 0) << "no slot free";
  pools.free_slots = 4;
  Gfx_SetScreenTransitionsEnabled(0);
  Gfx_StartScreenTransition(0, 1.0f);
  EXPECT_EQ(Gfx_IsScreenTransitionActive(), 0);
  Gfx_SetScreenTransitionsEnabled(1);
  // Started after this frame's start: nothing is captured yet, so the
  // frame draws nothing from an unwritten texture.
  Gfx_StartScreenTransition(0, 1.0f);
  Gfx_UpdateScreenTransition(0.1f);
  const float before = Gfx_GetScreenTransitionAlpha();
  Gfx_DrawScreenTransition();
  EXPECT_EQ(Gfx_GetScreenTransitionAlpha(), before);
  Gfx_SetScreenTransitionsEnabled(0);
  Gfx_UpdateScreenTransition(5.0f);
  EXPECT_EQ(Gfx_IsScreenTransitionActive(), 1) << "disabled: not advanced";
  Gfx_SetScreenTransitionsEnabled(1);
  EXPECT_EQ(Copies(), 0);
}

TEST_F(ScreenTransitions, InitialisedOnceWithTheCaptureHookInFront) {
  EXPECT_EQ(Gfx_InitScreenTransitions(), 1);
  EXPECT_EQ(Gfx_AddFrameStartHook(&Gfx_CaptureScreenTransition, 0), 0) << "listed already";
  Gfx_ShutdownScreenTransitions();
  EXPECT_EQ(Gfx_RemoveFrameStartHook(&Gfx_CaptureScreenTransition), 0) << "removed at shutdown";
  Gfx_ShutdownScreenTransitions();  // twice is harmless
  // Switched on again with no hook to capture, a later shutdown turns them off.
  Gfx_SetScreenTransitionsEnabled(1);
  Gfx_ShutdownScreenTransitions();
  EXPECT_EQ(Gfx_AreScreenTransitionsEnabled(), 0);
}

}  // namespace screen_transition_test

namespace screen_transition_device_test {

using gl_draw_fixture::kSize;

// A pool of render targets in the window, each with its device object made
// at once (no pipeline runs the creation lists here).
GFX_RENDER_SERVICES WindowPool() {
  GFX_RENDER_SERVICES s{};
  s.GameMode_IsCacheReady = [](int32_t) { return 1; };
  s.GameMode_CreatePoolTarget = [](int32_t, uint32_t format, uint32_t width, uint32_t height, int32_t, uint32_t,
                                   uint32_t) -> GFX_TEXTURE* {
    auto* t = static_cast<GFX_TEXTURE*>(Gfx_AllocGraphicsMemory(sizeof(GFX_TEXTURE), 16));
    if (t && Gfx_CreateRenderTarget(t, format, width, height, 1, 1, 1, nullptr, nullptr, 0) &&
        Gfx_CreateGpuObjectNow(&t->device))
      return t;
    Gfx_FreeGraphicsMemory(t);
    return nullptr;
  };
  s.GameMode_ReleasePoolTarget = [](int32_t, GFX_TEXTURE* texture) {
    texture->last_use = 0;  // the test's frames are replayed in place
    Gfx_ReleaseTexture(texture);
    Gfx_FreeGraphicsMemory(texture);
  };
  return s;
}

// On the headless device: the copy taken at the next frame's start holds
// the last frame's pixels, and the Blend draw samples that texture.
class ScreenTransitionHeadless : public replay_device_fixture::REPLAY_DEVICE_TEST {
 protected:
  void SetUp() override {
    REPLAY_DEVICE_TEST::SetUp();
    if (HasFatalFailure()) return;
    Gfx_InitDeviceState(nullptr, nullptr);
    const GFX_RENDER_SERVICES s = WindowPool();
    Gfx_SetRenderServices(&s);
    Gfx_InitSceneDrawing();
    ASSERT_EQ(Gfx_InitScreenTransitions(), 1);
  }
  void TearDown() override {
    if (device) {
      NewFrame();  // the replayed frames are done: the buffer moves on
      Gfx_ShutdownScreenTransitions();
      Gfx_ReleaseDeviceState();
    }
    Gfx_SetView(nullptr);
    Gfx_SetRenderServices(nullptr);
    REPLAY_DEVICE_TEST::TearDown();
  }
};

TEST_F(ScreenTransitionHeadless, TheCaptureHoldsTheLastFrameAndTheDrawSamplesIt) {
  Gfx_ClearColor(writer, 0, 1.0f, 0, 0, 0xFFFF0000u, 1);
  Replay();
  Gfx_StartScreenTransition(0, 1.0f);
  NewFrame();
  Gfx_RunFrameStartHooks();
  Gfx_ClearColor(writer, 0, 1.0f, 0, 0, 0xFF0000FFu, 1);
  Gfx_UpdateScreenTransition(0.25f);
  Gfx_DrawScreenTransition();
  Replay();
  EXPECT_STREQ(Gfx_GetReplayError(), "");
  GFX_TEXTURE* capture = Gfx_GetScreenTransitionTexture();
  ASSERT_NE(capture, nullptr);
  const GPU_HANDLE object = Gfx_PeekGpuObject(&capture->device);
  GPU_HANDLE level = 0;
  ASSERT_EQ(device->GetSurfaceLevel(object, 0, &level), GPU_OK);
  std::vector<uint32_t> pixels(size_t{capture->width} * capture->height);
  EXPECT_EQ(device->GetRenderTargetData(level, pixels.data(), capture->width * 4u), GPU_OK);
  device->Release(level);
  EXPECT_EQ(pixels.front(), 0xFFFF0000u) << "the frame before the cut";
  EXPECT_EQ(pixels.back(), 0xFFFF0000u);
  int32_t sampled = 0;
  for (const GPU_HEADLESS_CALL& c : Calls(GFX_CMD_SET_TEXTURE)) sampled += c.args[0] == 0 && c.args[1] == object;
  EXPECT_EQ(sampled, 1) << "stage 0 samples the capture";
  EXPECT_EQ(Calls(GFX_CMD_DRAW_PRIMITIVE_UP).size() + Calls(GFX_CMD_DRAW_INDEXED_UP).size(), 1u);
}

// On OpenGL: the last frame (red) is captured when the next frame begins
// and drawn over that frame's blue at the falling opacity.
class ScreenTransitionGl : public gl_draw_fixture::GL_DRAW_TEST {
 protected:
  void SetUp() override {
    GL_DRAW_TEST::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Gfx_InitDeviceState(nullptr, nullptr);
    const GFX_RENDER_SERVICES s = WindowPool();
    Gfx_SetRenderServices(&s);
    ASSERT_EQ(Gfx_InitScreenTransitions(), 1);
  }
  void TearDown() override {
    if (device) {
      Gfx_ShutdownScreenTransitions();
      Gfx_ReleaseDeviceState();
    }
    Gfx_SetView(nullptr);
    Gfx_SetRenderServices(nullptr);
    GL_DRAW_TEST::TearDown();
  }
  // A frame's start as the frame cycle's: the buffer reset, then the
  // frame-start hooks; then the frame's clear.
  void BeginFrame(uint32_t clear) {
    Gfx_ResetCommandBuffer(buffer, ++frame);
    writer = buffer->writers;
    Gfx_SetClipState(writer, nullptr);
    Gfx_RunFrameStartHooks();
    Gfx_ClearColor(writer, 0, 1.0f, 0, 0, clear, 1);
  }
};

TEST_F(ScreenTransitionGl, TheCapturedFrameIsDrawnOverTheNextAtItsOpacity) {
  BeginFrame(0xFFFF0000u);
  ExpectNear(ReplayAndRead()[0], 0xFFFF0000u, "the frame before the cut");
  Gfx_StartScreenTransition(0, 1.0f);
  BeginFrame(0xFF0000FFu);
  Gfx_UpdateScreenTransition(0.25f);
  Gfx_DrawScreenTransition();
  const std::vector<uint32_t> p = ReplayAndRead();
  // Three quarters of the red over the blue, on every pixel.
  for (const uint32_t at : {0u, kSize * kSize / 2 + kSize / 2, kSize * kSize - 1})
    ExpectNear(p[at], 0xFFBF0040u, "the frozen frame at 0.75");
  BeginFrame(0xFF0000FFu);
  Gfx_UpdateScreenTransition(0.75f);
  Gfx_DrawScreenTransition();
  ExpectNear(ReplayAndRead()[0], 0xFF0000FFu, "run out: the new frame alone");
}

}  // namespace screen_transition_device_test
