#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/shot_flight.h"
#include "gameplay/ball/shots/shot_record.h"
#include "gameplay/ball/shots/shot_search.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/teamai/geometry/range_bags.h"
#include "tests/support/ball_fixture.h"
#include "tests/support/match_fixture.h"

namespace shot_search_test {

using match_fixture::GAME_START_TEST;

int32_t g_through = 0;
int32_t g_online = 0;
int32_t g_launches = 0;

BALL_FRAME_SEAMS Seams() {
  BALL_FRAME_SEAMS s{};
  s.Rules_OnBallThroughHoop = [](GAME_BALL*, int32_t) { ++g_through; };
  s.Online_IsGameInProgress = [] { return g_online; };
  s.Rules_SetLastShotLaunchTime = [](float) { ++g_launches; };
  return s;
}

// A ball of its own, free, at p (cm) with no velocity.
struct LONE_BALL {
  GAME_BALL ball{};
  BALL_KINEMATIC_STATE state{};
  explicit LONE_BALL(const float p[3]) {
    state = ball_fixture::BallAt(p[0], p[1], p[2]);
    ball.kinematic = &state;
    ball.state = 3;
    Ball_MirrorIntoRecord(&ball);
  }
};

class SHOT_SEARCH : public ::testing::Test {
 protected:
  void SetUp() override {
    Ball_ResetShotRecord();
    g_through = g_online = g_launches = 0;
    const BALL_FRAME_SEAMS s = Seams();
    Ball_SetFrameSeams(&s);
    Util_GetGameRandomGenerator().Seed(11);
  }
  void TearDown() override {
    Ball_SetFrameSeams(nullptr);
    Ball_ResetShotRecord();
  }
  // A shot set up from p toward the home-side hoop, outcome given.
  static void Arm(LONE_BALL* b, int32_t made, uint32_t flags = 0) {
    Ball_SetUpShotRecord(nullptr, &b->ball, nullptr, 0.5f, flags);
    Ball_DecideShotOutcome(nullptr, made ? BALL_SHOT_FLAG_MAKE : BALL_SHOT_FLAG_MISS, 0.5f);
  }
};

// The forcing flags decide without a draw and leave the margin alone; the
// plain and the range-bag draws store theirs.
TEST_F(SHOT_SEARCH, ForcingFlagsLeaveTheMarginAndDrawsStoreIt) {
  TeamAI_ResetRangeBinTables();
  struct CASE {
    uint32_t flags;
    float chance;
    int32_t made;  // -1: by the draw
  } cases[] = {{BALL_SHOT_FLAG_MAKE, 0.0f, 1},
               {BALL_SHOT_FLAG_MISS, 1.0f, 0},
               {BALL_SHOT_FLAG_MAKE | BALL_SHOT_FLAG_MISS, 0.0f, 1}};
  for (const CASE& c : cases) {
    Ball_ResetShotRecord();
    Ball_DecideShotOutcome(nullptr, c.flags, c.chance);
    EXPECT_EQ(Ball_GetShotRecord()->made, c.made) << c.flags;
    EXPECT_EQ(Ball_GetShotRecord()->chance, c.chance);
    EXPECT_EQ(Ball_GetShotMargin(nullptr), 0.0f);
  }
  // The plain draw: made exactly when the draw is below the chance, and
  // the margin is draw - chance.
  RANDOM_GENERATOR copy = Util_GetGameRandomGenerator();
  const float draw = Util_RandomBitsToFloat(static_cast<uint32_t>(copy.Next()));
  Ball_DecideShotOutcome(nullptr, 0, 0.4f);
  EXPECT_EQ(Ball_GetShotRecord()->made, 0.4f > draw ? 1 : 0);
  EXPECT_FLOAT_EQ(Ball_GetShotMargin(nullptr), 0.0f) << "no shooter, nobody's margin";
  // A bank request classifies as kind 3 and sets the bank flag.
  const float p[3] = {150.0f, 220.0f, 1000.0f};
  LONE_BALL b(p);
  Ball_SetUpShotRecord(nullptr, &b.ball, nullptr, 0.5f, BALL_SHOT_FLAG_BANK);
  EXPECT_EQ(Ball_DecideShotOutcome(nullptr, BALL_SHOT_FLAG_MAKE, 0.5f), 3);
  EXPECT_EQ(Ball_GetShotRecord()->bank, 1);
}

// An unarmed record searches nothing; a given target is one attempt.
TEST_F(SHOT_SEARCH, AnUnarmedRecordIsNotSearchedAndATargetIsOneAttempt) {
  EXPECT_EQ(Ball_SearchShotTrajectory(32, nullptr), 0);
  EXPECT_EQ(Ball_GetSearchSteps(), 0);
  const float p[3] = {0.0f, 220.0f, 1274.445f - 450.0f};
  LONE_BALL b(p);
  Arm(&b, 1);
  EXPECT_EQ(Ball_GetShotRecord()->result.aim[2], 1274.445f) << "before a search: the nominal aim";
  const float hoop[4] = {0.0f, 288.95673f, 1274.445f, 1.0f};
  EXPECT_EQ(Ball_SearchShotTrajectory(32, hoop), 1) << "straight at the hoop goes in";
  EXPECT_EQ(Ball_GetShotRecord()->searches, 1);
  EXPECT_EQ(Ball_GetShotRecord()->result.made, 1);
  EXPECT_EQ(g_launches, 0) << "a what-if launch tells the rules nothing";
  EXPECT_EQ(b.ball.velocity[1], 0.0f) << "the search never touches the real ball";
}

// A search that finds nothing leaves the last attempt's aim, and the launch
// goes there: the same velocity as a direct launch at that aim.
TEST_F(SHOT_SEARCH, AFailedSearchStillLaunchesAtTheLastAim) {
  const float p[3] = {0.0f, 220.0f, 1274.445f - 600.0f};
  LONE_BALL b(p);
  Arm(&b, 1);
  const float wide[4] = {250.0f, 288.95673f, 1274.445f, 1.0f};
  EXPECT_EQ(Ball_SearchShotTrajectory(32, wide), 0);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Ball_GetShotRecord()->result.aim[i], wide[i]);
  const float T = Ball_LaunchShot(&b.ball, nullptr);
  BALL_KINEMATIC_STATE d = b.state;
  const float start[4] = {p[0] * 0.01f, p[1] * 0.01f, p[2] * 0.01f, 1.0f};
  const float aim[4] = {2.5f, 2.8895673f, 12.74445f, 1.0f};
  float t = 0.0f;
  Ball_LaunchDirect(aim, &t, &d, start, Ball_GetShotRecord()->launch_angle, 0, 720.0f * 0.017453292f);
  EXPECT_FLOAT_EQ(T, t);
  for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(b.state.velocity[i], d.velocity[i], 0.01f) << i;
  EXPECT_EQ(b.ball.decided_made, 1);
  EXPECT_EQ(g_launches, 1);
}

