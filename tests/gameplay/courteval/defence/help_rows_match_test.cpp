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
// key, his marker a step off him; the away defender of slot 2 stands off
// his man toward the ball, the defenders of slots 3 and 4 at their men.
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
    Place(defenders_[2], 60.0f, d_ * 880.0f);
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

// A show on a ball screen makes the screener's man the secondary help
// defender and, once his request is taken, puts him in the help behind it:
// at the handler, the screener his second actor, the handler's own defender
// his partner, so the row runs on rather than ending at once.
TEST_F(HelpRowsMatch, AShowRequestStartsTheHelpBehindTheScreen) {
  Stage();
  GAME_ACTOR* screener = Slot(Home(), 3);
  GAME_ACTOR* d = defenders_[3];
  Place(screener, 90.0f, d_ * 880.0f);
  Place(d, 150.0f, d_ * 1000.0f);
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  CourtEval_ShowOnBallScreen(holder_, screener, d);
  ASSERT_NE(Actor_FindRequest(d, ACTOR_REQUEST_SCREEN_SHOW), nullptr);
  EXPECT_EQ(CourtEval_GetTeamControl(Away())->secondary_help, d);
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
