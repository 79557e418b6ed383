#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/ball/ball_game_order.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/contests/three_point_flow.h"
#include "gameplay/courteval/contest_queries.h"
#include "gameplay/courteval/three_point_update.h"
#include "gameplay/players/order/game_order.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace three_point_flow_test {

struct WORLD {
  int32_t contestants = 2;
  std::map<const PLAYERDATA*, int32_t> points;
  std::vector<int32_t> states;
  uint32_t pressed = 0;
};
WORLD& World() {
  static WORLD w;
  return w;
}

class THREE_POINT : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    World() = WORLD{};
    GameMode_SetPlayType(4);
    GameMode_SetPlayVariant(1);
    CONTEST_FLOW_SERVICES s{};
    s.GameMode_GetContestantCount = [] { return World().contestants; };
    s.GameMode_SetContestantCount = [](int32_t n) { World().contestants = n; };
    s.Online_GetInputPressed = [](int32_t slot) { return slot == 0 ? World().pressed : 0u; };
    GameType_SetContestFlowServices(&s);
    COURTEVAL_CONTEST_SERVICES c{};
    c.StatScope = [](const PLAYERDATA* p, int32_t, int32_t) {
      const auto it = World().points.find(p);
      return it == World().points.end() ? 0 : it->second;
    };
    CourtEval_SetContestServices(&c);
    GameType_SetThreePointStateTrace([](int32_t state) { World().states.push_back(state); });
  }
  void TearDown() override {
    GameType_SetContestFlowServices(nullptr);
    GameType_SetThreePointStateTrace(nullptr);
    CourtEval_SetContestServices(nullptr);
    GameMode_SetPlayType(0);
    GameMode_SetPlayVariant(0);
    GAME_START_TEST::TearDown();
  }
  // The contest past its start (the skip button after 1 s).
  void StartContest() {
    Util_GetGameRandomGenerator().Seed(5);
    Player_StartGame(1);
    World().states.clear();
    GameType_EnterThreePointState(THREE_POINT_STATE_CONTEST_START);
    CourtEval_UpdateThreePointContest(1.5f);
    World().pressed = 0x4;
    CourtEval_UpdateThreePointContest(0.0f);
    World().pressed = 0;
  }
  static void Run(float seconds, float dt = 0.05f) {
    for (float t = 0.0f; t < seconds; t += dt) CourtEval_UpdateThreePointContest(dt);
  }
  static PLAYERDATA* Contestant(int32_t i) { return GameType_GetThreePointEntries()[i].player; }
};

TEST_F(THREE_POINT, TheTimingRowsAndTheBallValues) {
  const ThreePointStateTiming rows[THREE_POINT_STATES] = {
      {0, 0, 0}, {FLT_MAX, 1, 1}, {0, 0, 0}, {0, 0, 0}, {4, 0, 1},       {3, 0, 0},
      {60, 0, 1}, {6, 1, 4},      {0, 0, 0}, {0, 0, 0}, {FLT_MAX, 1, 1}, {0, 0, 0}};
  for (int32_t s = 0; s < THREE_POINT_STATES; ++s) {
    EXPECT_EQ(THREE_POINT_STATE_TIMING[s].duration, rows[s].duration) << s;
    EXPECT_EQ(THREE_POINT_STATE_TIMING[s].skippable, rows[s].skippable) << s;
    EXPECT_EQ(THREE_POINT_STATE_TIMING[s].minimum, rows[s].minimum) << s;
  }
  // Twenty-five makes: 20 ordinary balls and 5 money balls worth 2.
  GAME_BALL balls[25] = {};
  int32_t total = 0, money = 0;
  for (int32_t i = 0; i < 25; ++i) {
    balls[i].index = i;
    total += GameType_GetBallPoints(&balls[i]);
    money += GameType_IsMoneyBall(&balls[i]);
  }
  EXPECT_EQ(total, 30);
  EXPECT_EQ(money, 5);
  EXPECT_EQ(GameType_GetRackIndex(&balls[13]), 2);
  EXPECT_EQ(GameType_GetRackSlot(&balls[13]), 3);
  EXPECT_EQ(GameType_GetBallPoints(nullptr), 0);
  EXPECT_EQ(GameType_GetRackSlot(nullptr), -1);
}

