/*
 * Checks how a drill step becomes a required control: a stick direction from a base angle, an
 * offset and a mirror, plus mapped actions. The fixture fills the move drill tracker directly
 * instead of arming a drill, so each test sets just the reference values its step reads. Direction
 * tests query single bit words, snapshot tests build a whole control, and the last two let the
 * prompt choose the step from the time. The tracker is shared state that keeps the captured
 * facing, ball latch and step reference between calls, so the order of queries within a test
 * matters.
 */
#include "gameplay/players/drills/drill_prompts.h"

#include <gtest/gtest.h>

#include "engine/input/user_input.h"
#include "engine/math/angle.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/court/rules_chase.h"
#include "tests/support/drill_fixture.h"

namespace drill_prompts_test {

using drill_fixture::DRILL_TEST;

class PROMPTS_TEST : public DRILL_TEST {
 protected:
  void SetUp() override {
    DRILL_TEST::SetUp();
    k_ = Player_GetMoveDrillTracker();
    k_->actor = actor_;
    // No step is active, so the first prompt sees a change of step and takes its reference.
    k_->step_index = -1;
    k_->step_point[3] = 1.0f;
  }
  void TearDown() override {
    // Lives in the rules state and not in the fixture, so it would leak into the next test.
    Rules_GetState()->drill_word = 0;
    DRILL_TEST::TearDown();
  }
  void Face(GAME_ACTOR* a, int32_t facing) {
    // The flag goes with the value: it marks the state as carrying a facing of its own.
    a->anim_state->state_flags |= ANIM_STATE_OWN_FACING;
    a->anim_state->own_facing = facing;
  }
  // For words that ask for a direction; word 0 answers weight 0 and would fail the check inside.
  // Both outputs start at -1 so that a call which writes nothing is noticed.
  int32_t Angle(uint32_t word) {
    float weight = -1.0f;
    int32_t angle = -1;
    Player_GetDrillStickDirection(word, actor_, &weight, &angle);
    EXPECT_FLOAT_EQ(weight, 1.0f);
    return angle;
  }

