#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/offence/screen_rows.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/behavior/offence/set_play_spot_rows.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "tests/support/match_fixture.h"

namespace set_play_cut_test {

using match_fixture::MATCH_TEST;

const ANIM_STATE_DESC kFree = {0x01000000u};
const ANIM_STATE_DESC kCatch = {0x11000000u};
const ANIM_STATE_DESC kNoLook = {0x24000000u};
const ANIM_STATE_DESC kDeny = {0x4b000000u};

// What the installed services saw.
struct SEEN {
  int32_t looks = 0;
  int32_t cancels = 0;
  int32_t upkeeps = 0;
  uint32_t spot = 0;
  bool screen_set = false;
  float shoulder[2] = {0.0f, 0.0f};
  GAME_ACTOR* partner = nullptr;
};
SEEN seen;

const BEHAVIOR_SET_PLAY_CUT_SERVICES kServices = {
    [](GAME_ACTOR*) { return seen.spot; },
    [](uint32_t) { return 0x80u; },  // every mirrored spot's partner
    [](GAME_ACTOR*) { ++seen.looks; },
    [](const GAME_ACTOR*) { return 0; },
    [](GAME_ACTOR*) { return seen.screen_set ? 1 : 0; },
    [](GAME_ACTOR*, GAME_ACTOR*, float out[4]) {
      out[0] = seen.shoulder[0];
      out[1] = 0.0f;
      out[2] = seen.shoulder[1];
      out[3] = 1.0f;
      return 1;
    },
    [](GAME_ACTOR*) { ++seen.cancels; },
    [](GAME_ACTOR*) { return seen.partner; },
    [](GAME_ACTOR*) { ++seen.upkeeps; },
};

class SET_PLAY_CUT_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Player_SetGameFlags(0, 1);
    GameType_SetState(8);  // a play runs in the throw-in state
    Home()->control->phase = 3;
    GameTimer_SetRootSeconds(30.0f);
    Ball_GetSetPlayState()->start_time = 30.0f;
    for (int32_t s = 1; s <= 5; ++s) {
      Place(Slot(Home(), s), -700.0f + 300.0f * s, -1000.0f);
      Place(Slot(Away(), s), -700.0f + 300.0f * s, -1300.0f);
    }
    for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o)) o->anim_state->desc = &kFree;
    seen = SEEN{};
    Behavior_SetSetPlayCutServices(&kServices);
    a = Slot(Home(), 3);
    dir = static_cast<float>(Actor_GetAttackDirection(a->team));
    Behavior_ClearStack(a);
    p = Behavior_GetParams<BEHAVIOR_SET_PLAY_CUT_PARAMS>(Behavior_Push(a, &BEHAVIOR_SET_PLAY_CUT));
    Point(300.0f, 600.0f);
  }
  void TearDown() override {
    Behavior_SetSetPlayCutServices(nullptr);
    Home()->control->phase = 0;
    Ball_GetSetPlayState()->start_time = 0.0f;
    TeamAI_SetRecordKind(0, 0);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  // The cut point in the attack frame.
  void Point(float x, float z) const {
    p->point[0] = x * dir;
    p->point[2] = z * dir;
    p->point[3] = 1.0f;
  }
  void At(GAME_ACTOR* who, float x, float z) const { Place(who, x * dir, z * dir); }
  int32_t HeadingTo(const GAME_ACTOR* to) const {
    const float* f = a->physics->position;
    const float* t = to->physics->position;
    return static_cast<int32_t>(Util_Atan2Angle16(t[0] - f[0], t[2] - f[2])) & 0xFFFF;
  }
  int32_t Update() const { return BEHAVIOR_SET_PLAY_CUT.update(a, p); }
  GAME_ACTOR* a = nullptr;
  BEHAVIOR_SET_PLAY_CUT_PARAMS* p = nullptr;
  float dir = 1.0f;
};

