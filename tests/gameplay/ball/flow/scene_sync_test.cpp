#include <gtest/gtest.h>

#include <vector>

#include "gameplay/ball/flow/scene_sync.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/multianim/scenes/scene_choice.h"
#include "tests/support/match_fixture.h"

namespace scene_sync_test {
namespace {

int32_t reached = 0;
std::vector<int32_t> consumed;

class SceneSync : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(7);
    services_.Online_IsSyncPointReached = [](int32_t point) { return point == 0 ? reached : 0; };
    services_.Online_ConsumeSyncPoint = [](int32_t point) { consumed.push_back(point); };
    Behavior_SetModuleServices(&services_);
    reached = 0;
    consumed.clear();
  }
  void TearDown() override {
    Behavior_SetModuleServices(nullptr);
    MultiAnim_SetSceneTables(nullptr);
    MultiAnim_ResetSceneChoice();
    Ball_ResetSceneSync();
    GAME_START_TEST::TearDown();
  }
  BEHAVIOR_MODULE_SERVICES services_{};
};

TEST_F(SceneSync, TheWaitConsumesTheFirstReachedPointAndEndsAtTheNext) {
  Ball_StepSceneSync();
  EXPECT_TRUE(consumed.empty()) << "the point is not reached yet";
  reached = 1;
  Ball_StepSceneSync();
  EXPECT_EQ(consumed, std::vector<int32_t>{0});
  EXPECT_EQ(Ball_IsSceneSyncDone(), 0);
  reached = 0;
  Ball_StepSceneSync();
  EXPECT_EQ(Ball_IsSceneSyncDone(), 0) << "the second step waits for the point again";
  reached = 1;
  Ball_StepSceneSync();
  EXPECT_EQ(Ball_IsSceneSyncDone(), 1);
  EXPECT_EQ(consumed, std::vector<int32_t>{0}) << "the second step does not consume";
  Ball_StepSceneSync();
  EXPECT_EQ(consumed.size(), 1u);
  Behavior_SetModuleServices(nullptr);
  StartLiveGame(7);  // the game start begins a new wait
  EXPECT_EQ(Ball_IsSceneSyncDone(), 0);
}

TEST_F(SceneSync, NothingHappensWhileTheSceneClipIsMissing) {
  SCENE_RECORD scene = {};
  scene.flags = 0x107u | 0x08u;  // every kind, side 0's end
  scene.weight = 100.0f;
  scene.head = {{0x4321u, {}}, 3, 0};  // a group clip no package holds
  for (SCENE_ROLE& r : scene.roles) r.kind = SCENE_ROLE_EMPTY;
  const SCENE_TABLE_SET set = {nullptr, 0, &scene, 1, nullptr, 0, nullptr, 0, nullptr, 0, {}};
  MultiAnim_SetSceneTables(&set);
  MultiAnim_ChooseAnthemScenes(1, 0, 0, 1, 1);
  ASSERT_EQ(MultiAnim_AreSidesReady(1), 0);
  reached = 1;
  Ball_StepSceneSync();
  Ball_StepSceneSync();
  EXPECT_TRUE(consumed.empty());
  EXPECT_EQ(Ball_IsSceneSyncDone(), 0);
  MultiAnim_ResetSceneChoice();
  Ball_StepSceneSync();
  Ball_StepSceneSync();
  EXPECT_EQ(Ball_IsSceneSyncDone(), 1);
}

}  // namespace
}  // namespace scene_sync_test
