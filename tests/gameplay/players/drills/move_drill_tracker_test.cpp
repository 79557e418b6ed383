/*
 * Checks the move drill tracker by setting up an actor, its input and the ball, then calling the
 * Player_ drill functions and comparing results, failure codes and tracker fields. Most evaluation
 * tests start an attempt with Run and judge a group with Evaluate, which can wait, fail, advance
 * the tracker or report the last group passed. The attempt lives in the one tracker that
 * Player_GetMoveDrillTracker returns, so loops call Player_ClearMoveDrillTracker before the next
 * Run. Expected times count from a root clock that reads 10 s when a test starts, and elapsed time
 * is usually made by moving step_start back, not by stepping the clock.
 */
#include "gameplay/players/drills/move_drill_tracker.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/input/user_input.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/move_windows.h"
#include "tests/support/drill_fixture.h"

namespace move_drill_tracker_test {

using drill_fixture::DRILL_TEST;

// The top byte of the id is the state's category, which groups compare with value_a and value_b:
// 0x05000000 matches a value of 0x05. The two locomotion states share category 0x01 and differ in
// the low bits, because some rules hold for the exact id 0x01000000 alone.
constexpr ANIM_STATE_DESC kLocomotion{0x01000000u};
constexpr ANIM_STATE_DESC kLocomotionOther{0x01000003u};
constexpr ANIM_STATE_DESC kMove16{0x16000000u};
constexpr ANIM_STATE_DESC kSelector27{0x27000000u};
constexpr ANIM_STATE_DESC kInteraction24{0x24000000u};
constexpr ANIM_STATE_DESC kContact30{0x30000000u};
constexpr ANIM_STATE_DESC kOther05{0x05000000u};
constexpr ANIM_STATE_DESC kState4c{0x4c000000u};

// Steps of 0.5 s lead and 0.5 s hold.
constexpr MoveDrillStep kStep{0, 0, 0, {0, 0, 0}, 0.5f, 0.5f};
constexpr MoveDrillStep kLongLead{0, 0, 0, {0, 0, 0}, 1.0f, 0.25f};

// Supplies a sequence of three steps of 1 s in two groups: group 0 is step 0, group 1 is steps 1
// and 2. SetUp puts the actor in plain locomotion, so a test that needs another state must set
// desc itself.
class TRACKER_TEST : public DRILL_TEST {
 protected:
  void SetUp() override {
    DRILL_TEST::SetUp();
    actor_->anim_state->desc = &kLocomotion;
  }
  // A running fixed-order attempt on the actor, from now.
  MoveDrillTracker* Run(const MoveDrillSequence* sequence, int32_t mode = MOVE_DRILL_MODE_FIXED) {
    // Run writes just these five fields. Achieved bits, latches, deviation time and group_index
    // keep their old values, so a test that starts a second attempt has to clear the tracker
    // first.
    MoveDrillTracker* k = Player_GetMoveDrillTracker();
    k->actor = actor_;
    k->sequence = sequence;
    k->mode = mode;
    k->step_start = GameTimer_GetRootSeconds();
    // -1 stands for no action kind seen yet; a test that wants one writes it through the returned
    // pointer after this line.
    k->last_action_kind = -1;
    return k;
  }
  // Judges any group, which need not belong to sequence_. The caller passes `last` by hand, and it
  // decides whether a pass advances the tracker or returns MOVE_DRILL_LAST_PASSED.
  int32_t Evaluate(const MoveDrillGroup& group, MoveDrillResult* result, const ControlSnapshot& required = {},
                   int32_t last = 0) {
    return Player_EvaluateDrillGroup(actor_, &sequence_, &group, &required, last, result, 0);
  }
  // Replaces the whole held word of user 0, so earlier actions are released. Bit n stands for
  // action n.
  void Hold(uint32_t input_bits) { records_[0].held[0] = input_bits; }

