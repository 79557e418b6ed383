// The on-court player's rig jobs in one frame on the headless device: the
// jersey and shorts jobs read the channel table and inputs in the main
// program's palette block, and the main job, made to wait for both, then
// overwrites that block with its palette, which equals a direct call's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "render/command/command_frame.h"
#include "render/frame/frame_cycle.h"
#include "render/math/math_node.h"
#include "render/model/model.h"
#include "render/model/skin_palette.h"
#include "render/rig/programs/floor_jersey_rig.h"
#include "render/rig/programs/floor_main.h"
#include "render/rig/programs/floor_shorts_rig.h"
#include "render/rig/rig_runtime.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "tests/support/pipeline_fixture.h"
#include "tools/rig/rig_block_writer.h"

namespace floor_main_frame_test {

namespace {

class FloorMainFrame : public pipeline_fixture::PIPELINE_TEST {};

constexpr uint32_t kTableBytes = 64 * RIG_BODY_CHANNELS + 1700;

// A scene instance of one part on a mesh of `bones` bones, in window
// pages, optionally with a math-node block whose constants are `block`.
class FLOOR_SCENE {
 public:
  static constexpr uint64_t kBytes = 2 * KZWINDOW_GRANULE;

  FLOOR_SCENE(uint32_t bones, const std::vector<float>* block) {
    memory = static_cast<uint8_t*>(Window_AllocPages(kBytes, 1));
    std::memset(memory, 0, kBytes);
    instance = reinterpret_cast<GFX_SCENE_INSTANCE*>(memory);
    part = reinterpret_cast<GFX_SCENE_PART*>(memory + 256);
    mesh = reinterpret_cast<GFX_MODEL*>(memory + 512);
    values = reinterpret_cast<float*>(memory + 1024);
    auto* data = reinterpret_cast<GFX_MATHNODE_DATA*>(memory + 1536);
    joints = reinterpret_cast<GFX_MODEL_JOINT*>(memory + 2048);
    palette = reinterpret_cast<float*>(memory + 16384);
    constants = reinterpret_cast<float*>(memory + 32768);
    for (uint32_t k = 0; k < bones; ++k) {
      joints[k].bind_position[0] = 0.5f * static_cast<float>(k % 11);
      joints[k].bind_position[1] = 1.0f * static_cast<float>(k % 7);
      joints[k].bind_position[2] = -0.25f * static_cast<float>(k % 5);
      joints[k].parent = static_cast<int16_t>(k == 0 ? -1 : 0);
    }
    mesh->joint_count = bones;
    mesh->joints = joints;
    part->model = mesh;
    part->world_matrices = reinterpret_cast<KZMATRIX*>(palette);
    part->parameter_values = reinterpret_cast<const uint8_t*>(values);
    instance->part_count = 1;
    instance->parts = Window_ToOffset(part);
    instance->skeleton_count = 1;
    instance->skeletons = Window_ToOffset(mesh);
    if (block) {
      std::memcpy(constants, block->data(), 4 * block->size());
      data->constants = reinterpret_cast<const KZVECTOR4*>(constants);
      instance->mathnode = Window_ToOffset(data);
    }
  }
  ~FLOOR_SCENE() { Window_FreePages(memory, kBytes); }
  FLOOR_SCENE(const FLOOR_SCENE&) = delete;
  FLOOR_SCENE& operator=(const FLOOR_SCENE&) = delete;

