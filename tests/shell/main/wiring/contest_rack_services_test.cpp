// The three-point contest's racks through the program's services and its
// shipped rack package: the contest's set-up takes each rack's colour from
// its scene's part, the money rack's from its own, and the palettes go
// back into the parts the racks' draws read.
#include <gtest/gtest.h>

#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/contests/three_point_flow.h"
#include "render/scene/materials/material.h"
#include "render/scene/scene.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "shell/main/wiring/gameplay_services.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/model/model_writer.h"

namespace contest_rack_services_test {

using namespace package_test;

class ContestRacks : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    std::vector<uint8_t> file;
    ASSERT_EQ(model_writer::ModelWriter_BuildContestRackPackage(&file), 1);
    files.Add("three_pt_shootout.iff", file);
    ASSERT_EQ(LoadPackage(&context, Hash("three_pt_shootout.iff"), "three_pt_shootout.iff", &heap, &work), 1);
    Main_InstallContestRackServices();
  }
  void TearDown() override {
    GameType_ReleaseRackScenes();
    GameType_SetRackServices(nullptr);
    Util_UnloadContextByHash(Hash("three_pt_shootout.iff"));
    Gfx_GetSceneResourceHandler()->Unlink();
  }
  static const float* PartColour(uint32_t scene, uint32_t material, int32_t part) {
    const auto* s = static_cast<const GFX_SCENE_INSTANCE*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, 0, scene, GFX_SCENE_RESOURCE_TYPE, 0, nullptr, 0));
    const GFX_MATERIAL* m = Gfx_FindSceneInstanceMaterial(s, material);
    return m ? Gfx_FindPartConstantRegister(&m->parts.get()[part], 1, 0) : nullptr;
  }
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  KZSTATICCONTEXT context;
};

TEST_F(ContestRacks, TheSetUpTakesEachRacksColourAndTheBallsShowTheirRacks) {
  GameType_LoadRackScenes();
  const ThreePointRackBlock& b = *GameType_GetRackBlock();
  ASSERT_NE(b.racks.scene, nullptr);
  ASSERT_NE(b.racks.palette_part, nullptr);
  ASSERT_NE(b.racks.second_model, nullptr);
  ASSERT_NE(b.money.scene, nullptr);
  ASSERT_NE(b.money.palette_part, nullptr);
  ASSERT_NE(b.money.second_model, nullptr);
  for (int32_t r = 0; r < THREE_POINT_RACKS; ++r) {
    for (int32_t c = 0; c < 4; ++c) EXPECT_EQ(b.colours[r][c], model_writer::CONTEST_RACK_COLOURS[r][c]);
    GAME_BALL ball{};
    ball.index = r * THREE_POINT_RACK_BALLS + 4;
    float out[4];
    GameType_GetBallRackColour(out, &ball);
    for (int32_t c = 0; c < 4; ++c) EXPECT_EQ(out[c], model_writer::CONTEST_RACK_COLOURS[r][c]);
  }
  // Red: 0.85 x 255 rounds to 217, green 31, blue 26, alpha 255.
  EXPECT_EQ(b.palettes[0][0], 0xFF1A1FD9u);
  EXPECT_EQ(b.palettes[0][15], b.palettes[0][0]);
  EXPECT_EQ(b.money_palette[0], 0xFFF2F2F2u);
}

// A palette changed after the set-up reaches the rack's part at the apply
// stage; the money rack's part takes the money palette.
TEST_F(ContestRacks, TheApplyStageWritesEachPaletteIntoItsRacksPart) {
  GameType_LoadRackScenes();
  GameType_SetRackBlockReady();
  ThreePointRackBlock& b = *GameType_GetRackBlock();
  b.palettes[2][0] = 0xFF0000FFu;  // red
  b.money_palette[0] = 0xFF00FF00u;
  EXPECT_EQ(GameType_StepRackStage(0), 0);
  const float* rack2 = PartColour(THREE_POINT_RACK_SCENE, THREE_POINT_RACK_PALETTE_PART, 2);
  ASSERT_NE(rack2, nullptr);
  EXPECT_EQ(rack2[0], 1.0f);
  EXPECT_EQ(rack2[1], 0.0f);
  EXPECT_EQ(rack2[2], 0.0f);
  const float* money = PartColour(THREE_POINT_MONEY_RACK_SCENE, THREE_POINT_MONEY_RACK_PALETTE_PART, 0);
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(money[1], 1.0f);
  EXPECT_EQ(money[0], 0.0f);
  const float* rack1 = PartColour(THREE_POINT_RACK_SCENE, THREE_POINT_RACK_PALETTE_PART, 1);
  ASSERT_NE(rack1, nullptr);
  EXPECT_NEAR(rack1[2], model_writer::CONTEST_RACK_COLOURS[1][2], 1.0f / 255.0f) << "an unchanged rack keeps its colour";
  EXPECT_EQ(GameType_StepRackStage(1), 0) << "the submit stage hands nothing apart";
  EXPECT_EQ(GameType_StepRackStage(3), 2);
}

}  // namespace contest_rack_services_test
