#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/reaction_requests.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/courteval/defence/trap_machine.h"
#include "gameplay/courteval/defence/trap_partner.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/multianim/contacts/double_team.h"
#include "gameplay/multianim/contacts/layout_helpers.h"
#include "gameplay/multianim/core/multi_anim_reactions.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/offence_hold.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/court/trap_close.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace trap_join_match_test {
namespace {

using match_fixture::GAME_START_TEST;
constexpr float kFrame = 1.0f / 60.0f;

float setting = 0.0f;
// The double teams the machine reported: handler, then both defenders.
struct DOUBLE_TEAM {
  GAME_ACTOR *handler, *first, *second;
};
std::vector<DOUBLE_TEAM> doubles;

// A live possession with the default clips: the home point guard holds the
// ball at the top of the key, his marker a step off him, the away player of
// slot 2 two steps to the side, everybody else far away.
class TrapJoinMatch : public GAME_START_TEST {
 protected:
  void TearDown() override {
    CourtEval_SetTrapServices(nullptr);
    MultiAnim_SetSeams(nullptr);
    CourtEval_ResetTrapMachine();
    Actor_ResetReactionRequests();
    GameTimer_DetachRoot();
    GAME_START_TEST::TearDown();
  }
  void Stage(uint32_t seed, float double_team) {
    StartLiveGame(seed);
    GameTimer_InitRoot();
    GameTimer_SetRootSeconds(10.0f);
    GameTimer_StepRoot(kFrame);
    MultiAnim_ResolveDoubleTeamSets();
    MULTIANIM_SEAMS seams{};
    seams.Rules_UpdateHoldState31 = &Rules_UpdateHoldState31;
    seams.Rules_PairDoubleTeamDefender = &Rules_PairDoubleTeamDefender;
    MultiAnim_SetSeams(&seams);
    setting = double_team;
    COURTEVAL_TRAP_SERVICES trap{};
    trap.GameMode_GetDoubleTeamSetting = [](int32_t) { return setting; };
    trap.Rules_FindQuickClose = &Rules_FindQuickClose;
    doubles.clear();
    trap.Presentation_PostDoubleTeamEvent = [](GAME_ACTOR* h, GAME_ACTOR* a, GAME_ACTOR* b) {
      doubles.push_back({h, a, b});
    };
    CourtEval_SetTrapServices(&trap);
    CourtEval_ResetTrapMachine();
    d_ = static_cast<float>(Actor_GetAttackDirection(Home()));
    holder_ = LineUpForHolder(800.0f);
    marker_ = Slot(Away(), 1);
    helper_ = Slot(Away(), 2);
    Face(marker_, 0.0f, d_ * 1000.0f);
    Face(helper_, 120.0f, d_ * 900.0f);
    Place(Slot(Home(), 2), 220.0f, d_ * 950.0f);  // the helper's man, a step off the ball
  }
  // The marker and the helper 30 cm beyond their places in the default
  // double-team clip, facing the holder; with the man, the helper's man a
  // step behind him.
  void AtTheTrapsPlaces(bool with_man) {
    const ANIM_MULTI_CLIP* multi = Anim_FindMultiActorAnim(ANIM_GROUP_DOUBLE_TEAM, 0, 1);
    ASSERT_NE(multi, nullptr);
    for (const auto& [d, slot] : {std::pair{marker_, 1}, std::pair{helper_, 2}}) {
      float p[4];
      int32_t h = 0, t = 0;
      ASSERT_EQ(MultiAnim_PlacePart(multi, Anim_GetActorFacing(holder_), 0.0f, holder_->physics->position, slot,
                                    holder_->scale, p, &h, &t),
                1);
      const float* at = holder_->physics->position;
      const float dx = p[0] - at[0], dz = p[2] - at[2], n = std::hypot(dx, dz);
      Face(d, p[0] + dx / n * 30.0f, p[2] + dz / n * 30.0f);
      if (d == helper_ && with_man) Place(Slot(Home(), 2), p[0] + dx / n * 120.0f, p[2] + dz / n * 120.0f);
    }
  }
  // Places the defender and turns him to the holder.
  void Face(GAME_ACTOR* d, float x, float z) {
    Place(d, x, z);
    const float* h = holder_->physics->position;
    Anim_TurnActorTo(d, static_cast<int32_t>(Util_Atan2Angle16(h[0] - x, h[2] - z)));
  }
  // Plays up to six seconds; with the setting on no double team starts
  // until the trap's partner closes on the holder and is offered to join
  // him, and then the two
  // stand at the trap's places for the next frame. What the trap and the
  // double team did.
  struct OUTCOME {
    int32_t armed = 0, trapping = 0, helper_closed = 0, two_bound = 0;
    GAME_ACTOR* second = nullptr;
  };
  OUTCOME Play() {
    OUTCOME o;
    MULTIANIM_DT_TRIO* t = MultiAnim_GetDoubleTeamTrio();
    for (int32_t f = 0; f < 360 && !o.two_bound; ++f) {
      if (setting > 0.0f && !o.helper_closed) t->end_time = GameTimer_GetRootSeconds();
      Player_StepGameFrame(kFrame);
      COURTEVAL_TRAP_RECORD* r = CourtEval_GetTrapRecord();
      // The machine's 3 s before its retarget are cut to a frame, so the
      // retarget finds the players as staged.
      if (r->state == TRAP_STATE_ARMED && !o.armed) r->timer = kFrame;
      o.armed |= r->state == TRAP_STATE_ARMED;
      if (r->state == TRAP_STATE_TRAPPING) {
        o.trapping = 1;
        o.second = r->second_trapper;
      }
      if (!o.helper_closed && o.second && Behavior_IsTopRow(o.second, &BEHAVIOR_CLOSE_ON_BALL_HOLDER) &&
          Rules_PairDoubleTeamDefender(holder_, r->on_ball_trapper) == o.second) {
        o.helper_closed = 1;
        t->end_time = 0.0f;
        AtTheTrapsPlaces(false);
      }
      o.two_bound = t->holder == holder_ && t->defenders[0] && t->defenders[1];
    }
    return o;
  }
  float d_ = 1.0f;
  GAME_ACTOR* holder_ = nullptr;
  GAME_ACTOR* marker_ = nullptr;
  GAME_ACTOR* helper_ = nullptr;
};

// The double-team setting decides: at 1 the machine arms on the holder,
// starts the trap with his marker and an off-ball partner, the partner's
// join request steps him out at the holder, he closes and the two hold the
// holder together, the trap's start reported as a double team; at 0
// nobody is sent and no two bind.
TEST_F(TrapJoinMatch, WithTheDoubleTeamSettingOnAnOffBallDefenderClosesAndJoinsTheTrap) {
  default_clips_fixture::LOADED_CLIPS clips;
  Stage(7, 1.0f);
  AtTheTrapsPlaces(true);
  const OUTCOME on = Play();
  EXPECT_EQ(on.armed, 1);
  EXPECT_EQ(on.trapping, 1);
  ASSERT_NE(on.second, nullptr);
  EXPECT_EQ(on.second, helper_) << "the off-ball defender beside the holder";
  ASSERT_FALSE(doubles.empty()) << "the trap's start is a double team";
  EXPECT_EQ(doubles.front().handler, holder_);
  EXPECT_EQ(doubles.front().first, marker_);
  EXPECT_EQ(doubles.front().second, helper_);
  EXPECT_EQ(on.helper_closed, 1);
  ASSERT_EQ(on.two_bound, 1);
  MULTIANIM_DT_TRIO* t = MultiAnim_GetDoubleTeamTrio();
  EXPECT_TRUE(t->defenders[0] == on.second || t->defenders[1] == on.second);
  // Once both have let go, a set that chains to itself does not hold the
  // holder on alone: his finished clip frees him.
  t->entry = &MultiAnim_GetDoubleTeamSet(3)->main;
  ASSERT_EQ(t->entry->next_set, 3);
  for (GAME_ACTOR* d : t->defenders) MultiAnim_FinishDefenceHold(d, nullptr);
  ASSERT_FALSE(MultiAnim_IsInHoldState(marker_) || MultiAnim_IsInHoldState(helper_));
  EXPECT_EQ(MultiAnim_ChainDoubleTeamSet(), 0);
  MultiAnim_FinishOffenceHold(holder_, nullptr);
  EXPECT_FALSE(MultiAnim_IsInHoldState(holder_));
}

TEST_F(TrapJoinMatch, WithTheDoubleTeamSettingOffNobodyJoins) {
  default_clips_fixture::LOADED_CLIPS clips;
  Stage(7, 0.0f);
  AtTheTrapsPlaces(true);
  const OUTCOME off = Play();
  EXPECT_EQ(off.armed, 0);
  EXPECT_EQ(off.trapping, 0);
  EXPECT_EQ(off.helper_closed, 0);
  EXPECT_EQ(off.two_bound, 0);
  EXPECT_TRUE(doubles.empty());
}

// The join request of a trap steps its defender out at the trapped holder
// when the pool is taken, and only while that player still holds the ball.
TEST_F(TrapJoinMatch, AJoinRequestStepsItsDefenderOutAtTheHolder) {
  Stage(7, 0.0f);
  ASSERT_EQ(Actor_PostRequest(helper_, ACTOR_REQUEST_JOIN_TRAP, holder_, nullptr, 0), 1);
  ASSERT_EQ(Actor_PostRequest(marker_, ACTOR_REQUEST_JOIN_TRAP, Slot(Home(), 2), nullptr, 0), 1);
  EXPECT_EQ(MultiAnim_TakeTrapRequests(), 1);
  EXPECT_NE(Behavior_FindEntry(helper_, &BEHAVIOR_STEP_OUT), nullptr);
  EXPECT_EQ(Behavior_FindEntry(marker_, &BEHAVIOR_STEP_OUT), nullptr) << "his target has no ball";
  Actor_ResetReactionRequests();
}

// The quick close names the trap's second trapper once he stands within
// 182.88 cm of the trapped holder and faces him; never outside a trap, too
// far, or when he is already closing.
TEST_F(TrapJoinMatch, TheQuickCloseNamesTheSecondTrapperInRange) {
  Stage(7, 0.0f);
  COURTEVAL_TRAP_RECORD* r = CourtEval_GetTrapRecord();
  GAME_ACTOR* d = nullptr;
  GAME_ACTOR* t = nullptr;
  EXPECT_EQ(Rules_FindQuickClose(Away(), &d, &t), 0) << "no trap";
  CourtEval_SetTrapState(TRAP_STATE_TRAPPING);
  r->trapped = holder_;
  r->on_ball_trapper = marker_;
  r->second_trapper = helper_;
  EXPECT_EQ(Rules_FindQuickClose(Away(), &d, &t), 0) << "not stepped out";
  ASSERT_NE(Behavior_PushHelpNearBallHandler(helper_, holder_, 0), nullptr);
  struct CASE {
    float x, z;
    int32_t named;
  } cases[] = {{120.0f, 900.0f, 1}, {0.0f, 980.0f, 1}, {0.0f, 990.0f, 0}, {200.0f, 800.0f, 0}};
  for (const CASE& c : cases) {
    Face(helper_, c.x, d_ * c.z);
    EXPECT_EQ(Rules_FindQuickClose(Away(), &d, &t), c.named) << c.x << " " << c.z;
    EXPECT_EQ(d, c.named ? helper_ : nullptr);
    EXPECT_EQ(t, c.named ? holder_ : nullptr);
  }
  // Turned away from the holder, or already closing: not named.
  Face(helper_, 120.0f, d_ * 900.0f);
  Anim_TurnActorTo(helper_, Anim_GetActorFacing(helper_) + 0x8000);
  EXPECT_EQ(Rules_FindQuickClose(Away(), &d, &t), 0);
  Face(helper_, 120.0f, d_ * 900.0f);
  ASSERT_NE(Behavior_PushCloseDistanceRepush(helper_, holder_, 0), nullptr);
  EXPECT_EQ(Rules_FindQuickClose(Away(), &d, &t), 0);
  EXPECT_EQ(Rules_FindQuickClose(Home(), &d, &t), 0) << "the other side's trap";
}

// The hedge: a team-mate of the holder screening the holder's marker names
// the screener's own man; no screen, a screen out of reach, or no handler
// names nobody.
TEST_F(TrapJoinMatch, TheHedgeNamesTheScreenersMan) {
  static const ANIM_STATE_DESC kScreen = {0x23000000u};
  Stage(7, 0.0f);
  GAME_ACTOR* screener = Slot(Home(), 2);
  GAME_ACTOR* man = nullptr;
  for (GAME_ACTOR* x = Away()->first_player; x; x = Actor_GetNextTeammate(x))
    if (Actor_GetOpponent(x) == screener) man = x;
  ASSERT_NE(man, nullptr);
  ASSERT_NE(man, marker_);
  const float* m = marker_->physics->position;
  Place(screener, m[0] + 90.0f, m[2]);
  EXPECT_EQ(Rules_FindHedgeDefender(holder_, marker_), nullptr) << "no screen set";
  const ANIM_STATE_DESC* saved = screener->anim_state->desc;
  screener->anim_state->desc = &kScreen;
  EXPECT_EQ(Rules_FindHedgeDefender(holder_, marker_), man);
  EXPECT_EQ(Rules_FindHedgeDefender(nullptr, marker_), nullptr);
  EXPECT_EQ(Rules_FindHedgeDefender(holder_, nullptr), nullptr);
  Place(screener, m[0] + 400.0f, m[2]);
  EXPECT_EQ(Rules_FindHedgeDefender(holder_, marker_), nullptr) << "out of reach";
  screener->anim_state->desc = saved;
}

// The zone trap's partner is the trap machine's choice: another defender,
// never the first trapper.
TEST_F(TrapJoinMatch, TheTrapPartnerIsAnotherDefender) {
  Stage(7, 0.0f);
  GAME_ACTOR* p = Anim_FindTrapPartner(holder_, marker_, 1);
  ASSERT_NE(p, nullptr);
  EXPECT_NE(p, marker_);
  EXPECT_EQ(p->team, Away());
  EXPECT_EQ(p, helper_) << "the nearest free defender";
  EXPECT_EQ(Anim_FindTrapPartner(nullptr, marker_, 1), nullptr);
  EXPECT_EQ(Anim_FindTrapPartner(holder_, nullptr, 1), nullptr);
}

}  // namespace
}  // namespace trap_join_match_test
