/*
 * Drives Ball_QueueDefenceHelp in a live match and reads the outcome back from the reaction queue.
 * The fixture hands the ball to a home player, so the away side defends and its control record
 * names the helper. One test calls the function directly, varying one condition at a time; the
 * other reaches it through the rules' notice services.
 */
#include <gtest/gtest.h>

#include "gameplay/ball/game_ball.h"
#include "gameplay/ball/reaction_queue.h"
#include "gameplay/courteval/play_record.h"
#include "gameplay/courteval/team_control.h"
#include "gameplay/rules/holder_picks.h"
#include "gameplay/rules/rules_state.h"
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
    // Cleared last, so the counts below start from 0 whatever the set-up steps queued.
    Ball_ClearReactionQueue();
  }
  // The query, the override switch and the notice services are set through global calls, so they
  // would carry over into the next test.
  void TearDown() override {
    Ball_SetHelpOverrideFlagsQuery(nullptr);
    GameMode_SetOverrideEnabled(0);
    Rules_SetNoticeServices(nullptr);
    Ball_ClearReactionQueue();
    GAME_START_TEST::TearDown();
  }
  TEAM_CONTROL_RECORD* Defence() { return CourtEval_GetTeamControl(Away()); }
  GAME_ACTOR* handler_ = nullptr;
  GAME_ACTOR* helper_ = nullptr;
};

// The call names the primary help defender and the handler at his spot;
// nothing without a help defender, in a kind-4 play, under the override's
// flag 0x100 or once the queue is full.
TEST_F(DefenceHelpQueue, AHelpCallNamesThePrimaryHelperAndTheHandlersSpot) {
  Defence()->primary_help = nullptr;
  Ball_QueueDefenceHelp();
  EXPECT_EQ(Ball_GetReactionCount(), 0) << "no help defender";

  Defence()->primary_help = helper_;
  COURTEVAL_PLAY_RECORD* play = CourtEval_GetPlayRecord(Home()->side_index);
  ASSERT_NE(play, nullptr);
  // Kept and put back below, because kind 4 would go on refusing the calls that test the override.
  const int32_t kind = play->set_play_kind;
  play->set_play_kind = 4;
  Ball_QueueDefenceHelp();
  EXPECT_EQ(Ball_GetReactionCount(), 0) << "a kind-4 play";
  play->set_play_kind = kind;

  GameMode_SetOverrideEnabled(1);
  Ball_SetHelpOverrideFlagsQuery([] { return 0x100u; });
  Ball_QueueDefenceHelp();
  EXPECT_EQ(Ball_GetReactionCount(), 0) << "the override forbids it";
  // The override stays enabled here: 0x80 shares no bit with 0x100, so the flag decides, not the
  // switch.
  Ball_SetHelpOverrideFlagsQuery([] { return 0x80u; });
  Ball_QueueDefenceHelp();
  ASSERT_EQ(Ball_GetReactionCount(), 1) << "another override flag";

  const BALL_REACTION_RECORD* r = Ball_GetReaction(0);
  EXPECT_EQ(r->kind, BALL_REACTION_HELP);
  EXPECT_EQ(r->defender, helper_);
  EXPECT_EQ(r->passer, handler_);
  EXPECT_FLOAT_EQ(r->point[0], 120.0f);
  EXPECT_FLOAT_EQ(r->point[2], 600.0f);

  // One record is already queued, so of these 32 calls 29 fill the queue and the last 3 add
  // nothing.
  for (int32_t i = 1; i < BALL_REACTION_RECORDS + 3; ++i) Ball_QueueDefenceHelp();
  EXPECT_EQ(Ball_GetReactionCount(), BALL_REACTION_RECORDS) << "at most 30";
}

// In a started match a shot start's notice calls the help.
TEST_F(DefenceHelpQueue, AShotStartsNoticeCallsTheHelp) {
  RULES_NOTICE_SERVICES s{};
  s.Ball_QueueDefenceHelp = &Ball_QueueDefenceHelp;
  Rules_SetNoticeServices(&s);
  Defence()->primary_help = helper_;
  Ball_GetCurrentBall()->flags |= 0x200u;  // the ball's notice flag
  Rules_NoticeShotStart(handler_);
  ASSERT_EQ(Ball_GetReactionCount(), 1);
  EXPECT_EQ(Ball_GetReaction(0)->defender, helper_);
  // The queue is not cleared in between, so a count still at 1 means the second notice added
  // nothing.
  Ball_GetCurrentBall()->flags &= ~0x200u;
  Rules_NoticeShotStart(handler_);
  EXPECT_EQ(Ball_GetReactionCount(), 1) << "a ball without the notice flag";
}

}  // namespace
}  // namespace defence_help_queue_test