  // Both lists end with a null entry instead of carrying a count, so walks over them must stop
  // there.
  const MoveDrillStep* steps_[4] = {&kStep, &kStep, &kStep, nullptr};
  MoveDrillGroup group0_{0, 0, 0, 0, 0};
  // The first two numbers are the first and last step, both included; then come the condition
  // bits, value_a and value_b.
  MoveDrillGroup group1_{1, 2, 0, 0, 0};
  const MoveDrillGroup* groups_[3] = {&group0_, &group1_, nullptr};
  MoveDrillSequence sequence_{steps_, groups_, 0};
};

// A group is the last one when the entry after it is the null terminator, which is why index 1
// reports last = 1 here.
TEST_F(TRACKER_TEST, GroupsAreFoundByIndexWithTheirLastFlag) {
  int32_t last = -1;
  EXPECT_EQ(Player_GetDrillGroup(&sequence_, 0, &last), &group0_);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(Player_GetDrillGroup(&sequence_, 1, &last), &group1_);
  EXPECT_EQ(last, 1);
  EXPECT_EQ(Player_GetDrillGroup(&sequence_, 2, &last), nullptr);
  // Index 3 lies beyond the array's three entries, so the lookup has to walk from the start and
  // stop at the null instead of indexing directly.
  EXPECT_EQ(Player_GetDrillGroup(&sequence_, 3, &last), nullptr) << "never read past the terminator";
  EXPECT_EQ(Player_GetDrillGroup(&sequence_, -1, &last), nullptr);
  EXPECT_EQ(Player_GetDrillGroup(nullptr, 0, &last), nullptr);
  MoveDrillSequence no_groups{steps_, nullptr, 0};
  EXPECT_EQ(Player_GetDrillGroup(&no_groups, 0, &last), nullptr);
}

TEST_F(TRACKER_TEST, StepTimesComeFromTheStepOrTheFallbacksWithoutMoveWindows) {
  MoveDrillStep s = kStep;
  // This word makes the hold time come from a move window in place of the step's own 0.5 s. The
  // actor has no move windows yet, so the fixed fallbacks 0.2 and 0.3 are returned.
  s.stick1_word = MOVE_DRILL_STEP_HOLD_WINDOW1;
  EXPECT_FLOAT_EQ(Player_GetDrillStepHoldTime(&s, actor_), 0.2f);
  s.stick1_word = MOVE_DRILL_STEP_HOLD_WINDOW2;
  EXPECT_FLOAT_EQ(Player_GetDrillStepHoldTime(&s, actor_), 0.3f);
  s.stick2_word = MOVE_DRILL_STEP_LEAD_FROM_STATE;
  EXPECT_FLOAT_EQ(Player_GetDrillStepLeadTime(&s, actor_), 2.0f) << "locomotion is not a move state";
  static constexpr ANIM_MOVE_WINDOW kWindows{};
  // The lead is read from the state when two things hold: the actor is in a move state and
  // move_windows is set. Then it is 0.7, taken from move_window_ends.
  actor_->anim_state->desc = &kMove16;
  Anim_MoveWords(actor_->anim_state)->move_windows = &kWindows;
  Anim_MoveWords(actor_->anim_state)->move_window_ends[0] = 0.7f;
  Anim_MoveWords(actor_->anim_state)->move_window_ends[1] = 0.4f;
  EXPECT_FLOAT_EQ(Player_GetDrillStepLeadTime(&s, actor_), 0.7f);
  // Still a move state, but without windows the stored ends are ignored and the 2 s fallback
  // returns.
  Anim_MoveWords(actor_->anim_state)->move_windows = nullptr;
  EXPECT_FLOAT_EQ(Player_GetDrillStepLeadTime(&s, actor_), 2.0f);
  // The sum stops at a null entry.
  const MoveDrillStep* short_steps[] = {&kStep, nullptr};
  MoveDrillSequence short_sequence{short_steps, groups_, 0};
  // Steps 1 and 2 each take 0.5 s lead plus 0.5 s hold, giving 2.0.
  EXPECT_FLOAT_EQ(Player_SumDrillGroupTime(&group1_, actor_, &sequence_), 2.0f);
  // The range reaches step 5, but the short list holds one step before its null, so the sum is
  // 1.0.
  const MoveDrillGroup wide{0, 5, 0, 0, 0};
  EXPECT_FLOAT_EQ(Player_SumDrillGroupTime(&wide, actor_, &short_sequence), 1.0f);
}

TEST_F(TRACKER_TEST, TheActiveStepIsTheFirstWhoseRunningTotalReachesTheTime) {
  // Mode 3 walks the whole sequence from the base time, while mode 2 walks the steps of the given
  // group. At 1.25 s in mode 3, step 0 totals 1.0 and is passed, step 1 totals 2.0 and is chosen;
  // earlier is 1.0 and lead_end is 10 + 1.0 + 0.5 = 11.5. Past the end mode 3 finds nothing, but
  // mode 2 stays on the group's last step with zero times and in_lead set.
  struct CASE {
    int32_t mode, group;
    float elapsed;
    int32_t found, step;
    float earlier, lead_end;
    int32_t in_lead, last;
  };
  // Base 10; steps 0..2 of 1 s each (0.5 lead); group 1 holds steps 1..2.
  const CASE cases[] = {
      {3, -1, 0.0f, 1, 0, 0.0f, 10.5f, 1, 0},  {3, -1, 0.75f, 1, 0, 0.0f, 10.5f, 0, 0},
      {3, -1, 0.5f, 1, 0, 0.0f, 10.5f, 1, 0},  // the lead's end is still in the lead
      {3, -1, 1.0f, 1, 0, 0.0f, 10.5f, 0, 0},  // a total that reaches the time keeps its step
      {3, -1, 1.25f, 1, 1, 1.0f, 11.5f, 1, 0}, {3, -1, 2.9f, 1, 2, 2.0f, 12.5f, 0, 1},
      {3, -1, 3.5f, 0, 0, 0.0f, 0.0f, 0, 0},   {2, 1, 0.25f, 1, 1, 0.0f, 10.5f, 1, 0},
      {2, 1, 1.75f, 1, 2, 1.0f, 11.5f, 0, 1},  {2, 1, 5.0f, 1, 2, 0.0f, 0.0f, 1, 1},
      {2, 0, 0.9f, 1, 0, 0.0f, 0.0f, 1, 0},  // first = last: that step at once
      {2, -1, 0.0f, 0, 0, 0.0f, 0.0f, 0, 0},   {2, 2, 0.0f, 0, 0, 0.0f, 0.0f, 0, 0},
  };
  for (const CASE& c : cases) {
    // The -9 markers show up if a field is left unwritten, which matters for the rows that expect
    // zeros, such as the single-step group.
    MoveDrillStepWindow w{-9, -9.0f, -9.0f, -9, -9};
    const int32_t found = Player_FindDrillStepAt(c.mode, c.group, actor_, &sequence_, 10.0f, 10.0f + c.elapsed, &w);
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " group " << c.group << " at " << c.elapsed);
    ASSERT_EQ(found, c.found);
    // The window's fields are compared after a find; on a refusal the return value is the whole
    // contract tested here.
    if (!found) continue;
    EXPECT_EQ(w.step_index, c.step);
    EXPECT_FLOAT_EQ(w.earlier_total, c.earlier);
    EXPECT_FLOAT_EQ(w.lead_end, c.lead_end);
    EXPECT_EQ(w.in_lead, c.in_lead);
    EXPECT_EQ(w.last_step, c.last);
  }
  MoveDrillStepWindow w{};
  EXPECT_EQ(Player_FindDrillStepAt(3, -1, actor_, &sequence_, 11.0f, 10.0f, &w), 0) << "base after the time";
  MoveDrillSequence no_steps{nullptr, groups_, 0};
  EXPECT_EQ(Player_FindDrillStepAt(3, -1, actor_, &no_steps, 10.0f, 10.0f, &w), 0);
  // A single-step group whose step entry is missing is refused.
  const MoveDrillStep* missing[] = {nullptr};
  // groups_[0] is a single-step group, the case that is answered at once without adding up times,
  // so it needs its own check for a null step.
  MoveDrillSequence broken{missing, groups_, 0};
  EXPECT_EQ(Player_FindDrillStepAt(2, 0, actor_, &broken, 10.0f, 10.0f, &w), 0);
}

// Fixed mode answers with the tracker's own group_index, whatever the time. Free mode first finds
// the step for the elapsed time, then the group that holds that step. Off, armed and out-of-range
// times give -1.
TEST_F(TRACKER_TEST, TheGroupOfTheTimeFollowsTheModeAndTheSteps) {
  EXPECT_EQ(Player_FindDrillGroupAt(), -1) << "off";
  MoveDrillTracker* k = Run(&sequence_, MOVE_DRILL_MODE_ARMED);
  EXPECT_EQ(Player_FindDrillGroupAt(), -1) << "armed";
  k->mode = MOVE_DRILL_MODE_FIXED;
  k->group_index = 1;
  EXPECT_EQ(Player_FindDrillGroupAt(), 1);
  k->mode = MOVE_DRILL_MODE_FREE;
  // The clock reads 10, so 0.5 s has elapsed and step 0 is active.
  k->step_start = 9.5f;  // step 0
  EXPECT_EQ(Player_FindDrillGroupAt(), 0);
  // 1.5 s has elapsed; step 0 ends at 1.0, so step 1 is active, and it belongs to group 1.
  k->step_start = 8.5f;  // step 1
  EXPECT_EQ(Player_FindDrillGroupAt(), 1);
  k->step_start = 5.0f;  // past every step
  EXPECT_EQ(Player_FindDrillGroupAt(), -1);
  k->step_start = 10.5f;  // not yet started
  EXPECT_EQ(Player_FindDrillGroupAt(), -1);
  // A step before the first group's first step belongs to group 0.
  MoveDrillGroup late{2, 2, 0, 0, 0};
  const MoveDrillGroup* late_groups[] = {&late, nullptr};
  MoveDrillSequence s{steps_, late_groups, 0};
  k->sequence = &s;
  k->step_start = 10.0f;
  EXPECT_EQ(Player_FindDrillGroupAt(), 0);
}

// Angles use 0x10000 for a full turn, and the angle term is the difference divided by 0x4000,
// clamped at 1: 0x2000 off gives 0.5, and 0x8000 off gives 1.0 rather than 2.0. Both angles are
// reduced to 16 bits first, so -0x1000 equals 0xf000. When the magnitudes are tiny the angle is
// ignored, since an idle stick has no useful direction.
TEST_F(TRACKER_TEST, DeviationIsTheLargerStickTermAndAQuarterTurnCountsOne) {
  struct CASE {
    ControlSnapshot current, required;
    // One switch per stick that drops the angle term and leaves the magnitude difference: the same
    // 0x2000 turn then counts 0.
    int32_t only1, only2;
    float expected;
  };
  const CASE cases[] = {
      {{0.5f, 0, 0, 0, 0, {}}, {0.8f, 0, 0, 0, 0, {}}, 0, 0, 0.3f},
      {{1.0f, 0x2000, 0, 0, 0, {}}, {1.0f, 0, 0, 0, 0, {}}, 0, 0, 0.5f},
      {{1.0f, 0x2000, 0, 0, 0, {}}, {1.0f, 0, 0, 0, 0, {}}, 1, 0, 0.0f},  // magnitude only
      {{1.0f, 0x8000, 0, 0, 0, {}}, {1.0f, 0, 0, 0, 0, {}}, 0, 0, 1.0f},  // clamped
      {{0.05f, 0x4000, 0, 0, 0, {}}, {0.05f, 0, 0, 0, 0, {}}, 0, 0, 0.0f},  // under the dead zone
      {{1.0f, -0x1000, 0, 0, 0, {}}, {1.0f, 0xf000, 0, 0, 0, {}}, 0, 0, 0.0f},  // same 16-bit angle
      {{0, 0, 1.0f, 0x3000, 0, {}}, {0, 0, 1.0f, 0x1000, 0, {}}, 0, 0, 0.5f},
      {{0, 0, 1.0f, 0x3000, 0, {}}, {0, 0, 1.0f, 0x1000, 0, {}}, 0, 1, 0.0f},
  };
  for (const CASE& c : cases)
    EXPECT_FLOAT_EQ(Player_GetDrillControlDeviation(&c.current, &c.required, c.only1, c.only2), c.expected);
}