// A missed bank shot from close in that never touched the rim is no
// success (it is searched again); from farther out the same miss off the
// board counts. A miss that leaves the court touching nothing is searched
// again from anywhere.
TEST_F(SHOT_SEARCH, AShortBankMissOffNoRimIsSearchedAgain) {
  struct CASE {
    float distance;
    float aim[2];  // x and height at the board
    int32_t success, board;
  } cases[] = {{400.0f, {60.0f, 330.0f}, 0, 1}, {600.0f, {60.0f, 330.0f}, 1, 1}, {600.0f, {400.0f, 150.0f}, 0, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " cm out, aim x " << c.aim[0]);
    Ball_ResetShotRecord();
    const float p[3] = {120.0f, 220.0f, 1274.445f - c.distance};
    LONE_BALL b(p);
    Arm(&b, 0, BALL_SHOT_FLAG_BANK);
    ASSERT_EQ(Ball_GetShotRecord()->bank, 1);
    const float off[4] = {c.aim[0], c.aim[1], 1300.0f, 1.0f};
    EXPECT_EQ(Ball_SearchShotTrajectory(1, off), c.success);
    EXPECT_EQ(Ball_GetShotRecord()->result.rim_contacts, 0);
    EXPECT_EQ(Ball_GetShotRecord()->result.backboard_contacts > 0, c.board != 0);
  }
}

