#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/ball/ball_game_order.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/contests/three_point_flow.h"
#include "gameplay/actors/game_actor.h"

#include <algorithm>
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

// The rhythm meter: the first grab after arming only stores its time; from
// the fourth interval on each grab scores 0.75 - 5 |x - m| (m the ring's
// mean with x in it), limited to -0.5 .. 0.75, the value never below 0.
TEST_F(THREE_POINT, TheRhythmMeterScoresEvenGrabs) {
  GameType_ResetRhythm();
  GameType_ArmRhythm(0.0f);
  EXPECT_TRUE(GameType_GetRhythm()->visible);
  struct CASE {
    float time, score, value;
  } cases[] = {
      {10.0f, 0.0f, 0.0f},    // the first grab only stores its time
      {11.0f, 0.0f, 0.0f},    {12.0f, 0.0f, 0.0f},  {13.0f, 0.0f, 0.0f},  // three earlier samples gathered
      {14.0f, 0.75f, 0.75f},  // x = m = 1
      {15.3f, -0.25f, 0.5f},  // ring {1, 1.3, 1}: m = 1.1, 0.75 - 5 x 0.2
      {16.4f, 0.58333f, 1.08333f},  // ring {1, 1.3, 1.1}: m = 1.1333, 0.75 - 5 x 0.0333
      {19.4f, -0.5f, 0.58333f},     // ring {3, 1.3, 1.1}: far off, limited to -0.5
      {23.4f, -0.5f, 0.08333f},     {27.4f, -0.5f, 0.0f},  // never below 0
  };
  for (const CASE& c : cases) {
    GameType_SampleRhythm(c.time);
    EXPECT_NEAR(GameType_GetRhythm()->last_score, c.score, 1e-3f) << c.time;
    EXPECT_NEAR(GameType_GetRhythm()->value, c.value, 1e-3f) << c.time;
  }
  GameType_ArmRhythm(30.0f);
  GameType_SampleRhythm(40.0f);
  EXPECT_EQ(GameType_GetRhythm()->last_score, 0.0f) << "a new rack: the first grab only stores";
  EXPECT_EQ(GameType_GetRhythm()->samples, 9);
}

// The burst meter: 0.25 a press up to 1, auto-grab at the twelfth press;
// the blink is on for 0.2 s, then due 0.2 s later.
TEST_F(THREE_POINT, TheBurstMeterAndItsBlink) {
  StartContest();
  GAME_ACTOR* shooter = GameType_GetThreePointShooter();
  ASSERT_NE(shooter, nullptr);
  GameType_ArmBurst(shooter, 5.0f);
  const ThreePointBurst* b = GameType_GetBurst();
  EXPECT_NEAR(b->anchor[1], shooter->physics->position[1] + 121.92f, 1e-3f);
  for (int32_t i = 1; i <= 12; ++i) {
    GameType_PressBurst();
    EXPECT_NEAR(b->burst, std::min(1.0f, 0.25f * static_cast<float>(i)), 1e-6f) << i;
    EXPECT_EQ(b->auto_grab, i == 12 ? 1 : 0) << i;
  }
  GameType_ArmBurst(shooter, 9.0f);
  EXPECT_EQ(b->count, 12) << "armed once";
  GameType_StepBurstBlink(4.9f, 0.1f);
  EXPECT_EQ(b->blink_on, 0) << "before its due time";
  GameType_StepBurstBlink(5.0f, 0.1f);
  EXPECT_EQ(b->blink_on, 1);
  GameType_StepBurstBlink(5.1f, 0.15f);
  EXPECT_EQ(b->blink_on, 0);
  EXPECT_NEAR(b->blink_due, 5.3f, 1e-5f);
}

// The turn starts with the walk to the cursor ball's rack (state 3); the
// placement (state 4, entered within the same call) replaces it and clears
// the rhythm meter.
struct WALK_SEEN {
  int32_t on_top = 0;
  float stick = 0.0f;
};
WALK_SEEN g_walk;
TEST_F(THREE_POINT, TheShooterWalksToTheRackUntilPlaced) {
  StartContest();
  GAME_ACTOR* shooter = GameType_GetThreePointShooter();
  ASSERT_NE(shooter, nullptr);
  ASSERT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_PLACED);
  const float* rack = CourtEval_GetContestRecord()->rack_spots[0];
  shooter->physics->position[0] = rack[0] + 500.0f;
  shooter->physics->position[2] = rack[2];
  GameType_GetRhythm()->value = 3.0f;
  g_walk = WALK_SEEN{};
  GameType_SetThreePointStateTrace([](int32_t state) {
    GAME_ACTOR* a = GameType_GetThreePointShooter();
    if (state != THREE_POINT_STATE_PLACED || !a) return;
    g_walk.on_top = Behavior_IsTopRow(a, &GameType_ShooterWalkToRack);
    Behavior_RunStack(a);
    g_walk.stick = a->controller ? a->controller->stick_magnitude : 0.0f;
  });
  GameType_EnterThreePointState(THREE_POINT_STATE_NEXT_SHOOTER);
  GameType_SetThreePointStateTrace(nullptr);
  EXPECT_EQ(g_walk.on_top, 1);
  EXPECT_GT(g_walk.stick, 0.0f) << "walking to the rack";
  EXPECT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_PLACED);
  EXPECT_EQ(Behavior_FindEntry(shooter, &GameType_ShooterWalkToRack), nullptr);
  EXPECT_EQ(GameType_GetRhythm()->value, 0.0f);
}

}  // namespace three_point_flow_test
