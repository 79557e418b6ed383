#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "engine/math/random.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "engine/math/angle.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/ball_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shot_choice/shot_candidates.h"
#include "gameplay/ball/handling/travel_moves.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace travel_and_candidates_test {
namespace {

using default_clips_fixture::LOADED_CLIPS;

TEST(TravelRatios, NarrowAndWideBoundsAreIncluded) {
  const struct {
    float ratio;
    uint32_t flags;
    int32_t ok;
  } rows[] = {{0.75f, 0u, 1}, {1.0f, 0u, 1}, {0.7499f, 0u, 0}, {1.0001f, 0u, 0}, {0.5f, BALL_TRAVEL_WIDE, 1},
              {2.0f, BALL_TRAVEL_WIDE, 1}, {0.4999f, BALL_TRAVEL_WIDE, 0}, {2.0001f, BALL_TRAVEL_WIDE, 0}};
  for (const auto& r : rows) EXPECT_EQ(Ball_TravelRatioQualifies(r.ratio, r.flags), r.ok) << r.ratio << " " << r.flags;
}

class TravelMatch : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    actor_ = Slot(Home(), 3);
    ASSERT_NE(actor_, nullptr);
    Place(actor_, 0.0f, 0.0f);
    actor_->scale = 1.0f;
  }
  void TearDown() override {
    Ball_SetTravelScore(nullptr);
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* actor_ = nullptr;
};

// A target at 0.75 and at 1.0 of a narrow row's distance picks it; 0.7499
// does not; a row of distance 0 with no clip never qualifies; the better
// score wins and ties keep the earlier row.
TEST_F(TravelMatch, ARowQualifiesByItsRatioAndTheBestScoreWins) {
  LOADED_CLIPS clips;
  BALL_TRAVEL_ROW rows[2] = {{{ANIM_CLIP_WALK, {}}, {ANIM_NO_ANIMATION_HASH, {}}, 0u, 400.0f},
                             {{ANIM_CLIP_JOG, {}}, {ANIM_CLIP_RUN, {}}, 0u, 400.0f}};
  for (float ratio : {0.75f, 1.0f, 0.7499f}) {
    const float target[4] = {0.0f, 0.0f, 400.0f * ratio, 1.0f};
    int32_t mirrored = -1;
    const BALL_TRAVEL_ROW* r = Ball_PickTravelAnimation(2, actor_, target, 0, rows, &mirrored);
    EXPECT_EQ(r, ratio >= 0.75f ? &rows[0] : nullptr) << ratio;
    EXPECT_EQ(mirrored, 0);
  }
  Ball_SetTravelScore([](int32_t, int32_t, const BALL_TRAVEL_ROW* row, int32_t side, int32_t) {
    return row->animation.name_hash == ANIM_CLIP_JOG && side < 0 ? 1.0f : 2.0f;
  });
  const float target[4] = {0.0f, 0.0f, 350.0f, 1.0f};
  int32_t mirrored = 0;
  EXPECT_EQ(Ball_PickTravelAnimation(2, actor_, target, 0, rows, &mirrored), &rows[1]);
  EXPECT_EQ(mirrored, 1);
  BALL_TRAVEL_ROW empty = {{ANIM_NO_ANIMATION_HASH, {}}, {ANIM_NO_ANIMATION_HASH, {}}, BALL_TRAVEL_WIDE, 0.0f};
  EXPECT_EQ(Ball_GetTravelDistance(&empty), 0.0f);
  EXPECT_EQ(Ball_PickTravelAnimation(1, actor_, target, 0, &empty, &mirrored), nullptr);
}

