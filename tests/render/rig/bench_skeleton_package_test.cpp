// The default data set's bench skeleton package: loaded through the scene
// handler, its one part is the 32-bone skeleton with the writer's joints.
#include <gtest/gtest.h>

#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "render/model/model.h"
#include "render/rig/programs/bench_rig.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_part.h"
#include "render/view/orbit_camera.h"
#include "tests/render/command/replay_device_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/rig/rig_skeleton_writer.h"

namespace bench_skeleton_package_test {

using namespace package_test;

class BenchSkeletonPackage : public replay_device_fixture::REPLAY_DEVICE_TEST {
 protected:
  void SetUp() override {
    REPLAY_DEVICE_TEST::SetUp();
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    std::vector<uint8_t> file;
    ASSERT_EQ(RigSkeletonWriter_BuildPackage(&file), 1);
    files.Add("bench_skeleton.iff", file);
    ASSERT_EQ(LoadPackage(&context, Hash("bench_skeleton.iff"), "bench_skeleton.iff", &heap, &work), 1);
  }
  void TearDown() override {
    Util_UnloadContextByHash(Hash("bench_skeleton.iff"));
    Gfx_GetSceneResourceHandler()->Unlink();
    REPLAY_DEVICE_TEST::TearDown();
  }

  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  KZSTATICCONTEXT context;
};

TEST_F(BenchSkeletonPackage, LoadsAsASceneWhosePartIsTheSkeleton) {
  const auto* scene = static_cast<const GFX_SCENE_INSTANCE*>(Util_FindResource(
      KZRESOURCE_DATA_KIND, 0, model_writer::ModelWriter_Hash(u"bench_skeleton"), GFX_SCENE_RESOURCE_TYPE, 0, nullptr, 0));
  ASSERT_NE(scene, nullptr);
  GFX_SCENE_PART* part = Gfx_FindScenePart(scene, model_writer::ModelWriter_Hash(u"skeleton"));
  ASSERT_NE(part, nullptr);
  const GFX_MODEL* model = part->model.get();
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->joint_count, static_cast<uint32_t>(RIG_BENCH_OUTPUTS));
  const model_writer::MODEL written = RigSkeletonWriter_Bench();
  const GFX_MODEL_JOINT* joints = model->joints.get();
  for (int32_t k = 0; k < RIG_BENCH_OUTPUTS; ++k) {
    EXPECT_EQ(joints[k].parent, written.joints[k].parent) << k;
    EXPECT_EQ(joints[k].name_hash, model_writer::ModelWriter_Hash(written.joints[k].name)) << k;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(joints[k].bind_position[i], written.joints[k].bind[i]) << k;
  }
}

}  // namespace bench_skeleton_package_test
