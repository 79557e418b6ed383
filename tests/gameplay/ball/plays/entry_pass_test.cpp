#include "gameplay/ball/plays/entry_pass.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/offence/situation_walker.h"
#include "gameplay/rules/history/possession_situation.h"
#include "tests/gameplay/teamai/passes/move_decision_fixture.h"

namespace entry_pass_test {

using move_decision_fixture::MOVE_DECISION_TEST;

int32_t Idle(GAME_ACTOR*, void*) { return 0; }
const BEHAVIOR_DESC kWatcher = {Idle, nullptr, 0, &kWatcher};

struct REACTIONS {
  int32_t count = 0;
  GAME_ACTOR* handler = nullptr;
  GAME_ACTOR* other = nullptr;
  int32_t type = -1;
};
REACTIONS& Seen() {
  static REACTIONS r;
  return r;
}

// Every player starts parked on the far baseline (behind everybody's play:
// a negative situation value); home attacks +z.
class ENTRY_PASS_TEST : public MOVE_DECISION_TEST {
 protected:
  void SetUp() override {
    MOVE_DECISION_TEST::SetUp();
    Seen() = REACTIONS{};
    BALL_ENTRY_PASS_SEAMS s{};
    s.pass_watcher = &kWatcher;
    s.Ball_ReactToHandler = [](GAME_ACTOR* handler, GAME_ACTOR* other, int32_t type) {
      ++Seen().count;
      Seen().handler = handler;
      Seen().other = other;
      Seen().type = type;
    };
    Ball_SetEntryPassSeams(&s);
    GameTimer_SetRootSeconds(100.0f);
  }
  void TearDown() override {
    Ball_SetEntryPassSeams(nullptr);
    MOVE_DECISION_TEST::TearDown();
  }
  static GAME_ACTOR* Holder() { return Slot(Home(), 1); }
  static GAME_ACTOR* Target() { return Slot(Home(), 2); }
  // The holder at (hx, hz) with the ball, the target at (tx, tz); one step
  // of the kind naming the target, its spot in court feet.
  static PossessionSituation Stage(float hx, float hz, float tx, float tz, int8_t spot_x = 0, int8_t spot_z = 0,
                                   int32_t kind = SITUATION_SLOT_PLAYER) {
    Put(Holder(), hx, hz);
    Put(Target(), tx, tz);
    Ball_AttachToActor(Ball_GetCurrentBall(), Holder());
    PossessionSituation r{};
    r.kind = 1;
    r.steps[0].kind = kind;
    r.steps[0].actor = Target();
    r.steps[0].target[0] = spot_x;
    r.steps[0].target[1] = spot_z;
    return r;
  }
  static void SetWait(PossessionSituation* r, uint32_t wait) {
    const uint32_t w = wait << 21;
    std::memcpy(r->steps[0].entry + 4, &w, sizeof w);
  }
};

TEST_F(ENTRY_PASS_TEST, TheScreenerIsTheBestPlacedMateAndNoneBelowThreeTenths) {
  GAME_ACTOR* p = Slot(Home(), 1);
  Put(p, 0.0f, 300.0f);
  // Everybody behind the play: no screener.
  EXPECT_EQ(Ball_FindBestScreener(p), nullptr);
  // An open mate ahead of him wins over a guarded one.
  Put(Slot(Home(), 2), -400.0f, 900.0f);
  Put(Slot(Away(), 1), -370.0f, 930.0f);
  Put(Slot(Home(), 3), 400.0f, 900.0f);
  EXPECT_EQ(Ball_FindBestScreener(p), Slot(Home(), 3));
  // Guarded as well, the best value is 0: none.
  Put(Slot(Away(), 2), 430.0f, 930.0f);
  EXPECT_EQ(Ball_FindBestScreener(p), nullptr);
  EXPECT_EQ(Ball_FindBestScreener(nullptr), nullptr);
}

TEST_F(ENTRY_PASS_TEST, NoHeldBallDoesNothingAndTheTargetHoldingItIsDone) {
  PossessionSituation r = Stage(0.0f, 200.0f, 0.0f, 500.0f);
  Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 7);
  EXPECT_EQ(Ball_PassTowardEntryPlayer(&r, Home()), 0);
  r.steps[0].actor = Holder();
  Ball_AttachToActor(Ball_GetCurrentBall(), Holder());
  EXPECT_EQ(Ball_PassTowardEntryPlayer(&r, Home()), 1);
  EXPECT_EQ(Seen().count, 0);
  EXPECT_FALSE(Behavior_IsTopRow(Holder(), &kWatcher));
}

