#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/ball/shot_choice/shot_request.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/clip_package.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace shot_request_test {
namespace {

class ShotRequest : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    shooter_ = Slot(Home(), 1);
    ASSERT_NE(shooter_, nullptr);
    d_ = static_cast<float>(Actor_GetAttackDirection(shooter_->team));
  }
  void TearDown() override {
    Ball_SetShotRequestSeams(nullptr);
    MATCH_TEST::TearDown();
  }
  void At(float depth) { Place(shooter_, 0.0f, d_ * (1274.445f - depth)); }
  // The stick pushed (magnitude m) `turn` off the direction to the basket.
  void Stick(int32_t turn, float m = 1.0f) {
    shooter_->controller->stick_angle = ((d_ > 0 ? 0 : 0x8000) + turn) & 0xffff;
    shooter_->controller->stick_magnitude = m;
  }
  GAME_ACTOR* shooter_ = nullptr;
  float d_ = 1.0f;
};

TEST_F(ShotRequest, TypeMasksByRequestTypeAndType35IsRefused) {
  const uint32_t masks[18] = {0x1,   0x2,     0x4,   0x1000, 0x2000, 0x4000, 0x8000, 0x10000, 0x80,
                              0x100, 0x200,   0x20000, 0x800, 0,      0x8,    0x10,   0x20,    0x40};
  for (int32_t t = 22; t <= 39; ++t) EXPECT_EQ(Ball_GetShotTypeMask(t, 0, 1u), masks[t - 22]) << t;
  EXPECT_EQ(Ball_GetShotTypeMask(36, 1, 2u), 2u);  // alternative bits keep the start value
  EXPECT_EQ(Ball_GetShotTypeMask(34, 1, 2u), 0x800u);
  for (int32_t t : {21, 40, 35}) EXPECT_EQ(Ball_GetShotTypeMask(t, 0, 1u), 0u) << t;
  At(300.0f);
  BALL_SHOT_REQUEST q{};
  q.type = 1234;
  EXPECT_EQ(Ball_FillShotRequest(&q, shooter_, 35, 0, 0), 0);
  EXPECT_EQ(q.type, 1234);
  EXPECT_EQ(Ball_FillShotRequest(&q, shooter_, 22, 0, 0), 1);
  EXPECT_EQ(q.type_mask, 0x1u);
  EXPECT_EQ(q.mirrored_type_mask, 0x2u);
  EXPECT_NEAR(q.distance_ft * q.scale, 300.0f * 0.0328084f, 1e-3f);
}

// Close in (under 365.76 cm) with the stick pushed more than 110 degrees
// away from the basket the request is the turn-away 0x40000, except for
// types 30, 31, 32 and 34.
TEST_F(ShotRequest, TheStickPushedAwayCloseInAsksForTheTurnAway) {
  const struct {
    float depth;
    int32_t turn;
    float magnitude;
    int32_t type;
    uint32_t mask;
  } rows[] = {{300.0f, 0x8000, 1.0f, 25, 0x40000u}, {300.0f, 20100, 1.0f, 22, 0x40000u},
              {300.0f, 19900, 1.0f, 22, 0x1u},      {300.0f, 0x8000, 0.4f, 22, 0x1u},
              {400.0f, 0x8000, 1.0f, 22, 0x1u},     {300.0f, 0x8000, 1.0f, 30, 0x80u},
              {300.0f, 0x8000, 1.0f, 31, 0x100u},   {300.0f, 0x8000, 1.0f, 32, 0x200u},
              {300.0f, 0x8000, 1.0f, 34, 0x800u},   {300.0f, 0x8000, 1.0f, 33, 0x40000u}};
  for (const auto& r : rows) {
    At(r.depth);
    Stick(r.turn, r.magnitude);
    BALL_SHOT_REQUEST q{};
    ASSERT_EQ(Ball_FillShotRequest(&q, shooter_, r.type, 0, 0), 1);
    EXPECT_EQ(q.type_mask, r.mask) << r.depth << " " << r.turn << " " << r.type;
  }
}