// The rules' score of a travel clip: 0 when its travel already lies on the
// heading to the target and it ends at the wanted facing; else the turn at
// its start plus the turn left at its end. By default the pick asks it:
// of two rows the one that needs no turn wins.
TEST_F(TravelMatch, TheTravelScoreIsTheTurnAtTheStartPlusTheTurnLeftAtTheEnd) {
  LOADED_CLIPS clips;
  BALL_TRAVEL_ROW walk_row = {{ANIM_CLIP_WALK, {}}, {ANIM_NO_ANIMATION_HASH, {}}, 0u, 400.0f};
  const ANIM_CLIP* walk = Ball_ResolveRowClip(walk_row.animation);
  ASSERT_NE(walk, nullptr);
  ANIM_ROOT_DELTA root{};
  Anim_SampleRootDelta(walk, 0.0f, walk->duration - 1.0f / 6.0f, &root);
  const int32_t along = static_cast<int32_t>(Util_Atan2Angle16(root.dx, root.dz));
  const int32_t f = 0x1000, h = f + along, reached = f + root.heading;
  const struct {
    int32_t heading, wanted;
    float score;
  } rows[] = {{h, reached, 0.0f}, {h, reached + 0x2000, 0x2000}, {h + 0x3000, reached, 0x6000},
              {h - 0x1000, reached + 0x800, 0x1000 + 0x1800}};
  for (const auto& c : rows)
    EXPECT_NEAR(Rules_ScoreTravelHeading(f, c.wanted, walk, 1, c.heading), c.score, 1.0f) << c.heading << " " << c.wanted;
  EXPECT_EQ(Rules_ScoreTravelHeading(f, 0, nullptr, 1, 0), FLT_MAX);
}

// The shipped plain table names the default set's walk, jog and run, with
// their own root travel; a holder on court gets the ball rows, any other
// actor holding a ball none.
TEST_F(TravelMatch, TheTablesByHolderAndTheDefaultSetsLoops) {
  LOADED_CLIPS clips;
  int32_t n = 0;
  BALL_TRAVEL_ROW* plain = Ball_GetTravelTable(actor_, &n);
  ASSERT_EQ(n, BALL_TRAVEL_PLAIN_ROWS);
  EXPECT_EQ(plain[0].animation.name_hash, ANIM_CLIP_WALK);
  const float walk = Ball_GetTravelDistance(&plain[0]);
  ASSERT_GT(walk, 0.0f);
  const float target[4] = {0.0f, 0.0f, walk * 0.9f, 1.0f};
  int32_t mirrored = 0;
  const BALL_TRAVEL_ROW* r = Ball_PickTravelAnimation(n, actor_, target, 0, plain, &mirrored);
  ASSERT_NE(r, nullptr);
  const float q = walk * 0.9f / Ball_GetTravelDistance(r);
  EXPECT_TRUE(q >= 0.75f && q <= 1.0f) << q;
  Ball_SetHolder(Ball_GetCurrentBall(), actor_);
  EXPECT_EQ(Ball_GetTravelTable(actor_, &n), Ball_GetTravelRows(0, nullptr));
  EXPECT_EQ(n, BALL_TRAVEL_BALL_ROWS);
  GAME_ACTOR* ref = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  ASSERT_NE(ref, nullptr);
  Ball_SetHolder(Ball_GetCurrentBall(), ref);
  EXPECT_EQ(Ball_GetTravelTable(ref, &n), nullptr);
  EXPECT_EQ(n, 0);
}

