#include "gameplay/teamai/sideline/idle_activity.h"

#include <gtest/gtest.h>

#include "gameplay/anim/state/game_timer.h"
#include "tests/support/match_fixture.h"

#include "gameplay/behavior/restarts/restart_behaviors.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/players/stoppage/dead_ball_sequence.h"

namespace idle_activity_test {

using match_fixture::MATCH_TEST;

int32_t exits = 0;
int32_t enters = 0;
const ACTIVITY_DESC kOther = {[](GAME_ACTOR*) { ++enters; }, nullptr, [](GAME_ACTOR*) { ++exits; }};

class IDLE_ACTIVITY_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    TeamAI_AttachActivityRecords();
    exits = enters = 0;
    GameTimer_SetRootSeconds(10.0f);
    GameType_SetState(10);
  }
  void TearDown() override {
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  // The actor running kOther (word 1.5) with that id.
  static ACTIVITY_RECORD* Running(GAME_ACTOR* a, int32_t id, const ACTIVITY_DESC* desc = &kOther) {
    ACTIVITY_RECORD* r = TeamAI_GetActivityRecord(a);
    r->activity = desc;
    r->activity_word = 1.5f;
    r->activity_id = id;
    r->seen_state_desc = nullptr;
    return r;
  }
  static void Clip(GAME_ACTOR* a, uint32_t word) { a->anim_player->clip_word = word; }
  static bool Restarted(const ACTIVITY_RECORD* r) { return r->activity == &IdleActivity && r->activity_word == 0.0f; }
};

TEST_F(IDLE_ACTIVITY_TEST, EveryActorGetsItsOwnClearedRecord) {
  int32_t n = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++n) {
    ASSERT_NE(a->activity, nullptr);
    EXPECT_EQ(a->activity->activity, nullptr);
    if (a->next_actor) {
      EXPECT_NE(a->activity, a->next_actor->activity);
    }
  }
  EXPECT_GT(n, 0);
  TeamAI_SelectIdleActivity(nullptr, 1);  // ignored
}

TEST_F(IDLE_ACTIVITY_TEST, TargetIdsByRule) {
  GAME_ACTOR* home = Slot(Home(), 1);
  GAME_ACTOR* away = Slot(Away(), 2);
  GAME_ACTOR* referee = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  ASSERT_TRUE(home && away && referee && referee->anim_player);
  struct CASE {
    const char* name;
    GAME_ACTOR* actor;
    int32_t state;
    uint32_t clip;
    bool inbounder, holds;
    int32_t id;
  };
  const CASE cases[] = {
      {"inbounder", home, 14, 0, true, false, 8},
      {"inbounder with the ball", home, 14, 0x380, true, true, 9},
      {"state 14, not the inbounder", home, 14, 0, false, false, 22},
      {"state 3", home, 3, 0x380, true, false, 31},
      {"bit 9 first", home, 10, 0x3C0, false, false, 34},
      {"bit 8", home, 10, 0x1C0, false, false, 33},
      {"bit 7", home, 10, 0xC0, false, false, 32},
      {"bit 6 live", home, 10, 0x40, false, false, 26},
      {"bit 6 dead", home, 8, 0x40, false, false, 27},
      {"no bits dead", away, 8, 0, false, false, 22},
      {"holder", away, 10, 0, false, true, 21},
      {"offence", home, 10, 0, false, false, 19},
      {"defence", away, 10, 0, false, false, 20},
      {"neither team", referee, 10, 0, false, false, 22},
  };
  for (const CASE& c : cases) {
    ACTIVITY_RECORD* r = Running(c.actor, 0);
    GameType_SetState(c.state);
    Clip(c.actor, c.clip);
    Rules_GetState()->restart_actor = c.inbounder ? c.actor : nullptr;
    Ball_SetHolder(Ball_GetCurrentBall(), c.holds ? c.actor : nullptr);
    TeamAI_SelectIdleActivity(c.actor, 1);
    EXPECT_EQ(r->activity_id, c.id) << c.name;
    EXPECT_TRUE(Restarted(r)) << c.name;
    Clip(c.actor, 0);
  }
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
}

TEST_F(IDLE_ACTIVITY_TEST, LockedActivityStoresTheIdAndRunsOn) {
  GAME_ACTOR* a = Slot(Home(), 1);  // offence: 19 in live play
  ACTIVITY_RECORD* r = Running(a, 22);
  r->lock_until = 15.0f;
  TeamAI_SelectIdleActivity(a, 0);
  EXPECT_EQ(r->activity_id, 19);
  EXPECT_EQ(r->activity, &kOther);
  EXPECT_EQ(r->activity_word, 1.5f);
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(r->lock_until, 15.0f);
  // The same id again, forced: the ids are equal, so the activity stays
  // (the lock is gone) and only the state seen is noted.
  TeamAI_SelectIdleActivity(a, 1);
  EXPECT_EQ(r->lock_until, 0.0f);
  EXPECT_EQ(r->activity, &kOther);
  EXPECT_EQ(r->seen_state_desc, a->anim_state->desc);
  EXPECT_EQ(exits, 0);
  // Reset to 0 first, it counts as a change.
  r->activity_id = 0;
  TeamAI_SelectIdleActivity(a, 1);
  EXPECT_TRUE(Restarted(r));
  EXPECT_EQ(r->activity_id, 19);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(enters, 0);
}

