/*
 * Checks the rules by which a player gathers a ball, from single rule functions up to a whole
 * gather. The rule tests pass records and bare numbers and need no match. The fixture tests run in
 * a stepped match with one home player at the origin and the current ball released from its
 * holder, and they rely on the clock, game state and ball state that the setup leaves. The last
 * test carries a record through start, contact plan and exit.
 */
#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/multianim/ball_gather.h"
#include "gameplay/multianim/multianim_seams.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace ball_gather_test {
namespace {

using match_fixture::MATCH_TEST;

TEST(BallGatherRules, LeadTimesOfAContactAtOneSecond) {
  BALL_GATHER_RECORD r{};
  r.key_time = 1.0f;
  r.window_start = 0.5f;
  float t[BALL_GATHER_LEAD_TIMES] = {};
  ASSERT_EQ(MultiAnim_GetGatherLeadTimes(&r, nullptr, t, 1.0f), 5);
  // Five even steps of 0.0625 run from no lead to the longest one, so the last entry shows the
  // bound.
  const float expected[] = {0.0f, 0.0625f, 0.125f, 0.1875f, 0.25f};
  for (int32_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(t[i], expected[i]) << i;
  r.window_start = ROOT_RECORD_NO_TIME;  // no window: the contact bounds the lead
  r.key_time = 2.0f;
  r.flags = ROOT_RECORD_STEP_SAMPLES;  // capped at 0.9
  ASSERT_EQ(MultiAnim_GetGatherLeadTimes(&r, nullptr, t, 1.0f), 5);
  EXPECT_FLOAT_EQ(t[4], 0.9f);
}

// Score decides only between sides of equal phase, and the lower one wins: 1 replaces 2 but 3 does
// not. Across phases the match decides, so a matched 5 replaces a mismatched 2, while a mismatched
// 1 leaves a matched 2 in place. In the last row the best is the largest float and flagged
// mismatched, so even a mismatched first side is taken.
TEST(BallGatherRules, APhaseMatchedSideReplacesAMismatchedBestNeverTheReverse) {
  const struct {
    float score;
    int32_t mismatched;
    float best;
    int32_t best_mismatched;
    int32_t accept;
  } rows[] = {{5.0f, 0, 2.0f, 1, 1}, {1.0f, 1, 2.0f, 0, 0}, {1.0f, 0, 2.0f, 0, 1}, {3.0f, 0, 2.0f, 0, 0},
              {1.0f, 1, 2.0f, 1, 1}, {3.0f, 1, 2.0f, 1, 0}, {9.0f, 1, 3.4028235e38f, 1, 1}};
  for (const auto& r : rows)
    EXPECT_EQ(MultiAnim_AcceptGatherSide(r.score, r.mismatched, r.best, r.best_mismatched), r.accept)
        << r.score << " " << r.mismatched;
}

TEST(BallGatherRules, AContactFortyCentimetresOffNeedsTheWindow) {
  BALL_GATHER_RECORD r{};
  r.window_start = 0.4f;
  r.window_end = 0.6f;
  EXPECT_LT(MultiAnim_GetGatherHeightTolerance(&r, 0.3f), 40.0f);
  EXPECT_LT(MultiAnim_GetGatherHeightTolerance(&r, 0.4f), 40.0f);  // the window's ends are outside
  EXPECT_GT(MultiAnim_GetGatherHeightTolerance(&r, 0.5f), 40.0f);
}

// The rows fit a straight ramp around the contact at 1.0, 0.3 wide on either side: at 0.85 the
// weight is 1 - 0.15 / 0.3 = 0.5.
TEST(BallGatherRules, TheHandsReachOverTheLastThreeTenthsAndLetGoAfter) {
  const struct {
    float t, weight;
    int32_t mode;
  } rows[] = {{0.5f, 0.0f, 0}, {0.85f, 0.5f, 2}, {1.0f, 1.0f, 3}, {1.15f, 0.5f, 2}, {1.35f, 0.0f, 0}};
  for (const auto& r : rows) {
    // No row expects -1, so a call that leaves the mode unwritten fails.
    int32_t mode = -1;
    EXPECT_NEAR(MultiAnim_GetGatherHandWeight(r.t, 1.0f, 1.0f, 2.0f, &mode), r.weight, 1e-4f) << r.t;
    EXPECT_EQ(mode, r.mode) << r.t;
  }
}

class BallGather : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    StartStepped();
    GameTimer_SetRootSeconds(20.0f);
    GameType_SetState(GAMETYPE_STATE_LIVE);
    a_ = Slot(Home(), 3);
    Place(a_, 0.0f, 0.0f);
    a_->physics->facing = 0;
    ball_ = Ball_GetCurrentBall();
    Ball_ReleaseFromHolder(ball_, 7);
    // Ten seconds behind the root clock, so the ball does not count as just released; 19.8 would
    // leave an age of only 0.2 s.
    ball_->state_time = 10.0f;
  }
  void TearDown() override {
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  void BallAt(float x, float y, float z) {
    ball_->position[0] = x, ball_->position[1] = y, ball_->position[2] = z;
  }
  GAME_ACTOR* a_ = nullptr;
  GAME_BALL* ball_ = nullptr;
};

// Both states are needed for 1.0: the second row changes only the ball's state and the last two
// only the game's, and each drops to 0.95.
TEST_F(BallGather, FullSpeedOnlyInLivePlayWithTheBallOutOfPlay) {
  const struct {
    int32_t game_state, ball_state;
    float scale;
  } rows[] = {{10, 8, 1.0f}, {10, 7, 0.95f}, {8, 8, 0.95f}, {14, 8, 0.95f}};
  for (const auto& r : rows) {
    GameType_SetState(r.game_state);
    ball_->state = r.ball_state;
    EXPECT_FLOAT_EQ(MultiAnim_GetGatherSpeedScale(ball_), r.scale) << r.game_state << " " << r.ball_state;
  }
}

TEST_F(BallGather, ALooseBallInReachMayBeGatheredAShotInFlightNever) {
  BallAt(0.0f, 50.0f, 50.0f);
  EXPECT_EQ(MultiAnim_MayGatherBall(a_, ball_), 1);
  for (int32_t state : {3, 6, 9}) {
    ball_->state = state;
    EXPECT_EQ(MultiAnim_MayGatherBall(a_, ball_), 0) << state;
  }
  // Back to a state that may be gathered, so the next refusal can come only from the height.
  ball_->state = 7;
  BallAt(0.0f, 300.0f, 50.0f);  // out of the hands' height
  EXPECT_EQ(MultiAnim_MayGatherBall(a_, ball_), 0);
  BallAt(0.0f, 50.0f, 50.0f);
  ball_->state_time = 19.8f;  // just released
  EXPECT_EQ(MultiAnim_MayGatherBall(a_, ball_), 0);
}

TEST_F(BallGather, DirectReachByTheDirectionToTheBall) {
  const struct {
    float x, z, distance;
    int32_t in;
  } rows[] = {{0.0f, 100.0f, 97.0f, 1},  {0.0f, 100.0f, 97.6f, 0}, {100.0f, 100.0f, 91.0f, 1},
              {100.0f, 100.0f, 91.5f, 0}, {100.0f, -100.0f, 60.9f, 1}, {100.0f, -100.0f, 61.0f, 0}};
  for (const auto& r : rows) {
    BallAt(r.x, 50.0f, r.z);
    EXPECT_EQ(MultiAnim_IsBallInDirectReach(a_, ball_, r.distance), r.in) << r.x << " " << r.z << " " << r.distance;
  }
}

// The match frame: a loose ball in front of a player at the height of a
// record's contact; the gather starts with the contact planned where the
// ball is, at 0.95 speed outside the out-of-play case.
TEST_F(BallGather, ALooseBallInFrontStartsTheGatherOnTheFittingRecord) {
  EXPECT_EQ(MultiAnim_StartBallGather(a_, ball_, 0, 1.0f), 0);  // no record names a clip
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = {{23, 0.2f, {}}, {21, 0.5f, {}}};
  clip_fixture::WINDOW_CLIP clip(d);
  BALL_GATHER_RECORD& r = MultiAnim_GetBallGatherRecords()[0];
  // The record table is shared, so the entry is copied here and written back at the end of the
  // test.
  const BALL_GATHER_RECORD saved = r;
  r = BALL_GATHER_RECORD{};
  r.refs[0] = {0x1234u, clip.Clip()};
  r.key_time = 0.5f;
  r.window_start = r.window_end = ROOT_RECORD_NO_TIME;
  // The contact is kept in unscaled units. Multiplied by the player's scale it lands at height 50
  // and 60 ahead, just where the ball is put, which is why the planned correction is zero.
  r.key_position[1] = 50.0f / a_->scale;
  r.key_position[2] = 60.0f / a_->scale;
  BallAt(0.0f, 50.0f, 60.0f);
  a_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  ASSERT_EQ(MultiAnim_StartBallGather(a_, ball_, 0, 1.0f), 1);
  EXPECT_EQ(a_->anim_state->desc, &BALL_GATHER_STATE);
  const BALL_GATHER_WORDS* w = MultiAnim_GetBallGatherWords(a_);
  EXPECT_EQ(w->animation, clip.Clip());
  EXPECT_FLOAT_EQ(w->speed_scale, 0.95f);
  EXPECT_FLOAT_EQ(w->contact_time, 0.5f);
  EXPECT_NEAR(w->correction[0], 0.0f, 1e-3f);
  EXPECT_NEAR(w->correction[1], 0.0f, 1e-3f);
  EXPECT_NE(w->side_flags & 0x8000u, 0u);  // the side event before the contact
  EXPECT_NE(a_->anim_state->flag_word1 & 0x100000u, 0u);
  EXPECT_EQ(MultiAnim_StartBallGather(a_, ball_, 1, 1.0f), 0);  // already gathering
  // Leaving the state has to take back the flag that the start raised in flag_word1.
  a_->anim_state->desc->exit(a_);
  EXPECT_EQ(a_->anim_state->flag_word1 & 0x100000u, 0u);
  r = saved;
}

}  // namespace
}  // namespace ball_gather_test