// Out of locomotion, a target within the walk's reach starts the walk in
// the move-to-point state with its speed scale; a second call without
// force changes nothing, with force it starts again. In locomotion the
// goal goes to locomotion (0); a ball holder that is no on-court player
// gets no travel.
TEST_F(TravelMatch, AMoveToAPointStartsOneTravelAnimationOnce) {
  LOADED_CLIPS clips;
  static int32_t g_goals = 0;
  g_goals = 0;
  BALL_MOVE_TO_POINT_SEAMS seams{};
  seams.Anim_SetLocomotionGoal = [](GAME_ACTOR*, const float*, int32_t mode, int32_t) { g_goals += mode == 13; };
  Ball_SetMoveToPointSeams(&seams);
  int32_t n = 0;
  const float walk = Ball_GetTravelDistance(&Ball_GetTravelTable(actor_, &n)[0]);
  const float target[4] = {0.0f, 0.0f, walk * 0.9f, 1.0f};
  if (actor_->anim_state->desc && actor_->anim_state->desc->id == 0x01000000u) {
    EXPECT_EQ(Ball_MoveActorToPoint(actor_, target, 0, 0), 0);
    EXPECT_EQ(g_goals, 1);
  }
  static const ANIM_STATE_DESC kStanding{0x20000000u};
  Anim_SwitchState(actor_, &kStanding);
  ASSERT_EQ(Ball_MoveActorToPoint(actor_, target, 0x1000, 0), 1);
  EXPECT_EQ(actor_->anim_state->desc, &BALL_STATE_MOVE_TO_POINT);
  const BALL_MOVE_TO_POINT_WORDS w = *Ball_GetMoveToPointWords(actor_);
  EXPECT_EQ(w.flags & 1u, 1u);
  EXPECT_GT(w.speed_scale, 0.0f);
  EXPECT_FLOAT_EQ(actor_->physics->run_speed_ratio, w.speed_scale);
  const ANIM_CLIP* clip = actor_->anim_player->layer_a->clip;
  EXPECT_FLOAT_EQ(w.duration, clip->duration - 2.0f / 6.0f);
  actor_->anim_player->layer_a->time = 0.25f;
  EXPECT_EQ(Ball_MoveActorToPoint(actor_, target, 0, 0), 0);
  EXPECT_FLOAT_EQ(actor_->anim_player->layer_a->time, 0.25f);
  EXPECT_EQ(Ball_GetMoveToPointWords(actor_)->turn_rate, w.turn_rate);
  EXPECT_EQ(Ball_MoveActorToPoint(actor_, target, 0, 1), 1);
  EXPECT_FLOAT_EQ(actor_->anim_player->layer_a->time, 0.0f);
  GAME_ACTOR* ref = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  ASSERT_NE(ref, nullptr);
  Ball_SetHolder(Ball_GetCurrentBall(), ref);
  Anim_SwitchState(ref, &kStanding);
  EXPECT_EQ(Ball_MoveActorToPoint(ref, target, 0, 1), 0);
  EXPECT_EQ(ref->anim_state->desc, &kStanding);
  Ball_SetMoveToPointSeams(nullptr);
}

BALL_SHOT_CANDIDATE Candidate(float weight) {
  BALL_SHOT_CANDIDATE c{};
  c.category_mask = 1u;
  c.height_min_ft = 0.0f, c.height_max_ft = 20.0f;
  c.first_window[0] = c.second_window[0] = -10;
  c.first_window[1] = c.second_window[1] = 10;
  c.weight = weight;
  c.release_window[0] = 0.4f, c.release_window[1] = 0.6f;
  c.release_heights[0] = 100.0f, c.release_heights[1] = 300.0f;
  return c;
}

// The reservoir draws each fitting candidate in proportion to its weight.
TEST(ShotCandidates, TheReservoirDrawsInProportionToWeight) {
  BALL_SHOT_CANDIDATE c[3] = {Candidate(1.0f), Candidate(2.0f), Candidate(5.0f)};
  c[0].next = &c[1], c[1].next = &c[2];
  BALL_SHOT_ANIM_REQUEST q{};
  q.mask[0] = 1u;  // the right side only
  q.height_ft = 6.5f;
  Util_GetGameRandomGenerator().Seed(17);
  constexpr int32_t kDraws = 8000;
  int32_t hits[3] = {};
  for (int32_t i = 0; i < kDraws; ++i) {
    BALL_SHOT_ANIM_RESULT out{};
    const BALL_SHOT_CANDIDATE* got = Ball_PickShotCandidate(&q, c, 3, &out);
    ASSERT_NE(got, nullptr);
    ++hits[got - c];
    EXPECT_EQ(out.side, 0);
  }
  double chi2 = 0.0;
  for (int32_t k = 0; k < 3; ++k) {
    const double e = kDraws * c[k].weight / 8.0;
    chi2 += (hits[k] - e) * (hits[k] - e) / e;
  }
  EXPECT_LT(chi2, 13.8) << hits[0] << " " << hits[1] << " " << hits[2];
  // The count bounds the walk; the release time maps the height, clamped.
  BALL_SHOT_ANIM_RESULT out{};
  EXPECT_EQ(Ball_PickShotCandidate(&q, c, 1, &out), &c[0]);
  EXPECT_NEAR(out.release_time, 0.4f + 0.2f * (6.5f * 30.48f - 100.0f) / 200.0f, 1e-5f);
  q.height_ft = 15.0f;
  EXPECT_EQ(Ball_PickShotCandidate(&q, c, 1, &out), &c[0]);
  EXPECT_FLOAT_EQ(out.release_time, 0.6f);
}

