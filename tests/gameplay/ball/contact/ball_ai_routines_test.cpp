#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/contact/ball_ai_routines.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/contact/rebound_tips.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "tests/support/match_fixture.h"

namespace ball_ai_routines_test {
namespace {

using match_fixture::GAME_START_TEST;

class BallAiRoutines : public GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(7);
    actor_ = Slot(Home(), 1);
    other_ = Slot(Away(), 1);
    ASSERT_NE(actor_, nullptr);
    ASSERT_NE(Actor_GetAiRecord(actor_), nullptr);
  }
  void TearDown() override {
    Ball_SetAiRoutineSeams(nullptr);
    Ball_SetContactSeams(nullptr);
    GAME_START_TEST::TearDown();
  }
  GAME_ACTOR* actor_ = nullptr;
  GAME_ACTOR* other_ = nullptr;
};

// Each kind's value and time; kind 1 keeps a value (never below 0) and
// adds the bonus only where the slot allows it; nothing outside live play.
TEST_F(BallAiRoutines, AContestSetsItsKindsValueForItsTime) {
  static float slot_time;
  struct {
    int32_t kind;
    int32_t live;
    float before;
    int32_t (*slot)(const GAME_ACTOR*, int32_t, float*);
    float value;
    float seconds;  // < 0: the end time stays
  } cases[] = {
      {2, 1, 0.1f, nullptr, 0.5f, 1.0f},
      {3, 1, 0.1f, nullptr, 0.5f, 0.25f},
      {5, 1, 0.1f, nullptr, 0.65f, 0.8f},
      {7, 1, 0.1f, nullptr, 0.5f, 0.3f},
      {1, 1, -0.3f, nullptr, 0.0f, -1.0f},
      {1, 1, 0.2f, [](const GAME_ACTOR*, int32_t slot, float*) { return slot == 3 ? 1 : 0; }, 0.85f, 0.25f},
      {1, 1, 0.2f, [](const GAME_ACTOR*, int32_t, float* t) { *t = slot_time; return 1; }, 0.85f, 1.5f},
      {2, 0, 0.1f, nullptr, 0.1f, -1.0f},
  };
  slot_time = 1.5f;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " live " << c.live);
    ActorAiRecord* ai = Actor_GetAiRecord(actor_);
    ai->contest_value = c.before;
    ai->contest_until = 3.0f;
    ai->contest_kind = 0;
    int32_t told = 0;
    static int32_t* told_p;
    told_p = &told;
    BALL_AI_ROUTINE_SEAMS s{};
    s.contest_slot = c.slot;
    s.TeamAI_OnShotContest = [](GAME_ACTOR*, int32_t kind) { *told_p = kind; };
    Ball_SetAiRoutineSeams(&s);
    GameType_SetState(c.live ? GAME_STATE_LIVE : 8);
    const float now = GameTimer_GetRootSeconds();
    Ball_StartShotContest(actor_, c.kind, 3);
    EXPECT_FLOAT_EQ(ai->contest_value, c.value);
    EXPECT_FLOAT_EQ(ai->contest_until, c.seconds < 0.0f ? 3.0f : now + c.seconds);
    EXPECT_EQ(ai->contest_kind, c.live ? c.kind : 0);
    EXPECT_EQ(told, c.live ? c.kind : 0);
  }
}

