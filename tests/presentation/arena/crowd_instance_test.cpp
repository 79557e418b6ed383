// The crowd instance over the default crowd package: the prototypes'
// descriptors and mesh ranges from the crowd model scene, creation's
// refusals, and on the headless device the visible pass: one set of four
// instance constants and one indexed draw per range for every shown seat,
// nothing at density 0.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gameplay/anim/clip/anim_pose.h"
#include "presentation/arena/crowd/crowd_instance.h"
#include "presentation/arena/crowd/crowd_pose.h"
#include "presentation/arena/crowd/crowd_renderer.h"
#include "render/command/render_targets.h"
#include "render/scene/materials/default_shader.h"
#include "tests/presentation/arena/crowd_package_fixture.h"
#include "tests/render/command/replay_device_fixture.h"

namespace crowd_instance_test {
namespace {

// The rest pose of the crowd skeleton, the pelvis at 45 cm.
void RestPose(const GFX_MODEL* skeleton, KZMATRIX out[CROWD_POSE_JOINTS]) {
  ANIM_JOINT joints[ANIM_POSE_JOINTS] = {};
  for (int32_t j = 0; j < CROWD_POSE_JOINTS; ++j) {
    joints[j].rotation = {1.0f, 0.0f, 0.0f, 0.0f};
    joints[j].translation = {0.0f, j ? 12.0f : 0.0f, 0.0f, 1.0f};
  }
  const float root[3] = {0.0f, 45.0f, 0.0f};
  ASSERT_EQ(Arena_PoseSlotToModelSpace(skeleton, joints, root, out), 1);
}

class CrowdInstance : public replay_device_fixture::REPLAY_DEVICE_TEST {
 protected:
  void SetUp() override {
    REPLAY_DEVICE_TEST::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(Gfx_MakeDefaultShaders(), 1);
    package.Load();
    scene = static_cast<GFX_SCENE_INSTANCE*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, 0, CROWD_MODEL_SCENE_NAME, CROWD_SCENE_TYPE, 0, nullptr, 0));
    data = static_cast<const CROWD_DATA_HEADER*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, 0, CROWDDATA_ITEM_NAME, CROWDDATA_RESOURCE_TYPE, 0, nullptr, 0));
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(Arena_BuildCrowdDescriptors(scene, descriptors), 1);
  }
  void TearDown() override {
    instance.Destroy();
    package.Unload();
    REPLAY_DEVICE_TEST::TearDown();
  }
  CROWD_INSTANCE_CREATE Block() {
    CROWD_INSTANCE_CREATE b{};
    b.model_scene = scene;
    b.bake_pass_mask = 2;
    b.draw_pass_mask = 1;
    b.texture_format = 21;
    b.atlas_width = 1024;
    b.atlas_height = 256;
    b.atlas_levels = 5;
    b.pose_slot_count = CROWD_POSE_SLOT_COUNT;
    b.descriptor_count = CROWD_PROTOTYPE_COUNT;
    b.descriptors = descriptors;
    return b;
  }
  // Every pose slot 0..59 takes prototype p's rest pose with no prop.
  void PoseAll() {
    for (int32_t p = 0; p < CROWD_PROTOTYPE_COUNT; ++p) {
      KZMATRIX pose[CROWD_POSE_JOINTS];
      RestPose(scene->GetSkeleton(descriptors[p].skeleton), pose);
      instance.SetPoseSlot(p, p, 0.9f, pose, 0);
    }
  }
  // From 2,500 cm above the court's side looking at the far stand.
  static GFX_VIEW StandView() {
    GFX_VIEW v;
    Gfx_InitPerspectiveView(&v, nullptr);
    const KZVECTOR4 eye{0.0f, 900.0f, 2400.0f, 1.0f}, target{0.0f, 500.0f, -1500.0f, 1.0f};
    v.LookAt(&eye, &target);
    v.Update();
    return v;
  }
  crowd_package_fixture::CROWD_PACKAGE package;
  GFX_SCENE_INSTANCE* scene = nullptr;
  const CROWD_DATA_HEADER* data = nullptr;
  CROWD_PROTOTYPE_DESC descriptors[CROWD_PROTOTYPE_COUNT] = {};
  CROWD_INSTANCE instance;
};

