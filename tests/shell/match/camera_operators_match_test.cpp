// The court-side camera operators in the shell's match frames, with the
// operator content loaded: the match start builds twenty from it, every
// frame stands each at the actor pools' camera operator of its index, who
// stands at the venue's marker (its model follows that actor into the
// draw's passes), hidden exactly when the view's eye is within 100 cm;
// without markers no operator is placed at all.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"
#include "camera/operators/camera_operators.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/actor_venue.h"
#include "gameplay/actors/core/game_actor.h"
#include "presentation/arena/camera_operator_models.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "shell/main/run/camera_services.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "tests/support/match_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/model/operator_writer.h"
#include "ui/menu/menu_process.h"

namespace camera_operators_match_test {

using namespace package_test;

class CameraOperatorsMatch : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    std::vector<PLAYER_CONTENT_ITEM> items;
    ASSERT_EQ(model_writer::ModelWriter_OperatorItems(&items), 1);
    std::vector<uint8_t> file;
    ASSERT_EQ(PlayerContentWriter_BuildPackage(items, &file), 1);
    GAME_START_TEST::SetUp();
    test_support::ResetResourceRegistry();
    Gfx_RegisterTextureResourceHandler();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    files.Add("operators.iff", file);
    ASSERT_EQ(LoadPackage(&context, Hash("operators.iff"), "operators.iff", &heap, &work), 1);
    loaded = 1;
    // The venue's court-side markers: camera operator i along the far
    // sideline, 150 cm apart, facing the court.
    kept_venue = Actor_GetVenueServices();
    ACTOR_VENUE_SERVICES venue = kept_venue;
    venue.venue_marker = [](int32_t kind, int32_t index, float out[4], int32_t* heading) -> int32_t {
      if (kind != ACTOR_KIND_CAMERA_OPERATOR) return kept_venue.venue_marker(kind, index, out, heading);
      out[0] = -900.0f + 150.0f * static_cast<float>(index);
      out[1] = 0.0f;
      out[2] = 900.0f;
      out[3] = 1.0f;
      *heading = 32768;
      return 1;
    };
    Actor_SetVenueServices(&venue);
    world = Match_EmptyWorld();
    Match_SetServices(&world);
    kept = Camera_GetServices();
    Main_InstallCameraServices();
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1234, nullptr));
    process->frame_seconds = 1.0f / 60.0f;
  }
  void TearDown() override {
    Main_EndMatch();
    Camera_DestroyOperators();
    Camera_SetServices(&kept);
    Match_SetServices(nullptr);
    if (process) VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    if (loaded) Util_UnloadContextByHash(Hash("operators.iff"));
    Gfx_GetSceneResourceHandler()->Unlink();
    Gfx_GetTextureResourceHandler()->Unlink();
    Actor_SetVenueServices(&kept_venue);
    GAME_START_TEST::TearDown();
  }
  void Frame() {
    Main_UpdateMatch(process);
    Main_OnMatchScreenDraw();
  }
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  KZSTATICCONTEXT context;
  int32_t loaded = 0;
  MATCH_SERVICES world{};
  CAMERA_SERVICES kept{};
  MENU_PROCESS* process = nullptr;
  static ACTOR_VENUE_SERVICES kept_venue;
};
ACTOR_VENUE_SERVICES CameraOperatorsMatch::kept_venue{};

TEST_F(CameraOperatorsMatch, EachOperatorStandsAtItsPoolActorsMarkerAndNowhereWithoutOne) {
  Main_StartMatch(1);
  ASSERT_EQ(Camera_GetOperatorCount(), 20);
  std::vector<GAME_ACTOR*> pool;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->kind == ACTOR_KIND_CAMERA_OPERATOR) pool.push_back(a);
  ASSERT_FALSE(pool.empty()) << "the pools hold camera operators";
  Frame();
  Frame();
  const GFX_VIEW* view = Camera_GetCurrentView();
  ASSERT_NE(view, nullptr);
  for (size_t i = 0; i < pool.size() && i < 20; ++i) {
    const auto* model = static_cast<const CAMERA_OPERATOR_MODEL*>(Camera_GetOperator(static_cast<int32_t>(i))->model);
    ASSERT_NE(model, nullptr) << i;
    EXPECT_EQ(model->actor, pool[i]) << i;
    const float* p = Actor_GetPositionOrOrigin(pool[i]);
    EXPECT_EQ(Camera_GetOperator(static_cast<int32_t>(i))->hidden, Camera_IsPointNearView(p[0], p[1], p[2], 10000.0f))
        << i;
    const float slot = (p[0] + 900.0f) / 150.0f;
    EXPECT_FLOAT_EQ(slot, std::round(slot)) << "the actor stands at a marker, " << i;
    EXPECT_FLOAT_EQ(p[2], 900.0f) << i;
    if (Camera_GetOperator(static_cast<int32_t>(i))->hidden) continue;
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(model->transform_copy.m[3][k], p[k]) << i << " axis " << k;
  }
  // Without a marker an operator's actor has no stand spot: his operator
  // is never placed, so never drawn.
  Main_EndMatch();
  Actor_SetVenueServices(&kept_venue);
  Main_StartMatch(1);
  Frame();
  for (int32_t i = 0; i < Camera_GetOperatorCount(); ++i) {
    const auto* model = static_cast<const CAMERA_OPERATOR_MODEL*>(Camera_GetOperator(i)->model);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->actor, nullptr) << i;
    EXPECT_EQ(model->transform, nullptr) << i;
  }
}

}  // namespace camera_operators_match_test
