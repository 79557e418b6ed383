#include "gameplay/courteval/contests/dunk_contest_rows.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/clips/pose_chains.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"
#include "tools/package/package_writer.h"
#include "tests/support/game_type_fixture.h"

namespace dunk_contest_rows_test {
namespace {

class CONTEST_ANIM_ROWS_TEST : public ::testing::Test {
 protected:
  game_type_fixture::NORMAL_GAME game_type_;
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
  EXPECT_NEAR(rows[1].endpoint[2], -end.x + 2.0f, 1e-2f);
  EXPECT_EQ(rows[2].measured, 0);
  GameType_SetRuleWord(0, 1u << 15);
  CourtEval_PrepareContestAnimations();
  EXPECT_EQ(rows[2].measured, 1);
}

TEST_F(CONTEST_ANIM_ROWS_TEST, DunkRowWithoutItsTakeOffEventStaysUnmeasured) {
  COURTEVAL_DUNK_CONTEST_ROW rows[COURTEVAL_DUNK_CONTEST_ROWS] = {};
  rows[0].name_hash = ANIM_CLIP_WALK;
  rows[0].measured = 1;
  rows[1].name_hash = 0x12345678u;
  CourtEval_SetDunkContestRows(rows);
  CourtEval_MeasureDunkContestRows();
  EXPECT_EQ(rows[0].measured, 0);
  EXPECT_EQ(rows[1].measured, 0);
}

constexpr uint32_t kTakeOffClip = 0xD0C0FFEEu;

// One clip with its take-off event at 0.5 s, packaged in the default set's
// place.
std::vector<uint8_t> TakeOffPackage() {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = {{COURTEVAL_DUNK_TAKE_OFF_EVENT, 0.5f, {}}};
  std::vector<uint8_t> clip;
  EXPECT_EQ(ClipWriter_Build(d, &clip), 1);
  PACKAGE_DESCRIPTION p;
  PACKAGE_WRITER_BLOCK block;
  block.data = clip;
  PACKAGE_WRITER_ITEM item;
  item.name_hash = kTakeOffClip;
  item.type_hash = ANM_SINGLE_ACTOR_RESOURCE_TYPE;
  item.offsets = {0};
  p.items.push_back(item);
  p.blocks.push_back(block);
  std::vector<uint8_t> out;
  EXPECT_EQ(PackageWriter_Build(p, &out), 1);
  return out;
}

TEST(DunkContestRows, TheHandsMidpointAndHeadingsAtTheTakeOff) {
  default_clips_fixture::LOADED_CLIPS clips(TakeOffPackage());
  // The finished pose puts joint 14 at (10, 100, 20) and joint 20 at (30, 120, 20).
  PLAYER_POSE_CHAIN_SERVICES s{};
  s.draw_player_snapshot = [](KZMATRIX* out, const KZMATRIX*, const KZMATRIX*) {
    const float a[3] = {10.0f, 100.0f, 20.0f}, b[3] = {30.0f, 120.0f, 20.0f};
    for (int32_t k = 0; k < 3; ++k) {
      out[14].m[3][k] = a[k];
      out[20].m[3][k] = b[k];
    }
    return 21;
  };
  Player_SetPoseChainServices(&s);
  COURTEVAL_DUNK_CONTEST_ROW rows[COURTEVAL_DUNK_CONTEST_ROWS] = {};
  rows[0].name_hash = kTakeOffClip;
  CourtEval_SetDunkContestRows(rows);
  CourtEval_MeasureDunkContestRows();
  CourtEval_SetDunkContestRows(nullptr);
  Player_SetPoseChainServices(nullptr);
  ASSERT_EQ(rows[0].measured, 1);
  EXPECT_FLOAT_EQ(rows[0].point[0], 20.0f);
  EXPECT_FLOAT_EQ(rows[0].point[1], 110.0f);
  EXPECT_FLOAT_EQ(rows[0].point[2], 20.0f);
  EXPECT_EQ(rows[0].joint_heading, 0x4000) << "from the first hand to the second along +x";
  EXPECT_EQ(rows[0].root_heading, 0);
  EXPECT_EQ(rows[1].measured, 0);
}

}  // namespace
}  // namespace dunk_contest_rows_test
