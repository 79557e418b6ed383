#include "gameplay/players/events/transition_pass.h"

#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "tests/gameplay/teamai/passes/move_decision_fixture.h"
#include "tests/support/match_fixture.h"

namespace transition_pass_test {

using match_fixture::MATCH_TEST;


class TransitionPass : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    saved_ = *Actor_GetTransitionCoordinator();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    BEHAVIOR_HOLDER_DECISIONS d{};
    d.can_pass_now = [](GAME_ACTOR*) { return 1; };
    Behavior_SetHolderDecisions(&d);
    MULTIANIM_PASS_CHECKS checks{};
    checks.can_pass_to = [](GAME_ACTOR*, GAME_ACTOR*) { return 1; };
    checks.is_lane_blocked = [](GAME_ACTOR*, GAME_ACTOR*) { return 0; };
    MultiAnim_SetPassChecks(&checks);
    TransitionCoordinator& c = *Actor_GetTransitionCoordinator();
    for (TransitionSlot& s : c.slots) s = TransitionSlot{0, TRANSITION_LANE_TRAIL, 0};
    GameTimer_InitRoot();
    GameTimer_SetRootSeconds(100.0f);
    Ball_GetCurrentBall()->state_time = 100.0f;
    d_ = static_cast<float>(Actor_GetAttackDirection(Home()));
    passer_ = Slot(Home(), 1);
    // Everyone else far behind, out of the way; the defenders off the court.
    for (int32_t k = 1; k <= 5; ++k) {
      move_decision_fixture::SyncPose(Slot(Home(), k));
      move_decision_fixture::SyncPose(Slot(Away(), k));
      move_decision_fixture::Put(Slot(Home(), k), 0.0f, -d_ * 1000.0f);
      move_decision_fixture::Put(Slot(Away(), k), 2000.0f + 100.0f * static_cast<float>(k), 0.0f);
    }
    move_decision_fixture::Put(passer_, 0.0f, 0.0f);
  }
  void TearDown() override {
    Behavior_SetHolderDecisions(nullptr);
    MultiAnim_SetPassChecks(nullptr);
    *Actor_GetTransitionCoordinator() = saved_;
    MATCH_TEST::TearDown();
  }
  // The runner of court slot k: lane, pass order, open or covered (the
  // defender of his slot halfway along the pass), spot ahead.
  GAME_ACTOR* Runner(int32_t k, int32_t lane, int32_t order, bool open, float x, float ahead) {
    TransitionSlot& s = Actor_GetTransitionCoordinator()->slots[k];
    s.lane_kind = lane;
    s.pass_order = order;
    GAME_ACTOR* p = Slot(Home(), k);
    move_decision_fixture::Put(p, x, d_ * ahead);
    const float* from = passer_->physics->position;
    if (open)
      move_decision_fixture::Put(Slot(Away(), k), 2000.0f + 100.0f * static_cast<float>(k), 0.0f);
    else
      move_decision_fixture::Put(Slot(Away(), k), (from[0] + x) / 2.0f, (from[2] + d_ * ahead) / 2.0f);
    return p;
  }
  int32_t Choose() {
    passer_->controller->requested_move = 0;
    passer_->controller->move_arg = 0;
    return Player_ChooseTransitionPass(passer_);
  }
  float d_ = 1.0f;
  GAME_ACTOR* passer_ = nullptr;

 private:
  TransitionCoordinator saved_;
};

TEST_F(TransitionPass, NearerThanTheMinimumOnlyForTheMiddleLane) {
  Runner(2, TRANSITION_LANE_LEFT, 1, true, 0.0f, 300.0f);
  EXPECT_EQ(Choose(), PLAYER_PASS_NO_TARGET);
  Runner(2, TRANSITION_LANE_LEFT, 1, true, 0.0f, 400.0f);
  EXPECT_EQ(Choose(), PLAYER_PASS_REQUESTED);
  Runner(2, TRANSITION_LANE_MIDDLE, 1, true, 0.0f, 300.0f);
  EXPECT_EQ(Choose(), PLAYER_PASS_REQUESTED);
  EXPECT_EQ(passer_->controller->move_arg, 2);
  // Behind the passer only the middle lane counts too.
  Runner(2, TRANSITION_LANE_LEFT, 1, true, 0.0f, -400.0f);
  EXPECT_EQ(Choose(), PLAYER_PASS_NO_TARGET);
  // Pass order 0 is not searched.
  Runner(2, TRANSITION_LANE_LEFT, 0, true, 0.0f, 400.0f);
  EXPECT_EQ(Choose(), PLAYER_PASS_NO_TARGET);
}

