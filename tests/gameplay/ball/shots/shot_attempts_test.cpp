#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/body/foot_lock.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/shots/jump_shot.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/shot_attempts.h"
#include "gameplay/ball/shots/shot_support.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/tendencies/matchup_stats.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/shot_ramps.h"
#include "tests/support/match_fixture.h"

namespace shot_attempts_test {
namespace {

constexpr float kBasketZ = 1274.445f;

class SHOT_ATTEMPTS : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameType_SetState(GAME_STATE_LIVE);
    Rules_GetState()->game_clock.value = 60.0f;
    shooter_ = Slot(Home(), 1);
    d_ = static_cast<float>(Actor_GetAttackDirection(shooter_->team));
    table_ = MultiAnim_GetMatchupTable(0);
    *table_ = MATCHUP_TABLE{};
    table_->players[0] = Actor_GetPlayerRow(shooter_);
    table_->count = 1;
    Ball_ResetTrackedAttempt();
  }
  void TearDown() override {
    MultiAnim_ResetMatchupTables();
    MultiAnim_SetMatchupHooksOff(0);
    Ball_ResetTrackedAttempt();
    Ball_SetTutorialStepMode(0);
    MATCH_TEST::TearDown();
  }
  int32_t Counter(int32_t c) const { return static_cast<int16_t>(table_->own[0][c]); }
  GAME_ACTOR* shooter_ = nullptr;
  float d_ = 1.0f;
  MATCHUP_TABLE* table_ = nullptr;
};

TEST_F(SHOT_ATTEMPTS, TheRampsByKindValueClockAndDistance) {
  struct UP {
    int32_t kind;
    float value, want;
  } ups[] = {{2, 0.44f, 0.0f}, {2, 0.525f, 0.5f}, {2, 0.6f, 1.0f}, {3, 0.375f, 0.5f}, {3, 0.4f, 1.0f}, {1, 0.9f, 0.0f}};
  for (const UP& u : ups) EXPECT_NEAR(Rules_GetSituationRamp(u.kind, u.value), u.want, 1e-5f) << u.kind << " " << u.value;
  struct DOWN {
    int32_t kind;
    float value, distance, clock, want;
  } downs[] = {{2, 0.15f, 300.0f, 60.0f, 0.5f}, {2, 0.31f, 300.0f, 60.0f, 0.0f}, {2, 0.15f, 198.12f, 60.0f, 0.0f},
               {2, 0.15f, 300.0f, 4.9f, 0.0f},  {3, 0.15f, 300.0f, 5.5f, 0.0f},  {3, -0.1f, 300.0f, 60.0f, 1.0f},
               {0, 0.1f, 300.0f, 60.0f, 0.0f}};
  for (const DOWN& d : downs) {
    Rules_GetState()->game_clock.value = d.clock;
    EXPECT_NEAR(Rules_GetShotSelectionStrength(d.kind, d.value, d.distance), d.want, 1e-5f) << d.kind << " " << d.value;
  }
  GameType_SetState(GAME_STATE_DEAD_BALL);
  EXPECT_EQ(Rules_GetSituationRamp(2, 1.0f), 0.0f) << "only in live play";
}

