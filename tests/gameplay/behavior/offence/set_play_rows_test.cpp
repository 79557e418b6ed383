#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/behavior/offence/set_play_spot_rows.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "league/records/ratings/rating_scheme.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/generator_checks.h"
#include "tests/support/match_fixture.h"

namespace set_play_rows_test {

using generator_checks::AdvancedBy;
using match_fixture::MATCH_TEST;

constexpr float kBasket = 1274.445f;
const ANIM_STATE_DESC kFree = {0x01000000u};

TEST(SetPlayRows, TheLaneRunnerEndsOnceTheHandlerHasPassedHim) {
  const struct {
    float h, c;
    int32_t running, guard, passed;
  } cases[] = {
      {-60.0f, 0.0f, 1, 1, 1},    // a guard running at the basket needs only -60.96
      {-61.0f, 0.0f, 1, 1, 0},
      {153.0f, 0.0f, 1, 0, 1},    // other handlers 152.4
      {152.0f, 0.0f, 1, 0, 0},
      {244.0f, 0.0f, 0, 0, 1},    // a handler not running at the basket 243.84
      {243.0f, 0.0f, 0, 1, 0},
      {-914.0f, -1400.0f, 0, 0, 1},  // a deep runner compares with -914.4
      {-915.0f, -1400.0f, 0, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Behavior_HasHandlerPassedLane(c.h, c.c, c.running, c.guard), c.passed) << c.h << " " << c.c;
}

TEST(SetPlayRows, TheLaneKeepsWithinReachOfTheBall) {
  const struct {
    float lane, ball, want;
  } cases[] = {{487.68f, 0.0f, 487.68f}, {487.68f, -121.92f, 487.68f}, {487.68f, -200.0f, 318.16f},
               {-487.68f, 300.0f, -218.16f}, {-487.68f, 0.0f, -487.68f}};
  for (const auto& c : cases) EXPECT_NEAR(Behavior_GetLaneX(c.lane, c.ball), c.want, 1e-3f) << c.lane << " " << c.ball;
}

class SET_PLAY_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    Player_SetGameFlags(0, 1);
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(30.0f);
    Util_GetGameRandomGenerator().Seed(17);
    for (int32_t s = 1; s <= 5; ++s) {
      Place(Slot(Home(), s), -700.0f + 250.0f * s, 0.0f);
      Place(Slot(Away(), s), -700.0f + 250.0f * s, -1300.0f);
    }
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->anim_state->desc = &kFree;
    h = Slot(Home(), 2);
  }
  void TearDown() override {
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  static void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
  GAME_ACTOR* h = nullptr;
};

// Open unless an opponent within 304.8 has a guard gap of 182.88 or less
// (his distance plus how much farther from the basket he stands).
TEST_F(SET_PLAY_TEST, TheHandlerIsOpenUnlessAnOpponentCloseByGuardsHim) {
  Rules_GetState()->offence = Home();
  Place(h, 0.0f, 300.0f);
  GAME_ACTOR* d = Slot(Away(), 2);
  const struct {
    float dz;
    int32_t open;
  } cases[] = {
      {100.0f, 0},   // between him and the basket: gap 0
      {-80.0f, 0},   // 80 behind him: gap 160
      {-100.0f, 1},  // behind him: gap 200
      {320.0f, 1},   // ahead but beyond 304.8
  };
  for (const auto& c : cases) {
    Place(d, 0.0f, 300.0f + c.dz);
    EXPECT_EQ(Behavior_IsHandlerOpen(h), c.open) << c.dz;
  }
  EXPECT_EQ(Behavior_IsHandlerOpen(nullptr), 0);
  Rules_GetState()->offence = nullptr;
}

TEST_F(SET_PLAY_TEST, TheOutletLaneEndsPastMidCourtOrNearItsGoal) {
  GAME_ACTOR* a = Slot(Home(), 3);
  BEHAVIOR_OUTLET_LANE_PARAMS* p =
      Behavior_GetParams<BEHAVIOR_OUTLET_LANE_PARAMS>(Behavior_Push(a, &BEHAVIOR_OUTLET_LANE));
  p->goal[0] = 0.0f;
  p->goal[2] = 1000.0f;
  p->goal[3] = 1.0f;
  const struct {
    float z;
    int32_t result;
  } cases[] = {{0.0f, BEHAVIOR_STAY}, {609.0f, BEHAVIOR_STAY}, {610.0f, BEHAVIOR_POP}};
  for (const auto& c : cases) {
    Place(a, 50.0f, c.z);
    EXPECT_EQ(BEHAVIOR_OUTLET_LANE.update(a, p), c.result) << c.z;
  }
  p->goal[2] = 500.0f;
  Place(a, 0.0f, 500.0f - 365.0f);
  EXPECT_EQ(BEHAVIOR_OUTLET_LANE.update(a, p), BEHAVIOR_POP) << "within 365.76 of the goal";
}

TEST_F(SET_PLAY_TEST, TheWalkFacingASpotHoldsTwoSecondsOnArrivalThenEnds) {
  GAME_ACTOR* a = Slot(Home(), 3);
  Place(a, 0.0f, 600.0f);  // a clear line: nobody to walk around
  BEHAVIOR_WALK_FACING_PARAMS* p =
      Behavior_GetParams<BEHAVIOR_WALK_FACING_PARAMS>(Behavior_Push(a, &BEHAVIOR_WALK_FACING));
  ASSERT_NE(p, nullptr);
  p->point[0] = 400.0f;
  p->point[2] = 600.0f;
  p->point[3] = 1.0f;
  p->end = -1.0f;  // as its push leaves it
  // On the way: it steers at the point and stays; the end time waits.
  EXPECT_EQ(BEHAVIOR_WALK_FACING.update(a, p), BEHAVIOR_STAY);
  EXPECT_EQ(a->controller->stick_angle & 0xFFFF, 0x4000);
  EXPECT_FLOAT_EQ(a->controller->stick_magnitude, 1.0f);
  EXPECT_LT(p->end, 0.0f);
  // Arrived (within the default 45.72): the hold starts, and only once.
  Place(a, 360.0f, 600.0f);
  const float arrived = GameTimer_GetRootSeconds();
  const struct {
    float after;
    int32_t result;
  } steps[] = {{0.0f, BEHAVIOR_STAY}, {1.0f, BEHAVIOR_STAY}, {1.99f, BEHAVIOR_STAY}, {2.01f, BEHAVIOR_POP}};
  for (const auto& s : steps) {
    GameTimer_SetRootSeconds(arrived + s.after);
    EXPECT_EQ(BEHAVIOR_WALK_FACING.update(a, p), s.result) << s.after;
    EXPECT_FLOAT_EQ(p->end, arrived + 2.0f) << s.after;
    EXPECT_EQ(a->controller->stick_magnitude, 0.0f) << "standing on the spot";
  }
  // Holding a ball ends it at once, wherever he is.
  Place(a, 0.0f, 600.0f);
  p->end = -1.0f;
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  EXPECT_EQ(BEHAVIOR_WALK_FACING.update(a, p), BEHAVIOR_POP);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
}

TEST_F(SET_PLAY_TEST, TheHoldForThePlayIsLeftAtOnceWithRatingEightAboveSixtyFive) {
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  Place(h, 0.0f, 300.0f);
  Place(Slot(Away(), 2), 0.0f, 400.0f);  // an opponent close by
  const struct {
    int32_t rating;
    bool walks;
  } cases[] = {{65, false}, {66, true}};
  for (const auto& c : cases) {
    SetRating(h, 8, c.rating);
    h->controller->buttons = 0;
    EXPECT_EQ(BEHAVIOR_HOLD_FOR_PLAY.update(h, nullptr), BEHAVIOR_STAY);
    EXPECT_EQ((h->controller->buttons & 0x20u) == 0, c.walks) << c.rating;
    EXPECT_EQ(h->controller->stick_magnitude > 0.0f, c.walks) << c.rating;
  }
  EXPECT_EQ(BEHAVIOR_HOLD_FOR_PLAY.update(Slot(Home(), 1), nullptr), BEHAVIOR_POP_AND_RUN) << "court slot 1";
  TeamAI_SetRecordKind(0, 5);
  EXPECT_EQ(BEHAVIOR_HOLD_FOR_PLAY.update(h, nullptr), BEHAVIOR_POP_AND_RUN) << "another play state";
  TeamAI_SetRecordKind(0, 0);
}

TEST_F(SET_PLAY_TEST, AHandlerWhoseAttributeTwentyFourIsZeroAlwaysDrives) {
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  Place(h, 0.0f, kBasket - 400.0f);
  PLAYERDATA* row = Actor_GetPlayerRow(h);
  ASSERT_NE(row, nullptr);
  RosterRecord_SetAttribute(row, 24, 0);
  RosterRecord_SetAttribute(row, 25, 60);
  for (int32_t i = 0; i < 10; ++i) {
    Behavior_ClearStack(h);
    Behavior_Push(h, &BEHAVIOR_HOLD_FOR_PLAY);
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    EXPECT_EQ(Behavior_PickOpenSpotPlay(h), BEHAVIOR_RUN_AGAIN);
    EXPECT_TRUE(AdvancedBy(before, 1));
    ASSERT_EQ(h->behavior_stack->count, 1);
    EXPECT_EQ(Behavior_GetTop(h)->row, &BEHAVIOR_OPEN_SPOT_DRIVE);
  }
  Place(h, 0.0f, kBasket - 520.0f);
  EXPECT_EQ(Behavior_PickOpenSpotPlay(h), BEHAVIOR_POP) << "beyond 518.16 the play ends";
}

TEST_F(SET_PLAY_TEST, TheOpenSpotRunNeverTakesTheSpotNearestTheHandler) {
  // Far from the basket the run looks at court spots 3 to 11; standing on
  // each in turn, he never takes the one he stands on.
  for (int32_t spot = 3; spot <= 11; ++spot) {
    float at[4];
    Rules_GetCourtSpot(spot, at);
    Place(h, at[0], at[2]);  // home attacks +z: the attack frame is the court's
    if (at[0] * at[0] + (kBasket - at[2]) * (kBasket - at[2]) <= 396.24f * 396.24f) continue;
    const int32_t pick = Behavior_ChooseOpenFloorSpot(h, 0xFF8u, 1);
    EXPECT_NE(pick, spot);
    EXPECT_GE(pick, 3);
    EXPECT_LE(pick, 11);
    EXPECT_EQ(Behavior_ChooseOpenFloorSpot(h, 1u << spot, 0), spot) << "alone in the mask it wins";
  }
  Place(h, 0.0f, 300.0f);
  BEHAVIOR_OPEN_SPOT_PARAMS* p =
      Behavior_GetParams<BEHAVIOR_OPEN_SPOT_PARAMS>(Behavior_Push(h, &BEHAVIOR_OPEN_SPOT_RUN));
  Rules_GetState()->game_clock.value = 10.0f;
  EXPECT_EQ(BEHAVIOR_OPEN_SPOT_RUN.update(h, p), BEHAVIOR_STAY);
  EXPECT_EQ(p->chosen, 1);
  float nearest[4];
  Rules_GetCourtSpot(3, nearest);  // (0, 480): the nearest far spot to (0, 300)
  EXPECT_FALSE(p->spot[0] == nearest[0] && p->spot[2] == nearest[2]);
}

TEST_F(SET_PLAY_TEST, TheRunUpCourtSprintsOnlyFacingTheBasket) {
  Place(h, 0.0f, -400.0f);
  h->physics->facing = 0;  // along +z, toward the basket
  EXPECT_EQ(Behavior_RunUpCourtStep(h, 0), 1);
  EXPECT_EQ(h->controller->buttons & 1u, 1u);
  h->physics->facing = 0x4000;
  EXPECT_EQ(Behavior_RunUpCourtStep(h, 0), 1);
  EXPECT_EQ(h->controller->buttons & 1u, 0u);
  EXPECT_EQ(Behavior_RunUpCourtStep(h, 1), 0);
  Place(h, 0.0f, -600.0f);
  EXPECT_EQ(Behavior_RunUpCourtStep(h, 0), 0) << "deeper than 518.16 in the back half";
}

TEST_F(SET_PLAY_TEST, TheSetPlayHandlerHoldsFacingAwayFromTheBaselineHalfASecondLonger) {
  Rules_GetState()->game_clock.value = 3.5f;  // no pass scores and the shot is out: the hold runs
  Rules_GetState()->shot_clock_length = 24.0f;
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  GAME_ACTOR* d = Slot(Away(), 2);
  const struct {
    float z;
    float delay;
    int32_t heading;
  } cases[] = {{1260.0f, 0.5f, 0x8000}, {1100.0f, 0.0f, -1}};
  for (const auto& c : cases) {
    Behavior_ClearStack(h);
    Place(h, 300.0f, c.z);
    // Guarding him, 150 toward the basket: he is not open.
    const float to[2] = {-300.0f, 1274.445f - c.z};
    const float len = std::hypot(to[0], to[1]);
    Place(d, 300.0f + 150.0f * to[0] / len, c.z + 150.0f * to[1] / len);
    BEHAVIOR_HANDLER_SET_PLAY_PARAMS* p =
        Behavior_GetParams<BEHAVIOR_HANDLER_SET_PLAY_PARAMS>(Behavior_Push(h, &BEHAVIOR_HANDLER_SET_PLAY));
    p->point_x = 0.0f;
    p->point_z = 900.0f;
    p->hold = 1;
    EXPECT_EQ(BEHAVIOR_HANDLER_SET_PLAY.update(h, p), BEHAVIOR_STAY) << c.z;
    ASSERT_EQ(p->holding, 1) << c.z;
    EXPECT_NEAR(p->hold_start, GameTimer_GetRootSeconds() + c.delay, 1e-4f) << c.z;
    if (c.heading >= 0) EXPECT_EQ(p->hold_heading, c.heading);
    EXPECT_EQ(h->controller->stick_angle, p->hold_heading & 0xFFFF);
    EXPECT_EQ(h->controller->stick_magnitude, 1.0f);
  }
}

TEST_F(SET_PLAY_TEST, AfterMovingAwayForOnePointSevenFiveSecondsTheHandlerChoosesAnOpenSpot) {
  Rules_GetState()->game_clock.value = 3.5f;
  Rules_GetState()->shot_clock_length = 24.0f;
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  Place(h, 0.0f, kBasket - 400.0f);
  Place(Slot(Away(), 2), 0.0f, kBasket - 250.0f);  // guarded: not open
  h->physics->velocity[0] = 0.0f;
  h->physics->velocity[2] = -300.0f;  // away from his basket
  BEHAVIOR_HANDLER_SET_PLAY_PARAMS* p =
      Behavior_GetParams<BEHAVIOR_HANDLER_SET_PLAY_PARAMS>(Behavior_Push(h, &BEHAVIOR_HANDLER_SET_PLAY));
  p->point_x = 0.0f;
  p->point_z = kBasket - 400.0f;  // standing on the play point
  int32_t frames = 0;
  for (; frames < 200 && Behavior_IsTopRow(h, &BEHAVIOR_HANDLER_SET_PLAY); ++frames) {
    GameTimer_StepRoot(1.0f / 60.0f);
    BEHAVIOR_HANDLER_SET_PLAY.update(h, p);
  }
  EXPECT_GE(frames, 105) << "1.75 s of moving away";
  EXPECT_LE(frames, 107);
  ASSERT_NE(Behavior_GetTop(h), nullptr);
  const BEHAVIOR_DESC* top = Behavior_GetTop(h)->row;
  EXPECT_TRUE(top == &BEHAVIOR_OPEN_SPOT_RUN || top == &BEHAVIOR_OPEN_SPOT_DRIVE);
}

// A drive pushed where an earlier entry left its words starts clean: no
// hold, stop count or shot reach of that entry. From a standstill it has
// not been stopped: its first frame steers him along the lane, where a
// stop counted there chose an open spot at once (far out, ending the drive
// where it began) and the option choice started it again every frame. A
// stop after he got going still ends it.
TEST_F(SET_PLAY_TEST, ADriveFromAStandstillSteersAndOnlyAStopOnceGoingEndsIt) {
  Rules_GetState()->game_clock.value = 20.0f;
  Rules_GetState()->shot_clock_length = 24.0f;
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  Place(h, 200.0f, kBasket - 700.0f);  // beyond the open-spot choice's 518.16
  BEHAVIOR_HANDLER_SET_PLAY_PARAMS* stale =
      Behavior_GetParams<BEHAVIOR_HANDLER_SET_PLAY_PARAMS>(Behavior_Push(h, &BEHAVIOR_HANDLER_SET_PLAY));
  stale->hold = stale->holding = 1;
  stale->stop_count = 5;
  stale->away_time = 9.0f;
  stale->shot_reach = 1.0f;
  Behavior_ClearStack(h);
  for (const bool standing : {true, false}) {
    SCOPED_TRACE(standing ? "standing" : "running");
    h->physics->velocity[0] = 0.0f;
    h->physics->velocity[2] = standing ? 0.0f : 300.0f;
    Behavior_ClearStack(h);
    BEHAVIOR_HANDLER_SET_PLAY_PARAMS* p = Behavior_GetParams<BEHAVIOR_HANDLER_SET_PLAY_PARAMS>(Behavior_PushDrive(h, 0));
    ASSERT_EQ(p, stale) << "the block the earlier entry used";
    EXPECT_EQ(p->hold, 0);
    EXPECT_EQ(p->holding, 0);
    EXPECT_EQ(p->stop_count, 0);
    EXPECT_EQ(p->away_time, 0.0f);
    EXPECT_EQ(p->shot_reach, 0.0f);
    EXPECT_EQ(p->stopped, standing ? 1 : 0);
    // Still standing on its first frame: no stop counted, he is steered.
    h->physics->velocity[2] = 0.0f;
    h->controller->stick_magnitude = 0.0f;
    GameTimer_StepRoot(1.0f / 60.0f);
    const int32_t r = BEHAVIOR_HANDLER_SET_PLAY.update(h, p);
    if (standing) {
      EXPECT_EQ(r, BEHAVIOR_STAY);
      EXPECT_TRUE(Behavior_IsTopRow(h, &BEHAVIOR_HANDLER_SET_PLAY));
      EXPECT_EQ(h->controller->stick_magnitude, 1.0f);
      EXPECT_EQ(p->stop_count, 0);
    } else {
      EXPECT_EQ(r, BEHAVIOR_POP) << "a drive that got going and stopped ends beyond 518.16";
      EXPECT_EQ(p->stop_count, 1);
    }
  }
}

// Standing past the basket's line a drive has no lane: pushed there (a
// loose ball picked up beyond the end line, where a street game plays on)
// it gives way at once, where from a standstill it once steered him on the
// spot for good. In front of the line, beside the basket, it drives.
TEST_F(SET_PLAY_TEST, ADriveBehindTheBasketLineGivesWay) {
  Rules_GetState()->game_clock.value = 20.0f;
  Rules_GetState()->shot_clock_length = 24.0f;
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  for (const float z : {kBasket + 470.0f, kBasket + 40.0f, kBasket - 200.0f}) {
    SCOPED_TRACE(z);
    Place(h, -620.0f, z);
    h->physics->velocity[0] = h->physics->velocity[2] = 0.0f;
    Behavior_ClearStack(h);
    BEHAVIOR_HANDLER_SET_PLAY_PARAMS* p = Behavior_GetParams<BEHAVIOR_HANDLER_SET_PLAY_PARAMS>(Behavior_PushDrive(h, 0));
    ASSERT_NE(p, nullptr);
    GameTimer_StepRoot(1.0f / 60.0f);
    const int32_t r = BEHAVIOR_HANDLER_SET_PLAY.update(h, p);
    if (z > kBasket) {
      EXPECT_EQ(r, BEHAVIOR_POP);
    } else {
      EXPECT_EQ(r, BEHAVIOR_STAY);
      EXPECT_TRUE(Behavior_IsTopRow(h, &BEHAVIOR_HANDLER_SET_PLAY));
    }
  }
}

int32_t can_pass = 0;
int32_t CanPass(GAME_ACTOR*, GAME_ACTOR*) { return can_pass; }

TEST_F(SET_PLAY_TEST, TheRefereesLongRunToTheThrowerGivesUpAfterTenSecondsAndMove122CarriesTheSlot) {
  GAME_ACTOR* ref = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  ASSERT_NE(ref, nullptr);
  GAME_ACTOR* thrower = Slot(Home(), 4);
  Place(ref, 0.0f, -1400.0f);
  Place(thrower, 0.0f, 100.0f);  // 1500 away
  ref->physics->facing = 0;       // facing him
  // The game word that names who must hand the ball over.
  uint32_t* word = static_cast<uint32_t*>(Window_AllocPages(4, 1));
  *word = Behavior_ActorWord(ref);
  BEHAVIOR_HAND_BALL_OVER_PARAMS* p =
      Behavior_GetParams<BEHAVIOR_HAND_BALL_OVER_PARAMS>(Behavior_Push(ref, &BEHAVIOR_HAND_BALL_OVER));
  p->target = thrower;
  p->giver_word = Window_ToOffset(word);
  const MULTIANIM_PASS_CHECKS checks = {CanPass, nullptr, nullptr, nullptr};
  MultiAnim_SetPassChecks(&checks);
  can_pass = 1;
  ref->controller->on_move_changed = nullptr;
  int32_t frames = 0;
  for (; frames < 700 && ref->controller->requested_move != 122; ++frames) {
    ref->controller->requested_move = 0;
    GameTimer_StepRoot(1.0f / 60.0f);
    EXPECT_EQ(BEHAVIOR_HAND_BALL_OVER.update(ref, p), BEHAVIOR_STAY);
  }
  EXPECT_GE(frames, 600) << "the long run lasts 10 s of waiting";
  EXPECT_LE(frames, 602);
  EXPECT_GT(p->waited, 10.0f);
  EXPECT_EQ(ref->controller->requested_move, 122);
  EXPECT_EQ(ref->controller->move_arg, 4) << "the thrower's court slot";
  // Somebody else named by the word, or a word outside the window, ends it.
  *word = Behavior_ActorWord(thrower);
  EXPECT_EQ(BEHAVIOR_HAND_BALL_OVER.update(ref, p), BEHAVIOR_POP);
  *word = Behavior_ActorWord(ref);
  p->giver_word = 0;
  EXPECT_EQ(BEHAVIOR_HAND_BALL_OVER.update(ref, p), BEHAVIOR_POP);
  MultiAnim_SetPassChecks(nullptr);
  Window_FreePages(word, 4);
}

TEST_F(SET_PLAY_TEST, TheChaseFromBehindRunsToTheMeetingPointForFiveSeconds) {
  GAME_ACTOR* holder = Slot(Home(), 1);
  GAME_ACTOR* chaser = Slot(Away(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  Place(holder, 0.0f, 300.0f);
  holder->physics->velocity[0] = 0.0f;
  holder->physics->velocity[2] = 400.0f;  // breaking away toward +z
  Place(chaser, 0.0f, 100.0f);
  BEHAVIOR_CHASE_FROM_BEHIND_PARAMS* p = Behavior_GetParams<BEHAVIOR_CHASE_FROM_BEHIND_PARAMS>(Behavior_PushChaseFromBehind(chaser));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Behavior_PushChaseFromBehind(chaser)->row, &BEHAVIOR_CHASE_FROM_BEHIND) << "the existing entry";
  EXPECT_EQ(chaser->behavior_stack->count, 1);
  EXPECT_EQ(BEHAVIOR_CHASE_FROM_BEHIND.update(chaser, p), BEHAVIOR_STAY);
  EXPECT_EQ(chaser->controller->buttons & 1u, 1u) << "sprinting";
  EXPECT_EQ(chaser->controller->stick_angle & 0xFFFF, 0) << "straight after him along +z";
  GameTimer_StepRoot(5.01f);
  EXPECT_EQ(BEHAVIOR_CHASE_FROM_BEHIND.update(chaser, p), BEHAVIOR_POP_AND_RUN);
  p->start = GameTimer_GetRootSeconds();
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Away(), 2));
  EXPECT_EQ(BEHAVIOR_CHASE_FROM_BEHIND.update(chaser, p), BEHAVIOR_POP) << "a team-mate has the ball";
}

}  // namespace set_play_rows_test
