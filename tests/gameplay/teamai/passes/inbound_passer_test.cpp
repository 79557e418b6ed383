#include "gameplay/teamai/passes/inbound_passer.h"

#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "engine/math/angle.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace inbound_passer_test {

using match_fixture::MATCH_TEST;

float g_value = 0.0f;
int32_t g_events = 0;

class INBOUND_PASSER_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    g_value = 0.5f;
    g_events = 0;
    TEAMAI_INBOUND_SERVICES s{};
    s.receiver_value = [](GAME_ACTOR*, GAME_ACTOR*) { return g_value; };
    s.raise_game_event = [](int32_t e) { g_events += e == TEAMAI_INBOUND_PASS_EVENT; };
    TeamAI_SetInboundServices(&s);
    GameType_SetState(GAME_STATE_DEAD_BALL);
    GameTimer_SetRootSeconds(60.0f);
    Actor_ResetInboundSetup(1);
    thrower_ = Slot(Home(), 1);
    // A sideline throw-in in the home team's front court (it attacks +z).
    SetSpot(780.0f, 300.0f);
    Place(Slot(Home(), 2), 500.0f, 400.0f);
    Place(Slot(Home(), 3), 0.0f, 600.0f);
    Place(Slot(Home(), 4), -400.0f, 900.0f);
    Place(Slot(Home(), 5), -300.0f, 200.0f);
    Ball_AttachToActor(Ball_GetCurrentBall(), thrower_);
  }
  void TearDown() override {
    TeamAI_SetInboundServices(nullptr);
    Actor_ResetInboundSetup(1);
    Rules_GetState()->made_basket = 0;
    Rules_ResetState();  // the rules' words this test set
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    MATCH_TEST::TearDown();
  }
  void SetSpot(float x, float z) {
    float* s = Rules_GetState()->inbound_spot;
    s[0] = x, s[1] = 0.0f, s[2] = z, s[3] = 1.0f;
    Place(thrower_, x, z);
  }
  void SetCount(float seconds) {
    Rules_RestartThrowInCount();
    Rules_GetThrowInClock()->value = seconds;
  }
  BEHAVIOR_INBOUND_PASSER_PARAMS* Push() {
    Behavior_ClearStack(thrower_);
    return Behavior_GetParams<BEHAVIOR_INBOUND_PASSER_PARAMS>(
        TeamAI_PushInboundPasser(thrower_, {1.0f, 0.0f, 1.0f, 0.0f, 0, 0, 1}));
  }
  // The designated handler is the throw-in set-up's receiver.
  static void Designate(GAME_ACTOR* a) { Actor_GetInboundSetup()->receiver = a; }
  bool Passed() const { return Behavior_FindEntry(thrower_, &Behavior_PassToReceiver) != nullptr; }
  GAME_ACTOR* thrower_ = nullptr;
};

TEST_F(INBOUND_PASSER_TEST, LateInTheCountTheBestTargetTakesThePassWhateverItsValue) {
  struct Case {
    float count;
    float value;
    bool passes;
  };
  for (const Case& c : {Case{1.2f, 0.5f, true}, Case{2.0f, 0.5f, false}, Case{2.0f, 0.96f, true},
                        Case{1.2f, 0.1f, true}}) {
    Push();
    SetCount(c.count);
    g_value = c.value;
    g_events = 0;
    Behavior_RunStack(thrower_);
    EXPECT_EQ(Passed(), c.passes) << c.count << " s, value " << c.value;
    EXPECT_EQ(g_events, c.passes ? 1 : 0);
    EXPECT_TRUE(Behavior_FindEntry(thrower_, &BEHAVIOR_INBOUND_PASSER)) << "he stays the thrower-in";
  }
}

TEST_F(INBOUND_PASSER_TEST, EarlyInTheCountOnlyTheDesignatedHandlerCanBeChosen) {
  g_value = 1.0f;
  GAME_ACTOR* handler = Slot(Home(), 3);  // not the deepest team-mate, whom five a side leave out
  float value = 0.0f;
  SetCount(4.0f);
  EXPECT_EQ(TeamAI_ChooseInboundReceiver(thrower_, &value), nullptr) << "nobody designated";
  Designate(handler);
  EXPECT_EQ(TeamAI_ChooseInboundReceiver(thrower_, &value), handler);
  EXPECT_FLOAT_EQ(value, 1.05f);
  SetCount(3.0f);
  Designate(nullptr);
  EXPECT_NE(TeamAI_ChooseInboundReceiver(thrower_, &value), nullptr) << "from 3 s on everybody is valued";
}

TEST_F(INBOUND_PASSER_TEST, AfterAMadeBasketANearTeamMateInFrontSendsHimAlongTheBaselineAwayFromHisSide) {
  Rules_GetState()->made_basket = 1;
  SetCount(4.5f);
  for (const float x : {300.0f, -300.0f}) {
    SetSpot(x, -1450.0f);
    Place(Slot(Home(), 2), x, -1250.0f);  // 200 cm in front, toward the attacked basket
    BEHAVIOR_INBOUND_PASSER_PARAMS* w = Push();
    Behavior_RunStack(thrower_);
    EXPECT_EQ(w->running, 1) << x;
    EXPECT_EQ(w->run_direction, x > 0.0f ? -1.0f : 1.0f) << x;
    EXPECT_TRUE(w->run_end * w->run_direction >= 182.88f && w->run_end * w->run_direction < 609.6f) << w->run_end;
    EXPECT_EQ(thrower_->controller->stick_angle, x > 0.0f ? 0xc000 : 0x4000) << x;
    EXPECT_EQ(thrower_->controller->stick_magnitude, 1.0f) << x;
  }
}

