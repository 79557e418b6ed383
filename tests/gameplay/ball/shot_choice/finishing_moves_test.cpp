#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/shot_choice/finishing_moves.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/handling/pass_start.h"
#include "gameplay/ball/contact/rebound_tips.h"
#include "gameplay/ball/contact/steal_contacts.h"
#include "gameplay/ball/contact/steal_enters.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace finishing_moves_test {

struct WORLD {
  int32_t allow = 1;
  const BALL_FINISH_MOVE_ROW* found = nullptr;
  int32_t mirrored = 0;
  std::vector<int32_t> searched;  // the row counts searched, in order
  int32_t starts = 0, planned_finishes = 0, clears = 0;
  const BALL_FINISH_MOVE_ROW* started_row = nullptr;
  float started_at = 0.0f;
};
WORLD w;

// A live match whose team-AI finishing search answers from the world.
class FINISHING_MOVES : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    w = WORLD{};
    StartLiveGame(4);
    actor = Slot(Home(), 1);
    dir = static_cast<float>(Actor_GetAttackDirection(Home()));
    Place(actor, 0.0f, dir * 900.0f);
    Face(actor, dir > 0.0f ? 0 : 0x8000);  // toward the basket he attacks
    Ball_AttachToActor(Ball_GetCurrentBall(), actor);
    actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    *Ball_GetCatchPlan() = BALL_CATCH_PLAN{};
    BALL_FINISH_SEAMS s{};
    s.TeamAI_CanStartFinish = [](GAME_ACTOR*) { return w.allow; };
    s.TeamAI_SearchFinishRows = [](BALL_FINISH_SEARCH* block, const BALL_FINISH_MOVE_ROW*, int32_t count) {
      w.searched.push_back(count);
      EXPECT_FLOAT_EQ(block->best, BALL_FINISH_SEARCH_START);
      if (!w.found) return static_cast<const BALL_FINISH_MOVE_ROW*>(nullptr);
      block->point[0] = 30.0f, block->point[2] = 1100.0f, block->point[3] = 1.0f;
      block->mirrored = w.mirrored;
      return w.found;
    };
    s.Anim_ClearControlBits = [](GAME_ACTOR*) { ++w.clears; };
    s.TeamAI_StartPlannedMove = [](GAME_ACTOR*, const BALL_FINISH_MOVE_ROW* row, float start, int32_t) {
      ++w.starts;
      w.started_row = row;
      w.started_at = start;
    };
    s.Actor_StartPlannedFinish = [](GAME_ACTOR*) { ++w.planned_finishes; };
    Ball_SetFinishSeams(&s);
    ASSERT_EQ(Ball_InstallFinishRows(0, rows, 2), 1);
  }
  void TearDown() override {
    Ball_SetFinishSeams(nullptr);
    Ball_InstallFinishRows(0, nullptr, 0);
    Ball_InstallFinishRows(1, nullptr, 0);
    *Ball_GetCatchPlan() = BALL_CATCH_PLAN{};
    GAME_START_TEST::TearDown();
  }
  static void Face(GAME_ACTOR* a, int32_t facing) { Anim_TurnActorTo(a, facing); }
  BALL_FINISH_MOVE_ROW rows[2] = {{{0, {}}, {0, {}}, 0.3f, {0.1f, 0.2f}, 0x1000, 0x40u},
                             {{0, {}}, {0, {}}, 0.5f, {0.0f, 0.0f}, 0, 0u}};
  GAME_ACTOR* actor = nullptr;
  float dir = 1.0f;
};

// A found row becomes the plan: its point, the start after the row's lead,
// the next plan 1 s after that, the heading (negated when mirrored), the
// actor and his assignment, current this frame; the planned finish starts.
TEST_F(FINISHING_MOVES, AFoundRowBecomesThePlan) {
  w.found = &rows[0];
  for (int32_t mirrored : {0, 1}) {
    *Ball_GetCatchPlan() = BALL_CATCH_PLAN{};
    w.mirrored = mirrored;
    w.planned_finishes = 0;
    const float now = GameTimer_GetRootSeconds();
    ASSERT_EQ(Ball_TryStartFinishingMove(actor, 0), 1);
    const BALL_CATCH_PLAN* p = Ball_GetCatchPlan();
    EXPECT_FLOAT_EQ(p->catch_point[2], 1100.0f);
    EXPECT_FLOAT_EQ(p->start_time, now + 0.3f);
    EXPECT_FLOAT_EQ(p->next_allowed, now + 1.3f);
    EXPECT_EQ(p->row, &rows[0]);
    EXPECT_EQ(p->heading, mirrored ? -0x1000 : 0x1000);
    EXPECT_FLOAT_EQ(p->row_times[1], 0.2f);
    EXPECT_EQ(p->actor, actor);
    EXPECT_EQ(p->assignment, actor->assignment);
    EXPECT_EQ(Ball_IsCatchPlanCurrent(), 1);
    EXPECT_EQ(w.planned_finishes, 1);
  }
  EXPECT_EQ(w.searched, (std::vector<int32_t>{2, 2})) << "without rule bit 15 only the 153 rows";
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(Ball_IsCatchPlanCurrent(), 0) << "a plan is current only in its frame";
}