  // Stays usable after Player_ClearMoveDrillTracker, which resets the record in place; the latch
  // test relies on that.
  MoveDrillTracker* k_ = nullptr;
};

TEST_F(PROMPTS_TEST, TheOffsetBitsTurnTheStepFacingAndTheFirstSetBitWins) {
  k_->step_facing = 0x1000;
  float weight = -1.0f;
  int32_t angle = -1;
  Player_GetDrillStickDirection(0, actor_, &weight, &angle);
  EXPECT_FLOAT_EQ(weight, 0.0f) << "word 0 asks nothing of the stick";
  EXPECT_EQ(angle, 0);
  struct CASE {
    uint32_t word;
    int32_t angle;
  };
  // 65536 units make a turn, so 8192 is 45 degrees. 0x1000 + 32768 = 36864 does not fit a signed
  // 16-bit angle and becomes -28672. The mirror negates the offset and leaves the facing as it is:
  // 4096 - 16384 = -12288.
  const CASE cases[] = {
      {DRILL_DIR_NO_OFFSET, 0x1000},
      {DRILL_DIR_OFFSET_23, 0x1000 + 4187},
      {DRILL_DIR_OFFSET_45, 0x1000 + 8192},
      {DRILL_DIR_OFFSET_90, 0x1000 + 16384},
      {DRILL_DIR_OFFSET_135, 0x1000 + 24576},
      {DRILL_DIR_OFFSET_180, 0x1000 - 32768},  // kept as a signed 16-bit angle
      {DRILL_DIR_OFFSET_23 | DRILL_DIR_OFFSET_45, 0x1000 + 4187},
      {DRILL_DIR_NO_OFFSET | DRILL_DIR_OFFSET_180, 0x1000},
      {DRILL_DIR_OFFSET_90 | DRILL_DIR_MIRROR, 0x1000 - 16384},
      {DRILL_DIR_MIRROR, 0x1000},  // nothing to mirror
  };
  for (const CASE& c : cases) EXPECT_EQ(Angle(c.word), c.angle) << std::hex << c.word;
}

TEST_F(PROMPTS_TEST, MirrorsFollowTheCoinTheBallLatchAndTheSide) {
  k_->step_facing = 0;
  struct CASE {
    uint32_t mirror_bit;
    int32_t coin, ball_latch;
    float x;
    int32_t attack;
    int32_t angle;
  };
  const int32_t q = 16384;
  // Each pair of bits mirrors on opposite conditions. For the sides, x times the attack direction
  // decides: SIDE1 mirrors when it is positive, as for 100 and 1 or -100 and -1, and SIDE0 when it
  // is not, which includes x 0.
  const CASE cases[] = {
      {DRILL_DIR_MIRROR_COIN, 1, 0, 0.0f, 1, -q},     {DRILL_DIR_MIRROR_COIN, 0, 0, 0.0f, 1, q},
      {DRILL_DIR_MIRROR_NO_COIN, 0, 0, 0.0f, 1, -q},  {DRILL_DIR_MIRROR_BALL, 0, 1, 0.0f, 1, -q},
      {DRILL_DIR_MIRROR_BALL, 0, 0, 0.0f, 1, q},      {DRILL_DIR_MIRROR_NO_BALL, 0, 0, 0.0f, 1, -q},
      {DRILL_DIR_MIRROR_SIDE1, 0, 0, 100.0f, 1, -q},  {DRILL_DIR_MIRROR_SIDE1, 0, 0, -100.0f, -1, -q},
      {DRILL_DIR_MIRROR_SIDE1, 0, 0, 100.0f, -1, q},  {DRILL_DIR_MIRROR_SIDE0, 0, 0, 100.0f, -1, -q},
      {DRILL_DIR_MIRROR_SIDE0, 0, 0, 0.0f, 1, -q},  // x 0 is on neither side
  };
  for (const CASE& c : cases) {
    k_->coin_flip = c.coin;
    k_->ball_latch = c.ball_latch;
    k_->step_point[0] = c.x;
    Home()->court_side->attack_direction = c.attack;
    // The step facing is 0, so the result is the plain offset and its sign tells whether it was
    // mirrored.
    EXPECT_EQ(Angle(DRILL_DIR_OFFSET_90 | c.mirror_bit), c.angle) << std::hex << c.mirror_bit << std::dec << " x "
                                                                   << c.x << " attack " << c.attack;
  }
  Home()->court_side->attack_direction = 1;
}

TEST_F(PROMPTS_TEST, TheBasketBaseTurnedHalfWayPointsAwayFromTheBasketSeenFromTheStepStart) {
  ASSERT_EQ(Rules_GetState()->offence, Home());
  Home()->court_side->attack_direction = 1;
  k_->step_point[0] = 300.0f;
  k_->step_point[2] = 274.445f;
  Place(actor_, -500.0f, -900.0f);  // where he stands now does not matter
  // From the point (300, 274.445) the way is -300 in x and 1000 in z, which puts the basket at x
  // 0, z 1274.445.
  const int32_t to_basket = static_cast<int32_t>(Util_Atan2Angle16(-300.0f, 1000.0f));
  EXPECT_EQ(Player_GetAngleFromDrillPointToBasket(), to_basket);
  EXPECT_EQ(Angle(DRILL_DIR_BASKET), to_basket);
  // Half a turn is added and the sum wrapped to signed 16 bits, the range in which the angles are
  // returned.
  EXPECT_EQ(Angle(DRILL_DIR_BASKET | DRILL_DIR_OFFSET_180), static_cast<int16_t>(to_basket + 32768));
  // The away team's basket lies at the other end.
  Home()->court_side->attack_direction = -1;
  EXPECT_EQ(Player_GetAngleFromDrillPointToBasket(), static_cast<int32_t>(Util_Atan2Angle16(-300.0f, -1274.445f - 274.445f)));
  Home()->court_side->attack_direction = 1;
}

TEST_F(PROMPTS_TEST, TheOtherBasesReadTheOpponentTheHeadingAndTheFacingCapturedOnce) {
  // Unlike the other angles in this test, so a base that falls back to the step facing can be
  // recognised.
  k_->step_facing = 0x0123;
  actor_->physics->facing = 0x2222;
  EXPECT_EQ(Angle(DRILL_DIR_HEADING), 0x2222);
  // The facing is taken by the first query and then held.
  Face(actor_, 0x1111);
  EXPECT_EQ(Angle(DRILL_DIR_CAPTURED_FACING), 0x1111);
  EXPECT_EQ(k_->facing_captured, 1);
  Face(actor_, 0x3333);
  // The facing is 0x3333 by now, but the captured 0x1111 is what counts.
  EXPECT_EQ(Angle(DRILL_DIR_CAPTURED_FACING), 0x1111);
  // A rules-code drill names the opponent.
  GAME_ACTOR* target = Rules_GetDrillTarget(actor_);
  ASSERT_NE(target, nullptr);
  Place(actor_, 0.0f, 0.0f);
  Place(target, 200.0f, 0.0f);
  Rules_GetState()->drill_word = 1;
  EXPECT_EQ(Angle(DRILL_DIR_OPPONENT), Player_GetAngleTo(actor_, target));
  // Angle 0 points along z and grows towards x, so an opponent 200 units away in x lies a quarter
  // turn round.
  EXPECT_EQ(Angle(DRILL_DIR_OPPONENT), 0x4000);
  // Without a ball handler the handler base falls back to the step facing.
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  EXPECT_EQ(Angle(DRILL_DIR_HANDLER_OPPONENT), 0x0123);
  // No base bit: the step facing.
  EXPECT_EQ(Angle(DRILL_DIR_OFFSET_45), 0x0123 + 8192);
}

TEST_F(PROMPTS_TEST, TheStepSnapshotMapsUpToThreeActionsAndIsEmptyForTheComputer) {
  // Actions 30 to 34 get bits 8 to 12, so 30, 31 and 33 must come out as 8, 9 and 11.
  for (int32_t i = 0; i < 5; ++i) map_[30 + i] = 8 + i;
  // Claims five actions while the list holds three; the snapshot has to cap the count at 3 so as
  // not to read past the list.
  const MoveDrillStep step{DRILL_DIR_OFFSET_90, 0, 5, {30, 31, 33}, 0.5f, 0.5f};
  ControlSnapshot s{};
  Player_BuildDrillStepSnapshot(actor_, &step, &s);
  EXPECT_FLOAT_EQ(s.stick1_magnitude, 1.0f);
  EXPECT_EQ(s.stick1_angle, 16384);
  EXPECT_FLOAT_EQ(s.stick2_magnitude, 0.0f);
  EXPECT_EQ(s.action_count, 3);
  EXPECT_EQ(s.actions[0], 8);
  EXPECT_EQ(s.actions[1], 9);
  EXPECT_EQ(s.actions[2], 11);
  const MoveDrillStep unbound{0, 0, 1, {45, 0, 0}, 0.5f, 0.5f};
  Player_BuildDrillStepSnapshot(actor_, &unbound, &s);
  EXPECT_EQ(s.actions[0], -1) << "an action without a binding";
  // No user slot means that the computer controls the player. The snapshot is reused, so the empty
  // result also shows that old content is overwritten.
  actor_->controller->user_slot = -1;
  Player_BuildDrillStepSnapshot(actor_, &step, &s);
  EXPECT_FLOAT_EQ(s.stick1_magnitude, 0.0f);
  EXPECT_EQ(s.action_count, 0);
}

TEST_F(PROMPTS_TEST, TheBallLatchIsDecidedByTheFirstStepThatNeedsIt) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, actor_);
  // Holding the ball is not enough for the latch to become 1; this bit of word A has to be set
  // too.
  actor_->anim_state->flag_word1 |= 0x2u;
  const MoveDrillStep plain{DRILL_DIR_OFFSET_90, 0, 0, {}, 0.5f, 0.5f};
  const MoveDrillStep mirrored{DRILL_DIR_OFFSET_90 | DRILL_DIR_MIRROR_BALL, 0, 0, {}, 0.5f, 0.5f};
  ControlSnapshot s{};
  Player_BuildDrillStepSnapshot(actor_, &plain, &s);
  EXPECT_EQ(k_->ball_latch_set, 0) << "a step without the ball bits leaves the latch open";
  Player_BuildDrillStepSnapshot(actor_, &mirrored, &s);
  EXPECT_EQ(k_->ball_latch, 1);
  // The latch of 1 mirrors the quarter turn: 16384 becomes -16384.
  EXPECT_EQ(s.stick1_angle, -16384);
  // Losing the ball later keeps the side.
  Ball_SetHolder(ball, nullptr);
  Player_BuildDrillStepSnapshot(actor_, &mirrored, &s);
  EXPECT_EQ(s.stick1_angle, -16384);
  // Holding the ball without flag bit 1 latches 0.
  Player_ClearMoveDrillTracker();
  Ball_SetHolder(ball, actor_);
  actor_->anim_state->flag_word1 &= ~0x2u;
  Player_BuildDrillStepSnapshot(actor_, &mirrored, &s);
  // The separate set flag is what tells a decided 0 from a latch that is still open.
  EXPECT_EQ(k_->ball_latch_set, 1);
  EXPECT_EQ(k_->ball_latch, 0);
  Ball_SetHolder(ball, nullptr);
}

