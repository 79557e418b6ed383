#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "gameplay/actors/offence/spacing_kinds.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/pairs/box_out.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/launchers/spots_and_rolls.h"
#include "gameplay/multianim/core/multi_anim_partners.h"
#include "gameplay/players/order/game_state.h"
#include "tests/gameplay/behavior/draw_count.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace spots_and_rolls_test {

using draw_count::DrawsSince;
using match_fixture::MATCH_TEST;

// Home is the offence and attacks the basket at z = +1274.445.
class SPOTS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    Player_SetGameFlags(0, 1);
    GameTimer_SetRootSeconds(20.0f);
    Util_GetGameRandomGenerator().Seed(7);
    Actor_ResetSpacingKinds();
    MultiAnim_ResetStatePartners();
  }
  void TearDown() override {
    Actor_ResetSpacingKinds();
    MultiAnim_ResetStatePartners();
    Behavior_ResetReboundCurves();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  static void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
  static float Word(const uint32_t* w, int32_t n) {
    float f;
    std::memcpy(&f, &w[n], sizeof f);
    return f;
  }
};

TEST_F(SPOTS_TEST, OpenSpotIsOnTheArcWithinThirtyFiveDegreesOfMidCourt) {
  struct CASE {
    float x, z;
    int32_t angle;
    float spot_x, spot_z;
  };
  // Below the basket the bearing is mid-court's own; in the corners it stops
  // at 35 degrees (26396 and 39140) either side.
  const float sin35 = 876.3f * std::sin(6372.0f * 6.2831853f / 65536.0f);
  const float cos35 = 876.3f * std::cos(6372.0f * 6.2831853f / 65536.0f);
  const CASE cases[] = {
      {0.0f, 0.0f, 0x8000, 0.0f, 398.145f},
      {700.0f, 1300.0f, 26396, sin35, 1274.445f - cos35},
      {-700.0f, 1300.0f, 39140, -sin35, 1274.445f - cos35},
  };
  GAME_ACTOR* a = Slot(Home(), 1);
  for (const CASE& c : cases) {
    Place(a, c.x, c.z);
    float spot[4];
    EXPECT_EQ(Behavior_ComputeOpenSpot(a, spot), c.angle) << c.x;
    EXPECT_NEAR(spot[0], c.spot_x, 0.05f) << c.x;
    EXPECT_NEAR(spot[2], c.spot_z, 0.05f) << c.x;
    EXPECT_EQ(spot[3], 1.0f);
  }
  // A defender gets the spot of the offence's basket too.
  Place(Slot(Away(), 2), 0.0f, 0.0f);
  float spot[4];
  Behavior_ComputeOpenSpot(Slot(Away(), 2), spot);
  EXPECT_NEAR(spot[2], 398.145f, 0.05f);
  // Toward -z the clamp is signed about 0.
  Rules_GetState()->offence = Away();
  Place(a, 700.0f, -1300.0f);
  EXPECT_EQ(Behavior_ComputeOpenSpot(a, spot), 6372);
}

