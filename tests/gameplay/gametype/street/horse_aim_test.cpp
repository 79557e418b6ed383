// The HORSE aim record's calls, launch solution, path, meter, the
// computer's chance and the arc's pose on the overlay.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/math/random.h"
#include "gameplay/gametype/street/horse_aim.h"
#include "gameplay/gametype/street/horse_shot.h"

namespace horse_aim_test {

HORSE_AIM Aim() {
  HORSE_AIM a{};
  const float sizes[5] = {30.0f, 25.0f, 22.0f, 20.0f, 15.0f};
  std::copy(sizes, sizes + 5, a.window_sizes);
  a.meter_direction = 1.0f;
  a.computer_target = -1.0f;
  return a;
}

TEST(HorseAimCalls, AnIdleRecordAnswersNoWhateverItsCallWordsSay) {
  const struct {
    int32_t state, bank, swish, bank_called, swish_called;
  } cases[] = {{0, 1, 1, 0, 0}, {3, 1, 1, 1, 1}, {6, 1, 0, 1, 0}, {1, 0, 1, 0, 1}};
  for (const auto& c : cases) {
    HORSE_AIM a = Aim();
    a.state = c.state;
    a.bank_call = c.bank;
    a.swish_call = c.swish;
    EXPECT_EQ(HorseAim_IsBankCalled(&a), c.bank_called) << c.state;
    EXPECT_EQ(HorseAim_IsSwishCalled(&a), c.swish_called) << c.state;
  }
  EXPECT_EQ(HorseAim_IsBankCalled(nullptr), 0);
  EXPECT_NE(HorseAim_GetRecord(1), HorseAim_GetRecord(2));
  EXPECT_EQ(HorseAim_GetRecord(3), nullptr);
}

float HeightAt(const HORSE_LAUNCH& l) { return -463.296f * l.time * l.time + l.vertical_speed * l.time; }

TEST(HorseAimLaunch, TheSearchLandsWithinItsToleranceAndAZeroClosedFormStillSolves) {
  const struct {
    int32_t angle;
    float distance, height;
  } cases[] = {
      {8192, 500.0f, 0.0f},    // 45 degrees, level
      {9000, 700.0f, 105.0f},  // up to the rim
      {8192, 500.0f, 500.0f},  // tan 45 x 500 - 500 = 0: the closed form is not finite
  };
  for (const auto& c : cases) {
    const HORSE_LAUNCH l = HorseAim_SolveLaunch(c.angle, c.distance, c.height, 1);
    ASSERT_TRUE(std::isfinite(l.vertical_speed) && std::isfinite(l.time)) << c.angle << " " << c.height;
    EXPECT_GT(l.vertical_speed, 0.0f);
    EXPECT_LE(std::fabs(HeightAt(l) - c.height), 7.62f) << c.angle << " " << c.height;
    // Descending: the ball is already falling at that time.
    EXPECT_LT(l.vertical_speed - 926.592f * l.time, 0.0f);
  }
}

TEST(HorseAimPath, AnAngleBelowTheSlopeFloorIsRaisedAndThePathStillReachesTheTarget) {
  for (int32_t angle : {4733, 9000}) {
    HORSE_AIM a = Aim();
    const float release[4] = {0.0f, 200.0f, -500.0f, 1.0f}, target[4] = {0.0f, 305.0f, -1200.0f, 1.0f};
    std::copy(release, release + 4, a.release_point);
    std::copy(target, target + 4, a.target);
    std::copy(target, target + 4, a.stored_target);
    HorseAim_ComputePath(&a, a.path, angle);
    EXPECT_EQ(a.angle_raised, angle == 4733 ? 1 : 0);
    const float* end = a.path[HORSE_AIM_PATH_POINTS - 1];
    EXPECT_LT(std::hypot(end[1] - target[1], end[2] - target[2]), 25.0f) << angle;
    // The apex is the point farthest above the chord to the target.
    const float chord_y = release[1] + (target[1] - release[1]) * (a.apex[2] - release[2]) / (target[2] - release[2]);
    EXPECT_GT(a.apex[1], chord_y + 10.0f) << angle;
    EXPECT_GT(a.apex_index, 0);
    EXPECT_GT(a.path_distance, 0.0f);
    EXPECT_GE(a.meter_period, 0.25f);
    EXPECT_LE(a.meter_period, 2.5f);
    EXPECT_GT(a.window_half_width, 0.0f);
  }
}

TEST(HorseAimMeter, QualityAndTheUsersErrorFollowTheWindow) {
  HORSE_AIM a = Aim();
  a.centre = 174.0f;
  a.window_half_width = 21.0f;  // lo 153, hi 195
  a.controller_slot = 0;
  const struct {
    float p, quality, accuracy;
  } cases[] = {
      {174.0f, 1.0f, 0.0f}, {180.0f, 1.0f, 0.0f},  // within w/3: no error
      {153.0f, 1.0f, 1.0f}, {195.0f, 1.0f, 1.0f},  // the window's edges
      {0.0f, 0.85f, 1.0f},  {349.0f, 1.15f, 1.0f}, {76.5f, 0.925f, 1.0f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(HorseAim_MeterQuality(&a, c.p), c.quality, 1e-5f) << c.p;
    a.meter_result = c.p;
    EXPECT_NEAR(HorseAim_GetAccuracy(&a), c.accuracy, 1e-5f) << c.p;
  }
}

TEST(HorseAimMeter, EachFullSwingAddsEightToXUpTo130) {
  HORSE_AIM a = Aim();
  a.meter_period = 0.5f;
  a.path_distance = 3.0f;
  a.difficulty_x = 118.0f;
  float top = 0.0f;
  for (int32_t swing = 0; swing < 3; ++swing) {
    const float before = a.difficulty_x;
    do {
      HorseAim_AdvanceMeter(&a);
      top = std::max(top, a.meter_fill);
    } while (a.meter_fill > 0.0f);
    EXPECT_EQ(a.meter_direction, 1.0f);
    EXPECT_EQ(a.difficulty_x, std::min(before + 8.0f, 130.0f));
  }
  EXPECT_EQ(top, 0.5f);
  a.meter_fill = 0.25f;
  HorseAim_TakeMeterResult(&a);
  EXPECT_NEAR(a.meter_result, 174.5f, 1e-4f);
}

TEST(HorseAimComputer, TheChanceFollowsItsTableAndTheFactorRule) {
  EXPECT_NEAR(HorseAim_GetComputerChance(4, 99.0f, 30.0f), 0.875f, 1e-6f);
  EXPECT_NEAR(HorseAim_GetComputerChance(4, 99.0f, 130.0f), 0.1f, 1e-6f);
  EXPECT_NEAR(HorseAim_GetComputerChance(0, 90.0f, 60.0f), 0.35f * 0.9f, 1e-6f);  // between 85 and 95
  EXPECT_NEAR(HorseAim_GetComputerChance(2, 10.0f, 0.0f), 0.8f, 1e-6f);            // below 30: the first column
}

// The number of draws a call took from the game's generator.
template <typename F>
int32_t Draws(F&& f) {
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  f();
  return (before.k - Util_GetGameRandomGenerator().k + RANDOM_GENERATOR::kWordCount) % RANDOM_GENERATOR::kWordCount;
}

TEST(HorseAimComputer, AComputersAccuracyAndTargetTakeTheirDraws) {
  Util_GetGameRandomGenerator().Seed(5);
  HORSE_AIM a = Aim();
  a.controller_slot = -1;
  a.quality = 1.2f;
  a.centre = 174.0f;
  a.window_half_width = 20.0f;
  int32_t zeros = 0;
  for (int32_t i = 0; i < 400; ++i) {
    float accuracy = -1.0f;
    const int32_t n = Draws([&] { accuracy = HorseAim_GetAccuracy(&a); });
    if (accuracy == 0.0f) {
      ++zeros;
      EXPECT_EQ(n, 1);
    } else {
      EXPECT_EQ(n, 2);
      EXPECT_GE(accuracy, 0.9f);
      EXPECT_LT(accuracy, 1.333f);
    }
  }
  EXPECT_GT(zeros, 70);
  EXPECT_LT(zeros, 130);
  for (int32_t i = 0; i < 50; ++i) {
    a.computer_target = -1.0f;
    const int32_t n = Draws([&] { HorseAim_ChooseComputerTarget(&a, 99.0f, 4); });
    EXPECT_GE(n, 2);
    EXPECT_LE(n, 3);
    const float off = std::fabs(a.computer_target - a.centre);
    EXPECT_TRUE(off <= 10.0f || (off >= 40.0f && off <= 120.0f)) << a.computer_target;
  }
}

namespace aim_input {
float power = 0.0f;
uint32_t held = 0, pressed = 0;
}  // namespace aim_input

class HorseAimRun : public ::testing::Test {
 protected:
  void SetUp() override {
    HorseShot_Reset();
    aim_input::power = 0.0f;
    aim_input::held = aim_input::pressed = 0;
    HORSE_AIM_SERVICES s{};
    s.analog = [](int32_t, int32_t) { return aim_input::power; };
    s.held_buttons = [](int32_t) { return aim_input::held; };
    s.pressed_buttons = [](int32_t) { return aim_input::pressed; };
    HorseAim_SetServices(&s);
  }
  void TearDown() override {
    HorseAim_SetServices(nullptr);
    HorseShot_Reset();
  }
  // A jump shot from 500 cm in front of the rim.
  static void Begin(HORSE_AIM* aim, int32_t slot, int32_t bank = 0) {
    const float release[4] = {0.0f, 230.0f, -780.0f, 1.0f}, rim[4] = {0.0f, 288.957f, -1274.445f, 1.0f};
    HorseAim_Begin(aim, nullptr, release, rim, bank, 0, 40.0f, slot, 4, 16, 32);
  }
  static void Run(HORSE_AIM* aim, int32_t frames) {
    for (int32_t f = 0; f < frames && aim->state != 6; ++f) HorseAim_Update(aim, 1.0f / 60.0f);
  }
};

TEST_F(HorseAimRun, WithoutPowerAUserStaysAimingAtTheLeastAngle) {
  HORSE_AIM* aim = HorseAim_GetRecord(1);
  Begin(aim, 0);
  aim_input::power = 0.05f;
  Run(aim, 30);
  int32_t lo, hi;
  HorseAim_GetAngleLimits(aim, &lo, &hi);
  EXPECT_EQ(aim->state, 1);
  EXPECT_EQ(aim->launch_angle, lo);
  EXPECT_EQ(aim->sample_count, 6);
  // Power and the held shoot button: charging, the delay, then the meter.
  aim_input::power = 0.6f;
  aim_input::held = 16;
  Run(aim, 1);
  EXPECT_EQ(aim->state, 3);
  EXPECT_GT(aim->launch_angle, lo);
  Run(aim, 60);
  EXPECT_EQ(aim->state, 4);
  EXPECT_EQ(aim->released, 1);
}

TEST_F(HorseAimRun, AUserHoldingTheMeterFor20SecondsReleasesAndTheFollowThroughEnds) {
  HORSE_AIM* aim = HorseAim_GetRecord(1);
  Begin(aim, 0);
  aim_input::power = 0.6f;
  aim_input::held = 16;
  for (int32_t f = 0; f < 120 && aim->state != 4; ++f) HorseAim_Update(aim, 1.0f / 60.0f);
  ASSERT_EQ(aim->state, 4);
  for (int32_t f = 0; f < 20 * 60 - 5; ++f) HorseAim_Update(aim, 1.0f / 60.0f);
  EXPECT_EQ(aim->state, 4);
  Run(aim, 10);
  EXPECT_EQ(aim->state, 5);
  Run(aim, 40);
  EXPECT_EQ(aim->state, 6);
}

TEST_F(HorseAimRun, TheCallButtonStepsBankAndSwishRoundTheirFourPairs) {
  HORSE_AIM* aim = HorseAim_GetRecord(1);
  Begin(aim, 0);
  const int32_t expected[5][2] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}};
  for (const auto& e : expected) {
    aim_input::pressed = 32;
    HorseAim_ReadInput(aim, 1);
    EXPECT_EQ(aim->bank_call, e[0]);
    EXPECT_EQ(aim->swish_call, e[1]);
  }
}