// In a started match a standing player bumped by an opponent enters the
// bump state turned by his heading less the angle, his move cleared and
// both rumbling; a fast runner, a player already bumped and one in a
// category-0x38 state are left alone.
TEST_F(BallAiRoutines, ABumpReactionTurnsAStandingPlayerIntoTheBumpState) {
  static std::vector<GAME_ACTOR*> rumbled;
  static BALL_BUMP_PARAMS entered;
  static const ANIM_STATE_DESC bump = {0x2c000000u, [](GAME_ACTOR* a) {
                                         std::memcpy(&entered, a->anim_state->params, sizeof(entered));
                                         a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;  // as the bump enter does
                                       },
                                       nullptr, nullptr, nullptr};
  static const ANIM_STATE_DESC busy = {0x38000000u, nullptr, nullptr, nullptr, nullptr};
  BALL_CONTACT_SEAMS s{};
  s.bump_state = &bump;
  s.Actor_PlayVibration = [](GAME_ACTOR* a, int32_t effect) {
    if (effect == 1) rumbled.push_back(a);
  };
  Ball_SetContactSeams(&s);
  struct {
    float speed;  // cm/s
    const ANIM_STATE_DESC* in;
    int32_t started;
  } cases[] = {{0.0f, nullptr, 1}, {115.0f, nullptr, 1}, {200.0f, nullptr, 0}, {0.0f, &bump, 0}, {0.0f, &busy, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed);
    rumbled.clear();
    entered = BALL_BUMP_PARAMS{};
    actor_->scale = 1.0f;
    actor_->physics->velocity[0] = c.speed;
    actor_->physics->velocity[2] = 0.0f;
    actor_->physics->facing = 0x3000;
    if (c.in) actor_->anim_state->desc = c.in;
    actor_->controller->requested_move = 19;
    const ANIM_STATE_DESC* was = actor_->anim_state->desc;
    EXPECT_EQ(Ball_PlayBumpReaction(actor_, other_, 0x1000), c.started);
    if (c.started) {
      EXPECT_EQ(actor_->anim_state->desc, &bump);
      EXPECT_EQ(entered.heading, 0x2000);
      EXPECT_EQ(actor_->controller->requested_move, 0);
      EXPECT_EQ(rumbled, (std::vector<GAME_ACTOR*>{actor_, other_}));
      Player_StepGameFrame(1.0f / 60.0f);
      EXPECT_EQ(Anim_GetStateCategory(actor_), 0x2c) << "held through a frame";
      actor_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
      Anim_SwitchToRequestedMove(actor_);
    } else {
      EXPECT_EQ(actor_->anim_state->desc, was);
      EXPECT_TRUE(rumbled.empty());
      EXPECT_EQ(actor_->controller->requested_move, 19);
    }
    actor_->physics->velocity[0] = 0.0f;
  }
}

// A loose, rolling or resting ball sends the actor after it (the rules'
// chase row on top), a held one does not; in a half-court game a pass
// thrown to him is left to him. The idle row goes on unless the watcher
// is on top.
TEST_F(BallAiRoutines, ALooseBallIsChasedUnlessItIsAPassToHimInTheHalfCourt) {
  static const BEHAVIOR_DESC kWatcher = {};
  static const BEHAVIOR_DESC kIdle = {};
  BALL_AI_ROUTINE_SEAMS s{};
  s.Behavior_GetIdleRow = [](GAME_ACTOR*) { return &kIdle; };
  s.loose_ball_watcher = &kWatcher;
  Ball_SetAiRoutineSeams(&s);
  GAME_BALL* ball = Ball_GetCurrentBall();
  const struct {
    int32_t state;
    bool half_court, to_him, watching;
    int32_t chased;
  } cases[] = {{7, false, false, false, 1}, {2, false, false, true, 1}, {0, false, false, false, 1},
               {1, false, false, false, 0}, {1, false, false, true, 0},  {5, true, true, false, 0},
               {5, false, true, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.half_court << " " << c.to_him);
    Behavior_ClearStack(actor_);
    if (c.watching) Behavior_Push(actor_, &kWatcher);
    if (ball->holder) Ball_ReleaseFromHolder(ball, 7);
    ball->state = c.state;
    ball->receiver = c.to_him ? actor_ : nullptr;
    Rules_GetState()->half_court = c.half_court ? 1 : 0;
    EXPECT_EQ(Ball_ReactToLooseBall(actor_), c.chased);
    EXPECT_EQ(Behavior_IsTopRow(actor_, &BEHAVIOR_CHASE_LOOSE_BALL), c.chased);
    if (!c.chased) {
      const bool left_alone = c.half_court && c.to_him;
      EXPECT_EQ(Behavior_IsTopRow(actor_, &kIdle), !left_alone && !c.watching ? 1 : 0);
      EXPECT_EQ(Behavior_IsTopRow(actor_, &kWatcher), c.watching ? 1 : 0);
    }
  }
  Rules_GetState()->half_court = 0;
  Behavior_ClearStack(actor_);
}

}  // namespace
}  // namespace ball_ai_routines_test
