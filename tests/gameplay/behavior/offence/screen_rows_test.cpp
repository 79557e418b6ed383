#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/behavior/offence/screen_rows.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/teamai/offence/floor_spots.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "tests/support/generator_checks.h"
#include "tests/support/match_fixture.h"

namespace screen_rows_test {

using generator_checks::AdvancedBy;
using match_fixture::MATCH_TEST;

int32_t starts = 0;
// Returns 1, which the screen rows take as the screen having begun, so they go on to their hold
// phase.
int32_t StartScreen(GAME_ACTOR*, const float*, int32_t, int32_t) { return ++starts, 1; }

class SCREEN_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    MATCH_TEST::Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(20.0f);
    // A fixed seed makes the counted rolls below come out the same on each run.
    Util_GetGameRandomGenerator().Seed(7);
    starts = 0;
    // Slots 1 to 5 stand at x -350 to 650 in steps of 250. The opponents start 1600 away, so a
    // defender is near a screen just where a test puts him there.
    for (int32_t s = 1; s <= 5; ++s) {
      Place(Slot(Home(), s), -600.0f + 250.0f * s, 600.0f);
      Place(Slot(Away(), s), -600.0f + 250.0f * s, -1000.0f);
    }
  }
  void TearDown() override {
    // The starter is held outside the fixture and would otherwise stay installed for the next
    // test.
    Ball_SetScreenStarter(nullptr);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
};

// The point lies 100.584 behind the defender, against his heading. It is taken when it is close
// enough to the base, with the limit between 456.58 and 457.78.
TEST_F(SCREEN_TEST, TheScreenPointLiesBehindTheDefenderAndIsAdoptedNearTheBase) {
  GAME_ACTOR* d = Slot(Away(), 1);
  Place(d, 100.0f, 500.0f);
  const struct {
    int32_t heading;
    float base[4];
    bool adopted;
    float x, z;
  } cases[] = {
      {0, {100, 0, 500, 1}, true, 100.0f, 500.0f - 100.584f},        // along +z: behind is -z
      {0x4000, {100, 0, 500, 1}, true, 100.0f - 100.584f, 500.0f},   // along +x: behind is -x
      {0, {100, 0, 857.2f, 1}, false, 0, 0},                         // 457.78 from the base
      {0, {100, 0, 856.0f, 1}, true, 100.0f, 500.0f - 100.584f},     // 456.58
  };
  for (const auto& c : cases) {
    // Filled with -1 so that a refused point can be seen to leave the output alone.
    float out[4] = {-1, -1, -1, -1};
    EXPECT_EQ(Behavior_ComputeScreenPoint(out, d, c.heading, c.base), c.adopted ? 1 : 0) << c.base[2];
    if (!c.adopted) {
      EXPECT_EQ(out[0], -1.0f);
      continue;
    }
    EXPECT_NEAR(out[0], c.x, 0.05f);
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_NEAR(out[2], c.z, 0.05f);
  }
}

TEST_F(SCREEN_TEST, AScreenerMoreThanOneHundredTwentyDegreesOffGoesAroundFirst) {
  // A full turn is 65536, so 21845 is just under 120 degrees and 21846 just over. The last pair
  // differs by 0xE000, which wraps to -0x2000, or 45 degrees, and passes.
  const struct {
    int32_t a, b;
    int32_t ok;
  } cases[] = {{0, 21845, 1}, {0, 21846, 0}, {0, -21845, 1}, {0, -21846, 0}, {0x7000, -0x7000, 1}};
  for (const auto& c : cases) EXPECT_EQ(Behavior_IsScreenSideOk(c.a, c.b), c.ok) << c.b;
  GAME_ACTOR* d = Slot(Away(), 2);
  Place(d, 0.0f, 0.0f);
  float out[4];
  Behavior_GetGoAroundPoint(out, d, 0, 30000);  // b - a >= 1: a + 0x4000, along +x
  EXPECT_NEAR(out[0], 121.92f, 0.05f);
  EXPECT_NEAR(out[2], 0.0f, 0.05f);
  // The sign of the angle difference picks the side: a negative one leads around along -x, at the
  // same 121.92 from the defender.
  Behavior_GetGoAroundPoint(out, d, 0, -30000);
  EXPECT_NEAR(out[0], -121.92f, 0.05f);
}

