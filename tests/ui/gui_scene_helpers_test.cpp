// The GUI view's helpers that need no device: the scene stretch over a
// part's node matrices and the pose pair's counting.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/memory/window.h"
#include "render/model/model.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "ui/text/gui_view.h"
#include "ui/text/hand_poses.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "render/playermodel/manager/player_manager.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/anim/clip_writer.h"

namespace gui_scene_helpers_test {

// One part on a model of two joints, in window pages (the records name
// each other by window offsets).
class STRETCH_SCENE {
 public:
  STRETCH_SCENE() {
    memory = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    std::memset(memory, 0, KZWINDOW_GRANULE);
    scene = reinterpret_cast<GFX_SCENE_INSTANCE*>(memory);
    part = reinterpret_cast<GFX_SCENE_PART*>(memory + 256);
    model = reinterpret_cast<GFX_MODEL*>(memory + 512);
    auto* joints = reinterpret_cast<GFX_MODEL_JOINT*>(memory + 1024);
    matrices = reinterpret_cast<KZMATRIX*>(memory + 2048);
    joints[1].name_hash = kTip;
    model->joint_count = 2;
    model->joints = joints;
    part->name_hash = kPart;
    part->model = model;
    part->world_matrices = matrices;
    scene->part_count = 1;
    scene->parts = Window_ToOffset(part);
    const float at[2][3] = {{1, 2, 3}, {4, 2, 3}};
    for (int j = 0; j < 2; ++j) {
      matrices[j] = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
      for (int i = 0; i < 3; ++i) matrices[j].m[3][i] = at[j][i];
    }
  }
  ~STRETCH_SCENE() { Window_FreePages(memory, KZWINDOW_GRANULE); }
  STRETCH_SCENE(const STRETCH_SCENE&) = delete;
  STRETCH_SCENE& operator=(const STRETCH_SCENE&) = delete;

