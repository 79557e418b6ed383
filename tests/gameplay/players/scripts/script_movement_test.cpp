#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/math/angle.h"
#include "gameplay/anim/clip/flight_solvers.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/clips/pose_chains.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/script_fixture.h"

namespace script_movement_test {
namespace {

constexpr int32_t kShot = 12;  // "debug_a_shot"
constexpr float kG = SCRIPT_DEFAULT_GRAVITY * SCRIPT_FEET_TO_CM;  // cm/s²

class ScriptMovementTest : public script_fixture::ScriptTest {
 protected:
  clip_fixture::WINDOW_CLIP clip{clip_fixture::Plain(31)};  // 1 s, not looping, no root motion
  // Taken when the fixture is made, not in SetUp: a table of cases runs
  // SetUp again after the skeleton was changed.
  PLAYER_SKELETON saved_skeleton = *Player_GetStandardSkeleton();

  void SetUp() override {
    ScriptTest::SetUp();
    player->scale = 1.0f;
    for (int32_t i = 0; i < 3; ++i) player->physics->position[i] = 0.0f;
    Anim_SetHeading(player->anim_player, 0);
  }
  void TearDown() override {
    Player_SetStandardSkeleton(&saved_skeleton);
    ScriptTest::TearDown();
  }
  int32_t Run(const std::string& body, const ANIM_CLIP* own = nullptr) {
    script_fixture::LoadSource("script debug_a_shot\n" + body);
    record->clip_slot = SCRIPT_OWN_CLIP_SLOT;
    return Player_StartNamedScriptWithTarget(player, own ? own : clip.Clip(), 0, 0, 1, 0, kShot);
  }
  // Keeps the script waiting after the operation under test.
  static std::string Then(const std::string& op) { return op + "  play_to_time 0 f:0.5 f:0.5\n"; }
};

TEST(FLIGHT_SOLVERS, TheLeastSpeedLaunchReachesItsTarget) {
  const float start[4] = {10.0f, 50.0f, -20.0f, 1.0f};
  const float targets[][4] = {{310.0f, 50.0f, 380.0f, 1.0f}, {10.0f, 250.0f, -20.0f, 1.0f}, {10.0f, 0.0f, -20.0f, 1.0f},
                              {-90.0f, 300.0f, 0.0f, 1.0f}};
  for (const auto& target : targets) {
    float v[4];
    float t = 0.0f;
    ASSERT_EQ(Anim_SolveLaunchVelocity(start, target, kG, v, &t), 1);
    EXPECT_NEAR(start[0] + v[0] * t, target[0], 1e-2f);
    EXPECT_NEAR(start[1] + v[1] * t + kG * t * t * 0.5f, target[1], 1e-2f);
    EXPECT_NEAR(start[2] + v[2] * t, target[2], 1e-2f);
    EXPECT_EQ(v[3], 0.0f);
    // Any other flight time needs more speed.
    for (float k : {0.9f, 1.1f}) {
      const float u = t * k;
      const float vx = (target[0] - start[0]) / u, vz = (target[2] - start[2]) / u;
      const float vy = (target[1] - start[1]) / u - kG * u * 0.5f;
      EXPECT_GT(vx * vx + vy * vy + vz * vz, v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    }
  }
  // Straight down from rest.
  float v[4];
  float t = 0.0f;
  ASSERT_EQ(Anim_SolveLaunchVelocity(start, targets[2], kG, v, &t), 1);
  EXPECT_NEAR(v[1], 0.0f, 1e-3f);
  // The same point, or gravity that does not pull down: no launch, outputs kept.
  v[0] = 7.0f;
  t = 7.0f;
  EXPECT_EQ(Anim_SolveLaunchVelocity(start, start, kG, v, &t), 0);
  EXPECT_EQ(Anim_SolveLaunchVelocity(start, targets[0], 0.0f, v, &t), 0);
  EXPECT_EQ(v[0], 7.0f);
  EXPECT_EQ(t, 7.0f);
}

TEST(FLIGHT_SOLVERS, TheFlightTimeIsTheFallingCrossingOfTheHeight) {
  const float start[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const float high[4] = {0.0f, 100.0f, 0.0f, 1.0f};
  float t = -1.0f;
  // 500 cm/s up reaches 100 cm twice; the later crossing is the answer.
  ASSERT_EQ(Anim_SolveFlightTime(start, high, 500.0f, kG, &t), 1);
  EXPECT_NEAR(t, (-500.0f - std::sqrt(500.0f * 500.0f + 2.0f * kG * 100.0f)) / kG, 1e-4f);
  // Too slow to get there.
  t = -1.0f;
  EXPECT_EQ(Anim_SolveFlightTime(start, high, 100.0f, kG, &t), 0);
  EXPECT_EQ(Anim_SolveFlightTime(start, high, 500.0f, 0.0f, &t), 0);
  EXPECT_EQ(t, -1.0f);
}

TEST_F(ScriptMovementTest, TheBasketJumpPeaksAtTheAimOverTheAttackedBasket) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (CLIP_WRITER_ROOT_KEY& k : d.root_keys) k.y = 20.0f;  // the root's height at the take-off
  d.events = {{33, 0.3f, {}}, {34, 0.6f, {}}};
  clip_fixture::WINDOW_CLIP jump(d);
  player->physics->position[0] = 100.0f;
  player->physics->position[2] = 600.0f;
  ASSERT_EQ(Run(Then("  jump_at_basket 0\n"), jump.Clip()), 1);
  ASSERT_NE(record->modes & SCRIPT_MODE_BALLISTIC, 0u);
  const float time = record->preset_b;
  const float vy = record->velocity[1] * SCRIPT_FEET_TO_CM;
  // The rise from the take-off peaks exactly at the aim's height ...
  EXPECT_NEAR(vy * vy / (-2.0f * kG), SCRIPT_BASKET_JUMP_HEIGHT - 20.0f, 1e-2f);
  EXPECT_NEAR(time, vy / -kG, 2e-3f);
  // ... over the basket of a teamless player's attack (direction 1).
  EXPECT_NEAR(100.0f + record->velocity[0] * SCRIPT_FEET_TO_CM * time, 0.0f, 1e-2f);
  EXPECT_NEAR(600.0f + record->velocity[2] * SCRIPT_FEET_TO_CM * time, SCRIPT_BASKET_JUMP_Z, 1e-2f);
  EXPECT_EQ(record->flight_time, 0.0f);
  EXPECT_NEAR(record->flight_duration, 2.0f * time, 1e-3f);  // back on the floor
  EXPECT_EQ(record->landing_event, 1);

  d.events = {{33, 0.3f, {}}};
  clip_fixture::WINDOW_CLIP no_landing(d);
  ASSERT_EQ(Run(Then("  jump_at_basket 0\n"), no_landing.Clip()), 1);
  EXPECT_EQ(record->landing_event, 0);
}

TEST_F(ScriptMovementTest, ABasketJumpFromAboveDropsOntoTheAimAndFromItsHeightDoesNothing) {
  player->physics->position[1] = 300.0f;
  ASSERT_EQ(Run(Then("  jump_at_basket 0\n")), 1);
  EXPECT_EQ(record->velocity[1], 0.0f);
  const float fall = std::sqrt(2.0f * (300.0f - SCRIPT_BASKET_JUMP_HEIGHT) / -kG);
  EXPECT_NEAR(record->preset_b, fall, 1e-4f);
  EXPECT_NEAR(record->velocity[2] * SCRIPT_FEET_TO_CM * fall, SCRIPT_BASKET_JUMP_Z, 1e-1f);
  // Level with the aim there is no flight to time: nothing changes.
  record->velocity[2] = 0.0f;
  record->preset_b = 0.0f;
  record->modes = 0;
  player->physics->position[1] = SCRIPT_BASKET_JUMP_HEIGHT;
  ASSERT_EQ(Run(Then("  jump_at_basket 0\n")), 1);
  EXPECT_EQ(record->modes & SCRIPT_MODE_BALLISTIC, 0u);
  for (float v : record->velocity) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(record->preset_b, 0.0f);
}

TEST_F(ScriptMovementTest, TheClipTargetLaunchAimsAlongTheTurnedAndScaledRoot) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (uint32_t k = 0; k < 31; ++k) d.root_keys[k].z = 200.0f * static_cast<float>(k) / 30.0f;
  clip_fixture::WINDOW_CLIP run(d);
  ASSERT_EQ(Run(Then(""), run.Clip()), 1);
  player->scale = 1.5f;
  Anim_SetHeading(player->anim_player, 0x4000);  // facing +x
  record->current_time = 0.25f;
  record->target_time = 0.75f;
  record->flight_time = 1.0f;
  Player_ScriptOpLaunchToClipTarget(player, record, 0, 0);
  const float t = record->flight_duration;
  // 100 cm of root, scaled by 1.5, straight along +x: the least-speed
  // flight of 150 cm on the level.
  EXPECT_NEAR(t, std::sqrt(2.0f * 150.0f / -kG), 1e-4f);
  EXPECT_NEAR(record->velocity[0] * SCRIPT_FEET_TO_CM * t, 150.0f, 1e-2f);
  EXPECT_NEAR(record->velocity[2] * SCRIPT_FEET_TO_CM * t, 0.0f, 1e-2f);
  EXPECT_NEAR(record->velocity[1] * SCRIPT_FEET_TO_CM, -kG * t * 0.5f, 1e-2f);
  EXPECT_EQ(record->flight_time, 0.0f);
  // No distance to cover: nothing changes.
  record->velocity[0] = 9.0f;
  record->target_time = record->current_time;
  record->modes = 0;
  Player_ScriptOpLaunchToClipTarget(player, record, 0, 0);
  EXPECT_EQ(record->velocity[0], 9.0f);
  EXPECT_EQ(record->modes, 0u);
}

TEST_F(ScriptMovementTest, TheVelocityByAngleTakesSpeedAngleAndBase) {
  struct CASE {
    const char* op;
    float x, z;  // expected ft/s
  };
  const float k = 60.0f / 30.48f;
  const float r = std::sqrt(0.5f);
  const float kPi = 3.14159265f;
  const CASE cases[] = {
      {"  velocity_by_angle 0 f:10 90\n", 10.0f, 0.0f},                  // operands, from the facing (0)
      {"  velocity_by_angle 0x40000 f:10 -45\n", -10.0f * k * r, 10.0f * k * r},  // cm a frame
      {"  velocity_by_angle 4 180\n", 0.0f, -3.0f},                       // bit 2 of the low byte: preset_c
      {"  velocity_by_angle 0x8001\n", 2.0f * r, 2.0f * r},               // preset_a, angle from bone_a (45)
      {"  velocity_by_angle 0x20001\n", -2.0f, 0.0f},                     // the word after the bones (270)
      {"  velocity_by_angle 0x40000001 0\n", 2.0f, 0.0f},                 // the stick's angle (0x4000)
      {"  velocity_by_angle 0x80001 0 -2\n", 0.0f, 2.0f},                 // the slot is the clip's
      {"  velocity_by_angle 0 f:10 450\n", 10.0f, 0.0f},                 // a turn and a quarter
      // The largest word is 127 degrees past whole turns, here from the stick's 90.
      {"  velocity_by_angle 0x40000001 0x7fffffff\n", 2.0f * std::sin(217.0f * kPi / 180.0f),
       2.0f * std::cos(217.0f * kPi / 180.0f)},
  };
  for (const CASE& c : cases) {
    record->velocity[0] = record->velocity[2] = 0.0f;
    record->preset_a = 2.0f;
    record->preset_c = 3.0f;
    record->bone_a = 45;
    record->bone_word = 270;
    player->controller->stick_angle = 0x4000;
    ASSERT_EQ(Run(Then(c.op)), 1) << c.op;
    EXPECT_NEAR(record->velocity[0], c.x, 1e-3f) << c.op;
    EXPECT_NEAR(record->velocity[2], c.z, 1e-3f) << c.op;
  }
}

TEST_F(ScriptMovementTest, TheVelocityByAngleTurnsFromTheBasketAndSkipsAnotherSlot) {
  float basket[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  Player_GetTeamAttackBasket(basket, player);
  player->physics->position[0] = basket[0] - 300.0f;  // the basket lies along +x
  player->physics->position[2] = basket[2];
  ASSERT_EQ(Run(Then("  velocity_by_angle 0x02000000 f:5 0\n")), 1);
  EXPECT_NEAR(record->velocity[0], 5.0f, 1e-3f);
  EXPECT_NEAR(record->velocity[2], 0.0f, 1e-3f);
  // Another slot than the clip's: the velocity stays.
  record->velocity[0] = 0.0f;
  ASSERT_EQ(Run(Then("  velocity_by_angle 0x80000 f:5 0 3\n")), 1);
  EXPECT_EQ(record->velocity[0], 0.0f);
}

// Joint 1 under the root and joint 2 under joint 1, each 10 cm up its
// parent; the pose's matrices carry the rest.
class ScriptAlignTest : public ScriptMovementTest {
 protected:
  void SetUp() override {
    ScriptMovementTest::SetUp();
    PLAYER_SKELETON k{};
    k.offsets[1] = {0.0f, 10.0f, 0.0f, 0.0f};
    k.offsets[2] = {0.0f, 10.0f, 0.0f, 0.0f};
    k.parents[1] = 1;  // joint 2's parent
    ASSERT_EQ(Player_SetStandardSkeleton(&k), 1);
    for (int32_t j = 0; j < ACTOR_POSE_JOINTS; ++j) SetJoint(j, 0.0f, 0.0f, 0.0f);
    SetJoint(0, 0.0f, 90.0f, 0.0f);
    SetJoint(2, 4.0f, 0.0f, 0.0f);
  }
  void SetJoint(int32_t j, float x, float y, float z) {
    std::memset(&player->pose[j], 0, sizeof(ACTOR_MATRIX));
    for (int32_t i = 0; i < 4; ++i) player->pose[j].m[i][i] = 1.0f;
    player->pose[j].m[3][0] = x;
    player->pose[j].m[3][1] = y;
    player->pose[j].m[3][2] = z;
  }
};

TEST_F(ScriptAlignTest, TheBoneMidpointWalksTheParentChain) {
  float mid[4] = {};
  // Joint 1 at (0, 100, 0), joint 2 at (4, 110, 0).
  ASSERT_EQ(Player_GetBoneMidpoint(mid, player->pose, 1, 2), 1);
  EXPECT_NEAR(mid[0], 2.0f, 1e-5f);
  EXPECT_NEAR(mid[1], 105.0f, 1e-5f);
  EXPECT_NEAR(mid[2], 0.0f, 1e-5f);
  EXPECT_EQ(mid[3], 1.0f);
  // A turned parent (a quarter turn about z) turns its children's offsets:
  // joint 2's (4, 10, 0) becomes (10, -4, 0) under joint 1.
  player->pose[1].m[0][0] = 0.0f;
  player->pose[1].m[0][1] = -1.0f;
  player->pose[1].m[1][0] = 1.0f;
  player->pose[1].m[1][1] = 0.0f;
  ASSERT_EQ(Player_GetBoneMidpoint(mid, player->pose, 2, 2), 1);
  EXPECT_NEAR(mid[0], 10.0f, 1e-5f);
  EXPECT_NEAR(mid[1], 100.0f - 4.0f, 1e-5f);
  float kept[4] = {7.0f, 7.0f, 7.0f, 7.0f};
  EXPECT_EQ(Player_GetBoneMidpoint(kept, player->pose, 1, 21), 0);
  EXPECT_EQ(Player_GetBoneMidpoint(kept, nullptr, 1, 2), 0);
  EXPECT_EQ(kept[0], 7.0f);
}

TEST_F(ScriptAlignTest, AlignmentKeepsTheBoneMidpointWhereTheOperationFoundIt) {
  struct CASE {
    const char* op;
    uint32_t modes;
    float dx, dy;  // the actor's move after the bones moved by (+6, +8) in the model
  };
  const CASE cases[] = {{"  align_height 0 1 2\n", SCRIPT_MODE_ALIGN_HEIGHT | SCRIPT_MODE_ALIGN_PLANAR, -6.0f, -8.0f},
                        {"  align 0 1 2\n", SCRIPT_MODE_ALIGN_PLANAR, -6.0f, 0.0f}};
  for (const CASE& c : cases) {
    SetUp();
    player->physics->position[0] = 50.0f;
    ASSERT_EQ(Run(Then(c.op)), 1) << c.op;
    EXPECT_EQ(record->modes & 0x700000u, c.modes) << c.op;
    EXPECT_EQ(record->bone_a, 1);
    EXPECT_EQ(record->bone_b, 2);
    EXPECT_NEAR(record->align_point[0], 52.0f, 1e-4f) << c.op;
    EXPECT_NEAR(record->align_point[1], 105.0f, 1e-4f) << c.op;
    // Right after the operation nothing moves.
    Player_AlignScriptActor(player, record);
    EXPECT_NEAR(player->physics->position[0], 50.0f, 1e-4f);
    SetJoint(0, 6.0f, 98.0f, 0.0f);
    const float y = player->physics->position[1];
    Player_AlignScriptActor(player, record);
    EXPECT_NEAR(player->physics->position[0], 50.0f + c.dx, 1e-4f) << c.op;
    EXPECT_NEAR(player->physics->position[1], y + c.dy, 1e-4f) << c.op;
    TearDown();
  }
  SetUp();
}

TEST_F(ScriptAlignTest, AlignmentTurnsWithTheHeadingAndCarriesTheBall) {
  Anim_SetHeading(player->anim_player, 0x4000);  // model +z is world +x
  player->scale = 2.0f;
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  const float saved[4] = {ball->position[0], ball->position[1], ball->position[2], ball->position[3]};
  ACTOR_ATTACHMENT held{ACTOR_ATTACHMENT_BALL, nullptr, ball};
  player->attachments = &held;
  ASSERT_EQ(Run(Then("  align 0 1 2\n")), 1);
  SetJoint(0, 0.0f, 90.0f, 5.0f);  // the bones go 5 cm forward in the model
  const float bx = ball->position[0];
  Player_AlignScriptActor(player, record);
  EXPECT_NEAR(player->physics->position[0], -10.0f, 1e-4f);
  EXPECT_NEAR(player->physics->position[2], 0.0f, 1e-4f);
  EXPECT_NEAR(ball->position[0], bx - 10.0f, 1e-4f);
  player->attachments = nullptr;
  std::memcpy(ball->position, saved, sizeof(saved));
}

TEST_F(ScriptAlignTest, AProxyCopyAlignsByTheProxysPose) {
  ASSERT_EQ(Run(Then("  align 0 1 2\n")), 1);
  Player_CopyActorToProxy(player);
  GAME_ACTOR* proxy = Player_GetProxyActor();
  proxy->pose[0].m[3][0] = 6.0f;  // only the proxy's bones moved
  Player_AlignScriptActor(player, record);
  EXPECT_EQ(player->physics->position[0], 0.0f);
  record->flags |= SCRIPT_FLAG_PROXY_COPY;
  Player_AlignScriptActor(player, record);
  EXPECT_NEAR(player->physics->position[0], -6.0f, 1e-4f);
}

TEST_F(ScriptAlignTest, AlignmentWaitsForTheRampOrTheNamedClip) {
  // Bit 0: only while the rate ramp runs.
  ASSERT_EQ(Run(Then("  align 1 1 2\n")), 1);
  EXPECT_NE(record->modes & SCRIPT_MODE_ALIGN_WHILE_RAMP, 0u);
  SetJoint(0, 6.0f, 90.0f, 0.0f);
  record->flags &= ~SCRIPT_FLAG_RAMP;
  Player_AlignScriptActor(player, record);
  EXPECT_EQ(player->physics->position[0], 0.0f);
  record->flags |= SCRIPT_FLAG_RAMP;
  Player_AlignScriptActor(player, record);
  EXPECT_NEAR(player->physics->position[0], -6.0f, 1e-4f);
  // Bit 1 names a slot: another slot whose clip is not playing aligns nothing.
  record->modes = 0;
  ASSERT_EQ(Run(Then("  align 2 1 2 4\n")), 1);
  EXPECT_EQ(record->modes & SCRIPT_MODE_ALIGN_PLANAR, 0u);
  ASSERT_EQ(Run(Then("  align 2 1 2 -2\n")), 1);
  EXPECT_NE(record->modes & SCRIPT_MODE_ALIGN_PLANAR, 0u);
  // A bone outside the skeleton aligns nothing either.
  record->modes = 0;
  ASSERT_EQ(Run(Then("  align_height 0 1 40\n")), 1);
  EXPECT_EQ(record->modes & (SCRIPT_MODE_ALIGN_HEIGHT | SCRIPT_MODE_ALIGN_PLANAR), 0u);
}

}  // namespace
}  // namespace script_movement_test
