#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/ball/core/ball_anim_tables.h"
#include "gameplay/ball/reactions/situation_anims.h"
#include "gameplay/ball/reactions/spot_records.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace situation_anims_test {
namespace {

using default_clips_fixture::LOADED_CLIPS;

// The mirror rule swaps bits 1/2, 4/5, 8/9, 11/12 and 18/19 and keeps the
// rest; the general pair swap with those pairs is the same function.
TEST(SituationMasks, TheMirrorRuleSwapsItsFivePairsOverEveryBit) {
  int32_t partner[32];
  for (int32_t b = 0; b < 32; ++b) partner[b] = b;
  for (auto [lo, hi] : {std::pair{1, 2}, {4, 5}, {8, 9}, {11, 12}, {18, 19}}) partner[lo] = hi, partner[hi] = lo;
  for (int32_t b = 0; b < 32; ++b) EXPECT_EQ(Ball_MirrorSituationMask(1u << b), 1u << partner[b]) << b;
  Util_GetGameRandomGenerator().Seed(3);
  for (int32_t i = 0; i < 200; ++i) {
    const uint32_t m = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next());
    EXPECT_EQ(Ball_MirrorSituationMask(m), (m & ~0xc1b36u) | ((m & 0x40912u) << 1) | ((m >> 1) & 0x40912u)) << m;
    EXPECT_EQ(Ball_MirrorSituationMask(Ball_MirrorSituationMask(m)), m);
  }
  EXPECT_EQ(Ball_SwapPairBits(0x1u | 0x4u, 0x1u, 0x4u), 0x2u | 0x2u);
}

class SituationMatch : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    actor_ = Slot(Home(), 1);
    ASSERT_NE(actor_, nullptr);
  }
  void TearDown() override {
    Ball_SetSituationRows(nullptr);
    Ball_ClearSpotRecords();
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* actor_ = nullptr;
};

BALL_SITUATION_ROW SituationRow(int32_t kind, uint32_t mask, uint32_t clip, uint32_t mirrored) {
  return {{clip, {}}, {mirrored, {}}, kind, mask};
}

// A row whose mask meets the situation word never qualifies; its mirrored
// twin, whose mask is mirrored, may. Zone bits fit by the actor's court side.
TEST_F(SituationMatch, ARowMeetingTheWordNeverQualifiesItsMirrorMay) {
  LOADED_CLIPS clips;
  Place(actor_, 200.0f, 300.0f);
  BALL_SITUATION_ROW rows[BALL_SITUATION_ROWS] = {};
  rows[0] = SituationRow(1, 0x800u, ANIM_CLIP_SHOT_JUMP, ANIM_CLIP_SHOT_LAYUP);
  const struct {
    uint32_t word;
    int32_t found, mirrored;
  } cases[] = {{0x800u, 1, 1}, {0x1000u, 1, 0}, {0x1800u, 0, 0}};
  for (const auto& c : cases) {
    for (int32_t i = 0; i < 20; ++i) {
      BALL_SITUATION_PICK pick{};
      ASSERT_EQ(Ball_PickSituationRow(actor_, c.word, 1, rows, BALL_SITUATION_ROWS, &pick), c.found) << c.word;
      if (!c.found) continue;
      EXPECT_EQ(pick.mirrored, c.mirrored) << c.word;
      EXPECT_EQ(pick.animation, LOADED_CLIPS::Clip(c.mirrored ? ANIM_CLIP_SHOT_LAYUP : ANIM_CLIP_SHOT_JUMP));
      EXPECT_EQ(pick.event_time, -1.0f);
    }
  }
  // Zone bits 8 and 9 (off the end line): one of them holds for the actor.
  rows[0] = SituationRow(1, 0x100u, ANIM_CLIP_SHOT_JUMP, ANIM_NO_ANIMATION_HASH);
  rows[1] = SituationRow(1, 0x200u, ANIM_CLIP_SHOT_LAYUP, ANIM_NO_ANIMATION_HASH);
  BALL_SITUATION_PICK pick{};
  ASSERT_EQ(Ball_PickSituationRow(actor_, 0u, 1, rows, BALL_SITUATION_ROWS, &pick), 1);
  EXPECT_EQ(Ball_MaskFitsZone(actor_, 1, 0x100u) + Ball_MaskFitsZone(actor_, 1, 0x200u), 1);
  EXPECT_EQ(pick.animation, LOADED_CLIPS::Clip(Ball_MaskFitsZone(actor_, 1, 0x100u) ? ANIM_CLIP_SHOT_JUMP
                                                                                    : ANIM_CLIP_SHOT_LAYUP));
  // The shipped table names no clip: nothing is picked.
  EXPECT_EQ(Ball_PickSituationAnimation(actor_, actor_->physics->position, 1, &pick), 0);
  EXPECT_EQ(pick.animation, nullptr);
}

