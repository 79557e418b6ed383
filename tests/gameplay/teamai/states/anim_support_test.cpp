#include "gameplay/teamai/states/anim_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gameplay/ball/physics/ball_gravity.h"
#include "gameplay/ball/physics/pass_flight.h"
#include "gameplay/teamai/geometry/range_bags.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace anim_support_test {

using match_fixture::MATCH_TEST;

constexpr float kFrame = 1.0f / 60.0f;

class ANIM_SUPPORT_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) Place(a, 700.0f, -1400.0f);
  }
};

// A home runner from the origin up +z; one away opponent at a lateral
// offset x and a distance v along the path.
struct OPENNESS_CASE {
  const char* what;
  float path, x, v, expected;
};

TEST_F(ANIM_SUPPORT_TEST, PathOpennessChargesOpponentsByNearnessDistanceAndFade) {
  const OPENNESS_CASE cases[] = {
      {"nobody in the way", 400.0f, 700.0f, -1400.0f, 1.0f},
      {"200 cm ahead is within the runner's clear zone", 400.0f, 0.0f, 200.0f, 1.0f},
      {"on the path at its end, 400 cm out", 400.0f, 0.0f, 400.0f, 1.0f - (400.0f - 243.84f) / 243.84f},
      {"on the path 500 cm out: the full curve value", 500.0f, 0.0f, 500.0f, 0.0f},
      {"152.4 cm to the side costs nothing", 500.0f, 152.4f, 500.0f, 1.0f},
      {"91.44 cm to the side costs half", 500.0f, 91.44f, 500.0f, 0.5f},
      {"61 cm past the end fades to half", 500.0f, 0.0f, 560.96f, 0.5f},
      {"a short path weighs nothing (curve 0 at 152.4 cm)", 152.4f, 0.0f, 152.4f, 1.0f},
      {"a path of no length is open", 0.0f, 0.0f, 0.0f, 1.0f},
      {"behind the runner", 500.0f, 0.0f, -10.0f, 1.0f},
  };
  GAME_ACTOR* runner = Slot(Home(), 1);
  GAME_ACTOR* opponent = Slot(Away(), 1);
  for (const OPENNESS_CASE& c : cases) {
    Place(runner, 0.0f, 0.0f);
    Place(opponent, c.x, c.v);
    const float target[4] = {0.0f, 0.0f, c.path, 1.0f};
    EXPECT_NEAR(TeamAI_ScorePathOpenness(runner, target), c.expected, 1e-4f) << c.what;
  }
  // A team-mate in the way costs nothing.
  Place(opponent, 700.0f, -1400.0f);
  Place(Slot(Home(), 2), 0.0f, 500.0f);
  const float target[4] = {0.0f, 0.0f, 500.0f, 1.0f};
  EXPECT_FLOAT_EQ(TeamAI_ScorePathOpenness(runner, target), 1.0f);
}

// One user-driven handler's stick, one frame at a time.
class STICK_GESTURE_TEST : public ANIM_SUPPORT_TEST {
 protected:
  void SetUp() override {
    ANIM_SUPPORT_TEST::SetUp();
    handler_ = Slot(Home(), 1);
    handler_->controller->user_slot = 0;
    handler_->controller->assist_flags = 0;
    gesture_ = {};
    gesture_.detector = 3;
    GameTimer_InitRoot();
  }
  void TearDown() override {
    GameTimer_DetachRoot();
    GameType_SetRuleWord(2, 0);
    ANIM_SUPPORT_TEST::TearDown();
  }
  void Frame(float magnitude, int32_t angle) {
    GameTimer_StepRoot(kFrame);
    handler_->controller->stick_magnitude = magnitude;
    handler_->controller->stick_angle = angle;
    TeamAI_UpdateStickGesture(handler_, &gesture_);
  }
  GAME_ACTOR* handler_ = nullptr;
  STICK_GESTURE gesture_{};
};