// The flag word always carries the defender bit, mirrored or not; the
// mirrored words swap the hand pairs; the flag argument asks 0x80000 of
// the special types only; the defender seam adds it to the required flags.
TEST_F(ShotRequest, FlagWordsAndTheirMirroredForms) {
  At(500.0f);
  Stick(0, 0.0f);
  BALL_SHOT_REQUEST q{};
  ASSERT_EQ(Ball_FillShotRequest(&q, shooter_, 25, 0, 1), 1);
  EXPECT_NE(q.flag_word & 0x4000000u, 0u);
  EXPECT_NE(q.mirrored_flag_word & 0x4000000u, 0u);
  EXPECT_NE(q.flag_word & 0x1880000u, 0u);
  EXPECT_EQ(q.required_flags & 0x80000u, 0x80000u);
  EXPECT_EQ(q.required_flags & 0x4000000u, 0u);
  EXPECT_NE(q.flag_word & 0x100000u, 0u);  // neither in stride nor moving
  EXPECT_NE(q.flag_word & 0x10000u, 0u);   // the lane not clear
  EXPECT_EQ((q.flag_word & 0x400u) != 0, (q.mirrored_flag_word & 0x800u) != 0);
  EXPECT_EQ(Ball_MirrorShotFlags(0x100u | 0x400u | 0x200000u | 0x800000u), 0x200u | 0x800u | 0x400000u | 0x1000000u);
  EXPECT_EQ(Ball_MirrorShotTypeMask(0x1u | 0x100u | 0x40000u), 0x2u | 0x200u | 0x40000u);
  ASSERT_EQ(Ball_FillShotRequest(&q, shooter_, 22, 0, 1), 1);
  EXPECT_EQ(q.required_flags & 0x80000u, 0u);
  BALL_SHOT_REQUEST_SEAMS s{};
  s.Ball_TestDefenderNearLine = [](GAME_ACTOR*, int32_t) { return 1; };
  s.Ball_IsDriveLaneClear = [](const GAME_ACTOR*) { return 1; };
  s.Anim_IsInStride = [](GAME_ACTOR*) { return 1; };
  Ball_SetShotRequestSeams(&s);
  ASSERT_EQ(Ball_FillShotRequest(&q, shooter_, 22, 0, 0), 1);
  EXPECT_NE(q.required_flags & 0x4000000u, 0u);
  EXPECT_EQ(q.flag_word & (0x8000u | 0x10000u | 0x100000u), 0x8000u);
  EXPECT_EQ(q.flag_word & 0x10u, 0x10u);
  EXPECT_EQ(q.required_flags & 0x10u, 0x10u);
}

// Outside a timed shot state the release has no grade.
TEST_F(ShotRequest, NoReleaseGradeOutsideAShotState) {
  EXPECT_EQ(Ball_GradeShotReleaseTiming(shooter_), 0);
  EXPECT_EQ(Ball_GradeShotReleaseTiming(nullptr), 0);
}

TEST(ShotRequestClasses, HeightClassByHeightAndWeight) {
  EXPECT_EQ(Ball_GetHeightClass(205.64f, 231.0f), 2);
  EXPECT_EQ(Ball_GetHeightClass(205.64f, 230.0f), 1);
  EXPECT_EQ(Ball_GetHeightClass(195.48f, 180.0f), 1);
  EXPECT_EQ(Ball_GetHeightClass(195.4f, 300.0f), 0);
}

// Rows answered by table: the special type masks fall back to the plain
// one in the common rows; own and appearance rows set the result flag.
const int32_t kRow = 7;
uint32_t g_match_mask = 0;
int32_t g_match_table = -1;
const void* Eval(GAME_ACTOR*, const BALL_SHOT_REQUEST* q, int32_t table) {
  return table == g_match_table && q->type_mask == g_match_mask ? &kRow : nullptr;
}
TEST_F(ShotRequest, TheSpecialTypesFallBackToThePlainJumpShotRows) {
  BALL_SHOT_REQUEST_SEAMS s{};
  s.Ball_EvalContactRows = Eval;
  Ball_SetShotRequestSeams(&s);
  const struct {
    uint32_t mask;
    int32_t table;
    uint32_t answers;
    int32_t found, flag;
    uint32_t mask_after;
  } rows[] = {{0x2000u, BALL_SHOT_ROWS_COMMON, 0x1000u, 1, 0, 0x1000u},
              {0x2000u, BALL_SHOT_ROWS_COMMON, 0x2000u, 1, 0, 0x2000u},
              {0x1u, BALL_SHOT_ROWS_COMMON, 0x1000u, 0, 0, 0x1u},
              {0x2000u, BALL_SHOT_ROWS_OWN, 0x2000u, 1, 1, 0x2000u},
              {0x2000u, BALL_SHOT_ROWS_APPEARANCE, 0x2000u, 1, 1, 0x2000u}};
  for (const auto& r : rows) {
    BALL_SHOT_REQUEST q{};
    q.type_mask = r.mask;
    g_match_mask = r.answers, g_match_table = r.table;
    BALL_SHOT_CHOICE result{};
    EXPECT_EQ(Ball_ChooseShotAnimation(shooter_, &q, &result) != nullptr, r.found == 1) << r.mask << " " << r.table;
    EXPECT_EQ(result.flag, r.flag);
    EXPECT_EQ(q.type_mask, r.mask_after);
  }
}

// The search's relaxed copy of alternative bit 0 is written back when it
// is the one that matched.
TEST_F(ShotRequest, ARelaxedRetryIsWrittenBack) {
  BALL_SHOT_REQUEST_SEAMS s{};
  s.Ball_EvalContactRows = [](GAME_ACTOR*, const BALL_SHOT_REQUEST* q, int32_t) -> const void* {
    return (q->required_flags & 0x800000u) && (q->mirrored_required_flags & 0x1000000u) ? &kRow : nullptr;
  };
  Ball_SetShotRequestSeams(&s);
  for (int32_t alt : {0, 1, 2}) {
    BALL_SHOT_REQUEST q{};
    q.alternative = alt;
    BALL_SHOT_CHOICE result{};
    EXPECT_EQ(Ball_SearchShotAnimations(shooter_, &q, &result), alt == 1 ? 1u : 0u) << alt;
    EXPECT_EQ(q.required_flags, alt == 1 ? 0x800000u : 0u) << alt;
  }
}

