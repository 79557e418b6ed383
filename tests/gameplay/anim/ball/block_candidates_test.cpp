#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "gameplay/anim/ball/block_candidates.h"
#include "gameplay/rules/flow/match_clock.h"
#include "tests/support/clip_fixture.h"

namespace block_candidates_test {

using clip_fixture::WINDOW_CLIP;

// A one-second clip whose root faces the given heading throughout.
CLIP_DESCRIPTION FacingClip(int32_t heading) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (auto& k : d.root_keys) k.heading = heading;
  return d;
}

class BLOCK_CANDIDATES : public ::testing::Test {
 protected:
  void SetUp() override {
    clip_ = std::make_unique<WINDOW_CLIP>(FacingClip(0));
    ctx_.blocker.scale = 1.0f;
    ctx_.blocker.position[3] = 1.0f;
    Set(ctx_.shooter.position, 0, 0, 100);
    Set(ctx_.shooter.predicted, 0, 0, 100);
    Set(ctx_.target, 0, 250, 100);
    ctx_.target_time = 0.5f;
    opt_.block_rating = 70;
  }
  void TearDown() override {
    Anim_SetBlockTable(nullptr);
    Anim_SetBlockCandidateServices(nullptr);
  }
  static void Set(float v[4], float x, float y, float z) {
    v[0] = x;
    v[1] = y;
    v[2] = z;
    v[3] = 1.0f;
  }
  BLOCK_CANDIDATE_ROW& Add(float ox, float oy, float oz, const ANIM_CLIP* clip = nullptr) {
    BLOCK_CANDIDATE_ROW r{};
    r.plain.name_hash = 1;
    r.plain.animation = const_cast<ANIM_CLIP*>(clip ? clip : clip_->Clip());
    r.mirrored = r.plain;
    r.contact_offset[0] = ox;
    r.contact_offset[1] = oy;
    r.contact_offset[2] = oz;
    r.contact_time = 0.5f;
    r.group_id = -1;
    rows_.push_back(r);
    return rows_.back();
  }
  int32_t Score(BLOCK_SELECTION* out, uint32_t mask = 0, uint32_t value = 0, int32_t no_check = 0) {
    table_ = {rows_.data(), static_cast<int32_t>(rows_.size())};
    Anim_SetBlockTable(&table_);
    *out = BLOCK_SELECTION{};
    return Anim_ScoreBlockCandidates(nullptr, mask, value, no_check, &ctx_, &opt_, out);
  }
  int32_t Chosen(const BLOCK_SELECTION& s) const { return s.row ? static_cast<int32_t>(s.row - rows_.data()) : -1; }

  std::unique_ptr<WINDOW_CLIP> clip_;
  std::vector<BLOCK_CANDIDATE_ROW> rows_;
  BLOCK_TABLE table_{};
  BLOCK_CONTEXT ctx_{};
  BLOCK_OPTIONS opt_{};
};

TEST_F(BLOCK_CANDIDATES, ShippedTableHasItsRowsButChoosesNothing) {
  ASSERT_EQ(Anim_GetBlockTable()->count, 133);
  BLOCK_SELECTION s{};
  EXPECT_EQ(Anim_ScoreBlockCandidates(nullptr, 0, 0, 1, &ctx_, &opt_, &s), 0);
  EXPECT_EQ(s.row, nullptr);
}

// The rating limit, its override and the elite-only rows, one case a row.
TEST_F(BLOCK_CANDIDATES, RatingLimitOverrideAndEliteRows) {
  struct CASE {
    int32_t min_rating, rating, elite_row, elite, no_check, chosen;
  } cases[] = {
      {71, 70, 0, 0, 0, 0}, {71, 70, 0, 0, 1, 1}, {70, 70, 0, 0, 0, 1},
      {0, 70, 1, 0, 0, 0},  {0, 70, 1, 0, 1, 0},  {0, 70, 1, 1, 0, 1},
  };
  for (const CASE& c : cases) {
    rows_.clear();
    BLOCK_CANDIDATE_ROW& r = Add(0, 250, 100);
    r.min_rating = c.min_rating;
    if (c.elite_row) r.flags |= BLOCK_ROW_ELITE;
    opt_.block_rating = c.rating;
    opt_.elite = c.elite;
    BLOCK_SELECTION s{};
    EXPECT_EQ(Score(&s, 0, 0, c.no_check), c.chosen) << c.min_rating << " " << c.elite_row << " " << c.no_check;
  }
}

