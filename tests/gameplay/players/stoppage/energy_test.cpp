#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/stoppage/energy.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/flow/match_clock.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace energy_test {

constexpr float kDt = 0.5f;

// A started match in live play (game state 10) with fatigue on, every
// player's rating 28 cached at 60 and the clocks running.
class Energy : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    play_type_ = GameMode_GetPlayType();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    Player_SetGameFlags(0, 1);
    match_fixture::SetClock(1, 600.0f);
    GameType_SetRuleWord(PLAYER_FATIGUE_RULE_WORD, 1u << PLAYER_FATIGUE_RULE_BIT);
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_InitRoot();
    for (int32_t i = 0; i < Player_GetUsedStateCount(); ++i) Player_GetGameStates()[i].rating_cache[28] = 60;
  }
  void TearDown() override {
    GameMode_SetPlayType(play_type_);
    Rules_ResetState();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    MATCH_TEST::TearDown();
  }
  static void Step(float dt = kDt) {
    GameTimer_StepRoot(dt);
    Player_StepEnergy();
  }
  static PLAYER_GAME_STATE* StateOf(GAME_ACTOR* a) { return Player_GetActorGameState(a); }
  static PLAYER_GAME_STATE* FirstBenchState() {
    for (int32_t i = 0; i < Player_GetUsedStateCount(); ++i)
      if (!(Player_GetGameStates()[i].game_flags & PLAYER_GAME_ON_COURT)) return &Player_GetGameStates()[i];
    return nullptr;
  }
  int32_t play_type_ = 0;
};

TEST_F(Energy, FatigueOffKeepsEveryEnergyFull) {
  GameType_SetRuleWord(PLAYER_FATIGUE_RULE_WORD, 0);
  PLAYER_GAME_STATE* states = Player_GetGameStates();
  for (int32_t i = 0; i < Player_GetUsedStateCount(); ++i) {
    states[i].energy = 0.5f;
    states[i].sprint_energy = 1.2f;
  }
  Step();
  for (int32_t i = 0; i < Player_GetUsedStateCount(); ++i) {
    EXPECT_EQ(states[i].energy, 1.0f) << i;
    EXPECT_LE(states[i].sprint_energy, 1.0f) << i;
  }
}

// Both sprint (controller button 0) at the same slider and rating; only
// the computer's drain is scaled by 0.7.
TEST_F(Energy, AComputerSprinterDrainsThirtyPercentSlower) {
  GAME_ACTOR* computer = Slot(Home(), 1);
  GAME_ACTOR* human = Slot(Home(), 2);
  ASSERT_TRUE(computer && human);
  computer->controller->user_slot = -1;
  computer->controller->buttons = 1;
  human->controller->user_slot = 0;
  human->controller->assist_flags = 0;
  human->controller->buttons = 1;
  for (GAME_ACTOR* a : {computer, human}) StateOf(a)->energy = StateOf(a)->sprint_energy = 0.9f;
  Step();
  const float computer_loss = 0.9f - StateOf(computer)->energy;
  const float human_loss = 0.9f - StateOf(human)->energy;
  EXPECT_GT(human_loss, 0.0f);
  EXPECT_NEAR(computer_loss, 0.7f * human_loss, 1e-6f);
  // Outside live play (and the inbound's phase 3) nobody drains.
  GameType_SetState(GAME_STATE_DEAD_BALL);
  const float before = StateOf(human)->energy;
  Step();
  EXPECT_EQ(StateOf(human)->energy, before);
}

TEST_F(Energy, PlayTimeRunningOutCapsReadinessOnce) {
  PLAYER_GAME_STATE* s = StateOf(Slot(Home(), 1));
  s->play_time_left = 0.2f;
  s->readiness = 0.9f;
  Step();
  EXPECT_LE(s->readiness, 0.4f);
  EXPECT_LT(s->readiness, 0.4f);  // the court rate still applies after the cap
  const float rate_step = s->readiness - 0.4f;
  s->readiness = 0.8f;
  Step();
  EXPECT_NEAR(s->readiness, 0.8f + rate_step, 1e-6f);
  // A held clock moves no readiness.
  Rules_StopGameClock();
  Step();
  EXPECT_NEAR(s->readiness, 0.8f + rate_step, 1e-6f);
}