TEST_F(SCREEN_TEST, TheRollIsChosenWithEightPercentOnlyOnSideOneNearTheBasket) {
  GAME_ACTOR* s = Slot(Home(), 3);
  // Word 18 decides without a draw: 3 rolls, any other value pops.
  for (int32_t choice : {3, 1, 2}) {
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    EXPECT_EQ(Behavior_ChooseScreenRoll(s, choice, 1, 1), choice == 3 ? 1 : 0);
    EXPECT_TRUE(AdvancedBy(before, 0));
  }
  // A draw needs the flag, side 1 and a spot near the basket: 600 away draws and 620 does not. The
  // last two cases stand 100 away, so there the flag or the side alone prevents the draw.
  const struct {
    float z;
    int32_t flag, side, draws;
  } cases[] = {{1274.445f - 600.0f, 1, 1, 1}, {1274.445f - 620.0f, 1, 1, 0}, {1274.445f - 100.0f, 0, 1, 0},
               {1274.445f - 100.0f, 1, 2, 0}};
  for (const auto& c : cases) {
    Place(s, 0.0f, c.z);
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    // The choice itself is ignored here, as the number of draws already tells whether chance was
    // consulted.
    Behavior_ChooseScreenRoll(s, 0, c.flag, c.side);
    EXPECT_TRUE(AdvancedBy(before, c.draws)) << c.z << " " << c.flag << " " << c.side;
  }
  Place(s, 0.0f, 1000.0f);
  // Eight percent of 2000 is 160 rolls with a deviation of about 12, so both limits lie nearly
  // five deviations or more from it.
  int32_t rolls = 0;
  for (int32_t i = 0; i < 2000; ++i) rolls += Behavior_ChooseScreenRoll(s, 0, 1, 1);
  EXPECT_GT(rolls, 100);
  EXPECT_LT(rolls, 230);
}

TEST_F(SCREEN_TEST, TheScreenForAMateHoldsThreeSecondsFromPhaseZeroAndTwoFromPhaseOne) {
  Ball_SetScreenStarter(StartScreen);
  GAME_ACTOR* screener = Slot(Home(), 2);
  GAME_ACTOR* mate = Slot(Home(), 3);
  // The mate must be running a cut, as the screen ends at once for a computer team-mate without
  // one.
  Behavior_Push(mate, &Behavior_Cut);
  const struct {
    int32_t phase;
    float hold;
  } cases[] = {{0, 3.0f}, {1, 2.0f}};
  for (const auto& c : cases) {
    Behavior_ClearStack(screener);
    BEHAVIOR_SCREEN_FOR_MATE_PARAMS* p =
        Behavior_GetParams<BEHAVIOR_SCREEN_FOR_MATE_PARAMS>(Behavior_Push(screener, &BEHAVIOR_SCREEN_FOR_MATE));
    p->mate = mate;
    p->phase = c.phase;
    p->heading = 0;
    const float* at = screener->physics->position;
    // The screener already stands on his point, so a single update gets him from phase 0 or 1 to
    // the hold in phase 2.
    for (int32_t i = 0; i < 4; ++i) p->spot[i] = p->point[i] = at[i];
    p->spot[2] += 50.0f;  // the screen heading (+z) points at the spot from the mate too
    Place(mate, at[0], at[2] - 100.0f);
    GAME_ACTOR* d = Slot(Away(), 2);
    Place(d, at[0], at[2] + 100.0f);
    p->defender = d;
    // Read anew for each case because the clock runs on: the first hold goes from 20 to 23 and is
    // stepped to 23.01, where the second begins.
    const float t0 = GameTimer_GetRootSeconds();
    EXPECT_EQ(BEHAVIOR_SCREEN_FOR_MATE.update(screener, p), BEHAVIOR_STAY);
    ASSERT_EQ(p->phase, 2) << c.phase;
    EXPECT_NEAR(p->end_time, t0 + c.hold, 1e-4f);
    EXPECT_EQ(BEHAVIOR_SCREEN_FOR_MATE.update(screener, p), BEHAVIOR_STAY);
    // Of the three masked buttons just 0x200 is down; the on-ball screen below adds a second one
    // for its side.
    EXPECT_EQ(screener->controller->buttons & 0xE00u, 0x200u) << "held, no side";
    GameTimer_StepRoot(c.hold + 0.01f);
    EXPECT_EQ(BEHAVIOR_SCREEN_FOR_MATE.update(screener, p), BEHAVIOR_POP);
    // Ending the hold must let go of the button, or the player would go on holding a screen that
    // is over.
    EXPECT_EQ(screener->controller->buttons & 0x200u, 0u);
  }
  // Without the screen animation nothing starts and the screener keeps going.
  Ball_SetScreenStarter(nullptr);
  Behavior_ClearStack(screener);
  BEHAVIOR_SCREEN_FOR_MATE_PARAMS* p =
      Behavior_GetParams<BEHAVIOR_SCREEN_FOR_MATE_PARAMS>(Behavior_Push(screener, &BEHAVIOR_SCREEN_FOR_MATE));
  p->mate = mate;
  // Starts ready to set the screen, so staying in phase 1 shows that the missing starter is what
  // holds him back.
  p->phase = 1;
  p->defender = Slot(Away(), 2);
  for (int32_t i = 0; i < 4; ++i) p->spot[i] = screener->physics->position[i];
  EXPECT_EQ(BEHAVIOR_SCREEN_FOR_MATE.update(screener, p), BEHAVIOR_STAY);
  EXPECT_EQ(p->phase, 1);
  // A computer team-mate who runs no cut ends the screen.
  Behavior_ClearStack(mate);
  EXPECT_EQ(BEHAVIOR_SCREEN_FOR_MATE.update(screener, p), BEHAVIOR_POP);
}