TEST_F(SPOTS_TEST, SpacingSpotFollowsTheSlotsKind) {
  GAME_ACTOR* holder = Slot(Home(), 1);
  GAME_ACTOR* near = Slot(Home(), 2);
  GAME_ACTOR* inner = Slot(Home(), 3);
  Place(holder, -400.0f, 600.0f);  // off the long axis: kinds 3 and 4
  Place(near, -600.0f, 700.0f);
  Place(inner, -300.0f, 800.0f);
  Place(Slot(Home(), 4), 600.0f, -600.0f);
  Place(Slot(Home(), 5), 700.0f, -900.0f);
  Actor_AssignSpacingKinds(holder);
  EXPECT_EQ(Actor_GetActorSpacingKind(near), 3);
  EXPECT_EQ(Actor_GetActorSpacingKind(inner), 4);
  EXPECT_EQ(Actor_GetActorSpacingKind(Slot(Home(), 4)), 0);

  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->position[0] = -100.0f, ball->position[1] = 120.0f, ball->position[2] = 500.0f;
  float spot[4];
  EXPECT_EQ(Behavior_ComputeSpacingSpot(near, spot), 3);
  EXPECT_NEAR(spot[0], -548.64f, 1e-3f);
  EXPECT_NEAR(spot[2], 500.0f + 426.72f, 1e-3f);
  EXPECT_EQ(spot[1], 0.0f);
  EXPECT_EQ(Behavior_ComputeSpacingSpot(inner, spot), 4);
  EXPECT_NEAR(spot[0], -152.4f, 1e-3f);

  // Near the long axis kinds 1 and 2 sit beside the ball at its height.
  Place(holder, 100.0f, 600.0f);
  Place(near, 300.0f, 700.0f);
  Place(inner, -50.0f, 650.0f);
  Actor_AssignSpacingKinds(holder);
  ball->position[0] = 100.0f;
  EXPECT_EQ(Behavior_ComputeSpacingSpot(near, spot), 1);
  EXPECT_NEAR(spot[0], 404.8f, 1e-3f);
  EXPECT_NEAR(spot[2], 835.28f, 1e-3f);
  EXPECT_EQ(spot[1], 120.0f);
  EXPECT_EQ(Behavior_ComputeSpacingSpot(inner, spot), 2);
  EXPECT_NEAR(spot[0], 100.0f - 274.32f, 1e-3f);

  // Any other kind: 182.88 from the ball toward the actor, and the ball
  // itself when the actor stands on it.
  GAME_ACTOR* other = Slot(Home(), 5);
  Place(other, 100.0f, 0.0f);
  EXPECT_EQ(Behavior_ComputeSpacingSpot(other, spot), 0);
  EXPECT_NEAR(spot[0], 100.0f, 1e-3f);
  EXPECT_NEAR(spot[2], 500.0f - 182.88f, 1e-3f);
  Place(other, 100.0f, 500.0f);
  EXPECT_EQ(Behavior_ComputeSpacingSpot(other, spot), 0);
  EXPECT_EQ(spot[0], 100.0f);
  EXPECT_EQ(spot[2], 500.0f);
  EXPECT_EQ(spot[1], 120.0f);
}

TEST_F(SPOTS_TEST, ShotChoiceBlockByDistance) {
  struct CASE {
    float distance;
    uint32_t far, mid;
    bool lead_in;
  };
  const CASE cases[] = {
      {900.0f, 0, 1, true},
      {914.4f, 0, 1, false},
      {1100.0f, 1, 1, false},
      {300.0f, 0, 0, true},
  };
  GAME_ACTOR* a = Slot(Home(), 1);
  for (const CASE& c : cases) {
    Place(a, 0.0f, 1274.445f - c.distance);
    uint32_t block[BEHAVIOR_SHOT_CHOICE_WORDS];
    std::memset(block, 0xAB, sizeof block);
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    const float first = draw_count::PeekFloat();
    Behavior_InitShotChoice(a, block);
    EXPECT_EQ(DrawsSince(before), c.lead_in ? 2 : 1) << c.distance;
    EXPECT_EQ(Word(block, 4), 20.0f + 0.4f * first + 0.4f);
    EXPECT_EQ(Word(block, 2), 1274.445f - c.distance);
    EXPECT_EQ(Word(block, 3), 1.0f);
    EXPECT_EQ(block[5], c.far) << c.distance;
    EXPECT_EQ(block[6], c.mid) << c.distance;
    EXPECT_EQ(block[10], 1u);
    EXPECT_EQ(block[12], 1u);
    if (c.lead_in) {
      EXPECT_TRUE(block[11] == 0 || block[11] == 9 || block[11] == 19 || block[11] == 86 || block[11] == 89);
    } else {
      EXPECT_EQ(block[11], 0u);
    }
    for (int32_t w : {7, 8, 9, 13, 14, 15}) EXPECT_EQ(block[w], 0u) << w;
  }
}

TEST_F(SPOTS_TEST, ShotChoiceClosesTheStepSideNearABaseline) {
  GAME_ACTOR* a = Slot(Home(), 1);
  struct CASE {
    float x, z;
    bool bit22;
    uint32_t open;
  };
  const CASE cases[] = {
      {200.0f, 1200.0f, true, 0}, {200.0f, 1200.0f, false, 1}, {-200.0f, 1200.0f, false, 0},
      {-200.0f, 1200.0f, true, 1}, {200.0f, 1100.0f, true, 1},
  };
  for (const CASE& c : cases) {
    Place(a, c.x, c.z);
    a->anim_state->flag_word1 = c.bit22 ? (1u << 22) : 0u;
    uint32_t block[BEHAVIOR_SHOT_CHOICE_WORDS];
    Behavior_InitShotChoice(a, block);
    EXPECT_EQ(block[10], c.open) << c.x << " " << c.z << " " << c.bit22;
  }
}

