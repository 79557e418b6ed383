// The main program bound to a head scene of its own: the scene's math-node
// constants are the made-up rig block, read in place through the instance,
// and a scene whose constants are shorter than the block is refused whole.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "render/rig/programs/floor_main.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_binding.h"
#include "render/scene/scene_instance.h"
#include "tests/render/command/replay_device_fixture.h"
#include "tests/render/scene/scene_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/model/model_writer.h"
#include "tools/rig/rig_block_writer.h"
#include "tools/scene/scene_writer.h"

namespace floor_main_scene_test {

namespace {

// A head scene: no nodes or parts, a math-node block with the constants
// given and one local float behind them.
std::vector<uint8_t> HeadScene(const std::vector<float>& constants) {
  scene_writer::SCENE s;
  s.name = u"head";
  s.mathnode.present = 1;
  s.mathnode.constants = constants;
  s.mathnode.locals = {0.0f};
  return scene_writer::SceneWriter_Build(s);
}

struct alignas(16) FRAME {
  KZMATRIX channels[RIG_BODY_CHANNELS];
  float inputs[428];
  KZMATRIX out[RIG_FLOOR_MAIN_OUTPUTS];
  float part[16], model[10];
};

}  // namespace

TEST(FloorMainScene, TheBoundSceneCarriesTheBlockTheProgramReads) {
  const std::vector<float> block = RigBlockWriter_FloorMain();
  scene_fixture::WINDOW_BLOCK scene(HeadScene(block));
  ASSERT_EQ(Gfx_BindRigSceneData(scene.Scene(), scene.size, RIG_FLOOR_BLOCK_BYTES, nullptr, nullptr), 1);
  const float* read = RigFloor_GetBlock(scene.Scene());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(std::memcmp(read, block.data(), RIG_FLOOR_BLOCK_BYTES), 0);

  static FRAME bound, direct;
  std::memset(&bound, 0, sizeof(bound));
  for (KZMATRIX& c : bound.channels)
    for (int i = 0; i < 4; ++i) c.m[i][i] = 1.0f;
  bound.channels[0].m[3][1] = 100.0f;
  for (int i = 368; i <= 370; ++i) bound.inputs[i] = 0.25f;
  bound.inputs[1540 / 4] = 0.5f;
  direct = bound;
  Rig_EvaluateFloorMain(&bound.channels[0].m[0][0], bound.inputs, scene.Scene(), &bound.out[0].m[0][0], bound.part,
                        bound.model);
  RigFloor_EvaluateWithBlock(block.data(), &direct.channels[0].m[0][0], direct.inputs, &direct.out[0].m[0][0],
                             direct.part, direct.model);
  EXPECT_EQ(std::memcmp(&bound, &direct, sizeof(bound)), 0);
  Gfx_UnbindSceneData(scene.Scene(), nullptr);
}

// One float short of the block, or no math-node block at all: refused, and
// the scene's bytes are as stored.
TEST(FloorMainScene, AShortBlockIsRefused) {
  std::vector<float> block = RigBlockWriter_FloorMain();
  block.resize(RIG_FLOOR_BLOCK_FLOATS - 4);  // the constants stay whole vectors
  for (const std::vector<uint8_t>& stored : {HeadScene(block), scene_writer::SceneWriter_Build(scene_writer::SCENE{})}) {
    scene_fixture::WINDOW_BLOCK scene(stored);
    EXPECT_EQ(Gfx_BindRigSceneData(scene.Scene(), scene.size, RIG_FLOOR_BLOCK_BYTES, nullptr, nullptr), 0);
    EXPECT_EQ(std::memcmp(scene.bytes, stored.data(), stored.size()), 0);
  }
}

// The default data set's package: loaded through the scene handler, its
// scene's math-node constants are the writer's block.
class FloorMainRigPackage : public replay_device_fixture::REPLAY_DEVICE_TEST {
 protected:
  void SetUp() override {
    REPLAY_DEVICE_TEST::SetUp();
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    std::vector<uint8_t> file;
    ASSERT_EQ(RigBlockWriter_BuildPackage(&file), 1);
    files.Add("floor_main_rig.iff", file);
    ASSERT_EQ(package_test::LoadPackage(&context, package_test::Hash("floor_main_rig.iff"), "floor_main_rig.iff",
                                        &heap, &work),
              1);
  }
  void TearDown() override {
    Util_UnloadContextByHash(package_test::Hash("floor_main_rig.iff"));
    Gfx_GetSceneResourceHandler()->Unlink();
    REPLAY_DEVICE_TEST::TearDown();
  }

  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  KZSTATICCONTEXT context;
};

TEST_F(FloorMainRigPackage, LoadsAsASceneCarryingTheBlock) {
  const auto* scene = static_cast<const GFX_SCENE_INSTANCE*>(Util_FindResource(
      KZRESOURCE_DATA_KIND, 0, model_writer::ModelWriter_Hash(u"floor_main_rig"), GFX_SCENE_RESOURCE_TYPE, 0, nullptr, 0));
  ASSERT_NE(scene, nullptr);
  const float* block = RigFloor_GetBlock(scene);
  ASSERT_NE(block, nullptr);
  const std::vector<float> written = RigBlockWriter_FloorMain();
  EXPECT_EQ(std::memcmp(block, written.data(), RIG_FLOOR_BLOCK_BYTES), 0);
}

}  // namespace floor_main_scene_test
