// 21: the award and the bust rule, the free-throw runs, baskets that do not
// count, the shot for the ball going round, the reset's draws and the
// scorebug's queries; and a game of 21 through the game start's order.
#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "engine/math/random.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/street/twenty_one.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"
#include "tests/support/street_fixture.h"

namespace twenty_one_test {

constexpr float kFrame = 1.0f / 60.0f;

struct SEEN {
  int32_t three = 0, next_side = -1, shots_for_ball = 0, ended = 0;
  GAME_ACTOR* next_receiver = nullptr;
  GAME_ACTOR* shot_for_ball = nullptr;
};
SEEN& Seen() {
  static SEEN seen;
  return seen;
}

class TWENTY_ONE_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    Seen() = SEEN{};
    GAMETYPE_STREET_SERVICES& s = GameType_GetStreetServices();
    s.ball_is_three = [](const GAME_BALL*) { return Seen().three; };
    s.set_next_possession = [](GAME_ACTOR* receiver, int32_t side) {
      Seen().next_receiver = receiver;
      Seen().next_side = side;
    };
    s.begin_shot_for_ball = [](GAME_ACTOR* a) {
      ++Seen().shots_for_ball;
      Seen().shot_for_ball = a;
    };
    s.end_game = [] { ++Seen().ended; };
    s.fill_pose_group = nullptr;  // no intro poses: no clips are loaded
    s.free_throw_step = nullptr;
    s.step_state_behaviours = nullptr;
    s.begin_free_throws = nullptr;
  }
  void TearDown() override {
    GameType_ResetStreetServices();
    Rules_ClearPendingHook();
    GameMode_SetHomeVacantPlaces(0);
    GameMode_SetAwayVacantPlaces(0);
    GAME_START_TEST::TearDown();
  }
  // A 21 game over the started match's ten players.
  GAMETYPE_21* Install(int32_t free_throws, int32_t bust) {
    Start();
    GAMETYPE_STREET_OPTIONS o = street_fixture::Options();
    o.free_throws_after_field_goal = free_throws;
    o.bust_rule = bust;
    o.participants = 10;
    EXPECT_EQ(street_fixture::Start(3, o), 1);
    auto* type = static_cast<GAMETYPE_21*>(GameType_GetCurrent());
    type->Reset();
    GameType_SetState(GAME_STATE_LIVE);
    return type;
  }
  static GAME_ACTOR* Player(int32_t i) {
    GAME_ACTOR* a = Actor_GetFirstPlayer();
    while (a && i-- > 0) a = Actor_GetNextOfKind(a);
    return a;
  }
  static int32_t Key(int32_t i) { return GameType_Get21Key(Player(i)); }
  static GAME_BALL* CountingBall() {
    GAME_BALL* ball = Ball_GetCurrentBall();
    ball->flags |= BALL_FLAG_COUNTING;
    return ball;
  }
};

// Every present player has a row in player order, with a distinct key.
TEST_F(TWENTY_ONE_TEST, TheResetFillsTheTableAndDrawsTwoValuesPerPlayer) {
  Start();
  GAMETYPE_STREET_OPTIONS o = street_fixture::Options();
  o.participants = 10;
  ASSERT_EQ(street_fixture::Start(3, o), 1);
  auto* type = static_cast<GAMETYPE_21*>(GameType_GetCurrent());
  Util_GetGameRandomGenerator().Seed(77);
  type->Reset();
  const uint64_t after_reset = Util_GetGameRandomGenerator().Next();
  Util_GetGameRandomGenerator().Seed(77);
  for (int32_t i = 0; i < 2 * 10; ++i) Util_GetGameRandomGenerator().Next();
  EXPECT_EQ(Util_GetGameRandomGenerator().Next(), after_reset) << "two draws for each of the ten players";
  EXPECT_EQ(type->CountPlayers(), 10);
  for (int32_t i = 0; i < 10; ++i) {
    EXPECT_EQ(type->GetKey(i), Key(i)) << i;
    EXPECT_NE(Key(i), 0) << i;
  }
  EXPECT_EQ(type->GetScore(10), 0);
  EXPECT_EQ(type->GetKey(10), 0);
  EXPECT_EQ(GameMode_GetHomeVacantPlaces(), 9);
  // The two draws are each player's court point, x then z.
  Util_GetGameRandomGenerator().Seed(77);
  auto draw = [] { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); };
  for (int32_t i = 0; i < 10; ++i) {
    const float x = 1524.0f * draw() - 762.0f;
    const float z = -1432.56f * draw();
    const float* p = Player(i)->physics->position;
    EXPECT_FLOAT_EQ(p[0], x) << i;
    EXPECT_FLOAT_EQ(p[2], z) << i;
  }
}