TEST_F(SPOTS_TEST, RatingBlendAndCurves) {
  GAME_ACTOR* a = Slot(Home(), 1);
  SetRating(a, 13, 40), SetRating(a, 12, 70), SetRating(a, 25, 55);
  const float f = (40.0f + 110.0f) / 3.0f, g = (70.0f + 110.0f) / 3.0f;
  EXPECT_NEAR(Behavior_BlendShotRating(a, 243.84f), f, 1e-4f);
  EXPECT_NEAR(Behavior_BlendShotRating(a, 487.68f), g, 1e-3f);
  EXPECT_NEAR(Behavior_BlendShotRating(a, 365.76f), (f + g) / 2.0f, 1e-3f);
  EXPECT_EQ(Behavior_BlendShotRating(a, 0.0f), f);
  EXPECT_EQ(Behavior_BlendShotRating(a, 2000.0f), g);

  for (int32_t i = 0; i < 4; ++i) SetRating(a, 30 + i, 50 + 10 * i), SetRating(a, i, 20 + i);
  EXPECT_EQ(Behavior_GetShotRatingCurve(a, 100.0f), 50.0f);
  EXPECT_NEAR(Behavior_GetShotRatingCurve(a, 472.44f), 65.0f, 1e-3f);
  EXPECT_EQ(Behavior_GetShotRatingCurve(a, 780.0f), 80.0f);
  EXPECT_EQ(Behavior_GetShotTendencyCurve(a, 579.12f), 22.0f);
  SetRating(a, 8, 64);
  EXPECT_EQ(Behavior_GetRatedRange(a), 518.16f);
  SetRating(a, 8, 65);
  EXPECT_EQ(Behavior_GetRatedRange(a), 1036.32f);
}

TEST_F(SPOTS_TEST, ShotKindRolls) {
  GAME_ACTOR* a = Slot(Home(), 1);
  struct CASE {
    int32_t requested, r31, r32, r33, kind, draws;
  };
  const CASE cases[] = {
      {1, 60, 60, 60, 1, 0}, {2, 60, 70, 70, 2, 0}, {2, 60, 70, 71, 3, 0},
      // Rating 31 of 25 gives p1 = 0 and M of 40 gives p2 = 0: always 1,
      // after two draws above q and three below it (-1).
      {0, 25, 40, 40, 1, -1},
  };
  for (const CASE& c : cases) {
    SetRating(a, 31, c.r31), SetRating(a, 32, c.r32), SetRating(a, 33, c.r33);
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    EXPECT_EQ(Behavior_RollShotKind(a, c.requested), c.kind) << c.requested;
    const int32_t draws = DrawsSince(before);
    if (c.draws >= 0) EXPECT_EQ(draws, c.draws) << c.requested;
    else EXPECT_TRUE(draws == 2 || draws == 3) << draws;
  }
  // Top ratings: p1 = p2 = 1, so whichever branch the first draw takes, the
  // second draw settles it (1 below q, the far kind above).
  SetRating(a, 31, 99), SetRating(a, 32, 99), SetRating(a, 33, 99);
  for (int32_t n = 0; n < 20; ++n) {
    const float q = draw_count::PeekFloat();
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    EXPECT_EQ(Behavior_RollShotKind(a, 3), q < 0.5f ? 1 : 2);
    EXPECT_EQ(DrawsSince(before), 2);
  }
}