// No style row fits: row 0, style kind 26, shot kind 0. The rows shipped
// carry no name, so among fitting rows the pick is uniform.
TEST(ShotStyles, NoFittingRowGivesRowZeroAndFittingRowsAreDrawnUniformly) {
  EXPECT_EQ(Ball_PickShotStyle(0x80u, 0x80u, 0), 0);
  EXPECT_EQ(Ball_GetShotStyleRows()[0].style_kind, 26);
  EXPECT_EQ(Ball_GetShotKindForStyle(0, 0), 0);
  EXPECT_EQ(Ball_PickShotStyle(0x1u, 0x1u, 0), 1);
  Util_GetGameRandomGenerator().Seed(9);
  int32_t counts[BALL_SHOT_STYLE_ROWS] = {};
  for (int32_t i = 0; i < 3000; ++i) ++counts[Ball_PickShotStyle(0x40u, 0x40u, 0)];  // rows 2 and 3
  EXPECT_EQ(counts[2] + counts[3], 3000);
  EXPECT_NEAR(counts[2], 1500, 120);
  const struct {
    int32_t row, drive, kind;
  } kinds[] = {{1, 0, 1}, {2, 0, 3}, {5, 0, 3}, {6, 13, 6}, {6, 25, 6}, {6, 26, 7}, {6, 27, 8}, {6, 28, 9}};
  for (const auto& k : kinds) EXPECT_EQ(Ball_GetShotKindForStyle(k.row, k.drive), k.kind) << k.row << " " << k.drive;
}


// A running teaser's row decides before any table: the start time runs
// with the request's distance between the row's distances (clamped), the
// nearest opponent is the target, and the facing offset is the angle to
// the basket less the direction to the row's point from where the clip's
// root is at the start time (here 60 cm on along the facing).
TEST_F(ShotRequest, ATeasersRowDecidesItsStartTimeAndFacing) {
  constexpr uint32_t kTeaserShot = 0x7ea5e001u;
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (size_t k = 0; k < d.root_keys.size(); ++k) d.root_keys[k].z = 150.0f * static_cast<float>(k) / 30.0f;
  default_clips_fixture::LOADED_CLIPS clips(clip_package::Build({{kTeaserShot, d}}));
  static BALL_TEASER_SHOT_ROW g_row;
  g_row = {{kTeaserShot, {}}, {ANIM_NO_ANIMATION_HASH, {}}, {200.0f, 400.0f}, {0.2f, 0.6f}, {300.0f, 0.0f, 0.0f, 1.0f}};
  static int32_t g_evaluated = 0;
  g_evaluated = 0;
  BALL_SHOT_REQUEST_SEAMS s{};
  s.Presentation_GetTeaserShotRow = []() -> const BALL_TEASER_SHOT_ROW* { return &g_row; };
  s.Ball_EvalContactRows = [](GAME_ACTOR*, const BALL_SHOT_REQUEST*, int32_t) -> const void* {
    ++g_evaluated;
    return nullptr;
  };
  Ball_SetShotRequestSeams(&s);
  Place(shooter_, 0.0f, 0.0f);
  GAME_ACTOR* near = Slot(Away(), 3);
  int32_t i = 0;
  for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a), ++i)
    Place(a, a == near ? 50.0f : 800.0f, a == near ? 0.0f : 100.0f * static_cast<float>(i));
  const struct {
    float cm;
    float start;
  } rows[] = {{100.0f, 0.2f}, {300.0f, 0.4f}, {500.0f, 0.6f}};
  for (const auto& r : rows) {
    BALL_SHOT_REQUEST q{};
    q.scale = 1.0f;
    q.distance_ft = r.cm / 30.48f;
    q.facing = 0;  // toward +z
    q.angle_to_basket = 0x1000;
    BALL_SHOT_CHOICE c{};
    ASSERT_EQ(Ball_ChooseShotAnimation(shooter_, &q, &c), &g_row);
    EXPECT_NEAR(c.start_time, r.start, 1e-4f) << r.cm;
    EXPECT_EQ(c.target, near);
    EXPECT_EQ(c.animation, default_clips_fixture::LOADED_CLIPS::Clip(kTeaserShot));
    // The root is 150 cm/s x start on along +z: the point (300, 0) from there.
    const float z = 150.0f * r.start;
    const int32_t direction = static_cast<int32_t>(std::lround(std::atan2(300.0, -z) * 32768.0 / M_PI));
    EXPECT_NEAR(c.facing_offset, static_cast<int16_t>(static_cast<uint16_t>(0x1000 - direction)), 2) << r.cm;
  }
  EXPECT_EQ(g_evaluated, 0) << "no table was searched";
}

}  // namespace
}  // namespace shot_request_test