// The value is the share of required actions not held: one of two gives 0.5, in whatever order
// they are listed. The flag is 1 while nothing beyond the required actions is held; an extra
// action clears it and forces the value to 1.0, even if both required ones are there.
TEST_F(TRACKER_TEST, ActionComparisonCountsMatchesAndRefusesExtras) {
  struct CASE {
    int32_t current_count;
    int32_t current[3];
    int32_t required_count;
    int32_t required[3];
    float value;
    int32_t flag;
  };
  const CASE cases[] = {
      {2, {9, 10}, 2, {10, 9}, 0.0f, 1},  {1, {9}, 2, {9, 10}, 0.5f, 1},     {0, {}, 2, {9, 10}, 1.0f, 1},
      {3, {9, 10, 11}, 2, {9, 10}, 1.0f, 0},  // an extra action beside both required
      {0, {}, 0, {}, 0.0f, 1},            {1, {12}, 0, {}, 1.0f, 0},
      {0, {}, 5, {9, 10, 11}, 1.0f, 1},   // a count above 3 reads 3
  };
  for (const CASE& c : cases) {
    ControlSnapshot cur{0, 0, 0, 0, c.current_count, {c.current[0], c.current[1], c.current[2]}};
    ControlSnapshot req{0, 0, 0, 0, c.required_count, {c.required[0], c.required[1], c.required[2]}};
    // Starts at -1 so that a flag left unwritten cannot pass for 0 or 1.
    int32_t flag = -1;
    EXPECT_FLOAT_EQ(Player_CompareSnapshotActions(&cur, &req, &flag), c.value);
    EXPECT_EQ(flag, c.flag);
  }
}

TEST_F(TRACKER_TEST, TheSnapshotReadsTheUsersSticksInWorldAnglesAndTheFirstThreeHeldActions) {
  records_[0].sticks[0].magnitude = 0.75f;
  records_[0].sticks[0].angle = 0x1000;
  records_[0].sticks[1].magnitude = 0.25f;
  records_[0].sticks[1].angle = 0x7000;
  // Five bits are held, but bit 3 is not reported as an action and bit 15 comes after the
  // snapshot's three places are full, leaving 9, 11 and 12.
  Hold((1u << 3) | (1u << 9) | (1u << 11) | (1u << 12) | (1u << 15));
  ControlSnapshot s{};
  Player_CaptureControlSnapshot(actor_, &s);
  EXPECT_FLOAT_EQ(s.stick1_magnitude, 0.75f);
  EXPECT_EQ(s.stick1_angle, 0x1000);
  EXPECT_FLOAT_EQ(s.stick2_magnitude, 0.25f);
  EXPECT_EQ(s.stick2_angle, 0x7000);
  EXPECT_EQ(s.action_count, 3);
  EXPECT_EQ(s.actions[0], 9);
  EXPECT_EQ(s.actions[1], 11);
  EXPECT_EQ(s.actions[2], 12);
  // A user_slot of -1 marks a computer player. The filled snapshot is reused on purpose: the call
  // has to clear it, not merely leave it alone.
  actor_->controller->user_slot = -1;
  Player_CaptureControlSnapshot(actor_, &s);
  EXPECT_EQ(s.action_count, 0);
  EXPECT_FLOAT_EQ(s.stick1_magnitude, 0.0f) << "a computer player's snapshot is cleared";
}

// With both bits set, holding 9 and 10 passes, 9 alone waits for the rest, and nothing held fails
// as missing. Adding 11 fails as a wrong action although both required ones are held.
TEST_F(TRACKER_TEST, HeldActionsPassOrFailTheGroup) {
  const ControlSnapshot required{0, 0, 0, 0, 2, {9, 10, 0}};
  MoveDrillGroup g{0, 0, MOVE_DRILL_BIT_ACTIONS_HELD | MOVE_DRILL_BIT_ACTIONS_MISSING, 0, 0};
  struct CASE {
    uint32_t held;
    int32_t result, code;
  };
  const CASE cases[] = {
      {(1u << 9) | (1u << 10), MOVE_DRILL_ADVANCED, -1},
      {1u << 9, MOVE_DRILL_PENDING, -1},
      {0, MOVE_DRILL_FAILED, MOVE_DRILL_FAIL_ACTIONS_MISSING},
      {(1u << 9) | (1u << 10) | (1u << 11), MOVE_DRILL_FAILED, MOVE_DRILL_FAIL_WRONG_ACTION},
  };
  for (const CASE& c : cases) {
    // A passing case moves group_index on and a failing one may leave state behind, so the attempt
    // starts afresh for each row.
    Player_ClearMoveDrillTracker();
    Run(&sequence_);
    Hold(c.held);
    // The failure code starts at -1 and must still be -1 after a pass or a wait; a fresh result
    // keeps the previous row's code out of this one.
    MoveDrillResult r{0, -1, {}, {}};
    EXPECT_EQ(Evaluate(g, &r, required), c.result) << "held " << c.held;
    EXPECT_EQ(r.failure_code, c.code);
  }
}

TEST_F(TRACKER_TEST, PassingAGroupAdvancesTheTrackerOrReportsTheLastGroup) {
  // Static storage lets the captureless lambda below write to it.
  static int32_t advanced_to;
  advanced_to = -1;
  MoveDrillTracker* k = Run(&sequence_);
  k->on_advance = [](int32_t group, MoveDrillResult*) { advanced_to = group; };
  // These three lines plant leftovers from the finished group, so the checks after the pass show
  // that advancing resets them.
  k->deviation_time = 0.5f;
  k->latched_fail_bits = 1u << 3;
  k->step_start = 8.0f;
  MoveDrillResult r{0, -1, {}, {}};
  // With no conditions and zero values there is nothing to wait for, so the group passes on the
  // first evaluation. The latched bit 3 does not stop it, unlike the latched bit 30 in the state
  // table below.
  const MoveDrillGroup empty{0, 0, 0, 0, 0};
  EXPECT_EQ(Evaluate(empty, &r), MOVE_DRILL_ADVANCED);
  EXPECT_EQ(advanced_to, 1);
  EXPECT_EQ(r.group_index, 1);
  EXPECT_EQ(k->group_index, 1);
  EXPECT_FLOAT_EQ(k->deviation_time, 0.0f);
  // The start moves from 8 to the clock's 10, so the next group's time counts from the moment of
  // the pass.
  EXPECT_FLOAT_EQ(k->step_start, 10.0f);
  EXPECT_EQ(k->latched_fail_bits, 0u);
  EXPECT_EQ(Evaluate(empty, &r, {}, 1), MOVE_DRILL_LAST_PASSED);
  EXPECT_EQ(k->group_index, 1) << "the last group does not advance";
}