  static constexpr uint32_t kPart = 0x1111u, kTip = 0x2222u;
  uint8_t* memory;
  GFX_SCENE_INSTANCE* scene;
  GFX_SCENE_PART* part;
  GFX_MODEL* model;
  KZMATRIX* matrices;
};

void ExpectAt(const KZMATRIX& m, float x, float y, float z, const char* what) {
  EXPECT_NEAR(m.m[3][0], x, 1e-4f) << what;
  EXPECT_NEAR(m.m[3][1], y, 1e-4f) << what;
  EXPECT_NEAR(m.m[3][2], z, 1e-4f) << what;
}

TEST(GuiSceneHelpers, StretchingScalesTurnsAndMovesEveryNodeThenPlacesTheRequestedOnes) {
  const float move[3] = {10, 0, 0}, scale[3] = {2, 1, 1};
  {
    // Lengths of 0 keep the node where the turn put it; requests for an
    // absent part or node, and those after the end, are skipped.
    STRETCH_SCENE s;
    const GAMETEXT_STRETCH_REQUEST keep[] = {{STRETCH_SCENE::kPart, STRETCH_SCENE::kTip, 0, 0},
                                             {0x9999u, STRETCH_SCENE::kTip, 50, 50},
                                             {STRETCH_SCENE::kPart, 0x9999u, 50, 50},
                                             {0, 0, 0, 0},
                                             {STRETCH_SCENE::kPart, STRETCH_SCENE::kTip, 50, 50}};
    GameText_StretchScene(s.scene, move, scale, keep);
    // Scaled x axis, y and z turned over, the translation turned too and moved.
    EXPECT_NEAR(s.matrices[0].m[0][0], 2.0f, 1e-5f);
    EXPECT_NEAR(s.matrices[0].m[1][1], -1.0f, 1e-5f);
    EXPECT_NEAR(s.matrices[0].m[2][2], -1.0f, 1e-5f);
    ExpectAt(s.matrices[0], 11, -2, -3, "the first node");
    ExpectAt(s.matrices[1], 14, -2, -3, "a node asked for with lengths 0");
  }
  {
    STRETCH_SCENE s;
    const GAMETEXT_STRETCH_REQUEST stretch[] = {{STRETCH_SCENE::kPart, STRETCH_SCENE::kTip, 5, 2}, {0, 0, 0, 0}};
    GameText_StretchScene(s.scene, move, scale, stretch);
    // x along the normalised x axis (1, 0, 0); minus y along (0, -1, 0).
    ExpectAt(s.matrices[1], 16, 0, -3, "the tip five units out and two up");
  }
  GameText_StretchScene(nullptr, move, scale, nullptr);
}

TEST(GuiSceneHelpers, APosePairWithANameMissingHoldsNothingAndItsReleaseDoesNothing) {
  ASSERT_EQ(GameText_GetHandAnimationCount(), 0);
  GameText_AcquireHandAnimations(0x1234u, 0);
  EXPECT_EQ(GameText_GetHandAnimationCount(), 0);
  GameText_AcquireHandAnimations(0x1234u, 0x5678u);
  EXPECT_EQ(GameText_GetHandAnimationCount(), 0) << "neither clip is loaded";
  GameText_ReleaseHandAnimations();
  EXPECT_EQ(GameText_GetHandAnimationCount(), 0);
  KZMATRIX out[GAMETEXT_HAND_MATRICES] = {};
  out[0].m[0][0] = 7.0f;
  GameText_ApplyHandAnimations(out, nullptr);
  EXPECT_EQ(out[0].m[0][0], 7.0f) << "nothing written while the pair is not held";
}


// The player models' two hand clips loaded: the first group's acquire holds
// them, each further one adds a reference, and only the last release lets
// them go; while held each clip's start pose is its joints' matrices.
TEST(GuiSceneHelpers, TheHandAnimationsAreHeldFromTheFirstAcquireToTheLastRelease) {
  using namespace package_test;
  PACKAGE_FILES files;
  TEST_HEAP heap;
  test_support::ResetResourceRegistry();
  Anim_RegisterClipHandlers();
  ITEM_PARTS items;
  const float offsets[2] = {5.0f, -3.0f};
  for (int32_t k = 0; k < 2; ++k) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ClipWriter_Build(clip_fixture::Body({{2, {offsets[k], 6.0f, 7.0f, 1.0f}}}), &bytes));
    items.push_back({Item(PLAYERMODEL_HAND_ANIMATIONS[k], ANM_SINGLE_ACTOR_RESOURCE_TYPE, {}), bytes});
  }
  std::vector<uint8_t> file;
  ASSERT_TRUE(BuildAlignedPackage(items, &file));
  files.Add("hands.iff", file);
  KZSTATICCONTEXT context;
  std::vector<uint8_t> work(256 * 1024);
  ASSERT_EQ(LoadPackage(&context, "HAND_CLIPS"_kzhash, "hands.iff", &heap, &work), 1);

  ASSERT_EQ(GameText_GetHandAnimationCount(), 0);
  GameText_AcquireHandAnimations(PLAYERMODEL_HAND_ANIMATIONS[0], PLAYERMODEL_HAND_ANIMATIONS[1]);
  GameText_AcquireHandAnimations(PLAYERMODEL_HAND_ANIMATIONS[0], PLAYERMODEL_HAND_ANIMATIONS[1]);
  EXPECT_EQ(GameText_GetHandAnimationCount(), 2);
  KZMATRIX a[GAMETEXT_HAND_MATRICES] = {}, b[GAMETEXT_HAND_MATRICES] = {};
  GameText_ApplyHandAnimations(a, b);
  EXPECT_FLOAT_EQ(a[2].m[3][0], 5.0f) << "the first clip's joint 2";
  EXPECT_FLOAT_EQ(b[2].m[3][0], -3.0f) << "the second clip's";
  EXPECT_FLOAT_EQ(a[0].m[0][0], 1.0f) << "a joint at rest";
  GameText_ReleaseHandAnimations();
  EXPECT_EQ(GameText_GetHandAnimationCount(), 1) << "still held by the other group";
  GameText_ReleaseHandAnimations();
  EXPECT_EQ(GameText_GetHandAnimationCount(), 0);
  a[2].m[3][0] = 9.0f;
  GameText_ApplyHandAnimations(a, nullptr);
  EXPECT_EQ(a[2].m[3][0], 9.0f) << "let go with the last release";
  GameText_ReleaseHandAnimations();
  EXPECT_EQ(GameText_GetHandAnimationCount(), 0) << "a release past the last does nothing";
  context.Unload();
  test_support::ResetResourceRegistry();
}

}  // namespace gui_scene_helpers_test