TEST_F(SCREEN_TEST, ARollerOnEitherHalfGoesOnToTheRollAfterTheScreen) {
  GAME_ACTOR* roller = Slot(Home(), 4);
  GAME_ACTOR* mate = Slot(Home(), 5);
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
  // The side is the one opposite to the roller's x: -1 at 300 and 1 at -300. The middle, x 0,
  // counts with the negative half.
  const struct {
    float x;
    int32_t side;
  } cases[] = {{300.0f, -1}, {-300.0f, 1}, {0.0f, 1}};
  for (const auto& c : cases) {
    Behavior_ClearStack(roller);
    Behavior_ClearStack(mate);
    Place(roller, c.x, 600.0f);
    BEHAVIOR_ENTRY* e = Behavior_PushRollToBasket(roller, mate, 0);
    ASSERT_NE(e, nullptr);
    BEHAVIOR_ROLL_PARAMS* p = Behavior_GetParams<BEHAVIOR_ROLL_PARAMS>(e);
    // The roller watches the mate's stack: while this row is on it he stays in phase 0, and
    // clearing it below releases him.
    Behavior_Push(mate, &BEHAVIOR_SCREEN_FOR_MATE);
    EXPECT_EQ(BEHAVIOR_ROLL_TO_BASKET.update(roller, p), BEHAVIOR_STAY);
    EXPECT_EQ(p->phase, 0) << "waits while the mate screens";
    Behavior_ClearStack(mate);
    EXPECT_EQ(BEHAVIOR_ROLL_TO_BASKET.update(roller, p), BEHAVIOR_STAY) << c.x;
    EXPECT_EQ(p->phase, 1) << c.x;
    EXPECT_EQ(p->side, c.side) << c.x;
    EXPECT_EQ(BEHAVIOR_ROLL_TO_BASKET.update(roller, p), BEHAVIOR_STAY);
    EXPECT_GT(roller->controller->stick_magnitude, 0.0f) << "rolling toward the basket";
    EXPECT_EQ(roller->controller->buttons & 1u, 1u) << "sprinting while far";
  }
  EXPECT_EQ(TeamAI_GetSlotRecord(roller)->state, 4);
}

