#include "gameplay/courteval/guard_spot_steps.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/courteval/defender_slots.h"
#include "gameplay/courteval/guard_spots.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/rules_state.h"
#include "tests/support/match_fixture.h"

namespace guard_spot_steps_test {

constexpr float kBasket = 1274.445f;  // home attacks +z

class GUARD_SPOT_STEPS_TEST : public match_fixture::MATCH_TEST {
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
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  COURTEVAL_GUARD_CONTEXT Build() {
    COURTEVAL_GUARD_CONTEXT c;
    CourtEval_BuildGuardContext(&c, d, o, 0);
    return c;
  }
  GAME_ACTOR* d = nullptr;
  GAME_ACTOR* o = nullptr;
};

// The man in the corner sees the corner spot in front of the basket.
TEST_F(GUARD_SPOT_STEPS_TEST, TheCourtClampCutsTheCornersInLivePlayAndKeepsSpotsInFrontOfTheBasket) {
  Place(o, 700.0f, 1400.0f);
  Place(d, 600.0f, 1300.0f);
  struct CASE {
    int32_t state;
    float x, z;
    float want_x, want_z;
  } cases[] = {
      {GAMETYPE_STATE_LIVE, 760.0f, 1430.0f, 670.56f, 1367.702f},  // onto the arc, then the side clamp
      {GAMETYPE_STATE_THROW_IN, 760.0f, 1430.0f, 579.12f, 1249.68f},
      {GAMETYPE_STATE_LIVE, 400.0f, 1000.0f, 400.0f, 1000.0f},
  };
  const COURTEVAL_GUARD_CONTEXT c = Build();
  for (const CASE& k : cases) {
    GameType_SetState(k.state);
    float p[4] = {k.x, 0.0f, k.z, 1.0f};
    CourtEval_ClampGuardSpot(&c, p);
    EXPECT_NEAR(p[0], k.want_x, 0.01f) << k.state << " " << k.x << ", " << k.z;
    EXPECT_NEAR(p[2], k.want_z, 0.01f) << k.state << " " << k.x << ", " << k.z;
  }
  // A spot behind the basket as the man in front of it sees it: 30.48 in
  // front of the basket on his line.
  GameType_SetState(GAMETYPE_STATE_LIVE);
  Place(o, 0.0f, 800.0f);
  const COURTEVAL_GUARD_CONTEXT front = Build();
  float behind[4] = {50.0f, 0.0f, 1380.0f, 1.0f};
  CourtEval_ClampGuardSpot(&front, behind);
  EXPECT_NEAR(behind[0], 0.0f, 1e-3f);
  EXPECT_NEAR(behind[2], kBasket - 30.48f, 1e-3f);
}

// The window re-rolls every 5 to 7 s; the flag is on only in its last T s,
// T = 2 + (rating 12 - 25) x 2 / 65 within 2..4.
TEST_F(GUARD_SPOT_STEPS_TEST, ThePressureFlagIsOnOnlyInTheLastSecondsOfTheWindow) {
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
    const COURTEVAL_GUARD_CONTEXT ctx = Build();
    EXPECT_EQ(CourtEval_GetPressureFlag(&ctx), c.flag) << c.rating << " " << c.left;
  }
  CourtEval_GetDefenderSlot(2)->pressure_deadline = 101.0f;
  Place(d, 150.0f, 520.0f);  // beside him: off the line
  const COURTEVAL_GUARD_CONTEXT beside = Build();
  EXPECT_EQ(CourtEval_GetPressureFlag(&beside), 0u);
}

TEST_F(GUARD_SPOT_STEPS_TEST, TheAnchorHoldsToThePickUpRangeAndTheShadeFadesWithDistanceAndTightness) {
  // Not picked up at level 0: the anchor sits on the 792.48 circle.
  Place(o, 0.0f, kBasket - 1000.0f);
  Place(d, 0.0f, kBasket - 900.0f);
  o->anim_state->stand_still_time = 1.0f;
  COURTEVAL_GUARD_CONTEXT c = Build();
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
    c = Build();
    c.tightness = k.tightness;
    float shade[4];
    CourtEval_GetLateralShade(&c, shade);
    EXPECT_NEAR(std::hypot(shade[0], shade[2]), k.want, 0.05f) << k.from_basket << " " << k.tightness;
  }
}

TEST_F(GUARD_SPOT_STEPS_TEST, TheFunnelTurnsTheManAwayFromTheMiddle) {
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
TEST_F(GUARD_SPOT_STEPS_TEST, TheContestValueWeighsTheGapAndTheAnglesOffTheBasketLine) {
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

}  // namespace guard_spot_steps_test
