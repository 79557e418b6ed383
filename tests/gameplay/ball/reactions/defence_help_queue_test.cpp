#include <gtest/gtest.h>

#include "gameplay/ball/reactions/ball_side_states.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/reactions/reaction_queue.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/possession/pass_release.h"
#include "gameplay/courteval/offence/play_record.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/multianim/services/reaction_slots.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/history/holder_picks.h"
#include "gameplay/rules/state/reaction_slot_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace defence_help_queue_test {
namespace {

class DefenceHelpQueue : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(7);
    handler_ = Slot(Home(), 1);
    helper_ = Slot(Away(), 3);
    Place(handler_, 120.0f, 600.0f);
    Ball_AttachToActor(Ball_GetCurrentBall(), handler_);
    MultiAnim_InitReactionSlots();
  }
  void TearDown() override {
    Ball_SetHelpOverrideFlagsQuery(nullptr);
    GameMode_SetOverrideEnabled(0);
    Rules_SetNoticeServices(nullptr);
    GAME_START_TEST::TearDown();
  }
  TEAM_CONTROL_RECORD* Defence() { return CourtEval_GetTeamControl(Away()); }
  const HAPPENING_RECORD* HelpSlot() const {
    const REACTION_NODE* n = MultiAnim_GetReactionTable(helper_)->heads[BALL_HELP_SLOT];
    return n ? n->record : nullptr;
  }
  GAME_ACTOR* handler_ = nullptr;
  GAME_ACTOR* helper_ = nullptr;
};

// The call names the handler at his spot in the primary help defender's
// help row, in the words the row reads; nothing without a help defender,
// in a kind-4 play or under the override's flag 0x100.
TEST_F(DefenceHelpQueue, AHelpCallIsAHappeningInTheHelpersHelpRow) {
  Defence()->primary_help = nullptr;
  Ball_QueueDefenceHelp();
  EXPECT_EQ(MultiAnim_GetReactionRecordsInUse(), 0) << "no help defender";

  Defence()->primary_help = helper_;
  COURTEVAL_PLAY_RECORD* play = CourtEval_GetPlayRecord(Home()->side_index);
  ASSERT_NE(play, nullptr);
  const int32_t kind = play->set_play_kind;
  play->set_play_kind = 4;
  Ball_QueueDefenceHelp();
  EXPECT_EQ(MultiAnim_GetReactionRecordsInUse(), 0) << "a kind-4 play";
  play->set_play_kind = kind;

  GameMode_SetOverrideEnabled(1);
  Ball_SetHelpOverrideFlagsQuery([] { return 0x100u; });
  Ball_QueueDefenceHelp();
  EXPECT_EQ(MultiAnim_GetReactionRecordsInUse(), 0) << "the override forbids it";
  Ball_SetHelpOverrideFlagsQuery([] { return 0x80u; });
  Ball_QueueDefenceHelp();
  ASSERT_NE(HelpSlot(), nullptr) << "another override flag";

  const HAPPENING_RECORD* r = HelpSlot();
  EXPECT_EQ(r->payload[REACTION_KIND_WORD], BALL_HELP_KIND);
  EXPECT_EQ(Rules_GetReactionTarget(r), handler_);
  EXPECT_EQ(Rules_GetReactionParameterActor(r, 1), handler_) << "the help row's target";
  const BALL_HAPPENING* h = Ball_GetHappening(const_cast<HAPPENING_RECORD*>(r));
  EXPECT_FLOAT_EQ(h->position[0], 120.0f);
  EXPECT_FLOAT_EQ(h->position[2], 600.0f);
}

// The help row takes the call and the rules' release frees it: calls made
// frame after frame never use the pool up (it once kept every call until
// the game start and took nothing after the 30th). A call the helper's
// occupied row refuses is freed as well.
TEST_F(DefenceHelpQueue, TheRowsTakeTheCallsAndThePoolEmpties) {
  Defence()->primary_help = helper_;
  for (int32_t i = 0; i < REACTION_RECORD_POOL + 10; ++i) {
    Ball_QueueDefenceHelp();
    ASSERT_NE(HelpSlot(), nullptr) << "call " << i;
    Ball_QueueDefenceHelp();  // refused: the row is occupied
    MultiAnim_StepAllReactionSlots();
    EXPECT_EQ(HelpSlot(), nullptr) << "call " << i << " went off";
    EXPECT_EQ(MultiAnim_GetReactionRecordsInUse(), 0) << "call " << i;
  }
}

// In the match frames a shot start's notice calls the help, and the
// happening is gone a frame later.
TEST_F(DefenceHelpQueue, InTheMatchFramesAShotStartsHelpCallGoesOff) {
  RULES_NOTICE_SERVICES s{};
  s.Ball_QueueDefenceHelp = &Ball_QueueDefenceHelp;
  Rules_SetNoticeServices(&s);
  Defence()->primary_help = helper_;
  Ball_GetCurrentBall()->flags |= 0x200u;  // the ball's notice flag
  Rules_NoticeShotStart(handler_);
  ASSERT_NE(HelpSlot(), nullptr);
  Ball_GetCurrentBall()->flags &= ~0x200u;
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(HelpSlot(), nullptr);
  const int32_t in_use = MultiAnim_GetReactionRecordsInUse();
  Rules_NoticeShotStart(handler_);
  EXPECT_EQ(HelpSlot(), nullptr) << "a ball without the notice flag";
  EXPECT_EQ(MultiAnim_GetReactionRecordsInUse(), in_use);
}

// In the match frames a pass's records (the defence's slot-2 happening and
// the reacting defender's intercept) go once their rows have run.
TEST_F(DefenceHelpQueue, InTheMatchFramesAPassesRecordsGoOnceTheirRowsRan) {
  GAME_ACTOR* receiver = Slot(Home(), 2);
  Place(receiver, 120.0f, 1000.0f);
  const float target[4] = {120.0f, 0.0f, 1000.0f, 1.0f};
  CourtEval_OnPassReleased(handler_, receiver, handler_->physics->position, target, 800.0f, 1, 0, 0, 0);
  ASSERT_GE(MultiAnim_GetReactionRecordsInUse(), 1);
  const REACTION_NODE* n = MultiAnim_GetReactionTable(helper_)->heads[2];
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(Rules_GetReactionTarget(n->record), receiver);
  int32_t f = 0;
  for (; f < 120 && MultiAnim_GetReactionRecordsInUse() > 0; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(MultiAnim_GetReactionRecordsInUse(), 0) << "after " << f << " frames";
}

}  // namespace
}  // namespace defence_help_queue_test
