// The orbit camera's floor marker from the default data set's model
// package: loaded through the scene handler, the camera finds the marker
// scene's "ball" part at its start and draws the disc under the target
// through the part's material, only while the view sees it.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "render/command/command_list.h"
#include "render/model/model.h"
#include "render/render_services.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_part.h"
#include "render/view/orbit_camera.h"
#include "render/view/view.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/street/horse_aim.h"
#include "gameplay/players/order/game_order.h"
#include "render/command/module_data.h"
#include "render/command/writer_group.h"
#include "tests/render/command/replay_device_fixture.h"
#include "tests/support/match_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/model/model_writer.h"

namespace orbit_camera_marker_test {

using namespace package_test;

// The loaded marker part, or null.
GFX_SCENE_PART* Marker() {
  const auto* scene = static_cast<const GFX_SCENE_INSTANCE*>(Util_FindResource(
      KZRESOURCE_DATA_KIND, 0, ORBIT_CAMERA_MARKER_SCENE, ORBIT_CAMERA_MARKER_SCENE_TYPE, 0, nullptr, 0));
  return Gfx_FindScenePart(scene, ORBIT_CAMERA_MARKER_PART);
}

class OrbitCameraMarker : public replay_device_fixture::REPLAY_DEVICE_TEST {
 protected:
  void SetUp() override {
    REPLAY_DEVICE_TEST::SetUp();
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    std::vector<uint8_t> file;
    ASSERT_EQ(model_writer::ModelWriter_BuildPackage(&file), 1);
    files.Add("models.iff", file);
    ASSERT_EQ(LoadPackage(&context, Hash("models.iff"), "models.iff", &heap, &work), 1);
  }
  void TearDown() override {
    if (GFX_SCENE_PART* part = Marker()) part->model->morph_frame = 0;  // no GPU thread finishes the frames
    Util_UnloadContextByHash(Hash("models.iff"));
    Gfx_GetSceneResourceHandler()->Unlink();
    Gfx_SetView(nullptr);
    REPLAY_DEVICE_TEST::TearDown();
  }
  // The camera's eye looking at its target, or the other way.
  void Look(int away) {
    KZVECTOR4 eye{cam.eye[0], cam.eye[1], cam.eye[2], 1.0f};
    KZVECTOR4 target{cam.target[0], cam.target[1], cam.target[2], 1.0f};
    if (away)
      for (int k : {0, 2}) (&target.x)[k] = 2.0f * (&eye.x)[k] - (&target.x)[k];
    Gfx_InitPerspectiveView(&view, nullptr);
    view.LookAt(&eye, &target);
    Gfx_SetView(&view);
  }
  int IndexedDrawsRecorded(const uint8_t* from) const {
    int n = 0;
    for (const uint8_t* at = from; at < writer->cur; at += 4 + Gfx_CommandPayloadSize(Gfx_ReadCommandWord(at)))
      n += Gfx_CommandKind(Gfx_ReadCommandWord(at)) == GFX_CMD_DRAW_INDEXED;
    return n;
  }

  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  KZSTATICCONTEXT context;
  ORBIT_CAMERA cam{};
  GFX_VIEW view;
};

TEST_F(OrbitCameraMarker, TheDiscIsDrawnUnderTheTargetWhileTheViewSeesIt) {
  GFX_SCENE_PART* part = Marker();
  ASSERT_NE(part, nullptr);
  ASSERT_NE(part->model.get(), nullptr);
  Gfx_InitOrbitCamera(&cam, -1, 1000.0f, 0, 6000, nullptr, nullptr);
  cam.target[0] = 300.0f;
  cam.target[1] = 40.0f;
  cam.target[2] = -200.0f;
  Gfx_ResolveOrbitCamera(&cam, 0.0f, 1);
  Look(0);
  const uint8_t* from = writer->cur;
  Gfx_PlaceOrbitCameraMarker(&cam);
  EXPECT_EQ(IndexedDrawsRecorded(from), 1);
  // On the floor under the target, whatever its height.
  const KZMATRIX& placed = part->world_matrices.get()[0];
  EXPECT_EQ(placed.m[3][0], 300.0f);
  EXPECT_EQ(placed.m[3][1], 0.0f);
  EXPECT_EQ(placed.m[3][2], -200.0f);
  EXPECT_EQ(placed.m[0][0], 1.0f);
  Replay();
  // The disc's one entry: twelve triangles over its thirteen vertices,
  // drawn after its material set its colour.
  const std::vector<GPU_HEADLESS_CALL> draws = Calls(27);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].args[0], 4u);
  EXPECT_EQ(draws[0].args[3], 13u);
  EXPECT_EQ(draws[0].args[5], 12u);
  EXPECT_FLOAT_EQ(State().pixel_constants[0][1], 0.8f);

  // Turned away from the target the disc is culled.
  NewFrame();
  Look(1);
  from = writer->cur;
  Gfx_PlaceOrbitCameraMarker(&cam);
  EXPECT_EQ(IndexedDrawsRecorded(from), 0);
}

