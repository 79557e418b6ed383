// The announcer's rig jobs in one frame on the headless device: the body
// model's palette block holds the input block (the 53 channels, then the
// control floats), a second model's job reads it first, and the body job,
// made to wait for it, then overwrites the block with its palette, which
// equals a direct call's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "render/command/command_frame.h"
#include "render/frame/frame_cycle.h"
#include "render/model/model.h"
#include "render/model/skin_palette.h"
#include "render/rig/programs/announcer_rig.h"
#include "render/rig/rig_runtime.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "tests/support/pipeline_fixture.h"

namespace announcer_rig_frame_test {

namespace {

class AnnouncerRigFrame : public pipeline_fixture::PIPELINE_TEST {};

constexpr uint32_t kInputBytes = 64 * RIG_BODY_CHANNELS;  // the control floats follow the channels
constexpr uint32_t kBlockBytes = 5120;                    // the body palette's data area, at least
constexpr uint32_t kSecondBones = 23;

// A scene instance of one part on a mesh of `bones` bones, in window pages.
class ANNOUNCER_SCENE {
 public:
  static constexpr uint64_t kBytes = 2 * KZWINDOW_GRANULE;

  explicit ANNOUNCER_SCENE(uint32_t bones) {
    memory = static_cast<uint8_t*>(Window_AllocPages(kBytes, 1));
    std::memset(memory, 0, kBytes);
    instance = reinterpret_cast<GFX_SCENE_INSTANCE*>(memory);
    part = reinterpret_cast<GFX_SCENE_PART*>(memory + 256);
    mesh = reinterpret_cast<GFX_MODEL*>(memory + 512);
    values = reinterpret_cast<float*>(memory + 1024);
    joints = reinterpret_cast<GFX_MODEL_JOINT*>(memory + 2048);
    palette = reinterpret_cast<float*>(memory + 16384);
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
  }
  ~ANNOUNCER_SCENE() { Window_FreePages(memory, kBytes); }
  ANNOUNCER_SCENE(const ANNOUNCER_SCENE&) = delete;
  ANNOUNCER_SCENE& operator=(const ANNOUNCER_SCENE&) = delete;

  uint8_t* memory;
  GFX_SCENE_INSTANCE* instance;
  GFX_SCENE_PART* part;
  GFX_MODEL* mesh;
  GFX_MODEL_JOINT* joints;
  float* values;
  float* palette;
};

// The second model's job: its bones are the first 23 channels as they
// stand, so its palette shows what it read.
void SecondModel(const float* channels, const float*, const GFX_SCENE_INSTANCE*, float* outputs, float*, float*) {
  std::memcpy(outputs, channels, 64 * kSecondBones);
}

// The block: 53 channels turned a little each, then the control floats
// with the look-at target and weights, the jaw, matrix 3 and a few facial
// values set.
std::vector<float> Block() {
  std::vector<float> t(kBlockBytes / 4, 0.0f);
  for (int32_t k = 0; k < RIG_BODY_CHANNELS; ++k) {
    float* m = &t[16 * k];
    const float a = 0.04f * static_cast<float>(k % 9);
    m[0] = std::cos(a), m[2] = -std::sin(a), m[5] = 1.0f, m[8] = std::sin(a), m[10] = std::cos(a), m[15] = 1.0f;
    m[12] = 0.1f * static_cast<float>(k);
  }
  float* inputs = &t[kInputBytes / 4];
  inputs[12] = 20.0f, inputs[13] = 160.0f, inputs[14] = 150.0f;
  for (int32_t i = 0; i < 4; ++i) inputs[48 + 5 * i] = 1.0f;
  for (int32_t i = 368; i <= 372; ++i) inputs[i] = 0.5f;
  inputs[252] = 0.3f, inputs[253] = -1.2f;
  for (int32_t f = 373; f <= 424; f += 3) inputs[f] = 0.4f;
  return t;
}

}  // namespace

TEST_F(AnnouncerRigFrame, TheBodyJobAfterTheSecondModelsJobWritesTheDirectCallsPalette) {
  const std::vector<float> block = Block();
  ANNOUNCER_SCENE body(RIG_ANNOUNCER_OUTPUTS), second(kSecondBones);
  const float scale = 1.0f;

  struct alignas(16) DIRECT {
    KZMATRIX body[RIG_ANNOUNCER_OUTPUTS], second[kSecondBones];
    float part[RIG_ANNOUNCER_PART_VALUES], model[RIG_ANNOUNCER_MODEL_VALUES];
  };
  static DIRECT direct;
  const float* channels = block.data();
  const float* inputs = block.data() + kInputBytes / 4;
  Rig_EvaluateAnnouncerA(channels, inputs, &direct.body[0].m[0][0], direct.part, direct.model);
  std::memcpy(direct.second, channels, sizeof(direct.second));
  std::vector<float> expected_body(12 * RIG_ANNOUNCER_OUTPUTS), expected_second(12 * kSecondBones);
  Gfx_BuildSkinPalette(expected_body.data(), body.mesh, direct.body, &scale);
  Gfx_BuildSkinPalette(expected_second.data(), second.mesh, direct.second, &scale);

  NEW_MATHNODE_COMPUTER_JOBGRAPH body_rig, second_rig;
  body_rig.Init(body.instance, &Rig_CallAnnouncerBodyA, RIG_BODY_CHANNELS, RIG_ANNOUNCER_INPUT_BYTES);
  second_rig.Init(second.instance, &SecondModel, RIG_BODY_CHANNELS, RIG_ANNOUNCER_INPUT_BYTES);
  float owner[RIG_ANNOUNCER_MODEL_VALUES] = {};
  Gfx_BeginFrame();
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  GFX_PALETTE_BLOCK* shared = Gfx_AllocSkinPalette(body.mesh, writer, kBlockBytes);
  ASSERT_NE(shared, nullptr);
  std::memcpy(shared->data.get(), block.data(), kBlockBytes);
  const auto* in_block = reinterpret_cast<const float*>(shared->data.get());
  const float* control = in_block + kInputBytes / 4;
  GFX_PALETTE_BLOCK* second_block = Gfx_AllocSkinPalette(second.mesh, writer, 0);
  ASSERT_NE(second_rig.Schedule(writer, second_block, scale, in_block, control, nullptr, 4), nullptr);
  ASSERT_NE(body_rig.Schedule(writer, shared, scale, in_block, control, owner, 4), nullptr);
  ASSERT_EQ(Gfx_AddJobDependency(body_rig.GetJob(), second_rig.GetJob()), 1);
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();

  for (int32_t k = 0; k < RIG_ANNOUNCER_OUTPUTS; ++k)
    EXPECT_EQ(std::memcmp(shared->data.get() + 48 * k, &expected_body[12 * k], 48), 0) << "entry " << k;
  EXPECT_EQ(std::memcmp(second_block->data.get(), expected_second.data(), 48 * kSecondBones), 0)
      << "the second model read the channels before the body palette overwrote them";
  EXPECT_EQ(std::memcmp(owner, direct.model, sizeof(owner)), 0);
  EXPECT_EQ(std::memcmp(body.values, direct.part, sizeof(direct.part)), 0);
  body_rig.Finish();
  second_rig.Finish();
}

}  // namespace announcer_rig_frame_test
