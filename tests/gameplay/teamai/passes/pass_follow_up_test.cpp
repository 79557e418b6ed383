#include "gameplay/teamai/passes/pass_follow_up.h"

#include <gtest/gtest.h>

#include <string>

#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/offence/play_script.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace pass_follow_up_test {

using match_fixture::MATCH_TEST;

std::string g_trace;
uint32_t g_cut_mask = 0;

class PASS_FOLLOW_UP_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    CourtEval_ResetScripts();
    g_trace.clear();
    g_cut_mask = 0;
    TEAMAI_PASS_FOLLOW_UP_SERVICES s{};
    // The passer gets spot 5, the receiver spot 7 (where he stands), a cut
    // the lowest spot of its mask.
    s.allocate_spot = [](GAME_ACTOR* a, uint32_t mask) {
      if (Actor_GetCourtSlot(a) == 1) return 5;
      if (mask == (TEAMAI_FULL_SPOT_MASK & ~(1u << 5))) return 7;
      g_cut_mask = mask;
      for (int32_t i = 0; i < 32; ++i)
        if (mask & (1u << i)) return i;
      return -1;
    };
    s.spot_point = [](GAME_ACTOR*, int32_t spot, float out[4]) {
      out[0] = 100.0f * static_cast<float>(spot), out[1] = 0.0f, out[2] = 500.0f, out[3] = 1.0f;
    };
    s.broken_play_switch = [](GAME_ACTOR* a) { g_trace += "break" + std::to_string(Actor_GetCourtSlot(a)) + " "; };
    s.push_move_to_spot = [](GAME_ACTOR* a, int32_t spot, const float*) {
      g_trace += "move" + std::to_string(Actor_GetCourtSlot(a)) + "@" + std::to_string(spot) + " ";
    };
    s.push_relocation = [](GAME_ACTOR* a) { g_trace += "relocate" + std::to_string(Actor_GetCourtSlot(a)) + " "; };
    s.back_up_play_state = [](GAME_ACTOR*) { g_trace += "backup "; };
    s.clear_play_step_globals = [] { g_trace += "globals "; };
    TeamAI_SetPassFollowUpServices(&s);
    GameType_SetState(GAME_STATE_LIVE);
    GameType_SetRuleWord(4, 5);
    passer_ = Slot(Home(), 1);
    receiver_ = Slot(Home(), 2);
    Place(passer_, 0.0f, 0.0f);
    Place(receiver_, 700.0f, 500.0f);  // at spot 7
    Place(Slot(Home(), 3), 320.0f, 520.0f);  // nearest to spot 3
    Place(Slot(Home(), 4), -600.0f, 900.0f);
    Place(Slot(Home(), 5), -600.0f, -900.0f);
    Ball_AttachToActor(Ball_GetCurrentBall(), receiver_);
  }
  void TearDown() override {
    TeamAI_SetPassFollowUpServices(nullptr);
    CourtEval_ResetScripts();
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* passer_ = nullptr;
  GAME_ACTOR* receiver_ = nullptr;
};

TEST_F(PASS_FOLLOW_UP_TEST, EachActionStartsItsMovesOrCall) {
  struct Case {
    int32_t action;
    const char* trace;
    int32_t call_kind;  // 0 none
    int32_t hold;
  };
  const Case cases[] = {
      {0, "break2 move2@3 relocate3 ", 0, 0},
      {1, "", 0, 0},
      {2, "globals ", 3, 1},
      {3, "break2 relocate2 ", 0, 0},
      {4, "backup globals ", 4, 1},
      {5, "backup globals ", 1, 1},
      {6, "", 0, 0},
  };
  for (const Case& c : cases) {
    g_trace.clear();
    *CourtEval_GetTwoManCall() = COURTEVAL_TWO_MAN_CALL{};
    Home()->control->play_hold = 0;
    TeamAI_RunPassFollowUp(passer_, receiver_, c.action);
    EXPECT_EQ(g_trace, c.trace) << "action " << c.action;
    EXPECT_EQ(CourtEval_GetTwoManCall()->kind, c.call_kind) << "action " << c.action;
    EXPECT_EQ(Home()->control->play_hold, c.hold) << "action " << c.action;
    if (c.call_kind) {
      EXPECT_EQ(CourtEval_GetTwoManCall()->a, receiver_);
      EXPECT_EQ(CourtEval_GetTwoManCall()->b, passer_);
    }
  }
  // The cut leaves out the passer's spot, the spot the receiver stands at
  // and everything outside spots 3..11.
  EXPECT_EQ(g_cut_mask, TEAMAI_CUT_SPOT_MASK & ~(1u << 5) & ~(1u << 7));
}

TEST_F(PASS_FOLLOW_UP_TEST, NothingHappensWithoutAReceiverOrForTheInboundPasser) {
  TeamAI_RunPassFollowUp(passer_, nullptr, 3);
  GameType_SetState(GAME_STATE_DEAD_BALL);
  Rules_GetState()->inbounder = receiver_;
  TeamAI_RunPassFollowUp(passer_, receiver_, 3);
  Rules_GetState()->inbounder = nullptr;
  EXPECT_EQ(g_trace, "");
  TeamAI_RunPassFollowUp(passer_, receiver_, 3);
  EXPECT_EQ(g_trace, "break2 relocate2 ");
}

}  // namespace pass_follow_up_test
