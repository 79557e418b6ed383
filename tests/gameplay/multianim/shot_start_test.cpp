#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/multianim/multianim_seams.h"
#include "gameplay/multianim/shot_start.h"
#include "gameplay/multianim/shot_timing.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace shot_start_test {
namespace {

using match_fixture::MATCH_TEST;

int32_t g_picks = 0;
int32_t g_have_pick = 0;
int32_t g_stick_side = 0;
int32_t Pick(GAME_ACTOR*, int32_t, MULTIANIM_SIGNATURE_PICK* out) {
  ++g_picks;
  if (!g_have_pick) return 0;
  *out = MULTIANIM_SIGNATURE_PICK{};
  out->angles_deg[0] = 10.0f;
  return 1;
}

class ShotStart : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    g_picks = 0, g_have_pick = 0, g_stick_side = 0;
    MULTIANIM_SEAMS s{};
    s.Ball_PickSignatureAnimation = Pick;
    s.Player_GetStickSide = [](const GAME_ACTOR*) { return g_stick_side; };
    MultiAnim_SetSeams(&s);
    shooter_ = Slot(Home(), 1);
    ASSERT_NE(shooter_, nullptr);
    Ball_SetHolder(Ball_GetCurrentBall(), shooter_);
    d_ = static_cast<float>(Actor_GetAttackDirection(shooter_->team));
    shooter_->controller->user_slot = -1;
  }
  void TearDown() override {
    MultiAnim_SetSeams(nullptr);
    MATCH_TEST::TearDown();
  }
  // x across the court, depth in front of the attacked basket.
  void At(float x, float depth) { Place(shooter_, x, d_ * (1274.445f - depth)); }
  // The stick turned by `turn` from the line to the basket.
  void StickOff(int32_t turn) {
    const float dx = -shooter_->physics->position[0], dz = d_ * 1274.445f - shooter_->physics->position[2];
    shooter_->controller->stick_angle = (static_cast<int32_t>(std::lround(std::atan2(dx, dz) * 32768.0 / M_PI)) + turn) & 0xffff;
  }
  GAME_ACTOR* shooter_ = nullptr;
  float d_ = 1.0f;
};

TEST_F(ShotStart, Move18NeverShoots) {
  At(0.0f, 600.0f);
  g_have_pick = 1;
  const ANIM_STATE_DESC* before = shooter_->anim_state->desc;
  EXPECT_EQ(MultiAnim_StartShot(18, shooter_, 0), 0);
  EXPECT_EQ(shooter_->anim_state->desc, before);
  EXPECT_EQ(g_picks, 0);
}

// Move 44 far out is type 4; close in, the stick's side picks 2 or 3.
TEST_F(ShotStart, Move44TypesByDistanceAndStick) {
  const struct {
    float depth;
    int32_t stick_turn;
    int32_t type;
  } rows[] = {{200.0f, 1000, 4}, {200.0f, -1000, 4}, {150.0f, 1000, 2}, {150.0f, -1000, 3}, {150.0f, 0, 3}};
  for (const auto& r : rows) {
    At(0.0f, r.depth);
    StickOff(r.stick_turn);
    EXPECT_EQ(MultiAnim_GetShotType(shooter_, 44), r.type) << r.depth << " " << r.stick_turn;
  }
  EXPECT_EQ(MultiAnim_GetShotType(shooter_, 45), 5);
  EXPECT_EQ(MultiAnim_GetShotType(shooter_, 46), 6);
  EXPECT_EQ(MultiAnim_GetShotType(shooter_, 18), -1);
}

// From a wide angle close in, one side of the basket turns each hand's
// close shot into a layup; the other side and a centred shot do not.
TEST_F(ShotStart, AWideCloseShotOnOneSideOnlyIsALayup) {
  for (int32_t type : {0, 1, 2, 3}) {
    At(180.0f, 100.0f);
    const int32_t right = MultiAnim_IsSideLayup(type, shooter_);
    At(-180.0f, 100.0f);
    const int32_t left = MultiAnim_IsSideLayup(type, shooter_);
    EXPECT_EQ(right + left, 1) << type;
    At(40.0f, 100.0f);
    EXPECT_EQ(MultiAnim_IsSideLayup(type, shooter_), 0) << type;
    At(300.0f, 100.0f);  // beyond 274.32
    EXPECT_EQ(MultiAnim_IsSideLayup(type, shooter_), 0) << type;
  }
  EXPECT_EQ(MultiAnim_IsSideLayup(4, shooter_), 0);
}

TEST_F(ShotStart, ALayupStartsNoShotStateAndTheStickSidePicksTheMove) {
  g_have_pick = 1;
  int32_t started = 0;
  for (int32_t side : {0, 1}) {
    g_stick_side = side;
    for (float x : {180.0f, -180.0f}) {
      At(x, 100.0f);
      if (!MultiAnim_IsSideLayup(MultiAnim_GetShotType(shooter_, 42), shooter_)) continue;
      ASSERT_EQ(MultiAnim_StartShot(42, shooter_, 0), 1);
      EXPECT_NE(shooter_->anim_state->desc, &MULTIANIM_STATE_SHOT);
      EXPECT_EQ(shooter_->controller->requested_move, side ? 22 : 23);
      EXPECT_EQ(g_picks, 0);
      ++started;
    }
  }
  EXPECT_EQ(started, 2);
}

