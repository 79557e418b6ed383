#include "gameplay/teamai/alleyoop/alleyoop_self_lob.h"

#include <gtest/gtest.h>

#include "gameplay/teamai/alleyoop/alleyoop_choice.h"
#include "gameplay/teamai/alleyoop/alleyoop_table.h"
#include "tests/support/clip_fixture.h"

namespace alleyoop_self_lob_test {

constexpr float kB = 1274.445f;

ALLEYOOP_FLIGHT_SAMPLE& Sample() {
  static ALLEYOOP_FLIGHT_SAMPLE sample;
  return sample;
}
int32_t FindSample(void*, float, float, float, ALLEYOOP_FLIGHT_SAMPLE* s, ALLEYOOP_FLIGHT_PREDICTION* p) {
  *s = Sample();
  p->counters[0] = p->counters[1] = 1;
  return 1;
}

// A layup caught 100 cm out from the basket at 250 cm, started 150 cm out;
// the ball passes the catch exactly.
class SELF_LOB_TEST : public ::testing::Test {
 protected:
  void SetUp() override {
    SELF_LOB_SEAMS seams{FindSample};
    TeamAI_SetSelfLobSeams(&seams);
    saved_speed = AlleyOopApproachSpeed;
    AlleyOopApproachSpeed = 500.0f;
    f.flags = 0x7u | ALLEYOOP_SIZE_BITS | ALLEYOOP_STANDING;
    f.derived_flags = ALLEYOOP_DERIVED_LAYUP;
    f.catch_time = 0.5f;
    f.catch_root[2] = -100.0f, f.catch_root[1] = 250.0f;
    f.catch_distance = 100.0f;
    f.basket_z = 150.0f;
    f.takeoff_travel[1] = 40.0f;
    f.distance_after_lead_in = f.start_distance = 150.0f;
    for (int32_t* w : {f.approach_window, f.pass_window, f.facing_window}) w[0] = -180, w[1] = 180;
    c.basket[2] = kB, c.basket[3] = 1.0f;
    c.attack_direction = 1.0f;
    c.scale = 1.0f;
    c.layup_skill_mask = 7u;
    c.flag_mask = 0x10u | ALLEYOOP_STANDING;
    c.required_flags = 0x10u | ALLEYOOP_STANDING;
    Receiver(0.0f, kB - 150.0f);
    Sample() = ALLEYOOP_FLIGHT_SAMPLE{{0.0f, 250.0f, kB - 100.0f, 1.0f}, 0.7f, 0.5f, 0, {1, 1}};
  }
  void TearDown() override {
    TeamAI_SetSelfLobSeams(nullptr);
    AlleyOopApproachSpeed = saved_speed;
  }
  void Receiver(float x, float z) { c.receiver_point[0] = x, c.receiver_point[2] = z; }
  int32_t Test() {
    SELF_LOB_PICK pick{};
    pick.best_score = SELF_LOB_FIRST_SCORE;
    return TeamAI_TestSelfLobFinish(&f, &c, &pick);
  }
  ALLEYOOP_FINISH f{};
  ALLEYOOP_CONTEXT c{};
  float saved_speed = 0.0f;
};

TEST_F(SELF_LOB_TEST, FitsTheBallWhereItPassesTheCatch) {
  SELF_LOB_PICK pick{};
  pick.best_score = SELF_LOB_FIRST_SCORE;
  ASSERT_EQ(TeamAI_TestSelfLobFinish(&f, &c, &pick), 1);
  EXPECT_NEAR(pick.start_point[2], kB - 150.0f, 0.01f);
  EXPECT_NEAR(pick.takeoff_point[2], kB - 110.0f, 0.01f);
  EXPECT_FLOAT_EQ(pick.catch_time, 0.7f);
  EXPECT_NEAR(pick.delay, 0.2f, 1e-6f);
  EXPECT_NEAR(pick.best_score, 0.0f, 1e-3f);
  EXPECT_EQ(pick.finish_turn & 0xFFFF, 0);
}

TEST_F(SELF_LOB_TEST, StandingBoundsOfHeightTimeAndReach) {
  struct {
    const char* what;
    float lateral, height_above, after_reference;
    int32_t fits;
  } cases[] = {
      {"25.4 cm above", 0.0f, 25.4f, 0.5f, 1},       {"25.5 cm above", 0.0f, 25.5f, 0.5f, 0},
      {"0.19 s after", 0.0f, 0.0f, 0.19f, 1},        {"0.18 s after", 0.0f, 0.0f, 0.18f, 0},
      {"91 cm from the start", 91.0f, 0.0f, 0.5f, 1}, {"92 cm from the start", 92.0f, 0.0f, 0.5f, 0},
  };
  for (const auto& k : cases) {
    Receiver(k.lateral, kB - 150.0f);
    Sample().point[1] = 250.0f + k.height_above;
    Sample().after_reference = k.after_reference;
    EXPECT_EQ(Test(), k.fits) << k.what;
  }
}

TEST_F(SELF_LOB_TEST, MovingTakeoffWithin45Degrees) {
  f.flags &= ~ALLEYOOP_STANDING;
  c.required_flags &= ~ALLEYOOP_STANDING;
  f.start_distance = 300.0f;
  Sample().time = 0.9f;  // 0.4 s of run at 500 cm/s
  struct {
    float x, z;
    int32_t fits;
  } cases[] = {{0.0f, kB - 400.0f, 1}, {-200.0f, kB - 400.0f, 1}, {-300.0f, kB - 400.0f, 0}};
  for (const auto& k : cases) {
    Receiver(k.x, k.z);
    EXPECT_EQ(Test(), k.fits) << k.x;
  }
}

TEST_F(SELF_LOB_TEST, EqualScoresKeepTheLaterTest) {
  clip_fixture::WINDOW_CLIP clip(clip_fixture::Plain(2));
  ANIM_REF ref{0x5A1u, clip.Clip()};
  f.animation = f.mirror_animation = &ref;
  ALLEYOOP_FINISH* table = TeamAI_GetAlleyOopTable(ALLEYOOP_TABLE_SELF);
  table[0] = table[1] = f;  // the record is its own mirror image
  SELF_LOB_PICK pick{};
  ASSERT_EQ(TeamAI_ScanSelfLobTable(2, &pick, &c, ALLEYOOP_TABLE_SELF), 1);
  EXPECT_EQ(pick.record, &table[1]);
  EXPECT_EQ(pick.mirrored, 1);
  TeamAI_SetSelfLobSeams(nullptr);
  EXPECT_EQ(TeamAI_ScanSelfLobTable(2, &pick, &c, ALLEYOOP_TABLE_SELF), 0) << "no flight, no fit";
  table[0] = table[1] = ALLEYOOP_FINISH{};
}

}  // namespace alleyoop_self_lob_test
