// Stereoscopic output: modes, the eye parameters, the two-pass block's
// traces replayed on the headless device (viewport halves, colour masks,
// eye registers) and, on OpenGL, a side-by-side triangle in both halves
// and an anaglyph's two masks read back; a side-by-side frame without a
// stereo scene copied into both halves.
#include "render/effects/stereo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gpu/gl_device.h"
#include "render/command/command_frame.h"
#include "render/command/draw_recording.h"
#include "render/command/writer_state.h"
#include "render/effects/fullscreen_effects.h"
#include "render/frame/gpu_thread.h"
#include "render/render_services.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/primitive_batch.h"
#include "render/view/view.h"
#include "tests/render/command/replay_device_fixture.h"
#include "tests/support/pipeline_fixture.h"

namespace stereo_test {

// Back to stereo off at the neutral settings.
void Neutral() {
  Gfx_SetStereoMode(0);
  Gfx_SetStereoDepthAndConvergence(0.5f, 0.5f);
  Gfx_SetStereoScale(1.0f);
}

TEST(Stereo, ModesMasksAndTheWidthSideBySideNeeds) {
  struct CASE {
    int32_t mode, width;
    int32_t active, anaglyph;
    uint32_t mask;
  };
  const CASE cases[] = {{1, 1024, 0, 0, 15}, {1, 1280, 1, 0, 15}, {2, 1024, 1, 1, 9},
                        {3, 1024, 1, 1, 10}, {0, 1280, 0, 0, 10}, {7, 1280, 0, 0, 10}};
  const int32_t w = Gfx_GetBackBuffer()->width, h = Gfx_GetBackBuffer()->height;
  for (const CASE& c : cases) {
    Gfx_SetBackBufferSize(c.width, 720);
    Gfx_SetStereoMode(c.mode);
    EXPECT_EQ(Gfx_IsStereoActive(), c.active) << "mode " << c.mode << " at " << c.width;
    EXPECT_EQ(Gfx_IsAnaglyphActive(), c.anaglyph) << "mode " << c.mode;
    EXPECT_EQ(Gfx_GetStereoColourMask(), c.mask) << "mode " << c.mode;
    EXPECT_EQ(Gfx_IsStereoModeSupported(c.mode), c.mode == 1 && c.width < 1280 ? 0 : 1);
  }
  Gfx_SetStereoMode(2);
  Gfx_SuppressStereo();
  Gfx_SuppressStereo();
  Gfx_ReleaseStereoSuppress();
  EXPECT_EQ(Gfx_IsStereoActive(), 0) << "still suppressed once";
  Gfx_ReleaseStereoSuppress();
  EXPECT_EQ(Gfx_IsAnaglyphActive(), 1);
  Gfx_SetBackBufferSize(w, h);
  Neutral();
}

TEST(Stereo, EyeParametersReachTheViewUnlessTheScaleIsZero) {
  Neutral();
  EXPECT_FLOAT_EQ(Gfx_GetStereoSeparation(), 0.01f);
  EXPECT_NEAR(Gfx_GetStereoConvergence(), 0.373248f, 1e-6f);
  GFX_VIEW view{};
  view.stereo_separation = view.stereo_convergence = 7.0f;
  Gfx_SetViewStereo(&view);
  EXPECT_EQ(view.stereo_separation, 0.0f) << "stereo off";
  Gfx_SetStereoMode(2);
  Gfx_SetViewStereo(&view);
  EXPECT_FLOAT_EQ(view.stereo_separation, 0.01f);
  EXPECT_NEAR(view.stereo_convergence, 0.373248f, 1e-6f);
  Gfx_SetStereoScale(0.0f);
  Gfx_SetViewStereo(&view);
  EXPECT_EQ(view.stereo_separation, 0.0f);
  EXPECT_EQ(view.stereo_convergence, 0.0f);
  // The settings come from the game mode's, stereo off without them.
  GFX_RENDER_SERVICES s{};
  s.GameMode_GetStereoMode = [] { return 3; };
  s.GameMode_GetStereoDepth = [] { return 1.0f; };
  Gfx_SetRenderServices(&s);
  Gfx_UpdateStereoSettings();
  EXPECT_EQ(Gfx_GetStereoColourMask(), 10u);
  EXPECT_FLOAT_EQ(Gfx_GetStereoSeparation(), 0.02f);
  Gfx_SetRenderServices(nullptr);
  Gfx_UpdateStereoSettings();
  EXPECT_EQ(Gfx_IsStereoActive(), 0);
  Neutral();
}

class StereoReplay : public replay_device_fixture::REPLAY_DEVICE_TEST {
 protected:
  void TearDown() override {
    Gfx_SetViewportRecorder(nullptr);
    Neutral();
    REPLAY_DEVICE_TEST::TearDown();
  }
  // One stereo scene of a quad over the whole target, closed by the
  // end-of-frame hook.
  void Scene() {
    GFX_VIEW view;
    Gfx_InitScreenView(&view, nullptr);
    Gfx_SetCurrentView(writer, &view);
    Gfx_BeginStereoFrame(1);
    Quad();
    Gfx_FinishStereoFrame();
  }
  void Quad() {
    const float v[4][3] = {{-1, 1, 0.5f}, {1, 1, 0.5f}, {1, -1, 0.5f}, {-1, -1, 0.5f}};
    Gfx_DrawPrimitives(writer, GFX_PRIMITIVE_QUADS, 4, v, sizeof(v[0]), 0);
  }
  std::vector<uint32_t> Masks() const {
    std::vector<uint32_t> out;
    for (const GPU_HEADLESS_CALL& c : Calls(GFX_CMD_SET_RENDER_STATE))
      if (c.args[0] == GPU_RS_COLORWRITEENABLE) out.push_back(c.args[1]);
    return out;
  }
};

TEST_F(StereoReplay, SideBySideDrawsEachEyeIntoItsHalf) {
  Gfx_SetBackBufferSize(1280, 64);
  Gfx_SetStereoMode(1);
  ASSERT_EQ(Gfx_IsStereoActive(), 1);
  Gfx_SetBackBufferSize(64, 64);
  Scene();
  EXPECT_EQ(Gfx_IsStereoPassBlockOpen(), 0);
  EXPECT_EQ(Gfx_GetViewportRecorder(), &Gfx_RecordViewport) << "the split is removed";
  Replay();
  EXPECT_STREQ(Gfx_GetReplayError(), "");
  std::vector<std::vector<uint32_t>> viewports;
  for (const GPU_HEADLESS_CALL& c : Calls(GFX_CMD_SET_VIEWPORT)) viewports.push_back({c.args[0], c.args[2]});
  ASSERT_GE(viewports.size(), 2u);
  EXPECT_EQ(viewports[viewports.size() - 2], (std::vector<uint32_t>{0, 32}));
  EXPECT_EQ(viewports.back(), (std::vector<uint32_t>{32, 32}));
  EXPECT_EQ(Calls(GFX_CMD_DRAW_PRIMITIVE_UP).size() + Calls(GFX_CMD_DRAW_INDEXED_UP).size(), 2u) << "one draw an eye";
  EXPECT_FLOAT_EQ(State().vertex_constants[GFX_STEREO_EYE_REGISTER][0], 0.0f) << "reset after the block";
}

TEST_F(StereoReplay, RedCyanWritesMaskNineThenSix) {
  Gfx_SetStereoMode(2);
  const uint32_t clears = GpuHeadless_GetCounts(device).clears;
  Scene();
  Replay();
  EXPECT_STREQ(Gfx_GetReplayError(), "");
  // Each pass starts from the shadowed 15; the first eye's pass sets 9, the
  // second's 6, and the end restores 15.
  std::vector<uint32_t> eyes;
  for (uint32_t m : Masks())
    if (m != 15) eyes.push_back(m);
  EXPECT_EQ(eyes, (std::vector<uint32_t>{9, 6}));
  EXPECT_EQ(Masks().back(), 15u);
  EXPECT_EQ(GpuHeadless_GetCounts(device).clears, clears + 1) << "depth and stencil cleared for the second eye only";
}

TEST_F(StereoReplay, ScaleZeroOpensNoBlock) {
  Gfx_SetStereoMode(2);
  Gfx_SetStereoScale(0.0f);
  const uint8_t* before = writer->cur;
  Gfx_BeginStereoFrame(1);
  EXPECT_EQ(writer->cur, before) << "nothing recorded";
  EXPECT_EQ(Gfx_IsStereoPassBlockOpen(), 0);
}

// On OpenGL: a triangle at the centre shows in both halves, shifted apart
// by the eyes' separation; a red/cyan frame writes red in the first pass
// and green and blue in the second.
class StereoGl : public StereoReplay {
 protected:
  GPU_DIRECT3D* MakeDirect3D() override { return PlatformGl_CreateDirect3D(0); }
  int32_t SkipWithoutDevice() override { return 1; }
  const char* WhyNoDevice() override { return PlatformGl_GetError(); }
  void Shaders(const char* colour) {
    ASSERT_EQ(device->CreateVertexShader("in vec3 kz_position;\n"
                                         "void main() { gl_Position = vec4(kz_position, 1.0); }\n",
                                         &vs),
              GPU_OK)
        << PlatformGl_GetError();
    ASSERT_EQ(device->CreatePixelShader(colour, &ps), GPU_OK) << PlatformGl_GetError();
    for (auto [kind, shader] : {std::pair{GFX_CMD_SET_VERTEX_SHADER, vs}, std::pair{GFX_CMD_SET_PIXEL_SHADER, ps}})
      Gfx_PutCommandWord(Gfx_AppendCommand(writer, kind, 4), shader);
  }
  std::vector<uint32_t> Pixels() {
    GPU_HANDLE back = 0;
    EXPECT_EQ(device->GetBackBuffer(0, 0, &back), GPU_OK);
    std::vector<uint32_t> pixels(64 * 64);
    EXPECT_EQ(device->GetRenderTargetData(back, pixels.data(), 64 * 4), GPU_OK);
    device->Release(back);
    return pixels;
  }
  void TearDown() override {
    if (device) {
      device->Release(vs);
      device->Release(ps);
    }
    StereoReplay::TearDown();
  }
  GPU_HANDLE vs = 0, ps = 0;
};

TEST_F(StereoGl, SideBySideShowsTheTriangleInBothHalvesShiftedApart) {
  Gfx_SetBackBufferSize(1280, 64);
  Gfx_SetStereoMode(1);
  Gfx_SetBackBufferSize(64, 64);
  // Separation 0.5 of a half's width and no convergence: each eye's copy
  // moves a quarter of its half (8 pixels) away from the half's centre.
  Gfx_SetStereoDepthAndConvergence(25.0f, 0.0f);
  Shaders("out vec4 colour;\nvoid main() { colour = vec4(1.0); }\n");
  Gfx_ClearColor(writer, 0, 1.0f, 0, 0, 0xFF000000u, 1);
  Gfx_SetRenderState(writer, GFX_RS_SLOT_ZENABLE, 0, 1);
  GFX_VIEW view;
  Gfx_InitScreenView(&view, nullptr);
  Gfx_SetCurrentView(writer, &view);
  Gfx_BeginStereoFrame(1);
  const float v[3][3] = {{-0.25f, 0.5f, 0.5f}, {0.25f, 0.5f, 0.5f}, {0.0f, -0.5f, 0.5f}};
  Gfx_DrawPrimitives(writer, GFX_PRIMITIVE_TRIANGLES, 3, v, sizeof(v[0]), 0);
  Gfx_FinishStereoFrame();
  Replay();
  EXPECT_STREQ(Gfx_GetReplayError(), "");
  const std::vector<uint32_t> p = Pixels();
  // The triangle's centre column in each half, on the row through its middle.
  auto lit = [&p](int x) { return (p[32 * 64 + x] & 0xFFFFFF) != 0; };
  const int centre = 16;  // of a half, unshifted
  EXPECT_FALSE(lit(centre)) << "the left eye's copy moved away from the centre";
  EXPECT_TRUE(lit(centre - 8)) << "left eye: moved left by a quarter of the half";
  EXPECT_TRUE(lit(32 + centre + 8)) << "right eye: moved right";
  EXPECT_FALSE(lit(32 + centre));
}

TEST_F(StereoGl, RedCyanWritesRedThenGreenAndBlue) {
  Gfx_SetStereoMode(2);
  Gfx_SetStereoDepthAndConvergence(0.5f, 0.5f);
  Shaders("out vec4 colour;\nvoid main() { colour = vec4(1.0); }\n");
  Gfx_ClearColor(writer, 0, 1.0f, 0, 0, 0x00000000u, 1);
  Gfx_SetRenderState(writer, GFX_RS_SLOT_ZENABLE, 0, 1);
  GFX_VIEW view;
  Gfx_InitScreenView(&view, nullptr);
  Gfx_SetCurrentView(writer, &view);
  Gfx_BeginStereoFrame(1);
  // The first pass alone draws the left half, the second the right.
  Gfx_SetPassMask(writer, 1);
  const float left[4][3] = {{-1, 1, 0.5f}, {0, 1, 0.5f}, {0, -1, 0.5f}, {-1, -1, 0.5f}};
  Gfx_DrawPrimitives(writer, GFX_PRIMITIVE_QUADS, 4, left, sizeof(left[0]), 0);
  Gfx_SetPassMask(writer, 2);
  const float right[4][3] = {{0, 1, 0.5f}, {1, 1, 0.5f}, {1, -1, 0.5f}, {0, -1, 0.5f}};
  Gfx_DrawPrimitives(writer, GFX_PRIMITIVE_QUADS, 4, right, sizeof(right[0]), 0);
  Gfx_SetPassMask(writer, -1);
  Gfx_FinishStereoFrame();
  Replay();
  EXPECT_STREQ(Gfx_GetReplayError(), "");
  const std::vector<uint32_t> p = Pixels();
  EXPECT_EQ(p[32 * 64 + 12], 0xFFFF0000u) << "first eye: red and alpha (mask 9)";
  EXPECT_EQ(p[32 * 64 + 52], 0x0000FFFFu) << "second eye: green and blue (mask 6)";
}

}  // namespace stereo_test

