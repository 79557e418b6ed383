#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/memory/window.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/plays/play_table.h"
#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/offence/handler_rows.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/gaze/gaze_requests.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "tests/support/match_fixture.h"
#include "tests/support/play_table_rows.h"

namespace offball_rows_test {

using match_fixture::MATCH_TEST;
using play_table_rows::Pack;
using play_table_rows::PLAY_TABLE_ROWS;

class OFFBALL_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(30.0f);
    for (int32_t s = 1; s <= 5; ++s) {
      Place(Slot(Home(), s), -700.0f + 250.0f * s, 300.0f);
      Place(Slot(Away(), s), -700.0f + 250.0f * s, -1200.0f);
    }
    a = Slot(Home(), 3);
  }
  void TearDown() override {
    PlayTableRows_Set(nullptr, 0);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  BEHAVIOR_RUN_TO_SPOT_PARAMS* Run(float x, float z, int32_t speed) {
    Behavior_ClearStack(a);
    const float spot[4] = {x, 0.0f, z, 1.0f};
    return Behavior_GetParams<BEHAVIOR_RUN_TO_SPOT_PARAMS>(Behavior_PushRunToSpot(a, spot, speed, 0, 0, 0));
  }
  GAME_ACTOR* a = nullptr;
};

TEST_F(OFFBALL_TEST, TheFlankSpotStaysOnTheCourtAndInTheFrontHalf) {
  GAME_ACTOR* holder = Slot(Home(), 1);
  const float dir = static_cast<float>(Behavior_GetTeamDirection(a));
  struct {
    float x, z;
    int32_t front_half, found;
  } cases[] = {
      {0.0f, 0.0f, 0, 1},            // on the half line: only the grid rows ahead of it
      {0.0f, 0.0f, 1, 1},            // the same with the front-half flag
      {650.0f, 1300.0f, 0, 1},       // in the front corner: the spots past the lines are left out
      {0.0f, -800.0f, 0, 0},         // deep in the back half: no candidate reaches the front half
  };
  for (const auto& c : cases) {
    Place(holder, c.x, dir * c.z);
    float out[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    ASSERT_EQ(Behavior_PickFlankSpot(out, holder, a, c.front_half), c.found) << c.x << " " << c.z;
    if (!c.found) continue;
    EXPECT_LE(std::fabs(out[0]), 708.66f);
    EXPECT_LE(std::fabs(out[2]), 1379.22f);
    EXPECT_GE(dir * out[2], 106.68f) << "nobody may cross: at least 106.68 into the front half";
    EXPECT_FALSE(out[0] == holder->physics->position[0] && out[2] == holder->physics->position[2])
        << "the centre candidate is skipped";
  }
}

TEST_F(OFFBALL_TEST, TheRunsSpeedBySpeedIndexAndItsSprint) {
  const struct {
    int32_t index;
    float speed;
    bool sprint;
  } cases[] = {{0, 1.0f, true}, {1, 1.0f, false}, {2, 0.751f, false}, {3, 0.65f, false}, {4, 0.41f, false}};
  for (const auto& c : cases) {
    BEHAVIOR_RUN_TO_SPOT_PARAMS* p = Run(50.0f, 1000.0f, c.index);  // 700 ahead, nobody in the way
    EXPECT_EQ(BEHAVIOR_RUN_TO_SPOT.update(a, p), BEHAVIOR_STAY);
    EXPECT_NEAR(a->controller->stick_magnitude, c.speed, 1e-5f) << c.index;
    EXPECT_EQ((a->controller->buttons & 1u) != 0, c.sprint) << c.index;
  }
  // Within 243.84 of the spot with the ball the run slows to 0.5.
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  BEHAVIOR_RUN_TO_SPOT_PARAMS* p = Run(50.0f, 500.0f, 2);
  EXPECT_EQ(BEHAVIOR_RUN_TO_SPOT.update(a, p), BEHAVIOR_STAY);
  EXPECT_NEAR(a->controller->stick_magnitude, 0.5f, 1e-5f);
  EXPECT_EQ(a->controller->buttons & 1u, 0u);
}

// Play restarts at 30 s; the run is then looked at 'since' seconds later.
void RestartLivePlayAt30(float since) {
  GameType_SetState(GAME_STATE_DEAD_BALL);
  GameTimer_SetRootSeconds(30.0f);
  GameType_SetState(GAME_STATE_LIVE);
  GameTimer_SetRootSeconds(30.0f + since);
}

TEST_F(OFFBALL_TEST, JustAfterARestartTheRunKeepsToAJog) {
  const struct {
    const char* what;
    float since;
    int32_t index;
    float speed;
    bool sprint;
  } cases[] = {
      {"1.9 s after the restart", 1.9f, 0, 0.635f, false},
      {"2.1 s after: the full run and its sprint", 2.1f, 0, 1.0f, true},
      {"a slower index keeps its own speed", 1.0f, 4, 0.41f, false},
      {"index 2 is capped", 0.0f, 2, 0.635f, false},
  };
  for (const auto& c : cases) {
    RestartLivePlayAt30(c.since);
    BEHAVIOR_RUN_TO_SPOT_PARAMS* p = Run(50.0f, 1000.0f, c.index);
    EXPECT_EQ(BEHAVIOR_RUN_TO_SPOT.update(a, p), BEHAVIOR_STAY) << c.what;
    EXPECT_NEAR(a->controller->stick_magnitude, c.speed, 1e-5f) << c.what;
    EXPECT_EQ((a->controller->buttons & 1u) != 0, c.sprint) << c.what;
  }
  // A set sprint-until time still runs flat out.
  RestartLivePlayAt30(0.5f);
  BEHAVIOR_RUN_TO_SPOT_PARAMS* p = Run(50.0f, 1000.0f, 1);
  p->sprint_until = 31.0f;
  BEHAVIOR_RUN_TO_SPOT.update(a, p);
  EXPECT_EQ(a->controller->stick_magnitude, 1.0f);
  EXPECT_EQ(a->controller->buttons & 1u, 1u);
}

TEST_F(OFFBALL_TEST, ARunStopsShortOfASpotWhereEveryMarkingMaskHoldsAPlayer) {
  const struct {
    const char* what;
    float gap;
    int32_t masks;
    uint32_t bits;
    int32_t result;
  } cases[] = {
      {"eight masks, 150 from the spot", 150.0f, 8, 0x1u, BEHAVIOR_POP_AND_RUN},
      {"eight masks of player 9", 182.0f, 8, 0x200u, BEHAVIOR_POP_AND_RUN},
      {"seven of eight", 150.0f, 7, 0x1u, BEHAVIOR_STAY},
      {"eight, but 183 from the spot", 183.0f, 8, 0x1u, BEHAVIOR_STAY},
      {"eight masks of a body that is no player (id 10)", 150.0f, 8, 0x400u, BEHAVIOR_STAY},
  };
  COLLISION_BODY body{};  // the fixture's actors have no bodies
  a->body = &body;
  for (const auto& c : cases) {
    for (int32_t i = 0; i < BODY_HISTORY; ++i) body.history[i] = {i < c.masks ? c.bits : 0u, 0u};
    BEHAVIOR_RUN_TO_SPOT_PARAMS* p = Run(a->physics->position[0], 300.0f + c.gap, 1);
    a->controller->stick_magnitude = 1.0f;
    EXPECT_EQ(BEHAVIOR_RUN_TO_SPOT.update(a, p), c.result) << c.what;
    EXPECT_EQ(a->controller->stick_magnitude > 0.0f, c.result == BEHAVIOR_STAY) << c.what;
  }
  a->body = nullptr;
}

// The restart's jog in a match frame: the control pass runs the run on top
// of his stack, capped for the first 2 s and flat out after.
TEST_F(OFFBALL_TEST, TheRestartsJogShowsInAMatchFrame) {
  RestartLivePlayAt30(0.0f);
  Behavior_ClearStack(a);
  const float spot[4] = {50.0f, 0.0f, 1200.0f, 1.0f};
  ASSERT_NE(Behavior_PushRunToSpot(a, spot, 0, 0, 0, 0), nullptr);
  const struct {
    float at;
    float speed;
  } frames[] = {{30.5f, 0.635f}, {31.95f, 0.635f}, {32.05f, 1.0f}};
  for (const auto& f : frames) {
    GameTimer_SetRootSeconds(f.at);
    Actor_UpdateAllControl(-1);
    ASSERT_TRUE(Behavior_IsTopRow(a, &BEHAVIOR_RUN_TO_SPOT)) << f.at;
    EXPECT_NEAR(a->controller->stick_magnitude, f.speed, 1e-5f) << f.at;
  }
}

TEST_F(OFFBALL_TEST, ARunFromTheBackHalfAvoidsWideUntilFarFromTheCentreLine) {
  Place(a, 0.0f, -300.0f);  // home attacks +z: the back half
  BEHAVIOR_RUN_TO_SPOT_PARAMS* p = Run(600.0f, 700.0f, 1);
  EXPECT_EQ(p->cross_court, 1);
  BEHAVIOR_RUN_TO_SPOT.update(a, p);
  EXPECT_EQ(p->cross_court, 1) << "within 518.16 of the centre line";
  Place(a, 520.0f, -100.0f);
  BEHAVIOR_RUN_TO_SPOT.update(a, p);
  EXPECT_EQ(p->cross_court, 0) << "beyond it the mark clears";
  Place(a, 0.0f, 300.0f);
  EXPECT_EQ(Run(600.0f, 700.0f, 1)->cross_court, 0);
}

TEST_F(OFFBALL_TEST, ArrivingWithinSeventySixCentimetresPopsAndRunsTheNextBehaviour) {
  BEHAVIOR_RUN_TO_SPOT_PARAMS* p = Run(a->physics->position[0] + 76.0f, 300.0f, 1);
  a->controller->stick_magnitude = 1.0f;
  EXPECT_EQ(BEHAVIOR_RUN_TO_SPOT.update(a, p), BEHAVIOR_POP_AND_RUN);
  EXPECT_EQ(a->controller->stick_magnitude, 0.0f);
  p = Run(a->physics->position[0] + 77.0f, 300.0f, 1);
  EXPECT_EQ(BEHAVIOR_RUN_TO_SPOT.update(a, p), BEHAVIOR_STAY);
}

TEST_F(OFFBALL_TEST, SteeringWithoutAToleranceArrivesWithinTheDefaultReach) {
  const struct {
    float gap, tolerance;
    int32_t arrived;
  } cases[] = {{45.0f, 0.0f, RULES_STEER_ARRIVED},
               {46.0f, 0.0f, 0},
               {45.0f, -1.0f, RULES_STEER_ARRIVED},
               {90.0f, 91.44f, RULES_STEER_ARRIVED},
               {92.0f, 91.44f, 0}};
  for (const auto& c : cases) {
    const float point[4] = {a->physics->position[0] + c.gap, 0.0f, a->physics->position[2], 1.0f};
    EXPECT_EQ(Rules_SteerActorTo(a, point, 1.0f, c.tolerance), c.arrived) << c.gap << " " << c.tolerance;
  }
}

TEST_F(OFFBALL_TEST, TheLooseBallSlotsByCourtSlot) {
  for (int32_t s = 1; s <= 5; ++s) {
    GAME_ACTOR* m = Slot(Home(), s);
    m->controller->stick_magnitude = 0.9f;
    m->controller->buttons = 0;
    EXPECT_EQ(BEHAVIOR_LOOSE_BALL_SLOT.update(m, nullptr), BEHAVIOR_STAY);
    const float mag = m->controller->stick_magnitude;
    switch (s) {
      case 1:
      case 2:
      case 3: EXPECT_NEAR(mag, 0.5f, 1e-5f) << s; break;
      case 4:
        EXPECT_EQ(mag, 1.0f);
        EXPECT_EQ(m->controller->buttons & (1u << 5), 1u << 5);
        break;
      default: EXPECT_EQ(mag, 0.0f) << "slot 5 stands still";
    }
  }
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  EXPECT_EQ(BEHAVIOR_LOOSE_BALL_SLOT.update(a, nullptr), BEHAVIOR_POP) << "the ball is held";
}

TEST_F(OFFBALL_TEST, TheTrailerMovesUpFromTheBackHalfAndLeavesWithTheBall) {
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
  Place(a, 0.0f, -400.0f);
  EXPECT_EQ(BEHAVIOR_TRAIL_HOLDER.update(a, nullptr), BEHAVIOR_STAY);
  EXPECT_EQ(a->controller->stick_angle & 0xFFFF, 0) << "toward +z";
  EXPECT_GT(a->controller->stick_magnitude, 0.0f);
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  EXPECT_EQ(BEHAVIOR_TRAIL_HOLDER.update(a, nullptr), BEHAVIOR_POP);
}

TEST_F(OFFBALL_TEST, TheSpotNearTheHolderIsTheNearestOfEightAndMovesOnWhenCrowded) {
  static const ANIM_STATE_DESC kCategory20 = {0x14000000u};
  GAME_ACTOR* h = Slot(Home(), 1);
  h->anim_state->desc = &kCategory20;
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  Place(h, 0.0f, 600.0f);
  Place(a, 300.0f, 600.0f);
  BEHAVIOR_SPOT_NEAR_HOLDER_PARAMS* p =
      Behavior_GetParams<BEHAVIOR_SPOT_NEAR_HOLDER_PARAMS>(Behavior_Push(a, &BEHAVIOR_SPOT_NEAR_HOLDER));
  EXPECT_EQ(BEHAVIOR_SPOT_NEAR_HOLDER.update(a, p), BEHAVIOR_STAY);
  EXPECT_EQ(p->direction, 2) << "45-degree steps from +z: +x is the third";
  EXPECT_NEAR(p->spot[0], 243.84f, 0.05f);
  EXPECT_NEAR(p->spot[2], 600.0f, 0.05f);
  // A team-mate on the spot: after 4 s another direction is taken.
  Place(Slot(Home(), 5), 243.84f, 600.0f);
  GameTimer_StepRoot(3.9f);
  BEHAVIOR_SPOT_NEAR_HOLDER.update(a, p);
  EXPECT_EQ(p->direction, 2);
  GameTimer_StepRoot(0.2f);
  BEHAVIOR_SPOT_NEAR_HOLDER.update(a, p);
  EXPECT_NE(p->direction, 2);
  // Spots behind the half line are left out.
  Place(h, 0.0f, 100.0f);
  p->has_spot = 0;
  BEHAVIOR_SPOT_NEAR_HOLDER.update(a, p);
  EXPECT_GE(p->spot[2], 60.96f);
  h->anim_state->desc = nullptr;
  EXPECT_EQ(BEHAVIOR_SPOT_NEAR_HOLDER.update(a, p), BEHAVIOR_POP) << "the holder left categories 20 and 21";
}

// ------------------------------------------------- the flank, box and choice movers

int32_t Heading(const float* from, float x, float z) {
  return static_cast<int32_t>(Util_Atan2Angle16(x - from[0], z - from[2])) & 0xFFFF;
}
int32_t AngleGap(int32_t a, int32_t b) { return std::abs(static_cast<int16_t>(static_cast<uint16_t>(a - b))); }

class MOVERS_TEST : public OFFBALL_TEST {
 protected:
  void SetUp() override {
    OFFBALL_TEST::SetUp();
    dir = static_cast<float>(Behavior_GetTeamDirection(a));
    gaze = -1;
    TeamAI_SetGazeModeService([](GAME_ACTOR*, int32_t mode, int32_t) { gaze = mode; });
  }
  void TearDown() override {
    TeamAI_SetGazeModeService(nullptr);
    TeamAI_SetRecordKind(0, 0);
    Actor_ResetSpacingKinds();
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    OFFBALL_TEST::TearDown();
  }
  // Every home player but the tested one far behind, out of the way.
  void ClearTeammates() {
    for (int32_t s = 1; s <= 5; ++s)
      if (Slot(Home(), s) != a) Place(Slot(Home(), s), -700.0f + 100.0f * s, -dir * 1000.0f);
  }
  float dir = 1.0f;
  static int32_t gaze;
};
int32_t MOVERS_TEST::gaze = -1;

TEST_F(MOVERS_TEST, TheFlankerRunsOnlyBesideAnotherPlayersFastBreak) {
  GAME_ACTOR* mate = Slot(Home(), 1);
  GAME_ACTOR* referee = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  ASSERT_NE(referee, nullptr);
  Place(mate, 0.0f, dir * 300.0f);
  const struct {
    const char* what;
    GAME_ACTOR* holder;
    int32_t record_kind;
    int32_t result;
  } cases[] = {
      {"a team-mate holds it in a fast break", mate, 3, BEHAVIOR_STAY},
      {"no fast break", mate, 0, BEHAVIOR_POP},
      {"nobody holds it", nullptr, 3, BEHAVIOR_POP},
      {"he holds it himself", a, 3, BEHAVIOR_POP},
      {"a referee holds it: no holder on court", referee, 3, BEHAVIOR_POP},
  };
  for (const auto& c : cases) {
    Ball_SetHolder(Ball_GetCurrentBall(), c.holder);
    TeamAI_SetRecordKind(0, c.record_kind);
    float words[5] = {};
    EXPECT_EQ(BEHAVIOR_FLANK_HANDLER.update(a, words), c.result) << c.what;
  }
}

TEST_F(MOVERS_TEST, TheFlankerPicksHisSpotOnceAndAgainOnArrival) {
  GAME_ACTOR* h = Slot(Home(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  TeamAI_SetRecordKind(0, 3);
  Place(h, 0.0f, dir * 300.0f);
  Place(a, 400.0f, dir * 100.0f);
  float want[4];
  ASSERT_EQ(Behavior_PickFlankSpot(want, h, a, 1), 1);
  float words[5] = {};
  int32_t* picked = reinterpret_cast<int32_t*>(&words[4]);
  EXPECT_EQ(BEHAVIOR_FLANK_HANDLER.update(a, words), BEHAVIOR_STAY);
  EXPECT_EQ(*picked, 1);
  EXPECT_EQ(words[0], want[0]);
  EXPECT_EQ(words[2], want[2]);
  EXPECT_EQ(gaze, 1);
  EXPECT_EQ(AngleGap(a->controller->stick_angle, Heading(a->physics->position, want[0], want[2])), 0);
  // The holder moves on: the spot stays until the flanker gets there.
  Place(h, -300.0f, dir * 600.0f);
  EXPECT_EQ(BEHAVIOR_FLANK_HANDLER.update(a, words), BEHAVIOR_STAY);
  EXPECT_EQ(words[0], want[0]);
  EXPECT_EQ(words[2], want[2]);
  Place(a, want[0], want[2]);
  EXPECT_EQ(BEHAVIOR_FLANK_HANDLER.update(a, words), BEHAVIOR_STAY);
  EXPECT_EQ(*picked, 0) << "arrived: picked again next frame";
  ASSERT_EQ(Behavior_PickFlankSpot(want, h, a, 1), 1);
  EXPECT_EQ(BEHAVIOR_FLANK_HANDLER.update(a, words), BEHAVIOR_STAY);
  EXPECT_EQ(words[0], want[0]);
  EXPECT_EQ(words[2], want[2]);
}

TEST_F(MOVERS_TEST, WithoutAFlankSpotTheFlankerTakesThePointTowardHimKeptInsideTheCourt) {
  GAME_ACTOR* h = Slot(Home(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  TeamAI_SetRecordKind(0, 3);
  // Deep in the back half no flank candidate is left.
  const struct {
    float hx, hz, px, pz;  // z along the attack direction
    float want_x, want_z;
  } cases[] = {
      {0.0f, -800.0f, 300.0f, -800.0f, 182.88f, -800.0f},
      {0.0f, -800.0f, 0.0f, -500.0f, 0.0f, -617.12f},
      {650.0f, -800.0f, 950.0f, -800.0f, 701.04f, -800.0f},      // 60.96 inside the sideline
      {0.0f, -1300.0f, 0.0f, -1600.0f, 0.0f, -1371.6f},         // and inside the baseline
  };
  for (const auto& c : cases) {
    Place(h, c.hx, dir * c.hz);
    Place(a, c.px, dir * c.pz);
    float none[4];
    ASSERT_EQ(Behavior_PickFlankSpot(none, h, a, 1), 0);
    float words[5] = {};
    EXPECT_EQ(BEHAVIOR_FLANK_HANDLER.update(a, words), BEHAVIOR_STAY);
    EXPECT_NEAR(words[0], c.want_x, 0.01f) << c.hx << " " << c.hz;
    EXPECT_NEAR(dir * words[2], c.want_z, 0.01f) << c.hx << " " << c.hz;
  }
}

TEST_F(MOVERS_TEST, TheLooseBallBoxHoldsThePlayerNearTheBallAndTheDeepestNotBeyondIt) {
  ClearTeammates();
  GAME_ACTOR* deep_mate = Slot(Home(), 5);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->position[0] = 0.0f;
  ball->position[2] = 0.0f;
  BEHAVIOR_LOOSE_BALL_BOX_PARAMS box = {300.0f, 400.0f};
  // Positions x and z along the attack direction; the ball at the centre.
  const struct {
    const char* what;
    float x, z;
    bool deepest;
    float goal_x, goal_z;  // where he is steered; his own spot: he stands
    float speed;
  } cases[] = {
      {"inside the box", 100.0f, 150.0f, false, 100.0f, 150.0f, 0.0f},
      {"wide of the box", 800.0f, 100.0f, false, 300.0f, 100.0f, 0.5f},
      {"far behind the ball along the court", 100.0f, -1000.0f, false, 100.0f, -400.0f, 0.725f},
      {"609.6 behind: still slow", 100.0f, -600.0f, false, 100.0f, -400.0f, 0.5f},
      {"just beyond 609.6", 100.0f, -700.0f, false, 100.0f, -400.0f, 0.725f},
      {"the deepest beyond the ball comes back to it", 100.0f, 300.0f, true, 100.0f, 0.0f, 0.5f},
      {"the deepest behind the ball stays", 100.0f, -300.0f, true, 100.0f, -300.0f, 0.0f},
  };
  for (const auto& c : cases) {
    Place(a, c.x, dir * c.z);
    Place(deep_mate, 700.0f, dir * (c.deepest ? -1300.0f : 1300.0f));
    a->controller->stick_magnitude = 0.9f;
    EXPECT_EQ(BEHAVIOR_LOOSE_BALL_BOX.update(a, &box), BEHAVIOR_STAY) << c.what;
    EXPECT_NEAR(a->controller->stick_magnitude, c.speed, 1e-5f) << c.what;
    if (c.speed > 0.0f)
      EXPECT_LE(AngleGap(a->controller->stick_angle, Heading(a->physics->position, c.goal_x, dir * c.goal_z)), 1)
          << c.what;
  }
  Ball_SetHolder(ball, deep_mate);
  EXPECT_EQ(BEHAVIOR_LOOSE_BALL_BOX.update(a, &box), BEHAVIOR_POP) << "the ball is held";
}

TEST_F(MOVERS_TEST, TheOffBallChoiceSteersOnlyWhileTheChoiceIsTheHoldersPosture) {
  static const ANIM_STATE_DESC kCategory31 = {0x31000000u};
  static const ANIM_STATE_DESC kFree = {0x01000000u};
  GAME_ACTOR* h = Slot(Home(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  Actor_AssignSpacingKinds(h);  // slots 2 and 3 are his two nearest
  const float spot[4] = {0.0f, 0.0f, dir * 1000.0f, 1.0f};
  const struct {
    const char* what;
    int32_t slot;
    const ANIM_STATE_DESC* holder_state;
    bool steers;
  } cases[] = {
      {"a spaced team-mate, the holder in category 0x31", 3, &kCategory31, true},
      {"the holder in another category", 3, &kFree, false},
      {"a team-mate without a spacing kind", 5, &kCategory31, false},
  };
  for (const auto& c : cases) {
    GAME_ACTOR* m = Slot(Home(), c.slot);
    ASSERT_EQ(Actor_GetActorSpacingKind(m) != 0, c.slot != 5);
    h->anim_state->desc = c.holder_state;
    m->controller->stick_magnitude = 0.3f;
    m->controller->stick_angle = 0x1234;
    int32_t option = 0;
    Behavior_ChooseOffBallOption(&option, m, 0);
    ASSERT_EQ(option == 4, c.steers) << c.what;
    EXPECT_EQ(BEHAVIOR_OFF_BALL_CHOICE.update(m, const_cast<float*>(spot)), BEHAVIOR_STAY) << c.what;
    if (c.steers) {
      EXPECT_FLOAT_EQ(m->controller->stick_magnitude, 1.0f) << c.what;
      EXPECT_LE(AngleGap(m->controller->stick_angle, Heading(m->physics->position, spot[0], spot[2])), 1);
    } else {
      EXPECT_FLOAT_EQ(m->controller->stick_magnitude, 0.3f) << c.what << ": the stick is left alone";
      EXPECT_EQ(m->controller->stick_angle, 0x1234) << c.what;
    }
  }
  h->anim_state->desc = nullptr;
  EXPECT_EQ(BEHAVIOR_OFF_BALL_CHOICE.update(h, const_cast<float*>(spot)), BEHAVIOR_POP) << "holding the ball";
}

TEST_F(MOVERS_TEST, TheLooseBallBoxRunsInAMatchFrameUntilTheBallIsHeld) {
  ClearTeammates();
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->position[0] = 0.0f;
  ball->position[2] = 0.0f;
  Place(a, 800.0f, dir * -100.0f);
  Behavior_ClearStack(a);
  BEHAVIOR_LOOSE_BALL_BOX_PARAMS* box =
      Behavior_GetParams<BEHAVIOR_LOOSE_BALL_BOX_PARAMS>(Behavior_Push(a, &BEHAVIOR_LOOSE_BALL_BOX));
  ASSERT_NE(box, nullptr);
  box->half_x = 300.0f;
  box->half_z = 400.0f;
  GameTimer_StepRoot(1.0f / 60.0f);
  Actor_UpdateAllControl(-1);
  ASSERT_TRUE(Behavior_IsTopRow(a, &BEHAVIOR_LOOSE_BALL_BOX));
  EXPECT_NEAR(a->controller->stick_magnitude, 0.5f, 1e-5f);
  EXPECT_LE(AngleGap(a->controller->stick_angle, 0xC000), 1) << "in across to the box";
  Ball_SetHolder(ball, Slot(Home(), 1));
  GameTimer_StepRoot(1.0f / 60.0f);
  Actor_UpdateAllControl(-1);
  EXPECT_EQ(Behavior_FindEntry(a, &BEHAVIOR_LOOSE_BALL_BOX), nullptr) << "the held ball ends it";
}

// ------------------------------------------------- the walk to a spot

class GO_TO_SPOT_TEST : public OFFBALL_TEST {
 protected:
  void SetUp() override {
    OFFBALL_TEST::SetUp();
    Behavior_ClearStack(a);
    p = Behavior_GetParams<BEHAVIOR_GO_TO_SPOT_PARAMS>(Behavior_Push(a, &BEHAVIOR_GO_TO_SPOT));
    p->spot[0] = 400.0f;
    p->spot[2] = 300.0f;
    p->spot[3] = 1.0f;
    Ball()->position[0] = -300.0f;  // the ball on the other side
    if (!a->body) a->body = &body;  // the fixture's actors carry no body
  }
  void TearDown() override {
    if (a->body == &body) a->body = nullptr;
    OFFBALL_TEST::TearDown();
  }
  static GAME_BALL* Ball() { return Ball_GetCurrentBall(); }
  BEHAVIOR_GO_TO_SPOT_PARAMS* p = nullptr;
  COLLISION_BODY body{};
};

TEST_F(GO_TO_SPOT_TEST, TheWalkFlagsTheBodyNearTheSpotAndArrivesSoonerOnTheBallsSide) {
  const struct {
    float gap;       // from the spot along x
    float ball_x;
    bool flagged;    // body flag 0x40
    int32_t at_spot;
  } cases[] = {
      {500.0f, -300.0f, false, 0},
      {450.0f, -300.0f, true, 0},
      {150.0f, -300.0f, true, 0},  // within 152.4, the ball away: walk on
      {150.0f, 300.0f, true, 1},   // the ball on the spot's side: there
      {70.0f, -300.0f, true, 1},   // within the 76.2 tolerance
  };
  for (const auto& c : cases) {
    p->at_spot = 0;
    Place(a, 400.0f - c.gap, 300.0f);
    Ball()->position[0] = c.ball_x;
    a->body->flags |= 0x40u;
    a->controller->buttons = 0;
    EXPECT_EQ(BEHAVIOR_GO_TO_SPOT.update(a, p), BEHAVIOR_STAY);
    EXPECT_EQ((a->body->flags & 0x40u) != 0, c.flagged) << c.gap;
    EXPECT_EQ(p->at_spot, c.at_spot) << c.gap << " " << c.ball_x;
    EXPECT_EQ((a->controller->buttons & 8u) != 0, c.at_spot == 1) << c.gap;
  }
  // At the spot the button stays held; beyond 304.8 the walk starts again.
  Place(a, 400.0f - 300.0f, 300.0f);
  EXPECT_EQ(BEHAVIOR_GO_TO_SPOT.update(a, p), BEHAVIOR_STAY);
  EXPECT_EQ(p->at_spot, 1);
  Place(a, 400.0f - 310.0f, 300.0f);
  EXPECT_EQ(BEHAVIOR_GO_TO_SPOT.update(a, p), BEHAVIOR_STAY);
  EXPECT_EQ(p->at_spot, 0);
}

TEST_F(GO_TO_SPOT_TEST, InTheSwappingPlayTheSpotCrossesToTheBallAfterOnePointFiveSeconds) {
  ACTOR_LATE_GAME_RECORD record{};
  ACTOR_LATE_PLAN_ENTRY plan{};
  Home()->control->late_game_record = &record;
  Home()->control->late_game_plan_entry = &plan;
  const struct {
    int32_t kind, code;
    bool swaps;
  } cases[] = {{3, 2, true}, {3, 1, false}, {2, 2, false}};
  for (const auto& c : cases) {
    record.kind = c.kind;
    plan.code = c.code;
    p->spot[0] = 400.0f;
    p->other_side = 0;
    Ball()->position[0] = -300.0f;
    EXPECT_EQ(BEHAVIOR_GO_TO_SPOT.update(a, p), BEHAVIOR_STAY);
    GameTimer_StepRoot(1.49f);
    EXPECT_EQ(BEHAVIOR_GO_TO_SPOT.update(a, p), BEHAVIOR_STAY);
    EXPECT_EQ(p->spot[0], 400.0f) << "not before 1.5 s";
    GameTimer_StepRoot(0.02f);
    EXPECT_EQ(BEHAVIOR_GO_TO_SPOT.update(a, p), BEHAVIOR_STAY);
    EXPECT_EQ(p->spot[0], c.swaps ? -400.0f : 400.0f) << c.kind << " " << c.code;
  }
  // The ball coming back resets the wait.
  record.kind = 3;
  plan.code = 2;
  p->spot[0] = 400.0f;
  EXPECT_EQ(BEHAVIOR_GO_TO_SPOT.update(a, p), BEHAVIOR_STAY);
  GameTimer_StepRoot(1.0f);
  Ball()->position[0] = 300.0f;
  EXPECT_EQ(BEHAVIOR_GO_TO_SPOT.update(a, p), BEHAVIOR_STAY);
  Ball()->position[0] = -300.0f;
  GameTimer_StepRoot(1.0f);
  EXPECT_EQ(BEHAVIOR_GO_TO_SPOT.update(a, p), BEHAVIOR_STAY);
  EXPECT_EQ(p->spot[0], 400.0f);
  Home()->control->late_game_record = nullptr;
  Home()->control->late_game_plan_entry = nullptr;
}

TEST_F(GO_TO_SPOT_TEST, AtTheSpotThePlayerSquaresUpToAnOpponentWhoFacesHim) {
  GAME_ACTOR* o = Slot(Away(), 3);
  Place(a, 0.0f, 0.0f);
  const struct {
    float ox;
    int32_t facing;  // the opponent's
    int32_t faces;
    int32_t angle;
    float magnitude;
  } cases[] = {
      {0.0f, 0x8000, 1, 0, 1.0f},         // straight at him from (0, 200)
      {50.0f, 0x8000, 1, 0, 1.0f},        // 50 off his line: still at him
      {60.0f, 0x8000, 1, 0, 0.5f},        // 60 off: sideways
      {-60.0f, 0x8000, 1, 0, 0.5f},       // and on his other side the other way
      {0.0f, 0x8000 + 6000, 0, 0, 0.0f},  // more than 30 degrees away from him
  };
  for (const auto& c : cases) {
    Place(o, c.ox, 200.0f);
    o->physics->facing = c.facing;
    int32_t angle = -1;
    float magnitude = -1.0f;
    ASSERT_EQ(Behavior_FaceFacingOpponent(a, o, &angle, &magnitude), c.faces) << c.ox;
    if (!c.faces) continue;
    EXPECT_FLOAT_EQ(magnitude, c.magnitude) << c.ox;
    const int32_t at = static_cast<int32_t>(Util_Atan2Angle16(c.ox, 200.0f)) & 0xFFFF;
    if (c.magnitude == 1.0f) {
      EXPECT_EQ(angle, at);
    } else {
      // Sideways toward his line (x = ox): the stick leads across to it.
      EXPECT_EQ(angle, (c.ox > 0.0f ? at + 14564 : at - 14564) & 0xFFFF) << c.ox;
      EXPECT_GT(std::sin(static_cast<float>(angle) * 6.2831853f / 65536.0f) * c.ox, 50.0f) << c.ox;
    }
  }
}

TEST_F(GO_TO_SPOT_TEST, ACatchWithTheDriveFlagStartsTheDriveElseTheWalkEnds) {
  static const ANIM_STATE_DESC kCatch = {0x11000000u};
  Ball_SetHolder(Ball(), a);
  EXPECT_EQ(BEHAVIOR_GO_TO_SPOT.update(a, p), BEHAVIOR_POP);
  a->anim_state->desc = &kCatch;
  a->anim_state->flag_word1 |= 0x40000000u;
  EXPECT_EQ(BEHAVIOR_GO_TO_SPOT.update(a, p), BEHAVIOR_STAY);
  EXPECT_TRUE(Behavior_IsTopRow(a, &BEHAVIOR_HANDLER_SET_PLAY));
  EXPECT_EQ(Behavior_FindEntry(a, &BEHAVIOR_GO_TO_SPOT), nullptr) << "the stack was cleared";
  a->anim_state->flag_word1 &= ~0x40000000u;
}

TEST_F(GO_TO_SPOT_TEST, TheWalkArrivesAndHoldsTheSpotInAMatchFrame) {
  Place(a, 100.0f, 300.0f);
  GameTimer_StepRoot(1.0f / 60.0f);
  Actor_UpdateAllControl(-1);
  ASSERT_TRUE(Behavior_IsTopRow(a, &BEHAVIOR_GO_TO_SPOT));
  EXPECT_EQ(p->at_spot, 0);
  EXPECT_EQ(a->controller->stick_angle, 0x4000) << "walking to +x";
  Place(a, 350.0f, 300.0f);
  GameTimer_StepRoot(1.0f / 60.0f);
  Actor_UpdateAllControl(-1);
  EXPECT_EQ(p->at_spot, 1);
  EXPECT_NE(a->controller->buttons & 8u, 0u);
}

// ------------------------------------------------- the set-play screen

class SET_SCREEN_TEST : public OFFBALL_TEST {
 protected:
  void SetUp() override {
    OFFBALL_TEST::SetUp();
    table.Install();
    rows = table.rows;
    mate = Slot(Home(), 2);
    p = Behavior_GetParams<BEHAVIOR_SET_SCREEN_PARAMS>(Behavior_Push(a, &BEHAVIOR_SET_SCREEN));
    p->list = table.List();
    p->count = 2;
    p->scale_x = 10.0f;
    p->scale_z = 20.0f;
    p->mate = mate;
  }
  void TearDown() override {
    table.Release();
    OFFBALL_TEST::TearDown();
  }
  PLAY_TABLE_ROWS table;
  PLAY_RECORD* rows = nullptr;
  GAME_ACTOR* mate = nullptr;
  BEHAVIOR_SET_SCREEN_PARAMS* p = nullptr;
};

TEST_F(SET_SCREEN_TEST, TheSpotComesFromTheLastPackedWordAndKindOneHoldsFourSeconds) {
  const uint32_t negative = Pack(-3, -2);
  float spot[4];
  Behavior_DecodePlayWordSpot(negative, 10.0f, 20.0f, spot);
  EXPECT_EQ(spot[0], -30.0f);
  EXPECT_EQ(spot[2], -40.0f);
  const struct {
    int32_t kind;
    float set_time;
  } cases[] = {{1, 4.0f}, {0, 2.0f}, {2, 2.0f}};
  for (const auto& c : cases) {
    p->kind = c.kind;
    p->phase = 2;
    p->phase_time = GameTimer_GetRootSeconds();
    Place(a, 900.0f, 900.0f);  // far from the spot: no contact
    EXPECT_EQ(BEHAVIOR_SET_SCREEN.update(a, p), BEHAVIOR_STAY);
    EXPECT_EQ(p->spot[0], 200.0f);
    EXPECT_EQ(p->spot[2], 600.0f);
    GameTimer_StepRoot(c.set_time - 0.01f);
    EXPECT_EQ(BEHAVIOR_SET_SCREEN.update(a, p), BEHAVIOR_STAY) << c.kind;
    GameTimer_StepRoot(0.02f);
    EXPECT_EQ(BEHAVIOR_SET_SCREEN.update(a, p), BEHAVIOR_POP) << c.kind;
  }
}

TEST_F(SET_SCREEN_TEST, OnlyTheSlotTimerOptionMayInterruptTheScreen) {
  // The screener is among the two team-mates nearest a holder in category 0x14, so off-ball
  // option 5 scores; the screen's choice leaves out every option but 3.
  static const ANIM_STATE_DESC kCategory20{0x14000000u};
  GAME_ACTOR* h = Slot(Home(), 4);
  h->anim_state->desc = &kCategory20;
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  int32_t open = 0;
  Behavior_ChooseOffBallOption(&open, a, 0);
  ASSERT_EQ(open, 5);
  EXPECT_NE(BEHAVIOR_SET_SCREEN.update(a, p), BEHAVIOR_RUN_AGAIN);
  EXPECT_NE(Behavior_FindEntry(a, &BEHAVIOR_SET_SCREEN), nullptr) << "nothing started";
  h->anim_state->desc = nullptr;
}

TEST_F(SET_SCREEN_TEST, ACountOfZeroOrAListOutsideThePlayTableEndsTheRowUnread) {
  const struct {
    uint32_t list;
    int32_t count;
  } cases[] = {
      {p->list, 0},
      {p->list, -1},
      {p->list, 1000},                                  // runs past the table
      {table.PastEnd(), 1},                             // just past the play data
      {0u, 1},                                          // no list
  };
  for (const auto& c : cases) {
    p->list = c.list;
    p->count = c.count;
    p->phase = 0;
    p->spot[0] = -1.0f;
    EXPECT_EQ(BEHAVIOR_SET_SCREEN.update(a, p), BEHAVIOR_POP) << c.list << " " << c.count;
    EXPECT_EQ(p->spot[0], -1.0f) << "nothing read";
  }
  // An empty table refuses every list.
  p->list = table.List();
  p->count = 2;
  PlayTableRows_Set(nullptr, 0);
  EXPECT_EQ(BEHAVIOR_SET_SCREEN.update(a, p), BEHAVIOR_POP);
}

// A far runner's lane check in a fast break becomes the farthest-from-lane
// answer once his run value is above 1; the other gates leave it set.
TEST_F(OFFBALL_TEST, AFarRunnersLaneCheckAsksWhetherHeIsFarthestFromHisLane) {
  GAME_ACTOR* mate = Slot(Home(), 2);
  BEHAVIOR_FAST_BREAK_LANE_PARAMS* lane =
      Behavior_GetParams<BEHAVIOR_FAST_BREAK_LANE_PARAMS>(Behavior_Push(mate, &BEHAVIOR_FAST_BREAK_LANE));
  lane->lane[0] = mate->physics->position[0];
  lane->lane[2] = mate->physics->position[2] + 900.0f;  // the mate is farther from his lane than anyone
  lane->lane[3] = 1.0f;
  ActorAiRecord* const before = Actor_GetAiRecord(a);
  ActorAiRecord record{};
  ActorAiRecord* ai = before ? before : &record;
  Actor_SetAiRecords(a, ai, Actor_GetReactionRecord(a));
  const struct {
    const char* what;
    int32_t kind;
    float run_value, spot_z;
    int32_t lane_check;
  } cases[] = {
      {"asked: not the farthest", 3, 2.0f, 1300.0f, 0},
      {"run value at most 1", 3, 1.0f, 1300.0f, 1},
      {"no fast break", 0, 2.0f, 1300.0f, 1},
      {"within 914.4 of the spot", 3, 2.0f, 1200.0f, 1},
  };
  for (const auto& c : cases) {
    TeamAI_SetRecordKind(0, c.kind);
    ai->run_value = c.run_value;
    Behavior_ClearStack(a);
    const float spot[4] = {a->physics->position[0], 0.0f, c.spot_z, 1.0f};
    BEHAVIOR_RUN_TO_SPOT_PARAMS* p =
        Behavior_GetParams<BEHAVIOR_RUN_TO_SPOT_PARAMS>(Behavior_PushRunToSpot(a, spot, 1, 1, 0, 0));
    ASSERT_NE(p, nullptr);
    BEHAVIOR_RUN_TO_SPOT.update(a, p);
    EXPECT_EQ(p->lane_check, c.lane_check) << c.what;
  }
  ai->run_value = 0.0f;
  Actor_SetAiRecords(a, before, Actor_GetReactionRecord(a));
  TeamAI_SetRecordKind(0, 0);
}

}  // namespace offball_rows_test