TEST_F(SET_PLAY_CUT_TEST, TheCatchDrivesHoldsTheBallOrKeepsAPinnedTop) {
  const struct {
    const ANIM_STATE_DESC* state;
    uint32_t node_flags;
    bool pinned;
    int32_t result;
    const BEHAVIOR_DESC* top;
    int32_t looks;
  } cases[] = {
      {&kCatch, 0x40000000u, false, BEHAVIOR_STAY, &BEHAVIOR_HANDLER_SET_PLAY, 0},  // the drive
      {&kCatch, 0u, false, BEHAVIOR_RUN_AGAIN, &Behavior_HoldingBall, 1},
      {&kNoLook, 0u, false, BEHAVIOR_RUN_AGAIN, &Behavior_HoldingBall, 0},  // no look for a pass
      {&kFree, 0u, true, BEHAVIOR_RUN_AGAIN, &Behavior_HoldingBall, 1},
  };
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  for (const auto& c : cases) {
    seen.looks = 0;
    Behavior_ClearStack(a);
    a->behavior_stack->flags &= ~BEHAVIOR_STACK_PINNED;
    p = Behavior_GetParams<BEHAVIOR_SET_PLAY_CUT_PARAMS>(Behavior_Push(a, &BEHAVIOR_SET_PLAY_CUT));
    if (c.pinned) a->behavior_stack->flags |= BEHAVIOR_STACK_PINNED;
    a->anim_state->desc = c.state;
    a->anim_state->flag_word1 = c.node_flags;
    EXPECT_EQ(Update(), c.result) << c.node_flags;
    EXPECT_TRUE(Behavior_IsTopRow(a, c.top)) << c.node_flags;
    EXPECT_EQ(Behavior_FindEntry(a, &BEHAVIOR_SET_PLAY_CUT) != nullptr, c.pinned) << "popped unless pinned";
    EXPECT_EQ(seen.looks, c.looks);
  }
  a->behavior_stack->flags &= ~BEHAVIOR_STACK_PINNED;
  a->anim_state->flag_word1 = 0;
}

TEST_F(SET_PLAY_CUT_TEST, TheHoldersSpotEndsTheCutOnceHeHasPassedIt) {
  // In free play the spot test runs; past it the play is no longer in
  // progress, so every cut ends: the passed mark shows what the spot did.
  TeamAI_SetRecordKind(0, 6);
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
  const struct {
    uint32_t spot;
    int32_t passed_before;
    int32_t passed_after;
  } cases[] = {
      {0u, 0, 0},     // no floor spot
      {0x80u, 0, 1},  // a passing spot
      {0x10u, 0, 1},  // mirrored to a passing spot
      {0x8u, 0, 0},   // an end spot before the pass
      {0x8u, 1, 1},   // an end spot after it
      {0x80u, 1, 1},
  };
  for (const auto& c : cases) {
    seen.spot = c.spot;
    p->holder_passed = c.passed_before;
    EXPECT_EQ(Update(), BEHAVIOR_POP) << c.spot;
    EXPECT_EQ(p->holder_passed, c.passed_after) << c.spot;
  }
  // While the set play runs the spots are not read and the cut goes on.
  TeamAI_SetRecordKind(0, 3);
  seen.spot = 0x8u;
  p->holder_passed = 1;
  EXPECT_EQ(Update(), BEHAVIOR_STAY);
}

TEST_F(SET_PLAY_CUT_TEST, TheCutEndsWithThePlayAndRunsAtItsPoint) {
  GameType_SetState(10);
  EXPECT_EQ(Update(), BEHAVIOR_POP) << "no play in progress";
  GameType_SetState(8);
  // Far from the point: full stick; near it 0.725. Every frame the sprint
  // and button 0x4 are released and a future start time comes back to now.
  const struct {
    float z;
    float magnitude;
  } cases[] = {{-1000.0f, 1.0f}, {400.0f, 0.725f}};
  for (const auto& c : cases) {
    At(a, 300.0f, c.z);
    a->controller->buttons = 0x5u;
    p->start_time = 99.0f;
    EXPECT_EQ(Update(), BEHAVIOR_STAY);
    EXPECT_FLOAT_EQ(a->controller->stick_magnitude, c.magnitude) << c.z;
    EXPECT_EQ(a->controller->buttons & 0x5u, 0u);
    EXPECT_EQ(p->start_time, 30.0f);
    EXPECT_EQ(p->check_time, 30.0f) << "the option check is stamped";
  }
}

