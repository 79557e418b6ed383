#include <gtest/gtest.h>

#include <map>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/ball/shot_choice/signature_picks.h"
#include "gameplay/multianim/ball/shot_start.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace signature_picks_test {
namespace {

using default_clips_fixture::LOADED_CLIPS;

BALL_SIGNATURE_ROW Row(int32_t kind, int32_t key, uint32_t clip, uint32_t mirrored = ANIM_NO_ANIMATION_HASH,
                       float lo = -180.0f, float hi = 180.0f, uint32_t sides = 3u) {
  return {kind, key, lo, hi, 0.0f, 94.0f, sides, {clip, {}}, {mirrored, {}}, 0, {0.0f, 0.0f}, 1.0f, 0u};
}
BALL_SIGNATURE_QUERY Query(int32_t kind, int32_t key, float angle, int32_t side = 1) {
  BALL_SIGNATURE_QUERY q{};
  q.kind = kind, q.key = key, q.angle_deg = angle, q.side = side;
  return q;
}

// Which side of which row fits: the key, the angle window (negated angle
// for the mirrored side), the side bits (swapped for it) and a named clip.
TEST(SignaturePicks, AnEntryFitsByKeyAngleWindowAndSide) {
  LOADED_CLIPS clips;
  const struct {
    BALL_SIGNATURE_ROW row;
    BALL_SIGNATURE_QUERY q;
    int32_t found, mirrored;
  } rows[] = {
      {Row(16, 0, ANIM_CLIP_SHOT_JUMP), Query(16, 0, 30.0f), 1, 0},
      {Row(16, 0, ANIM_CLIP_SHOT_JUMP), Query(16, 1, 30.0f), 0, 0},   // another key
      {Row(16, 0, ANIM_CLIP_SHOT_JUMP), Query(17, 0, 30.0f), 0, 0},   // another kind
      {Row(16, 0, ANIM_CLIP_SHOT_JUMP, ANIM_NO_ANIMATION_HASH, 0.0f, 20.0f), Query(16, 0, 30.0f), 0, 0},
      {Row(16, 0, ANIM_CLIP_SHOT_JUMP, ANIM_NO_ANIMATION_HASH, 0.0f, 30.0f), Query(16, 0, 30.0f), 1, 0},  // bound in
      {Row(16, 0, ANIM_CLIP_SHOT_JUMP, ANIM_NO_ANIMATION_HASH, -180.0f, 180.0f, 2u), Query(16, 0, 0.0f), 0, 0},
      // Only the mirrored side: its clip, the angle negated, the sides swapped.
      {Row(16, 0, ANIM_NO_ANIMATION_HASH, ANIM_CLIP_SHOT_LAYUP, -40.0f, -20.0f, 2u), Query(16, 0, 30.0f), 1, 1},
      {Row(16, 0, ANIM_NO_ANIMATION_HASH, ANIM_CLIP_SHOT_LAYUP, 20.0f, 40.0f, 2u), Query(16, 0, 30.0f), 0, 0},
      {Row(16, 0, ANIM_NO_ANIMATION_HASH, ANIM_CLIP_SHOT_LAYUP, -40.0f, -20.0f, 1u), Query(16, 0, 30.0f), 0, 0},
      {Row(16, 0, "not_loaded"_kzhash), Query(16, 0, 0.0f), 0, 0},
  };
  for (const auto& r : rows) {
    int32_t mirrored = -1;
    const BALL_SIGNATURE_ROW* got = Ball_PickSignatureEntry(&r.q, &r.row, 1, &mirrored);
    EXPECT_EQ(got != nullptr, r.found == 1) << &r - rows;
    EXPECT_EQ(mirrored, r.mirrored) << &r - rows;
  }
}

// Two fitting candidates, here one row's plain side and another's mirrored
// side, are each chosen about half the time.
TEST(SignaturePicks, EqualCandidatesAreChosenAboutHalfEach) {
  LOADED_CLIPS clips;
  const BALL_SIGNATURE_ROW rows[] = {Row(16, 0, ANIM_CLIP_SHOT_JUMP),
                                     Row(16, 0, ANIM_NO_ANIMATION_HASH, ANIM_CLIP_SHOT_LAYUP),
                                     Row(16, 3, ANIM_CLIP_SHOT_DUNK)};
  const BALL_SIGNATURE_QUERY q = Query(16, 0, 10.0f);
  Util_GetGameRandomGenerator().Seed(7);
  int32_t first = 0, second = 0;
  constexpr int32_t kDraws = 4000;
  for (int32_t i = 0; i < kDraws; ++i) {
    int32_t mirrored = 0;
    const BALL_SIGNATURE_ROW* r = Ball_PickSignatureEntry(&q, rows, 3, &mirrored);
    ASSERT_NE(r, nullptr);
    if (r == &rows[0] && !mirrored) ++first;
    if (r == &rows[1] && mirrored) ++second;
  }
  EXPECT_EQ(first + second, kDraws);
  EXPECT_NEAR(first, kDraws / 2, 200);  // over 6 standard deviations
}

TEST(SignaturePicks, FallbackKeysByKind) {
  const std::map<int32_t, int32_t> keys = {{16, 0}, {17, 0}, {19, 0}, {20, 0}, {18, 1}, {30, 2},
                                           {32, 2}, {33, 2}, {31, 10}, {21, -1}, {29, -1}};
  for (const auto& [kind, key] : keys) EXPECT_EQ(Ball_GetSignatureFallbackKey(kind), key) << kind;
}

class SignatureMatch : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    shooter_ = Slot(Home(), 1);
    ASSERT_NE(shooter_, nullptr);
    shooter_->controller->user_slot = -1;
    d_ = static_cast<float>(Actor_GetAttackDirection(shooter_->team));
  }
  void TearDown() override {
    Ball_SetSignatureRows(nullptr, 0);
    MATCH_TEST::TearDown();
  }
  void At(float x, float depth) { Place(shooter_, x, d_ * (1274.445f - depth)); }
  GAME_ACTOR* shooter_ = nullptr;
  float d_ = 1.0f;
};