// The side tests: the left side negates a and b; the required bits, the
// stance bits and the mode flag.
TEST(ShotCandidates, EachSidesTests) {
  BALL_SHOT_CANDIDATE c = Candidate(1.0f);
  c.first_window[0] = 2, c.first_window[1] = 8;
  BALL_SHOT_ANIM_REQUEST q{};
  q.mask[0] = q.mask[1] = 1u;
  q.a = 5, q.height_ft = 6.0f;
  EXPECT_EQ(Ball_ShotCandidateFits(&q, &c, 0), 1);
  EXPECT_EQ(Ball_ShotCandidateFits(&q, &c, 1), 0);
  q.a = -5;
  EXPECT_EQ(Ball_ShotCandidateFits(&q, &c, 1), 1);
  q.required[1] = 0x100u, q.flag_word[1] = 0x100u;
  EXPECT_EQ(Ball_ShotCandidateFits(&q, &c, 1), 0);
  c.flags = 0x100u | 0x2u;
  EXPECT_EQ(Ball_ShotCandidateFits(&q, &c, 1), 0);  // a stance bit the request lacks
  q.stance = 0x2u;
  EXPECT_EQ(Ball_ShotCandidateFits(&q, &c, 1), 1);
  c.flags |= 0x20000u;
  EXPECT_EQ(Ball_ShotCandidateFits(&q, &c, 1), 0);
  q.mode = 1;
  EXPECT_EQ(Ball_ShotCandidateFits(&q, &c, 1), 1);
}

// The lists in their order: the category list of the first mask, list 24
// under mask 32 for bits 0x48, the shot kind's list (each sets the list
// flag), the fallback; then the fixed masks of bits 7-11 with the defender
// bit cleared; last one random stance side, the masks restored on a miss.
class ShotLists : public ::testing::Test {
 protected:
  void TearDown() override {
    for (int32_t l = 0; l < BALL_SHOT_LISTS; ++l) Ball_SetShotCandidateList(l, nullptr, 0);
  }
  static void Empty(int32_t list) {
    const BALL_SHOT_CANDIDATE none{};
    Ball_SetShotCandidateList(list, &none, 0);
  }
  static void Install(int32_t list, uint32_t category) {
    BALL_SHOT_CANDIDATE c = Candidate(1.0f);
    c.category_mask = category;
    Ball_SetShotCandidateList(list, &c, 1);
  }
};