TEST_F(THREE_POINT, TheShootersReactionByHisPointsAndTheBestSoFar) {
  struct CASE {
    int32_t points, best, kind;
  } cases[] = {{15, -1, 0}, {16, -1, 2}, {30, -1, 2}, {10, 12, 1}, {12, 12, 2}, {20, 12, 2}, {0, 0, 2}};
  for (const CASE& c : cases)
    EXPECT_EQ(GameType_ChooseShooterReaction(c.points, c.best), c.kind) << c.points << " " << c.best;
}

// The start waits for the skip button; a turn ends after 60 s, or as soon
// as the last ball's shot has ended.
TEST_F(THREE_POINT, ATurnEndsAtTheLastBallOrAfterSixtySeconds) {
  Util_GetGameRandomGenerator().Seed(5);
  Player_StartGame(1);
  GameType_EnterThreePointState(THREE_POINT_STATE_CONTEST_START);
  CourtEval_UpdateThreePointContest(5.0f);
  EXPECT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_CONTEST_START) << "waits for the button";
  World().pressed = 0x4;
  CourtEval_UpdateThreePointContest(0.0f);
  World().pressed = 0;
  EXPECT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_PLACED);
  Run(4.1f);
  ASSERT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_SHOOTING) << "the computer is ready at once";
  Run(59.0f);
  EXPECT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_SHOOTING);
  Run(1.1f);
  EXPECT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_REACTION);
  // The next shooter's turn: his last ball ends it at once.
  Run(6.1f);
  ASSERT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_PLACED);
  Run(4.1f);
  ASSERT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_SHOOTING);
  GAME_ACTOR* shooter = GameType_GetThreePointShooter();
  while (GameType_GetThreePointFlow()->ball_cursor) GameType_OnThreePointBallEvent(shooter, nullptr, 1);
  EXPECT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_SHOOTING) << "a release alone does not end it";
  GameType_OnThreePointBallEvent(shooter, nullptr, 3);
  EXPECT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_REACTION);
}

// Two shooters level at the top and one below: the two shoot again, the
// third is out.
TEST_F(THREE_POINT, TwoEqualLeadersShootAgain) {
  World().contestants = 3;
  StartContest();
  World().points[Contestant(0)] = 14;
  World().points[Contestant(1)] = 14;
  World().points[Contestant(2)] = 9;
  Run(3 * (4.0f + 60.0f + 6.0f) + 5.0f, 0.1f);
  EXPECT_EQ(GameType_GetThreePointEntries()[2].done, 1);
  EXPECT_EQ(GameType_GetThreePointEntries()[0].done + GameType_GetThreePointEntries()[1].done, 0);
  EXPECT_EQ(GameType_GetThreePointEntries()[0].baseline, 14);
  EXPECT_EQ(World().contestants, 2);
  EXPECT_EQ(GameType_GetActiveShooter(1), Contestant(1));
  EXPECT_EQ(GameType_GetActiveShooter(2), nullptr);
  bool tie_break = false;
  for (size_t i = 1; i < World().states.size(); ++i)
    tie_break |= World().states[i - 1] == THREE_POINT_STATE_ROUND_END && World().states[i] == THREE_POINT_STATE_ROUND_START;
  EXPECT_TRUE(tie_break);
}

// In a match (play type 4, variant 1) the start of play starts the contest
// and the game's frames run it.
TEST_F(THREE_POINT, TheMatchsStartOfPlayStartsTheContest) {
  Util_GetGameRandomGenerator().Seed(5);
  Player_StartGame(1);
  ASSERT_NE(Contestant(1), nullptr);
  GameType_SetState(1);
  for (int32_t f = 0; f < 90; ++f) Player_StepGameFrame(1.0f / 30.0f);
  ASSERT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_CONTEST_START);
  World().pressed = 0x4;
  Player_StepGameFrame(1.0f / 30.0f);
  World().pressed = 0;
  for (int32_t f = 0; f < 150; ++f) Player_StepGameFrame(1.0f / 30.0f);
  EXPECT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_SHOOTING);
  EXPECT_EQ(Actor_GetPlayerRow(GameType_GetThreePointShooter()), Contestant(0));
  EXPECT_EQ(std::vector<int32_t>(World().states.begin(), World().states.begin() + 6),
            (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
}

}  // namespace three_point_flow_test
