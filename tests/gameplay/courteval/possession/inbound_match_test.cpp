// A made basket in a match frame: the inbound set-up, the possession start
// with its placement and the thrower-in's pass, in one trace.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/courteval/possession/inbound_control.h"
#include "gameplay/courteval/possession/possession_record.h"
#include "gameplay/courteval/possession/possession_start.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/teamai/passes/inbound_passer.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace inbound_match_test {

std::vector<std::string> g_trace;

// A match after home has scored: the away side throws in from behind its own
// end line at x 200, its slot-1 player the thrower-in while the scorer still
// holds the ball, with the trace of the possession start's steps and of the
// set-up's and the pass's game events.
template <class BASE>
class MADE_BASKET : public BASE {
 protected:
  void InstallTraces() {
    g_trace.clear();
    CourtEval_SetPossessionTrace([](const char* step) { g_trace.push_back(step); });
    TEAMAI_INBOUND_SERVICES s{};
    s.raise_game_event = [](int32_t e) { g_trace.push_back("pass event " + std::to_string(e)); };
    TeamAI_SetInboundServices(&s);
    COURTEVAL_INBOUND_SERVICES in{};
    in.raise_game_event = [](int32_t e) { g_trace.push_back("set-up event " + std::to_string(e)); };
    CourtEval_SetInboundServices(&in);
  }
  void TearDown() override {
    CourtEval_SetPossessionTrace(nullptr);
    TeamAI_SetInboundServices(nullptr);
    CourtEval_SetInboundServices(nullptr);
    CourtEval_ResetPossessionRecord();
    CourtEval_ResetInboundSetUp();
    Behavior_ResetRestartModules();
    Rules_ResetState();  // the offence, defence and spots this test set
    RULES_STATE* r = Rules_GetState();
    r->inbounder = nullptr;
    r->made_basket = 0;
    Actor_ResetInboundSetup(1);
    BASE::TearDown();
  }
  // Game state 8 with the inbound count held full, and the possession
  // record's inbound set-up and pending placement as the cut back to
  // gameplay leaves them. The thrower-in.
  GAME_ACTOR* StageMadeBasket() {
    TEAM_GAME_RECORD* home = BASE::Home();
    TEAM_GAME_RECORD* away = BASE::Away();
    GameType_SetRuleWord(4, 5);
    RULES_STATE* r = Rules_GetState();
    r->offence = away;
    r->defence = home;
    d_ = static_cast<float>(Actor_GetAttackDirection(away));
    const float spot[4] = {200.0f, 0.0f, -d_ * 1450.0f, 1.0f};
    Rules_SetInboundSpot(away, spot);
    r->made_basket = 1;
    GAME_ACTOR* thrower = BASE::Slot(away, 1);
    r->inbounder = thrower;
    INBOUND_SETUP* setup = Actor_GetInboundSetup();
    setup->receiver = BASE::Slot(away, 2);
    for (int32_t i = 0; i < 3; ++i) setup->further[i] = BASE::Slot(away, i + 3);
    Ball_AttachToActor(Ball_GetCurrentBall(), BASE::Slot(home, 3));
    GameType_SetState(GAME_STATE_DEAD_BALL);
    COURTEVAL_POSSESSION_RECORD* rec = CourtEval_GetPossessionRecord();
    rec->inbounder = thrower;
    for (int32_t i = 1; i < COURTEVAL_INBOUND_SLOTS; ++i) {
      rec->inbound_players[i] = BASE::Slot(away, i + 1);
      rec->inbound_spots[i][0] = -300.0f + 150.0f * static_cast<float>(i);
      rec->inbound_spots[i][1] = -d_ * (1000.0f - 120.0f * static_cast<float>(i));
    }
    rec->placement_pending = 1;
    return thrower;
  }
  // Placed 365.76 along the end line toward its middle, holding the ball.
  void ExpectPlaced(const GAME_ACTOR* thrower) {
    EXPECT_EQ(Ball_GetCurrentBall()->holder, thrower);
    EXPECT_NEAR(thrower->physics->position[0], 200.0f - 365.76f, 0.01f);
    EXPECT_NEAR(thrower->physics->position[2], -d_ * 1450.0f, 0.01f);
  }
  static void ExpectTrace() {
    const std::vector<std::string> expected = {"set-up event 197", "set up", "focus", "phase", "call",
                                               "ai play", "set play", "placement", "pass event 198"};
    EXPECT_EQ(g_trace, expected);
  }
  float d_ = 1.0f;  // the away side's attack direction
};

class INBOUND_MATCH_TEST : public MADE_BASKET<match_fixture::MATCH_TEST> {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    InstallTraces();
  }
};

TEST_F(INBOUND_MATCH_TEST, AfterAMadeBasketTheInbounderIsPlacedAndPassesWithinTheCount) {
  GameTimer_SetRootSeconds(100.0f);
  GAME_ACTOR* thrower = StageMadeBasket();
  CourtEval_SetUpInbound(Away());
  g_trace.push_back("set up");
  Rules_RestartThrowInCount();  // no rules step runs here to start it
  ASSERT_TRUE(Behavior_FindEntry(thrower, &BEHAVIOR_INBOUND_PASSER));
  CourtEval_StartPossession(Away(), 0);
  ExpectPlaced(thrower);

  // Frames of the AI tick until the thrower-in has passed.
  int32_t frame = 0;
  for (; frame < 300 && !Behavior_FindEntry(thrower, &Behavior_PassToReceiver); ++frame) {
    GameTimer_StepRoot(1.0f / 60.0f);
    Actor_UpdateAllControl(0);
  }
  ASSERT_TRUE(Behavior_FindEntry(thrower, &Behavior_PassToReceiver)) << "no pass in 5 s";
  EXPECT_GT(Rules_GetThrowInClock()->value, 0.0f) << "within the count";
  ExpectTrace();
}

