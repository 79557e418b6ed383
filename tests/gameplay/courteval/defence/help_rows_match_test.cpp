#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/reaction_requests.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/defence/help_defence.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/help_coordinator.h"
#include "gameplay/courteval/defence/help_entries.h"
#include "gameplay/courteval/defence/matchup_pairs.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/courteval/defence/trap_machine.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_reactions.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_sliders.h"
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
    GAME_ACTOR* first = defenders_[3];
    GAME_ACTOR* second = c.second ? defenders_[4] : nullptr;
    const COURTEVAL_ROTATION r{holder_, marker_, defenders_[2], {first, second}};
    CourtEval_StartRotation(&r, c.flag);
    EXPECT_EQ(MultiAnim_TakeRotateRequests(), c.second ? 2 : 1);
    const BEHAVIOR_ENTRY* e = Top(first, &BEHAVIOR_HELP_ROTATE);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(WordActor(e, BEHAVIOR_HELP_ROTATE_TARGET), Slot(Home(), 2)) << "the helper's man";
    EXPECT_EQ(WordActor(e, 4), second) << "the next rotator";
    EXPECT_EQ(Behavior_GetWord(e->params, BEHAVIOR_HELP_ROTATE_MODE), c.first_mode);
    EXPECT_EQ(CourtEval_GetHelpEntry(first)->help_target, Slot(Home(), 2));
    EXPECT_EQ(CourtEval_GetHelpEntry(first)->help_flag, 3);
    if (second) {
      const BEHAVIOR_ENTRY* n = Top(second, &BEHAVIOR_HELP_ROTATE);
      ASSERT_NE(n, nullptr);
      EXPECT_EQ(WordActor(n, BEHAVIOR_HELP_ROTATE_TARGET), Slot(Home(), 3)) << "the first rotator's man";
      EXPECT_EQ(Behavior_GetWord(n->params, BEHAVIOR_HELP_ROTATE_MODE), c.second_mode);
    }
    EXPECT_EQ(Top(defenders_[2], &BEHAVIOR_HELP_ROTATE), nullptr) << "the helper does not rotate";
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

// The help coordinator sends the helper at a dangerous handler on the wing
// and, the helper's man being well off the ball defender, starts the
// rotation behind him along the chain of help regions (ball region 2,
// helper in 1, rotator in 9): the far wing's defender is asked to cover
// the helper's man. Never on the first frame of a new handler.
TEST_F(HelpRowsMatch, TheCoordinatorStartsTheRotationWhenItSendsTheHelp) {
  Stage();
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  Player_StepGameFrame(kFrame);  // the man scheme's flags are current
  ASSERT_NE(CourtEval_CurrentFlags() & CONTROL_STATE_FLAG_HELP, 0u);
  // The handler on the right wing; the helper inside below the ball, his
  // man high on the left; the rotator and his man on the left wing.
  Place(holder_, 450.0f, d_ * 800.0f);
  Place(marker_, 450.0f, d_ * 900.0f);
  Place(defenders_[2], 150.0f, d_ * 650.0f);
  Place(Slot(Home(), 2), -300.0f, d_ * 500.0f);
  Place(defenders_[3], -500.0f, d_ * 900.0f);
  Place(Slot(Home(), 3), -550.0f, d_ * 950.0f);
  ASSERT_EQ(Actor_GetOpponent(defenders_[2]), Slot(Home(), 2));
  ASSERT_EQ(Actor_GetOpponent(defenders_[3]), Slot(Home(), 3));
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(Away());
  c->help_active = 0;
  c->primary_help = nullptr;
  CourtEval_ResetHelpPool();
  CourtEval_ResetHelpValues();
  Actor_ResetReactionRequests();
  const COURTEVAL_SPOT_SERVICES spots = *CourtEval_GetSpotServices();
  COURTEVAL_SPOT_SERVICES danger = spots;
  danger.CourtEval_GetBallHandlerThreat = [](GAME_ACTOR* p) { return p ? 0.9f : 0.0f; };
  CourtEval_SetSpotServices(&danger);
  float& setting = GameMode_GetSliderBlock()->values[51][1];
  const float saved = setting;
  setting = 1.0f;
  CourtEval_UpdateHelpDefence(Away());
  const int32_t first_frame = c->help_active;
  CourtEval_UpdateHelpDefence(Away());
  CourtEval_SetSpotServices(&spots);
  setting = saved;
  EXPECT_EQ(first_frame, 0) << "the first frame of the handler";
  ASSERT_EQ(c->help_active, 1);
  ASSERT_EQ(c->primary_help, defenders_[2]) << "the helper nearest the drive";
  const ACTOR_REACTION_REQUEST* r = Actor_FindRequest(defenders_[3], ACTOR_REQUEST_ROTATE);
  ASSERT_NE(r, nullptr) << "the far wing's defender rotates";
  EXPECT_EQ(r->arg_actors[0], Slot(Home(), 2)) << "onto the helper's man";
  EXPECT_EQ(r->arg_actors[1], nullptr) << "the chain has no second rotator";
  EXPECT_EQ(Actor_FindRequest(defenders_[2], ACTOR_REQUEST_ROTATE), nullptr);
  EXPECT_EQ(Actor_FindRequest(defenders_[4], ACTOR_REQUEST_ROTATE), nullptr);
}