TEST_F(STICK_GESTURE_TEST, AFastTurnAtFullStickStartsARotationAndASlowOneEndsIt) {
  struct TURN_CASE {
    int32_t turn;
    int32_t state;
  };
  // 45 degrees in a frame starts it; 90 degrees is one whole quarter: not
  // a rotation, whatever the speed; 1 degree is too slow.
  for (const TURN_CASE& c : {TURN_CASE{0x2000, STICK_GESTURE_ROTATION}, TURN_CASE{0x4000, STICK_GESTURE_IDLE},
                             TURN_CASE{182, STICK_GESTURE_IDLE}}) {
    gesture_ = {};
    gesture_.detector = 3;
    Frame(0.9f, 0);
    Frame(0.9f, c.turn);
    EXPECT_EQ(gesture_.state, c.state) << "turn " << c.turn;
  }
  EXPECT_EQ(gesture_.rotation, 0);

  gesture_ = {};
  gesture_.detector = 3;
  Frame(0.9f, 0);
  Frame(0.9f, 0x2000);
  ASSERT_EQ(gesture_.state, STICK_GESTURE_ROTATION);
  EXPECT_EQ(gesture_.rotation, 0x2000);
  Frame(0.9f, 0x2000 + 4096);  // 245760 units a second: fast, kept without a sample
  EXPECT_EQ(gesture_.state, STICK_GESTURE_ROTATION);
  EXPECT_EQ(gesture_.samples, 0);
  Frame(0.9f, 0x3000 + 600);  // 36000 units a second: a slow sample, kept
  EXPECT_EQ(gesture_.state, STICK_GESTURE_ROTATION);
  EXPECT_EQ(gesture_.samples, 1);
  Frame(0.9f, 0x3000 + 700);  // 6000 units a second, below 9102: ends it
  EXPECT_EQ(gesture_.state, STICK_GESTURE_IDLE);
  EXPECT_EQ(gesture_.rotation, 0);
}

TEST_F(STICK_GESTURE_TEST, TapsFlicksAndWhoIsHeard) {
  // Taps-only detector: a push from rest to mid stick, back to idle after 0.085 s.
  gesture_.detector = 0;
  Frame(0.0f, 0);
  Frame(0.3f, 0);
  EXPECT_EQ(gesture_.state, STICK_GESTURE_TAP);
  for (int32_t i = 0; i < 6; ++i) Frame(0.3f, 0);
  EXPECT_EQ(gesture_.state, STICK_GESTURE_IDLE);
  // Flick: a full stick dropping through 0.6; the taps-only detector never flicks.
  for (int32_t detector : {3, 0}) {
    gesture_ = {};
    gesture_.detector = detector;
    Frame(0.9f, 0);
    Frame(0.2f, 0);
    EXPECT_EQ(gesture_.state, detector >= 3 ? STICK_GESTURE_FLICK : STICK_GESTURE_IDLE) << detector;
  }
  // A computer-controlled handler stays idle.
  gesture_ = {};
  gesture_.detector = 3;
  handler_->controller->user_slot = -1;
  Frame(0.9f, 0);
  Frame(0.9f, 0x2000);
  EXPECT_EQ(gesture_.state, STICK_GESTURE_IDLE);
}

TEST_F(ANIM_SUPPORT_TEST, RangeBagsDrawWithoutReplacementAndRefillOnTheTwentiethDraw) {
  Util_GetGameRandomGenerator().Seed(77);
  TeamAI_ResetRangeBinTables();
  const TEAMAI_RANGE_BAG* bag = TeamAI_GetRangeBag(0);
  const TEAMAI_RANGE_BAG start = *bag;
  bool drawn[TEAMAI_RANGE_BAG_SIZE] = {};
  for (int32_t i = 0; i < TEAMAI_RANGE_BAG_SIZE; ++i) {
    const float v = TeamAI_DrawFromRangeBag(0);
    int32_t hit = -1;
    for (int32_t r = 0; r < TEAMAI_RANGE_BAG_SIZE; ++r)
      if (v >= start.ranges[r][0] && v <= start.ranges[r][1] && !drawn[r]) hit = r;
    ASSERT_GE(hit, 0) << "draw " << i << " gave " << v << " from no range left";
    drawn[hit] = true;
    EXPECT_EQ(bag->remaining, i == TEAMAI_RANGE_BAG_SIZE - 1 ? TEAMAI_RANGE_BAG_SIZE : TEAMAI_RANGE_BAG_SIZE - 1 - i);
  }
  EXPECT_EQ(TeamAI_GetRangeBag(1)->remaining, TEAMAI_RANGE_BAG_SIZE) << "the other bag is untouched";
}

TEST_F(ANIM_SUPPORT_TEST, ABagDrawnBeforeTheResetIsResetFirst) {
  TEAMAI_RANGE_BAG* bag = TeamAI_GetRangeBag(1);
  *bag = {};
  const float v = TeamAI_DrawFromRangeBag(1);
  EXPECT_GE(v, 0.0f);
  EXPECT_LE(v, 0.94f);
  EXPECT_EQ(bag->remaining, TEAMAI_RANGE_BAG_SIZE - 1);
}

