#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "camera/core/camera_lens.h"
#include "engine/hash/name_hash.h"
#include "render/command/command_frame.h"
#include "render/display/display.h"
#include "render/effects/fullscreen_effects.h"
#include "render/frame/frame_cycle.h"
#include "render/effects/screen_look.h"
#include "render/effects/stereo.h"
#include "render/render_services.h"
#include "shell/match/match_services.h"
#include "tests/support/match_fixture.h"
#include "tests/support/pipeline_fixture.h"

namespace {

namespace effect_frame_local {
std::vector<std::string> trace;
// The replaying thread names its own steps (presents) through the same
// callback: only the recording thread's are kept.
std::thread::id recorder = std::this_thread::get_id();
int32_t config[36];
int32_t match = 1;
void Record(const char* step) {
  if (std::this_thread::get_id() == recorder) trace.emplace_back(step);
}
int32_t Config(int32_t key) { return key >= 0 && key < 36 ? config[key] : 0; }
void SetConfig(int32_t key, int32_t value) {
  if (key >= 0 && key < 36) config[key] = value;
}
int32_t Match() { return match; }
int32_t Ready(int32_t) { return 1; }
int32_t On() { return 1; }
int32_t factor_updates = 0;
void UpdateFactor() { ++factor_updates; }
}  // namespace effect_frame_local

// The effect frame with multisampling set up by configuration key 7, a
// match running and the render-target pool ready; each test sets what it
// needs and reads the steps Begin and Apply took.
struct EFFECT_FRAME : ::testing::Test, pipeline_fixture::PIPELINE {
  void SetUp() override {
    SetUpPipeline();
    namespace L = effect_frame_local;
    for (int32_t& v : L::config) v = 0;
    L::config[7] = 4;
    L::match = 1;
    GFX_RENDER_SERVICES s{};
    s.Main_GetConfigValue = L::Config;
    s.Main_SetConfigValue = L::SetConfig;
    s.Main_GetActiveMatch = L::Match;
    s.GameMode_IsCacheReady = L::Ready;
    s.Camera_EvalBlendCurve = Camera_Ease;
    s.Camera_GetFocalLength = Camera_GetViewFocalLength;
    s.Arena_GetSharedWord = L::On;
    s.GameText_UpdateDisplayHeightFactor = L::UpdateFactor;
    Gfx_SetRenderServices(&s);
    Gfx_InitFullScreenEffects();
    // Targets follow the configuration of their making.
    Gfx_ReleaseMsaaTargets();
    Gfx_CreateMsaaTargets();
    Gfx_ResetFullScreenEffects();
    Gfx_ResetLookState();
    Gfx_ReleaseFxaa();
    Gfx_SetView(nullptr);
    L::trace.clear();
    Gfx_SetFrameTrace(&L::Record);
  }
  void TearDown() override {
    Gfx_SetView(nullptr);  // later tests start without a current view
    Gfx_SetFrameTrace(nullptr);
    Gfx_ResetFullScreenEffects();
    Gfx_ResetLookState();
    Gfx_SetRenderServices(nullptr);
    TearDownPipeline();
  }
  static std::vector<std::string> Frame() {
    effect_frame_local::trace.clear();
    Gfx_BeginFullScreenEffects(1);
    Gfx_ApplyFullScreenEffects();
    return effect_frame_local::trace;
  }
};

TEST_F(EFFECT_FRAME, MultisamplingWithTheLookResolvesThenDrawsTheLookFromTheResolve) {
  ASSERT_NE(Gfx_GetMsaaResolveTexture(), nullptr);
  ASSERT_NE(Gfx_GetMsaaDepthSurface(), nullptr);
  Gfx_SetLookMode(1);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"Gfx_BeginMsaaFrame", "Gfx_EndMsaaFrame", "Gfx_RenderMatte",
                                               "Gfx_DrawLook(resolve)", "Gfx_EndFullScreenEffects"}));
  EXPECT_EQ(Gfx_GetLookMaterial()->technique, Util_HashNameConst("ColorTone"));
  // Without a look the resolve goes straight over the frame.
  Gfx_SetLookMode(0);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"Gfx_BeginMsaaFrame", "Gfx_EndMsaaFrame", "Gfx_RenderMatte",
                                               "Gfx_EndFullScreenEffects"}));
}