TEST_F(SituationMatch, TwoEqualRowsAreChosenAboutHalfEach) {
  LOADED_CLIPS clips;
  BALL_SITUATION_ROW rows[BALL_SITUATION_ROWS] = {};
  rows[3] = SituationRow(24, 0u, ANIM_CLIP_SHOT_JUMP, ANIM_NO_ANIMATION_HASH);
  rows[7] = SituationRow(24, 0u, ANIM_CLIP_SHOT_LAYUP, ANIM_NO_ANIMATION_HASH);
  Util_GetGameRandomGenerator().Seed(11);
  int32_t jump = 0;
  constexpr int32_t kDraws = 4000;
  for (int32_t i = 0; i < kDraws; ++i) {
    BALL_SITUATION_PICK pick{};
    ASSERT_EQ(Ball_PickSituationRow(actor_, 0u, 24, rows, BALL_SITUATION_ROWS, &pick), 1);
    jump += pick.animation == LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_JUMP);
  }
  EXPECT_NEAR(jump, kDraws / 2, 200);
}

// Referees only: the end-line zone by the side of the role and the
// offence's direction, and its angle along the court.
TEST_F(SituationMatch, OnlyARefereeCanStandInTheEndLineZone) {
  Place(actor_, 200.0f, 1400.0f);
  EXPECT_EQ(Ball_IsInEndLineZone(actor_), 0);
  EXPECT_EQ(Ball_IsInEndLineZone(nullptr), 0);
  EXPECT_EQ(Ball_GetEndLineAngle(actor_), -0x4000);  // across the court, toward the centre line
  // Role 1 has side 0: the narrow zone (|x| < 579.12, |z| > 1371.6) at
  // either end, along the court from there.
  STAFF_ACTOR* ref = nullptr;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_REFEREE); a; a = static_cast<STAFF_ACTOR*>(a)->next_of_kind)
    if (static_cast<STAFF_ACTOR*>(a)->kind_index == 1) ref = static_cast<STAFF_ACTOR*>(a);
  ASSERT_NE(ref, nullptr);
  const struct {
    float x, z;
    int32_t in;
  } spots[] = {{500.0f, 1400.0f, 1}, {500.0f, -1400.0f, 1}, {600.0f, 1400.0f, 0}, {500.0f, 1300.0f, 0}};
  for (const auto& s : spots) {
    Place(ref, s.x, s.z);
    EXPECT_EQ(Ball_IsInEndLineZone(ref), s.in) << s.x << " " << s.z;
    EXPECT_EQ(Ball_GetEndLineAngle(ref), s.in ? (s.z > 0 ? 0x8000 : 0) : -0x4000) << s.x << " " << s.z;
  }
}

BALL_SPOT_RECORD Spot(uint32_t clip, float min_ft = 0.0f, float max_ft = 94.0f) {
  BALL_SPOT_RECORD r{};
  r.animation = {clip, {}};
  r.mirrored = {ANIM_NO_ANIMATION_HASH, {}};
  r.distance_min_ft = min_ft, r.distance_max_ft = max_ft;
  r.angle_min_deg = -180.0f, r.angle_max_deg = 180.0f;
  return r;
}

class SpotMatch : public SituationMatch {
 protected:
  // In front of the attacked basket at `depth`, facing it.
  void At(float depth) {
    const float d = static_cast<float>(Actor_GetAttackDirection(actor_->team));
    Place(actor_, 0.0f, d * (1274.445f - depth));
    actor_->physics->facing = d > 0 ? 0 : 0x8000;
    actor_->scale = 1.0f;
  }
};

