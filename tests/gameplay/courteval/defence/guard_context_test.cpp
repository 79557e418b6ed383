#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spot_steps.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace guard_context_test {

constexpr float kBasket = 1274.445f;  // home attacks +z

// The guard context and the guard spot's standalone steps. Home's slot-2
// player is the opponent of away's slot-2 defender.
class GUARD_CONTEXT_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    CourtEval_ResetDefenderSlots();
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    d = Slot(Away(), 2);
    o = Slot(Home(), 2);
  }
  void TearDown() override {
    CourtEval_ResetDefenderSlots();
    GameTimer_SetRootSeconds(0.0f);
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
    int32_t slot = 2;
  } cases[] = {
      {0, false, 914.4f, 0, 0},  // 30 ft, not yet picked up: 792.48 - 914.4 < 0
      {0, false, 914.4f, 1, 1},  // picked up: the allowance holds him
      {0, false, 970.0f, 1, 1},  // inside 32 ft
      {0, false, 980.0f, 1, 0},  // beyond 32 ft
      {0, true, 1300.0f, 0, 1},  // the ball target's 853.44 + 457.2
      {0, true, 1320.0f, 0, 0},
      {3, true, 2700.0f, 0, 1},   // past half court, near the far end line
      // 34 ft (1036.32): beyond a slot-2 man's 32 ft, inside a slot-4 man's
      // 30 ft range (914.4) held 6 ft further; not yet picked up he is out
      // just past 30 ft.
      {0, false, 1036.32f, 1, 0},
      {0, false, 1036.32f, 1, 1, 4},
      {0, false, 915.0f, 0, 0, 4},
      {0, false, 1096.0f, 1, 1, 4},
      {0, false, 1099.0f, 1, 0, 4},
  };
  for (const CASE& c : cases) {
    GAME_ACTOR* man = Slot(Home(), c.slot);
    for (int32_t s = 1; s <= 5; ++s) CourtEval_GetDefenderSlot(s)->ball_target = c.ball_target ? man : nullptr;
    CourtEval_GetOpponentSlot(c.slot)->pickedUp = c.picked_before;
    Place(man, 0.0f, kBasket - c.from_basket);
    Place(d, 0.0f, kBasket - c.from_basket + 100.0f);
    COURTEVAL_GUARD_CONTEXT ctx;
    CourtEval_BuildGuardContext(&ctx, d, man, c.level);
    EXPECT_EQ(ctx.pickedUp, c.picked_after) << c.level << " " << c.from_basket << " slot " << c.slot;
    EXPECT_EQ(CourtEval_GetOpponentSlot(c.slot)->pickedUp, c.picked_after) << "written back";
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
      {GAME_STATE_LIVE, 0.0f, 0, 1, 1, 0x01000000u, 0, 0},
      {GAME_STATE_LIVE, 0.0f, 0, 1, 1, 0x01000000u, 2, 2},
      {GAME_STATE_DEAD_BALL, -100.0f, 0, 1, 1, 0x01000000u, 0, 1},  // not 6 ft behind half court
      {GAME_STATE_DEAD_BALL, -200.0f, 0, 1, 1, 0x01000000u, 0, 0},
      {GAME_STATE_LIVE, 0.0f, 1u << 20, 1, 1, 0x01000000u, 0, 3},
      {GAME_STATE_LIVE, 0.0f, 0, 0, 1, 0x01000000u, 1, 3},  // out of the square stance
      {GAME_STATE_LIVE, 0.0f, 0, 0, 2, 0x01000000u, 1, 1},  // ... but deep in it
      {GAME_STATE_LIVE, 0.0f, 0, 1, 1, 0x14000000u, 0, 3},  // a frozen opponent
      {GAME_STATE_LIVE, 0.0f, 0, 1, 1, 0x14000001u, 0, 0},  // not its first state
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
      {830.0f, 0.0f, 400.0f, 400.0f, 0},   // the defender past the lines moved out by the margin
  };
  const COURTEVAL_GUARD_SPOT spot{{0.0f, 0.0f, 0.0f, 1.0f}, 0, 0};
  for (const CASE& c : cases) {
    Place(d, c.dx, c.dz);
    Place(o, c.ox, c.oz);
    EXPECT_EQ(CourtEval_IsSpotLoose(&spot, d, o), c.loose) << c.ox << ", " << c.oz;
  }
  EXPECT_EQ(CourtEval_IsSpotLoose(&spot, d, nullptr), 1);
}