// Refused while locked, unless the team AI allows it, before the next
// allowed time and with the facing more than 0x31c7 off the basket; with
// nothing found only the fallback flag plans the simple finish.
TEST_F(FINISHING_MOVES, RefusalsAndTheSimpleFinish) {
  actor->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Ball_TryStartFinishingMove(actor, 1), 0) << "locked";
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  w.allow = 0;
  EXPECT_EQ(Ball_TryStartFinishingMove(actor, 1), 0) << "not allowed";
  w.allow = 1;
  Ball_GetCatchPlan()->next_allowed = GameTimer_GetRootSeconds() + 0.5f;
  EXPECT_EQ(Ball_TryStartFinishingMove(actor, 1), 0) << "too soon";
  Ball_GetCatchPlan()->next_allowed = 0.0f;
  const int32_t basket = dir > 0.0f ? 0 : 0x8000;
  Face(actor, basket + 0x31c7 + 0x40);
  EXPECT_EQ(Ball_TryStartFinishingMove(actor, 1), 0) << "outside the cone";
  EXPECT_TRUE(w.searched.empty());
  Face(actor, basket + 0x31c7 - 0x40);
  EXPECT_EQ(Ball_TryStartFinishingMove(actor, 0), 0) << "nothing found, no fallback";
  EXPECT_EQ(Ball_TryStartFinishingMove(actor, 1), 1);
  const BALL_CATCH_PLAN* p = Ball_GetCatchPlan();
  EXPECT_EQ(p->kind, 1);
  EXPECT_EQ(p->row, nullptr);
  EXPECT_EQ(p->actor, actor);
  EXPECT_FLOAT_EQ(p->catch_point[2], actor->physics->position[2]);
  EXPECT_FLOAT_EQ(p->target_point[2], dir * 1274.445f);
  EXPECT_EQ(p->animation, nullptr) << "the default set has no simple finish";
  EXPECT_EQ(w.starts, 1);
  EXPECT_EQ(w.started_row, nullptr);
  EXPECT_EQ(w.clears, 1);
  // The simple finish by the distance over the model scale.
  const struct {
    float d;
    uint32_t hash;
  } cases[] = {{400.0f, 0x7fcbe57cu}, {365.76f, 0xdbc0c524u}, {183.0f, 0xdbc0c524u}, {182.88f, 0xabaa31abu}};
  for (const auto& c : cases) EXPECT_EQ(Ball_GetSimpleFinishHash(c.d), c.hash) << c.d;
  EXPECT_EQ(Ball_InstallFinishRows(1, rows, 33), 0) << "counts are checked";
  EXPECT_EQ(Ball_InstallFinishRows(2, rows, 1), 0);
  Player_StepGameFrame(1.0f / 60.0f);
}

// The plan's hand contact points when the clip's last ball-hand event is
// 25 (both hands): where the move's root is at events 14 and 20 from where
// it ends, turned by the plan's heading, from the catch point. A clip
// whose last is 23 gives only the first.
TEST_F(FINISHING_MOVES, TheHandContactPointsOfTheMove) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (uint32_t k = 0; k < 31; ++k) d.root_keys[k].z = 100.0f * static_cast<float>(k) / 30.0f;
  d.events = {{14, 0.2f, {}}, {20, 0.6f, {}}, {25, 0.9f, {}}};
  const clip_fixture::WINDOW_CLIP both(d);
  d.events.back().id = 23;
  const clip_fixture::WINDOW_CLIP first(d);
  BALL_FINISH_MOVE_ROW row = rows[1];
  w.found = &row;
  actor->scale = 1.0f;
  for (int32_t heading : {0, 0x4000}) {
    *Ball_GetCatchPlan() = BALL_CATCH_PLAN{};
    row.heading = heading;
    row.animation = {1u, const_cast<ANIM_CLIP*>(both.Clip())};
    ASSERT_EQ(Ball_TryStartFinishingMove(actor, 0), 1);
    const BALL_CATCH_PLAN* p = Ball_GetCatchPlan();
    // 80 and 40 cm short of the end along the clip's z, turned.
    const float back[2] = {-80.0f, -40.0f};
    for (int32_t i = 0; i < 2; ++i) {
      const float along = heading ? p->contact_points[i][0] - 30.0f : p->contact_points[i][2] - 1100.0f;
      EXPECT_NEAR(std::fabs(along), -back[i], 1.0f) << heading << " " << i;
      EXPECT_NEAR(heading ? p->contact_points[i][2] : p->contact_points[i][0], heading ? 1100.0f : 30.0f, 1.0f);
      EXPECT_FLOAT_EQ(p->contact_points[i][3], 1.0f);
    }
  }
  *Ball_GetCatchPlan() = BALL_CATCH_PLAN{};
  row.heading = 0;
  row.animation = {1u, const_cast<ANIM_CLIP*>(first.Clip())};
  ASSERT_EQ(Ball_TryStartFinishingMove(actor, 0), 1);
  EXPECT_FLOAT_EQ(Ball_GetCatchPlan()->contact_points[0][3], 1.0f);
  EXPECT_FLOAT_EQ(Ball_GetCatchPlan()->contact_points[1][3], 0.0f) << "only the first hand";
  Player_StepGameFrame(1.0f / 60.0f);
}

// In a match the rebound jump of a player asked for move 99 tries the
// finishing move first: a plan made, the jump arms nothing.
TEST_F(FINISHING_MOVES, TheReboundJumpTriesTheFinishingMoveFirst) {
  w.found = &rows[0];
  actor->controller->requested_move = 99;
  *TeamAI_GetContactRecord(actor) = TEAMAI_CONTACT_RECORD{};
  Anim_SwitchState(actor, &BALL_TIP_STATE);
  EXPECT_EQ(Ball_GetCatchPlan()->actor, actor);
  EXPECT_NE(TeamAI_GetContactRecord(actor)->callback, &Ball_OnReboundContact);
  actor->controller->requested_move = 0;
  Anim_SwitchState(actor, &ANIM_STATE_MOVE);
  for (int32_t f = 0; f < 5; ++f) Player_StepGameFrame(1.0f / 60.0f);
}

}  // namespace finishing_moves_test