TEST_F(INBOUND_PASSER_TEST, AHumanHandlersStickNeverMovesTheThrowerInOntoTheCourt) {
  Rules_GetState()->made_basket = 1;
  SetCount(4.5f);
  GAME_ACTOR* handler = Slot(Home(), 3);
  Designate(handler);
  handler->controller->user_slot = 0;
  struct Case {
    const char* what;
    float x, z;
    int32_t stick;
    float magnitude;
  };
  const Case cases[] = {
      {"baseline, toward the court", 200.0f, -1450.0f, 0x0000, 0.0f},
      {"baseline, away from the court", 200.0f, -1450.0f, 0x8000, 0.0f},
      {"baseline, along it", 200.0f, -1450.0f, 0x4000, 0.8f},
      {"sideline, toward the court", 780.0f, 0.0f, 0xc000, 0.0f},
      {"sideline, away from the court", 780.0f, 0.0f, 0x4000, 0.8f},
  };
  for (const Case& c : cases) {
    SetSpot(c.x, c.z);
    for (int32_t slot = 2; slot <= 5; ++slot) Place(Slot(Home(), slot), -600.0f, 1000.0f + 50.0f * slot);
    handler->controller->stick_magnitude = 0.8f;
    handler->controller->stick_angle = c.stick;
    Push();
    Behavior_RunStack(thrower_);
    EXPECT_EQ(thrower_->controller->stick_magnitude, c.magnitude) << c.what;
  }
  handler->controller->user_slot = -1;
  Designate(nullptr);
}

TEST_F(INBOUND_PASSER_TEST, AfterADeadBallOnlyADesignatedHandlerWaitsForTheForcedPass) {
  // A ball that settled out of play leaves the dead-ball flag set through
  // the throw-in that follows.
  Rules_GetState()->dead_ball = 1;
  SetCount(2.0f);
  g_value = 1.0f;
  Push();
  Behavior_RunStack(thrower_);
  EXPECT_TRUE(Passed()) << "nobody designated: the usual choice throws it";
  EXPECT_EQ(g_events, 1);

  GAME_ACTOR* handler = Slot(Home(), 3);
  Designate(handler);
  SetCount(4.0f);
  const float* at = thrower_->physics->position;
  const float* hp = handler->physics->position;
  handler->physics->facing = static_cast<int32_t>(Util_Atan2Angle16(at[0] - hp[0], at[2] - hp[2])) + 0x4000;
  Push();
  Behavior_RunStack(thrower_);
  EXPECT_FALSE(Passed()) << "a designated handler turned away is waited for";
  handler->physics->facing -= 0x4000;
  Behavior_RunStack(thrower_);
  ASSERT_TRUE(Passed());
  EXPECT_EQ(Behavior_WordActor(Behavior_EntryWords(Behavior_FindEntry(thrower_, &Behavior_PassToReceiver))[0]), handler);
  Designate(nullptr);
  Rules_GetState()->dead_ball = 0;
}

// The count is the rules' throw-in clock: a new throw-in holds it full, so
// a middling receiver waits; once it runs he goes at 1.5 s left.
TEST_F(INBOUND_PASSER_TEST, TheCountWaitsFullUntilTheThrowInStartsThenRunsDownToTheUrgentPass) {
  const float spot[4] = {780.0f, 0.0f, 300.0f, 1.0f};
  Rules_SetThrowInSpot(Home(), spot);
  const float* at = Rules_GetState()->inbound_spot;
  Place(thrower_, at[0], at[2]);
  g_value = 0.5f;
  Push();
  for (int32_t frame = 0; frame < 120; ++frame) {
    GameTimer_StepRoot(1.0f / 60.0f);
    Behavior_RunStack(thrower_);
  }
  EXPECT_FALSE(Passed()) << "the count waits at 6 s";
  EXPECT_EQ(Rules_GetThrowInClock()->value, RULES_THROW_IN_COUNT);

  Rules_RestartThrowInCount();
  float passed_at = -100.0f;
  for (int32_t frame = 0; frame < 6 * 60 && !Passed(); ++frame) {
    GameTimer_StepRoot(1.0f / 60.0f);
    Behavior_RunStack(thrower_);
    if (Passed()) passed_at = Rules_GetThrowInClock()->value;
  }
  EXPECT_LT(passed_at, TEAMAI_INBOUND_URGENT);
  EXPECT_GT(passed_at, TEAMAI_INBOUND_URGENT - 0.05f) << "the first frame under 1.5 s";
}

TEST_F(INBOUND_PASSER_TEST, HePopsWithoutTheBallOrOutsideTheThrowIn) {
  Push();
  GameType_SetState(GAME_STATE_LIVE);
  Behavior_RunStack(thrower_);
  EXPECT_FALSE(Behavior_FindEntry(thrower_, &BEHAVIOR_INBOUND_PASSER));
  GameType_SetState(GAME_STATE_DEAD_BALL);
  Push();
  Ball_AttachToActor(Ball_GetCurrentBall(), Slot(Home(), 2));
  Behavior_RunStack(thrower_);
  EXPECT_FALSE(Behavior_FindEntry(thrower_, &BEHAVIOR_INBOUND_PASSER));
}

}  // namespace inbound_passer_test