TEST_F(TransitionPass, WithoutAClearChanceOnlyAfterThreeAndAHalfSecondsInTheBallState) {
  struct CASE {
    bool open;
    float in_state;
    uint32_t busy;
    int32_t expected;
  };
  const CASE cases[] = {
      {false, 3.0f, 0, PLAYER_PASS_NOT_NOW},  {false, 3.5f, 0, PLAYER_PASS_NOT_NOW},
      {false, 3.6f, 0, PLAYER_PASS_REQUESTED}, {false, 3.6f, 0x20u, PLAYER_PASS_NOT_NOW},
      {true, 0.0f, 0, PLAYER_PASS_REQUESTED},  // an open runner is a clear chance
  };
  for (const CASE& k : cases) {
    Runner(3, TRANSITION_LANE_RIGHT, 2, k.open, 0.0f, 600.0f);
    Ball_GetCurrentBall()->state_time = 100.0f - k.in_state;
    passer_->anim_state->flag_word1 = 2u | k.busy;
    EXPECT_EQ(Choose(), k.expected) << k.open << " " << k.in_state << " " << k.busy;
  }
}

TEST_F(TransitionPass, BonusesPickTheWideRunnerOnThePassersSide) {
  move_decision_fixture::Put(passer_, 50.0f, 0.0f);
  // All three open: the wide runner on the passer's side gets +0.25.
  Runner(2, TRANSITION_LANE_LEFT, 1, true, 0.0f, 600.0f);
  Runner(3, TRANSITION_LANE_RIGHT, 2, true, 200.0f, 600.0f);
  Runner(4, TRANSITION_LANE_TRAIL, 3, true, -300.0f, 600.0f);  // other side: no bonus
  Ball_GetCurrentBall()->state_time = 0.0f;
  EXPECT_EQ(Choose(), PLAYER_PASS_REQUESTED);
  EXPECT_EQ(passer_->controller->move_arg, 3);
}

TEST_F(TransitionPass, ARefusalMarkOlderThanTenSecondsIsResetWhenRead) {
  GAME_ACTOR* p = Runner(2, TRANSITION_LANE_LEFT, 1, true, 0.0f, 600.0f);
  p->anim_state->pass_refused = 1;
  p->anim_state->pass_refused_time = 95.0f;
  EXPECT_EQ(Choose(), PLAYER_PASS_NOT_NOW);
  EXPECT_EQ(p->anim_state->pass_refused, 1);
  // An unassisted user passer does not look at the mark.
  passer_->controller->user_slot = 0;
  passer_->controller->assist_flags = 0;
  EXPECT_EQ(Choose(), PLAYER_PASS_REQUESTED);
  passer_->controller->user_slot = -1;
  p->anim_state->pass_refused_time = 89.0f;
  EXPECT_EQ(Choose(), PLAYER_PASS_REQUESTED);
  EXPECT_EQ(p->anim_state->pass_refused, 0);
  EXPECT_EQ(p->anim_state->pass_refused_time, 3.4028235e38f);
}

TEST_F(TransitionPass, ContactMoveTest) {
  GAME_ACTOR* a = Slot(Home(), 2);
  GAME_ACTOR* o = Slot(Away(), 2);
  static const ANIM_STATE_DESC kContactTaking = {0x0A000001u};
  static const ANIM_STATE_DESC kCategory29 = {0x29000001u};
  static const ANIM_STATE_DESC kOther = {0x05000001u};
  struct CASE {
    int32_t user_slot, move;
    const ANIM_STATE_DESC *own, *other;
    int32_t expected;
  };
  const CASE cases[] = {
      {0, PLAYER_CONTACT_MOVE, nullptr, nullptr, 1},   // a user-controlled actor
      {-1, PLAYER_CONTACT_MOVE, nullptr, nullptr, 1},  // a computer actor
      {0, 109, nullptr, nullptr, 0},                   // another move
      {-1, PLAYER_CONTACT_MOVE, nullptr, &kContactTaking, 0},
      {0, PLAYER_CONTACT_MOVE, nullptr, &kContactTaking, 1},
      {-1, PLAYER_CONTACT_MOVE, nullptr, &kOther, 1},
      {0, PLAYER_CONTACT_MOVE, &kCategory29, nullptr, 0},
  };
  for (const CASE& k : cases) {
    a->controller->user_slot = k.user_slot;
    a->controller->requested_move = k.move;
    a->anim_state->desc = k.own;
    o->anim_state->desc = k.other;
    GAME_ACTOR* other = o;
    EXPECT_EQ(Player_CanStartContactMove(a, &other), k.expected) << k.user_slot << " " << k.move;
  }
  a->anim_state->desc = o->anim_state->desc = nullptr;
  a->controller->user_slot = -1;
  a->controller->requested_move = PLAYER_CONTACT_MOVE;
  GAME_ACTOR* none = nullptr;
  EXPECT_EQ(Player_CanStartContactMove(a, &none), 1);
  EXPECT_EQ(Player_CanStartContactMove(a, nullptr), 1);
}

}  // namespace transition_pass_test