TEST_F(SET_PLAY_CUT_TEST, LateInThePlayTheCutterComesOffHisScreener) {
  GAME_ACTOR* s = Slot(Home(), 4);
  BEHAVIOR_SCREEN_FOR_MATE_PARAMS* sp =
      Behavior_GetParams<BEHAVIOR_SCREEN_FOR_MATE_PARAMS>(Behavior_Push(s, &BEHAVIOR_SCREEN_FOR_MATE));
  sp->mate = a;
  At(s, 200.0f, 550.0f);  // within 182.88 of the cut point
  seen.screen_set = true;
  GameTimer_SetRootSeconds(31.5f);  // 1.85 s left
  const struct {
    float x, z;         // the cutter
    float sx, sz;       // the shoulder point
    float screener_x;   // the screener's x
    bool set;
    float magnitude;
    bool press;
    bool toward_screener;
  } cases[] = {
      {230.0f, 400.0f, 240.0f, 420.0f, 200.0f, true, 0.5f, false, true},   // on the shoulder
      {250.0f, 400.0f, 250.0f, 500.0f, 200.0f, true, 0.5f, true, false},   // near it
      {100.0f, 420.0f, -50.0f, 550.0f, 200.0f, true, 0.725f, true, false},  // farther, run mode
      {200.0f, 0.0f, 0.0f, 0.0f, 200.0f, true, 1.0f, true, true},          // far from the screener: at him
      {200.0f, 0.0f, 0.0f, 0.0f, 200.0f, false, 1.0f, false, false},       // not set: the cut point
      {200.0f, 0.0f, 0.0f, 0.0f, 340.0f, true, 1.0f, false, false},        // off the long axis
  };
  for (const auto& c : cases) {
    At(a, c.x, c.z);
    At(s, c.screener_x, 550.0f);
    Point(c.screener_x == 200.0f ? 300.0f : 400.0f, 600.0f);
    seen.shoulder[0] = c.sx * dir;
    seen.shoulder[1] = c.sz * dir;
    seen.screen_set = c.set;
    a->controller->buttons = 0;
    EXPECT_EQ(Update(), BEHAVIOR_STAY);
    EXPECT_NEAR(a->controller->stick_magnitude, c.magnitude, 1e-5f) << c.x << " " << c.z;
    EXPECT_EQ((a->controller->buttons & 0x8u) != 0, c.press) << c.x << " " << c.z;
    if (c.toward_screener) EXPECT_NEAR(a->controller->stick_angle, HeadingTo(s), 2) << c.x;
  }
  // With time to spare the cutter ignores him.
  GameTimer_SetRootSeconds(30.5f);
  At(a, 200.0f, 0.0f);
  At(s, 200.0f, 550.0f);
  seen.screen_set = true;
  a->controller->buttons = 0;
  Update();
  EXPECT_EQ(a->controller->buttons & 0x8u, 0u);
}