// The required kind is value_b, 7. The first wrong kind, 5, is noted in achieved_bits and the
// group keeps waiting; the second, 6, finds that bit set and fails.
TEST_F(TRACKER_TEST, OneWrongActionKindIsForgivenOncePerGroupWithBit10) {
  // The other locomotion state is used because plain locomotion has its own rules for wrong kinds.
  actor_->anim_state->desc = &kLocomotionOther;
  const MoveDrillGroup g{0, 0, MOVE_DRILL_BIT_KIND | MOVE_DRILL_BIT_WRONG_KIND | MOVE_DRILL_BIT_FORGIVE_KIND, 0, 7};
  MoveDrillTracker* k = Run(&sequence_);
  MoveDrillResult r{0, -1, {}, {}};
  k->last_action_kind = 5;
  k->latched_action_a = 1;
  EXPECT_EQ(Evaluate(g, &r), MOVE_DRILL_PENDING);
  EXPECT_NE(k->achieved_bits & MOVE_DRILL_BIT_FORGIVE_KIND, 0u);
  // The forgiven action is wiped along with its latch. If the kind stayed, the next evaluation
  // would judge the same action again and fail it.
  EXPECT_EQ(k->last_action_kind, -1);
  EXPECT_EQ(k->latched_action_a, 0);
  k->last_action_kind = 6;
  EXPECT_EQ(Evaluate(g, &r), MOVE_DRILL_FAILED);
  EXPECT_EQ(r.failure_code, MOVE_DRILL_FAIL_WRONG_KIND);
  // Without bit 10 the first wrong kind fails.
  const MoveDrillGroup strict{0, 0, MOVE_DRILL_BIT_KIND | MOVE_DRILL_BIT_WRONG_KIND, 0, 7};
  Player_ClearMoveDrillTracker();
  Run(&sequence_)->last_action_kind = 5;
  EXPECT_EQ(Evaluate(strict, &r), MOVE_DRILL_FAILED);
  // The right kind passes.
  Player_ClearMoveDrillTracker();
  Run(&sequence_)->last_action_kind = 7;
  EXPECT_EQ(Evaluate(strict, &r), MOVE_DRILL_ADVANCED);
}

// Outside plain locomotion, kind 14 is compared as 13 and kind 19 as 18; in plain locomotion 14
// stays 14 and fails against 13. There kind 3 waits and kind 0 fails, while in the other
// locomotion state kind 0 waits. In a move state even the right kind, 7 against 7, fails for the
// state.
TEST_F(TRACKER_TEST, ActionKindsAreRewrittenOutsideTheLocomotionStateAndJudgedApartInIt) {
  struct CASE {
    const ANIM_STATE_DESC* desc;
    int32_t kind, value_b, result, code;
  };
  const CASE cases[] = {
      {&kLocomotionOther, 14, 13, MOVE_DRILL_ADVANCED, -1},  // 14 reads 13
      {&kLocomotionOther, 19, 18, MOVE_DRILL_ADVANCED, -1},  // 19 reads 18
      {&kLocomotion, 14, 13, MOVE_DRILL_FAILED, MOVE_DRILL_FAIL_WRONG_KIND},
      {&kLocomotion, 3, 7, MOVE_DRILL_PENDING, -1},  // kind 3 is never wrong in locomotion
      {&kLocomotion, 0, 7, MOVE_DRILL_FAILED, MOVE_DRILL_FAIL_WRONG_KIND},
      {&kLocomotionOther, 0, 7, MOVE_DRILL_PENDING, -1},  // kind 0 is wrong only in locomotion
      {&kMove16, 7, 7, MOVE_DRILL_FAILED, MOVE_DRILL_FAIL_WRONG_STATE},
  };
  const MoveDrillGroup base{0, 0, MOVE_DRILL_BIT_KIND | MOVE_DRILL_BIT_WRONG_KIND, 0, 0};
  for (const CASE& c : cases) {
    Player_ClearMoveDrillTracker();
    actor_->anim_state->desc = c.desc;
    Run(&sequence_)->last_action_kind = c.kind;
    // The conditions are shared; value_b, the kind to be matched, changes with the row.
    MoveDrillGroup g = base;
    g.value_b = c.value_b;
    MoveDrillResult r{0, -1, {}, {}};
    EXPECT_EQ(Evaluate(g, &r), c.result) << "state " << std::hex << c.desc->id << std::dec << " kind " << c.kind;
    EXPECT_EQ(r.failure_code, c.code);
  }
}

// One group condition and the world it meets: the evaluation's result and code.
struct STATE_CASE {
  const char* name;
  uint32_t conditions;
  int32_t value_a, value_b;
  std::function<void(GAME_ACTOR*)> set_up;
  int32_t result, code;
};