TEST_F(PROMPTS_TEST, ThePromptLeadsIntoTheNextStepOnlyDuringAHoldThatIsNotTheLast) {
  // Step 0 asks for 0x1000 and step 1 for 0x3000 (facing 0 plus offsets);
  // each has 0.5 s lead and 0.5 s hold.
  const MoveDrillStep s0{DRILL_DIR_OFFSET_23, 0, 0, {}, 0.5f, 0.5f};
  const MoveDrillStep s1{DRILL_DIR_OFFSET_90, 0, 0, {}, 0.5f, 0.5f};
  const MoveDrillStep* steps[] = {&s0, &s1, nullptr};
  const MoveDrillGroup g{0, 1, 0, 0, 0};
  const MoveDrillGroup* groups[] = {&g, nullptr};
  const MoveDrillSequence seq{steps, groups, 0};
  struct CASE {
    float now;
    int32_t step, angle;
  };
  // Step 0 runs from 10.0 to 11.0 and its hold begins at 10.5, so 10.75 is half of the hold. The
  // angle has then covered half the way to step 1: 4187 + 12197 / 2 = 10285 in whole numbers.
  const CASE cases[] = {
      {10.25f, 0, 4187},                                 // in the lead: not blended
      {10.75f, 0, 4187 + (16384 - 4187) / 2},            // half-way through the hold
      {11.75f, 1, 16384},                                // the last step's hold: not blended
  };
  for (const CASE& c : cases) {
    GameTimer_SetRootSeconds(c.now);
    // A new window for each row, so the step found for one time cannot help the next.
    MoveDrillStepWindow w{};
    ControlSnapshot out{};
    ASSERT_EQ(Player_GetDrillStepPrompt(MOVE_DRILL_MODE_FREE, &w, c.now, actor_, &seq, 10.0f, -1, &out), 1);
    EXPECT_EQ(w.step_index, c.step) << c.now;
    EXPECT_EQ(out.stick1_angle, c.angle) << c.now;
  }
  // Both steps together end at 12.0, so there is no step to prompt and the call answers 0.
  GameTimer_SetRootSeconds(13.0f);
  MoveDrillStepWindow w{};
  ControlSnapshot out{};
  EXPECT_EQ(Player_GetDrillStepPrompt(MOVE_DRILL_MODE_FREE, &w, 13.0f, actor_, &seq, 10.0f, -1, &out), 0);
}