TEST_F(SPOTS_TEST, ReboundDelaysGoNegativeForHighRatings) {
  GAME_ACTOR* shooter_mate = Slot(Home(), 2);
  GAME_ACTOR* defender = Slot(Away(), 2);
  SetRating(shooter_mate, 22, 99);
  SetRating(defender, 23, 99);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->flags = 0;
  for (int32_t n = 0; n < 10; ++n) {
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    const float d = Behavior_RollReboundDelay(shooter_mate, ball);
    EXPECT_EQ(DrawsSince(before), 1);
    EXPECT_LT(d, 0.0f);
    EXPECT_GE(d, -0.5f);
    const float dd = Behavior_RollDefensiveReboundDelay(defender, ball);
    EXPECT_LT(dd, -0.5f);
    EXPECT_GE(dd, -0.6f);
  }
  // With the rolls-done flag both take the flatter curve, 0 at the top.
  ball->flags = 1u << 11;
  EXPECT_NEAR(Behavior_RollReboundDelay(shooter_mate, ball), 0.0f, 1e-6f);
  EXPECT_NEAR(Behavior_RollDefensiveReboundDelay(defender, ball), 0.0f, 1e-6f);
  // A boxing-out lane-pair leader loses 50 (offence) or 35 (defence).
  ball->flags = 0;
  SetRating(shooter_mate, 22, 60);
  shooter_mate->anim_state->flag_word1 |= 1u << 27;
  Anim_SetPairStamp(shooter_mate, 19.0f);
  const float boxed = Behavior_RollReboundDelay(shooter_mate, ball);
  EXPECT_GT(boxed, 0.45f);  // rating 25 +-0.3 on the open curve
  // The curves are writable.
  Behavior_GetReboundCurves()->offence.count = 1;
  EXPECT_EQ(Behavior_RollReboundDelay(shooter_mate, ball), 0.5f);
}

TEST_F(SPOTS_TEST, BallTakeDelayFromTheTargetsClipAndHoldMark) {
  GAME_ACTOR* defender = Slot(Away(), 1);
  GAME_ACTOR* target = Slot(Home(), 1);
  SetRating(defender, 13, 99), SetRating(defender, 12, 99), SetRating(defender, 25, 99);

  // Held: e is the mark's age to come, d unset, so lo = 0 and hi = m.
  Anim_MarkHeld(target);
  target->anim_state->hold_mark_time = 20.5f;
  for (int32_t n = 0; n < 10; ++n) {
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    const float t = Behavior_RollBallTakeDelay(defender, target);
    const int32_t draws = DrawsSince(before);
    EXPECT_TRUE(draws == 1 || draws == 2);
    EXPECT_GE(t, 0.0f);
    EXPECT_LE(t, 0.55f);
  }

  // In the category-0x27 state a clip with event 40 at 0.3 and event 93 at
  // 1.5 keeps d = 1.2: lo = l + d passes m, so hi = lo and the draw adds
  // nothing.
  target->anim_state->hold_mark_flag = 0;
  static const ANIM_STATE_DESC kQuickState = {0x27000000u};
  const ANIM_STATE_DESC* saved = target->anim_state->desc;
  target->anim_state->desc = &kQuickState;
  CLIP_DESCRIPTION d = clip_fixture::Plain(60);
  d.events = {{40, 0.3f, {}}, {93, 1.5f, {}}};
  clip_fixture::WINDOW_CLIP clip(d);
  target->anim_player->layer_a->clip = clip.Clip();
  target->anim_player->layer_a->time = 0.1f;
  target->anim_player->layer_a->rate = 1.0f;
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  EXPECT_NEAR(Behavior_RollBallTakeDelay(defender, target), 1.4f, 1e-5f);
  EXPECT_EQ(DrawsSince(before), 1);
  // Elsewhere the curves replace d: lo = 0.2 - 0.1, m = 0.2 + 0.05.
  target->anim_state->desc = saved;
  for (int32_t n = 0; n < 10; ++n) {
    const RANDOM_GENERATOR b = Util_GetGameRandomGenerator();
    const float t = Behavior_RollBallTakeDelay(defender, target);
    EXPECT_EQ(DrawsSince(b), 1);  // e = 0.2 is too short for the early roll
    EXPECT_GE(t, 0.1f - 1e-6f);
    EXPECT_LE(t, 0.25f + 1e-6f);
  }

  // Without events the wait is 0.25 s.
  d.events.clear();
  clip_fixture::WINDOW_CLIP bare(d);
  target->anim_player->layer_a->clip = bare.Clip();
  for (int32_t n = 0; n < 10; ++n) {
    const float t = Behavior_RollBallTakeDelay(defender, target);
    EXPECT_GE(t, 0.15f - 1e-6f);
    EXPECT_LE(t, 0.3f + 1e-6f);
  }
  target->anim_player->layer_a->clip = nullptr;
}

}  // namespace spots_and_rolls_test