TEST_F(EFFECT_FRAME, KeySevenAtZeroDrawsTheLookFromACopyOfTheFrameTarget) {
  effect_frame_local::config[7] = 0;
  Gfx_SetLookMode(2);
  EXPECT_EQ(Gfx_IsMsaaWanted(), 0);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"Gfx_RestoreFrameTargets", "Gfx_ApplyLookNow",
                                               "Gfx_EndFullScreenEffects"}));
  EXPECT_EQ(Gfx_GetLookMaterial()->technique, Util_HashNameConst("BleachBypass"));
  EXPECT_EQ(Gfx_GetEffectTexture(Gfx_GetLookMaterial(), Util_HashNameConst("Texture")), Gfx_GetLevelSource());
}

TEST_F(EFFECT_FRAME, LookModeEightTurnsMultisamplingOffAndFxaaOnInAMatch) {
  Gfx_SetLookMode(8);
  EXPECT_EQ(Gfx_IsFxaaWanted(), 0) << "not prepared";
  // The update prepares FXAA when a match starts and lets it go at its end.
  effect_frame_local::match = 0;
  Gfx_UpdateFullScreenEffects(0.0f);
  EXPECT_EQ(Gfx_IsFxaaReady(), 0);
  effect_frame_local::match = 1;
  Gfx_UpdateFullScreenEffects(0.0f);
  ASSERT_EQ(Gfx_IsFxaaReady(), 1);
  EXPECT_EQ(Gfx_IsMsaaWanted(), 0);
  EXPECT_EQ(Gfx_IsFxaaWanted(), 1);
  const std::vector<std::string> steps = Frame();
  EXPECT_EQ(steps, (std::vector<std::string>{"Gfx_RestoreFrameTargets", "Gfx_ApplyLookNow", "Gfx_DrawFxaa",
                                             "Gfx_EndFullScreenEffects"}));
  GFX_EFFECT_MATERIAL* fxaa = Gfx_GetFxaaMaterial();
  const GFX_TEXTURE* source = Gfx_GetMsaaResolveTexture();
  const float* opt = Gfx_GetEffectVector(fxaa, Util_HashNameConst("fxaaConsoleRcpFrameOpt"));
  EXPECT_FLOAT_EQ(opt[0], -0.5f / source->width);
  EXPECT_FLOAT_EQ(opt[3], 0.5f / source->height);
  EXPECT_FLOAT_EQ(Gfx_GetEffectVector(fxaa, Util_HashNameConst("fxaaQualityEdgeThresholdMin"))[0], 0.0833f);
  effect_frame_local::match = 0;
  EXPECT_EQ(Gfx_IsFxaaWanted(), 0) << "outside a match";
  Gfx_UpdateFullScreenEffects(0.0f);
  EXPECT_EQ(Gfx_IsFxaaReady(), 0) << "released at the match's end";
  // A multisampling override wins over the look mode.
  effect_frame_local::match = 1;
  Gfx_SetMsaaOverride(1);
  EXPECT_EQ(Gfx_IsMsaaWanted(), 1);
}

TEST_F(EFFECT_FRAME, OffscreenTargetsAreMadeOncePerScaleAndTheLookDrawsFromThem) {
  Gfx_RequestOffscreenScale(0.5f);
  Gfx_UpdateFullScreenEffects(0.016f);
  Gfx_RequestOffscreenScale(0.5f);
  Gfx_UpdateFullScreenEffects(0.016f);
  EXPECT_EQ(effect_frame_local::trace, (std::vector<std::string>{"Gfx_CreateOffscreenTargets"}));
  const OFFSCREEN_TARGETS& o = Gfx_GetOffscreenTargets();
  ASSERT_NE(o.colour_texture, nullptr);
  EXPECT_EQ(o.colour_texture->width, Gfx_GetBackBufferWidth() / 2);
  EXPECT_EQ(Gfx_GetSceneTargetWidth(), o.colour_texture->width);
  EXPECT_EQ(Gfx_IsMsaaWanted(), 0) << "an off-screen scene is drawn without multisampling";
  Gfx_SetLookMode(4);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"Gfx_SetOffscreenTargets", "Gfx_DrawLook(offscreen)",
                                               "Gfx_EndFullScreenEffects"}));
  effect_frame_local::trace.clear();
  Gfx_RequestOffscreenScale(0.6f);
  Gfx_UpdateFullScreenEffects(0.016f);
  EXPECT_EQ(effect_frame_local::trace, (std::vector<std::string>{"Gfx_CreateOffscreenTargets"}));
  EXPECT_EQ(o.colour_texture->width, static_cast<uint32_t>(Gfx_GetBackBufferWidth() * 0.6f));
}