// The shipped rows: the default jump shot for kind 16, the layup for kind
// 17 and, through kind 18's fallback key 1, the dunk; a kind without rows
// or fallback picks nothing and writes nothing.
TEST_F(SignatureMatch, TheShippedRowsPickTheDefaultSetsShots) {
  LOADED_CLIPS clips;
  At(0.0f, 400.0f);
  const struct {
    int32_t kind;
    uint32_t clip;
  } rows[] = {{16, ANIM_CLIP_SHOT_JUMP}, {17, ANIM_CLIP_SHOT_LAYUP}, {18, ANIM_CLIP_SHOT_DUNK}, {21, 0u}};
  for (const auto& r : rows) {
    MULTIANIM_SIGNATURE_PICK pick{};
    pick.speed = -5.0f;
    EXPECT_EQ(Ball_PickSignatureAnimation(shooter_, r.kind, &pick), r.clip ? 1 : 0) << r.kind;
    EXPECT_EQ(pick.animation, r.clip ? LOADED_CLIPS::Clip(r.clip) : nullptr) << r.kind;
    EXPECT_EQ(pick.speed, r.clip ? 1.0f : -5.0f) << r.kind;
  }
  // Kind 17 with only rows of the other handedness retries with that side.
  BALL_SIGNATURE_QUERY q{};
  ASSERT_EQ(Ball_BuildSignatureQuery(shooter_, 17, &q), 1);
  const BALL_SIGNATURE_ROW other[] = {Row(17, 0, ANIM_CLIP_SHOT_LAYUP, ANIM_NO_ANIMATION_HASH, -180.0f, 180.0f,
                                          static_cast<uint32_t>(q.side ^ 3))};
  Ball_SetSignatureRows(other, 1);
  MULTIANIM_SIGNATURE_PICK pick{};
  EXPECT_EQ(Ball_PickSignatureAnimation(shooter_, 17, &pick), 1);
  const BALL_SIGNATURE_ROW other16[] = {Row(16, 0, ANIM_CLIP_SHOT_JUMP, ANIM_NO_ANIMATION_HASH, -180.0f, 180.0f,
                                            static_cast<uint32_t>(q.side ^ 3))};
  Ball_SetSignatureRows(other16, 1);
  EXPECT_EQ(Ball_PickSignatureAnimation(shooter_, 16, &pick), 0);
}

}  // namespace
}  // namespace signature_picks_test