// The man in the corner sees the corner spot in front of the basket.
TEST_F(GUARD_CONTEXT_TEST, TheCourtClampCutsTheCornersInLivePlayAndKeepsSpotsInFrontOfTheBasket) {
  Place(o, 700.0f, 1400.0f);
  Place(d, 600.0f, 1300.0f);
  struct CASE {
    int32_t state;
    float x, z;
    float want_x, want_z;
  } cases[] = {
      {GAME_STATE_LIVE, 760.0f, 1430.0f, 670.56f, 1367.702f},  // onto the arc, then the side clamp
      {GAME_STATE_DEAD_BALL, 760.0f, 1430.0f, 579.12f, 1249.68f},
      {GAME_STATE_LIVE, 400.0f, 1000.0f, 400.0f, 1000.0f},
  };
  const COURTEVAL_GUARD_CONTEXT c = Build(0);
  for (const CASE& k : cases) {
    GameType_SetState(k.state);
    float p[4] = {k.x, 0.0f, k.z, 1.0f};
    CourtEval_ClampGuardSpot(&c, p);
    EXPECT_NEAR(p[0], k.want_x, 0.01f) << k.state << " " << k.x << ", " << k.z;
    EXPECT_NEAR(p[2], k.want_z, 0.01f) << k.state << " " << k.x << ", " << k.z;
  }
  // A spot behind the basket as the man in front of it sees it: 30.48 in
  // front of the basket on his line.
  GameType_SetState(GAME_STATE_LIVE);
  Place(o, 0.0f, 800.0f);
  const COURTEVAL_GUARD_CONTEXT front = Build(0);
  float behind[4] = {50.0f, 0.0f, 1380.0f, 1.0f};
  CourtEval_ClampGuardSpot(&front, behind);
  EXPECT_NEAR(behind[0], 0.0f, 1e-3f);
  EXPECT_NEAR(behind[2], kBasket - 30.48f, 1e-3f);
}

// The window re-rolls every 5 to 7 s; the flag is on only in its last T s,
// T = 2 + (rating 12 - 25) x 2 / 65 within 2..4.
TEST_F(GUARD_CONTEXT_TEST, ThePressureFlagIsOnOnlyInTheLastSecondsOfTheWindow) {
  Player_SetGameFlags(0, 1);
  Place(o, 0.0f, 500.0f);
  Place(d, 20.0f, 650.0f);  // on his basket line, 150 from him
  GameTimer_SetRootSeconds(100.0f);
  struct CASE {
    int32_t rating;
    float left;  // deadline - now
    uint32_t flag;
  } cases[] = {
      {25, 2.5f, 0}, {25, 1.9f, 0x200}, {25, 0.0f, 0x200}, {25, -0.1f, 0},
      {90, 3.9f, 0x200}, {90, 4.1f, 0}, {57, 2.9f, 0x200}, {57, 3.1f, 0},
  };
  for (const CASE& c : cases) {
    Player_GetActorGameState(d)->rating_cache[12] = c.rating;
    CourtEval_GetDefenderSlot(2)->pressure_deadline = 100.0f + c.left;
    const COURTEVAL_GUARD_CONTEXT ctx = Build(0);
    EXPECT_EQ(CourtEval_GetPressureFlag(&ctx), c.flag) << c.rating << " " << c.left;
  }
  CourtEval_GetDefenderSlot(2)->pressure_deadline = 101.0f;
  Place(d, 150.0f, 520.0f);  // beside him: off the line
  const COURTEVAL_GUARD_CONTEXT beside = Build(0);
  EXPECT_EQ(CourtEval_GetPressureFlag(&beside), 0u);
}