TEST_F(EFFECT_FRAME, TheDepthOfFieldOverrideDecidesOverKeyTen) {
  effect_frame_local::config[10] = 1;
  Gfx_SetView(Gfx_GetMainView());
  Gfx_SetDepthOfFieldOverride(0);
  EXPECT_EQ(Gfx_IsDepthOfFieldWanted(), 0);
  std::vector<std::string> steps = Frame();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "Gfx_SetDepthOfFieldClear"), 0);
  Gfx_ClearDepthOfFieldOverride();
  EXPECT_EQ(Gfx_IsDepthOfFieldWanted(), 1) << "key 10, a match and the arena's switch";
  Gfx_SetView(nullptr);
  EXPECT_EQ(Gfx_IsDepthOfFieldWanted(), 0) << "no 3-D view";
  Gfx_SetView(Gfx_GetMainView());
  Gfx_SetDepthOfFieldOverride(1);
  Gfx_SetClearColor(0x00112233u);
  steps = Frame();
  EXPECT_EQ(steps, (std::vector<std::string>{"Gfx_SetDepthOfFieldClear", "Gfx_BeginMsaaFrame", "Gfx_EndMsaaFrame",
                                             "Gfx_RenderMatte", "Gfx_RunEffectLevel(dof)",
                                             "Gfx_EndFullScreenEffects"}));
  // The far background's amount is the clear colour's alpha; the colour is black.
  EXPECT_EQ(Gfx_GetClearColor() & 0x00FFFFFFu, 0u);
  // A flat layer redraws its blur amount only inside the frame.
  GFX_EFFECT_MATERIAL* dof = Gfx_GetDepthOfFieldMaterial();
  const uint32_t binds = dof->bind_count;
  Gfx_DrawDepthOfFieldLayer(100, 1, 0);
  EXPECT_EQ(dof->bind_count, binds) << "outside Begin and Apply";
  Gfx_BeginFullScreenEffects(1);
  Gfx_DrawDepthOfFieldLayer(100, 0, 0);
  EXPECT_EQ(dof->bind_count, binds + 1);
  uint32_t pass_state = 0, mask = 0;
  EXPECT_TRUE(Gfx_GetEffectState(dof, 9, &pass_state));
  EXPECT_EQ(pass_state, 8u) << "without the flag";
  EXPECT_TRUE(Gfx_GetEffectState(dof, 65, &mask));
  EXPECT_EQ(mask, 8u) << "alpha only";
  EXPECT_EQ(dof->technique, Util_HashNameConst("Weights0"));
  Gfx_ApplyFullScreenEffects();
  Gfx_SetView(nullptr);
}

TEST_F(EFFECT_FRAME, StereoTurnsTheFrameEffectsOffAndTheCompositeIsRecordedOnceForBothEyes) {
  effect_frame_local::config[10] = 1;
  Gfx_SetView(Gfx_GetMainView());
  Gfx_SetDepthOfFieldOverride(1);
  Gfx_SetCameraGlow(1);
  Gfx_SetLookMode(8);
  Gfx_PrepareFxaa();
  Gfx_SetMsaaOverride(1);
  Gfx_SetStereoMode(2);  // red and cyan
  ASSERT_EQ(Gfx_IsStereoActive(), 1);
  Gfx_BeginFrame();
  const std::vector<std::string> steps = Frame();
  Gfx_EndFrame();
  Gfx_SetStereoMode(0);
  const FULLSCREEN_EFFECTS_STATE& s = Gfx_GetFullScreenEffectsState();
  EXPECT_EQ(s.dof_on + s.glow_on + s.fxaa_on + s.offscreen_on, 0);
  EXPECT_EQ(steps, (std::vector<std::string>{"Gfx_BeginMsaaFrame", "Gfx_EndStereoPasses", "Gfx_EndMsaaFrame",
                                             "Gfx_RenderMatte", "Gfx_DrawLook(resolve)", "Gfx_BeginStereoPasses",
                                             "Gfx_EndFullScreenEffects"}));
  Gfx_SetView(nullptr);
}