TEST_F(HorseAimRun, AComputerRunsToDoneWithItsMeterTargetAndASpotSetsTheLimits) {
  HORSE_AIM* aim = HorseAim_GetRecord(2);
  Util_GetGameRandomGenerator().Seed(9);
  Begin(aim, -1);
  Run(aim, 200);
  EXPECT_EQ(aim->state, 6);
  EXPECT_GE(aim->computer_target, 0.0f);
  EXPECT_FLOAT_EQ(aim->meter_result, aim->computer_target);
  EXPECT_FLOAT_EQ(aim->quality, HorseAim_MeterQuality(aim, aim->computer_target));

  int32_t lo, hi;
  HorseAim_GetAngleLimits(aim, &lo, &hi);
  EXPECT_EQ(lo, 4733);
  EXPECT_EQ(hi, 12743);  // 500 to 762 cm away, in front of the board
  HorseShot_GetModule()->spot_index = 6;
  HorseAim_GetAngleLimits(aim, &lo, &hi);
  EXPECT_EQ(lo, 182);
  EXPECT_EQ(hi, 14199);
}

namespace arc_capture {
int32_t draws = 0;
HORSE_AIM_OVERLAY_POSE pose{};
float eye[4] = {};
// An upright screen: x across 2000 cm, y over 1000 cm from the floor.
void Screen(const float w[4], float s[2]) {
  s[0] = 0.5f + w[0] / 2000.0f;
  s[1] = 1.0f - w[1] / 1000.0f;
}
void Install() {
  draws = 0;
  HORSE_AIM_SERVICES s{};
  s.project = [](const void*, const float w[4], float out[2]) {
    Screen(w, out);
    return int32_t{1};
  };
  s.camera_position = [](const void*, float out[4]) {
    std::copy(eye, eye + 4, out);
    return int32_t{1};
  };
  s.draw_overlay = [](const HORSE_AIM_OVERLAY_POSE* p, const void*) {
    pose = *p;
    ++draws;
  };
  HorseAim_SetServices(&s);
}
// The bone sits at the world point's place in the overlay rectangle.
void ExpectAt(const HORSE_AIM_OVERLAY_BONE& b, const float w[4], const char* what) {
  float s[2];
  Screen(w, s);
  EXPECT_NEAR(b.x, s[0] * HORSE_AIM_OVERLAY_WIDTH, 1e-3f) << what;
  EXPECT_NEAR(b.y, s[1] * HORSE_AIM_OVERLAY_HEIGHT, 1e-3f) << what;
}
// Each bone turned toward the next, the last as the one before.
template <int32_t N>
void ExpectTurnedAlong(const HORSE_AIM_OVERLAY_BONE (&b)[N]) {
  for (int32_t i = 0; i + 1 < N; ++i) {
    const float a = static_cast<float>(b[i].turn) * 6.2831853f / 65536.0f;
    const float dx = b[i + 1].x - b[i].x, dy = b[i + 1].y - b[i].y, len = std::hypot(dx, dy);
    ASSERT_GT(len, 0.0f) << i;
    EXPECT_NEAR(std::cos(a), dx / len, 1e-3f) << i;
    EXPECT_NEAR(std::sin(a), dy / len, 1e-3f) << i;
  }
  EXPECT_EQ(b[N - 1].turn, b[N - 2].turn);
}
}  // namespace arc_capture