// Three records that each fit on one side end as the choice with chances
// 1/4, 1/3 and 5/12 in walk order.
TEST_F(SpotMatch, LaterRecordsAreFavouredAQuarterAThirdFiveTwelfths) {
  LOADED_CLIPS clips;
  At(400.0f);
  const BALL_SPOT_RECORD records[] = {Spot(ANIM_CLIP_SHOT_JUMP), Spot(ANIM_CLIP_SHOT_LAYUP), Spot(ANIM_CLIP_SHOT_DUNK)};
  Ball_SetSpotRecords(7, records, 3);
  const BALL_SPOT_RECORD* listed = Ball_GetSpotRecords(7, nullptr);
  Util_GetGameRandomGenerator().Seed(5);
  constexpr int32_t kDraws = 12000;
  int32_t hits[3] = {};
  for (int32_t i = 0; i < kDraws; ++i) {
    BALL_SPOT_RECORD_CHOICE c{};
    ASSERT_EQ(Ball_PickSpotRecord(actor_, 7, 0, actor_->physics->facing, &c), 1);
    ASSERT_EQ(c.side, 0);
    ++hits[c.record - listed];
  }
  const double expected[3] = {kDraws / 4.0, kDraws / 3.0, kDraws * 5.0 / 12.0};
  double chi2 = 0.0;
  for (int32_t k = 0; k < 3; ++k) chi2 += (hits[k] - expected[k]) * (hits[k] - expected[k]) / expected[k];
  EXPECT_LT(chi2, 13.8) << hits[0] << " " << hits[1] << " " << hits[2];  // p 0.001, two degrees of freedom
  // No list, or the basket behind the actor: nothing.
  BALL_SPOT_RECORD_CHOICE c{};
  EXPECT_EQ(Ball_PickSpotRecord(actor_, 8, 0, 0, &c), 0);
  actor_->physics->facing += 0x8000;
  EXPECT_EQ(Ball_PickSpotRecord(actor_, 7, 0, actor_->physics->facing, &c), 0);
}

// A record's distance window includes its minimum exactly; a float below
// it does not. The facing must lie within 45 degrees of the asked one.
TEST_F(SpotMatch, ExactlyTheMinimumDistanceQualifies) {
  const float minimum = 20.0f * 12.0f * 2.54f;
  At(minimum);
  const float d = static_cast<float>(Actor_GetAttackDirection(actor_->team));
  float* z = &actor_->physics->position[2];
  for (int32_t i = 0; i < 64 && std::fabs(d * 1274.445f - *z) != minimum; ++i)
    *z = std::nextafter(*z, std::fabs(d * 1274.445f - *z) < minimum ? -d * 1e9f : d * 1e9f);
  ASSERT_EQ(std::fabs(d * 1274.445f - *z), minimum);
  BALL_SPOT_RECORD r = Spot(ANIM_CLIP_SHOT_JUMP, 20.0f);
  const int32_t f = actor_->physics->facing;
  EXPECT_EQ(Ball_FitsSpotRecord(&r, actor_, f, 0), 1);
  *z = std::nextafter(*z, d * 1e9f);  // nearer the basket
  EXPECT_EQ(Ball_FitsSpotRecord(&r, actor_, f, 0), 0);
  At(700.0f);
  EXPECT_EQ(Ball_FitsSpotRecord(&r, actor_, f, 0), 1);
  EXPECT_EQ(Ball_FitsSpotRecord(&r, actor_, f + 8192, 0), 1);
  EXPECT_EQ(Ball_FitsSpotRecord(&r, actor_, f + 8193, 0), 0);
  r.facing_deg = 90.0f;  // the record's facing turns the asked one: minus plain, plus mirrored
  EXPECT_EQ(Ball_FitsSpotRecord(&r, actor_, f + 0x4000, 0), 1);
  EXPECT_EQ(Ball_FitsSpotRecord(&r, actor_, f - 0x4000, 1), 1);
  EXPECT_EQ(Ball_FitsSpotRecord(&r, actor_, f + 0x4000, 1), 0);
}

// The pose error in squared feet and squared 40-degree units, the sign
// mirroring the record's x and angle.
TEST(PoseMatch, TheScoreIsSquaredFeetPlusSquaredFortyDegrees) {
  const BALL_POSE_RECORD r = {30.48f, 0.0f, Util_DegreesToAngle16(40.0f)};
  EXPECT_NEAR(Ball_PoseMatchScore(&r, 30.48f, 0.0f, 40.0f, 1), 0.0f, 1e-4f);
  EXPECT_NEAR(Ball_PoseMatchScore(&r, 0.0f, 0.0f, 40.0f, 1), 1.0f, 1e-3f);    // one foot
  EXPECT_NEAR(Ball_PoseMatchScore(&r, 30.48f, 0.0f, 0.0f, 1), 1.0f, 1e-3f);   // 40 degrees
  EXPECT_NEAR(Ball_PoseMatchScore(&r, -30.48f, 0.0f, -40.0f, -1), 0.0f, 1e-4f);
}