// The same made basket through the gameplay step alone: the inbound restart
// step prepares the possession once (its placement puts the ball in the
// thrower-in's hands after the AI step of that frame has run), then keeps
// his passer row started, and he passes within the count; the next inbound
// starts over.
class INBOUND_FRAME_TEST : public MADE_BASKET<match_fixture::GAME_START_TEST> {
 protected:
  default_clips_fixture::LOADED_CLIPS clips;
  void SetUp() override {
    GAME_START_TEST::SetUp();
    Util_GetGameRandomGenerator().Seed(23);
    Player_StartGame(1);
    InstallTraces();
  }
};

TEST_F(INBOUND_FRAME_TEST, TheGameplayStepPlacesTheInbounderOnceAndHePassesWithinTheCount) {
  GAME_ACTOR* thrower = StageMadeBasket();
  CourtEval_SetUpInbound(Away());
  g_trace.push_back("set up");

  int32_t frame = 0;
  for (; frame < 300 && !Behavior_FindEntry(thrower, &Behavior_PassToReceiver); ++frame) {
    Player_StepGameFrame(1.0f / 60.0f);
    ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_DEAD_BALL) << "frame " << frame;
    if (frame == 0) ExpectPlaced(thrower);
  }
  ASSERT_TRUE(Behavior_FindEntry(thrower, &Behavior_PassToReceiver)) << "no pass in 5 s";
  EXPECT_GT(Rules_GetThrowInClock()->value, 0.0f) << "within the count";
  EXPECT_LT(Rules_GetThrowInClock()->value, RULES_THROW_IN_COUNT) << "the rules started the count";
  EXPECT_GT(frame, 60) << "a fresh count is not urgent";
  ExpectTrace();

  // Play goes on and the next basket is made: the second inbound is
  // prepared and passed in the same way.
  GameType_SetState(GAME_STATE_LIVE);
  Player_StepGameFrame(1.0f / 60.0f);
  g_trace.clear();
  thrower = StageMadeBasket();
  CourtEval_SetUpInbound(Away());
  g_trace.push_back("set up");
  for (frame = 0; frame < 300 && !Behavior_FindEntry(thrower, &Behavior_PassToReceiver); ++frame)
    Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_TRUE(Behavior_FindEntry(thrower, &Behavior_PassToReceiver)) << "no second pass in 5 s";
  ExpectTrace();
}

// After a made basket the ball settles before it is thrown in (the rules'
// dead-ball flag is set), and the throw-in goes to the set-up's receiver
// alone: standing turned away from the ball, he turns to face the
// thrower-in and takes the pass early in the count, not after the first
// seconds in which nobody else may be chosen.
TEST_F(INBOUND_FRAME_TEST, AfterTheBallSettledTheSetUpsReceiverTurnsToTheBallAndTakesThePassEarly) {
  StageMadeBasket();
  // The team's inbound roles name the thrower-in (here slot 4) and the
  // receiver afresh; the team stands in its offence default, as after a
  // made basket in a game.
  GAME_ACTOR* thrower = Slot(Away(), 4);
  Rules_GetState()->inbounder = thrower;
  CourtEval_GetPossessionRecord()->inbounder = thrower;
  Rules_GetState()->dead_ball = 1;
  GAME_ACTOR* receiver = nullptr;
  int32_t frame = 0;
  for (; frame < 300 && !Behavior_FindEntry(thrower, &Behavior_PassToReceiver); ++frame) {
    Player_StepGameFrame(1.0f / 60.0f);
    if (frame == 0) {
      // Once the thrower-in holds the ball, the receiver faces away from it.
      ASSERT_EQ(Ball_GetCurrentBall()->holder, thrower);
      receiver = Actor_GetInboundSetup()->receiver;
      ASSERT_TRUE(receiver && receiver != thrower && receiver->team == Away());
      receiver->physics->facing += 0x8000;
    }
  }
  BEHAVIOR_ENTRY* pass = Behavior_FindEntry(thrower, &Behavior_PassToReceiver);
  ASSERT_TRUE(pass) << "no pass in 5 s";
  EXPECT_EQ(Behavior_WordActor(Behavior_EntryWords(pass)[0]), receiver);
  EXPECT_GT(Rules_GetThrowInClock()->value, 4.0f) << "passed early in the count";
  const float* at = receiver->physics->position;
  const float* from = thrower->physics->position;
  const int32_t toward = static_cast<int32_t>(Util_Atan2Angle16(from[0] - at[0], from[2] - at[2]));
  EXPECT_LE(std::abs(static_cast<int16_t>(static_cast<uint16_t>(toward - receiver->physics->facing))), 0x1555)
      << "he faces the ball";
}

}  // namespace inbound_match_test
