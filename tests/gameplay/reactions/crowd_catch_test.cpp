// The crowd's catch of a ball flying into the stands, over a started
// match's ball and a row of seats along its path.
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/random.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/reactions/crowd_catch.h"
#include "tests/support/match_fixture.h"

namespace crowd_catch_test {

struct SEEN {
  std::vector<CROWD_SEAT> seats;
  std::vector<const CROWD_SEAT*> started;
  std::vector<float> starts;
};
SEEN& Seen() {
  static SEEN seen;
  return seen;
}

class CROWD_CATCH_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Seen() = SEEN{};
    GAMETYPE_CROWD_CATCH_SERVICES& s = GameType_GetCrowdCatchServices();
    s.loaded = [] { return 1; };
    s.current_level = [] { return 1; };
    s.seats = [](int32_t* n) -> const CROWD_SEAT* {
      *n = static_cast<int32_t>(Seen().seats.size());
      return Seen().seats.data();
    };
    s.spectator_free = [](const CROWD_SEAT*) { return 1; };
    s.start_catch = [](const CROWD_SEAT* seat, const ANIM_REF*, float start, float) {
      Seen().started.push_back(seat);
      Seen().starts.push_back(start);
    };
    Start();
  }
  void TearDown() override {
    GameType_ResetCrowdCatchServices();
    MATCH_TEST::TearDown();
  }
  // A loose ball at (0, 200, 0) flying along +x at the speed, rising 300.
  static GAME_BALL* Flying(float speed) {
    GAME_BALL* ball = Ball_GetCurrentBall();
    ball->holder = nullptr;
    const float p[4] = {0.0f, 200.0f, 0.0f, 1.0f}, v[4] = {speed, 300.0f, 0.0f, 0.0f};
    for (int32_t i = 0; i < 4; ++i) {
      ball->position[i] = p[i];
      ball->velocity[i] = v[i];
    }
    return ball;
  }
  // n seats of one height along the path, 30 cm apart from x = 100.
  static void Row(int32_t n, int16_t height) {
    for (int32_t i = 0; i < n; ++i)
      Seen().seats.push_back(CROWD_SEAT{static_cast<int16_t>(100 + 30 * i), height, static_cast<int16_t>(i % 2 * 40),
                                        0, 0, 0});
  }
};

// Of 20 candidate seats only the 15 nearest misses start, one draw each;
// the answer names the best one.
TEST_F(CROWD_CATCH_TEST, FifteenCandidatesStartWithOneDrawEach) {
  Row(20, 150);
  Util_GetGameRandomGenerator().Seed(11);
  CROWD_CATCH_RESULT result{};
  ASSERT_EQ(GameType_PredictCrowdCatch(Flying(800.0f), &result), 1);
  EXPECT_EQ(Seen().started.size(), 15u);
  const uint64_t after = Util_GetGameRandomGenerator().Next();
  Util_GetGameRandomGenerator().Seed(11);
  for (int32_t i = 0; i < 15; ++i) Util_GetGameRandomGenerator().Next();
  EXPECT_EQ(Util_GetGameRandomGenerator().Next(), after);
  const CROWD_CATCH_CANDIDATE* list = GameType_GetCrowdCatchCandidates();
  for (int32_t i = 1; i < CROWD_CATCH_CANDIDATES; ++i) EXPECT_LE(list[i - 1].miss, list[i].miss) << i;
  EXPECT_EQ(result.seat, list[0].seat);
  EXPECT_EQ(Seen().started[0], list[0].seat);
  EXPECT_GT(result.time, 0.0f);
  // The offset (within 0.2 of the empty pose's catch time 0) lies before
  // the arrival: the animation starts at the lead time, 0 without reach.
  EXPECT_FLOAT_EQ(Seen().starts[0], 0.0f);
}

// Nobody catches: a slow ball, a ball short of the row, a held ball, a
// catch under way, seats at or above the crowd's level.
TEST_F(CROWD_CATCH_TEST, BallsThatNobodyCatches) {
  struct CASE {
    const char* what;
    float speed;
    int16_t height;
    uint8_t level;
    int32_t held, under_way;
  } cases[] = {
      {"horizontal speed below 400", 399.0f, 150, 0, 0, 0},
      {"short of the row", 800.0f, 553, 0, 0, 0},
      {"seats at the crowd's level", 800.0f, 150, 1, 0, 0},
      {"a held ball", 800.0f, 150, 0, 1, 0},
      {"a catch under way", 800.0f, 150, 0, 0, 1},
  };
  for (const CASE& c : cases) {
    Seen().seats.clear();
    Seen().started.clear();
    Row(5, c.height);
    for (CROWD_SEAT& s : Seen().seats) s.level = c.level;
    static int32_t under_way;
    under_way = c.under_way;
    GameType_GetCrowdCatchServices().catch_under_way = [] { return under_way; };
    GAME_BALL* ball = Flying(c.speed);
    if (c.held) ball->holder = Slot(Home(), 1);
    EXPECT_EQ(GameType_PredictCrowdCatch(ball, nullptr), 0) << c.what;
    EXPECT_TRUE(Seen().started.empty()) << c.what;
    ball->holder = nullptr;
  }
  Seen().seats.clear();
  Row(5, 150);
  GameType_GetCrowdCatchServices().catch_under_way = nullptr;
  EXPECT_EQ(GameType_PredictCrowdCatch(Flying(400.0f), nullptr), 1) << "400 itself is fast enough";
}

// The shipped poses name no clip: their catch times stay 0.
TEST_F(CROWD_CATCH_TEST, TheShippedPosesHaveNoClips) {
  GameType_PrepareCatchPoses();
  for (int32_t i = 0; i < CROWD_CATCH_POSES; ++i) {
    EXPECT_EQ(GameType_GetCatchPoses()[i].animations[0].name_hash, 0u) << i;
    EXPECT_FLOAT_EQ(GameType_GetCatchPoses()[i].catch_time, 0.0f) << i;
  }
}

}  // namespace crowd_catch_test
