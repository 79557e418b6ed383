/*
 * Checks how a pass is classed, graded and possibly turned into a miss, and how fast it flies.
 * Decisions are built from two court points plus flags; the class tests compare which rule wins,
 * and the grading tests push the pass slider to its ends so that a random roll has a known result.
 * Counting random draws also fixes the order and number of rolls taken. The speed test needs no
 * actors and works from plain numbers.
 */
#include "gameplay/teamai/passes/pass_outcome.h"

#include <gtest/gtest.h>

#include "tests/gameplay/teamai/passes/move_decision_fixture.h"

namespace pass_outcome_test {

using move_decision_fixture::MOVE_DECISION_TEST;

class PASS_OUTCOME_TEST : public MOVE_DECISION_TEST {
 protected:
  GAME_ACTOR* passer() { return Slot(Home(), 1); }
  GAME_ACTOR* mate() { return Slot(Home(), 2); }
  GAME_ACTOR* opponent() { return Slot(Away(), 1); }
  // A pass across the court 874 cm out from the basket, both ends 609.6 to
  // 975.36 cm from it: class 16 (a graded class) up to 864 cm.
  static MOVE_DECISION Across(float length, int32_t kind = 0, float cover = 1.0f) {
    // The ends lie evenly on both sides of the middle. At 600 cm each is 300 cm to the side, so
    // sqrt(300² + 874²) = 924 cm from the basket; at 800 cm it is 961 cm, still inside the band.
    return Pass(-length / 2.0f, 400.0f, length / 2.0f, 400.0f, kind, 1.0f, cover);
  }
  const uint32_t none_[2] = {0u, 0u};
};

TEST_F(PASS_OUTCOME_TEST, ClassesFollowTheTestOrder) {
  struct CASE {
    const char* name;
    float from_z, to_z;
    uint32_t flags, pass_flag;
    bool to_opponent;
    int32_t expected;
  };
  // The same points return under different flags to show which test comes first. The 1600 cm pass
  // stays 13 despite pass flag 0x20, while the 1100 cm one becomes 3, so that flag is tested
  // between the two length tests. In the "nothing" case one end is 974 cm out but the other 1274
  // cm, and one end in the band is not enough for class 16.
  const CASE cases[] = {
      {"1600 cm is long", -800.0f, 800.0f, 0u, 0u, false, 13},
      {"a special play between team-mates", -800.0f, 800.0f, SITUATION_FLAG_SPECIAL_PLAY, 0u, false, 1},
      {"a special play to an opponent stays long", -800.0f, 800.0f, SITUATION_FLAG_SPECIAL_PLAY, 0u, true, 13},
      {"the long test goes before the pass flags", -800.0f, 800.0f, 0u, 0x20u, false, 13},
      {"1100 cm with pass flag 0x20", -600.0f, 500.0f, 0u, 0x20u, false, 3},
      {"1100 cm without flags is long by the second test", -600.0f, 500.0f, 0u, 0u, false, 13},
      {"bit 0x40 without 0x100", 0.0f, 300.0f, 0x40u, 0u, false, 5},
      {"bit 0x80 with 0x100", 0.0f, 300.0f, 0x180u, 0u, false, 4},
      {"pass flag 0x100", 0.0f, 300.0f, 0u, 0x100u, false, 7},
      {"the state-0x4c word", 0.0f, 300.0f, SITUATION_FLAG_STATE_4C, 0u, false, 14},
      {"pass flag 0x8000", 0.0f, 300.0f, 0u, 0x8000u, false, 2},
      {"nothing", 0.0f, 300.0f, 0u, 0u, false, 0},
      {"both ends 609.6 to 975.36 cm out", 400.0f, 500.0f, 0u, 0u, false, 16},
  };
  for (const CASE& c : cases) {
    MOVE_DECISION d = Pass(0.0f, c.from_z, 0.0f, c.to_z);
    // Situation flags go into the decision; pass flags travel separately in a two-word array whose
    // second word stays 0 here.
    d.flags = c.flags;
    const uint32_t flags[2] = {c.pass_flag, 0u};
    EXPECT_EQ(TeamAI_GetPassClass(&d, passer(), c.to_opponent ? opponent() : mate(), flags), c.expected) << c.name;
  }
}

TEST_F(PASS_OUTCOME_TEST, ThresholdsAreRaisedOneStepAboveTheRunningSums) {
  // The running sums are 0.25, 0.5 and 0.75, and the grade is how many of them the roll exceeds:
  // 0.6 exceeds two. These values are exact in binary, so the equal cases really test equality.
  const float quarter[3] = {0.25f, 0.25f, 0.25f};
  EXPECT_EQ(TeamAI_PickGrade(quarter, 0.6f), 2);
  EXPECT_EQ(TeamAI_PickGrade(quarter, 0.75f), 2) << "0.75 is not above the raised 0.75";
  EXPECT_EQ(TeamAI_PickGrade(quarter, 0.76f), 3);
  EXPECT_EQ(TeamAI_PickGrade(quarter, 0.25f), 0);
}

// A slider of -1 lifts every roll above the thresholds (grade 3 before the
// adjustments); +1 sinks it to grade 0.
TEST_F(PASS_OUTCOME_TEST, SliderAndAdjustmentsSetTheGrade) {
  struct CASE {
    const char* name;
    float slider;
    int32_t kind, approach;
    float length;
    int32_t expected;
  };
  // From grade 3, option kind 3 leads to 1 and an attack approach at 400 cm to 2, while the same
  // approach at 500 cm changes nothing.
  const CASE cases[] = {
      {"slider -1", -1.0f, 0, 0, 600.0f, 3},
      {"slider +1", 1.0f, 0, 0, 600.0f, 0},
      {"an option of kind 3", -1.0f, 3, 0, 600.0f, 1},
      {"an attack approach at 400 cm", -1.0f, 0, 2, 400.0f, 2},
      {"an attack approach at 500 cm", -1.0f, 0, 2, 500.0f, 3},
  };
  for (const CASE& c : cases) {
    // The slider has to be set before grading, because the roll is judged against it.
    SetPassSlider(c.slider);
    MOVE_DECISION d = Across(c.length, c.kind);
    d.approach = c.approach;
    TeamAI_GradePass(&d, passer(), mate(), none_);
    EXPECT_EQ(d.grade, c.expected) << c.name;
    // Comparing the two conditions checks both directions: grade 0 must also leave the variant at
    // 0.
    EXPECT_EQ(d.variant != 0, d.grade != 0) << c.name << ": a graded pass gets a variant";
  }
}

TEST_F(PASS_OUTCOME_TEST, RollTakesItsDrawsInOrderAndTheSureMissEndsAtGradeThree) {
  SetPassSlider(1.0f);
  MOVE_DECISION d = Across(600.0f);
  EXPECT_EQ(CountDraws([&] { TeamAI_GradePass(&d, passer(), mate(), none_); }), 1) << "grade 0: the roll only";
  SetPassSlider(-1.0f);
  // Rebuilt before each count, since grading writes its result into the decision.
  d = Across(600.0f);
  EXPECT_EQ(CountDraws([&] { TeamAI_GradePass(&d, passer(), mate(), none_); }), 2) << "the roll and the variant";
  // Grade 3 by the roll: roll, variant, miss distance.
  d = Across(600.0f);
  EXPECT_EQ(CountDraws([&] { EXPECT_EQ(TeamAI_RollPassOutcome(passer(), mate(), &d, none_), 1); }), 3);
  EXPECT_TRUE(d.flags & SITUATION_FLAG_PASS_MISSED);
  EXPECT_GE(d.miss_distance, 18.0f);
  EXPECT_LE(d.miss_distance, 23.0f);
  // Request 0x10: grade 0 by the roll, then the two variant bits and the miss.
  SetPassSlider(1.0f);
  d = Across(600.0f);
  d.request_flags = SITUATION_REQUEST_SURE_MISS;
  EXPECT_EQ(CountDraws([&] { EXPECT_EQ(TeamAI_RollPassOutcome(passer(), mate(), &d, none_), 1); }), 3);
  // The slider alone would have left grade 0, so the 3 comes from the request.
  EXPECT_EQ(d.grade, 3);
  // Two random bits give four values, here 1 to 4; 0 would mean no variant.
  EXPECT_GE(d.variant, 1);
  EXPECT_LE(d.variant, 4);
  // Outside the gate (option kind 4) the grade stays.
  d = Across(600.0f, 4);
  // A preset of 2 differs from the 0 and 3 seen above, so an unwanted regrade would show. No draw
  // may be taken either.
  d.grade = 2;
  EXPECT_EQ(CountDraws([&] { EXPECT_EQ(TeamAI_RollPassOutcome(passer(), mate(), &d, none_), 0); }), 0);
  EXPECT_EQ(d.grade, 2);
}

TEST_F(PASS_OUTCOME_TEST, GradesVaryWithTheDefaultSliders) {
  SetPassSlider(0.0f);
  // Indexed directly by grade, which therefore has to stay within 0 to 3.
  int32_t seen[4] = {};
  for (int32_t i = 0; i < 400; ++i) {
    // Cover is lowered to 0.3, where the other grading tests keep 1.
    MOVE_DECISION d = Across(800.0f, 0, 0.3f);
    TeamAI_GradePass(&d, passer(), mate(), none_);
    ++seen[d.grade];
  }
  // The slider no longer decides the roll, so the test compares counts over 400 passes instead of
  // expecting an exact grade.
  EXPECT_GT(seen[0], seen[3]);
  EXPECT_GT(seen[1] + seen[2] + seen[3], 0) << "some passes go wrong";
}

TEST(PASS_SPEED, TablesFlagsAndCaps) {
  struct CASE {
    const char* name;
    int32_t kind;
    float distance;
    uint32_t pass_flags, kind_flags, caps;
    int32_t reduced;
    float expected;
  };
  // The capped rows repeat a distance or exceed the limit on purpose: kind 1 at 600 cm drops from
  // 1078.16 to 1066.8. With both request bits set the result is 1371.6, so the lower cap is not
  // applied on top.
  const CASE cases[] = {
      {"kind 1 at 600 cm", 1, 600.0f, 0u, 0u, 0u, 0, 1078.16f},
      {"kind 1 at 600 cm capped by 0x8000", 1, 600.0f, 0u, 0u, SITUATION_REQUEST_CAP_1066, 0, 1066.8f},
      {"0x4000 goes before 0x8000", 0, 2999.23f, 0u, 0u, SITUATION_REQUEST_4000 | SITUATION_REQUEST_CAP_1066, 0,
       1371.6f},
      {"kind 0 at 213.36 cm", 0, 213.36f, 0u, 0u, 0u, 0, 1005.84f},
      {"the fast kind-0 table", 0, 213.36f, 0u, SITUATION_FLAG_FAST_RUN, 0u, 0, 1197.86f},
      {"kind 2 with pass flag 0x1", 2, 213.36f, 0x1u, 0u, 0u, 0, 1005.84f},
      {"kind 2 reduced", 2, 213.36f, 0u, 0u, 0u, 1, 908.3f * 0.9f},
      {"pass flag 0x400", 3, 800.0f, 0x400u, 0u, 0u, 0, 500.0f},
      {"pass flag 0x10000 replaces the speed", 0, 914.4f, 0x10000u, 0u, 0u, 0, 1280.16f},
  };
  for (const CASE& c : cases)
    EXPECT_NEAR(TeamAI_GetPassSpeed(c.kind, c.distance, c.pass_flags, c.kind_flags, c.reduced, c.caps), c.expected,
                0.01f)
        << c.name;
  // The option word outlives the call and this test has no fixture to restore it, so it is set
  // back to 0 at the end. Kind 0 at 213.36 cm now falls from 1005.84 to 944.88.
  TeamAI_SetGameplayOptionWord(0x10u);
  EXPECT_NEAR(TeamAI_GetPassSpeed(0, 213.36f, 0u, 0u, 0, 0u), 944.88f, 0.01f) << "the option cap";
  EXPECT_NEAR(TeamAI_GetPassSpeed(1, 600.0f, 0u, 0u, 0, 0u), 1078.16f, 0.01f) << "kind 1 is not capped";
  TeamAI_SetGameplayOptionWord(0u);
}

}  // namespace pass_outcome_test