// Each row gives one actor one group and compares both the result and the failure code, so a
// failure for the wrong reason is caught too. The codes separate a wrong state from a wrong value
// inside the right state.
TEST_F(TRACKER_TEST, StateConditionsAchieveOrFailWithTheirCodes) {
  // The state pointer is captured by value because the returned lambda runs long after this helper
  // has returned.
  auto in = [](const ANIM_STATE_DESC* d) { return [d](GAME_ACTOR* a) { a->anim_state->desc = d; }; };
  // Some rows are best read in pairs. Button 0x2000 fails a group that forbids buttons, yet
  // satisfies both the team play and play state bits. Distance 304.8 meets the far bit and 152.4
  // is too close, but locomotion flag 0x08 passes the latter test at distance 0. With no condition
  // bits, the category is still compared: 0x05 is neither 0x16 nor 0x17, so the group fails.
  const STATE_CASE cases[] = {
      {"mask match", MOVE_DRILL_BIT_MASK | MOVE_DRILL_BIT_WRONG_MASK, 0, 0x3,
       [](GAME_ACTOR* a) {
         a->anim_state->desc = &kMove16;
         // The mask test needs one shared bit, not equality: 0x2 & 0x3 is 0x2, so it matches.
         Anim_MoveWords(a->anim_state)->move_mask_word = 0x2;
       },
       MOVE_DRILL_ADVANCED, -1},
      {"mask word excluded", MOVE_DRILL_BIT_MASK | MOVE_DRILL_BIT_WRONG_MASK, 0, 0x7f,
       [](GAME_ACTOR* a) {
         a->anim_state->desc = &kMove16;
         // 0x78 & 0x7f is not zero, so plain overlap would pass; the word 0x78 is ruled out before
         // that counts.
         Anim_MoveWords(a->anim_state)->move_mask_word = 0x78;
       },
       MOVE_DRILL_FAILED, MOVE_DRILL_FAIL_WRONG_MASK},
      {"mask in locomotion", MOVE_DRILL_BIT_WRONG_MASK, 0, 0x3, in(&kLocomotion), MOVE_DRILL_ADVANCED, -1},
      {"mask elsewhere", MOVE_DRILL_BIT_WRONG_MASK, 0, 0x3, in(&kOther05), MOVE_DRILL_FAILED,
       MOVE_DRILL_FAIL_WRONG_STATE},
      {"selector 5 needs both", MOVE_DRILL_BIT_SELECTOR | MOVE_DRILL_BIT_WRONG_SELECTOR, 0, 5,
       [](GAME_ACTOR* a) {
         a->anim_state->desc = &kSelector27;
         // Value 5 is met when both selector words are 5; with 5 and 4 the group fails.
         Anim_MoveWords(a->anim_state)->selector_words[0] = 5;
         Anim_MoveWords(a->anim_state)->selector_words[1] = 4;
       },
       MOVE_DRILL_FAILED, MOVE_DRILL_FAIL_WRONG_SELECTOR},
      {"selector 5 and 5", MOVE_DRILL_BIT_SELECTOR | MOVE_DRILL_BIT_WRONG_SELECTOR, 0, 5,
       [](GAME_ACTOR* a) {
         a->anim_state->desc = &kSelector27;
         Anim_MoveWords(a->anim_state)->selector_words[0] = 5;
         Anim_MoveWords(a->anim_state)->selector_words[1] = 5;
       },
       MOVE_DRILL_ADVANCED, -1},
      {"selector in locomotion has no match", MOVE_DRILL_BIT_SELECTOR, 0, 2, in(&kLocomotion), MOVE_DRILL_PENDING,
       -1},
      {"interaction match", MOVE_DRILL_BIT_INTERACTION | MOVE_DRILL_BIT_WRONG_INTERACTION, 3, 4,
       [](GAME_ACTOR* a) {
         a->anim_state->desc = &kInteraction24;
         // In state 0x24 the code is compared with value_b, here 4 against 4.
         Player_SetDrillInteractionCode(4);
       },
       MOVE_DRILL_ADVANCED, -1},
      {"interaction other code", MOVE_DRILL_BIT_WRONG_INTERACTION, 3, 4,
       [](GAME_ACTOR* a) {
         a->anim_state->desc = &kInteraction24;
         // 6 is neither value_a (3) nor value_b (4), so the wrong-interaction bit fails the group.
         Player_SetDrillInteractionCode(6);
       },
       MOVE_DRILL_FAILED, MOVE_DRILL_FAIL_WRONG_INTERACTION},
      {"interaction value A is allowed", MOVE_DRILL_BIT_WRONG_INTERACTION, 3, 4,
       [](GAME_ACTOR* a) {
         a->anim_state->desc = &kInteraction24;
         // Under the wrong-interaction bit value_a is accepted as well as value_b, so code 3 does
         // not fail.
         Player_SetDrillInteractionCode(3);
       },
       MOVE_DRILL_ADVANCED, -1},
      {"interaction outside 24/25", MOVE_DRILL_BIT_INTERACTION, 0, 0, in(&kLocomotion), MOVE_DRILL_FAILED,
       MOVE_DRILL_FAIL_WRONG_STATE},
      {"latch B for value 4", MOVE_DRILL_BIT_LATCHED, 0, 4,
       [](GAME_ACTOR* a) {
         a->anim_state->desc = &kInteraction24;
         // value_b picks which latch is read: for 4 it is latch B. The next row sets latch A
         // instead and keeps waiting.
         Player_GetMoveDrillTracker()->latched_action_b = 1;
       },
       MOVE_DRILL_ADVANCED, -1},
      {"latch A is not read for value 4", MOVE_DRILL_BIT_LATCHED, 0, 4,
       [](GAME_ACTOR* a) {
         a->anim_state->desc = &kInteraction24;
         Player_GetMoveDrillTracker()->latched_action_a = 1;
       },
       MOVE_DRILL_PENDING, -1},
      {"latch outside 24/25", MOVE_DRILL_BIT_LATCHED, 0, 0,
       [](GAME_ACTOR* a) {
         a->anim_state->desc = &kLocomotion;
         // The latch is set, so a pass would be possible if it alone counted; the state is checked
         // too, and locomotion fails the group.
         Player_GetMoveDrillTracker()->latched_action_a = 1;
       },
       MOVE_DRILL_FAILED, MOVE_DRILL_FAIL_WRONG_STATE},
      {"contact word", MOVE_DRILL_BIT_CONTACT, 0, 0,
       [](GAME_ACTOR* a) {
         a->anim_state->desc = &kSelector27;
         // The contact word passes in state 0x27, whereas state 0x30 is refused with a wrong-state
         // code.
         a->anim_state->contact_word = 1;
       },
       MOVE_DRILL_ADVANCED, -1},
      {"contact in 0x30", MOVE_DRILL_BIT_CONTACT, 0, 0, in(&kContact30), MOVE_DRILL_FAILED,
       MOVE_DRILL_FAIL_WRONG_STATE},
      {"requested move wrong", MOVE_DRILL_BIT_REQUESTED_MOVE, 0, 9,
       [](GAME_ACTOR* a) { a->controller->requested_move = 8; }, MOVE_DRILL_FAILED, MOVE_DRILL_FAIL_WRONG_ACTION},
      {"requested move right", MOVE_DRILL_BIT_REQUESTED_MOVE, 0, 9,
       [](GAME_ACTOR* a) { a->controller->requested_move = 9; }, MOVE_DRILL_ADVANCED, -1},
      {"no requested move waits", MOVE_DRILL_BIT_REQUESTED_MOVE, 0, 9, in(&kLocomotion), MOVE_DRILL_PENDING, -1},
      {"category by value B", MOVE_DRILL_BIT_CATEGORY, 0x16, 0x05, in(&kOther05), MOVE_DRILL_ADVANCED, -1},
      {"category by value A only", MOVE_DRILL_BIT_CATEGORY, 0x05, 0x16, in(&kOther05), MOVE_DRILL_PENDING, -1},
      {"category neither", 0, 0x16, 0x17, in(&kOther05), MOVE_DRILL_FAILED, MOVE_DRILL_FAIL_WRONG_STATE},
      {"latched failure", 0, 0, 0,
       [](GAME_ACTOR*) { Player_GetMoveDrillTracker()->latched_fail_bits = 1u << 30; }, MOVE_DRILL_FAILED,
       MOVE_DRILL_FAIL_LATCHED},
      {"flag 0x20 set forbidden", MOVE_DRILL_BIT_FLAG20_SET, 0, 0,
       [](GAME_ACTOR* a) { a->anim_state->flag_word1 |= 0x20u; }, MOVE_DRILL_FAILED, MOVE_DRILL_FAIL_FLAG_SET},
      {"flag 0x20 clear forbidden", MOVE_DRILL_BIT_FLAG20_CLEAR, 0, 0, in(&kLocomotion), MOVE_DRILL_FAILED,
       MOVE_DRILL_FAIL_FLAG_CLEAR},
      {"far enough", MOVE_DRILL_BIT_FAR, 0, 0, [](GAME_ACTOR* a) { a->physics->move_distance = 304.8f; },
       MOVE_DRILL_ADVANCED, -1},
      {"too close", MOVE_DRILL_BIT_TOO_CLOSE, 0, 0, [](GAME_ACTOR* a) { a->physics->move_distance = 152.4f; },
       MOVE_DRILL_FAILED, MOVE_DRILL_FAIL_TOO_CLOSE},
      {"too close in a free sub-mode", MOVE_DRILL_BIT_TOO_CLOSE, 0, 0,
       [](GAME_ACTOR* a) { a->anim_state->locomotion_mode_flags = 0x08; }, MOVE_DRILL_ADVANCED, -1},
      {"incomplete move in locomotion", MOVE_DRILL_BIT_LOCOMOTION_DONE | MOVE_DRILL_BIT_FAR, 0, 0, in(&kLocomotion),
       MOVE_DRILL_FAILED, MOVE_DRILL_FAIL_INCOMPLETE_MOVE},
      {"forbidden buttons", MOVE_DRILL_BIT_NO_BUTTONS, 0, 0, [](GAME_ACTOR* a) { a->controller->buttons = 0x2000; },
       MOVE_DRILL_FAILED, MOVE_DRILL_FAIL_WRONG_ACTION},
      {"button 0x40 missing", MOVE_DRILL_BIT_BUTTON_40, 0, 0, in(&kLocomotion), MOVE_DRILL_FAILED,
       MOVE_DRILL_FAIL_MISSING_SUPPORT},
      {"a directional move stands in for 0x40", MOVE_DRILL_BIT_BUTTON_40, 0, 0,
       [](GAME_ACTOR* a) { a->controller->requested_move = 16; }, MOVE_DRILL_ADVANCED, -1},
      {"no team play", MOVE_DRILL_BIT_TEAM_PLAY, 0, 0, in(&kLocomotion), MOVE_DRILL_FAILED,
       MOVE_DRILL_FAIL_MISSING_SUPPORT},
      {"a team-mate in 0x4c", MOVE_DRILL_BIT_TEAM_PLAY, 0, 0,
       [](GAME_ACTOR* a) { match_fixture::MATCH_TEST::Slot(a->team, 2)->anim_state->desc = &kState4c; },
       MOVE_DRILL_ADVANCED, -1},
      {"the half-court phase", MOVE_DRILL_BIT_TEAM_PLAY, 0, 0, [](GAME_ACTOR* a) { a->team->control->phase = 3; },
       MOVE_DRILL_ADVANCED, -1},
      {"button 0x2000 turns to bits 25 and 26", MOVE_DRILL_BIT_TEAM_PLAY | MOVE_DRILL_BIT_PLAY_STATE, 0, 0,
       [](GAME_ACTOR* a) { a->controller->buttons = 0x2000; }, MOVE_DRILL_ADVANCED, -1},
      {"play state missing", MOVE_DRILL_BIT_PLAY_STATE, 0, 0, in(&kLocomotion), MOVE_DRILL_FAILED,
       MOVE_DRILL_FAIL_MISSING_SUPPORT},
      {"play state 3", MOVE_DRILL_BIT_PLAY_STATE, 0, 0, [](GAME_ACTOR*) { Player_SetDrillPlayState(3); },
       MOVE_DRILL_ADVANCED, -1},
      {"button 0x80 missing", MOVE_DRILL_BIT_BUTTON_80, 0, 0, in(&kLocomotion), MOVE_DRILL_FAILED,
       MOVE_DRILL_FAIL_MISSING_SUPPORT},
  };
  for (const STATE_CASE& c : cases) {
    // This also puts the drill play state back to 0, which the play state rows depend on.
    Player_ClearMoveDrillTracker();
    *actor_->anim_state = ANIM_STATE{};
    // Must follow the reset above, which overwrites desc along with the rest of the state.
    actor_->anim_state->desc = &kLocomotion;
    actor_->physics->move_distance = 0.0f;
    *actor_->controller = ACTOR_CONTROLLER{};
    // A team-mate left in state 0x4c by an earlier row would satisfy the team play bit in later
    // ones, so the others' states are emptied.
    for (GAME_ACTOR* p = Home()->first_player; p; p = Actor_GetNextTeammate(p))
      if (p != actor_) p->anim_state->desc = nullptr;
    // Phase 3 also satisfies the team play bit and belongs to the team, not the actor, so the
    // resets above do not reach it.
    Home()->control->phase = 0;
    Run(&sequence_);
    // Runs after the clear and Run because some rows write latches straight into the tracker, and
    // an earlier call would lose them.
    c.set_up(actor_);
    const MoveDrillGroup g{0, 0, c.conditions, c.value_a, c.value_b};
    MoveDrillResult r{0, -1, {}, {}};
    EXPECT_EQ(Evaluate(g, &r), c.result) << c.name;
    EXPECT_EQ(r.failure_code, c.code) << c.name;
  }
  Home()->control->phase = 0;
}

