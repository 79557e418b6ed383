#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/actor_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/courteval/defender_slots.h"
#include "gameplay/courteval/guard_spots.h"
#include "gameplay/courteval/team_control.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/rules_state.h"
#include "tests/support/match_fixture.h"

namespace guard_context_test {

constexpr float kBasket = 1274.445f;  // home attacks +z

// Home's slot-2 player is the opponent of away's slot-2 defender.
class GUARD_CONTEXT_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    CourtEval_ResetDefenderSlots();
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    d = Slot(Away(), 2);
    o = Slot(Home(), 2);
  }
  void TearDown() override {
    CourtEval_ResetDefenderSlots();
    MATCH_TEST::TearDown();
  }
  static void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
  COURTEVAL_GUARD_CONTEXT Build(int32_t level) {
    COURTEVAL_GUARD_CONTEXT c;
    CourtEval_BuildGuardContext(&c, d, o, level);
    return c;
  }
  GAME_ACTOR* d = nullptr;
  GAME_ACTOR* o = nullptr;
};

// Level 0 picks a slot-2 player up 26 ft (792.48) from the basket, the ball
// target at 28 ft plus 15 ft; once picked up he stays so 6 ft further
// still. Level 3's ball-target range holds the whole court.
TEST_F(GUARD_CONTEXT_TEST, ThePickUpRangeHoldsAPlayerOnceTakenUpUntilSixFeetFurther) {
  struct CASE {
    int32_t level;
    bool ball_target;
    float from_basket;
    int32_t picked_before, picked_after;
  } cases[] = {
      {0, false, 914.4f, 0, 0},  // 30 ft, not yet picked up: 792.48 - 914.4 < 0
      {0, false, 914.4f, 1, 1},  // picked up: the allowance holds him
      {0, false, 970.0f, 1, 1},  // inside 32 ft
      {0, false, 980.0f, 1, 0},  // beyond 32 ft
      {0, true, 1300.0f, 0, 1},  // the ball target's 853.44 + 457.2
      {0, true, 1320.0f, 0, 0},
      {3, true, 2700.0f, 0, 1},   // past half court, near the far end line
  };
  for (const CASE& c : cases) {
    for (int32_t s = 1; s <= 5; ++s) CourtEval_GetDefenderSlot(s)->ball_target = c.ball_target ? o : nullptr;
    CourtEval_GetOpponentSlot(2)->pickedUp = c.picked_before;
    Place(o, 0.0f, kBasket - c.from_basket);
    Place(d, 0.0f, kBasket - c.from_basket + 100.0f);
    const COURTEVAL_GUARD_CONTEXT ctx = Build(c.level);
    EXPECT_EQ(ctx.pickedUp, c.picked_after) << c.level << " " << c.from_basket;
    EXPECT_EQ(CourtEval_GetOpponentSlot(2)->pickedUp, c.picked_after) << "written back";
    EXPECT_EQ(ctx.ballBonus, c.ball_target ? 457.2f : 0.0f);
  }
}