TEST_F(GUARD_CONTEXT_TEST, TheAnchorHoldsToThePickUpRangeAndTheShadeFadesWithDistanceAndTightness) {
  // Not picked up at level 0: the anchor sits on the 792.48 circle.
  Place(o, 0.0f, kBasket - 1000.0f);
  Place(d, 0.0f, kBasket - 900.0f);
  o->anim_state->stand_still_time = 1.0f;
  COURTEVAL_GUARD_CONTEXT c = Build(0);
  ASSERT_EQ(c.pickedUp, 0);
  float anchor[4];
  CourtEval_GetGuardAnchor(&c, anchor);
  EXPECT_NEAR(kBasket - anchor[2], 792.48f, 1e-2f);
  // The shade: none near the basket, up to 30 cm from 20 ft at 40 degrees
  // off the long line, none at tightness 1.
  struct CASE {
    float from_basket, degrees, tightness, want;
  } cases[] = {{250.0f, 40.0f, 0.0f, 0.0f}, {700.0f, 40.0f, 0.0f, 30.0f}, {457.2f, 40.0f, 0.0f, 15.0f},
               {700.0f, 40.0f, 1.0f, 0.0f}, {700.0f, 40.0f, 0.75f, 15.0f}, {700.0f, 0.0f, 0.0f, 0.0f}};
  for (const CASE& k : cases) {
    const float a = k.degrees * 3.14159265f / 180.0f;
    Place(o, k.from_basket * std::sin(a), kBasket - k.from_basket * std::cos(a));
    c = Build(0);
    c.tightness = k.tightness;
    float shade[4];
    CourtEval_GetLateralShade(&c, shade);
    EXPECT_NEAR(std::hypot(shade[0], shade[2]), k.want, 0.05f) << k.from_basket << " " << k.tightness;
  }
}

TEST_F(GUARD_CONTEXT_TEST, TheFunnelTurnsTheManAwayFromTheMiddle) {
  struct CASE {
    int32_t side;
    float x, z;
    float want_degrees;
  } cases[] = {
      {0, 0.0f, -500.0f, -45.0f},   // the other half, the middle: the default curve
      {0, 762.0f, -500.0f, -60.0f},
      {0, -762.0f, -500.0f, 60.0f},  // mirrored
      {1, 762.0f, -500.0f, 15.0f},   // the funnel side names the other side
      {0, 0.0f, kBasket - 300.0f, 0.0f},  // near the basket: straight at it
  };
  for (const CASE& c : cases) {
    const float p[4] = {c.x, 0.0f, c.z, 1.0f};
    const int32_t h = static_cast<int16_t>(static_cast<uint16_t>(CourtEval_GetFunnelHeading(c.side, p) & 0xFFFF));
    EXPECT_NEAR(static_cast<float>(h) * 360.0f / 65536.0f, c.want_degrees, 0.01f) << c.x << ", " << c.z;
  }
}

// The guard spot's contest tables: full within 213.36, none from 457.2;
// 1.2 straight on the basket line, 0.1 at a right angle, 0 behind.
TEST_F(GUARD_CONTEXT_TEST, TheContestValueWeighsTheGapAndTheAnglesOffTheBasketLine) {
  static const float kDistance[] = {2, 213.36f, 1.0f, 457.2f, 0.0f};
  static const float kAngle[] = {4, 2731.0f, 1.2f, 6372.0f, 1.0f, 16384.0f, 0.1f, 21845.0f, 0.0f};
  Place(o, 0.0f, 500.0f);
  struct CASE {
    float dx, dz;  // the defender from his man
    float low, high;
  } cases[] = {
      {0.0f, 100.0f, 1.2f, 1.2f},    // between him and the basket
      {0.0f, 300.0f, 0.7737f, 0.7738f},  // farther: the gap table's share
      {0.0f, -100.0f, 0.0f, 0.0f},   // behind him
      {100.0f, 0.0f, 0.05f, 0.2f},   // beside him
      {0.0f, 500.0f, 0.0f, 0.0f},    // too far
  };
  for (const CASE& c : cases) {
    Place(d, c.dx, 500.0f + c.dz);
    d->physics->facing = static_cast<int32_t>(Util_Atan2Angle16(-c.dx, -c.dz)) & 0xFFFF;  // facing his man
    const float v = CourtEval_GetContestValue(d, o, kDistance, kAngle, 0.0f);
    EXPECT_GE(v, c.low - 1e-4f) << c.dx << ", " << c.dz;
    EXPECT_LE(v, c.high + 1e-4f) << c.dx << ", " << c.dz;
  }
  EXPECT_EQ(CourtEval_GetContestValue(nullptr, o, kDistance, kAngle, 0.0f), 0.0f);
}