// The set's tables: plain reference rows and a last table of longer rows
// whose own words stay as they are. Unnamed cells (0, the no-animation
// hash) and names nowhere loaded resolve to none, whatever they held.
TEST_F(ANIM_SUPPORT_TEST, AnimTablesResolveEveryRowByTheReferenceRule) {
  default_clips_fixture::LOADED_CLIPS clips;
  const ANIM_CLIP* look = clips.Clip(ANIM_CLIP_IDLE_LOOK);
  ASSERT_NE(look, nullptr);
  const KZPTR32<ANIM_CLIP> stale = KZPTR32<ANIM_CLIP>::FromOffset(0x40u);
  ANIM_REF plain[4] = {{ANIM_CLIP_IDLE_LOOK, {}}, {0u, stale}, {0x135e11fbu, stale}, {0x0badf00du, stale}};
  struct LONG_ROW {
    ANIM_REF ref;
    uint32_t words[2];
  } longer[2] = {{{ANIM_CLIP_IDLE_SHIFT, {}}, {7u, 8u}}, {{0u, stale}, {9u, 10u}}};
  TEAMAI_ANIM_TABLE set[TEAMAI_ANIM_SET_TABLES] = {};
  set[0] = {plain, 4, sizeof(ANIM_REF)};
  set[TEAMAI_ANIM_SET_TABLES - 1] = {longer, 2, sizeof(LONG_ROW)};
  TeamAI_ResolveAnimTables(set, TEAMAI_ANIM_SET_TABLES);
  EXPECT_EQ(plain[0].animation.get(), look);
  for (int32_t i = 1; i < 4; ++i) EXPECT_EQ(plain[i].animation.get(), nullptr) << std::hex << plain[i].name_hash;
  EXPECT_EQ(longer[0].ref.animation.get(), clips.Clip(ANIM_CLIP_IDLE_SHIFT));
  EXPECT_EQ(longer[1].ref.animation.get(), nullptr);
  EXPECT_EQ(longer[0].words[0], 7u);
  EXPECT_EQ(longer[1].words[1], 10u) << "the row's own words untouched";
}

TEST_F(ANIM_SUPPORT_TEST, OutsideABlockThereIsNoBlockHand) {
  EXPECT_EQ(TeamAI_GetBlockHandSide(Slot(Away(), 2)), 2);
  EXPECT_EQ(TeamAI_GetBlockHandSide(nullptr), 2);
}

// A ball dropped from 300 cm comes down through 150 cm after
// sqrt(150 / 463.296) s; the catch row's time is 0.6 s, the path starts
// 0.1 s into the catch.
TEST(CatchFit, TheCatchTimeFitsTheFallWithinThePlaybackRates) {
  BALL_FLIGHT path{};
  path.start[1] = 300.0f;
  path.start[3] = 1.0f;
  path.gravity = BALL_GRAVITY;
  const float fall150 = std::sqrt(150.0f / (-0.5f * BALL_GRAVITY));
  const float fall145 = std::sqrt(155.0f / (-0.5f * BALL_GRAVITY));
  struct CASE {
    const char* what;
    float rates[2];
    uint32_t flags;
    float t0;
    int32_t result;
    float time;
  };
  const float t = 0.1f + fall150;
  const CASE cases[] = {
      {"inside the rates", {0.8f, 1.25f}, 0, 0.1f, 1, t},
      {"too late: the slowest rate's bound", {1.0f, 1.1f}, 0, 0.1f, 0, 0.6f},
      {"too early: the lower solve fits", {0.6f / 0.7f, 0.6f / (t + 0.002f)}, 0, 0.1f, 0, 0.1f + fall145},
      {"too early, one solve only", {0.6f / 0.7f, 0.6f / (t + 0.002f)}, TEAMAI_CATCH_ONE_SOLVE, 0.1f, 0, t + 0.002f},
      {"already past the catch time", {0.8f, 1.25f}, 0, 0.7f, 1, 0.6f},
  };
  for (const CASE& k : cases) {
    const TEAMAI_CATCH_FIT_ROW row = {0.6f, 150.0f, k.flags};
    float point[4] = {};
    float time = 0.0f;
    EXPECT_EQ(TeamAI_FitCatchToPath(&row, k.rates, nullptr, &path, k.t0, 10.0f, point, &time), k.result) << k.what;
    EXPECT_NEAR(time, k.time, 1e-4f) << k.what;
    float expected[4];
    Ball_GetFlightPoint(&path, k.t0 >= 0.6f ? 0.0f : time - k.t0, expected);
    EXPECT_NEAR(point[1], expected[1], 1e-3f) << k.what;
  }
}

struct HANDED_FIT {
  const GAME_ACTOR* actor;
  float point_y, time, distance;
  int32_t fits, calls;
};
HANDED_FIT g_handed;