class HorseAimArc : public HorseAimRun {
 protected:
  void SetUp() override {
    HorseAimRun::SetUp();
    arc_capture::Install();
    aim = HorseAim_GetRecord(1);
    Begin(aim, 0);
    aim->centre = 100.0f;
    aim->window_half_width = 20.0f;
    aim->meter_result = 200.4f;
    const float bank[4] = {-30.0f, 320.0f, -1310.64f, 1.0f};
    std::copy(bank, bank + 4, aim->bank_target);
    // The eye 304.8 cm behind the release point.
    std::copy(aim->release_point, aim->release_point + 4, arc_capture::eye);
    arc_capture::eye[2] += 304.8f;
  }
  HORSE_AIM* aim = nullptr;
};

TEST_F(HorseAimArc, TheStripFollowsThePathAndTheMarkersSitAtTheResultAndTheBankTarget) {
  aim->state = 3;
  HorseAim_DrawArc(aim, nullptr);
  ASSERT_EQ(arc_capture::draws, 1);
  const HORSE_AIM_OVERLAY_POSE& p = arc_capture::pose;
  for (int32_t i = 0; i < HORSE_AIM_ARC_BONES; ++i)
    arc_capture::ExpectAt(p.path[i], aim->path[std::lround(i * 349.0 / (HORSE_AIM_ARC_BONES - 1))], "path");
  arc_capture::ExpectTurnedAlong(p.path);
  // The window 80..120, evenly over both strips.
  ASSERT_EQ(p.windows_shown, 1);
  for (const auto& strip : p.windows) {
    arc_capture::ExpectAt(strip[0], aim->path[80], "window start");
    arc_capture::ExpectAt(strip[HORSE_AIM_WINDOW_BONES - 1], aim->path[120], "window end");
    arc_capture::ExpectAt(strip[1], aim->path[std::lround(80.0 + 40.0 / (HORSE_AIM_WINDOW_BONES - 1))], "window");
    arc_capture::ExpectTurnedAlong(strip);
  }
  arc_capture::ExpectAt(p.result, aim->path[200], "result");
  arc_capture::ExpectAt(p.target, aim->bank_target, "target");
  EXPECT_FLOAT_EQ(p.result.scale, 0.8f);
}

