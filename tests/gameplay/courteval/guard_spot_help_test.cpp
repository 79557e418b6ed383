#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/actor_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/courteval/defender_slots.h"
#include "gameplay/courteval/guard_spot_help.h"
#include "gameplay/courteval/guard_spots.h"
#include "gameplay/courteval/team_control.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/rules/rules_state.h"
#include "tests/support/match_fixture.h"

namespace guard_spot_help_test {

constexpr float kBasket = 1274.445f;  // home attacks +z

// Away's slot-5 defender off home's slot-5 player; home's slot-1 player
// holds the ball and is the ball target (the help anchor).
class GUARD_SPOT_HELP_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    CourtEval_ResetDefenderSlots();
    GameType_SetState(GAMETYPE_STATE_LIVE);
    GameTimer_SetRootSeconds(50.0f);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    d = Slot(Away(), 5);
    o = Slot(Home(), 5);
    handler = Slot(Home(), 1);
    Ball_SetHolder(Ball_GetCurrentBall(), handler);
    for (int32_t s = 1; s <= 5; ++s) {
      CourtEval_GetDefenderSlot(s)->ball_target = handler;
      CourtEval_RestartSlotReactionTimer(s, -10.0f);  // long past the first 1.3 s
    }
  }
  void TearDown() override {
    CourtEval_ResetDefenderSlots();
    CourtEval_ResetTeamControls();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  COURTEVAL_GUARD_CONTEXT Build(int32_t level) {
    COURTEVAL_GUARD_CONTEXT c;
    CourtEval_BuildGuardContext(&c, d, o, level);
    return c;
  }
  GAME_ACTOR* d = nullptr;
  GAME_ACTOR* o = nullptr;
  GAME_ACTOR* handler = nullptr;
};

// A man 6.5 ft (198 cm) from the basket is near only when he was near.
TEST_F(GUARD_SPOT_HELP_TEST, NearTheBasketHoldsInTheSixToSevenFootBand) {
  struct CASE {
    float from_basket;
    int32_t before, after;
  } cases[] = {{198.0f, 0, 0}, {198.0f, 1, 1}, {180.0f, 0, 1}, {215.0f, 1, 0}};
  for (const CASE& c : cases) {
    Place(o, 0.0f, kBasket - c.from_basket);
    CourtEval_GetOpponentSlot(5)->nearBasket = c.before;
    const COURTEVAL_GUARD_CONTEXT ctx = Build(0);
    CourtEval_UpdateBasketProximity(&ctx);
    EXPECT_EQ(CourtEval_GetOpponentSlot(5)->nearBasket, c.after) << c.from_basket << " from " << c.before;
    EXPECT_EQ(CourtEval_GetDefenderSlot(5)->near_basket, c.after);
  }
}

// Anchors 178 and 182 degrees off the basket direction keep the side the
// slot chose the frame before (the band is 175 to 185 degrees: 31858 and
// 33678); beyond it the side follows the anchor. 40 degrees off the anchor
// either way.
TEST_F(GUARD_SPOT_HELP_TEST, TheHelpAngleKeepsItsSideAboutTheOppositeDirection) {
  COURTEVAL_GUARD_CONTEXT ctx = Build(0);
  ctx.angleToBasket = 0;
  struct CASE {
    int32_t anchor_degrees, side_before, side_after;
  } cases[] = {{178, 0, 0}, {178, 1, 1}, {182, 0, 0}, {182, 1, 1}, {170, 1, 0}, {190, 0, 1}, {-150, 0, 1}, {150, 1, 0}};
  for (const CASE& c : cases) {
    ctx.angleToAnchor = static_cast<int32_t>(std::lround(c.anchor_degrees * 65536.0 / 360.0));
    CourtEval_GetDefenderSlot(5)->side_choice = c.side_before;
    const int32_t a = CourtEval_GetHelpAngle(&ctx);
    const int32_t side = CourtEval_GetDefenderSlot(5)->side_choice;
    EXPECT_EQ(side, c.side_after) << c.anchor_degrees << " from " << c.side_before;
    EXPECT_EQ(a, ctx.angleToAnchor + (side == 1 ? 7282 : -7282));
  }
  ctx.angleToAnchor = 7000;  // within 40 degrees: straight at the basket
  EXPECT_EQ(CourtEval_GetHelpAngle(&ctx), 0);
}

