#include <gtest/gtest.h>

#include "gameplay/multianim/scene_participants.h"

namespace scene_participants_test {
namespace {

TEST(SceneParticipants, HandReachWeightsAndModesByDistanceToBoneFourteen) {
  const SCENE_REACH_PROBE& bone14 = MultiAnim_GetSceneReachProbes()[0];
  ASSERT_EQ(bone14.bone, 14);
  struct CASE {
    float distance;
    int32_t held_off;
    float weight;
    int32_t mode;
  };
  const CASE cases[] = {{20.0f, 0, 1.0f, 3}, {30.48f, 0, 1.0f, 3}, {45.72f, 0, 0.5f, 2},
                        {60.96f, 0, 0.0f, 0}, {90.0f, 0, 0.0f, 0}, {30.48f, 1, 0.0f, 0}};
  const float target[4] = {1.0f, 2.0f, 3.0f, 1.0f};
  for (const CASE& c : cases) {
    SCENE_REACH_TARGET r = {};
    const float w = MultiAnim_GetSceneReachWeight(bone14, c.distance);
    MultiAnim_WriteSceneReach(&r, w, target, 77, c.held_off);
    EXPECT_NEAR(r.weight, c.weight, 1e-5f) << c.distance;
    EXPECT_EQ(r.mode, c.mode) << c.distance;
    EXPECT_EQ(r.stamp, 77);
    EXPECT_FLOAT_EQ(r.target[2], 3.0f);
  }
  // The chest and forearm rows reach half as far.
  EXPECT_NEAR(MultiAnim_GetSceneReachWeight(MultiAnim_GetSceneReachProbes()[4], 22.86f), 0.5f, 1e-5f);
}

TEST(SceneParticipants, TossRowsByRoleParameter) {
  const int32_t joints[5] = {15, 10, 16, 15, 15};
  const float weights[5] = {1.0f, 0.8f, 0.8f, 1.0f, 1.0f};
  for (int32_t i = 0; i < SCENE_TOSS_ROWS; ++i) {
    ASSERT_NE(MultiAnim_GetSceneTossRow(i), nullptr);
    EXPECT_EQ(MultiAnim_GetSceneTossRow(i)->joint, joints[i]);
    EXPECT_FLOAT_EQ(MultiAnim_GetSceneTossRow(i)->weight, weights[i]);
  }
  EXPECT_EQ(MultiAnim_GetSceneTossRow(-1), nullptr);
  EXPECT_EQ(MultiAnim_GetSceneTossRow(5), nullptr);
}

}  // namespace
}  // namespace scene_participants_test