// A two worth the up ramp credits counter 33 and a three counter 31; a
// low-valued attempt from range is tracked; a lane shooter is remembered
// and is the answer; with the hooks off nothing at all.
TEST_F(SHOT_ATTEMPTS, AnAttemptCreditsTracksAndRemembersTheLaneShooter) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  Place(shooter_, 0.0f, d_ * (kBasketZ - 500.0f));
  ball->flags = 0;
  EXPECT_EQ(Ball_RecordShotAttempt(ball, shooter_, 0.6f), 0);
  EXPECT_EQ(Counter(33), 1);
  EXPECT_EQ(Ball_GetTrackedAttempt()->shooter, nullptr) << "a high value is not tracked";
  ball->flags = 0x400u;
  EXPECT_EQ(Ball_RecordShotAttempt(ball, shooter_, 0.05f), 0);
  EXPECT_EQ(Counter(31), 0) << "below the three's lower bound";
  EXPECT_EQ(Ball_GetTrackedAttempt()->kind, 3);
  EXPECT_EQ(Ball_GetTrackedAttempt()->shooter, shooter_);
  EXPECT_EQ(Ball_GetTrackedAttempt()->last_shooter, shooter_);
  Place(shooter_, 0.0f, d_ * (kBasketZ - 150.0f));
  EXPECT_EQ(Ball_RecordShotAttempt(ball, shooter_, 0.4f), 1);
  EXPECT_EQ(Counter(31), 1);
  EXPECT_EQ(Ball_GetTrackedAttempt()->lane_shooter, shooter_);
  MultiAnim_SetMatchupHooksOff(1);
  Ball_ResetTrackedAttempt();
  EXPECT_EQ(Ball_RecordShotAttempt(ball, shooter_, 0.6f), 0);
  EXPECT_EQ(Counter(31), 1);
  EXPECT_EQ(Ball_GetTrackedAttempt()->last_shooter, nullptr);
}

// The tracked shooter outlives a counting shot in flight, a rebound and a
// dead ball; a shot that does not count or a held ball in live play ends
// him.
TEST_F(SHOT_ATTEMPTS, TheTrackedShooterIsKeptOnlyWhileHisShotMayStillMatter) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  struct CASE {
    int32_t state;
    uint32_t flags;
    bool kept;
  } cases[] = {{3, RULES_BALL_SHOT_COUNTS, true}, {7, 0u, true}, {9, 0u, true}, {3, 0u, false}, {1, 0u, false}};
  for (const CASE& c : cases) {
    Ball_GetTrackedAttempt()->lane_shooter = shooter_;
    ball->state = c.state;
    ball->flags = c.flags;
    Ball_UpdateTrackedAttempt();
    EXPECT_EQ(Ball_GetTrackedAttempt()->lane_shooter != nullptr, c.kept) << c.state << " " << c.flags;
  }
  GameType_SetState(GAME_STATE_DEAD_BALL);
  Ball_GetTrackedAttempt()->lane_shooter = shooter_;
  ball->state = 1;
  Ball_UpdateTrackedAttempt();
  EXPECT_EQ(Ball_GetTrackedAttempt()->lane_shooter, shooter_) << "outside states 10 and 18 a held ball keeps him";
}

TEST_F(SHOT_ATTEMPTS, AnEventsUndoTakesOneOffItsSubKindsCounter) {
  struct CASE {
    int32_t kind, sub, counter;
  } cases[] = {{2, 3, 8}, {2, 0, 4}, {2, 1, 3}};
  for (const CASE& c : cases) {
    Ball_UndoEventCounters(c.kind, c.sub, shooter_);
    EXPECT_EQ(Counter(c.counter), -1) << c.sub;
  }
  Ball_UndoEventCounters(1, 3, shooter_);
  Ball_UndoEventCounters(2, 2, shooter_);
  Ball_UndoEventCounters(2, 3, nullptr);
  MultiAnim_SetMatchupHooksOff(1);
  Ball_UndoEventCounters(2, 3, shooter_);
  EXPECT_EQ(Counter(8), -1) << "other kinds, no player and the hooks off change nothing";
}

TEST_F(SHOT_ATTEMPTS, NearTheBasketByTheBoxOrFiveFeet) {
  struct CASE {
    float x, along, feet;
    int32_t near;
  } cases[] = {{0.0f, 100.0f, 20.0f, 1},  {243.0f, 0.0f, 20.0f, 1},  {244.0f, 0.0f, 20.0f, 0},
               {0.0f, -15.0f, 20.0f, 1},  {0.0f, -16.0f, 20.0f, 0},  {0.0f, 167.0f, 20.0f, 1},
               {0.0f, 168.0f, 20.0f, 0},  {0.0f, -400.0f, 4.9f, 1}};
  for (const CASE& c : cases) {
    Place(shooter_, c.x, d_ * (kBasketZ + c.along));
    EXPECT_EQ(Ball_IsNearBasket(shooter_, c.feet), c.near) << c.x << " " << c.along;
  }
  Place(shooter_, 0.0f, d_ * (kBasketZ - 140.0f));
  EXPECT_EQ(Ball_IsNearBasketFeet(shooter_), 1);
  Place(shooter_, 400.0f, d_ * (kBasketZ - 400.0f));
  EXPECT_EQ(Ball_IsNearBasketFeet(shooter_), 0);
}

