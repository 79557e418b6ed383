#include "gameplay/courteval/possession/inbound_control.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/restarts/throw_in_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/passes/inbound_passer.h"
#include "tests/support/match_fixture.h"

namespace inbound_control_test {

using match_fixture::MATCH_TEST;

std::string g_trace;

class INBOUND_CONTROL_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    g_trace.clear();
    COURTEVAL_INBOUND_SERVICES s{};
    s.place_line_up = [](TEAM_GAME_RECORD*, int32_t) { g_trace += "line-up "; };
    s.pair_set_up = [](GAME_ACTOR*, GAME_ACTOR*) { g_trace += "pair "; };
    s.raise_game_event = [](int32_t e) { g_trace += "event" + std::to_string(e) + " "; };
    s.thrower_in_set_up = [](GAME_ACTOR*) { g_trace += "thrower "; };
    s.clear_play_flag = [] { g_trace += "play-flag "; };
    CourtEval_SetInboundServices(&s);
    GameType_SetState(GAME_STATE_DEAD_BALL);
    RULES_STATE* r = Rules_GetState();
    r->offence = Home();
    r->defence = Away();
    r->inbound_team = Home();
    r->inbounder = Slot(Home(), 1);
    r->inbound_spot[0] = 780.0f, r->inbound_spot[2] = 200.0f, r->inbound_spot[3] = 1.0f;
    INBOUND_SETUP* setup = Actor_GetInboundSetup();
    setup->receiver = Slot(Home(), 2);
    for (int32_t i = 0; i < 3; ++i) setup->further[i] = Slot(Home(), i + 3);
  }
  void TearDown() override {
    CourtEval_SetInboundServices(nullptr);
    CourtEval_ResetInboundSetUp();
    Rules_ResetState();  // the offence, defence and spots this test set
    Rules_GetState()->inbounder = nullptr;
    Rules_GetState()->inbound_count = 0;
    Actor_ResetInboundSetup(1);
    MATCH_TEST::TearDown();
  }
};

TEST_F(INBOUND_CONTROL_TEST, TheSetUpWalksTheLineUpOrPlacesItAndGivesTheThrowerInHisRow) {
  struct Case {
    int32_t count;
    uint32_t rule_bit5;
    const char* trace;
    bool walks;
  };
  for (const Case& c : {Case{0, 0, "event197 thrower ", true}, Case{1, 0, "event197 play-flag thrower ", true},
                        Case{2, 0, "line-up event197 thrower ", false}, Case{0, 1, "pair thrower ", false}}) {
    g_trace.clear();
    Rules_GetState()->inbound_count = c.count;
    GameType_SetRuleWord(2, c.rule_bit5 << 5);
    for (int32_t slot = 1; slot <= 5; ++slot) Behavior_ClearStack(Slot(Home(), slot));
    Behavior_Push(Slot(Home(), 3), &BEHAVIOR_RUN_TO_SPOT);
    CourtEval_SetUpInbound(Home());
    EXPECT_EQ(g_trace, c.trace) << c.count << "/" << c.rule_bit5;
    EXPECT_TRUE(Behavior_IsTopRow(Slot(Home(), 1), &BEHAVIOR_INBOUND_PASSER)) << c.count;
    for (int32_t slot = 3; slot <= 5; ++slot)
      EXPECT_EQ(Behavior_IsTopRow(Slot(Home(), slot), &BEHAVIOR_WALK_TO_POINT_RELAXED) != 0, c.walks) << slot;
    EXPECT_EQ(CourtEval_IsInboundReady(), 1);
  }
  GameType_SetRuleWord(2, 0);
}

TEST_F(INBOUND_CONTROL_TEST, AUserOnTheThrowerInGivesHimUpUnlessLockedToHisSlot) {
  GAME_ACTOR* thrower = Slot(Home(), 1);
  for (const int32_t role : {0, 3}) {
    thrower->controller->user_slot = 2;
    Slot(Home(), 2)->controller->user_slot = -1;
    GameMode_GetUserSetup(2)->role = role;
    CourtEval_GiveUpControlForInbound(thrower);
    EXPECT_EQ(thrower->controller->user_slot, role ? 2 : -1) << role;
    EXPECT_EQ(Slot(Home(), 2)->controller->user_slot, role ? -1 : 2) << "the receiver takes him over";
  }
  GameMode_GetUserSetup(2)->role = 0;
  for (int32_t slot = 1; slot <= 2; ++slot) Slot(Home(), slot)->controller->user_slot = -1;
}

}  // namespace inbound_control_test