TEST_F(BLOCK_CANDIDATES, TiesKeepTheEarlierRowAndThePlainForm) {
  Add(10, 250, 100);  // plain and mirrored both miss by 10
  Add(10, 250, 100);
  BLOCK_SELECTION s{};
  ASSERT_EQ(Score(&s), 1);
  EXPECT_EQ(Chosen(s), 0);
  EXPECT_EQ(s.mirrored, 0);
  EXPECT_FLOAT_EQ(s.cost, 10.0f);

  // A strictly nearer later row wins; the mirrored form negates x.
  rows_.clear();
  Add(10, 250, 100);
  Add(-2, 250, 100).mirrored.name_hash = 1;  // mirrored at +2 from -2: equal, plain kept
  ASSERT_EQ(Score(&s), 1);
  EXPECT_EQ(Chosen(s), 1);
  EXPECT_EQ(s.mirrored, 0);
  EXPECT_NEAR(s.contact_to_target[0], 2.0f, 1e-4f);
}

TEST_F(BLOCK_CANDIDATES, MaskSeesTheMirroredFormsSwappedBits) {
  BLOCK_CANDIDATE_ROW& r = Add(0, 250, 100);
  r.flags = 0x100;  // the mirrored form reads 0x200
  BLOCK_SELECTION s{};
  ASSERT_EQ(Score(&s, 0x300, 0x200), 1);
  EXPECT_EQ(s.mirrored, 1);
  ASSERT_EQ(Score(&s, 0x300, 0x100), 1);
  EXPECT_EQ(s.mirrored, 0);
  EXPECT_EQ(Score(&s, 0x300, 0x300), 0);
  EXPECT_EQ(Anim_GetBlockRowFlags(&r, 1), 0x200u);
  r.flags = 0x4 | 0x20000 | 0x400000 | 0x4000;
  EXPECT_EQ(Anim_GetBlockRowFlags(&r, 1), 0x8u | 0x40000u | 0x200000u | 0x4000u);
}

TEST_F(BLOCK_CANDIDATES, MissingAnimationLeavesTheRowUnused) {
  Add(0, 250, 100).plain.name_hash = 0;
  rows_.back().mirrored.name_hash = 0;
  Add(50, 250, 100);
  BLOCK_SELECTION s{};
  ASSERT_EQ(Score(&s), 1);
  EXPECT_EQ(Chosen(s), 1);
}

// A ballistic target met only after the fastest play is flown on; when it
// is falling by then the row costs 91.44 more.
TEST_F(BLOCK_CANDIDATES, LateFallingTargetCostsMore) {
  ctx_.shot_kind = 2;
  ctx_.ballistic = 1;
  ctx_.target_time = 0.0f;
  Add(0, 250, 100).contact_time = 1.1f;  // fastest play meets it 1 s later
  float P[4], T = 0;
  int32_t late = 0;
  struct CASE {
    float vy;
    int32_t late;
  } cases[] = {{500.0f, 0}, {400.0f, 1}};
  for (const CASE& c : cases) {
    ctx_.target_velocity[1] = c.vy;
    Anim_PredictBlockTarget(&rows_[0], &ctx_, &opt_, P, &T, &late);
    EXPECT_EQ(late, c.late);
    EXPECT_NEAR(P[1], 250.0f + c.vy - 463.296f, 1e-3f);
    EXPECT_NEAR(T, 0.9f, 1e-5f);
    BLOCK_SELECTION s{};
    ASSERT_EQ(Score(&s), 1);
    const float shortfall = std::max(P[1] - 250.0f, 0.0f);
    EXPECT_NEAR(s.cost, shortfall + (c.late ? 91.44f : 0.0f), 1e-3f);
  }
}