// The HORSE aim's overlay from the same package: one part whose joints are
// the root and the posed bones, drawn in a screen view as one entry of a
// quad a bone.
TEST_F(OrbitCameraMarker, TheHorseAimOverlayBindsWithAMatrixABoneAndDrawsItsQuads) {
  const auto* scene = static_cast<const GFX_SCENE_INSTANCE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, 0, HORSE_AIM_OVERLAY_SCENE, GFX_SCENE_RESOURCE_TYPE, 0, nullptr, 0));
  GFX_SCENE_PART* part = Gfx_FindScenePart(scene, HORSE_AIM_OVERLAY_PART);
  ASSERT_NE(part, nullptr);
  ASSERT_NE(part->model.get(), nullptr);
  KZMATRIX* m = part->world_matrices.get();
  ASSERT_NE(m, nullptr);
  for (int32_t j = 0; j < HORSE_AIM_OVERLAY_JOINTS; ++j)
    m[j] = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {320.0f, 240.0f, 0, 1}}};
  Gfx_InitScreenView(&view, nullptr);
  Gfx_SetView(&view);
  const uint8_t* from = writer->cur;
  EXPECT_EQ(Gfx_DrawScenePart(part), 1);
  EXPECT_EQ(IndexedDrawsRecorded(from), 1);
  Replay();
  const std::vector<GPU_HEADLESS_CALL> draws = Calls(27);
  ASSERT_EQ(draws.size(), 1u);
  const uint32_t quads = HORSE_AIM_OVERLAY_JOINTS - 1;
  EXPECT_EQ(draws[0].args[3], 4 * quads);
  EXPECT_EQ(draws[0].args[5], 2 * quads);
  part->model->morph_frame = 0;
}

TEST_F(OrbitCameraMarker, WithoutThePackageNoMarkerIsFoundOrDrawn) {
  Util_UnloadContextByHash(Hash("models.iff"));
  EXPECT_EQ(Marker(), nullptr);
  Gfx_InitOrbitCamera(&cam, -1, 1000.0f, 0, 6000, nullptr, nullptr);
  Look(0);
  const uint8_t* from = writer->cur;
  Gfx_PlaceOrbitCameraMarker(&cam);
  EXPECT_EQ(writer->cur, from);
}

// In a match frame: locked on a player of a seeded live game, the camera
// draws the disc on the floor under him every frame.
class OrbitCameraMarkerMatchFrame : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    std::vector<uint8_t> file;
    ASSERT_EQ(model_writer::ModelWriter_BuildPackage(&file), 1);
    files.Add("models.iff", file);
    ASSERT_EQ(LoadPackage(&context, Hash("models.iff"), "models.iff", &heap, &work), 1);
  }
  void TearDown() override {
    if (GFX_SCENE_PART* part = Marker()) part->model->morph_frame = 0;
    Util_UnloadContextByHash(Hash("models.iff"));
    Gfx_GetSceneResourceHandler()->Unlink();
    Gfx_SetView(nullptr);
    GAME_START_TEST::TearDown();
  }
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  KZSTATICCONTEXT context;
};

TEST_F(OrbitCameraMarkerMatchFrame, TheDiscFollowsTheLockedPlayer) {
  StartLiveGame(5);
  std::vector<GAME_ACTOR*> players;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) players.push_back(a);
  ASSERT_EQ(players.size(), 10u);
  ORBIT_CAMERA cam{};
  Gfx_InitOrbitCamera(&cam, 3, 800.0f, 0, 4000, nullptr, nullptr);
  GFX_SCENE_PART* part = Marker();
  ASSERT_NE(part, nullptr);
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  ASSERT_NE(buffer, nullptr);
  uint32_t stamp = 6000;
  GFX_VIEW view;
  for (int frame = 0; frame < 30; ++frame) {
    Player_StepGameFrame(1.0f / 60.0f);
    std::vector<std::array<float, 4>> presets;
    for (GAME_ACTOR* a : players) presets.push_back({a->physics->position[0], a->physics->position[1], a->physics->position[2], 1});
    Gfx_UpdateOrbitCamera(&cam, 0, 1.0f / 60.0f, reinterpret_cast<const float(*)[4]>(presets.data()),
                          static_cast<int32_t>(presets.size()));
    Gfx_ResetCommandBuffer(buffer, ++stamp);
    GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
    ASSERT_NE(writer, nullptr);
    const KZVECTOR4 eye{cam.eye[0], cam.eye[1], cam.eye[2], 1.0f}, target{cam.target[0], cam.target[1], cam.target[2], 1.0f};
    Gfx_InitPerspectiveView(&view, nullptr);
    view.LookAt(&eye, &target);
    Gfx_SetView(&view);
    const uint8_t* from = writer->cur;
    Gfx_PlaceOrbitCameraMarker(&cam);
    int draws = 0;
    for (const uint8_t* at = from; at < writer->cur; at += 4 + Gfx_CommandPayloadSize(Gfx_ReadCommandWord(at)))
      draws += Gfx_CommandKind(Gfx_ReadCommandWord(at)) == GFX_CMD_DRAW_INDEXED;
    EXPECT_EQ(draws, 1) << frame;
    const KZMATRIX& placed = part->world_matrices.get()[0];
    EXPECT_EQ(placed.m[3][0], players[3]->physics->position[0]) << frame;
    EXPECT_EQ(placed.m[3][1], 0.0f) << frame;
    EXPECT_EQ(placed.m[3][2], players[3]->physics->position[2]) << frame;
    Gfx_EmptyCommandWriter(writer);
  }
}

}  // namespace orbit_camera_marker_test
