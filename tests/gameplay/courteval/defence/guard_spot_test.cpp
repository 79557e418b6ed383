#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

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

namespace guard_spot_test {

constexpr float kBasket = 1274.445f;  // home attacks +z

// The guard spot of away's slot-2 defender against home's slot-2 player,
// both on the court's long axis, the defender between him and the basket
// (so he is not behind and nothing recovers), the man standing still.
class GUARD_SPOT_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    CourtEval_ResetDefenderSlots();
    GameType_SetState(GAME_STATE_LIVE);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    d = Slot(Away(), 2);
    o = Slot(Home(), 2);
    o->anim_state->stand_still_time = 1.0f;
  }
  void TearDown() override {
    CourtEval_ResetDefenderSlots();
    CourtEval_SetSpotServices(nullptr);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  // The man from_basket in front of the basket, the defender ahead toward it.
  void Stand(float from_basket, float ahead) {
    Place(o, 0.0f, kBasket - from_basket);
    Place(d, 0.0f, kBasket - from_basket + ahead);
  }
  // Level 3 picks everybody up, so no range holds the anchor.
  COURTEVAL_GUARD_SPOT Spot(float tightness) {
    CourtEval_BuildGuardContext(&ctx, d, o, 3);
    ctx.tightness = tightness;
    COURTEVAL_GUARD_SPOT spot{};
    EXPECT_EQ(CourtEval_ComputeGuardSpot(&spot, &ctx), 1);
    return spot;
  }
  void PoorShooter() {
    Player_SetGameFlags(0, 1);
    for (int32_t r = 0; r <= 3; ++r) Player_GetActorGameState(o)->rating_cache[r] = 10;
  }
  GAME_ACTOR* d = nullptr;
  GAME_ACTOR* o = nullptr;
  COURTEVAL_GUARD_CONTEXT ctx{};
};

// The cushion: the close value up to 15 ft, the shooter's loose value from
// 24 ft, the body widths added, never nearer than 1 ft before the basket.
TEST_F(GUARD_SPOT_TEST, TheCushionFollowsTightnessTheShooterAndTheBasket) {
  PoorShooter();
  struct CASE {
    const char* what;
    float from_basket, tightness;
    bool widths;
    float cushion;
  } cases[] = {
      {"tight, 10 ft", 304.8f, 1.0f, true, 15.24f},
      {"half tight, 10 ft", 304.8f, 0.5f, true, 45.72f},
      {"loose, poor shooter, 30 ft", 914.4f, 0.0f, true, 274.32f},
      {"tight, poor shooter, 30 ft", 914.4f, 1.0f, true, 182.88f},
      {"loose, 19.5 ft: halfway", 594.36f, 0.0f, true, (91.44f + 274.32f) / 2.0f},
      {"50 cm from the basket", 50.0f, 0.0f, false, 50.0f - 30.48f},
  };
  for (const CASE& c : cases) {
    Stand(c.from_basket, c.from_basket > 100.0f ? 10.0f : 5.0f);
    const COURTEVAL_GUARD_SPOT spot = Spot(c.tightness);
    const float want = c.cushion + (c.widths ? ctx.bodyWidthCopy : 0.0f);
    EXPECT_NEAR(spot.point[2] - (kBasket - c.from_basket), want, 0.05f) << c.what;
    EXPECT_FLOAT_EQ(spot.point[0], 0.0f) << c.what << ": on his line to the basket";
    EXPECT_TRUE(spot.flags & GUARD_SPOT_TIGHT) << c.what;
  }
}

// A defender left behind his man gets a spot pulled toward the basket; one
// in front does not.
TEST_F(GUARD_SPOT_TEST, ADefenderBehindHisManRecoversTowardTheBasket) {
  Stand(914.4f, 10.0f);
  const float in_front = Spot(0.5f).point[2];
  Stand(914.4f, -250.0f);
  const float behind = Spot(0.5f).point[2];
  EXPECT_GT(behind, in_front + 30.0f);
  CourtEval_SetRecoverSuppressed(1);
  EXPECT_FLOAT_EQ(Spot(0.5f).point[2], in_front) << "the inbound set-up suppresses it";
  CourtEval_SetRecoverSuppressed(0);
}

// The paths before the cushion: the contact move, the throw-ins.
TEST_F(GUARD_SPOT_TEST, ContactAndThrowInsTakeTheirOwnPaths) {
  Stand(600.0f, 50.0f);
  // Locked with his man in a contact move: where he stands, tagged.
  static const ANIM_STATE_DESC kContact = {0x25000000u};
  const ANIM_STATE_DESC* saved = d->anim_state->desc;
  d->anim_state->desc = &kContact;
  d->anim_state->pair_partner = o;
  COURTEVAL_GUARD_SPOT spot = Spot(0.5f);
  EXPECT_FLOAT_EQ(spot.point[2], kBasket - 550.0f);
  EXPECT_EQ(Actor_FromHandle(spot.tag, nullptr), o);
  d->anim_state->pair_partner = nullptr;
  d->anim_state->desc = saved;
  // A front-court throw-in: the inbound spot (the defender too far off to
  // shade it), clamped outside live play, flags 0.
  Stand(600.0f, 300.0f);
  GameType_SetState(GAME_STATE_DEAD_BALL);
  Rules_GetState()->inbound_kind = 1;
  const float inbound[4] = {700.0f, 0.0f, 1300.0f, 1.0f};
  std::copy(inbound, inbound + 4, Rules_GetState()->inbound_spot);
  spot = Spot(0.5f);
  EXPECT_FLOAT_EQ(spot.point[0], 579.12f);
  EXPECT_FLOAT_EQ(spot.point[2], 1249.68f);
  EXPECT_EQ(spot.flags & ~GUARD_SPOT_LOOSE, 0u);
  // Well behind half court the help-and-deny spot, marked dead ball.
  Rules_GetState()->inbound_spot[2] = -400.0f;
  COURTEVAL_SPOT_SERVICES s{};
  s.CourtEval_ComputeHelpDenySpot = [](COURTEVAL_GUARD_SPOT* out, const COURTEVAL_GUARD_CONTEXT*) {
    out->point[0] = 123.0f;
    out->flags = 0x40u;
    return 1;
  };
  CourtEval_SetSpotServices(&s);
  spot = Spot(0.5f);
  EXPECT_FLOAT_EQ(spot.point[0], 123.0f);
  EXPECT_TRUE(spot.flags & GUARD_SPOT_DEAD_BALL);
  EXPECT_TRUE(spot.flags & 0x40u);
}

