#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/stack/plan_queries.h"
#include "gameplay/behavior/offence/set_play_spot_rows.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spot_help.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/help_coordinator.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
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
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    CourtEval_ResetDefenderSlots();
    GameType_SetState(GAME_STATE_LIVE);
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

// A help spot farther than 457.2 cm from a picked-up man moves along its
// line to him until it is that far; a nearer one stays, and so does any
// spot of a man not picked up (the defender waits for him).
TEST_F(GUARD_SPOT_HELP_TEST, TheHelpSpotStaysWithinClosingReachOfAPickedUpMan) {
  Place(handler, -450.0f, 700.0f);
  Place(o, 300.0f, 500.0f);
  Place(d, 300.0f, 700.0f);
  const COURTEVAL_GUARD_CONTEXT picked = Build(1);
  ASSERT_EQ(picked.pickedUp, 1);
  COURTEVAL_GUARD_CONTEXT waiting = picked;
  waiting.pickedUp = 0;
  struct CASE {
    const COURTEVAL_GUARD_CONTEXT* context;
    float x, z, want_x, want_z;
    int32_t moved;
  } cases[] = {{&picked, 300.0f, 1100.0f, 300.0f, 957.2f, 1}, {&picked, -300.0f, 500.0f, -157.2f, 500.0f, 1},
               {&picked, 300.0f, 900.0f, 300.0f, 900.0f, 0},  {&picked, 300.0f, 957.2f, 300.0f, 957.2f, 0},
               {&waiting, 300.0f, 1100.0f, 300.0f, 1100.0f, 0}, {nullptr, 300.0f, 1100.0f, 300.0f, 1100.0f, 0}};
  for (const CASE& c : cases) {
    COURTEVAL_GUARD_SPOT spot{};
    spot.point[0] = c.x;
    spot.point[2] = c.z;
    EXPECT_EQ(Actor_AdjustHelpSpot(&spot, d, o, c.context), c.moved) << c.x << " " << c.z;
    EXPECT_NEAR(spot.point[0], c.want_x, 0.01f);
    EXPECT_NEAR(spot.point[2], c.want_z, 0.01f);
  }
}

// A man who runs a cut (the set-play cut or the basket cut on top of his
// stack) is guarded tight; the same man standing is not.
TEST_F(GUARD_SPOT_HELP_TEST, AManRunningACutIsGuardedTight) {
  struct CASE {
    const BEHAVIOR_DESC* row;
    int32_t tight;
  } const cases[] = {{nullptr, 0}, {&BEHAVIOR_SET_PLAY_CUT, 1}, {&Behavior_Cut, 1}, {&Behavior_MoveTo, 0}};
  CourtEval_RestartSlotReactionTimer(Actor_GetCourtSlot(d), 10.0f);  // past his first 1.3 s
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.tight);
    Behavior_ClearStack(o);
    if (c.row) ASSERT_NE(Behavior_Push(o, c.row), nullptr);
    Place(handler, -450.0f, 700.0f);
    Place(o, 450.0f, 900.0f);
    Place(d, 400.0f, 950.0f);
    EXPECT_EQ(Behavior_IsRunningCut(o), c.row && c.tight ? 1 : 0);
    COURTEVAL_GUARD_CONTEXT ctx = Build(1);
    // A point just ahead of the defender along the man's heading: nothing
    // else makes the guard tight.
    const float point[4] = {400.0f + 50.0f * ctx.opponentHeading[0], 0.0f, 950.0f + 50.0f * ctx.opponentHeading[2],
                            1.0f};
    EXPECT_EQ(CourtEval_ShouldGuardTight(&ctx, point), c.tight);
  }
  Behavior_ClearStack(o);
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

// A man's defender is ready to take a rotation over once he has left him
// (off by more than the ready gap) or while the man stands in the lane; not
// while he guards him outside it, nor when nobody guards him.
TEST_F(GUARD_SPOT_HELP_TEST, AMansDefenderIsReadyOnceHeHasLeftHim) {
  TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(Away());
  control->assigned_opponents[Actor_GetCourtSlot(d)] = o;
  struct CASE {
    float man[2], defender[2];
    bool guarded;
    int32_t ready;
  } cases[] = {
      {{500.0f, 700.0f}, {480.0f, 740.0f}, true, 0},   // at his man on the wing
      {{500.0f, 700.0f}, {50.0f, 850.0f}, true, 1},    // gone to help
      {{0.0f, 1050.0f}, {0.0f, 1090.0f}, true, 1},     // his man in the lane
      {{500.0f, 700.0f}, {480.0f, 740.0f}, false, 0},  // nobody guards the man
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.defender[0] << " " << c.man[1] << " " << c.guarded);
    Place(o, c.man[0], c.man[1]);
    Place(d, c.defender[0], c.defender[1]);
    control->assigned_opponents[Actor_GetCourtSlot(d)] = c.guarded ? o : nullptr;
    EXPECT_EQ(CourtEval_IsDefenderReady(o), c.ready);
  }
  control->assigned_opponents[Actor_GetCourtSlot(d)] = nullptr;
}