TEST_F(CrowdInstance, TheModelSceneGivesEachPrototypeItsMeshesAndRanges) {
  // Skeleton item 0 holds models 1-3, item 1 models 4-5; each model and
  // level's seven parts lie consecutively, drawn in the level's group.
  for (int32_t j = 0; j < CROWD_PROTOTYPE_COUNT; ++j) {
    const int32_t model = Arena_GetPrototypeModel(j);
    const CROWD_PROTOTYPE_DESC& d = descriptors[j];
    EXPECT_EQ(d.skeleton, model > 3 ? 1 : 0) << j;
    EXPECT_EQ(d.always_shown, 8u);
    for (int32_t l = 0; l < CROWD_LEVELS; ++l) {
      const int32_t first_model = model > 3 ? 4 : 1;
      EXPECT_EQ(d.lod[l].first_mesh, static_cast<uint32_t>(((model - first_model) * 4 + l) * 7)) << j << " " << l;
      EXPECT_EQ(d.lod[l].part_mask, 0x7Fu);
      EXPECT_EQ(d.lod[l].mesh_tag, static_cast<uint32_t>(l));
    }
  }
  const GFX_MODEL* skeleton = scene->GetSkeleton(0);
  // Each run of set bits is one range from its first mesh to its last.
  const struct {
    uint32_t bits;
    int32_t ranges;
    int32_t first[2], last[2];
  } cases[] = {{0x08, 1, {3, 0}, {3, 0}},          // the body alone
               {0x09, 2, {0, 3}, {0, 3}},          // left finger and body: two runs
               {0x0F, 1, {0, 0}, {3, 0}},          // fingers, stick and body: one run
               {0x48, 2, {3, 6}, {3, 6}},          // body and sign
               {0x00, 0, {0, 0}, {0, 0}}};
  for (const auto& c : cases) {
    GFX_DRAW_RANGE r[4];
    ASSERT_EQ(Arena_BuildCrowdDrawRanges(skeleton, 7, c.bits, r, 4), c.ranges) << std::hex << c.bits;
    for (int32_t k = 0; k < c.ranges; ++k) {
      GFX_DRAW_RANGE want;
      ASSERT_EQ(Gfx_BuildMeshRange(skeleton, 7 + c.first[k], 7 + c.last[k], &want), 1);
      EXPECT_EQ(r[k].start_index, want.start_index);
      EXPECT_EQ(r[k].index_count, want.index_count);
      EXPECT_EQ(r[k].lowest_vertex, Gfx_GetModelDraw(skeleton, 7 + c.first[k])->primitive.lowest_vertex);
    }
  }
  // The pose radius reaches the head's attachment 81 cm above the head.
  KZMATRIX pose[CROWD_POSE_JOINTS];
  RestPose(skeleton, pose);
  const CROWD_ATTACH_ROW head[2] = {{0.0f, 81.0f, 0.0f, 16}, {0, 0, 0, -1}};
  EXPECT_NEAR(Arena_GetCrowdPoseRadius(pose, 24, head, 2.0f), 2.0f * (25.0f + 30.0f + 81.0f), 1e-3f);
}