TEST_F(HorseAimArc, TheWindowIsCutAtTheMetersEnds) {
  aim->state = 5;
  for (const auto& c : {std::array<float, 3>{10.0f, 0.0f, 30.0f}, std::array<float, 3>{340.0f, 320.0f, 349.0f}}) {
    aim->centre = c[0];
    HorseAim_DrawArc(aim, nullptr);
    arc_capture::ExpectAt(arc_capture::pose.windows[0][0], aim->path[static_cast<int32_t>(c[1])], "low");
    arc_capture::ExpectAt(arc_capture::pose.windows[1][HORSE_AIM_WINDOW_BONES - 1],
                          aim->path[static_cast<int32_t>(c[2])], "high");
  }
}

TEST_F(HorseAimArc, TheResultMarkerShrinksWithTheCameraDistance) {
  aim->state = 4;
  const struct {
    float d, scale;
  } cases[] = {{100.0f, 0.8f}, {304.8f, 0.8f}, {304.8f + 1371.6f, 0.65f}, {3048.0f, 0.5f}, {6000.0f, 0.5f}};
  for (const auto& c : cases) {
    arc_capture::eye[2] = aim->release_point[2] + c.d;
    HorseAim_DrawArc(aim, nullptr);
    EXPECT_NEAR(arc_capture::pose.result.scale, c.scale, 1e-5f) << c.d;
  }
}

TEST_F(HorseAimArc, OnlyAUsersRecordInStates1To5DrawsAndTheWindowOnlyIn3And5) {
  for (int32_t state = 0; state <= 6; ++state) {
    aim->state = state;
    arc_capture::draws = 0;
    arc_capture::pose.windows_shown = -1;
    HorseAim_DrawArc(aim, nullptr);
    EXPECT_EQ(arc_capture::draws, state >= 1 && state <= 5) << state;
    if (arc_capture::draws) EXPECT_EQ(arc_capture::pose.windows_shown, state == 3 || state == 5) << state;
  }
  aim->state = 3;
  aim->controller_slot = -1;
  arc_capture::draws = 0;
  HorseAim_DrawArc(aim, nullptr);
  EXPECT_EQ(arc_capture::draws, 0);
}

}  // namespace horse_aim_test
