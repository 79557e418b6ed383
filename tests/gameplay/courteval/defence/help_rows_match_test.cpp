#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/reaction_requests.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/defence/help_defence.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/defence/help_entries.h"
#include "gameplay/courteval/defence/matchup_pairs.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/courteval/defence/trap_machine.h"
#include "gameplay/gametype/game_type_current.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_reactions.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace help_rows_match_test {
namespace {

using match_fixture::GAME_START_TEST;
constexpr float kFrame = 1.0f / 60.0f;

// A live possession: the home point guard holds the ball at the top of the
// key, his marker a step off him; the away defender of slot 2 has left his
// man to help, the defenders of slots 3 and 4 stand at their men.
class HelpRowsMatch : public GAME_START_TEST {
 protected:
  void TearDown() override {
    Actor_ResetReactionRequests();
    GameTimer_DetachRoot();
    GAME_START_TEST::TearDown();
  }
  void Stage() {
    StartLiveGame(11);
    GameTimer_InitRoot();
    GameTimer_SetRootSeconds(10.0f);
    GameTimer_StepRoot(kFrame);
    d_ = static_cast<float>(Actor_GetAttackDirection(Home()));
    holder_ = LineUpForHolder(800.0f);
    marker_ = Player_FindMatchedOpponent(holder_);
    ASSERT_NE(marker_, nullptr);
    Place(marker_, 0.0f, d_ * 900.0f);
    for (int32_t s = 2; s <= 4; ++s) {
      GAME_ACTOR* man = Slot(Home(), s);
      const float x = -450.0f + 300.0f * static_cast<float>(s - 2);
      Place(man, x, d_ * 1050.0f);
      defenders_[s] = Player_FindMatchedOpponent(man);
      ASSERT_NE(defenders_[s], nullptr) << s;
      ASSERT_EQ(Actor_GetOpponent(defenders_[s]), man) << s;
      Place(defenders_[s], x * 0.8f, d_ * 1120.0f);
      Behavior_ClearStack(defenders_[s]);
    }
    Place(defenders_[2], 60.0f, d_ * 880.0f);  // the helper, off his man at the ball
  }
  static BEHAVIOR_ENTRY* Top(GAME_ACTOR* a, const BEHAVIOR_DESC* row) {
    BEHAVIOR_ENTRY* e = Behavior_GetTop(a);
    return e && e->row == row ? e : nullptr;
  }
  static GAME_ACTOR* WordActor(const BEHAVIOR_ENTRY* e, int32_t w) {
    return Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(e->params, w)));
  }
  float d_ = 1.0f;
  GAME_ACTOR* holder_ = nullptr;
  GAME_ACTOR* marker_ = nullptr;
  GAME_ACTOR* defenders_[5] = {};
};

// A rotation behind a helper: the first rotator covers the man the helper
// left, the second the first rotator's man, each in the help rotation with
// its mode from the next rotator and the flag, and each slot's help entry
// names his cover with kind 3.
TEST_F(HelpRowsMatch, ARotationsRequestsStartTheRotatorsCovers) {
  struct CASE {
    bool second;
    int32_t flag;
    int32_t first_mode, second_mode;
  } cases[] = {{true, 1, 6, 3}, {true, 0, 7, 4}, {false, 1, 3, 0}, {false, 0, 4, 0}};
  Stage();
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.second << " " << c.flag);
    for (int32_t s = 2; s <= 4; ++s) {
      Behavior_ClearStack(defenders_[s]);
      CourtEval_GetHelpEntry(defenders_[s])->help_target = nullptr;
      CourtEval_GetHelpEntry(defenders_[s])->help_flag = 0;
    }
    Actor_ResetReactionRequests();
    GAME_ACTOR* helper = defenders_[2];
    GAME_ACTOR* first = defenders_[3];
    GAME_ACTOR* second = c.second ? defenders_[4] : nullptr;
    const COURTEVAL_ROTATION r{holder_, marker_, helper, {first, second}};
    CourtEval_StartRotation(&r, c.flag);
    EXPECT_EQ(MultiAnim_TakeRotateRequests(), c.second ? 2 : 1);
    const BEHAVIOR_ENTRY* e = Top(first, &BEHAVIOR_HELP_ROTATE);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(WordActor(e, BEHAVIOR_HELP_ROTATE_TARGET), Slot(Home(), 2)) << "the helper's man";
    EXPECT_EQ(WordActor(e, 4), second) << "the next rotator";
    EXPECT_EQ(Behavior_GetWord(e->params, BEHAVIOR_HELP_ROTATE_MODE), c.first_mode);
    const COURTEVAL_HELP_ENTRY* h = CourtEval_GetHelpEntry(first);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->help_target, Slot(Home(), 2));
    EXPECT_EQ(h->help_flag, 3);
    if (second) {
      const BEHAVIOR_ENTRY* s = Top(second, &BEHAVIOR_HELP_ROTATE);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(WordActor(s, BEHAVIOR_HELP_ROTATE_TARGET), Slot(Home(), 3)) << "the first rotator's man";
      EXPECT_EQ(Behavior_GetWord(s->params, BEHAVIOR_HELP_ROTATE_MODE), c.second_mode);
    }
    EXPECT_EQ(Top(helper, &BEHAVIOR_HELP_ROTATE), nullptr);
    EXPECT_EQ(Top(defenders_[4], &BEHAVIOR_HELP_ROTATE) != nullptr, c.second);
  }
}