namespace stereo_frame_test {

constexpr int32_t kWidth = 1280, kHeight = 8;

std::vector<uint32_t> pixels;
int32_t read_done = 0;

// Runs where the frame is replayed, after everything the frame drew.
void ReadBack(GFX_REPLAY_CONTEXT*, void*) {
  GPU_DEVICE* d = Gfx_GetThreadDevice();
  GPU_HANDLE back = 0;
  if (!d || d->GetBackBuffer(0, 0, &back) != GPU_OK) return;
  read_done = d->GetRenderTargetData(back, pixels.data(), kWidth * 4) == GPU_OK;
  d->Release(back);
}
// Listed after the stereo hook: the read-back follows its copy.
void AskReadBack() { Gfx_AddDrawCallback(nullptr, &ReadBack, nullptr); }

// The frame cycle on OpenGL with the effect frame started (its resolve
// texture made): a side-by-side frame without a stereo scene, red on its
// left half and blue on its right, ends with each half holding the whole
// image once.
class StereoFrameGl : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept = m->display_settings;
    m->display_settings.width = kWidth;
    m->display_settings.height = kHeight;
    SetUpPipeline(0, &Make);
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    ASSERT_EQ(Gfx_GetBackBuffer()->width, kWidth);
    Gfx_InitFullScreenEffects();
    // Made again for this device and size (an earlier pipeline may have
    // started the module).
    Gfx_ReleaseMsaaTargets();
    Gfx_CreateMsaaTargets();
    for (int i = 0; i < 2; ++i) Frame();  // the targets' objects are made
    Gfx_WaitGpuIdle();
    ASSERT_NE(Gfx_GetMsaaResolveTexture(), nullptr);
    Gfx_AddFrameEndHook(&AskReadBack, 1);
    pixels.assign(static_cast<size_t>(kWidth) * kHeight, 0);
    read_done = 0;
  }
  void TearDown() override {
    Gfx_RemoveFrameEndHook(&AskReadBack);
    stereo_test::Neutral();
    TearDownPipeline();
    Gfx_GetModuleData()->display_settings = kept;
  }
  // Red over the left half, blue over the right, in clip space.
  static void TwoHalves() {
    Gfx_SetView(Gfx_GetIdentityView());
    for (const auto& [x0, colour] : {std::pair{-1.0f, 0xFFFF0000u}, std::pair{0.0f, 0xFF0000FFu}}) {
      GFX_MATERIAL_DESC d{};
      d.flags = GFX_DESC_ALL_PASSES | 15u << 1;
      d.colour0 = 0xFFFFFFFFu;
      d.alpha_function = 8;
      d.blend_operation = 1;
      d.source_blend = 2;
      d.destination_blend = 1;
      auto* v = reinterpret_cast<float*>(
          Gfx_BeginPrimitives(5, Gfx_GetPlainVertexLayout(), Gfx_SelectDefaultShader(&d, 0), nullptr));
      if (!v) continue;
      const float corners[4][2] = {{x0, 1}, {x0 + 1, 1}, {x0, -1}, {x0 + 1, -1}};
      for (int i = 0; i < 4; ++i) {
        float* p = v + 6 * i;
        p[0] = corners[i][0];
        p[1] = corners[i][1];
        p[2] = 0.5f;
        std::memcpy(&p[3], &colour, 4);
        p[4] = p[5] = 0.0f;
      }
      Gfx_EndPrimitives(4);
    }
    Gfx_SetView(nullptr);
  }
  GFX_DISPLAY_MODE kept{};
};