// The deny entries the tests install: what they answer and what they saw.
struct DENY_WORLD {
  int32_t can_deny = 0, deny_active = 0, move = 2;
  int32_t can_deny_calls = 0, choose_calls = 0, started = 0, started_kind = -1, cancelled = 0;
  GAME_ACTOR *asked_defender = nullptr, *asked_opponent = nullptr;
  int32_t asked_flag = -1;
  float start_point[4] = {};
};
DENY_WORLD g_deny;
const ANIM_STATE_DESC kFront = {0x4b000000u};

class DENY_TEST : public GUARD_SPOT_HELP_TEST {
 protected:
  void SetUp() override {
    GUARD_SPOT_HELP_TEST::SetUp();
    g_deny = DENY_WORLD{};
    saved_desc = d->anim_state->desc;
    // The defender's team-mates stand on the other half: no help behind him.
    float x = -600.0f;
    for (GAME_ACTOR* q = Away()->first_player; q; q = Actor_GetNextTeammate(q), x += 100.0f)
      if (q != d) Place(q, x, 400.0f);
  }
  void TearDown() override {
    d->anim_state->desc = saved_desc;
    MultiAnim_SetSeams(nullptr);
    GUARD_SPOT_HELP_TEST::TearDown();
  }
  static void Install() {
    MULTIANIM_SEAMS s{};
    s.MultiAnim_CanFrontPost = [] { return 1; };
    s.MultiAnim_CanDeny = [](GAME_ACTOR* a, GAME_ACTOR* b, int32_t flag) {
      ++g_deny.can_deny_calls;
      g_deny.asked_defender = a;
      g_deny.asked_opponent = b;
      g_deny.asked_flag = flag;
      return g_deny.can_deny;
    };
    s.MultiAnim_StartDeny = [](GAME_ACTOR*, int32_t kind, const float point[4]) {
      ++g_deny.started;
      g_deny.started_kind = kind;
      for (int32_t i = 0; i < 4; ++i) g_deny.start_point[i] = point[i];
    };
    s.MultiAnim_IsDenyActive = [](const GAME_ACTOR*) { return g_deny.deny_active; };
    s.Anim_ChooseDenyMove = [](GAME_ACTOR*, GAME_ACTOR*) {
      ++g_deny.choose_calls;
      return g_deny.move;
    };
    s.Anim_CancelDeny = [](GAME_ACTOR*) { ++g_deny.cancelled; };
    MultiAnim_SetSeams(&s);
  }
  // The spot lag of the defender toward the man's position made exactly
  // `lag` through his slot's help weight (linear in it), 0 for none.
  void SetSpotLag(float lag) {
    COURTEVAL_DEFENDER_SLOT* slot = CourtEval_GetDefenderSlot(5);
    slot->help_weight_valid = lag > 0.0f ? 1 : 0;
    if (lag <= 0.0f) return;
    const float* p = o->physics->position;
    const float at[4] = {p[0], 0.0f, p[2], 1.0f};
    slot->help_spot[0] = p[0] + 121.92f;
    slot->help_spot[2] = p[2];
    slot->level_with_ball = 1;
    slot->help_weight = 1.0f;
    const float base = CourtEval_GetSpotLag(d, at);
    ASSERT_GT(base, 0.0f);
    slot->help_weight = lag / base;
    ASSERT_NEAR(CourtEval_GetSpotLag(d, at), lag, 1e-4f);
  }
  const ANIM_STATE_DESC* saved_desc = nullptr;
};