// A clip whose root starts 60 degrees off turns back to the 50-degree edge.
TEST_F(BLOCK_CANDIDATES, TurnIsClampedToFiftyDegreesOfTheClipsRoot) {
  WINDOW_CLIP turned(FacingClip(10920));
  Add(0, 250, 100, turned.Clip());
  BLOCK_SELECTION s{};
  ASSERT_EQ(Score(&s), 1);
  EXPECT_EQ(s.turn, 9102 - 10920);
  EXPECT_EQ(s.new_facing, 9102 - 10920);

  // Aiming at a shooter 90 degrees to the side is held at 50 degrees too.
  rows_.clear();
  Add(0, 250, 100);
  ctx_.shot_kind = 2;
  Set(ctx_.shooter.position, 300, 0, 0);
  Set(ctx_.shooter.predicted, 300, 0, 0);
  ASSERT_EQ(Score(&s), 1);
  EXPECT_EQ(s.turn, 9102);
}

// Vertical adjustment: a tall blocker's low bound is negative; rating 60
// adds no rating term.
TEST_F(BLOCK_CANDIDATES, VerticalAdjustmentByScaleAndRating) {
  struct CASE {
    float scale;
    int32_t rating;
    float adjust;
  } cases[] = {
      {1.0f, 60, 0.0f},     // no rating term, no low bound
      {1.1f, 60, -10.0f},   // low = -0.1 x 100
      {1.0f, 80, 15.0f},    // d 50 x 20 x 0.05 = 50, capped at 0.15 m
      {1.0f, 64, 10.0f},    // 50 x 4 x 0.05
      {1.0f, 0, 0.0f},      // a low rating never lowers the hand
      {1.5f, 60, -30.0f},   // low -50, held at -0.3 m
  };
  for (const CASE& c : cases) {
    rows_.clear();
    BLOCK_CANDIDATE_ROW& r = Add(0, 250 / c.scale, 100 / c.scale);
    r.vertical_adjust = 1;
    r.vertical_range = 100.0f;
    ctx_.blocker.scale = c.scale;
    ctx_.target[1] = 300.0f;  // 50 above the unadjusted contact
    opt_.block_rating = c.rating;
    BLOCK_SELECTION s{};
    ASSERT_EQ(Score(&s), 1);
    EXPECT_NEAR(s.vertical_adjust, c.adjust, 1e-3f) << c.scale << " " << c.rating;
    EXPECT_NEAR(s.contact[1], 250.0f + c.adjust, 1e-3f);
  }
}

// Board rows need the target beside the backboard: beyond the board limit
// in z and within 76.708 of the centre line in x.
TEST_F(BLOCK_CANDIDATES, BoardRowNeedsTheTargetBesideTheBoard) {
  // Written for an offence attacking +z: the points turn with it. The board
  // point is the basket itself (offsets 0), whose heading reads 0 either way,
  // so the facing stays 0.
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  ctx_.shot_kind = 3;
  Set(ctx_.blocker.position, d * 50, 0, d * 1274.445f);
  ctx_.blocker.root_facing = 0;
  Set(ctx_.shooter.position, 0, 0, d * 100);
  Set(ctx_.shooter.predicted, 0, 0, d * 100);
  BLOCK_CANDIDATE_ROW& r = Add(0, 300, 0);
  r.flags = BLOCK_ROW_BOARD;
  r.contact_time = 0.6f;
  r.board_offset[0] = 0;
  r.board_offset[1] = 0;
  struct CASE {
    float x, z;
    int32_t chosen;
  } cases[] = {{10, 1300, 1}, {10, 1200, 0}, {80, 1300, 0}, {-76, 1300, 1}};
  for (const CASE& c : cases) {
    Set(ctx_.target, d * c.x, 300, d * c.z);
    ctx_.target_time = 0.6f;
    BLOCK_SELECTION s{};
    EXPECT_EQ(Score(&s), c.chosen) << c.x << " " << c.z;
  }
}