TEST_F(CrowdInstance, CreationRefusesMoreTypesThanPoseSlotsAndMissingInputs) {
  std::vector<uint8_t> copy(sizeof(CROWD_DATA_HEADER));
  std::memcpy(copy.data(), data, sizeof(CROWD_DATA_HEADER));
  auto* header = reinterpret_cast<CROWD_DATA_HEADER*>(copy.data());
  header->type_rows = 1;
  const struct {
    uint32_t types;
    int32_t ready;
  } cases[] = {{110, 1}, {111, 0}};
  for (const auto& c : cases) {
    header->type_count = c.types;
    CROWD_INSTANCE_CREATE b = Block();
    CROWD_INSTANCE i;
    EXPECT_EQ(i.Create(&b, header, &Arena_GetDefaultCrowdAllocators()), c.ready) << c.types;
    EXPECT_EQ(i.IsReady(), c.ready);
    i.Destroy();
  }
  CROWD_INSTANCE_CREATE b = Block();
  b.model_scene = nullptr;
  EXPECT_EQ(instance.Create(&b, data, &Arena_GetDefaultCrowdAllocators()), 0);
  // Without the instance every pass does nothing.
  CROWD_DRAW_PARAMS p{};
  instance.Draw(p, nullptr, 1.0f);
  EXPECT_EQ(instance.LastCounts().members, 0);
  CROWD_ALLOCATORS none;
  b = Block();
  EXPECT_EQ(instance.Create(&b, data, &none), 0) << "no memory";
}

TEST_F(CrowdInstance, TheVisiblePassDrawsEveryShownSeatOnceAtItsLevelsRanges) {
  CROWD_INSTANCE_CREATE b = Block();
  ASSERT_EQ(instance.Create(&b, data, &Arena_GetDefaultCrowdAllocators()), 1);
  PoseAll();
  CROWD_DRAW_PARAMS p{};
  Arena_FillCrowdDrawParams(1350.0f, &p);
  Arena_PackCrowdLodTable(Arena_GetCrowdStartLodTable(), &p);
  GFX_VIEW view = StandView();
  Gfx_SetCurrentView(writer, &view);
  struct {
    float density;
    CROWD_DRAW_COUNTS counts;
  } runs[3] = {{1.0f, {}}, {0.5f, {}}, {0.0f, {}}};
  for (auto& r : runs) {
    NewFrame();
    Gfx_SetCurrentView(writer, &view);
    PoseAll();
    instance.Draw(p, &view, r.density);
    r.counts = instance.LastCounts();
    Replay();
    // One indexed draw a range on the device.
    EXPECT_EQ(static_cast<int32_t>(Calls(GFX_CMD_DRAW_INDEXED).size()), r.counts.range_draws) << r.density;
  }
  EXPECT_GT(runs[0].counts.members, 100);
  // Without props every member draws its body: one range each.
  EXPECT_EQ(runs[0].counts.range_draws, runs[0].counts.members);
  EXPECT_LE(runs[0].counts.group_draws, CROWD_LEVELS);
  EXPECT_GT(runs[1].counts.members, 0);
  EXPECT_LT(runs[1].counts.members, runs[0].counts.members);
  EXPECT_EQ(runs[2].counts.members, 0) << "density 0 shows no seat";
  EXPECT_EQ(runs[2].counts.range_draws, 0);
}

TEST_F(CrowdInstance, APoseSlotOutOfRangeOrWithoutAPoseIsIgnored) {
  CROWD_INSTANCE_CREATE b = Block();
  ASSERT_EQ(instance.Create(&b, data, &Arena_GetDefaultCrowdAllocators()), 1);
  KZMATRIX pose[CROWD_POSE_JOINTS];
  RestPose(scene->GetSkeleton(0), pose);
  instance.SetPoseSlot(CROWD_POSE_SLOT_COUNT, 0, 1.0f, pose, 0);
  instance.SetPoseSlot(0, CROWD_PROTOTYPE_COUNT, 1.0f, pose, 0);
  instance.SetPoseSlot(0, 0, 1.0f, nullptr, 0);
  EXPECT_EQ(instance.SlotDraw(0)->descriptor, static_cast<uint32_t>(CROWD_PROTOTYPE_COUNT)) << "still none";
  instance.SetPoseSlot(5, 0, 0.9f, pose, 0x41);
  const CROWD_POSE_SLOT_DRAW* s = instance.SlotDraw(5);
  EXPECT_EQ(s->descriptor, 0u);
  EXPECT_NE(s->palette, nullptr);
  EXPECT_EQ(s->range_count[0], 3) << "left finger, body and sign: three runs";
  EXPECT_NEAR(instance.Bounds()[5].root[1], 45.0f * 0.9f, 1e-4f);
}

}  // namespace
}  // namespace crowd_instance_test