// The made basket's cases: the bust rule, 23 without it, an uncleared
// basket, no free throws after a field goal, a player outside the table.
TEST_F(TWENTY_ONE_TEST, MadeBasketsScoreByTheRules) {
  struct CASE {
    const char* what;
    int32_t bust, free_throws, start, counting, three, outside;
    int32_t score, state, next_side, bust_flag;
  } cases[] = {
      {"bust: 20 + 2 falls back to 13", 1, 0, 20, 1, 0, 0, 13, GAME_STATE_DEAD_BALL, 0, 1},
      {"no bust: 20 + 3 = 23 wins", 0, 0, 20, 1, 1, 0, 23, GAME_STATE_GAME_OVER, 0, 0},
      {"exactly 21 wins with the bust rule", 1, 0, 19, 1, 0, 0, 21, GAME_STATE_GAME_OVER, 0, 0},
      {"an uncleared basket scores nothing, the ball goes over", 0, 0, 5, 0, 0, 0, 5, GAME_STATE_DEAD_BALL, 1, 0},
      {"no free throws: the ball back at once", 0, 0, 5, 1, 0, 0, 7, GAME_STATE_DEAD_BALL, 0, 0},
      {"free throws follow a field goal", 0, 3, 5, 1, 0, 0, 7, GAME_STATE_FREE_THROWS, -1, 0},
      {"a player outside the table gets nothing", 0, 0, 0, 1, 0, 1, 0, GAME_STATE_DEAD_BALL, 0, 0},
  };
  for (const CASE& c : cases) {
    GAMETYPE_21* type = Install(c.free_throws, c.bust);
    Seen() = SEEN{};
    Seen().three = c.three;
    if (c.outside) type->table[0].key = -5;  // the scorer's row names someone else
    else type->table[0].score = c.start;
    GAME_BALL* ball = Ball_GetCurrentBall();
    ball->flags = c.counting ? BALL_FLAG_COUNTING : 0u;
    EXPECT_EQ(type->OnBasketMade(ball, Player(0)), 1) << c.what;
    EXPECT_EQ(type->table[0].score, c.score) << c.what;
    EXPECT_EQ(GameType_GetCurrentStateId(), c.state) << c.what;
    EXPECT_EQ(Seen().next_side, c.next_side) << c.what;
    EXPECT_EQ(type->went_bust, c.bust_flag) << c.what;
    EXPECT_EQ(Seen().ended, c.state == GAME_STATE_GAME_OVER) << c.what;
  }
}

// A run of two free throws: the first made continues it, the second made
// keeps the ball with the scorer (state 8, his side); a miss goes live.
TEST_F(TWENTY_ONE_TEST, FreeThrowRunsKeepTheBallOrGoLive) {
  GAMETYPE_21* type = Install(2, 0);
  GAME_ACTOR* shooter = Player(6);  // an away player
  type->StartFreeThrowRun(shooter, 2);
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_FREE_THROWS);
  type->OnBasketMade(Ball_GetCurrentBall(), shooter);
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_FREE_THROWS);
  EXPECT_EQ(type->remaining, 1);
  EXPECT_EQ(type->last_free_throw_made, 0);
  type->OnBasketMade(Ball_GetCurrentBall(), shooter);
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_DEAD_BALL);
  EXPECT_EQ(type->last_free_throw_made, 1);
  EXPECT_EQ(Seen().next_receiver, shooter);
  EXPECT_EQ(Seen().next_side, 1);
  EXPECT_EQ(type->GetScoreOfKey(GameType_Get21Key(shooter)), 2);

  type->StartFreeThrowRun(shooter, 2);
  type->OnShotMissed(Ball_GetCurrentBall(), shooter);
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  EXPECT_EQ(type->remaining, 0);
  EXPECT_EQ(type->GetScoreOfKey(GameType_Get21Key(shooter)), 2);
}

// A shooting foul awards the shot's points and starts the run; the
// basket or miss that follows is ignored once.
TEST_F(TWENTY_ONE_TEST, AfterAShootingFoulTheNextBasketIsIgnoredOnce) {
  for (int32_t made : {1, 0}) {
    GAMETYPE_21* type = Install(1, 0);
    GAME_BALL* ball = CountingBall();
    EXPECT_EQ(type->OnShootingFoul(Player(2), ball), 1);
    EXPECT_EQ(type->table[2].score, 2);
    EXPECT_EQ(type->foul_pending, 1);
    ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_FREE_THROWS);
    if (made) type->OnBasketMade(ball, Player(2));
    else type->OnShotMissed(ball, Player(2));
    EXPECT_EQ(type->table[2].score, 2) << made;
    EXPECT_EQ(type->foul_pending, 0) << made;
    EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_FREE_THROWS) << made;
    type->OnBasketMade(ball, Player(2));
    EXPECT_EQ(type->table[2].score, 3) << "the free throw counts: " << made;
  }
}