// The nearest resolved row end within 60.96 cm wins; none near: null.
TEST_F(SpotMatch, TheNearestCatchRowWithinReachWins) {
  LOADED_CLIPS clips;
  At(600.0f);
  const float* p = actor_->physics->position;
  const int32_t facing = Anim_GetActorFacing(actor_);
  BALL_CATCH_ROW* rows = Ball_GetCatchRows(1);
  const BALL_CATCH_ROW saved[3] = {rows[0], rows[1], rows[2]};
  const ANIM_CLIP* clip = LOADED_CLIPS::Clip(ANIM_CLIP_CATCH);
  rows[0] = {{ANIM_CLIP_CATCH, {}}, 0, 100.0f, 0.0f, 0};
  rows[1] = {{ANIM_CLIP_CATCH, {}}, 0x4000, 120.0f, 0.0f, 0};
  rows[2] = {{ANIM_CLIP_CATCH, {}}, 0x4000, 100.0f, 0.0f, 0};  // unresolved: skipped
  rows[0].ref.animation = rows[1].ref.animation = const_cast<ANIM_CLIP*>(clip);
  const float a = static_cast<float>((0x4000 + facing) & 0xffff) * (6.283185307f / 65536.0f);
  const float target[4] = {p[0] + 100.0f * std::sin(a), 0.0f, p[2] + 100.0f * std::cos(a), 1.0f};
  EXPECT_EQ(Ball_PickCatchRow(actor_, target, 1), &rows[1]);
  const float far[4] = {p[0] + 1000.0f, 0.0f, p[2], 1.0f};
  EXPECT_EQ(Ball_PickCatchRow(actor_, far, 1), nullptr);
  for (int32_t i = 0; i < 3; ++i) rows[i] = saved[i];
}


// A partner record is taken only with a team-mate in the type's state,
// facing the asked way and nearer than 60.96 cm to the record's partner
// spot (across and ahead in the asked facing's frame, across turned over
// for the mirrored side); the nearest wins and the offset leads him there.
TEST_F(SpotMatch, APartnerRecordNeedsTheNearestTeamMateOnItsSpot) {
  LOADED_CLIPS clips;
  At(400.0f);
  GAME_ACTOR* mate = Slot(Home(), 2);
  GAME_ACTOR* other = Slot(Home(), 3);
  GAME_ACTOR* rival = Slot(Away(), 2);
  ASSERT_TRUE(mate && other && rival);
  // Type 1 takes the locomotion state: the two team-mates are put in it.
  const ANIM_STATE_DESC* saved[2] = {mate->anim_state->desc, other->anim_state->desc};
  mate->anim_state->desc = other->anim_state->desc = &ANIM_STATE_ACTION;
  const int32_t f = actor_->physics->facing;
  const float a = static_cast<float>(f & 0xffff) * (6.283185307f / 65536.0f);
  const float* p = actor_->physics->position;
  // The spot 100 ahead and 50 to the right.
  auto spot_x = [&](float across) { return p[0] + 100.0f * std::sin(a) + across * std::cos(a); };
  auto spot_z = [&](float across) { return p[2] + 100.0f * std::cos(a) - across * std::sin(a); };
  BALL_SPOT_RECORD r = Spot(ANIM_CLIP_SHOT_JUMP);
  r.partner_type = 1;
  r.partner_spot[0] = 50.0f, r.partner_spot[1] = 100.0f;
  Place(other, 600.0f, 0.0f);
  const struct {
    float across, dx, dz;
    int32_t turn, mirrored, timed, found;
  } cases[] = {
      {50.0f, 0.0f, 0.0f, 0, 0, 0, 1},  {50.0f, 30.0f, -40.0f, 0, 0, 0, 1}, {50.0f, 0.0f, 60.0f, 0, 0, 0, 1},
      {50.0f, 0.0f, 61.0f, 0, 0, 0, 0}, {50.0f, 0.0f, 0.0f, 8192, 0, 0, 1},  {50.0f, 0.0f, 0.0f, 8193, 0, 0, 0},
      {-50.0f, 0.0f, 0.0f, 0, 1, 0, 1}, {50.0f, 0.0f, 0.0f, 0, 1, 0, 0},     {50.0f, 0.0f, 0.0f, 0, 0, 1, 0},
  };
  for (const auto& c : cases) {
    Place(mate, spot_x(c.across) + c.dx, spot_z(c.across) + c.dz);
    mate->physics->facing = f + c.turn;
    mate->anim_state->reaction_code = c.timed;
    mate->anim_state->reaction_time = GameTimer_GetRootSeconds();
    float offset[5] = {};
    GAME_ACTOR* found = Ball_FindSpotPartner(actor_, 1, &r, f, c.mirrored, offset);
    EXPECT_EQ(found, c.found ? mate : nullptr) << c.dx << " " << c.dz << " " << c.turn << " " << c.mirrored;
    EXPECT_EQ(Ball_CheckSpotPartner(actor_, mate, 1, &r, f, c.mirrored, offset), c.found);
    if (c.found) {
      const float across = c.mirrored ? -50.0f : 50.0f;
      EXPECT_NEAR(offset[0], spot_x(across) - mate->physics->position[0], 0.01f);
      EXPECT_NEAR(offset[1], spot_z(across) - mate->physics->position[2], 0.01f);
      EXPECT_EQ(offset[4], 0.2f);
    }
  }
  mate->anim_state->reaction_code = 0;
  mate->physics->facing = other->physics->facing = f;
  // Two on the spot: the nearer. An opponent never; type 6 needs a 0x54 state.
  Place(mate, spot_x(50.0f) + 40.0f, spot_z(50.0f));
  Place(other, spot_x(50.0f) - 20.0f, spot_z(50.0f));
  EXPECT_EQ(Ball_FindSpotPartner(actor_, 1, &r, f, 0, nullptr), other);
  EXPECT_EQ(Ball_FindSpotPartner(actor_, 6, &r, f, 0, nullptr), nullptr);
  Place(rival, spot_x(50.0f), spot_z(50.0f));
  rival->physics->facing = f;
  EXPECT_EQ(Ball_CheckSpotPartner(actor_, rival, 1, &r, f, 0, nullptr), 0);

  // The pickers: the partner record comes with its partner, and only with one.
  Ball_SetSpotRecords(7, &r, 1);
  BALL_SPOT_RECORD_CHOICE choice{};
  ASSERT_EQ(Ball_PickSpotRecord(actor_, 7, 0, f, &choice), 1);
  EXPECT_EQ(choice.partner, other);
  EXPECT_NEAR(choice.offset[0], 20.0f, 0.01f);
  choice = {};
  ASSERT_EQ(Ball_PickSpotRecordFor(actor_, mate, 7, 0, f, &choice), 1);
  EXPECT_EQ(choice.partner, mate);
  EXPECT_EQ(Ball_PickSpotRecordFor(actor_, rival, 7, 0, f, &choice), 0);
  Place(mate, 600.0f, 0.0f);
  Place(other, -600.0f, 0.0f);
  EXPECT_EQ(Ball_PickSpotRecord(actor_, 7, 0, f, &choice), 0);
  mate->anim_state->desc = saved[0], other->anim_state->desc = saved[1];
}