TEST_F(ShotStart, WithoutASignatureEntryNoShotStartsAndWithOneTheShotStateRuns) {
  At(0.0f, 600.0f);
  EXPECT_EQ(MultiAnim_StartShot(42, shooter_, 0), 0);
  EXPECT_NE(shooter_->anim_state->desc, &MULTIANIM_STATE_SHOT);
  g_have_pick = 1;
  ASSERT_EQ(MultiAnim_StartShot(42, shooter_, 0), 1);
  EXPECT_EQ(shooter_->anim_state->desc, &MULTIANIM_STATE_SHOT);
  const MULTIANIM_SHOT_STATE_WORDS* w = MultiAnim_GetShotStateWords(shooter_);
  EXPECT_LE(w->shot_type, 1);
  EXPECT_EQ(w->jump_kind, 5);
  EXPECT_EQ(w->angles[0], 1820);
  EXPECT_NE(shooter_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
}

TEST(ShotTiming, TheWeightRampsOverTheLastFourTenthsOfTheWindow) {
  const struct {
    float end, t, weight;
  } rows[] = {{0.3f, 0.0f, 0.0f}, {0.3f, 0.15f, 0.5f}, {0.3f, 0.3f, 1.0f}, {1.0f, 0.6f, 0.0f},
              {1.0f, 0.8f, 0.5f}, {1.0f, 0.3f, 0.0f}, {0.0f, 0.0f, 1.0f}, {-0.2f, 0.1f, 1.0f}};
  for (const auto& r : rows) {
    MULTIANIM_SHOT_TIMING rec{};
    rec.window_end = r.end;
    rec.time = r.t;
    float w = -1.0f;
    MultiAnim_EvalShotRelease(&rec, 0, nullptr, &w);
    EXPECT_NEAR(w, r.weight, 1e-5f) << r.end << " " << r.t;
  }
}

TEST(ShotTiming, AHeldShotReleasesAtTheWindowEndAndAUserReleaseAfterIt) {
  MULTIANIM_SHOT_TIMING rec{};
  rec.release_state = SHOT_RELEASE_HELD;
  rec.window_end = 0.5f;
  rec.time = 0.2f;
  EXPECT_EQ(MultiAnim_EvalShotRelease(&rec, 1, nullptr, nullptr), SHOT_RELEASE_RELEASED);
  EXPECT_EQ(rec.release_state, SHOT_RELEASE_HELD);
  rec.time = 0.5f;
  MultiAnim_EvalShotRelease(&rec, 0, nullptr, nullptr);
  EXPECT_EQ(rec.release_state, SHOT_RELEASE_RELEASED);
  EXPECT_EQ(MultiAnim_EvalShotRelease(&rec, 1, nullptr, nullptr), 1);
  EXPECT_EQ(rec.release_state, SHOT_RELEASE_BY_USER);
}

TEST(ShotTiming, TheSignatureTurnIsMirroredForALeftHanderAndTheJumpShotKindsGate) {
  EXPECT_EQ(MultiAnim_GetSignatureHeading(10.0f, 0, 0, 0, 0x1000), 0x1000 + 1820);
  EXPECT_EQ(MultiAnim_GetSignatureHeading(10.0f, 0, 0, 1, 0x1000), 0x1000 - 1820);
  EXPECT_EQ(MultiAnim_GetSignatureHeading(10.0f, 100, 20, 1, 0), (-(1820 - 100 + 20)) & 0xffff);
  for (int32_t kind = 0; kind < 11; ++kind) {
    const int32_t takes = kind == 0 || kind == 1 || (kind >= 5 && kind <= 9);
    EXPECT_EQ(MultiAnim_GetJumpShotTurn(kind, 10.0f, 20), takes ? 1800 : 0) << kind;
  }
}

TEST(ShotTiming, TheReleaseEventIsTheFirstOfItsFourIds) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = {{5, 0.1f, {}}, {0x1d, 0.4f, {}}, {0x13, 0.6f, {}}};
  clip_fixture::WINDOW_CLIP a(d);
  CLIP_DESCRIPTION none = clip_fixture::Plain(31);
  none.events = {{5, 0.1f, {}}};
  clip_fixture::WINDOW_CLIP b(none);
  ASSERT_NE(MultiAnim_FindReleaseEvent(a.Clip()), nullptr);
  EXPECT_EQ(MultiAnim_FindReleaseEvent(a.Clip())->id, 0x1d);
  EXPECT_FLOAT_EQ(MultiAnim_GetReleaseEventTime(a.Clip()), 0.4f);
  EXPECT_EQ(MultiAnim_FindReleaseEvent(b.Clip()), nullptr);
  EXPECT_EQ(MultiAnim_GetReleaseEventTime(b.Clip()), 0.0f);
  MULTIANIM_SHOT_TIMING rec{};
  MultiAnim_FillShotTiming(&rec, a.Clip(), b.Clip());
  EXPECT_EQ(rec.valid, 1);
  EXPECT_EQ(rec.event_kind, 0x1d);
  EXPECT_FLOAT_EQ(rec.release_time, 0.4f);  // the second has none: the first's
  EXPECT_FLOAT_EQ(rec.length, 1.0f);
}

}  // namespace
}  // namespace shot_start_test