// Feet 0 < g < 30.48 cm behind the line (91.44 wide) are on it; the output
// is 30.48 less the body's distance beyond the line.
TEST_F(SHOT_ATTEMPTS, AShooterWithAFootJustBehindTheLineIsOnIt) {
  static const ANIM_STATE_DESC shot = {0x27000000u, nullptr, nullptr, nullptr, nullptr};
  const ANIM_STATE_DESC* own = shooter_->anim_state->desc;
  shooter_->anim_state->desc = &shot;
  struct CASE {
    float behind;
    int32_t wide, on;
  } cases[] = {{20.0f, 0, 1}, {31.0f, 0, 0}, {31.0f, 1, 1}, {92.0f, 1, 0}, {-5.0f, 1, 0}};
  // Both feet stand where the pose's foot point is: the body so far off.
  Stand(shooter_, 0.0f, 0.0f);
  float foot[4];
  Anim_GetFootPoint(shooter_, FOOT_JOINT_A, foot);
  for (const CASE& c : cases) {
    Stand(shooter_, -foot[0], d_ * (kBasketZ - 723.9f + c.behind) - foot[2]);
    float out = 0.0f;
    EXPECT_EQ(Ball_ShotFootOnLine(shooter_, c.wide, &out), c.on) << c.behind << " " << c.wide;
    const float body = Ball_GetDistanceBeyondArc(shooter_->physics->position, static_cast<int32_t>(d_));
    EXPECT_NEAR(out, 30.48f + body, 0.05f) << c.behind;
  }
  shooter_->anim_state->desc = own;
  EXPECT_EQ(Ball_ShotFootOnLine(shooter_, 1, nullptr), 0) << "only in a shot state";
}

// A shooter facing the basket whose nearer foot stands less than 30.48 cm
// beyond the line is moved back by the shortfall; at 30.48 or more, not.
TEST_F(SHOT_ATTEMPTS, TheFeetAreKeptAFootBeyondTheArc) {
  Stand(shooter_, 0.0f, 0.0f);
  float foot[4];
  Anim_GetFootPoint(shooter_, FOOT_JOINT_A, foot);
  struct CASE {
    float beyond, moved;
  } cases[] = {{10.0f, 20.48f}, {30.48f, 0.0f}, {60.0f, 0.0f}};
  for (const CASE& c : cases) {
    Stand(shooter_, -foot[0], d_ * (kBasketZ - 723.9f - c.beyond) - foot[2]);
    Anim_TurnActorTo(shooter_, d_ > 0.0f ? 0 : 0x8000);
    const float z0 = shooter_->physics->position[2];
    Ball_KeepFeetBehindArc(shooter_);
    EXPECT_NEAR(d_ * (z0 - shooter_->physics->position[2]), c.moved, 0.05f) << c.beyond;
  }
}

// The loose-handle chance is always 0: the draw is made in normal play and
// not at all in a tutorial step, and the flag is never set.
TEST_F(SHOT_ATTEMPTS, TheLooseHandleDrawIsMadeButNeverSetsTheFlag) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, shooter_);
  ball->flags = 0;
  for (const int32_t mode : {0, 2}) {
    Ball_SetTutorialStepMode(mode);
    Util_GetGameRandomGenerator().Seed(9);
    Ball_TryLooseHandleFlag(shooter_);
    const uint32_t next = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next());
    Util_GetGameRandomGenerator().Seed(9);
    if (mode == 0) Util_GetGameRandomGenerator().Next();
    EXPECT_EQ(next, static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())) << mode;
    EXPECT_EQ(ball->flags & 0x2000000u, 0u);
  }
}

}  // namespace
}  // namespace shot_attempts_test