// How a rotation ends, one row of cases: the rotator takes the target for
// good once the target gets the ball (the helper takes the rotator's old
// man); back on his own man in mode 7 once that one gets it; at the end of
// live play or of the defence; and, once its time is up, a last rotator
// leaves his own man to cover the target alone (mode 7).
TEST_F(HelpRowsMatch, TheRotationEndsAndLeavesThePairsAsItSays) {
  enum END { TARGET_GETS_BALL, OWN_GETS_BALL, DEAD_BALL, BALL_CHANGES_SIDE, TIME_UP };
  struct CASE {
    END end;
    int32_t ball_slot;       // the home player given the ball (0 none)
    bool row_left;           // the rotator still in the row after
    int32_t rotator_man;     // his assigned opponent's home slot after
    int32_t helper_man;      // the helper's
    int32_t mode;            // the row's mode after (while it runs)
  } cases[] = {
      {TARGET_GETS_BALL, 2, false, 2, 3, 0}, {OWN_GETS_BALL, 3, false, 3, 2, 0}, {DEAD_BALL, 0, false, 3, 2, 0},
      {BALL_CHANGES_SIDE, 0, false, 3, 2, 0}, {TIME_UP, 0, true, 3, 2, 7},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.end));
    Stage();
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    GAME_ACTOR* helper = defenders_[2];
    GAME_ACTOR* rotator = defenders_[3];
    const COURTEVAL_ROTATION r{holder_, marker_, helper, {rotator, nullptr}};
    CourtEval_StartRotation(&r, 1);
    ASSERT_EQ(MultiAnim_TakeRotateRequests(), 1);
    BEHAVIOR_ENTRY* e = Top(rotator, &BEHAVIOR_HELP_ROTATE);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(Behavior_GetWord(e->params, BEHAVIOR_HELP_ROTATE_MODE), 3);
    if (c.end == OWN_GETS_BALL) Behavior_SetWord(e->params, BEHAVIOR_HELP_ROTATE_MODE, 7);
    if (c.end == DEAD_BALL) GameType_SetState(GAME_STATE_DEAD_BALL);
    if (c.end == BALL_CHANGES_SIDE) {
      Rules_GetState()->offence = Away();
      Rules_GetState()->defence = Home();
    }
    if (c.end == TIME_UP) GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + 1.0f);
    if (c.ball_slot) Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), c.ball_slot));
    Behavior_RunStack(rotator);
    e = Behavior_FindEntry(rotator, &BEHAVIOR_HELP_ROTATE);
    EXPECT_EQ(e != nullptr, c.row_left);
    if (e) EXPECT_EQ(Behavior_GetWord(e->params, BEHAVIOR_HELP_ROTATE_MODE), c.mode);
    EXPECT_EQ(Actor_GetOpponent(rotator), Slot(Home(), c.rotator_man));
    EXPECT_EQ(Actor_GetOpponent(helper), Slot(Home(), c.helper_man));
    if (c.ball_slot)
      EXPECT_EQ(CourtEval_GetDefenderSlot(Actor_GetCourtSlot(rotator))->tracked_opponent, Slot(Home(), c.ball_slot));
    Ball_SetHolder(Ball_GetCurrentBall(), holder_);
    GameType_SetState(GAME_STATE_LIVE);
  }
}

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