TEST_F(EFFECT_FRAME, ASecondStartOnlyCounts) {
  const int32_t users = Gfx_GetFullScreenEffectsCount();
  GFX_TEXTURE* resolve = Gfx_GetMsaaResolveTexture();
  Gfx_InitFullScreenEffects();
  EXPECT_EQ(Gfx_GetFullScreenEffectsCount(), users + 1);
  EXPECT_EQ(Gfx_GetMsaaResolveTexture(), resolve);
  EXPECT_EQ(Gfx_GetMsaaTargets().references, 1);
}

TEST_F(EFFECT_FRAME, ReleasingTheTargetsInAnOpenFrameNestsNoFrame) {
  Gfx_BeginFrame();
  const uint32_t frames = Gfx_GetFrameCount();
  Gfx_ReleaseMsaaTargets();
  EXPECT_EQ(Gfx_GetFrameCount(), frames);
  EXPECT_EQ(Gfx_GetMsaaResolveTexture(), nullptr);
  Gfx_EndFrame();
  // Outside a frame the release runs one empty frame of its own. Making
  // the targets updates the UI's display-height factor.
  const int32_t updates = effect_frame_local::factor_updates;
  Gfx_CreateMsaaTargets();
  EXPECT_EQ(effect_frame_local::factor_updates, updates + 1);
  const uint32_t before = Gfx_GetFrameCount();
  Gfx_ReleaseMsaaTargets();
  EXPECT_EQ(Gfx_GetFrameCount(), before + 1);
  Gfx_CreateMsaaTargets();
}

TEST_F(EFFECT_FRAME, SurfacesTheDeviceGaveDifferentSamplesLowerTheConfiguration) {
  effect_frame_local::config[8] = 3;
  Gfx_ReleaseMsaaTargets();
  Gfx_CreateMsaaTargets();
  GFX_TEXTURE* depth = Gfx_GetMsaaDepthSurface();
  ASSERT_NE(depth, nullptr);
  // As a device that could give the depth surface only 2 samples.
  depth->flags = (depth->flags & ~GFX_TEXTURE_VALUE_MASK) | (2u << GFX_TEXTURE_VALUE_SHIFT);
  depth->option = 1;
  Gfx_CheckMsaaSettings();
  EXPECT_EQ(effect_frame_local::config[7], 2);
  EXPECT_EQ(effect_frame_local::config[8], 1);
  const uint32_t value = (Gfx_GetMsaaDepthSurface()->flags & GFX_TEXTURE_VALUE_MASK) >> GFX_TEXTURE_VALUE_SHIFT;
  EXPECT_EQ(value, 2u) << "made again with the lowered setting";
  EXPECT_EQ(Gfx_GetMsaaTargets().references, 1);
}

TEST(EffectTargets, ClassesByKind) {
  GFX_TEXTURE t{};
  EXPECT_EQ(Gfx_GetTargetClass(&t), 3);
  t.flags = GFX_TEXTURE_KIND_PLAIN;
  EXPECT_EQ(Gfx_GetTargetClass(&t), 0);
  t.flags = GFX_TEXTURE_KIND_CUBE | GFX_TEXTURE_DYNAMIC;
  EXPECT_EQ(Gfx_GetTargetClass(&t), 2);
  t.flags = GFX_TEXTURE_KIND_DEPTH_SURFACE;
  EXPECT_EQ(Gfx_GetTargetClass(&t), 1);
  t.flags = GFX_TEXTURE_KIND_VOLUME | GFX_TEXTURE_DYNAMIC;
  EXPECT_EQ(Gfx_GetTargetClass(&t), 0);
}

