#include "gameplay/anim/ball/ball_chase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/module_tables.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/contact/rebound_tips.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/body_fixture.h"

namespace ball_chase_test {

int32_t Units(double degrees) { return static_cast<int32_t>(std::lround(degrees * 65536.0 / 360.0)); }

// The world the choosers see: the ball flies straight, everything may be
// reached, the arena is loaded; the candidate search answers with the
// candidate below (none while its row is null), its placement offset from
// the searching actor.
struct WORLD {
  ANIM_REACH_CANDIDATE candidate{};
  float placement_offset[2] = {0.0f, 0.0f};
  ANIM_REACH_SEARCH last_search{};
  int32_t save_reach = 1;
  int32_t saves = 0, dives = 0;
};
WORLD world;

void Predict(const GAME_BALL* b, float dt, float out[4]) {
  for (int32_t i = 0; i < 3; ++i) out[i] = b->position[i] + b->velocity[i] * dt;
  out[3] = 1.0f;
}
int32_t Yes() { return 1; }
int32_t YesBall(const GAME_BALL*) { return 1; }
int32_t SaveReach(const GAME_BALL*) { return world.save_reach; }
int32_t MayClaim(const GAME_BALL*, GAME_ACTOR*) { return 1; }
int32_t Find(GAME_ACTOR* actor, GAME_BALL*, const ANIM_REACH_SEARCH* search, ANIM_REACH_CANDIDATE* out, float) {
  world.last_search = *search;
  if (!world.candidate.row) return 0;
  *out = world.candidate;
  out->row = search->rows;
  out->placement[0] = actor->physics->position[0] + world.placement_offset[0];
  out->placement[2] = actor->physics->position[2] + world.placement_offset[1];
  return 1;
}
float RunSpeed(int32_t, int32_t, float) { return 300.0f; }
float TimeToHeight(const GAME_BALL*) { return 0.5f; }

class BallChaseTest : public body_fixture::BODY_TEST {
 protected:
  void SetUp() override {
    BODY_TEST::SetUp();
    StartWithBodies();
    world = WORLD{};
    BALL_CHASE_SERVICES s{};
    s.predict_ball = &Predict;
    s.time_to_height = &TimeToHeight;
    s.arena_is_loaded = &Yes;
    s.can_reach_ball_for_save = &SaveReach;
    s.can_reach_ball = &YesBall;
    s.may_claim_ball = &MayClaim;
    s.find_reach_candidate = &Find;
    s.animation_speed = &RunSpeed;
    s.on_ball_save_attempt = [](GAME_ACTOR*) { ++world.saves; };
    s.on_dive_for_ball = [](GAME_ACTOR*) { ++world.dives; };
    Anim_SetBallChaseServices(&s);
    GameType_SetState(GAME_STATE_LIVE);
    GameType_SetRuleWord(0, 1u << 1);
    GameTimer_GetRoot()->timer.value = 0.0f;
    actor_ = Slot(Home(), 1);
    ASSERT_NE(actor_, nullptr);
    ball_ = Ball_GetCurrentBall();
    for (ANIM_PAIR_RETRY_SLOT* s2 = Anim_GetPairRetrySlots(); s2 != Anim_GetPairRetrySlots() + 2; ++s2) *s2 = {};
  }
  void TearDown() override {
    Anim_SetBallChaseServices(nullptr);
    std::memset(static_cast<void*>(Anim_GetBallSaveRows()), 0, sizeof(ANIM_SAVE_DIVE_ROW) * ANIM_BALL_SAVE_ROWS);
    std::memset(static_cast<void*>(Anim_GetDiveRows()), 0, sizeof(ANIM_SAVE_DIVE_ROW) * ANIM_DIVE_ROWS);
    for (ANIM_PAIR_RETRY_SLOT* s = Anim_GetPairRetrySlots(); s != Anim_GetPairRetrySlots() + 2; ++s) *s = {};
    BODY_TEST::TearDown();
  }
  // A pass in flight at centre court, the actor at (x, z).
  void PassInFlight(float x, float z) {
    ball_->holder = nullptr;
    ball_->state = 5;
    ball_->position[0] = 0.0f, ball_->position[1] = 100.0f, ball_->position[2] = 0.0f;
    ball_->velocity[0] = ball_->velocity[1] = ball_->velocity[2] = 0.0f;
    Place(actor_, x, z);
  }
  // The ball 0.9157 s from the end line it flies toward, the actor
  // between the ball and the line, team-mates to his right.
  void SaveWorld(float distance) {
    ball_->holder = nullptr;
    ball_->state = 7;
    ball_->position[0] = 0.0f, ball_->position[1] = 100.0f, ball_->position[2] = 1120.0f - distance;
    ball_->velocity[0] = 0.0f, ball_->velocity[2] = 800.0f;
    for (GAME_ACTOR* q = Home()->first_player; q; q = Actor_GetNextTeammate(q)) Place(q, -200.0f, 1000.0f);
    Place(actor_, 0.0f, 1120.0f);
    actor_->physics->facing = 0;
  }
  void SaveRow(ANIM_SAVE_DIVE_ROW* row, float start, float catch_time) {
    row->refs[0].animation = clip_.Clip();
    row->key_time = catch_time;
    world.candidate.row = row;
    world.candidate.start_time = start;
    world.candidate.catch_point[2] = 1180.0f;
    world.candidate.catch_point[3] = 1.0f;
    world.candidate.rate = 1.0f;
  }
  void Release(GAME_ACTOR* a) {
    a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(a, &ANIM_STATE_MOVE);
  }
  GAME_ACTOR* actor_ = nullptr;
  GAME_BALL* ball_ = nullptr;
  clip_fixture::WINDOW_CLIP clip_{clip_fixture::Plain(31)};  // 1 s, no root motion
};

TEST_F(BallChaseTest, ChaseRateMatchesTheBallWithinHalfToOneAndAHalf) {
  struct CASE {
    float ratio;  // run time over ball time
    float rate;
  };
  for (const CASE c : {CASE{2.0f, 1.5f}, CASE{0.33f, 0.5f}, CASE{1.2f, 1.2f}}) {
    PassInFlight(-400.0f, 0.0f);
    float spot[4];
    ASSERT_EQ(Anim_SteerToPassSpot(actor_, spot, 0), 1);
    const float dx = spot[0] + 400.0f, dz = spot[2];
    const float run = std::sqrt(dx * dx + dz * dz) / (actor_->scale * 300.0f);
    const ANIM_PASS_CHASE_PLAN plan = {0, 1.0f};
    Anim_StartPassChase(actor_, &plan, run / c.ratio, spot, 1000.0f);  // released at the spot
    ASSERT_EQ(actor_->anim_state->desc, &ANIM_STATE_PASS_CHASE);
    const ANIM_PASS_CHASE_WORDS* w = Anim_StateParams<ANIM_PASS_CHASE_WORDS>(actor_->anim_state);
    EXPECT_NEAR(w->rate, c.rate, 1e-4f) << c.ratio;
    EXPECT_EQ(actor_->body->priority, 750);
    Release(actor_);
  }
}

TEST_F(BallChaseTest, SteeringIgnoresJumpsOverTenDegrees) {
  PassInFlight(-400.0f, 0.0f);
  const ANIM_PASS_CHASE_PLAN plan = {0, 1.0f};
  const float release[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  Anim_StartPassChase(actor_, &plan, 0.5f, release, 1000.0f);
  ANIM_PASS_CHASE_WORDS* w = Anim_StateParams<ANIM_PASS_CHASE_WORDS>(actor_->anim_state);
  const int32_t toward = static_cast<int32_t>(Util_Atan2Angle16(w->spot[0] + 400.0f, w->spot[2]));
  float spot[4];
  w->last_angle = toward + Units(11);
  EXPECT_EQ(Anim_SteerToPassSpot(actor_, spot, 1), 1);
  EXPECT_EQ(actor_->controller->stick_angle, toward + Units(11));
  EXPECT_EQ(w->last_angle, toward + Units(11));
  w->last_angle = toward + Units(9);
  Anim_SteerToPassSpot(actor_, spot, 1);
  EXPECT_EQ(actor_->controller->stick_angle, toward);
  EXPECT_EQ(w->last_angle, toward);
  EXPECT_FLOAT_EQ(actor_->controller->stick_magnitude, 1.0f);
}

TEST_F(BallChaseTest, SteeringFollowsThePassTargetWhileThePasserHoldsIt) {
  GAME_ACTOR* passer = Slot(Home(), 2);
  Ball_SetHolder(ball_, passer);
  Anim_SwitchState(passer, &StateMoves1);
  const float target[4] = {300.0f, 0.0f, 500.0f, 1.0f};
  std::memcpy(passer->anim_state->params + 8 * 4, target, sizeof target);
  Place(actor_, 0.0f, 0.0f);
  float spot[4];
  EXPECT_EQ(Anim_SteerToPassSpot(actor_, spot, 0), 1);
  const int32_t d = Actor_GetAttackDirection(Rules_GetState()->offence);
  EXPECT_FLOAT_EQ(spot[0], 300.0f - 91.44f);  // the actor is not beyond the ball's x
  EXPECT_FLOAT_EQ(spot[2], 500.0f + 60.96f * static_cast<float>(d));
  Anim_SwitchState(passer, &ANIM_STATE_MOVE);
  EXPECT_EQ(Anim_SteerToPassSpot(actor_, spot, 0), 0);  // no longer passing
}

TEST_F(BallChaseTest, ArrivalEndsTheChaseAndThePassGoesLoose) {
  float spot[4];
  ball_->state = 3;
  EXPECT_EQ(Anim_SteerToPassSpot(actor_, spot, 0), 0);  // no pass
  EXPECT_EQ(spot[0], 0.0f);
  EXPECT_EQ(spot[3], 1.0f);
  const int32_t d = Actor_GetAttackDirection(Rules_GetState()->offence);
  PassInFlight(92.0f, 60.96f * static_cast<float>(d));  // half a centimetre from the spot
  const ANIM_PASS_CHASE_PLAN plan = {0, 1.0f};
  Anim_StartPassChase(actor_, &plan, 0.5f, ball_->position, 1000.0f);
  ASSERT_EQ(actor_->anim_state->desc, &ANIM_STATE_PASS_CHASE);
  Anim_UpdatePassChase(actor_);
  EXPECT_EQ(ball_->state, 7);
  EXPECT_EQ(actor_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
}

TEST_F(BallChaseTest, SaveSituationNeedsTheBallWithinReach) {
  for (const float distance : {420.0f, 430.0f}) {
    SaveWorld(distance);
    EXPECT_EQ(Anim_IsBallSaveSituation(ball_, actor_), distance < 426.72f ? 1 : 0) << distance;
  }
  SaveWorld(420.0f);
  ball_->velocity[2] = 200.0f;  // still inside the court 3 s ahead
  EXPECT_EQ(Anim_IsBallSaveSituation(ball_, actor_), 0);
}

TEST_F(BallChaseTest, SaveCatchMustNotComeLongBeforeTheBallCrossesTheLine) {
  const float t = (1432.56f - 700.0f) / 800.0f;  // the ball crosses the end line
  struct CASE {
    float start, catch_time;
    int32_t saved;
  };
  const CASE cases[] = {{0.0f, 0.5f, 1}, {0.5f - (t - 0.6f), 0.5f, 0}, {0.0f, 0.95f, 1}};
  for (const CASE& c : cases) {
    SaveWorld(420.0f);
    SaveRow(&Anim_GetBallSaveRows()[0], c.start, c.catch_time);
    const float radius = actor_->body->radius;
    EXPECT_EQ(Anim_TryBallSave(actor_, ball_, 0), c.saved) << c.start << " " << c.catch_time;
    if (c.saved) {
      EXPECT_EQ(actor_->anim_state->desc, &ANIM_STATE_BALL_SAVE);
      const ANIM_REACH_WORDS* w = Anim_StateParams<ANIM_REACH_WORDS>(actor_->anim_state);
      EXPECT_EQ(w->start_time, c.start);
      EXPECT_EQ(w->catch_time, c.catch_time);
      EXPECT_EQ(w->rate, 1.0f);
      EXPECT_EQ(actor_->body->priority, 750);
      EXPECT_EQ(actor_->body->radius, 2.0f * radius);
      EXPECT_EQ(actor_->body->capped_radius, actor_->body->radius);
      Release(actor_);
    }
  }
  EXPECT_EQ(world.saves, 2);
}

TEST_F(BallChaseTest, SaveAngleAllowanceCountsTeamMatesOnOneSide) {
  struct CASE {
    int32_t on_side;
    int32_t allowance;
  };
  for (const CASE c : {CASE{0, 16384}, CASE{1, 16384}, CASE{2, 0}, CASE{3, 8192}}) {
    SaveWorld(420.0f);
    int32_t n = 0;
    for (GAME_ACTOR* q = Home()->first_player; q; q = Actor_GetNextTeammate(q))
      if (q != actor_ && n < c.on_side) Place(q, 200.0f, 1000.0f), ++n;
    world.last_search = {};
    world.last_search.angle_allowance = -1;
    EXPECT_EQ(Anim_TryBallSave(actor_, ball_, 0), 0);  // no candidate
    EXPECT_EQ(world.last_search.angle_allowance, c.allowance) << c.on_side;
    EXPECT_EQ(world.last_search.count, ANIM_BALL_SAVE_ROWS);
  }
}

TEST_F(BallChaseTest, SaveRefusalsAndTheClampedSlide) {
  struct CASE {
    const char* name;
    void (*change)(GAME_ACTOR* actor, GAME_BALL* ball);
    int32_t clamp;
    int32_t saved;
  };
  const CASE cases[] = {
      {"slide beyond the reach box", [](GAME_ACTOR*, GAME_BALL*) { world.placement_offset[0] = 100.0f; }, 0, 0},
      {"slide clamped into it", [](GAME_ACTOR*, GAME_BALL*) { world.placement_offset[0] = 100.0f; }, 1, 1},
      {"catch behind the actor", [](GAME_ACTOR*, GAME_BALL*) { world.candidate.catch_point[2] = 1000.0f; }, 0, 0},
      {"near-line row, catch far from the line",
       [](GAME_ACTOR*, GAME_BALL*) { Anim_GetBallSaveRows()[0].flags = ANIM_PAIR_ROW_NEAR_LINE; }, 0, 0},
      {"near-line row, catch at the line",
       [](GAME_ACTOR*, GAME_BALL*) {
         Anim_GetBallSaveRows()[0].flags = ANIM_PAIR_ROW_NEAR_LINE;
         world.candidate.catch_point[2] = 1330.0f;
       },
       0, 1},
      {"locked", [](GAME_ACTOR* a, GAME_BALL*) { a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK; }, 0, 0},
      {"ball out of reach", [](GAME_ACTOR*, GAME_BALL*) { world.save_reach = 0; }, 0, 0},
  };
  for (const CASE& c : cases) {
    SaveWorld(420.0f);
    world.placement_offset[0] = 0.0f;
    world.save_reach = 1;
    Anim_GetBallSaveRows()[0].flags = 0;
    SaveRow(&Anim_GetBallSaveRows()[0], 0.0f, 0.5f);  // a reach box of 0.8 x 0 or 76.2 cm
    c.change(actor_, ball_);
    EXPECT_EQ(Anim_TryBallSave(actor_, ball_, c.clamp), c.saved) << c.name;
    if (c.saved && c.clamp) {
      EXPECT_FLOAT_EQ(Anim_StateParams<ANIM_REACH_WORDS>(actor_->anim_state)->slide_x, 76.2f) << c.name;
    }
    if (!c.saved) {
      EXPECT_NE(actor_->anim_state->desc, &ANIM_STATE_BALL_SAVE) << c.name;
    }
    Release(actor_);
  }
}

TEST_F(BallChaseTest, DiveFirstTriesASave) {
  SaveWorld(420.0f);
  SaveRow(&Anim_GetBallSaveRows()[0], 0.0f, 0.5f);
  EXPECT_EQ(Anim_TryDiveForBall(actor_, ball_, 0), 1);
  EXPECT_EQ(actor_->anim_state->desc, &ANIM_STATE_BALL_SAVE);
  EXPECT_EQ(world.saves, 1);
  EXPECT_EQ(world.dives, 0);
}

TEST_F(BallChaseTest, HumanDiveRequestsTakeRetrySlotsAndTheLastTryClamps) {
  SaveWorld(420.0f);
  world.save_reach = 0;
  SaveRow(&Anim_GetDiveRows()[0], 0.0f, 0.5f);  // a reach box of 60.96 cm
  world.placement_offset[0] = 200.0f;
  GAME_ACTOR* humans[3] = {Slot(Home(), 1), Slot(Home(), 2), Slot(Home(), 3)};
  for (int32_t i = 0; i < 3; ++i) {
    humans[i]->controller->user_slot = i;
    GameTimer_GetRoot()->timer.value = 0.1f * static_cast<float>(i);
    EXPECT_EQ(Anim_TryDiveForBall(humans[i], ball_, 0), 0);
  }
  EXPECT_EQ(world.last_search.count, ANIM_DIVE_ROWS);
  const ANIM_PAIR_RETRY_SLOT* slots = Anim_GetPairRetrySlots();
  EXPECT_EQ(slots[0].actor, humans[2]);  // took the earlier deadline
  EXPECT_FLOAT_EQ(slots[0].deadline, 0.45f);
  EXPECT_EQ(slots[1].actor, humans[1]);
  EXPECT_FLOAT_EQ(slots[1].deadline, 0.35f);
  GAME_ACTOR* computer = Slot(Home(), 4);
  computer->controller->user_slot = -1;
  EXPECT_EQ(Anim_TryDiveForBall(computer, ball_, 0), 0);
  EXPECT_EQ(slots[0].actor, humans[2]);
  EXPECT_EQ(slots[1].actor, humans[1]);

  GameTimer_GetRoot()->timer.value = 0.4f;  // within humans[2]'s window: a plain retry fails again
  Ball_UpdatePendingTips();
  EXPECT_EQ(slots[0].actor, humans[2]);
  EXPECT_FLOAT_EQ(slots[0].deadline, 0.45f);
  EXPECT_EQ(humans[1]->anim_state->desc, &ANIM_STATE_DIVE_FOR_BALL);  // past 0.35: clamped
  EXPECT_EQ(slots[1].actor, nullptr);
  const ANIM_REACH_WORDS* w = Anim_StateParams<ANIM_REACH_WORDS>(humans[1]->anim_state);
  EXPECT_FLOAT_EQ(w->slide_x, 60.96f);
  EXPECT_EQ(w->slide_z, 0.0f);
  EXPECT_EQ(humans[1]->body->priority, 800);
  EXPECT_EQ(world.dives, 1);
}

}  // namespace ball_chase_test