TEST_F(BLOCK_CANDIDATES, BlendPartnerMovesTheHandTowardsTheTarget) {
  Set(ctx_.target, 10, 250, 100);
  Add(0, 250, 100).group_id = 4;
  Add(20, 250, 100).group_id = 4;  // a sibling 20 to the side
  Add(10, 250, 100).group_id = 5;  // not a sibling
  rows_[1].min_rating = 99;         // only the blend may use it
  rows_[2].min_rating = 99;
  BLOCK_SELECTION s{};
  ASSERT_EQ(Score(&s), 1);
  ASSERT_EQ(Chosen(s), 0);
  Anim_FindBlockBlendPartner(&s, &ctx_, 0, 0, 0, 0);
  EXPECT_NEAR(s.blend_weight, 0.5f, 1e-5f);
  EXPECT_EQ(s.sibling, clip_->Clip());
  EXPECT_NEAR(s.cost, 0.0f, 1e-4f);

  // The rematch takes the sibling strictly nearer the target.
  Set(ctx_.target, 18, 250, 100);
  BLOCK_SELECTION again{}, out{};
  ASSERT_EQ(Score(&again), 1);
  ASSERT_EQ(Anim_RematchBlockInGroup(&again, &ctx_, &opt_, &out), 1);
  EXPECT_EQ(Chosen(out), 1);
  EXPECT_EQ(out.vertical_adjust, 0.0f);
  Set(ctx_.target, 2, 250, 100);
  EXPECT_EQ(Anim_RematchBlockInGroup(&again, &ctx_, &opt_, &out), 0);
}

// The hand reach ramps up to 1 at 0.8, holds to the contact time, then
// falls to 0 over 15 per cent of the clip.
TEST_F(BLOCK_CANDIDATES, HandReachWeightRamp) {
  BLOCK_CANDIDATE_ROW r{};
  r.contact_time = 0.5f;
  struct CASE {
    float c, w;
  } cases[] = {{0.30f, 0.0f},  {0.35f, 0.0f}, {0.38f, 0.2f}, {0.461f, 0.74f}, {0.475f, 1.0f},
               {0.50f, 1.0f},  {0.53f, 0.8f}, {0.62f, 0.2f}, {0.65f, 0.0f}};
  for (const CASE& c : cases) EXPECT_NEAR(Anim_GetBlockHandWeight(&r, c.c, 1.0f, 1.0f), c.w, 1e-3f) << c.c;
  EXPECT_NEAR(Anim_GetBlockHandWeight(&r, 0.85f, 0.5f, 1.0f), 0.5f, 1e-4f);  // k = 1 s, h = 0.3 s
}

// Offsets turn with the facing (0x4000 carries +z onto +x), the mirrored
// form negates x; sectors count from the facing in the positive direction.
TEST_F(BLOCK_CANDIDATES, ContactPointsAndSectors) {
  BLOCK_CANDIDATE_ROW r{};
  r.contact_offset[0] = 10;
  r.contact_offset[1] = 200;
  r.contact_offset[2] = 100;
  float p[4];
  Anim_GetBlockRowContactPoint(p, &r, 1.0f, 0x4000, 5, 7, 0);
  EXPECT_NEAR(p[0], 105.0f, 1e-3f);
  EXPECT_NEAR(p[2], -3.0f, 1e-3f);
  EXPECT_FLOAT_EQ(p[1], 200.0f);
  Anim_GetBlockRowContactPoint(p, &r, 2.0f, 0, 0, 0, 1);
  EXPECT_NEAR(p[0], -20.0f, 1e-3f);
  EXPECT_NEAR(p[2], 200.0f, 1e-3f);
  EXPECT_FLOAT_EQ(p[1], 400.0f);

  BLOCK_PARTICIPANT me{}, other{};
  me.position[3] = other.position[3] = 1.0f;
  struct CASE {
    float x, z;
    int32_t sector;
  } cases[] = {{0, 100, 2}, {100, 10, 1}, {100, -10, 1}, {-100, -10, 3}, {-10, -100, 0}, {10, -100, 0}, {-30, 100, 2}};
  for (const CASE& c : cases) {
    Set(other.position, c.x, 0, c.z);
    EXPECT_EQ(Anim_GetParticipantSector(&me, &other, 0.0f), c.sector) << c.x << " " << c.z;
  }
}

}  // namespace block_candidates_test