// The pose row of the smallest weighted error: heading in 2^14 units, end
// facing in 1/9.154994e-5 units and the planar end offset in 1/0.021872265
// cm, each squared; ties keep the first row.
TEST_F(SpotMatch, TheNearestPoseRowHasTheSmallestWeightedError) {
  At(500.0f);
  actor_->physics->facing = 0x1000;
  const int32_t f = actor_->physics->facing;
  const float a = static_cast<float>(f) * (6.283185307f / 65536.0f);
  const float* p = actor_->physics->position;
  // A row that travels 120 straight ahead and one 120 to the right.
  const BALL_POSE_ROW rows[] = {
      {0, 0, 0, {0.0f, 0.0f, 120.0f}, 0},
      {0, 0x4000, 0x4000, {120.0f, 0.0f, 0.0f}, 0},
      {0, 0x4000, 0x4000, {120.0f, 0.0f, 0.0f}, 0},
  };
  const float ahead[4] = {p[0] + 120.0f * std::sin(a), 0.0f, p[2] + 120.0f * std::cos(a), 1.0f};
  const float right[4] = {p[0] + 120.0f * std::cos(a), 0.0f, p[2] - 120.0f * std::sin(a), 1.0f};
  int32_t heading = -1, row = -1;
  ASSERT_EQ(Ball_PickNearestPoseRow(rows, 3, ahead, actor_, f, &heading, &row), 1);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(heading, f);
  ASSERT_EQ(Ball_PickNearestPoseRow(rows, 3, right, actor_, f + 0x4000, &heading, &row), 1);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(heading, f + 0x4000);
  // Wanting the old facing at the right-hand target: row 0 misses a quarter
  // heading (1) and 120 sqrt 2 cm (13.8), row 1 only a quarter facing (2.25).
  ASSERT_EQ(Ball_PickNearestPoseRow(rows, 3, right, actor_, f, &heading, &row), 1);
  EXPECT_EQ(row, 1);
  // Rows 1 and 2 are equal: the first stays.
  const BALL_POSE_ROW tail[] = {rows[1], rows[2]};
  ASSERT_EQ(Ball_PickNearestPoseRow(tail, 2, right, actor_, f + 0x4000, &heading, &row), 1);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(Ball_PickNearestPoseRow(rows, 0, right, actor_, f, &heading, &row), 0);
}

}  // namespace
}  // namespace situation_anims_test