// A rotate request starts nothing outside live play, without a player to
// cover, or with a team-mate named as the cover.
TEST_F(HelpRowsMatch, ARotateRequestWithoutAManToCoverStartsNothing) {
  Stage();
  GAME_ACTOR* d = defenders_[3];
  ASSERT_EQ(Actor_PostRequest(d, ACTOR_REQUEST_ROTATE, nullptr, nullptr, 1), 1);
  ASSERT_EQ(Actor_PostRequest(defenders_[4], ACTOR_REQUEST_ROTATE, defenders_[2], nullptr, 1), 1);
  EXPECT_EQ(MultiAnim_TakeRotateRequests(), 0);
  Actor_ResetReactionRequests();
  ASSERT_EQ(Actor_PostRequest(d, ACTOR_REQUEST_ROTATE, Slot(Home(), 2), nullptr, 1), 1);
  GameType_SetState(GAME_STATE_DEAD_BALL);
  EXPECT_EQ(MultiAnim_TakeRotateRequests(), 0);
  GameType_SetState(GAME_STATE_LIVE);
  EXPECT_EQ(MultiAnim_TakeRotateRequests(), 1);
  EXPECT_NE(Top(d, &BEHAVIOR_HELP_ROTATE), nullptr);
}

// Played on: the requests a rotation posts are taken with the frame's
// request pool, and the first rotator keeps covering the helper's man
// (not his own) while the handler holds the ball.
TEST_F(HelpRowsMatch, TheRotationRunsOnThroughTheFrames) {
  default_clips_fixture::LOADED_CLIPS clips;
  Stage();
  GAME_ACTOR* man = Slot(Home(), 2);
  GAME_ACTOR* first = defenders_[3];
  GAME_ACTOR* second = defenders_[4];
  const COURTEVAL_ROTATION r{holder_, marker_, defenders_[2], {first, second}};
  CourtEval_StartRotation(&r, 1);
  int32_t covering = 0;
  for (int32_t f = 0; f < 30; ++f) {
    Player_StepGameFrame(kFrame);
    ASSERT_EQ(Ball_GetCurrentBall()->holder, holder_);
    const BEHAVIOR_ENTRY* e = Top(first, &BEHAVIOR_HELP_ROTATE);
    covering += e && WordActor(e, BEHAVIOR_HELP_ROTATE_TARGET) == man ? 1 : 0;
  }
  EXPECT_EQ(covering, 30) << "from the first frame on";
  EXPECT_NE(Behavior_FindEntry(second, &BEHAVIOR_HELP_ROTATE), nullptr);
  EXPECT_EQ(Actor_GetOpponent(first), Slot(Home(), 3)) << "his assignment changes only when the ball comes";
}

// A show on a ball screen puts the screener's man in the help behind it:
// at the handler, the screener his second actor, the handler's own defender
// his partner, so the row runs on rather than ending at once.
TEST_F(HelpRowsMatch, AShowRequestStartsTheHelpBehindTheScreen) {
  Stage();
  GAME_ACTOR* screener = Slot(Home(), 3);
  GAME_ACTOR* d = defenders_[3];
  Place(screener, 90.0f, d_ * 880.0f);
  Place(d, 150.0f, d_ * 1000.0f);
  ASSERT_EQ(Actor_RequestScreenShow(d, holder_, screener), 1);
  EXPECT_EQ(MultiAnim_TakeScreenShowRequests(), 1);
  BEHAVIOR_ENTRY* e = Top(d, &BEHAVIOR_HELP_BEHIND);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(WordActor(e, BEHAVIOR_HELP_BEHIND_HANDLER), holder_);
  EXPECT_EQ(WordActor(e, BEHAVIOR_HELP_BEHIND_SECOND), screener);
  EXPECT_EQ(CourtEval_GetHelpEntry(d)->help_flag, 2);
  EXPECT_EQ(Behavior_UpdateHelpBehind(d, e->params), BEHAVIOR_STAY) << "his partner is the handler's marker";
  // The handler's team-mate, not he, holds the ball: no show is taken.
  Actor_ResetReactionRequests();
  GAME_ACTOR* other = defenders_[4];
  ASSERT_EQ(Actor_RequestScreenShow(other, Slot(Home(), 2), screener), 1);
  EXPECT_EQ(MultiAnim_TakeScreenShowRequests(), 0);
  EXPECT_EQ(Top(other, &BEHAVIOR_HELP_BEHIND), nullptr);
}

// Played on, the show's defender steps to the spot behind the screener:
// 137.16 cm off him, and the row holds while the handler keeps the ball.
TEST_F(HelpRowsMatch, TheShowsDefenderStandsBehindTheScreener) {
  default_clips_fixture::LOADED_CLIPS clips;
  Stage();
  GAME_ACTOR* screener = Slot(Home(), 3);
  GAME_ACTOR* d = defenders_[3];
  Place(screener, 90.0f, d_ * 880.0f);
  Place(d, 300.0f, d_ * 1150.0f);
  ASSERT_EQ(Actor_RequestScreenShow(d, holder_, screener), 1);
  const float start = Player_GetDistanceTo(d, screener);
  for (int32_t f = 0; f < 45; ++f) {
    Player_StepGameFrame(kFrame);
    if (Ball_GetCurrentBall()->holder != holder_) break;
  }
  ASSERT_EQ(Ball_GetCurrentBall()->holder, holder_);
  ASSERT_NE(Behavior_FindEntry(d, &BEHAVIOR_HELP_BEHIND), nullptr);
  const float now = Player_GetDistanceTo(d, screener);
  EXPECT_LT(now, start - 30.0f) << "he comes to the screener";
  EXPECT_GT(now, 60.0f) << "and stands off him";
}

}  // namespace
}  // namespace help_rows_match_test
