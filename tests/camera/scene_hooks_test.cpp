// The camera's scene-hook list: hooks run in priority order with the run's
// view current, a hook may leave the list while it runs, the list is
// bounded, and the frame's view comes back after the run.
#include "camera/core/scene_hooks.h"

#include <gtest/gtest.h>

#include <vector>

#include "render/command/render_targets.h"
#include "render/view/view.h"

namespace scene_hooks_test {

std::vector<int32_t> g_ran;
std::vector<const GFX_VIEW*> g_views;
float g_seen_x = 0.0f;

void DrawRecordsView() { g_seen_x = Gfx_GetCurrentView() ? Gfx_GetCurrentView()->camera_to_world.m[3][0] : -1.0f; }
void A() { g_ran.push_back(1), g_views.push_back(Camera_GetSceneHookView()), Camera_RenderHookedScene(&DrawRecordsView); }
void B() { g_ran.push_back(2); }
void C() {
  g_ran.push_back(3);
  Camera_RemoveSceneHook(&C);
  Camera_RemoveSceneHook(&B);
}
void Filler() {}
template <int32_t N>
void Numbered() {
  g_ran.push_back(N);
}

class SceneHooks : public ::testing::Test {
 protected:
  void SetUp() override {
    Camera_ClearSceneHooks();
    g_ran.clear();
    g_views.clear();
  }
  void TearDown() override { Camera_ClearSceneHooks(); }
};

TEST_F(SceneHooks, HooksRunByPriorityThroughTheRunsViewAndMayLeaveWhileRunning) {
  EXPECT_EQ(Camera_AddSceneHook(&B, 2), 1);
  EXPECT_EQ(Camera_AddSceneHook(&A, 1), 1);
  EXPECT_EQ(Camera_AddSceneHook(&C, 1), 1);
  EXPECT_EQ(Camera_AddSceneHook(&A, 5), 1) << "already on the list";
  EXPECT_EQ(Camera_CountSceneHooks(), 3);
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  view.camera_to_world.m[3][0] = 123.0f;
  Camera_RunSceneHooks(&view);
  // Equal priorities in the order added; C took itself and B off, so B,
  // which had not run yet, does not run.
  EXPECT_EQ(g_ran, (std::vector<int32_t>{1, 3}));
  ASSERT_EQ(g_views.size(), 1u);
  EXPECT_EQ(g_views[0], &view);
  EXPECT_EQ(g_seen_x, 123.0f) << "the hooked scene is drawn through the run's view";
  EXPECT_EQ(Camera_GetSceneHookView(), nullptr);
  EXPECT_EQ(Camera_CountSceneHooks(), 1);
  g_ran.clear();
  Camera_RunSceneHooks(nullptr);
  EXPECT_TRUE(g_ran.empty()) << "no view, no run";
}

TEST_F(SceneHooks, TheListIsBoundedAndANullHookIsRefused) {
  EXPECT_EQ(Camera_AddSceneHook(nullptr, 0), 0);
  EXPECT_EQ(Camera_AddSceneHook(&Filler, 0), 1);
  void (*const others[])() = {&Numbered<10>, &Numbered<11>, &Numbered<12>, &Numbered<13>,
                              &Numbered<14>, &Numbered<15>, &Numbered<16>};
  for (auto* h : others) EXPECT_EQ(Camera_AddSceneHook(h, 0), 1);
  EXPECT_EQ(Camera_HasSceneHooks(), 0) << "full";
  EXPECT_EQ(Camera_AddSceneHook(&A, 0), 0);
  Camera_RemoveSceneHook(&Filler);
  EXPECT_EQ(Camera_HasSceneHooks(), 1);
  EXPECT_EQ(Camera_IsSceneHooked(&Filler), 0);
  Camera_RemoveSceneHook(&Filler);  // not there: nothing
  EXPECT_EQ(Camera_CountSceneHooks(), CAMERA_SCENE_HOOKS - 1);
}

}  // namespace scene_hooks_test