// A miss aimed short of the hoop touches nothing: one that lands inside
// and bounces on over the end line is no miss the search may take, while
// one that lands short and stays in the court is.
TEST_F(SHOT_SEARCH, AnAirBallThatBouncesOutIsSearchedAgain) {
  struct CASE {
    float aim_z;
    int32_t success;
  } cases[] = {{900.0f, 1}, {1000.0f, 1}, {1100.0f, 0}, {1200.0f, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "aim z " << c.aim_z);
    Ball_ResetShotRecord();
    const float p[3] = {0.0f, 230.0f, 1274.445f - 500.0f};
    LONE_BALL b(p);
    Arm(&b, 0);
    const float aim[4] = {0.0f, 288.95673f, c.aim_z, 1.0f};
    EXPECT_EQ(Ball_SearchShotTrajectory(1, aim), c.success);
    const BALL_SHOT_RESULT& r = Ball_GetShotRecord()->result;
    EXPECT_EQ(r.rim_contacts + r.backboard_contacts, 0) << "an air ball";
    EXPECT_GE(r.floor_bounces, 1) << "it landed in the court first";
  }
}

// Attempts that can never give the outcome: offline the sub-step budget
// ends the search early, the same count on every run; online all 16 run.
TEST_F(SHOT_SEARCH, TheBudgetIsSimulatedStepsOfflineAndOnlineRunsSixteen) {
  const float p[3] = {0.0f, 220.0f, 1274.445f - 700.0f};
  auto run = [&](int32_t online, int32_t attempts) {
    Ball_ResetShotRecord();
    g_online = online;
    Util_GetGameRandomGenerator().Seed(5);
    LONE_BALL b(p);
    Arm(&b, 1);
    Ball_GetShotRecord()->aim_offset[0] = 300.0f;  // every aim three metres wide
    EXPECT_EQ(Ball_SearchShotTrajectory(attempts, nullptr), 0);
    return Ball_GetShotRecord()->searches;
  };
  const int32_t offline = run(0, 32);
  EXPECT_GT(offline, 1);
  EXPECT_LT(offline, 32) << "the budget ended it";
  EXPECT_EQ(run(0, 32), offline);
  EXPECT_EQ(run(1, 16), 16);
  EXPECT_GT(Ball_GetSearchSteps(), BALL_SHOT_STEP_BUDGET) << "online is not cut by the budget";
}

class SHOT_SEARCH_MATCH : public GAME_START_TEST {
 protected:
  // A live game with the frame seams above, the other players out of the
  // way and the first player holding the ball at (x, z toward his basket),
  // the ball still at release point (x, 230, z ball toward the basket).
  GAME_BALL* HoldAt(uint32_t seed, float x, float z, float z_ball, GAME_ACTOR** shooter_out) {
    StartLiveGame(seed);
    g_through = 0;
    const BALL_FRAME_SEAMS s = Seams();
    Ball_SetFrameSeams(&s);
    GAME_ACTOR* shooter = Actor_GetFirstPlayer();
    *shooter_out = shooter;
    if (!shooter) return nullptr;
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
      if (a != shooter) Place(a, -700.0f + 20.0f * static_cast<float>(i), -900.0f);
    const float dir = static_cast<float>(Player_GetAttackDirection(shooter));
    Place(shooter, x, dir * z);
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_SetHolder(ball, shooter);
    BALL_KINEMATIC_STATE* k = ball->kinematic;
    const float release[3] = {x, 230.0f, dir * z_ball};
    for (int32_t j = 0; j < 3; ++j) k->position[j] = release[j], k->velocity[j] = 0.0f;
    Ball_SyncFromCentimetres(k);
    Ball_SyncPositionFromCentimetres(k);
    Ball_MirrorIntoRecord(ball);
    return ball;
  }
};