// A missed shot for the ball passes it to the next player in table order
// after 1 s, wrapping round; with an empty table the search stops.
TEST_F(TWENTY_ONE_TEST, AMissedShotForTheBallGoesToTheNextPlayer) {
  GAMETYPE_21* type = Install(0, 0);
  GameType_SetState(GAME_STATE_SET_SHOT);
  type->last_shot_for_ball = Player(9);
  type->OnShotMissed(Ball_GetCurrentBall(), Player(9));
  EXPECT_FLOAT_EQ(type->shot_for_ball_delay, 1.0f);
  GameTimer_InitRoot();
  for (int32_t f = 0; f < 55; ++f) {
    GameTimer_StepRoot(kFrame);
    type->UpdateState(GAME_STATE_SET_SHOT);
  }
  EXPECT_EQ(Seen().shots_for_ball, 0);
  for (int32_t f = 0; f < 10; ++f) {
    GameTimer_StepRoot(kFrame);
    type->UpdateState(GAME_STATE_SET_SHOT);
  }
  EXPECT_EQ(Seen().shots_for_ball, 1);
  EXPECT_EQ(Seen().shot_for_ball, Player(0)) << "after the tenth row, the first";

  for (TWENTYONE_ROW& row : type->table) row = TWENTYONE_ROW{};
  type->shot_for_ball_delay = 0.01f;
  GameTimer_StepRoot(kFrame);
  type->UpdateState(GAME_STATE_SET_SHOT);
  EXPECT_EQ(Seen().shots_for_ball, 1) << "nobody to hand it to";
  GameTimer_ResetTree();
}

// Under the bust rule the scorebug asks who stands two points from 21.
TEST_F(TWENTY_ONE_TEST, TheQueriesReadTheTable) {
  GAMETYPE_21* type = Install(2, 1);
  type->table[3].score = 19;
  EXPECT_EQ(type->IsTwoFromBust(Key(3)), 1);
  EXPECT_EQ(type->IsTwoFromBust(Key(4)), 0);
  EXPECT_EQ(type->IsTwoFromBust(0), 0);
  EXPECT_EQ(type->GetScoreOfKey(0), 0);
  EXPECT_EQ(type->GetScoreOfKey(Key(3)), 19);
  type->StartFreeThrowRun(Player(3), 1);
  EXPECT_EQ(type->IsTwoFromBustOnLastFreeThrow(Key(3)), 1);
}

// Through the game start's order and the gameplay frames: 1 -> 4 -> the
// home side's first player's shot for the ball (15); made, the ball goes
// to his side (8).
TEST_F(TWENTY_ONE_TEST, AGameOfTwentyOneStartsWithAShotForTheBall) {
  GAMETYPE_STREET_OPTIONS o = street_fixture::Options();
  o.participants = 10;
  ASSERT_EQ(street_fixture::Start(3, o), 1);
  Util_GetGameRandomGenerator().Seed(3);
  Player_StartGame(1);
  GameTimer_InitRoot();
  std::vector<int32_t> states{GameType_GetCurrentStateId()};
  for (int32_t f = 0; f < 120; ++f) {
    Player_StepGameFrame(kFrame);
    if (GameType_GetCurrentStateId() != states.back()) states.push_back(GameType_GetCurrentStateId());
  }
  EXPECT_EQ(states, (std::vector<int32_t>{GAME_STATE_START, GAME_STATE_INTRO, GAME_STATE_SET_SHOT}));
  auto* type = static_cast<GAMETYPE_21*>(GameType_GetCurrent());
  EXPECT_EQ(type->CountPlayers(), 10);
  ASSERT_EQ(Seen().shot_for_ball, Home()->first_player);
  type->OnBasketMade(Ball_GetCurrentBall(), Seen().shot_for_ball);
  Player_StepGameFrame(kFrame);
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_DEAD_BALL);
  EXPECT_EQ(Seen().next_side, 0);
  GameTimer_ResetTree();
}

// Two a side, 21's values (three places and one vacant) are places of five
// that the sides' missing actors already leave empty: the frames' parking
// sync parks none of the four, who all stay on the floor.
TEST_F(TWENTY_ONE_TEST, TwoASideNoPlayerIsParked) {
  GAMETYPE_STREET_OPTIONS o = street_fixture::Options();
  o.participants = 2;
  ASSERT_EQ(street_fixture::Start(3, o), 1);
  Util_GetGameRandomGenerator().Seed(3);
  Player_StartGame(1);
  GameTimer_InitRoot();
  EXPECT_EQ(GameMode_GetHomeVacantPlaces(), 3);
  EXPECT_EQ(GameMode_GetAwayVacantPlaces(), 1);
  for (int32_t f = 0; f < 60; ++f) Player_StepGameFrame(kFrame);
  int32_t players = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++players) {
    EXPECT_EQ(a->flags & 1u, 0u) << "player " << players;
    EXPECT_LT(std::fabs(a->physics->position[0]), 3000.0f) << "player " << players;
  }
  EXPECT_EQ(players, 4);
  GameTimer_ResetTree();
}

}  // namespace twenty_one_test