// Deep in his front court (beyond 304.8) with the step's wait clear, the
// holder waits for the target to stand within 124.968 of the step's spot
// (0, 30 ft = 914.4 cm); nearer the centre line or with a wait the spot does
// not matter. The watcher is pushed once however often the pass is asked.
TEST_F(ENTRY_PASS_TEST, DeepInTheFrontCourtTheTargetMustReachTheStepsSpot) {
  struct CASE {
    float holder_z, target_z;
    uint32_t wait;
    int32_t reacts;
  };
  const CASE cases[] = {
      {400.0f, 914.4f - 126.0f, 0, 0}, {400.0f, 914.4f - 124.0f, 0, 1}, {400.0f, 914.4f - 126.0f, 2, 1},
      {300.0f, 914.4f - 126.0f, 0, 1},
  };
  for (const CASE& c : cases) {
    Seen() = REACTIONS{};
    Behavior_ClearStack(Holder());
    PossessionSituation r = Stage(0.0f, c.holder_z, 0.0f, c.target_z, 0, 30);
    SetWait(&r, c.wait);
    EXPECT_EQ(Ball_PassTowardEntryPlayer(&r, Home()), 0);
    EXPECT_EQ(Ball_PassTowardEntryPlayer(&r, Home()), 0);
    EXPECT_EQ(Seen().count, 2 * c.reacts) << c.holder_z << " " << c.target_z << " " << c.wait;
    if (c.reacts) {
      EXPECT_EQ(Seen().handler, Holder());
      EXPECT_EQ(Seen().other, Target());
      EXPECT_EQ(Seen().type, 0);
    }
    EXPECT_TRUE(Behavior_IsTopRow(Holder(), &kWatcher));
    Behavior_PopOne(Holder());
    EXPECT_FALSE(Behavior_IsTopRow(Holder(), &kWatcher));
  }
}

// A target 700 away is reached through the open mate nearest him; the
// last passer is no relay within 3 s of his pass, and a mate within 243.84
// of the holder never is.
TEST_F(ENTRY_PASS_TEST, AFarTargetIsPassedToThroughTheNearestOpenRelay) {
  PossessionSituation r = Stage(0.0f, 200.0f, 0.0f, 900.0f);
  GAME_ACTOR* mid = Slot(Home(), 3);
  GAME_ACTOR* near_target = Slot(Home(), 4);
  GAME_ACTOR* near_holder = Slot(Home(), 5);
  Put(mid, 150.0f, 550.0f);
  Put(near_target, -100.0f, 750.0f);
  Put(near_holder, 0.0f, 400.0f);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_EQ(Ball_PassTowardEntryPlayer(&r, Home()), 0);
  EXPECT_EQ(Seen().other, near_target);
  ball->last_holder = near_target;
  ball->release_time = 99.0f;
  Ball_PassTowardEntryPlayer(&r, Home());
  EXPECT_EQ(Seen().other, mid);
  ball->release_time = 96.5f;
  Ball_PassTowardEntryPlayer(&r, Home());
  EXPECT_EQ(Seen().other, near_target);
  // Nobody qualifies: the target himself.
  Put(mid, 0.0f, -1400.0f);
  Put(near_target, 100.0f, -1400.0f);
  Ball_PassTowardEntryPlayer(&r, Home());
  EXPECT_EQ(Seen().other, Target());
  EXPECT_EQ(Seen().count, 4);
}

// In the walk of a plan the pass runs before a slot player's step (kind 1)
// but not before a move-to step (kind 11).
TEST_F(ENTRY_PASS_TEST, TheWalkerPassesTowardTheEntryPlayerBeforeItsSteps) {
  PossessionSituation r = Stage(0.0f, 200.0f, 0.0f, 500.0f);
  r.steps[1] = r.steps[0];
  r.steps[1].kind = SITUATION_TARGET;
  r.last_step = 1;
  CourtEval_WalkSituation(Home(), &r, 0.1f);
  EXPECT_EQ(Seen().count, 1);
  EXPECT_EQ(Seen().other, Target());
  r.current_step = 1;
  CourtEval_WalkSituation(Home(), &r, 0.1f);
  EXPECT_EQ(Seen().count, 1);
  // A step index past the plan's five is a finished plan, nothing read.
  r.current_step = SITUATION_STEPS;
  r.last_step = SITUATION_STEPS + 2;
  EXPECT_EQ(CourtEval_WalkSituation(Home(), &r, 0.1f), 1);
  EXPECT_EQ(Seen().count, 1);
}

}  // namespace entry_pass_test