// A match frame: the shell's match frame calls Begin and Apply while the
// match steps; the camera has set a look (colour tone), two models go into
// the matte and the depth of field is forced on.
class EffectMatchFrame : public match_fixture::MATCH_TEST, public pipeline_fixture::PIPELINE {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    SetUpPipeline();
    namespace L = effect_frame_local;
    for (int32_t& v : L::config) v = 0;
    L::config[7] = 4;
    L::match = 1;
    GFX_RENDER_SERVICES s{};
    s.Main_GetConfigValue = L::Config;
    s.Main_GetActiveMatch = L::Match;
    s.GameMode_IsCacheReady = L::Ready;
    s.Camera_EvalBlendCurve = Camera_Ease;
    Gfx_SetRenderServices(&s);
    Gfx_InitFullScreenEffects();
    Gfx_ReleaseMsaaTargets();
    Gfx_CreateMsaaTargets();
    Gfx_ResetFullScreenEffects();
    Gfx_ResetLookState();
  }
  void TearDown() override {
    Gfx_SetView(nullptr);  // later tests start without a current view
    Gfx_SetFrameTrace(nullptr);
    Gfx_ResetFullScreenEffects();
    Gfx_ResetLookState();
    Gfx_SetRenderServices(nullptr);
    TearDownPipeline();
    MATCH_TEST::TearDown();
  }
};

TEST_F(EffectMatchFrame, TheLookTheMatteAndTheForcedDepthOfFieldRunInTheMatchFramesBeginAndApply) {
  StartStepped();
  // The camera's look: a tone blended in over half a second.
  Gfx_CollapseLookBlend();
  Gfx_SetLookMode(1);
  Gfx_AddLookKey(0, 0.5f);
  Gfx_SetCurrentLookValue(LOOK_TONE_AMOUNT, 1.0f);
  Gfx_SetMatteMode(1);
  Gfx_SetMatteCollection(1);
  Gfx_SetDepthOfFieldOverride(1);
  GFX_EFFECT_MATERIAL* matte = Gfx_GetMatteMaterial();
  static int instances[2];
  const GFX_PART_BINDING parts[2] = {{0x1234u, 2, nullptr}, {GFX_BONE_MATRIX_BINDING, 0, nullptr}};
  std::vector<std::string> steps;
  float amount = 0.0f;
  uint32_t matte_binds = 0;
  for (int frame = 0; frame < 15; ++frame) {
    GameTimer_StepRoot(1.0f / 60.0f);
    Gfx_UpdateFullScreenEffects(1.0f / 60.0f);
    Gfx_BeginFrame();
    Gfx_SetView(Gfx_GetMainView());
    for (int& instance : instances)
      ASSERT_EQ(Gfx_AddMatteItem(reinterpret_cast<GFX_SCENE_INSTANCE*>(&instance), parts, 2, nullptr, 0, 0, nullptr), 1);
    const uint32_t before = matte->bind_count;
    effect_frame_local::trace.clear();
    Gfx_SetFrameTrace(&effect_frame_local::Record);
    Match_CallWith("Gfx_BeginFullScreenEffects", 1);
    Match_Call("Gfx_ApplyFullScreenEffects");
    Gfx_SetFrameTrace(nullptr);
    steps = effect_frame_local::trace;
    matte_binds = matte->bind_count - before;
    amount = Gfx_GetEffectVector(Gfx_GetLookMaterial(), Util_HashNameConst("ColorTone_ToneAmount"))[0];
    Gfx_EndFrame();
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"Gfx_SetDepthOfFieldClear", "Gfx_BeginMsaaFrame", "Gfx_EndMsaaFrame",
                                             "Gfx_RenderMatte", "Gfx_DrawLook(resolve)",
                                             "Gfx_RunEffectLevel(dof, copy)", "Gfx_EndFullScreenEffects"}))
      << "with a look drawn the blur copies the frame first";
  EXPECT_EQ(matte_binds, 2u) << "both matte items drawn";
  EXPECT_EQ(matte->technique, Util_HashNameConst("Weights2")) << "two bone influences";
  ASSERT_NE(Gfx_GetLookState().matte_target, nullptr);
  EXPECT_TRUE(Gfx_LoadTextureFlags(Gfx_GetLookState().matte_target) & GFX_TEXTURE_WAS_TARGET)
      << "the resolve copies the matte drawn over the frame into the matte target";
  EXPECT_EQ(Gfx_GetEffectTexture(Gfx_GetLookMaterial(), Util_HashNameConst("Matte")), Gfx_GetLookState().matte_target);
  EXPECT_NEAR(amount, 0.5f, 1e-4f) << "15 of the blend's 30 frames";
}

}  // namespace
