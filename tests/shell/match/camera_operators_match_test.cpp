// The court-side camera operators in the shell's match frames, with the
// operator content loaded: the match start builds twenty from it, every
// frame stands each at the actor pools' camera operator of its index (its
// model follows that actor into the draw's passes), and the operator the
// view's eye stands beside is hidden and not drawn.
#include <gtest/gtest.h>

#include <vector>

#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"
#include "camera/operators/camera_operators.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "gameplay/actors/core/actor_queries.h"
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
};

TEST_F(CameraOperatorsMatch, EachOperatorStandsAtItsPoolActorAndTheOneBesideTheEyeIsHidden) {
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
    if (Camera_GetOperator(static_cast<int32_t>(i))->hidden) continue;
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(model->transform.m[3][k], p[k]) << i << " axis " << k;
  }
  // Stood beside the eye, the first operator is hidden at the next frame
  // and not drawn: his model keeps the place it was last drawn at.
  const float* eye = &view->camera_to_world.m[3][0];
  ACTOR_PHYSICS* physics = pool[0]->physics;
  ASSERT_NE(physics, nullptr);
  const auto* first = static_cast<const CAMERA_OPERATOR_MODEL*>(Camera_GetOperator(0)->model);
  const KZMATRIX drawn_at = first->transform;
  for (int k = 0; k < 3; ++k) physics->position[k] = eye[k] + (k == 0 ? 50.0f : 0.0f);
  Frame();
  const float* now = Actor_GetPositionOrOrigin(pool[0]);
  ASSERT_TRUE(Camera_IsPointNearView(now[0], now[1], now[2], 10000.0f)) << "the actor stayed beside the eye";
  EXPECT_EQ(Camera_GetOperator(0)->hidden, 1);
  for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(first->transform.m[3][k], drawn_at.m[3][k]) << k;
}

}  // namespace camera_operators_match_test