TEST_F(ShotLists, TheListsAreTriedInOrder) {
  LOADED_CLIPS clips;
  const struct {
    int32_t list;
    uint32_t category, mask, mask_after;
    int32_t list_flag;
  } rows[] = {{26, 4u, 4u, 4u, 1},           {24, 32u, 0x48u, 32u, 1}, {5, 1u, 1u, 1u, 1},
              {BALL_SHOT_LIST_FALLBACK, 4u, 4u, 4u, 0}, {BALL_SHOT_LIST_FALLBACK, 4u, 0x800u, 4u, 0},
              {BALL_SHOT_LIST_FALLBACK, 0x20000u, 0x400u, 0x20000u, 0}};
  for (const auto& r : rows) {
    for (int32_t l = 0; l < BALL_SHOT_LISTS; ++l) Ball_SetShotCandidateList(l, nullptr, 0);
    Empty(BALL_SHOT_LIST_FALLBACK);
    Install(r.list, r.category);
    BALL_SHOT_ANIM_REQUEST q{};
    q.shot_kind = 5;
    q.mask[0] = r.mask;
    q.flag_word[0] = q.flag_word[1] = 0x4000000u;
    q.height_ft = 6.0f;
    BALL_SHOT_ANIM_RESULT out{};
    ASSERT_NE(Ball_ChooseShotAnimation(nullptr, nullptr, &q, &out), nullptr) << r.list << " " << r.mask;
    EXPECT_EQ(q.mask[0], r.mask_after) << r.list << " " << r.mask;
    EXPECT_EQ(out.list_flag, r.list_flag) << r.list << " " << r.mask;
    EXPECT_EQ(q.flag_word[0], r.list_flag || r.mask == 4u ? 0x4000000u : 0u) << r.list << " " << r.mask;
  }
  // Shipped, the fallback is the default jump shot.
  Ball_SetShotCandidateList(BALL_SHOT_LIST_FALLBACK, nullptr, 0);
  BALL_SHOT_ANIM_REQUEST q{};
  q.mask[0] = 1u, q.height_ft = 6.0f;
  BALL_SHOT_ANIM_RESULT out{};
  ASSERT_NE(Ball_ChooseShotAnimation(nullptr, nullptr, &q, &out), nullptr);
  EXPECT_EQ(out.animation, LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_JUMP));
}

TEST_F(ShotLists, TheRandomStanceSideIsTheLastTryAndIsUndoneOnAMiss) {
  Install(BALL_SHOT_LIST_FALLBACK, 2u);
  Util_GetGameRandomGenerator().Seed(5);
  int32_t hits = 0;
  for (int32_t i = 0; i < 400; ++i) {
    BALL_SHOT_ANIM_REQUEST q{};
    q.mask[0] = 1u, q.mask[1] = 8u, q.height_ft = 6.0f;
    BALL_SHOT_ANIM_RESULT out{};
    if (Ball_ChooseShotAnimation(nullptr, nullptr, &q, &out)) {
      ++hits;
      EXPECT_EQ(q.mask[0], 2u);
      EXPECT_EQ(q.mask[1], 2u);
    } else {
      EXPECT_EQ(q.mask[0], 1u);
      EXPECT_EQ(q.mask[1], 8u);
    }
  }
  EXPECT_GT(hits, 150);
  EXPECT_LT(hits, 250);
}

// A variant copy that fits is written back whole (bit 0's copy first: its
// left side fits); without a variant bit only the plain request is tried,
// and it fits neither side.
TEST_F(ShotLists, AFittingVariantIsWrittenBack) {
  BALL_SHOT_CANDIDATE c = Candidate(1.0f);
  c.flags = 0x1000000u;
  Ball_SetShotCandidateList(BALL_SHOT_LIST_FALLBACK, &c, 1);
  const struct {
    uint32_t variant, first, second;
  } rows[] = {{0u, 0u, 0u}, {1u, 0x800000u, 0x1000000u}, {2u, 0x1000000u, 0x800000u}, {3u, 0x800000u, 0x1000000u}};
  for (const auto& r : rows) {
    BALL_SHOT_ANIM_REQUEST q{};
    q.mask[0] = q.mask[1] = 1u, q.height_ft = 6.0f, q.variant = r.variant;
    q.required[0] = q.required[1] = 0x1800000u;
    BALL_SHOT_ANIM_RESULT out{};
    const int32_t hit = Ball_ChooseShotAnimationWithVariants(nullptr, &q, nullptr, &out) != nullptr;
    EXPECT_EQ(hit, r.variant != 0u ? 1 : 0) << r.variant;
    EXPECT_EQ(q.flag_word[0], r.first) << r.variant;
    EXPECT_EQ(q.flag_word[1], r.second) << r.variant;
    if (hit) EXPECT_EQ(out.side, r.variant == 2u ? 0 : 1) << r.variant;
  }
}

}  // namespace
}  // namespace travel_and_candidates_test