  uint8_t* memory;
  GFX_SCENE_INSTANCE* instance;
  GFX_SCENE_PART* part;
  GFX_MODEL* mesh;
  GFX_MODEL_JOINT* joints;
  float* values;
  float* palette;
  float* constants;
};

// The shared table: 53 channels turned a little each, the root up at the
// pelvis, then the inputs with the look-at target and weights and a few
// control floats set.
std::vector<float> Table() {
  std::vector<float> t(kTableBytes / 4, 0.0f);
  for (int32_t k = 0; k < RIG_BODY_CHANNELS; ++k) {
    float* m = &t[16 * k];
    const float a = 0.04f * static_cast<float>(k % 9);
    m[0] = std::cos(a), m[2] = -std::sin(a), m[5] = 1.0f, m[8] = std::sin(a), m[10] = std::cos(a), m[15] = 1.0f;
  }
  t[13] = 100.0f;
  float* inputs = &t[16 * RIG_BODY_CHANNELS];
  inputs[12] = 20.0f, inputs[13] = 160.0f, inputs[14] = 150.0f;
  for (int32_t i = 368; i <= 370; ++i) inputs[i] = 0.5f;
  for (int32_t b = 1492; b <= 1696; b += 16) inputs[b / 4] = 0.25f;
  return t;
}

}  // namespace

TEST_F(FloorMainFrame, TheMainJobAfterTheJerseyAndShortsJobsWritesTheDirectCallsPalette) {
  const std::vector<float> block = RigBlockWriter_FloorMain();
  const std::vector<float> table = Table();
  FLOOR_SCENE main(RIG_FLOOR_MAIN_OUTPUTS, &block), jersey(RIG_BODY_OUTPUTS, nullptr), shorts(RIG_BODY_OUTPUTS, nullptr);
  const float scale = 1.0f;

  // The direct calls on the same table.
  struct alignas(16) DIRECT {
    KZMATRIX main[RIG_FLOOR_MAIN_OUTPUTS], jersey[RIG_BODY_OUTPUTS];
    float part[20], model[10];
  };
  static DIRECT direct;
  const float* channels = table.data();
  const float* inputs = table.data() + 16 * RIG_BODY_CHANNELS;
  Rig_EvaluateFloorMain(channels, inputs, main.instance, &direct.main[0].m[0][0], direct.part, direct.model);
  std::vector<float> expected_main(12 * RIG_FLOOR_MAIN_OUTPUTS), expected_jersey(12 * RIG_BODY_OUTPUTS);
  Gfx_BuildSkinPalette(expected_main.data(), main.mesh, direct.main, &scale);
  Rig_EvaluateFloorJersey(channels, inputs, &direct.jersey[0].m[0][0], direct.part, nullptr);
  Gfx_BuildSkinPalette(expected_jersey.data(), jersey.mesh, direct.jersey, &scale);

  NEW_MATHNODE_COMPUTER_JOBGRAPH main_rig, jersey_rig, shorts_rig;
  main_rig.Init(main.instance, &Rig_EvaluateFloorMain, RIG_BODY_CHANNELS, 1700);
  jersey_rig.Init(jersey.instance, &Rig_EnterFloorJersey, RIG_BODY_CHANNELS, 1700);
  shorts_rig.Init(shorts.instance, &Rig_EnterFloorShorts, RIG_BODY_CHANNELS, 1700);
  float model_values[10] = {};
  Gfx_BeginFrame();
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  GFX_PALETTE_BLOCK* shared = Gfx_AllocSkinPalette(main.mesh, writer, kTableBytes);
  ASSERT_NE(shared, nullptr);
  std::memcpy(shared->data.get(), table.data(), kTableBytes);
  const auto* in_block = reinterpret_cast<const float*>(shared->data.get());
  const float* block_inputs = in_block + 16 * RIG_BODY_CHANNELS;
  ASSERT_NE(main_rig.Schedule(writer, shared, scale, in_block, block_inputs, model_values, 0), nullptr);
  GFX_PALETTE_BLOCK* jersey_block = Gfx_AllocSkinPalette(jersey.mesh, writer, 0);
  GFX_PALETTE_BLOCK* shorts_block = Gfx_AllocSkinPalette(shorts.mesh, writer, 0);
  ASSERT_NE(jersey_rig.Schedule(writer, jersey_block, scale, in_block, block_inputs, nullptr, 4), nullptr);
  ASSERT_NE(shorts_rig.Schedule(writer, shorts_block, scale, in_block, block_inputs, nullptr, 4), nullptr);
  ASSERT_EQ(Gfx_AddJobDependency(main_rig.GetJob(), jersey_rig.GetJob()), 1);
  ASSERT_EQ(Gfx_AddJobDependency(main_rig.GetJob(), shorts_rig.GetJob()), 1);
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();

  // Entry by entry, the face group's 33-61 aside (its steps come with the
  // face group; until then the run leaves those outputs as they were).
  for (int32_t k = 0; k < RIG_FLOOR_MAIN_OUTPUTS; ++k)
    if (k < 33 || k > 61)
      EXPECT_EQ(std::memcmp(shared->data.get() + 48 * k, &expected_main[12 * k], 48), 0) << "entry " << k;
  EXPECT_EQ(std::memcmp(jersey_block->data.get(), expected_jersey.data(), 48 * RIG_BODY_OUTPUTS), 0)
      << "the jersey read the channels before the main palette overwrote them";
  EXPECT_EQ(std::memcmp(model_values, direct.model, 8 * sizeof(float)), 0);
  main_rig.Finish();
  jersey_rig.Finish();
  shorts_rig.Finish();
}

}  // namespace floor_main_frame_test
