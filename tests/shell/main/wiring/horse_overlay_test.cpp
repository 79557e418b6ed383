// The HORSE aim's arc through the program's own services: the overlay
// model from the default model package, its bones placed at the view's
// projection of the path in a screen view over the same target, and the
// view the frame was drawing through given back.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "gameplay/gametype/street/horse_aim.h"
#include "render/command/command_list.h"
#include "render/model/model.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/orbit_camera.h"
#include "render/view/view.h"
#include "shell/main/wiring/gameplay_services.h"
#include "tests/render/command/replay_device_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/model/model_writer.h"

namespace horse_overlay_test {

using namespace package_test;

GFX_SCENE_PART* Overlay() {
  const auto* scene = static_cast<const GFX_SCENE_INSTANCE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, 0, HORSE_AIM_OVERLAY_SCENE, GFX_SCENE_RESOURCE_TYPE, 0, nullptr, 0));
  return Gfx_FindScenePart(scene, HORSE_AIM_OVERLAY_PART);
}

class HorseOverlay : public replay_device_fixture::REPLAY_DEVICE_TEST {
 protected:
  void SetUp() override {
    REPLAY_DEVICE_TEST::SetUp();
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    std::vector<uint8_t> file;
    ASSERT_EQ(model_writer::ModelWriter_BuildPackage(&file), 1);
    files.Add("models.iff", file);
    ASSERT_EQ(LoadPackage(&context, Hash("models.iff"), "models.iff", &heap, &work), 1);
    Main_InstallHorseServices();
  }
  void TearDown() override {
    if (GFX_SCENE_PART* part = Overlay()) part->model->morph_frame = 0;  // no GPU thread finishes the frames
    HorseAim_SetServices(nullptr);
    Util_UnloadContextByHash(Hash("models.iff"));
    Gfx_GetSceneResourceHandler()->Unlink();
    Gfx_SetView(nullptr);
    REPLAY_DEVICE_TEST::TearDown();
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
  GFX_VIEW view;
};

TEST_F(HorseOverlay, AUsersArcIsPlacedAtTheViewsProjectionAndDrawnOnce) {
  HORSE_AIM* aim = HorseAim_GetRecord(1);
  const float release[4] = {0.0f, 230.0f, -780.0f, 1.0f}, rim[4] = {0.0f, 288.957f, -1274.445f, 1.0f};
  HorseAim_Begin(aim, nullptr, release, rim, 0, 0, 40.0f, 0, 4, 16, 32);
  aim->state = 1;
  // From the side, 1200 cm off, at the height of the arc.
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{1200.0f, 300.0f, -1000.0f, 1.0f}, at{0.0f, 300.0f, -1000.0f, 1.0f};
  view.LookAt(&eye, &at);
  Gfx_SetView(&view);
  const uint8_t* from = writer->cur;
  HorseAim_DrawArc(aim, nullptr);
  EXPECT_EQ(IndexedDrawsRecorded(from), 1);
  ASSERT_NE(Gfx_GetCurrentView(), nullptr);
  KZVECTOR4 back{};
  Gfx_GetCurrentView()->GetOrientation(&back, nullptr, nullptr, nullptr);
  EXPECT_EQ(back.x, eye.x);
  EXPECT_EQ(Gfx_GetCurrentView()->perspective, 1);
  const KZMATRIX* m = Overlay()->world_matrices.get();
  for (int32_t bone : {0, HORSE_AIM_ARC_BONES - 1}) {
    const float* p = aim->path[bone ? HORSE_AIM_PATH_POINTS - 1 : 0];
    const KZVECTOR4 w{p[0], p[1], p[2], 1.0f};
    KZVECTOR4 s{};
    view.Project(&w, &s);
    EXPECT_NEAR(m[1 + bone].m[3][0], s.x - view.viewport_box.first[0], 0.05f) << bone;
    EXPECT_NEAR(m[1 + bone].m[3][1], s.y - view.viewport_box.first[1], 0.05f) << bone;
  }
  // The window strips are shown only in states 3 and 5.
  EXPECT_EQ(m[1 + HORSE_AIM_ARC_BONES].m[0][0], 0.0f);
  aim->state = 3;
  HorseAim_DrawArc(aim, nullptr);
  EXPECT_NE(m[1 + HORSE_AIM_ARC_BONES].m[0][0], 0.0f);
}

}  // namespace horse_overlay_test