// Ball states 3 and 9 pass with no holder. In state 1 the actor must hold the ball: not holding it
// fails as no ball, holding it in a move state waits, and holding it in locomotion fails for the
// state.
TEST_F(TRACKER_TEST, TheBallConditionReadsTheBallStateAndTheHolder) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  const MoveDrillGroup g{0, 0, MOVE_DRILL_BIT_BALL, 0, 0};
  struct CASE {
    int32_t state;
    bool holds;
    const ANIM_STATE_DESC* desc;
    int32_t result, code;
  };
  const CASE cases[] = {
      {3, false, &kLocomotion, MOVE_DRILL_ADVANCED, -1},  {9, false, &kLocomotion, MOVE_DRILL_ADVANCED, -1},
      {1, false, &kMove16, MOVE_DRILL_FAILED, MOVE_DRILL_FAIL_NO_BALL},
      {1, true, &kMove16, MOVE_DRILL_PENDING, -1},
      {1, true, &kLocomotion, MOVE_DRILL_FAILED, MOVE_DRILL_FAIL_WRONG_STATE},  // holding outside the contact set
      {4, true, &kContact30, MOVE_DRILL_FAILED, MOVE_DRILL_FAIL_WRONG_STATE},
  };
  for (const CASE& c : cases) {
    Player_ClearMoveDrillTracker();
    Run(&sequence_);
    Ball_SetHolder(ball, c.holds ? actor_ : nullptr);
    // Written after the holder is set, so the row's own state is what the evaluation reads.
    ball->state = c.state;
    actor_->anim_state->desc = c.desc;
    MoveDrillResult r{0, -1, {}, {}};
    EXPECT_EQ(Evaluate(g, &r), c.result) << "ball state " << c.state << " held " << c.holds;
    EXPECT_EQ(r.failure_code, c.code);
  }
  Ball_SetHolder(ball, nullptr);
}

TEST_F(TRACKER_TEST, StickDeviationAccumulatesOverFramesAgainstTheGroupTime) {
  // One 1-second step; a quarter turn off counts 1 per second.
  const ControlSnapshot required{1.0f, 0, 0, 0, 0, {}};
  records_[0].sticks[0].magnitude = 1.0f;
  // A quarter turn away from the required angle 0 gives the full deviation of 1.0.
  records_[0].sticks[0].angle = 0x4000;
  // Bit 13 keeps the group pending (nothing has moved).
  const MoveDrillGroup g{0, 0, MOVE_DRILL_BIT_DEVIATION | MOVE_DRILL_BIT_FAR, 0, 0};
  MoveDrillTracker* k = Run(&sequence_);
  // An evaluation adds the deviation times the last frame's length, here 1.0 x 0.5 = 0.5. Stepping
  // the clock is therefore needed; moving step_start alone would add nothing.
  GameTimer_StepRoot(0.5f);
  MoveDrillResult r{0, -1, {}, {}};
  // 10.5 s: 0.5 s of deviation against a group of 1 s.
  EXPECT_EQ(Evaluate(g, &r, required), MOVE_DRILL_PENDING);
  EXPECT_FLOAT_EQ(k->deviation_time, 0.5f);
  GameTimer_StepRoot(0.5f);
  // The second frame brings the total to 1.0, which reaches the group's 1 s and fails it.
  EXPECT_EQ(Evaluate(g, &r, required), MOVE_DRILL_FAILED);
  EXPECT_EQ(r.failure_code, MOVE_DRILL_FAIL_DEVIATION);
  // Bit 2: steady control for the whole group time passes.
  Player_ClearMoveDrillTracker();
  records_[0].sticks[0].angle = 0;
  k = Run(&sequence_);
  // The clock now reads 11, so 2 s have elapsed with the stick on target, more than the 1 s the
  // group lasts.
  k->step_start = 9.0f;
  const MoveDrillGroup steady{0, 0, MOVE_DRILL_BIT_STEADY, 0, 0};
  EXPECT_EQ(Evaluate(steady, &r, required), MOVE_DRILL_ADVANCED);
  GameTimer_StepRoot(0.0f);
}

TEST_F(TRACKER_TEST, TrackingFollowsAPassToAUsersReceiverAndMeetsBit17) {
  GAME_ACTOR* receiver = Slot(Home(), 2);
  GAME_ACTOR* computer = Slot(Home(), 3);
  receiver->anim_state->desc = &kLocomotion;
  MoveDrillTracker* k = Run(&sequence_);
  // This receiver has been given no user slot, so it counts as a computer player and the actor
  // keeps the drill.
  Player_HandOverDrillActor(actor_, computer);
  EXPECT_EQ(k->actor, actor_) << "a computer receiver does not take the drill";
  receiver->controller->user_slot = 1;
  // Bit 3 of assist_flags blocks the hand-over even though the receiver now belongs to a user.
  receiver->controller->assist_flags = 1u << 3;
  Player_HandOverDrillActor(actor_, receiver);
  EXPECT_EQ(k->actor, actor_) << "an assisted receiver does not take the drill";
  receiver->controller->assist_flags = 0;
  Player_HandOverDrillActor(receiver, actor_);  // the arguments in either order
  EXPECT_EQ(k->actor, receiver);
  // This mark is what the handed-over condition reads below; comparing the actors would not be
  // enough once the drill has moved.
  EXPECT_EQ(k->handed_over, 1);
  EXPECT_EQ(Player_IsDrillSequenceActor(receiver), 1);
  EXPECT_EQ(Player_IsDrillSequenceActor(actor_), 0);
  const MoveDrillGroup g{0, 0, MOVE_DRILL_BIT_HANDED_OVER, 0, 0};
  MoveDrillResult r{0, -1, {}, {}};
  // Called directly because Evaluate passes actor_, and the tracked actor is now the receiver.
  EXPECT_EQ(Player_EvaluateDrillGroup(receiver, &sequence_, &g, &r.required, 0, &r, 0), MOVE_DRILL_ADVANCED);
  // Nothing moves while the tracker is only armed.
  Player_ClearMoveDrillTracker();
  Run(&sequence_, MOVE_DRILL_MODE_ARMED);
  // The receiver still has a user slot and no assist flags, so the armed mode is the one thing
  // that holds the drill on the old actor.
  Player_HandOverDrillActor(actor_, receiver);
  EXPECT_EQ(Player_GetMoveDrillTracker()->actor, actor_);
}