TEST_F(StereoFrameGl, ASideBySideFrameWithoutAStereoSceneShowsTheWholeImageInEachHalf) {
  Gfx_SetStereoMode(1);
  ASSERT_EQ(Gfx_IsStereoActive(), 1);
  Gfx_BeginFrame();
  Gfx_ClearFrame(0xFF000000u, 0, 1.0f);
  TwoHalves();
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  ASSERT_EQ(read_done, 1);
  auto red = [](uint32_t p) { return ((p >> 16) & 255) > 200 && (p & 255) < 50; };
  auto blue = [](uint32_t p) { return (p & 255) > 200 && ((p >> 16) & 255) < 50; };
  const uint32_t* row = &pixels[static_cast<size_t>(kHeight / 2) * kWidth];
  EXPECT_TRUE(red(row[100])) << std::hex << row[100];
  EXPECT_TRUE(blue(row[480])) << "the left half ends in the image's right half: " << std::hex << row[480];
  EXPECT_TRUE(red(row[800])) << "the right half starts again: " << std::hex << row[800];
  EXPECT_TRUE(blue(row[1180])) << std::hex << row[1180];
  // An anaglyph frame is left as drawn.
  Gfx_SetStereoMode(2);
  read_done = 0;
  Gfx_BeginFrame();
  Gfx_ClearFrame(0xFF000000u, 0, 1.0f);
  TwoHalves();
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  ASSERT_EQ(read_done, 1);
  EXPECT_TRUE(red(row[480])) << std::hex << row[480];
  EXPECT_TRUE(blue(row[800])) << std::hex << row[800];
}

}  // namespace stereo_frame_test