TEST_F(PROMPTS_TEST, TheStepReferenceIsFrozenWhenTheStepBecomesActive) {
  // A hold of 0 rules out blending, so the angle is purely that of the active step: step 0 until
  // 11.0, then step 1.
  const MoveDrillStep s0{DRILL_DIR_NO_OFFSET, 0, 0, {}, 1.0f, 0.0f};
  const MoveDrillStep s1{DRILL_DIR_NO_OFFSET, 0, 0, {}, 1.0f, 0.0f};
  const MoveDrillStep* steps[] = {&s0, &s1, nullptr};
  const MoveDrillGroup g{0, 1, 0, 0, 0};
  const MoveDrillGroup* groups[] = {&g, nullptr};
  const MoveDrillSequence seq{steps, groups, 0};
  MoveDrillStepWindow w{};
  ControlSnapshot out{};
  Place(actor_, 120.0f, -40.0f);
  Face(actor_, 0x0800);
  ASSERT_EQ(Player_GetDrillStepPrompt(MOVE_DRILL_MODE_FREE, &w, 10.5f, actor_, &seq, 10.0f, -1, &out), 1);
  // The change from -1 to 0 is what captures the position and facing checked below.
  EXPECT_EQ(k_->step_index, 0);
  EXPECT_FLOAT_EQ(k_->step_point[0], 120.0f);
  EXPECT_FLOAT_EQ(k_->step_point[2], -40.0f);
  EXPECT_EQ(out.stick1_angle, 0x0800);
  // Turning within the step changes nothing; the next step takes the new facing.
  Place(actor_, 0.0f, 0.0f);
  Face(actor_, 0x2000);
  // At 10.9 step 0 is still active, so the point and facing taken at 10.5 stay in force although
  // the player has moved and turned.
  Player_GetDrillStepPrompt(MOVE_DRILL_MODE_FREE, &w, 10.9f, actor_, &seq, 10.0f, -1, &out);
  EXPECT_EQ(out.stick1_angle, 0x0800);
  EXPECT_FLOAT_EQ(k_->step_point[0], 120.0f);
  // Step 1 began at 11.0, so this call takes a new reference from where the player stands now: x 0
  // and facing 0x2000.
  Player_GetDrillStepPrompt(MOVE_DRILL_MODE_FREE, &w, 11.5f, actor_, &seq, 10.0f, -1, &out);
  EXPECT_EQ(k_->step_index, 1);
  EXPECT_EQ(out.stick1_angle, 0x2000);
  EXPECT_FLOAT_EQ(k_->step_point[0], 0.0f);
}

}  // namespace drill_prompts_test