// By default a failure in group 0 starts again, while a later failure or a success ends the drill.
// The flags can extend restarting to both, but preconditions in the same word must also pass, and
// free mode ends even with the failure flag set.
TEST_F(TRACKER_TEST, FinishingRestartsOrSwitchesTheTrackerOff) {
  struct CASE {
    const char* name;
    uint32_t flags;
    int32_t mode, group, success;
    uint32_t state_flags;
    int32_t restarted;
  };
  const CASE cases[] = {
      {"a failure in group 0 restarts", 0, MOVE_DRILL_MODE_FIXED, 0, 0, 0, 1},
      {"a later failure stops", 0, MOVE_DRILL_MODE_FIXED, 1, 0, 0, 0},
      {"bit 4 restarts a later failure", MOVE_DRILL_RESTART_ON_FAILURE, MOVE_DRILL_MODE_FIXED, 1, 0, 0, 1},
      {"a success stops", 0, MOVE_DRILL_MODE_FIXED, 1, 1, 0, 0},
      {"bit 3 restarts a success", MOVE_DRILL_RESTART_ON_SUCCESS, MOVE_DRILL_MODE_FIXED, 1, 1, 0, 1},
      {"preconditions hold the restart", 0x1u, MOVE_DRILL_MODE_FIXED, 0, 0, 0x200000u, 0},
      {"preconditions met", 0x1u, MOVE_DRILL_MODE_FIXED, 0, 0, 0, 1},
      {"free choice never restarts", MOVE_DRILL_RESTART_ON_FAILURE, MOVE_DRILL_MODE_FREE, 0, 0, 0, 0},
  };
  for (const CASE& c : cases) {
    Player_ClearMoveDrillTracker();
    // One flags word carries the restart bits and the precondition mask. With 0x1 the restart
    // needs state flag 0x200000 clear, so that row ends the drill instead of waiting for the flag
    // to drop.
    MoveDrillSequence s{steps_, groups_, c.flags};
    MoveDrillTracker* k = Run(&s, c.mode);
    k->group_index = c.group;
    // Leftovers planted so that a restart has something to reset: the start must become 10 and the
    // bits, time and group 0.
    k->step_start = 3.0f;
    k->achieved_bits = 0x5;
    k->deviation_time = 0.25f;
    actor_->anim_state->flag_word1 = c.state_flags;
    MoveDrillResult r{c.group, 3, {}, {}};
    Player_FinishDrillAttempt(&r, c.success);
    if (c.restarted) {
      EXPECT_EQ(k->mode, c.mode) << c.name;
      EXPECT_EQ(k->group_index, 0) << c.name;
      EXPECT_EQ(k->achieved_bits, 0u) << c.name;
      EXPECT_FLOAT_EQ(k->deviation_time, 0.0f) << c.name;
      EXPECT_FLOAT_EQ(k->step_start, 10.0f) << c.name;
      EXPECT_EQ(k->actor, actor_) << c.name;
    } else {
      // Stopping also drops the actor and sequence pointers, so the tracker keeps no hold on
      // objects it no longer follows.
      EXPECT_EQ(k->mode, MOVE_DRILL_MODE_OFF) << c.name;
      EXPECT_EQ(k->actor, nullptr) << c.name;
      EXPECT_EQ(k->sequence, nullptr) << c.name;
      EXPECT_EQ(Player_IsDrillActive(), 0) << c.name;
    }
  }
}

// The callback runs after the default choice is made and before it is carried out. It gets that
// choice through a pointer it may change, and its return value becomes the result of
// Player_FinishDrillAttempt.
TEST_F(TRACKER_TEST, TheEndCallbackSeesTheOutcomeAndMayOverrideTheRestart) {
  struct HEARD {
    int32_t success, restart;
  };
  static HEARD heard;
  MoveDrillTracker* k = Run(&sequence_);
  k->group_index = 1;
  k->on_end = [](int32_t success, int32_t* restart, MoveDrillResult*) {
    // Copies the default before the next line overwrites it. A failure in group 1 without restart
    // flags gives 0.
    heard = {success, *restart};
    *restart = 1;
    return 42;
  };
  MoveDrillResult r{1, 3, {}, {}};
  EXPECT_EQ(Player_FinishDrillAttempt(&r, 0), 42);
  EXPECT_EQ(heard.success, 0);
  EXPECT_EQ(heard.restart, 0);
  EXPECT_EQ(k->mode, MOVE_DRILL_MODE_FIXED) << "the callback asked for a restart";
  EXPECT_EQ(k->group_index, 0);
}

// Mask bits are rules, not flags to compare directly. 0x1 wants 0x200000 clear, 0x2 wants 0x40 set
// without 0x20, 0x20 wants 0x400000, 0x40 wants 0x800000, and 0x80 takes either of those two. With
// mask 0x21 and flags 0x600000, rule 0x20 passes but rule 0x1 fails, so the answer is 0. Bits 3
// and 4 are the restart flags of the same word and must be ignored here.
TEST_F(TRACKER_TEST, PreconditionsTestTheStateFlags) {
  struct CASE {
    uint32_t mask, flags;
    int32_t passes;
  };
  const CASE cases[] = {
      {0, 0xffffffffu, 1},          {0x8000u, 0, 0},
      {0x1u, 0, 1},                 {0x1u, 0x200000u, 0},
      {0x2u, 0x40u, 1},             {0x2u, 0x60u, 0},            {0x2u, 0, 0},
      {0x4u, 0x40u, 1},             {0x4u, 0x20u, 0},            {0x4u, 0x200000u, 0},
      {0x20u, 0x400000u, 1},        {0x20u, 0x800000u, 0},
      {0x40u, 0x800000u, 1},        {0x40u, 0x400000u, 0},
      {0x80u, 0x400000u, 1},        {0x80u, 0x800000u, 1},       {0x80u, 0, 0},
      {0x21u, 0x400000u, 1},        {0x21u, 0x600000u, 0},       // every listed bit must pass
      {0x10u | 0x8u | 0x4000u, 0, 1},  // bits that are not preconditions
  };
  for (const CASE& c : cases) {
    actor_->anim_state->flag_word1 = c.flags;
    EXPECT_EQ(Player_TestDrillPreconditions(actor_, c.mask), c.passes)
        << std::hex << "mask " << c.mask << " flags " << c.flags;
  }
}

TEST_F(TRACKER_TEST, ADrillThatStopsOnTheBallContinuesOnlyWhileAnotherPlayerHoldsIt) {
  MoveDrillSequence stop{steps_, groups_, MOVE_DRILL_STOP_ON_BALL};
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, nullptr);
  // Without the stop flag the holder does not matter.
  EXPECT_EQ(Player_CanContinueDrill(&sequence_, actor_), 1);
  EXPECT_EQ(Player_CanContinueDrill(&stop, actor_), 0) << "nobody holds the ball";
  Ball_SetHolder(ball, actor_);
  EXPECT_EQ(Player_CanContinueDrill(&stop, actor_), 0);
  Ball_SetHolder(ball, Slot(Home(), 2));
  // With the flag set, a holder other than the drill's actor lets it go on; no holder, or the
  // actor itself, stops it.
  EXPECT_EQ(Player_CanContinueDrill(&stop, actor_), 1);
  Ball_SetHolder(ball, nullptr);
}

