// A made basket in a match frame: the inbound set-up, the possession start
// with its placement and the thrower-in's pass, in one trace.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/inbound_setup.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/behavior_game_order.h"
#include "gameplay/behavior/behavior_rows.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/behavior/restart_steps.h"
#include "gameplay/courteval/inbound_control.h"
#include "gameplay/courteval/possession_record.h"
#include "gameplay/courteval/possession_start.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/rules/restart_rules.h"
#include "gameplay/rules/rules_state.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/teamai/inbound_passer.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace inbound_match_test {

using match_fixture::MATCH_TEST;

std::vector<std::string> g_trace;

class INBOUND_MATCH_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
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
    Rules_ResetState();  // the offence, defence and spots this test set
    RULES_STATE* r = Rules_GetState();
    r->inbounder = nullptr;
    r->made_basket = 0;
    Actor_ResetInboundSetup(1);
    MATCH_TEST::TearDown();
  }
};

TEST_F(INBOUND_MATCH_TEST, AfterAMadeBasketTheInbounderIsPlacedAndPassesWithinTheCount) {
  GameType_SetRuleWord(4, 5);
  // Home scored; away attacks -z and throws in from behind its own end line.
  RULES_STATE* r = Rules_GetState();
  r->offence = Away();
  r->defence = Home();
  r->inbound_team = Away();
  r->made_basket = 1;
  const float spot[4] = {200.0f, 0.0f, 1450.0f, 1.0f};
  for (int32_t i = 0; i < 4; ++i) r->inbound_spot[i] = spot[i];
  GAME_ACTOR* thrower = Slot(Away(), 1);
  r->inbounder = thrower;
  INBOUND_SETUP* setup = Actor_GetInboundSetup();
  setup->receiver = Slot(Away(), 2);
  for (int32_t i = 0; i < 3; ++i) setup->further[i] = Slot(Away(), i + 3);
  Ball_AttachToActor(Ball_GetCurrentBall(), Slot(Home(), 3));  // the scorer still has it
  GameType_SetState(GAMETYPE_STATE_THROW_IN);
  GameTimer_SetRootSeconds(100.0f);
  r->inbound_start_time = 100.0f;

  CourtEval_SetUpInbound(Away());
  g_trace.push_back("set up");
  ASSERT_TRUE(Behavior_FindEntry(thrower, &BEHAVIOR_INBOUND_PASSER));
  COURTEVAL_POSSESSION_RECORD* rec = CourtEval_GetPossessionRecord();
  rec->inbounder = thrower;
  for (int32_t i = 1; i < COURTEVAL_INBOUND_SLOTS; ++i) {
    rec->inbound_players[i] = Slot(Away(), i + 1);
    rec->inbound_spots[i][0] = -300.0f + 150.0f * i;
    rec->inbound_spots[i][1] = 1000.0f - 120.0f * i;
  }
  rec->placement_pending = 1;
  CourtEval_StartPossession(Away(), 0);
  EXPECT_EQ(Ball_GetCurrentBall()->holder, thrower);
  EXPECT_NEAR(thrower->physics->position[0], 200.0f - 365.76f, 0.01f);
  EXPECT_FLOAT_EQ(thrower->physics->position[2], 1450.0f);

  // Frames of the AI tick until the thrower-in has passed.
  int32_t frame = 0;
  for (; frame < 300 && !Behavior_FindEntry(thrower, &Behavior_PassToReceiver); ++frame) {
    GameTimer_StepRoot(1.0f / 60.0f);
    Actor_UpdateAllControl(0);
  }
  ASSERT_TRUE(Behavior_FindEntry(thrower, &Behavior_PassToReceiver)) << "no pass in 5 s";
  EXPECT_GT(Rules_GetInboundCount(), 0.0f) << "within the count";
  const std::vector<std::string> expected = {"set-up event 197", "set up", "focus", "phase", "call",
                                             "ai play", "set play", "placement", "pass event 198"};
  EXPECT_EQ(g_trace, expected);
}

// The same made basket through the gameplay step alone: the inbound restart
// step prepares the possession once (its placement puts the ball in the
// thrower-in's hands after the AI step of that frame has run), then keeps
// his passer row started, and he passes within the count.
class INBOUND_FRAME_TEST : public match_fixture::GAME_START_TEST {
 protected:
  default_clips_fixture::LOADED_CLIPS clips;
  void SetUp() override {
    GAME_START_TEST::SetUp();
    Util_GetGameRandomGenerator().Seed(23);
    Player_StartGame(1);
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
    Rules_ResetState();
    Actor_ResetInboundSetup(1);
    GAME_START_TEST::TearDown();
  }
};

TEST_F(INBOUND_FRAME_TEST, TheGameplayStepPlacesTheInbounderOnceAndHePassesWithinTheCount) {
  // Home scored; the away side throws in from behind its own end line, the
  // cut back to gameplay leaving its placement pending.
  RULES_STATE* r = Rules_GetState();
  r->offence = Away();
  r->defence = Home();
  const float d = static_cast<float>(Actor_GetAttackDirection(Away()));
  const float spot[4] = {200.0f, 0.0f, -d * 1450.0f, 1.0f};
  Rules_SetInboundSpot(Away(), spot);
  r->made_basket = 1;
  GAME_ACTOR* thrower = Slot(Away(), 1);
  r->inbounder = thrower;
  INBOUND_SETUP* setup = Actor_GetInboundSetup();
  setup->receiver = Slot(Away(), 2);
  for (int32_t i = 0; i < 3; ++i) setup->further[i] = Slot(Away(), i + 3);
  Ball_AttachToActor(Ball_GetCurrentBall(), Slot(Home(), 3));  // the scorer still has it
  GameType_SetState(GAMETYPE_STATE_THROW_IN);
  r->inbound_start_time = GameTimer_GetRootSeconds();
  COURTEVAL_POSSESSION_RECORD* rec = CourtEval_GetPossessionRecord();
  rec->inbounder = thrower;
  for (int32_t i = 1; i < COURTEVAL_INBOUND_SLOTS; ++i) {
    rec->inbound_players[i] = Slot(Away(), i + 1);
    rec->inbound_spots[i][0] = -300.0f + 150.0f * static_cast<float>(i);
    rec->inbound_spots[i][1] = -d * (1000.0f - 120.0f * static_cast<float>(i));
  }
  rec->placement_pending = 1;
  CourtEval_SetUpInbound(Away());
  g_trace.push_back("set up");

  int32_t frame = 0;
  for (; frame < 300 && !Behavior_FindEntry(thrower, &Behavior_PassToReceiver); ++frame) {
    Player_StepGameFrame(1.0f / 60.0f);
    ASSERT_EQ(GameType_GetCurrentStateId(), GAMETYPE_STATE_THROW_IN) << "frame " << frame;
    if (frame == 0) {
      EXPECT_EQ(Ball_GetCurrentBall()->holder, thrower) << "placed with the ball in the first frame";
      EXPECT_NEAR(thrower->physics->position[0], 200.0f - 365.76f, 0.01f);
      EXPECT_NEAR(thrower->physics->position[2], spot[2], 0.01f);
    }
  }
  ASSERT_TRUE(Behavior_FindEntry(thrower, &Behavior_PassToReceiver)) << "no pass in 5 s";
  EXPECT_GT(Rules_GetInboundCount(), 0.0f) << "within the count";
  const std::vector<std::string> expected = {"set-up event 197", "set up", "focus", "phase", "call",
                                             "ai play", "set play", "placement", "pass event 198"};
  EXPECT_EQ(g_trace, expected);
}

}  // namespace inbound_match_test