TEST_F(GUARD_CONTEXT_TEST, ThePickUpEdgeCushionShrinksInsideTheRange) {
  COURTEVAL_GUARD_CONTEXT c = Build(0);
  struct CASE {
    float margin;
    uint32_t flags;
    float want;
  } cases[] = {{-50.0f, 0, 91.44f}, {0.0f, 0, 91.44f}, {228.6f, 0, 45.72f}, {457.2f, 0, 0.0f},
               {0.0f, 0x40u, 0.0f}};
  for (const CASE& k : cases) {
    c.pickupMargin = k.margin;
    o->anim_state->flag_word1 = k.flags;
    EXPECT_NEAR(Actor_GetPickupEdgeCushion(&c), k.want, 1e-3f) << k.margin;
  }
}

// Far from the basket, a defender level with his man and close is not
// beaten; one the man has run past is; the far spot sits the body widths
// and the edge cushion toward the basket, turned 76.2 along his heading.
TEST_F(GUARD_CONTEXT_TEST, TheFarSpotAndTheBeatenTest) {
  GameType_SetState(GAME_STATE_LIVE);
  Player_SetGameFlags(0, 1);
  Place(o, 0.0f, kBasket - 1300.0f);
  Place(d, 0.0f, kBasket - 1200.0f);
  COURTEVAL_GUARD_SPOT spot{{0.0f, 0.0f, kBasket - 1190.0f, 1.0f}, 0, 0};
  EXPECT_EQ(CourtEval_IsDefenderBeaten(d, o, &spot), 0) << "between his man and the basket";
  Place(d, 0.0f, kBasket - 1600.0f);
  EXPECT_EQ(CourtEval_IsDefenderBeaten(d, o, &spot), 1) << "300 behind him";
  GameType_SetState(GAME_STATE_DEAD_BALL);
  Place(o, 0.0f, -300.0f);
  EXPECT_EQ(CourtEval_IsDefenderBeaten(d, o, &spot), 0) << "his man in the back court at a throw-in";
  GameType_SetState(GAME_STATE_LIVE);

  // Picked up at level 1 just past half court.
  Place(o, 0.0f, 200.0f);
  Place(d, 0.0f, 300.0f);
  o->anim_state->stand_still_time = 1.0f;
  o->anim_state->flag_word1 = 0;
  COURTEVAL_GUARD_CONTEXT c = Build(1);
  ASSERT_EQ(c.pickedUp, 1);
  COURTEVAL_GUARD_SPOT far{};
  far.flags = GUARD_SPOT_TIGHT;
  CourtEval_ComputeFarGuardSpot(&c, &far);
  const float edge = Actor_GetPickupEdgeCushion(&c);
  EXPECT_EQ(far.flags & GUARD_SPOT_EXTRA_CUSHION, edge > 0.0f ? GUARD_SPOT_EXTRA_CUSHION : 0u);
  // On the basket line in the attacked half the funnel heading is straight
  // at the basket: push and turn both lie along the line.
  EXPECT_NEAR(far.point[0], 0.0f, 0.1f);
  EXPECT_NEAR(far.point[2], 200.0f + c.bodyWidth + edge + 76.2f, 0.1f);
  // Out of the square stance he turns by the man's basket heading, the same here.
  d->anim_state->stance_side = 0;
  COURTEVAL_GUARD_SPOT turned{};
  CourtEval_ComputeFarGuardSpot(&c, &turned);
  EXPECT_NEAR(turned.point[2], far.point[2], 0.1f);
}

// A man running at the basket past a close defender: the spot leads him by
// the lead distance plus 30.48 (at his full run 243.84, 304.8 with buttons
// 0x1 or 0x4 down); a jog leaves it.
TEST_F(GUARD_CONTEXT_TEST, TheSpotLeadsAManRunningAtTheBasket) {
  struct CASE {
    float speed;
    uint32_t buttons;
    float lead;
  } cases[] = {{457.2f, 0, 274.32f}, {457.2f, 0x4u, 335.28f}, {150.0f, 0, 0.0f}};
  for (const CASE& k : cases) {
    Place(o, 0.0f, 300.0f);
    Place(d, 0.0f, 200.0f);
    o->physics->velocity[2] = k.speed;
    o->controller->buttons = k.buttons;
    const COURTEVAL_GUARD_CONTEXT c = Build(0);
    float p[4] = {0.0f, 0.0f, 200.0f, 1.0f};  // where he stands
    CourtEval_LeadRunningOpponent(&c, p);
    EXPECT_NEAR(p[2] - 200.0f, k.lead, 0.01f) << k.speed << " " << k.buttons;
  }
}