TEST_F(Energy, PlayTypeThreeChangesNothing) {
  GameMode_SetPlayType(3);
  PLAYER_GAME_STATE* states = Player_GetGameStates();
  for (int32_t i = 0; i < Player_GetUsedStateCount(); ++i) {
    states[i].energy = 0.5f;
    states[i].sprint_energy = 0.25f;
    states[i].readiness = 0.6f;
    states[i].play_time_left = 0.1f;
  }
  GameType_SetState(3);  // not live: the court pass would clear availability
  states[0].availability = 1;
  std::vector<unsigned char> before(sizeof(PLAYER_GAME_STATE) * PLAYER_GAME_STATES);
  std::memcpy(before.data(), static_cast<const void*>(states), before.size());
  Step();
  EXPECT_EQ(std::memcmp(before.data(), static_cast<const void*>(states), before.size()), 0);
}

TEST_F(Energy, ABenchPlayerIsRestedInTheShortTerm) {
  PLAYER_GAME_STATE* s = FirstBenchState();
  ASSERT_NE(s, nullptr);
  s->energy = 0.6f;
  s->sprint_energy = 0.2f;
  for (int32_t frame = 0; frame < 3; ++frame) {
    Step();
    EXPECT_EQ(s->sprint_energy, s->energy) << frame;
  }
  EXPECT_GT(s->energy, 0.6f);
}

// The energy cost of an action: the table's percentage scaled by rating
// 28 (1.4 at 25), only with fatigue on and outside play type 3.
TEST_F(Energy, ActionCostsFollowTheTableAndTheFatigueRule) {
  GAME_ACTOR* a = Slot(Away(), 1);
  PLAYER_GAME_STATE* s = StateOf(a);
  s->rating_cache[28] = 25;
  struct CASE {
    uint32_t rule_word;
    int32_t play_type;
    int32_t action;
    float loss;
  };
  const CASE cases[] = {
      {1u << PLAYER_FATIGUE_RULE_BIT, 0, 2, 0.007f}, {1u << PLAYER_FATIGUE_RULE_BIT, 0, 8, 0.0014f},
      {1u << PLAYER_FATIGUE_RULE_BIT, 0, 9, 0.0f},   {1u << PLAYER_FATIGUE_RULE_BIT, 3, 2, 0.0f},
      {0, 0, 2, 0.0f},
  };
  for (const CASE& c : cases) {
    GameType_SetRuleWord(PLAYER_FATIGUE_RULE_WORD, c.rule_word);
    GameMode_SetPlayType(c.play_type);
    s->energy = s->sprint_energy = 0.9f;
    Player_SpendActionEnergy(a, c.action);
    EXPECT_NEAR(0.9f - s->energy, c.loss, 1e-6f) << c.action << " " << c.play_type;
  }
}

// A sprint counts three tenths while the holder brings the ball up
// unpressed; any other exertion level counts whole.
TEST_F(Energy, BringingTheBallUpSprintsAtThreeTenths) {
  GAME_ACTOR* a = Slot(Home(), 1);
  ACTOR_ATTACHMENT ball{ACTOR_ATTACHMENT_BALL, nullptr, Ball_GetCurrentBall()};
  a->attachments = &ball;
  Place(a, 0.0f, 0.0f);
  for (int32_t slot = 1; slot <= 5; ++slot) Place(Slot(Away(), slot), 0.0f, 1000.0f);
  EXPECT_EQ(Player_GetExertionFactor(a, 0), 0.3f);
  EXPECT_EQ(Player_GetExertionFactor(a, 1), 1.0f);
  a->attachments = nullptr;
  EXPECT_EQ(Player_GetExertionFactor(a, 0), 1.0f);
}

}  // namespace energy_test
