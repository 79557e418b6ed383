// The main program bound to a head scene of its own: the scene's math-node
// constants are the made-up rig block, read in place through the instance,
// and a scene whose constants are shorter than the block is refused whole.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/rig/programs/floor_main.h"
#include "render/scene/scene_binding.h"
#include "render/scene/scene_instance.h"
#include "tests/render/scene/scene_fixture.h"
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

}  // namespace floor_main_scene_test