TEST_F(SET_PLAY_CUT_TEST, TheDenyHoldsTheCutPointsSide) {
  a->anim_state->desc = &kDeny;
  p->check_time = 27.0f;
  GAME_ACTOR* partner = Slot(Away(), 3);
  const struct {
    float x, z;
    float px, pz;  // the cut point
    float left;    // play time left through the start
    int32_t turn_before;
    int32_t result;
    int32_t cancels, upkeeps;
    int32_t turn_after;
    float magnitude;
  } cases[] = {
      {-100.0f, 600.0f, 300.0f, 700.0f, 3.35f, 0, BEHAVIOR_POP, 0, 0, 0, -1.0f},   // the other side
      {10.0f, 1200.0f, 300.0f, 700.0f, 3.35f, 0, BEHAVIOR_STAY, 1, 0, 0, -1.0f},   // in the lane early: cancelled
      {10.0f, 1200.0f, 100.0f, 1100.0f, 1.0f, 1, BEHAVIOR_STAY, 0, 1, 0, 0.0f},    // late: the deny turn clears
      {300.0f, 100.0f, 300.0f, 700.0f, 3.35f, 0, BEHAVIOR_STAY, 0, 0, 0, 0.725f},  // far: the side's heading
      {300.0f, 500.0f, 300.0f, 700.0f, 3.35f, 0, BEHAVIOR_STAY, 0, 1, 0, 0.0f},    // near, off the lane
      {300.0f, 800.0f, 300.0f, 700.0f, 3.35f, 0, BEHAVIOR_STAY, 0, 1, 1, 0.0f},    // by the lane: turn set
      {300.0f, 800.0f, 300.0f, 700.0f, 3.35f, 1, BEHAVIOR_STAY, 0, 1, 1, 1.0f},    // turned toward the partner
  };
  for (const auto& c : cases) {
    At(a, c.x, c.z);
    Point(c.px, c.pz);
    GameTimer_SetRootSeconds(30.0f + 3.35f - c.left);
    seen.cancels = seen.upkeeps = 0;
    seen.partner = partner;
    p->deny_turn = c.turn_before;
    a->controller->stick_magnitude = -1.0f;
    a->controller->buttons = 0x8u;
    EXPECT_EQ(Update(), c.result) << c.x << " " << c.z;
    EXPECT_EQ(seen.cancels, c.cancels) << c.x << " " << c.z;
    EXPECT_EQ(seen.upkeeps, c.upkeeps) << c.x << " " << c.z;
    EXPECT_EQ(p->deny_turn, c.turn_after) << c.x << " " << c.z;
    EXPECT_FLOAT_EQ(a->controller->stick_magnitude, c.magnitude) << c.x << " " << c.z;
    if (c.magnitude == 0.725f) {
      EXPECT_EQ(a->controller->stick_angle, dir > 0.0f ? 0x4000 : 0xC000);
      EXPECT_EQ(a->controller->buttons & 0x8u, 0u);
    }
    if (c.magnitude == 1.0f) EXPECT_NEAR(a->controller->stick_angle, HeadingTo(partner), 2);
    if (c.upkeeps) EXPECT_EQ(a->controller->buttons & 0x8u, 0x8u);
  }
  // Without the services nothing cancels the deny: the cutter stays put.
  Behavior_SetSetPlayCutServices(nullptr);
  At(a, 10.0f, 1200.0f);
  GameTimer_SetRootSeconds(30.0f);
  EXPECT_EQ(Update(), BEHAVIOR_STAY);
}

TEST_F(SET_PLAY_CUT_TEST, TheCutRunsInAMatchFrameUntilTheCatch) {
  At(a, 300.0f, -200.0f);
  GameTimer_StepRoot(1.0f / 60.0f);
  Actor_UpdateAllControl(-1);
  ASSERT_TRUE(Behavior_IsTopRow(a, &BEHAVIOR_SET_PLAY_CUT));
  EXPECT_FLOAT_EQ(a->controller->stick_magnitude, 1.0f);
  const float* f = a->physics->position;
  const int32_t to = static_cast<int32_t>(Util_Atan2Angle16(p->point[0] - f[0], p->point[2] - f[2])) & 0xFFFF;
  EXPECT_NEAR(a->controller->stick_angle, to, 2);
  // The catch: the cut gives way to the hold and its look for a pass.
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  GameTimer_StepRoot(1.0f / 60.0f);
  Actor_UpdateAllControl(-1);
  EXPECT_EQ(Behavior_FindEntry(a, &BEHAVIOR_SET_PLAY_CUT), nullptr);
  EXPECT_NE(Behavior_FindEntry(a, &Behavior_HoldingBall), nullptr);
  EXPECT_EQ(seen.looks, 1);
}

}  // namespace set_play_cut_test
