// The arena light show over made-up show scenes: a repeated request leaves
// the fade alone, shows 0 and 1 share a scene, a show without projector
// textures projects the logo from all three, the render mode with shader
// detail off, and a 60-degree projector's registers against a hand
// computation (a field of view of 0 takes 4096); the logo projects with
// border addressing on samplers 13 to 15 and keeps its own states.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "league/game_mode/settings/general_options.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/arena/venue/light_show.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "tests/render/command/replay_device_fixture.h"
#include "tests/render/scene/scene_fixture.h"

namespace light_show_test {

using scene_fixture::BOUND_SCENE;

scene_writer::SCENE ShowScene(float fov_radians) {
  scene_writer::SCENE s;
  s.end_time = 4.0f;
  scene_writer::ITEM projector{u"projector", ARENA_PROJECTOR_TABLE[0].marker};
  projector.position[1] = 500.0f;
  projector.value84 = 2.0f;  // intensity
  if (fov_radians > 0.0f) projector.parameters = {{ARENA_PROJECTOR_FOV_PARAMETER, fov_radians}};
  s.items2.push_back(projector);
  return s;
}

class LightShow : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_detail_ = GameMode_GetStadiumDetailLevel();
    GameMode_SetStadiumDetailLevel(1);
  }
  void TearDown() override {
    Arena_EndLightShow();
    Arena_SetSceneServices(nullptr);
    GameMode_SetStadiumDetailLevel(kept_detail_);
  }
  int32_t kept_detail_ = 0;
};

TEST_F(LightShow, ARepeatedRequestChangesNothingAndShowsZeroAndOneShareAScene) {
  EXPECT_EQ(ARENA_SHOW_TABLE[0].scene, ARENA_SHOW_TABLE[1].scene);
  BOUND_SCENE scene(ShowScene(0.0f));
  ASSERT_TRUE(scene.bound);
  GFX_SCENE_INSTANCE* scenes[ARENA_SHOWS] = {scene.block.Scene(), scene.block.Scene()};
  Arena_SetUpLightShow(scenes, nullptr);
  Arena_UpdateLightShow(1.0f / 60.0f);  // show 0 starts as the fade passes 0
  Arena_UpdateLightShow(0.2f);
  const float fade = Arena_GetLightShowState().fade;
  Arena_RequestLightShow(1);
  EXPECT_FLOAT_EQ(Arena_GetLightShowState().fade, std::fabs(fade));
  Arena_UpdateLightShow(0.1f);
  const float after = Arena_GetLightShowState().fade;
  Arena_RequestLightShow(1);  // the show already requested
  EXPECT_EQ(Arena_GetLightShowState().fade, after);
  for (int i = 0; i < 60; ++i) Arena_UpdateLightShow(1.0f / 60.0f);
  EXPECT_EQ(Arena_GetLightShowState().current, 1);
  EXPECT_EQ(Arena_GetActiveLightShow(), 1);
  EXPECT_NE(Arena_GetLightShowState().projectors[0], nullptr);  // show 1 plays show 0's scene
}

TEST_F(LightShow, AShowWithoutProjectorTexturesProjectsTheLogoFromAllThree) {
  BOUND_SCENE scene(ShowScene(0.0f));
  ASSERT_TRUE(scene.bound);
  alignas(16) static unsigned char logo_bytes[256];
  auto* logo = reinterpret_cast<GFX_TEXTURE*>(logo_bytes);
  GFX_SCENE_INSTANCE* scenes[ARENA_SHOWS] = {scene.block.Scene()};
  Arena_SetUpLightShow(scenes, logo);
  Arena_UpdateLightShow(1.0f / 60.0f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Arena_GetProjectorTexture(i), logo) << i;
  // No focus locator: (0, 1000, 0, 1) and 0.
  float focus[4];
  EXPECT_EQ(Arena_GetLightShowFocus(5, focus), 0);
  EXPECT_EQ(std::vector<float>(focus, focus + 4), (std::vector<float>{0, 1000, 0, 1}));
}

TEST_F(LightShow, InsideTheBracketWithShaderDetailOffTheModeIsFourAndTheEndRestoresIt) {
  static int32_t shader = 0;
  ARENA_SCENE_SERVICES sv;
  sv.Main_GetShaderDetail = [] { return shader; };
  Arena_SetSceneServices(&sv);
  for (int32_t detail : {0, 1}) {
    GameMode_SetStadiumDetailLevel(detail);
    const int32_t before = Arena_GetRenderMode();
    ARENA_RENDER_MODE saved{};
    shader = 0;
    Arena_BeginRenderMode(&saved, nullptr);
    EXPECT_EQ(Arena_GetRenderMode(), 4) << detail;
    Arena_EndRenderMode(&saved);
    EXPECT_EQ(Arena_GetRenderMode(), before);
  }
  shader = 1;
  ARENA_RENDER_MODE saved{};
  GameMode_SetStadiumDetailLevel(1);
  Arena_BeginRenderMode(&saved, nullptr);
  EXPECT_EQ(Arena_GetRenderMode(), 1);  // no light rig, no show playing
  Arena_EndRenderMode(&saved);
}