// The deny step: a man 300 from the basket with no help behind his
// defender is denied from 7.62 off his line when the multi-actor code lets
// the defender deny (asked with flag 1); refused, empty, beyond 457.2 or
// with a fronting team-mate behind him, the ordinary offset.
TEST_F(DENY_TEST, TheDenyStepStandsTheDefenderSevenCentimetresOffTheMan) {
  struct CASE {
    const char* name;
    bool install;
    int32_t can_deny;
    float from_basket;
    bool help_behind;
    int32_t deny;
  } cases[] = {
      {"allowed", true, 1, 300.0f, false, 1},     {"refused", true, 0, 300.0f, false, 0},
      {"empty", false, 0, 300.0f, false, 0},      {"at 457.2", true, 1, 457.2f, false, 0},
      {"help behind", true, 1, 300.0f, true, 0},
  };
  GAME_ACTOR* mate = Slot(Away(), 4);
  const ANIM_STATE_DESC* mate_desc = mate->anim_state->desc;
  for (const CASE& c : cases) {
    g_deny = DENY_WORLD{};
    g_deny.can_deny = c.can_deny;
    if (c.install) Install();
    else MultiAnim_SetSeams(nullptr);
    Place(o, 0.0f, kBasket - c.from_basket);
    Place(d, 40.0f, kBasket - c.from_basket + 40.0f);
    Place(handler, -500.0f, 500.0f);
    Place(mate, c.help_behind ? 200.0f : -300.0f, 500.0f);
    mate->anim_state->desc = c.help_behind ? &kFront : mate_desc;
    COURTEVAL_GUARD_CONTEXT ctx = Build(1);
    float p[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    CourtEval_AddHelpOffset(p, &ctx);
    EXPECT_EQ(ctx.denyResult, c.deny) << c.name;
    const float offset = std::hypot(p[0], p[2]);
    if (c.deny) {
      EXPECT_NEAR(offset, 7.62f, 1e-3f) << c.name;
      EXPECT_EQ(g_deny.asked_defender, d);
      EXPECT_EQ(g_deny.asked_opponent, o);
      EXPECT_EQ(g_deny.asked_flag, 1);
    } else {
      EXPECT_GT(std::fabs(offset - 7.62f), 1.0f) << c.name;
    }
    // The whole spot carries the deny flags.
    COURTEVAL_GUARD_SPOT spot{};
    ctx = Build(1);
    ASSERT_EQ(CourtEval_ComputeHelpDenySpot(&spot, &ctx), 1);
    EXPECT_EQ((spot.flags & 0x14u) == 0x14u, c.deny == 1) << c.name;
  }
  mate->anim_state->desc = mate_desc;
}

// The post front's paths: a still man inside 441.96 with the defender near
// him and not lagging starts the chosen deny at the man's position; each
// band refuses a defender not yet fronting, from 548.64 and a lag of 0.2
// on asking for the front move; a fronting defender goes on and asks for
// it (1 within 457.2 of the basket); with help behind him a running deny
// ends, as does one held over 2 s.
TEST_F(DENY_TEST, ThePostFrontByItsBands) {
  struct CASE {
    const char* name;
    float from_basket;
    bool moving, fronting;
    float lag;
    bool far_gap, help_behind;
    int32_t can_deny, deny_active;
    float time_in_state;
    int32_t result, started, asked_move, cancelled;
  } cases[] = {
      {"starts", 300.0f, false, false, 0.0f, false, false, 1, 0, 0.0f, 1, 1, 1, 0},
      {"may not deny", 300.0f, false, false, 0.0f, false, false, 0, 0, 0.0f, 0, 0, 0, 0},
      {"man moves", 300.0f, true, false, 0.0f, false, false, 1, 0, 0.0f, 0, 0, 0, 0},
      {"past 441.96", 442.0f, false, false, 0.0f, false, false, 1, 0, 0.0f, 0, 0, 0, 0},
      {"past 548.64", 549.0f, false, false, 0.0f, false, false, 1, 0, 0.0f, 0, 0, 1, 0},
      {"lag 0.1", 300.0f, false, false, 0.1f, false, false, 1, 0, 0.0f, 0, 0, 0, 0},
      {"lag 0.2", 300.0f, false, false, 0.2f, false, false, 1, 0, 0.0f, 0, 0, 1, 0},
      {"lag 0.09", 300.0f, false, false, 0.09f, false, false, 1, 0, 0.0f, 1, 1, 1, 0},
      {"guard gap", 300.0f, false, false, 0.0f, true, false, 1, 0, 0.0f, 0, 0, 0, 0},
      {"fronting past the bands", 442.0f, true, true, 0.2f, false, false, 1, 0, 0.0f, 1, 0, 1, 0},
      {"fronting, guard gap", 300.0f, false, true, 0.0f, true, false, 1, 0, 0.0f, 1, 0, 1, 0},
      {"fronting far", 549.0f, false, true, 0.0f, false, false, 1, 0, 0.0f, 0, 0, 1, 0},
      {"fronting over 2 s", 300.0f, false, true, 0.0f, false, false, 1, 0, 2.5f, 0, 0, 1, 1},
      {"help behind, deny on", 300.0f, false, true, 0.0f, false, true, 1, 1, 0.0f, 0, 0, 0, 1},
      {"help behind, no deny", 300.0f, false, true, 0.0f, false, true, 1, 0, 0.0f, 0, 0, 1, 0},
  };
  GAME_ACTOR* mate = Slot(Away(), 4);
  const ANIM_STATE_DESC* mate_desc = mate->anim_state->desc;
  Install();
  for (const CASE& c : cases) {
    g_deny = DENY_WORLD{};
    g_deny.can_deny = c.can_deny;
    g_deny.deny_active = c.deny_active;
    const float z = kBasket - c.from_basket;
    Place(o, 0.0f, z);
    o->anim_state->stand_still_time = c.moving ? 0.0f : 1.0f;
    // Beside him (gap 60), or 130 behind him (gap 260).
    if (c.far_gap) Place(d, 0.0f, z - 130.0f);
    else Place(d, 30.0f, z + 10.0f);
    d->anim_state->desc = c.fronting ? &kFront : saved_desc;
    d->anim_state->time_in_state = c.time_in_state;
    Place(mate, c.help_behind ? 200.0f : -300.0f, 500.0f);
    mate->anim_state->desc = c.help_behind ? &kFront : mate_desc;
    SetSpotLag(c.lag);
    float P[4] = {};
    EXPECT_EQ(CourtEval_TryFrontPost(o, d, P), c.result) << c.name;
    EXPECT_EQ(g_deny.started, c.started) << c.name;
    EXPECT_EQ(g_deny.choose_calls > 0, c.asked_move == 1) << c.name;
    EXPECT_EQ(g_deny.cancelled, c.cancelled) << c.name;
    EXPECT_FLOAT_EQ(P[0], 0.0f) << c.name;
    EXPECT_FLOAT_EQ(P[2], z) << c.name;
    if (c.started) {
      EXPECT_EQ(g_deny.started_kind, 2) << "the chosen move";
      EXPECT_FLOAT_EQ(g_deny.start_point[2], z) << "started at the man";
    }
  }
  mate->anim_state->desc = mate_desc;
  // A started front is the spot's point and its deny flags.
  g_deny = DENY_WORLD{};
  g_deny.can_deny = 1;
  d->anim_state->desc = saved_desc;
  SetSpotLag(0.0f);
  Place(o, 0.0f, kBasket - 300.0f);
  o->anim_state->stand_still_time = 1.0f;
  Place(d, 30.0f, kBasket - 290.0f);
  COURTEVAL_GUARD_CONTEXT ctx = Build(1);
  COURTEVAL_GUARD_SPOT spot{};
  ASSERT_EQ(CourtEval_ComputeHelpDenySpot(&spot, &ctx), 1);
  EXPECT_EQ(ctx.denyResult, 1);
  EXPECT_EQ(spot.flags & 0x14u, 0x14u);
  EXPECT_FLOAT_EQ(spot.point[2], kBasket - 300.0f);
}

// The deny distance adds no nearer limit than the callers' bands: the half
// court's length, no negative or undefined distance.
TEST(DENY_DISTANCE_TEST, AnyDistanceWithinTheHalfCourt) {
  for (const float r : {0.0f, 300.0f, 548.64f, 1432.56f}) EXPECT_EQ(Actor_IsDenyDistance(r), 1) << r;
  for (const float r : {-1.0f, 1432.6f, NAN}) EXPECT_EQ(Actor_IsDenyDistance(r), 0) << r;
}

// In the match's frames a post man's defender, let deny by the multi-actor
// code, denies him: his defender spot carries the deny flags; empty, the
// same frames give an ordinary spot.
TEST_F(DENY_TEST, InTheMatchFramesAnAllowedDefenderDeniesThePostMan) {
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_MAN, 0, 0);
  Place(handler, -500.0f, 500.0f);
  for (const bool installed : {false, true}) {
    g_deny = DENY_WORLD{};
    g_deny.can_deny = 1;
    if (installed) Install();
    else MultiAnim_SetSeams(nullptr);
    int32_t denied = 0;
    for (int32_t f = 0; f < 30; ++f) {
      Place(o, 0.0f, kBasket - 300.0f);
      Place(d, 40.0f, kBasket - 260.0f);
      Player_StepGameFrame(1.0f / 60.0f);
      COURTEVAL_GUARD_SPOT spot{};
      ASSERT_EQ(CourtEval_GetDefenderSpot(&spot, d, o), 1) << "frame " << f;
      if ((spot.flags & 0x14u) == 0x14u) ++denied;
      EXPECT_LE(std::fabs(spot.point[0]), 701.04f);
      EXPECT_LE(std::fabs(spot.point[2]), 1371.6f);
    }
    EXPECT_EQ(denied, installed ? 30 : 0);
    EXPECT_EQ(g_deny.can_deny_calls > 0, installed);
  }
}

}  // namespace guard_spot_help_test