// A spread of 60 degrees with a team-mate (listed first) 2 m from the same
// man keeps the spot 60 degrees from him around the anchor and within
// 243.84 of it.
TEST_F(GUARD_SPOT_TEST, TheSpreadKeepsTwoDefendersOfOneManApart) {
  PoorShooter();
  Stand(914.4f, 10.0f);
  GAME_ACTOR* mate = Slot(Away(), 1);
  Place(mate, 30.0f, kBasket - 914.4f + 197.0f);
  TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(Away());
  control->assigned_opponents[1] = o;
  control->assigned_opponents[2] = o;
  CourtEval_BuildGuardContext(&ctx, d, o, 3);
  ctx.tightness = 0.0f;
  ctx.spreadAngle = 10923;
  COURTEVAL_GUARD_SPOT spot{};
  ASSERT_EQ(CourtEval_ComputeGuardSpot(&spot, &ctx), 1);
  const float* a = Actor_GetPositionOrOrigin(o);
  const int32_t to_spot = static_cast<int32_t>(Util_Atan2Angle16(spot.point[0] - a[0], spot.point[2] - a[2]));
  const int32_t to_mate = static_cast<int32_t>(
      Util_Atan2Angle16(mate->physics->position[0] - a[0], mate->physics->position[2] - a[2]));
  EXPECT_GE(std::abs(static_cast<int16_t>(static_cast<uint16_t>((to_spot - to_mate) & 0xFFFF))), 10923 - 2);
  EXPECT_LE(std::hypot(spot.point[0] - a[0], spot.point[2] - a[2]), 243.84f + 0.01f);
  // The first of the man's defenders is himself: nothing changes.
  control->assigned_opponents[1] = nullptr;
  COURTEVAL_GUARD_SPOT plain{};
  ASSERT_EQ(CourtEval_ComputeGuardSpot(&plain, &ctx), 1);
  EXPECT_FLOAT_EQ(plain.point[0], 0.0f);
  control->assigned_opponents[1] = control->assigned_opponents[2] = nullptr;
}

// The double-team spot is never loose and carries 0x205; standing on it
// while the man is far, the defender goes halfway to him. The least-tight
// spot raises the tightness.
TEST_F(GUARD_SPOT_TEST, TheDoubleTeamAndTheLeastTightSpots) {
  Stand(600.0f, 10.0f);
  COURTEVAL_GUARD_SPOT spot{};
  ASSERT_EQ(CourtEval_ComputeDoubleTeamSpot(&spot, d, o, 0), 1);
  EXPECT_EQ(spot.flags & 0x205u, 0x205u);
  EXPECT_FALSE(spot.flags & GUARD_SPOT_LOOSE);
  // On his spot with the man 5 m away: the midpoint.
  Place(d, spot.point[0], spot.point[2]);
  Place(o, 0.0f, spot.point[2] - 500.0f);
  ASSERT_EQ(CourtEval_ComputeDoubleTeamSpot(&spot, d, o, 0), 1);
  ASSERT_TRUE(spot.flags & GUARD_SPOT_MIDPOINT);
  EXPECT_FALSE(spot.flags & 0x201u) << "neither beaten nor pressing";
  EXPECT_EQ(CourtEval_ComputeDoubleTeamSpot(&spot, d, nullptr, 0), 0);
  // Least tight: with tightness 0 from the context (an entry gives it), at
  // 10 ft the close cushion of tightness 1 (15.24) instead of 91.44.
  COURTEVAL_SPOT_SERVICES entries{};
  entries.CourtEval_GetGuardTightness = [](GAME_ACTOR*, GAME_ACTOR*) { return 0.0f; };
  CourtEval_SetSpotServices(&entries);
  Stand(304.8f, 10.0f);
  COURTEVAL_GUARD_SPOT loose{}, tight{};
  ASSERT_EQ(CourtEval_ComputeGuardSpotMinTight(&loose, d, o, 0.0f), 1);
  ASSERT_EQ(CourtEval_ComputeGuardSpotMinTight(&tight, d, o, 1.0f), 1);
  EXPECT_NEAR(loose.point[2] - tight.point[2], 91.44f - 15.24f, 0.05f);
  EXPECT_EQ(CourtEval_ComputeGuardSpotMinTight(&tight, d, nullptr, 1.0f), 0);
}

}  // namespace guard_spot_test