TEST_F(IDLE_ACTIVITY_TEST, FamiliesKeepTheRunningActivity) {
  struct CASE {
    int32_t target, running, keeps;
  };
  const CASE cases[] = {
      {27, 28, 1}, {29, 28, 1}, {30, 28, 1}, {27, 26, 0}, {22, 23, 1}, {25, 22, 1},
      {26, 27, 0}, {22, 27, 0}, {21, 22, 0}, {19, 19, 1}, {19, 20, 0}, {31, 30, 0},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(TeamAI_KeepsActivity(c.target, c.running), c.keeps) << c.target << " for " << c.running;

  // Through the selection: bit 6 outside live play asks for 27.
  GAME_ACTOR* a = Slot(Home(), 3);
  GameType_SetState(8);
  Clip(a, 0x40);
  ACTIVITY_RECORD* r = Running(a, 28);
  TeamAI_SelectIdleActivity(a, 1);
  EXPECT_EQ(r->activity, &kOther);
  EXPECT_EQ(r->activity_id, 28);
  EXPECT_EQ(r->activity_word, 1.5f);
  EXPECT_EQ(r->seen_state_desc, a->anim_state->desc);
  r = Running(a, 26);
  TeamAI_SelectIdleActivity(a, 1);
  EXPECT_TRUE(Restarted(r));
  EXPECT_EQ(r->activity_id, 27);
  EXPECT_EQ(exits, 1);
  Clip(a, 0);

  // In live play an actor of neither team at 23 asked for 22 keeps 23.
  GAME_ACTOR* referee = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  GameType_SetState(10);
  r = Running(referee, 23);
  TeamAI_SelectIdleActivity(referee, 1);
  EXPECT_EQ(r->activity, &kOther);
  EXPECT_EQ(r->activity_id, 23);
}

TEST_F(IDLE_ACTIVITY_TEST, LooseBallSwitchesOnceAndKeepsTheId) {
  GAME_ACTOR* a = Slot(Away(), 4);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->state = 4;
  ACTIVITY_RECORD* r = Running(a, 20);
  TeamAI_SelectIdleActivity(a, 1);
  EXPECT_EQ(r->activity, &LooseBallActivity);
  EXPECT_EQ(r->activity_word, 0.0f);
  EXPECT_EQ(r->activity_id, 20);
  EXPECT_EQ(exits, 1);
  r->activity_word = 2.0f;
  TeamAI_SelectIdleActivity(a, 1);
  EXPECT_EQ(r->activity, &LooseBallActivity);
  EXPECT_EQ(r->activity_word, 2.0f);
  EXPECT_EQ(r->activity_id, 20);
  // A lock keeps the running activity from the switch.
  r = Running(a, 20);
  r->lock_until = 11.0f;
  TeamAI_SelectIdleActivity(a, 0);
  EXPECT_EQ(r->activity, &kOther);
  EXPECT_EQ(r->activity_id, 20);
  ball->state = 0;
}

TEST_F(IDLE_ACTIVITY_TEST, LooseBallTest) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* shooter = Slot(Home(), 2);
  GAME_ACTOR* inbounder = Slot(Away(), 1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->shooter = shooter;
  Rules_GetState()->restart_actor = inbounder;
  struct CASE {
    int32_t state, ball_state;
    GAME_ACTOR* actor;
    int32_t loose;
  };
  const CASE cases[] = {
      {10, 4, a, 1}, {10, 7, shooter, 1}, {10, 3, a, 1}, {10, 3, shooter, 0}, {10, 3, inbounder, 0},
      {10, 1, a, 0}, {8, 4, a, 0},
  };
  for (const CASE& c : cases) {
    GameType_SetState(c.state);
    ball->state = c.ball_state;
    EXPECT_EQ(TeamAI_IsBallLooseFor(c.actor), c.loose) << c.state << " " << c.ball_state;
  }
  ball->state = 0;
  ball->shooter = nullptr;
}

TEST_F(IDLE_ACTIVITY_TEST, SwitchRespectsTheLock) {
  GAME_ACTOR* a = Slot(Home(), 5);
  ACTIVITY_RECORD* r = Running(a, 0);
  r->lock_until = 10.5f;
  TeamAI_SwitchActivity(a, &IdleActivity);
  EXPECT_EQ(r->activity, &kOther);
  r->lock_until = 10.0f;  // not later than now
  TeamAI_SwitchActivity(a, &IdleActivity);
  EXPECT_TRUE(Restarted(r));
  EXPECT_EQ(r->seen_state_desc, a->anim_state->desc);
  EXPECT_EQ(exits, 1);
}

TEST_F(IDLE_ACTIVITY_TEST, InboundWaitNeedsTheInboundEndAction) {
  GAME_ACTOR* inbounder = Slot(Home(), 1);
  GAME_ACTOR* other = Slot(Home(), 2);
  Rules_GetState()->restart_actor = inbounder;
  GameType_SetState(18);
  DEAD_BALL_SEQUENCE* seq = Rules_GetDeadBallSequence();
  struct CASE {
    const char* name;
    int32_t (*is_over)();
    void (*on_end)();
    GAME_ACTOR* actor;
    int32_t id;
  };
  const CASE cases[] = {
      {"inbound end", &Rules_DeadBallTimeUp, &Rules_EndDeadBallForInbound, inbounder, 7},
      {"another end action", &Rules_DeadBallTimeUp, &Rules_EndDeadBallToInbound, inbounder, 22},
      {"no sequence", nullptr, &Rules_EndDeadBallForInbound, inbounder, 22},
      {"not the inbounder", &Rules_DeadBallTimeUp, &Rules_EndDeadBallForInbound, other, 22},
  };
  for (const CASE& c : cases) {
    seq->is_over = c.is_over;
    seq->on_end = c.on_end;
    ACTIVITY_RECORD* r = Running(c.actor, 0);
    TeamAI_SelectIdleActivity(c.actor, 1);
    EXPECT_EQ(r->activity_id, c.id) << c.name;
  }
  Rules_ResetDeadBallSequence();
}

}  // namespace idle_activity_test