// The request decides who does what: with the roll set, the first player rolls and the second
// screens for him; without it, the first player is the one who goes to screen.
TEST_F(SCREEN_TEST, TheTwoManScreenPushesTheRollAndTheMatesScreen) {
  GAME_ACTOR* s = Slot(Home(), 2);
  GAME_ACTOR* m = Slot(Home(), 3);
  BEHAVIOR_SCREEN_REQUEST q{};
  q.roll = 1;
  q.near_basket = 1;
  Place(s, 0.0f, 600.0f);
  // The first player needs an assigned defender for the mate's screen to skip its approach and
  // begin in phase 1.
  CourtEval_TakeAssignment(s, Slot(Away(), 2));
  EXPECT_EQ(Behavior_StartScreenPair(s, m, &q), 1);
  ASSERT_NE(Behavior_GetTop(s), nullptr);
  EXPECT_EQ(Behavior_GetTop(s)->row, &BEHAVIOR_ROLL_TO_BASKET);
  ASSERT_NE(Behavior_GetTop(m), nullptr);
  EXPECT_EQ(Behavior_GetTop(m)->row, &BEHAVIOR_SCREEN_FOR_MATE);
  const BEHAVIOR_SCREEN_FOR_MATE_PARAMS* p = Behavior_GetParams<BEHAVIOR_SCREEN_FOR_MATE_PARAMS>(Behavior_GetTop(m));
  EXPECT_EQ(static_cast<GAME_ACTOR*>(p->mate), s);
  EXPECT_EQ(p->phase, 1) << "near the basket with a defender: straight to the set";
  EXPECT_NEAR(p->point[2], 600.0f + 182.88f, 0.05f);
  // The screen faces against the first player's way to the basket. The mask keeps the half turn
  // within 16 bits: 0xC000 + 0x8000 wraps to 0x4000.
  EXPECT_EQ(p->heading, (Rules_GetAngleToBasket(s) + 0x8000) & 0xFFFF);
  // Without the roll the screener runs to the run-to point over his screen step.
  Behavior_ClearStack(s);
  Behavior_ClearStack(m);
  q.roll = 0;
  q.near_basket = 0;
  q.run_to[2] = 900.0f;
  q.run_to[3] = 1.0f;
  EXPECT_EQ(Behavior_StartScreenPair(s, m, &q), 1);
  // The run lies on top, so it is finished first and uncovers the screen step beneath it.
  ASSERT_EQ(s->behavior_stack->count, 2);
  EXPECT_EQ(Behavior_GetTop(s)->row, &BEHAVIOR_RUN_TO_SPOT);
  EXPECT_EQ(s->behavior_stack->entries[0].row, &BEHAVIOR_SCREEN_BY_KIND);
  EXPECT_EQ(TeamAI_GetSlotRecord(s)->state, 3);
  EXPECT_EQ(TeamAI_GetSlotRecord(m)->state, 1);
}