TEST_F(GUARD_CONTEXT_TEST, TheBasketPointTowardAPlayerAndTheDrivePush) {
  struct CASE {
    float from_basket, distance, want;
  } cases[] = {{200.0f, 243.84f, 108.56f}, {500.0f, 243.84f, 243.84f}, {0.0f, 243.84f, 0.0f}};
  for (const CASE& c : cases) {
    Place(o, 0.0f, kBasket - c.from_basket);
    float p[4];
    CourtEval_GetBasketPointToward(p, o, c.distance);
    EXPECT_NEAR(kBasket - p[2], c.want, 1e-3f) << c.from_basket;
  }
  // A man driving straight at the basket pushes a near spot along his run.
  Place(o, 0.0f, 500.0f);
  Place(d, 0.0f, 600.0f);
  o->anim_state->move_angle = 0;  // +z, at the basket
  struct PUSH {
    float magnitude, defender_to_spot;
    int32_t pushed;
    float dz;
  } pushes[] = {{1.0f, 100.0f, 1, 0.25f}, {0.6f, 100.0f, 0, 0.0f}, {1.0f, 300.0f, 0, 0.0f}};
  for (const PUSH& k : pushes) {
    o->anim_state->speed = k.magnitude;
    COURTEVAL_GUARD_SPOT spot{{0.0f, 0.0f, 600.0f + k.defender_to_spot, 1.0f}, 0, 0};
    EXPECT_EQ(CourtEval_PushSpotWithDrive(d, o, 0.25f, &spot), k.pushed) << k.magnitude;
    EXPECT_NEAR(spot.point[2] - 600.0f - k.defender_to_spot, k.dz, 1e-4f);
  }
}

// Outside a zone a spot in the lane against a man not picked up goes to the
// lane line on his side (result 0); a picked-up man's defender stands at
// the nearer of 152.4 from him and the lane edge (result 1).
TEST_F(GUARD_CONTEXT_TEST, ASpotInTheLaneMovesOut) {
  struct CASE {
    float ox, oz;  // the man
    int32_t picked, x_side;
    float sx, sz;  // the spot
    int32_t result;
    float want_x, want_z;
  } cases[] = {
      {300.0f, 900.0f, 0, 1, 100.0f, 1100.0f, 0, 350.52f, 1100.0f},  // 2 m off: to the lane line
      {-300.0f, 900.0f, 0, 0, 100.0f, 1100.0f, 0, -350.52f, 1100.0f},
      {0.0f, 1000.0f, 0, 0, 0.0f, 1100.0f, 0, 0.0f, 1100.0f},  // the man within 152.4: kept
      {0.0f, 400.0f, 0, 0, 0.0f, 600.0f, 0, 0.0f, 600.0f},     // not in the lane: kept
      {0.0f, 800.0f, 1, 0, 0.0f, 1100.0f, 1, 0.0f, 952.4f},    // picked up: 152.4 from him
  };
  for (const CASE& c : cases) {
    Place(o, c.ox, c.oz);
    Place(d, c.ox, c.oz + 50.0f);
    CourtEval_GetOpponentSlot(2)->pickedUp = c.picked;
    CourtEval_GetOpponentSlot(2)->xSide = c.x_side;
    float spot[4] = {c.sx, 0.0f, c.sz, 1.0f};
    EXPECT_EQ(CourtEval_KeepSpotOutOfLane(spot, d, o), c.result) << c.ox << ", " << c.oz;
    EXPECT_NEAR(spot[0], c.want_x, 0.01f) << c.ox << ", " << c.oz;
    EXPECT_NEAR(spot[2], c.want_z, 0.01f) << c.ox << ", " << c.oz;
  }
}

}  // namespace guard_context_test