// In a default match a shot released through the release entry is
// decided, searched and launched, and the made ball drops through the net.
TEST_F(SHOT_SEARCH_MATCH, AReleasedShotIsSearchedLaunchedAndScored) {
  GAME_ACTOR* shooter = nullptr;
  GAME_BALL* ball = HoldAt(9, 100.0f, 1274.445f - 500.0f, 1274.445f - 480.0f, &shooter);
  ASSERT_NE(shooter, nullptr);
  const float release_z = ball->kinematic->position[2];
  // The release itself leaves the ball in the hands; the caller lets go.
  Ball_ReleaseShot(shooter, ball, nullptr, 0.0f, BALL_SHOT_FLAG_MAKE);
  EXPECT_EQ(ball->holder, shooter);
  Ball_ReleaseFromHolder(ball, 3);
  const BALL_SHOT_RECORD* r = Ball_GetShotRecord();
  // The release began the shot's flight record at the release point.
  const BALL_SHOT_FLIGHT* flight = Ball_GetShotFlight();
  EXPECT_EQ(flight->active, 1);
  EXPECT_NEAR(flight->release[2], release_z, 0.01f);
  EXPECT_EQ(r->made, 1);
  EXPECT_EQ(r->armed, 0);
  EXPECT_EQ(r->success, 1);
  EXPECT_EQ(r->result.made, 1);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(ball->state, 3);
  EXPECT_GT(ball->velocity[1], 0.0f);
  bool made = false;
  for (int32_t f = 0; f < 60 * 4 && !made; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    made = g_through > 0;
  }
  EXPECT_TRUE(made) << "the ball dropped through the net";
  Ball_SetFrameSeams(nullptr);
}

// A decided miss does not leave the court untouched. From spots all over
// the front court the released ball comes off the rim or the board (or
// drops short in the court): none flies on past the basket touching
// nothing and out over the end line, on the fly or off its first bounce.
TEST_F(SHOT_SEARCH_MATCH, ADecidedMissNeverLeavesTheCourtUntouched) {
  struct CASE {
    float x, distance;
    uint32_t seed;
  } cases[] = {{0.0f, 150.0f, 3},   {120.0f, 200.0f, 4}, {-200.0f, 250.0f, 5}, {0.0f, 380.0f, 6},
               {300.0f, 420.0f, 7}, {-350.0f, 500.0f, 8}, {0.0f, 600.0f, 9},   {450.0f, 650.0f, 10},
               {-600.0f, 700.0f, 11}, {0.0f, 720.0f, 12}, {200.0f, 300.0f, 13}, {-100.0f, 450.0f, 14},
               // Air balls that land inside and bounce on out of the court.
               {-180.0f, 688.0f, 34}, {60.0f, 485.0f, 42}, {570.0f, 604.0f, 59}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "a miss from x " << c.x << ", " << c.distance << " cm out, seed " << c.seed);
    const float z = 1274.445f - std::sqrt(std::max(0.0f, c.distance * c.distance - c.x * c.x));
    GAME_ACTOR* shooter = nullptr;
    GAME_BALL* ball = HoldAt(c.seed, c.x, z - 20.0f, z, &shooter);
    ASSERT_NE(shooter, nullptr);
    Ball_ReleaseFromHolder(ball, 3);
    Ball_ReleaseShot(shooter, ball, nullptr, 0.0f, BALL_SHOT_FLAG_MISS);
    bool touched = false, outside = false;
    for (int32_t f = 0; f < 60 * 6 && !touched && !outside && g_through == 0; ++f) {
      Player_StepGameFrame(1.0f / 60.0f);
      touched = ball->rim_contacts > 0 || ball->backboard_contacts > 0 || ball->player_contacts > 0;
      outside = !touched && (ball->flags & BALL_FLAG_OUT_OF_BOUNDS);
    }
    EXPECT_FALSE(outside) << "out untouched at x " << ball->position[0] << ", z " << ball->position[2];
  }
  Ball_SetFrameSeams(nullptr);
}

}  // namespace shot_search_test
