/*
 * Plants animation rows in local arrays, has the contest code measure them in place, and checks
 * the results against root samples taken straight from the walk clip. Rows must be installed
 * before the prepare or measure call, and the fixture keeps the clips loaded meanwhile. One test
 * covers contest animation rows and their rule bit, the other dunk rows that stay unmeasured.
 */
#include "gameplay/courteval/dunk_contest_rows.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/gametype/game_type_rules.h"
#include "tests/support/default_clips_fixture.h"

namespace dunk_contest_rows_test {
namespace {

class CONTEST_ANIM_ROWS_TEST : public ::testing::Test {
 protected:
  // The installed rows are arrays on a test's stack, so the pointers are dropped here before a
  // later test could reach dead memory.
  void TearDown() override {
    CourtEval_SetContestAnimationRows(nullptr, 0);
    CourtEval_SetDunkContestRows(nullptr);
    GameType_SetRuleWord(0, 0);
  }
  default_clips_fixture::LOADED_CLIPS clips_;
};

TEST_F(CONTEST_ANIM_ROWS_TEST, RowsMeasureTheRootAgainstTheirTargetAndEnd) {
  const ANIM_CLIP* walk = Anim_FindClip(0, ANIM_CLIP_WALK);
  ASSERT_NE(walk, nullptr);
  const ANIM_ROOT_SAMPLE a = Anim_SampleRoot(walk, 0.1f);
  const ANIM_ROOT_SAMPLE end = Anim_SampleRoot(walk, walk->duration);
  COURTEVAL_CONTEST_ANIM_ROW rows[3] = {};
  rows[0].name_hash = ANIM_CLIP_WALK;
  // Offsets of 3 in x and 4 in z put the target 5 units from the root at 0.1 s, hence the bound on
  // distance below.
  rows[0].target[0] = a.x + 3.0f;
  rows[0].target[2] = a.z + 4.0f;
  rows[0].times[0] = 0.1f;
  rows[0].times[1] = walk->duration;
  rows[0].heading = 100;
  rows[0].offset[0] = 1.0f;
  rows[0].offset[2] = 2.0f;
  rows[1] = rows[0];
  rows[1].angle_degrees = 90.0f;
  rows[2].name_hash = ANIM_CLIP_WALK;  // the rule-bit-15 row
  CourtEval_SetContestAnimationRows(rows, 3);
  CourtEval_PrepareContestAnimations();
  ASSERT_EQ(rows[0].measured, 1);
  EXPECT_LE(rows[0].distance, 5.0f + 1e-3f);
  EXPECT_EQ(rows[0].heading_diffs[0], static_cast<int16_t>(a.heading - 100));
  EXPECT_NEAR(rows[0].endpoint[0], end.x + 1.0f, 1e-3f);
  EXPECT_NEAR(rows[0].endpoint[2], end.z + 2.0f, 1e-3f);
  // A quarter turn takes +z to +x.
  EXPECT_NEAR(rows[1].endpoint[0], end.z + 1.0f, 1e-2f);
  // The offset is added after the turn and is not itself turned: x is end.z + 1, z is -end.x + 2.
  EXPECT_NEAR(rows[1].endpoint[2], -end.x + 2.0f, 1e-2f);
  EXPECT_EQ(rows[2].measured, 0);
  GameType_SetRuleWord(0, 1u << 15);
  CourtEval_PrepareContestAnimations();
  EXPECT_EQ(rows[2].measured, 1);
}

TEST_F(CONTEST_ANIM_ROWS_TEST, DunkRowWithoutItsTakeOffEventStaysUnmeasured) {
  COURTEVAL_DUNK_CONTEST_ROW rows[COURTEVAL_DUNK_CONTEST_ROWS] = {};
  rows[0].name_hash = ANIM_CLIP_WALK;
  // Starts at 1 so that the 0 expected below shows the measuring clears an old mark.
  rows[0].measured = 1;
  rows[1].name_hash = 0x12345678u;
  CourtEval_SetDunkContestRows(rows);
  CourtEval_MeasureDunkContestRows();
  EXPECT_EQ(rows[0].measured, 0);
  EXPECT_EQ(rows[1].measured, 0);
}

}  // namespace
}  // namespace dunk_contest_rows_test