// With a soft-deny scheme the help offset is a quarter of its size (the
// body widths added after).
TEST_F(GUARD_SPOT_HELP_TEST, ASoftDenySchemeSagsAQuarterAsFar) {
  Place(handler, -500.0f, 500.0f);
  Place(o, 400.0f, 800.0f);
  Place(d, 350.0f, 850.0f);
  GameType_SetRuleWord(4, 5);  // zones are five-a-side schemes
  auto offset = [&](int32_t scheme) {
    CourtEval_ChangeControlState(Away(), scheme, 0, 0);
    COURTEVAL_GUARD_CONTEXT ctx = Build(0);
    float p[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    CourtEval_AddHelpOffset(p, &ctx);
    return std::hypot(p[0], p[2]) - ctx.bodyWidth;
  };
  const float full = offset(CONTROL_STATE_MAN);
  const float soft = offset(CONTROL_STATE_ZONE_7);
  ASSERT_TRUE(CourtEval_CurrentFlags() & CONTROL_STATE_FLAG_SOFT_DENY);
  ASSERT_GT(full, 10.0f);
  EXPECT_NEAR(soft, full * 0.25f, 0.01f);
}

// A man not picked up under level 0 keeps his slot's waiting depth: slot 5
// 822.96 into the front court (1005.84 in play state 2 is the other table).
TEST_F(GUARD_SPOT_HELP_TEST, AManNotPickedUpKeepsTheDefenderAtTheWaitingDepth) {
  Place(handler, 0.0f, 100.0f);
  Place(o, 300.0f, -200.0f);
  Place(d, 300.0f, 0.0f);
  COURTEVAL_GUARD_CONTEXT ctx = Build(0);
  ASSERT_EQ(ctx.pickedUp, 0);
  COURTEVAL_GUARD_SPOT spot{};
  ASSERT_EQ(CourtEval_ComputeHelpDenySpot(&spot, &ctx), 1);
  EXPECT_GE(spot.point[2], 822.96f - 0.01f);
  EXPECT_LE(std::fabs(spot.point[0]), 701.04f);
}

// The spot off the ball lies toward the basket and the ball from the man,
// within the clamps, and its flags say how he moves; no pair, no spot.
TEST_F(GUARD_SPOT_HELP_TEST, TheSpotSagsTowardTheBasketAndTheBall) {
  Place(handler, -450.0f, 700.0f);
  Place(o, 450.0f, 900.0f);
  Place(d, 400.0f, 950.0f);
  COURTEVAL_GUARD_CONTEXT ctx = Build(1);
  ASSERT_EQ(ctx.pickedUp, 1);
  COURTEVAL_GUARD_SPOT spot{};
  ASSERT_EQ(CourtEval_ComputeHelpDenySpot(&spot, &ctx), 1);
  EXPECT_LT(spot.point[0], 450.0f) << "toward the ball's side";
  EXPECT_GT(spot.point[2], 900.0f) << "toward the basket";
  EXPECT_EQ(ctx.denyResult, 0);
  COURTEVAL_GUARD_CONTEXT none{};
  EXPECT_EQ(CourtEval_ComputeHelpDenySpot(&spot, &none), 0);
}

// The deny timer grows by the frame time in deny position (near the man,
// on his line to the ball) and falls five times as fast out of it.
TEST_F(GUARD_SPOT_HELP_TEST, TheDenyTimerGrowsInDenyPositionAndFallsFiveTimesAsFast) {
  CourtEval_GetTeamControl(Away())->assigned_opponents[5] = o;
  Place(handler, 0.0f, 500.0f);
  Place(o, 400.0f, 800.0f);
  Place(d, 300.0f, 730.0f);  // 122 cm off him toward the ball
  ASSERT_EQ(Actor_IsDenyPosition(d, o), 1);
  GameTimer_StepRoot(0.1f);
  const float dt = GameTimer_GetLastStep();
  ASSERT_GT(dt, 0.0f);
  for (int32_t i = 0; i < 3; ++i) CourtEval_UpdateDenyTimers(Away());
  EXPECT_NEAR(CourtEval_GetDefenderSlot(5)->deny_timer, 3.0f * dt, 1e-5f);
  Place(d, 500.0f, 900.0f);  // behind him
  ASSERT_EQ(Actor_IsDenyPosition(d, o), 0);
  CourtEval_UpdateDenyTimers(Away());
  EXPECT_NEAR(CourtEval_GetDefenderSlot(5)->deny_timer, std::max(0.0f, 3.0f * dt - 5.0f * dt), 1e-5f);
  EXPECT_GE(CourtEval_GetDefenderSlot(5)->deny_timer, 0.0f);
}

// The split's type rule: w 0.05 is full A and 0.95 full B (both edges
// inclusive); the types' own rules first.
TEST_F(GUARD_SPOT_HELP_TEST, TheSplitTypeRuleAndItsEdges) {
  struct CASE {
    int32_t type;
    float w, G;
    int32_t handler, type_after;
    float w_after;
  } cases[] = {
      {4, 0.05f, 0.5f, 0, 2, 0.0f},  {4, 0.95f, 0.5f, 0, 5, 1.0f},  {4, 0.5f, 0.5f, 0, 4, 0.5f},
      {2, 0.15f, 0.5f, 0, 2, 0.0f},  {2, 0.3f, 0.5f, 0, 4, 0.3f},   {3, 0.6f, 0.5f, 0, 3, 0.3f},
      {3, 0.6f, 0.7f, 0, 4, 0.6f},   {5, 0.84f, 0.5f, 0, 4, 0.84f}, {5, 0.85f, 0.5f, 0, 5, 1.0f},
      {6, 0.95f, 0.5f, 1, 7, 1.0f},  {6, 0.95f, 0.5f, 0, 6, 0.95f}, {6, 0.5f, 0.5f, 1, 4, 0.5f},
  };
  for (const CASE& c : cases) {
    float w = c.w;
    EXPECT_EQ(CourtEval_ResolveSplitType(c.type, &w, c.G, c.handler), c.type_after) << c.type << " at " << c.w;
    EXPECT_FLOAT_EQ(w, c.w_after) << c.type << " at " << c.w;
  }
}

// Against one man the split is his help-and-deny spot (tight); between two
// it lies on the segment of their two spots, never beaten, in its clamps.
TEST_F(GUARD_SPOT_HELP_TEST, TheSplitSpotStandsBetweenTwoMen) {
  GAME_ACTOR* b = Slot(Home(), 4);
  Place(handler, 0.0f, 500.0f);
  Place(o, 500.0f, 900.0f);
  Place(b, -500.0f, 900.0f);
  Place(d, 0.0f, 950.0f);
  COURTEVAL_GUARD_SPOT spot{}, alone{};
  EXPECT_EQ(CourtEval_ComputeSplitSpot(&spot, d, nullptr, nullptr, 4), 0);
  ASSERT_EQ(CourtEval_ComputeSplitSpot(&spot, d, o, nullptr, 4), 1);
  COURTEVAL_GUARD_CONTEXT ctx = Build(CourtEval_CurrentValue());
  ASSERT_EQ(CourtEval_ComputeHelpDenySpot(&alone, &ctx), 1);
  EXPECT_FLOAT_EQ(spot.point[0], alone.point[0]);
  EXPECT_TRUE(spot.flags & GUARD_SPOT_TIGHT);
  ASSERT_EQ(CourtEval_ComputeSplitSpot(&spot, d, nullptr, b, 4), 7);
  const int32_t type = CourtEval_ComputeSplitSpot(&spot, d, o, b, 4);
  EXPECT_TRUE(type == 2 || type == 4 || type == 5) << type;
  EXPECT_LT(spot.point[0], 500.0f);
  EXPECT_GT(spot.point[0], -500.0f);
  EXPECT_FALSE(spot.flags & GUARD_SPOT_BEATEN);
  EXPECT_LE(std::fabs(spot.point[2]), 1402.08f);
}

}  // namespace guard_spot_help_test