// An armed tracker counts as active but names no actor in either role. In free mode the actor is
// the free-form one and not the sequence one, so callers must pick the query that fits the mode.
TEST_F(TRACKER_TEST, TheQueriesNameTheTrackedActorByMode) {
  EXPECT_EQ(Player_IsDrillActive(), 0);
  MoveDrillTracker* k = Run(&sequence_, MOVE_DRILL_MODE_ARMED);
  EXPECT_EQ(Player_IsDrillActive(), 1);
  EXPECT_EQ(Player_IsDrillSequenceActor(actor_), 0);
  EXPECT_EQ(Player_IsDrillFreeFormActor(actor_), 0);
  k->mode = MOVE_DRILL_MODE_FREE;
  EXPECT_EQ(Player_IsDrillFreeFormActor(actor_), 1);
  EXPECT_EQ(Player_IsDrillSequenceActor(actor_), 0);
  EXPECT_EQ(Player_IsDrillFreeFormActor(nullptr), 0);
  EXPECT_EQ(Player_IsDrillFreeFormActor(Slot(Home(), 2)), 0);
  // The latch: only a flagged event of type 1 or 3 on the tracked actor.
  EXPECT_EQ(Player_LatchDrillEvent(1, actor_, 2), 2);
  EXPECT_EQ(k->latched_action_a, 0);
  // The type is right but the event flag is 0, so nothing is latched; the next call fails on the
  // actor instead.
  EXPECT_EQ(Player_LatchDrillEvent(0, actor_, 3), 3);
  EXPECT_EQ(Player_LatchDrillEvent(1, Slot(Home(), 2), 3), 3);
  EXPECT_EQ(k->latched_action_a, 0);
  EXPECT_EQ(Player_LatchDrillEvent(1, actor_, 3), 3);
  EXPECT_EQ(k->latched_action_a, 1);
  // The game start's clear switches everything off.
  Player_SetDrillPlayState(3);
  Player_ClearMoveDrillTracker();
  EXPECT_EQ(Player_IsDrillActive(), 0);
  EXPECT_EQ(Player_GetDrillPlayState(), 0);
}

// Magnitudes blend linearly and the angle follows the shorter way round. From 0x7000 to -0x7000
// that is 0x2000 through the half turn, so the midpoint is 0x8000, stored as -0x8000. A stick with
// magnitude 0 has no direction, so the other side's angle is used whole: 0 to 1.0 at a quarter of
// the time gives 0.25 with angle 0x3000.
TEST_F(TRACKER_TEST, SticksBlendAlongTheShortTurnAndWeightsLinearly) {
  struct CASE {
    float m_from;
    int32_t a_from;
    float m_to;
    int32_t a_to;
    float duration, elapsed;
    float m;
    int32_t a;
  };
  const CASE cases[] = {
      {1.0f, 0x1000, 0.5f, 0x3000, 1.0f, 0.5f, 0.75f, 0x2000},
      {1.0f, 0x7000, 1.0f, -0x7000, 1.0f, 0.5f, 1.0f, -0x8000},  // across the half turn
      {1.0f, 0x1000, 1.0f, 0x3000, 1.0f, 5.0f, 1.0f, 0x3000},    // clamped to the end
      {1.0f, 0x1000, 1.0f, 0x3000, 1.0f, -1.0f, 1.0f, 0x1000},   // not started yet
      {0.0f, 0x1000, 1.0f, 0x3000, 1.0f, 0.25f, 0.25f, 0x3000},  // only `to` has weight
      {1.0f, 0x1000, 0.0f, 0x3000, 1.0f, 0.25f, 0.75f, 0x1000},  // only `from` has weight
      {0.0f, 0x1000, 0.0f, 0x3000, 1.0f, 0.25f, 0.0f, 0},
      {1.0f, 0x1000, 0.5f, 0x3000, 0.0f, 0.5f, 1.0f, 0x1000},  // no duration: a copy of `from`
  };
  for (const CASE& c : cases) {
    const ControlSnapshot from{c.m_from, c.a_from, 0, 0, 0, {}};
    const ControlSnapshot to{c.m_to, c.a_to, 0, 0, 0, {}};
    // Filled with 9s and a count of 2, so fields that must be written and the actions that must be
    // left alone can be told apart.
    ControlSnapshot out{9.0f, 9, 9.0f, 9, 2, {9, 9, 9}};
    // The last argument is the start time, so the elapsed time is taken from the clock at 10; an
    // elapsed -1 means a start at 11.
    Player_BlendSnapshotSticks(&from, &to, &out, c.duration, 10.0f - c.elapsed);
    EXPECT_FLOAT_EQ(out.stick1_magnitude, c.m) << c.a_from << " -> " << c.a_to << " at " << c.elapsed;
    EXPECT_EQ(out.stick1_angle, c.a) << c.a_from << " -> " << c.a_to << " at " << c.elapsed;
    EXPECT_EQ(out.action_count, 2) << "the actions are not written";
  }
}

TEST_F(TRACKER_TEST, ThePromptMatchIsRelativeToTheUsersBaseAngle) {
  static KZUSER_INPUT_SERVICES services{};
  // A fixed heading makes the base angle known: the required 0x3000 becomes 0x3000 - 0x1000 =
  // 0x2000 in the prompt.
  services.slot_camera_heading = [](int32_t) { return 0x1000; };
  Controller_SetUserInputServices(&services);
  map_[20] = 9;   // game action 20 is held with action bit 9
  map_[21] = 12;  // 21 with bit 12
  // Listed in the opposite order to the required actions: the match goes through the bindings, not
  // the position.
  static constexpr int32_t kInputs[] = {21, 20};
  const DrillPromptRow rows[] = {{0, nullptr}, {2, kInputs}};
  const ControlSnapshot required{1.0f, 0x3000, 0.0f, 0, 2, {9, 10, 0}};
  // The angle is off by 8010 units, about 44 degrees and the largest difference that matches; 8011
  // below does not. The second stick is a quarter turn off but nearly idle, so its angle is not
  // held against it.
  const ControlSnapshot near{0.95f, 0x3000 + 8010, 0.05f, 0x4000, 0, {}};
  DrillPromptMatch m{};
  EXPECT_EQ(Player_BuildDrillPromptMatch(rows, 1, actor_, &near, &required, &m), 2);
  EXPECT_EQ(m.required.stick1_angle, 0x2000);
  EXPECT_EQ(m.stick1_match, 1);
  EXPECT_EQ(m.stick2_match, 1) << "an idle stick matches by weight";
  // The snapshot holds no actions, so this match comes from the row: input 20 is bound to bit 9,
  // the first required action.
  EXPECT_EQ(m.action_match[0], 1);
  EXPECT_EQ(m.action_match[1], 0) << "no input of the row binds action bit 10";
  const ControlSnapshot off{0.95f, 0x3000 + 8011, 0.0f, 0, 0, {}};
  Player_BuildDrillPromptMatch(rows, 1, actor_, &off, &required, &m);
  EXPECT_EQ(m.stick1_match, 0);
  // The angle is exact, so the failure comes from the magnitude: 0.85 against 1.0 is too weak
  // where 0.95 was enough.
  const ControlSnapshot weak{0.85f, 0x3000, 0.0f, 0, 0, {}};
  Player_BuildDrillPromptMatch(rows, 0, actor_, &weak, &required, &m);
  EXPECT_EQ(m.stick1_match, 0);
  // Row 0 lists no inputs, so action 9 has no binding to match.
  EXPECT_EQ(m.action_match[0], 0);
  // All matched: the same relative copy, every flag of a required action set.
  EXPECT_EQ(Player_BuildDrillPromptAllMatched(&m, &required), 2);
  EXPECT_EQ(m.required.stick1_angle, 0x2000);
  // Two sticks and the two required actions make 4; the third action flag stays 0 because just two
  // actions are required.
  EXPECT_EQ(m.stick1_match + m.stick2_match + m.action_match[0] + m.action_match[1] + m.action_match[2], 4);
  // No prompt for a computer player.
  actor_->controller->user_slot = -1;
  DrillPromptMatch untouched{};
  // A marker value, so that a write to the match before the early return would be seen.
  untouched.stick1_match = 7;
  EXPECT_EQ(Player_BuildDrillPromptMatch(rows, 1, actor_, &near, &required, &untouched), 0);
  EXPECT_EQ(untouched.stick1_match, 7);
  // Withdraws the fixed camera heading, which would otherwise turn the angles of later tests.
  Controller_SetUserInputServices(nullptr);
}

}  // namespace move_drill_tracker_test