// The distance to the fitted point, handed to the catch choice only on the
// first request flag; the second works out the heading to the point.
TEST_F(ANIM_SUPPORT_TEST, TheFitsDistanceReachesTheCatchChoiceOnlyWhenAskedFor) {
  GAME_ACTOR* a = Slot(Home(), 1);
  a->physics->position[0] = 0.0f;
  a->physics->position[2] = 0.0f;
  BALL_FLIGHT path{};
  path.start[0] = 300.0f;
  path.start[1] = 300.0f;
  path.start[2] = 400.0f;
  path.start[3] = 1.0f;
  path.gravity = BALL_GRAVITY;
  const TEAMAI_CATCH_FIT_ROW row = {0.6f, 150.0f, 0};
  const float rates[2] = {0.5f, 2.0f};
  TeamAI_SetCatchChoice([](const GAME_ACTOR* actor, const TEAMAI_CATCH_FIT_ROW*, const float point[4], float time,
                           int32_t fits, float distance) {
    g_handed = {actor, point[1], time, distance, fits, g_handed.calls + 1};
  });
  for (int32_t to_choice : {0, 1}) {
    g_handed = {};
    float point[4] = {};
    float time = 0.0f;
    int32_t heading = -1;
    const float d = TeamAI_FitCatchAndDistance(&row, rates, a, &path, 0.1f, 10.0f, point, &time, to_choice,
                                               to_choice ? &heading : nullptr);
    EXPECT_NEAR(d, 500.0f, 1e-3f) << to_choice;
    EXPECT_EQ(g_handed.calls, to_choice);
    EXPECT_EQ(heading, to_choice ? TeamAI_GetFlatAngleToPoint(a, point) : -1);
    if (!to_choice) continue;
    EXPECT_EQ(g_handed.actor, a);
    EXPECT_EQ(g_handed.fits, 1);
    EXPECT_FLOAT_EQ(g_handed.distance, d);
    EXPECT_FLOAT_EQ(g_handed.time, time);
    EXPECT_NEAR(g_handed.point_y, 150.0f, 0.5f);
  }
  TeamAI_SetCatchChoice(nullptr);
}

// The evaluation keeps the row of the lowest catch time it is shown.
void KeepEarliest(TEAMAI_CATCH_CHOOSER* s, const TEAMAI_CATCH_TABLE_ROW* row) {
  if (!s->chosen || row->fit.catch_time < s->best) {
    s->chosen = row;
    s->best = row->fit.catch_time;
  }
}

TEST_F(ANIM_SUPPORT_TEST, TheCatchScanSkipsRowsByOwnerFlagsLevelAndCoolDown) {
  GameTimer_InitRoot();
  for (int32_t i = 0; i < 100; ++i) GameTimer_StepRoot(1.0f / 60.0f);
  const int32_t now = GameTimer_GetStepCount();
  TeamAI_SetCatchEvaluation(KeepEarliest);
  TEAMAI_CATCH_TABLE_ROW rows[5] = {
      {1, 0x3, 0, -1000, {0.1f, 0, 0}},   // exclusive: only for callers without their own
      {0, 0x2, 0, -1000, {0.2f, 0, 0}},   // flags do not match
      {0, 0x3, 5, -1000, {0.3f, 0, 0}},   // level too high
      {0, 0x3, 0, now - 10, {0.4f, 0, 0}},  // used 10 frames ago
      {0, 0x7, 0, -1000, {0.5f, 0, 0}},
  };
  struct CASE {
    int32_t exclusive, level, cool_down;
    int32_t chosen;
  };
  for (const CASE& k : {CASE{0, 0, 30, 0}, CASE{1, 0, 30, 4}, CASE{1, 5, 30, 2}, CASE{1, 0, 10, 3}}) {
    TEAMAI_CATCH_TABLE_ROW copy[5];
    std::memcpy(copy, rows, sizeof rows);
    TEAMAI_CATCH_CHOOSER s{};
    const TEAMAI_CATCH_TABLE_ROW* r = TeamAI_ScanCatchTable(&s, copy, 5, k.exclusive, 0x3, 0x3, k.level, k.cool_down, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r - copy, k.chosen) << k.exclusive << " " << k.level << " " << k.cool_down;
    EXPECT_EQ(copy[k.chosen].last_used_frame, now) << "the chosen row is stamped";
  }
  // With the keep flag the stamp stays; without an evaluation nothing is chosen.
  TEAMAI_CATCH_CHOOSER s{};
  EXPECT_EQ(TeamAI_ScanCatchTable(&s, rows, 5, 0, 0x3, 0x3, 0, 30, 1), &rows[0]);
  EXPECT_EQ(rows[0].last_used_frame, -1000);
  TeamAI_SetCatchEvaluation(nullptr);
  TEAMAI_CATCH_CHOOSER none{};
  EXPECT_EQ(TeamAI_ScanCatchTable(&none, rows, 5, 0, 0x3, 0x3, 0, 30, 0), nullptr);
  GameTimer_DetachRoot();
}

}  // namespace anim_support_test