TEST_F(LightShow, ASixtyDegreeProjectorsRegistersMatchAHandComputation) {
  // The marker at (0, 500, 0), unturned; 60 degrees is 10923 in 16-bit units.
  KZMATRIX m{};
  for (int k = 0; k < 4; ++k) m.m[k][k] = 1.0f;
  m.m[3][1] = 500.0f;
  const float s = 0.5f / std::tan(10923.0f * 3.14159265f / 65536.0f);
  // inverse(M) with each row's second element negated, times P, transposed:
  // rows 0, 1 and 3 are (s, 0, -0.5, 0), (0, -s, -0.5, 500 s), (0, 0, -1, 0).
  const float want[4][4] = {{s, 0, -0.5f, 0}, {0, -s, -0.5f, 500.0f * s}, {0, 0, -1, 0}, {0, 500, 0, 2}};
  float got[4][4];
  Arena_ComputeProjectorRegisters(m, 10923, 2.0f, got);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(got[r][c], want[r][c], 1e-3f) << r << "," << c;
  // A field of view of 0 takes 4096.
  float zero[4][4], wide[4][4];
  Arena_ComputeProjectorRegisters(m, 0, 1.0f, zero);
  Arena_ComputeProjectorRegisters(m, 4096, 1.0f, wide);
  EXPECT_FLOAT_EQ(zero[0][0], wide[0][0]);
  EXPECT_TRUE(std::isfinite(zero[0][0]));

  // The same through the show: a marker with a 60-degree parameter, at full brightness.
  GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  if (!w) GTEST_SKIP() << "no command writer";
  BOUND_SCENE scene(ShowScene(1.0471976f));
  ASSERT_TRUE(scene.bound);
  GFX_SCENE_INSTANCE* scenes[ARENA_SHOWS] = {scene.block.Scene()};
  Arena_SetUpLightShow(scenes, nullptr);
  Arena_UpdateLightShow(1.0f / 60.0f);
  Arena_UpdateLightShow(0.5f);  // |fade| 0.5: brightness 1
  Arena_SetLightShowConstants();
  float regs[4][4];
  ASSERT_TRUE(Gfx_GetVertexConstants(w, 128, &regs[0][0], 4));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(regs[r][c], want[r][c], 1e-3f) << "register " << 128 + r << "," << c;
  float ambient[4];
  ASSERT_TRUE(Gfx_GetVertexConstants(w, 223, ambient, 1));
  EXPECT_FLOAT_EQ(ambient[3], 1500.0f);
}

class LightShowSamplers : public replay_device_fixture::REPLAY_DEVICE_TEST {
 protected:
  void TearDown() override {
    Arena_EndLightShow();
    REPLAY_DEVICE_TEST::TearDown();
  }
};

// A show without projector textures projects the club's logo from all
// three samplers with both axes on the border (colour 0) and its most
// detailed level 0 without a show material; the logo, drawn elsewhere too,
// keeps its own states.
TEST_F(LightShowSamplers, TheLogoProjectsOnTheBorderAndKeepsItsOwnStates) {
  ASSERT_EQ(Gfx_GetCommandWriter(), writer);
  GFX_TEXTURE logo{};
  const uint32_t own[4] = {1, 3, 0xFFFFFFFFu, 2};  // wrap, clamp, white border, level 2
  const uint32_t states[4] = {GPU_SAMP_ADDRESSU, GPU_SAMP_ADDRESSV, GPU_SAMP_BORDERCOLOR, GPU_SAMP_MAXMIPLEVEL};
  for (int k = 0; k < 4; ++k) logo.sampler.values[states[k]] = own[k];
  logo.sampler.values[GPU_SAMP_MAXANISOTROPY] = 1;
  GFX_SCENE_INSTANCE* scenes[ARENA_SHOWS] = {};
  Arena_SetUpLightShow(scenes, &logo);
  Arena_SetLightShowConstants();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(logo.sampler.values[states[k]], own[k]) << "state " << states[k];
  Replay();
  const uint32_t projected[4] = {4, 4, 0, 0};
  for (const ARENA_PROJECTOR_ROW& p : ARENA_PROJECTOR_TABLE)
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(State().sampler_states[p.sampler][states[k]], projected[k]) << "sampler " << p.sampler << ", state "
                                                                            << states[k];
}

}  // namespace light_show_test