// A standing opponent heads where he faces; his top speed runs from 365.76
// at rating 25 to 548.64 at 100.
TEST_F(GUARD_CONTEXT_TEST, TheOpponentsHeadingAndSpeedRatio) {
  Place(o, 300.0f, 500.0f);
  Place(d, 300.0f, 700.0f);
  o->anim_state->state_flags |= ANIM_STATE_OWN_FACING;
  o->anim_state->own_facing = 0x4000;  // +x
  COURTEVAL_GUARD_CONTEXT ctx = Build(0);
  EXPECT_EQ(ctx.speedRatio, 0.0f);
  EXPECT_NEAR(ctx.opponentHeading[0], 1.0f, 1e-4f);
  EXPECT_NEAR(ctx.opponentHeading[2], 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(ctx.separation, 200.0f);
  EXPECT_FLOAT_EQ(ctx.opponentToEndLine, 1432.56f - 500.0f);
  EXPECT_NEAR(ctx.opponentToBasket, std::hypot(300.0f, kBasket - 500.0f), 1e-3f);
  EXPECT_NEAR(ctx.leadAlongHeading, 0.0f, 1e-3f) << "the defender is level with him across his heading";
  struct CASE {
    int32_t rating;
    float ratio;
  } cases[] = {{25, 1.0f}, {10, 1.0f}, {100, 365.76f / 548.64f}, {62, 365.76f / (365.76f + 37.0f * 182.88f / 75.0f)}};
  o->physics->velocity[2] = 365.76f;  // toward the basket
  for (const CASE& c : cases) {
    Player_SetGameFlags(0, 1);
    SetRating(o, 26, c.rating);
    ctx = Build(0);
    EXPECT_NEAR(ctx.speedRatio, c.ratio, 1e-4f) << c.rating;
    EXPECT_NEAR(ctx.opponentHeading[2], 1.0f, 1e-5f);
    EXPECT_NEAR(ctx.approach, ctx.opponentToBasket * ctx.headingToBasket, 1e-3f);
  }
  COURTEVAL_GUARD_CONTEXT none;
  none.tightness = 5.0f;
  CourtEval_BuildGuardContext(&none, d, nullptr, 2);
  EXPECT_EQ(none.tightness, 0.0f) << "zeroed without an opponent";
  EXPECT_EQ(none.defender, nullptr);
}

TEST_F(GUARD_CONTEXT_TEST, ThePickUpLevelInForce) {
  struct CASE {
    int32_t state;
    float inbound_z;
    uint32_t assist;
    int32_t side, depth;
    uint32_t opponent_state;
    int32_t level, result;
  } cases[] = {
      {GAMETYPE_STATE_LIVE, 0.0f, 0, 1, 1, 0x01000000u, 0, 0},
      {GAMETYPE_STATE_LIVE, 0.0f, 0, 1, 1, 0x01000000u, 2, 2},
      {GAMETYPE_STATE_THROW_IN, -100.0f, 0, 1, 1, 0x01000000u, 0, 1},  // not 6 ft behind half court
      {GAMETYPE_STATE_THROW_IN, -200.0f, 0, 1, 1, 0x01000000u, 0, 0},
      {GAMETYPE_STATE_LIVE, 0.0f, 1u << 20, 1, 1, 0x01000000u, 0, 3},
      {GAMETYPE_STATE_LIVE, 0.0f, 0, 0, 1, 0x01000000u, 1, 3},  // out of the square stance
      {GAMETYPE_STATE_LIVE, 0.0f, 0, 0, 2, 0x01000000u, 1, 1},  // ... but deep in it
      {GAMETYPE_STATE_LIVE, 0.0f, 0, 1, 1, 0x14000000u, 0, 3},  // a frozen opponent
      {GAMETYPE_STATE_LIVE, 0.0f, 0, 1, 1, 0x14000001u, 0, 0},  // not its first state
  };
  for (const CASE& c : cases) {
    GameType_SetState(c.state);
    Rules_GetState()->inbound_spot[2] = c.inbound_z;
    d->controller->assist_flags = c.assist;
    d->anim_state->stance_side = c.side;
    d->anim_state->stance_depth = c.depth;
    const ANIM_STATE_DESC desc{c.opponent_state};
    const ANIM_STATE_DESC* saved = o->anim_state->desc;
    o->anim_state->desc = &desc;
    EXPECT_EQ(CourtEval_ChoosePickupLevel(d, o, c.level), c.result) << c.state << " " << c.inbound_z;
    o->anim_state->desc = saved;
  }
}

TEST_F(GUARD_CONTEXT_TEST, TheGapAndTheLooseSpot) {
  // Level across the court the gap is their distance; the defender farther
  // from the basket adds the difference, weighted.
  Place(d, -100.0f, 0.0f);
  Place(o, 100.0f, 0.0f);
  EXPECT_NEAR(CourtEval_GetGuardGap(d, o, 0.0f, 0.15f), 200.0f, 1e-3f);
  Place(d, 0.0f, 0.0f);
  Place(o, 0.0f, 200.0f);
  EXPECT_NEAR(CourtEval_GetGuardGap(d, o, 0.0f, 0.0f), 400.0f, 1e-3f);
  EXPECT_NEAR(CourtEval_GetGuardGap(d, o, 0.0f, 0.15f), 430.0f, 1e-3f);
  o->physics->velocity[2] = -100.0f;  // toward the defender; looked ahead 1 s at most
  EXPECT_NEAR(CourtEval_GetGuardGap(d, o, 3.0f, 0.0f), 200.0f, 1e-3f);
  EXPECT_EQ(CourtEval_GetGuardGap(nullptr, o, 0.0f, 0.0f), 0.0f);
  o->physics->velocity[2] = 0.0f;

  struct CASE {
    float dx, dz;  // the defender
    float ox, oz;  // the opponent
    int32_t loose;
  } cases[] = {
      {0.0f, 0.0f, 400.0f, 400.0f, 1},
      {0.0f, 0.0f, 300.0f, 0.0f, 0},       // less than 304.8 from the spot
      {0.0f, 0.0f, 0.0f, 0.0f + 50.0f, 0},
      {0.0f, 0.0f, 400.0f, -100.0f, 0},    // 1219.2 or more from the basket
      {720.0f, 0.0f, 400.0f, 400.0f, 0},   // the defender off the court by the margin
  };
  const COURTEVAL_GUARD_SPOT spot{{0.0f, 0.0f, 0.0f, 1.0f}, 0, 0};
  for (const CASE& c : cases) {
    Place(d, c.dx, c.dz);
    Place(o, c.ox, c.oz);
    EXPECT_EQ(CourtEval_IsSpotLoose(&spot, d, o), c.loose) << c.ox << ", " << c.oz;
  }
  EXPECT_EQ(CourtEval_IsSpotLoose(&spot, d, nullptr), 1);
}

}  // namespace guard_context_test