TEST_F(SCREEN_TEST, TheOnBallScreenBreaksWhenTheHandlerWandersAndHoldsThreeSeconds) {
  GAME_ACTOR* screener = Slot(Home(), 2);
  GAME_ACTOR* h = Slot(Home(), 1);
  GAME_ACTOR* d = Slot(Away(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  Place(h, 0.0f, 500.0f);
  Place(d, 0.0f, 600.0f);
  Place(screener, -40.0f, 560.0f);
  // Gives each case a fresh entry that remembers the handler at z 500. It copies the screener's
  // present position as the base, so he has to be placed before the call.
  auto push = [&](int32_t phase) {
    Behavior_ClearStack(screener);
    BEHAVIOR_PLAY_SCREEN_PARAMS* p =
        Behavior_GetParams<BEHAVIOR_PLAY_SCREEN_PARAMS>(Behavior_Push(screener, &BEHAVIOR_PLAY_SCREEN));
    p->handler = h;
    p->defender = d;
    p->handler_x = 0.0f;
    p->handler_z = 500.0f;
    p->heading = 0;  // toward +z: the screen point lies 100.584 behind the defender, toward the handler
    p->phase = phase;
    for (int32_t i = 0; i < 4; ++i) p->base[i] = screener->physics->position[i];
    return p;
  };
  // The break test: more than 243.84 from where he stood, in phases 0 to 2.
  for (int32_t phase : {0, 1, 2}) {
    BEHAVIOR_PLAY_SCREEN_PARAMS* p = push(phase);
    // 243 away from the remembered spot keeps the screen and 244 breaks it, on either side of the
    // limit.
    Place(h, 0.0f, 500.0f - 243.0f);
    EXPECT_EQ(BEHAVIOR_PLAY_SCREEN.update(screener, p), BEHAVIOR_STAY) << phase;
    Place(h, 0.0f, 500.0f - 244.0f);
    EXPECT_EQ(BEHAVIOR_PLAY_SCREEN.update(screener, p), BEHAVIOR_POP) << phase;
  }
  // Back on the remembered spot, or the next update would break the screen instead of setting it.
  Place(h, 0.0f, 500.0f);
  // The set, then a hold of 3 s with the screen buttons.
  Ball_SetScreenStarter(StartScreen);
  BEHAVIOR_PLAY_SCREEN_PARAMS* p = push(1);
  const float t0 = GameTimer_GetRootSeconds();
  EXPECT_EQ(BEHAVIOR_PLAY_SCREEN.update(screener, p), BEHAVIOR_STAY);
  ASSERT_EQ(p->phase, 3);
  EXPECT_NEAR(p->end_time, t0 + 3.0f, 1e-4f);
  EXPECT_EQ(p->side, 1) << "standing at the defender's lower x";
  EXPECT_EQ(BEHAVIOR_PLAY_SCREEN.update(screener, p), BEHAVIOR_STAY);
  // 0x600 is the held button 0x200 together with 0x400, which goes with side 1.
  EXPECT_EQ(screener->controller->buttons & 0xE00u, 0x600u);
  Place(h, 0.0f, 100.0f);  // the hold does not break on the handler's run
  // 2.9 s is still inside the hold of 3 s; the further 0.2 s makes 3.1 and ends it.
  GameTimer_StepRoot(2.9f);
  EXPECT_EQ(BEHAVIOR_PLAY_SCREEN.update(screener, p), BEHAVIOR_STAY);
  EXPECT_EQ(Behavior_GetTop(screener)->row, &BEHAVIOR_PLAY_SCREEN);
  GameTimer_StepRoot(0.2f);
  BEHAVIOR_PLAY_SCREEN.update(screener, p);
  // The stack is looked at rather than the result: the update has taken the entry off by itself.
  EXPECT_EQ(Behavior_GetTop(screener), nullptr) << "the time ran out";
  EXPECT_EQ(screener->controller->buttons & 0x200u, 0u);
  // A screener on the far side of his defender goes around first.
  Place(h, 0.0f, 500.0f);
  // The screen point lies at about z 499 and the defender at 600, so from the defender the
  // screener at 800 is a half turn away from it, well over 120 degrees.
  Place(screener, 0.0f, 800.0f);
  p = push(1);
  EXPECT_EQ(BEHAVIOR_PLAY_SCREEN.update(screener, p), BEHAVIOR_STAY);
  EXPECT_EQ(p->phase, 2);
  // Either side of the defender will do, so only the size of the offset is compared.
  EXPECT_NEAR(std::fabs(p->point[0]), 121.92f, 0.05f);
}

TEST_F(SCREEN_TEST, TheSetPlayScreenStepApproachesSetsAndEndsWithoutItsAnimation) {
  GAME_ACTOR* s = Slot(Home(), 3);
  GAME_ACTOR* m = Slot(Home(), 4);
  Place(s, 100.0f, 600.0f);
  BEHAVIOR_SCREEN_BY_KIND_PARAMS* p =
      Behavior_GetParams<BEHAVIOR_SCREEN_BY_KIND_PARAMS>(Behavior_Push(s, &BEHAVIOR_SCREEN_BY_KIND));
  // From z 600 the approach point is 10 away, near enough to count as reached. The screen point is
  // 50 away, inside the 60.96 that the next phase asks for.
  const float approach[4] = {100.0f, 0.0f, 610.0f, 1.0f}, point[4] = {100.0f, 0.0f, 650.0f, 1.0f};
  for (int32_t i = 0; i < 4; ++i) {
    p->approach[i] = approach[i];
    p->point[i] = point[i];
  }
  p->mate = m;
  EXPECT_EQ(BEHAVIOR_SCREEN_BY_KIND.update(s, p), BEHAVIOR_STAY);
  EXPECT_EQ(p->phase, 2) << "at the approach point";
  // The team-mate runs past the screen point: the line mark is set.
  Place(m, 300.0f, 650.0f);
  // He runs along -x at the screen point's own z, from x 300 toward 100, so his path goes straight
  // through the point.
  m->physics->velocity[0] = -300.0f;
  m->physics->velocity[2] = 0.0f;
  Place(s, 100.0f, 600.0f);
  EXPECT_EQ(BEHAVIOR_SCREEN_BY_KIND.update(s, p), BEHAVIOR_STAY);
  EXPECT_EQ(p->line, 1);
  EXPECT_EQ(p->phase, 3) << "within 60.96 of the point";
  EXPECT_EQ(BEHAVIOR_SCREEN_BY_KIND.update(s, p), BEHAVIOR_POP) << "no screen animation holds him";
  // A holder driving on the screen's side ends it at once.
  Ball_SetHolder(Ball_GetCurrentBall(), s);
  EXPECT_EQ(BEHAVIOR_SCREEN_BY_KIND.update(s, p), BEHAVIOR_POP) << "the screener has the ball";
}

}  // namespace screen_rows_test
