#include "gameplay/courteval/defence/help_coordinator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/players/court/player_geometry.h"

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "league/game_mode/settings/game_sliders.h"
#include "tests/support/match_fixture.h"

namespace help_coordinator_test {

using match_fixture::MATCH_TEST;

// Home attacks +z in live play; help comes from the +x side.
class HELP_COORDINATOR_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    GameType_SetState(GAME_STATE_LIVE);
    CourtEval_ResetHelpValues();
    CourtEval_GetHelpValues()->help_side = 1;
  }
  void TearDown() override {
    CourtEval_ResetHelpValues();
    MATCH_TEST::TearDown();
  }
};

TEST(HelpPatterns, TheListsAreFoundByTheirSeparators) {
  CourtEval_ResetHelpPool();
  const HELP_POOL* pool = CourtEval_GetHelpPool();
  EXPECT_EQ(pool->lists[0].begin, 0);
  EXPECT_EQ(pool->lists[0].end, 36);
  EXPECT_EQ(pool->lists[1].begin, 37);
  EXPECT_EQ(pool->lists[1].end, 73);
  EXPECT_EQ(pool->lists[2].begin, 74);
  EXPECT_EQ(pool->lists[2].end, HELP_PATTERNS);
  EXPECT_EQ(CourtEval_GetHelpValues()->help_side, -1);
  // Lists A and B pair a ball region with a help region; C's chains start
  // with 0 and name two or three regions.
  for (int32_t list = 0; list < 3; ++list)
    for (int32_t i = pool->lists[list].begin; i < pool->lists[list].end; ++i) {
      const HELP_PATTERN& p = HELP_PATTERN_TABLE[i];
      if (list < 2) {
        EXPECT_TRUE(p.ball_region >= 1 && p.ball_region <= 5 && p.help1 >= 1 && p.help1 <= 9 && p.help2 == 0) << i;
      } else {
        EXPECT_TRUE(p.ball_region == 0 && p.help1 >= 1 && p.help2 >= 1) << i;
      }
    }
  EXPECT_EQ(HELP_PATTERN_TABLE[pool->lists[2].begin + 8].extra, 16) << "6-1";
  EXPECT_EQ(HELP_PATTERN_TABLE[HELP_PATTERNS - 1].help3, 1) << "3-4-1 ends list C";
}

TEST_F(HELP_COORDINATOR_TEST, RegionsFollowTheRowOfTheCurrentRegion) {
  struct CASE {
    float x, z;
    int32_t current, region;
  };
  const CASE cases[] = {
      {10.0f, 1100.0f, 0, 5},   {0.0f, 1100.0f, 0, 6},  {100.0f, 800.0f, 0, 4},  {-100.0f, 800.0f, 0, 7},
      {0.0f, 500.0f, 0, 1},     {400.0f, 1100.0f, 0, 3},   {-400.0f, 1100.0f, 0, 8}, {400.0f, 500.0f, 0, 2},
      {-400.0f, 500.0f, 0, 9},  {0.0f, -152.0f, 0, 1},     {0.0f, -153.0f, 0, 0},
      // Region 4's wider column keeps a defender in it until |x| reaches 457.2.
      {400.0f, 800.0f, 4, 4},   {457.1f, 800.0f, 4, 4},    {457.2f, 800.0f, 4, 2},   {400.0f, 800.0f, 1, 2},
      // The split of the sides moves with the row.
      {-40.0f, 800.0f, 4, 4},   {-40.0f, 800.0f, 7, 7},
  };
  for (const CASE& c : cases) {
    const float spot[4] = {c.x, 0.0f, c.z, 1.0f};
    EXPECT_EQ(CourtEval_GetHelpRegion(spot, c.current), c.region) << c.x << " " << c.z << " " << c.current;
  }
  CourtEval_GetHelpValues()->help_side = -1;
  const float right[4] = {400.0f, 0.0f, 1100.0f, 1.0f};
  EXPECT_EQ(CourtEval_GetHelpRegion(right, 0), 8) << "help from the other side mirrors the sides";
  GameType_SetState(GAME_STATE_DEAD_BALL);
  EXPECT_EQ(CourtEval_GetHelpRegion(right, 0), 0) << "outside live play";
}

TEST_F(HELP_COORDINATOR_TEST, AClashMovesOneDefenderToAFreeNeighbour) {
  const uint32_t all = 0x3FEu;
  struct CASE {
    float ex, ez, lx, lz;
    int32_t first;
    uint32_t free_mask;
    int32_t region, earlier, later;
  };
  const CASE cases[] = {
      // Region 4, the earlier deeper: depth choice 1 (region 5) goes to him.
      {0.0f, 900.0f, 0.0f, 700.0f, 1, all, 4, 5, 4},
      // Shallower: depth choice 0 (region 1).
      {0.0f, 700.0f, 0.0f, 900.0f, 1, all, 4, 1, 4},
      // Region 1 deeper than the other without a first choice free: the second choice, 7.
      {0.0f, 900.0f, 0.0f, 700.0f, 1, all & ~(1u << 4), 1, 7, 1},
      // Region 4, the earlier shallower without his depth choice (1) free: first in
      // the order, he goes across (choice 2 or 3 by the side of the later);
      // not first, the later takes the opposite depth choice, 5.
      {0.0f, 700.0f, 0.0f, 900.0f, 1, all & ~(1u << 1), 4, 7, 4},
      {100.0f, 700.0f, 0.0f, 900.0f, 1, all & ~(1u << 1), 4, 2, 4},
      {0.0f, 700.0f, 0.0f, 900.0f, 0, all & ~(1u << 1), 4, 4, 5},
      // Region 5 has no depth choice toward the basket's side: across.
      {0.0f, 1000.0f, 0.0f, 1200.0f, 0, all & ~(1u << 4), 5, 6, 5},
      // Across first when the lateral gap is the larger.
      {300.0f, 800.0f, 0.0f, 800.0f, 1, all, 4, 2, 4},
      // No neighbour free: both keep it.
      {0.0f, 900.0f, 0.0f, 700.0f, 0, 0u, 4, 4, 4},
  };
  for (const CASE& c : cases) {
    const float e[4] = {c.ex, 0.0f, c.ez, 1.0f};
    const float l[4] = {c.lx, 0.0f, c.lz, 1.0f};
    int32_t regions[2] = {c.region, c.region};
    const uint32_t mask = CourtEval_ResolveRegionClash(e, l, c.first, c.free_mask, regions);
    EXPECT_EQ(regions[0], c.earlier) << c.ex << " " << c.ez << " " << c.region;
    EXPECT_EQ(regions[1], c.later) << c.ex << " " << c.ez << " " << c.region;
    const int32_t moved = regions[0] != c.region ? regions[0] : regions[1];
    EXPECT_EQ(mask, moved != c.region ? c.free_mask & ~(1u << moved) : c.free_mask);
  }
}

TEST_F(HELP_COORDINATOR_TEST, TheCrowdSideCountsTheOffenceBeyondTheCentreLine) {
  const float zs[5] = {300.0f, 500.0f, -400.0f, 50.0f, -50.0f};
  for (int32_t s = 1; s <= 5; ++s) Place(Slot(Home(), s), 0.0f, zs[s - 1]);
  EXPECT_EQ(CourtEval_GetCrowdSide(nullptr), 1);
  EXPECT_EQ(CourtEval_GetCrowdSide(Slot(Home(), 1)), 0) << "one each way";
  Place(Slot(Home(), 4), 0.0f, -600.0f);
  EXPECT_EQ(CourtEval_GetCrowdSide(Slot(Home(), 1)), -1);
}

TEST_F(HELP_COORDINATOR_TEST, DriveCostsMeetTheDriveOnItsLine) {
  GAME_ACTOR* b = Slot(Home(), 1);
  const float basket_z = 1274.445f * static_cast<float>(Actor_GetAttackDirection(Home()));
  // Far out: every defender meets the drive where he reaches it at 213.36 cm/s.
  Place(b, 0.0f, basket_z - 1000.0f * (basket_z > 0.0f ? 1.0f : -1.0f));
  for (int32_t s = 1; s <= 5; ++s) Place(Slot(Away(), s), -400.0f + 200.0f * static_cast<float>(s), 0.5f * basket_z);
  float spots[5][4] = {}, costs[5];
  for (float& c : costs) c = 1219.2f;
  CourtEval_GetDriveCosts(b, 0.7f, spots, costs);
  for (int32_t s = 1; s <= 5; ++s) {
    const float* q = Slot(Away(), s)->physics->position;
    const float* m = spots[s - 1];
    EXPECT_NEAR(m[0], 0.0f, 1e-3f) << "on the line to the basket";
    EXPECT_NEAR(std::hypot(m[0] - q[0], m[2] - q[2]), costs[s - 1], 0.5f) << "the cost is the way there";
    EXPECT_LT(costs[s - 1], 1219.2f);
  }
  // Within 152.4 of the basket the spot is the handler and the cost the gap.
  Place(b, 30.0f, basket_z * 0.95f);
  CourtEval_GetDriveCosts(b, 0.7f, spots, costs);
  EXPECT_FLOAT_EQ(spots[2][0], 30.0f);
  EXPECT_NEAR(costs[2], Player_GetDistanceTo(Slot(Away(), 3), b), 1e-3f);
  CourtEval_GetDriveCosts(nullptr, 0.7f, spots, costs);  // nothing to do
}

// The handler's danger: 1 at the basket and 0.5 at 25 ft when nobody
// guards him; his defender in front takes part of it; a move that limits
// him lowers it.
TEST_F(HELP_COORDINATOR_TEST, TheBallHandlersThreatFallsWithDistanceCoverAndLimitingMoves) {
  GAME_ACTOR* h = Slot(Home(), 1);
  GAME_ACTOR* g = Slot(Away(), 1);
  constexpr float kBasket = 1274.445f;
  EXPECT_EQ(CourtEval_GetBallHandlerThreat(h), 0.0f) << "without the ball";
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  Place(g, 0.0f, -1000.0f);
  struct CASE {
    float from_basket;
    bool guarded;
    float low, high;
  } cases[] = {
      {300.0f, false, 1.0f, 1.0f},
      {762.0f, false, 0.5f, 0.5f},
      {1500.0f, false, 0.0f, 0.0f},
      {762.0f, true, 0.0f, 0.45f},  // his defender 100 toward the basket
  };
  for (const CASE& c : cases) {
    CourtEval_GetTeamControl(Away())->assigned_opponents[1] = c.guarded ? h : nullptr;
    Place(h, 0.0f, kBasket - c.from_basket);
    if (c.guarded) Place(g, 0.0f, kBasket - c.from_basket + 100.0f);
    const float t = CourtEval_GetBallHandlerThreat(h);
    EXPECT_GE(t, c.low - 1e-4f) << c.from_basket << " " << c.guarded;
    EXPECT_LE(t, c.high + 1e-4f) << c.from_basket << " " << c.guarded;
  }
  CourtEval_GetTeamControl(Away())->assigned_opponents[1] = nullptr;
  Place(h, 0.0f, kBasket - 300.0f);
  static const ANIM_STATE_DESC kLimited{0x0C000000u};  // category 12
  const ANIM_STATE_DESC* saved = h->anim_state->desc;
  h->anim_state->desc = &kLimited;
  EXPECT_NEAR(CourtEval_GetBallHandlerThreat(h), 0.75f, 1e-4f);
  h->anim_state->desc = saved;
}

// The help spot leans toward the defender's man by how near the man is to
// the basket; a phased play keeps him home; the handler's own defender
// takes the ball's region.
TEST_F(HELP_COORDINATOR_TEST, TheHelpSpotLeansTowardTheManNearTheBasket) {
  constexpr float kBasket = 1274.445f;
  GAME_ACTOR* d = Slot(Away(), 2);
  GAME_ACTOR* man = Slot(Home(), 2);
  GAME_ACTOR* handler = Slot(Home(), 1);
  CourtEval_GetTeamControl(Away())->assigned_opponents[2] = man;
  struct CASE {
    float man_from_basket;
    int32_t play_state;
    float share;  // of the way from the defender to his man
  } cases[] = {{700.0f, 0, 1.0f}, {823.0f, 0, 0.5f}, {1000.0f, 0, 0.0f}, {700.0f, 2, 0.0f}};
  for (const CASE& c : cases) {
    TeamAI_SetRecordKind(0, c.play_state);
    Place(d, 300.0f, 0.0f);
    Place(man, 0.0f, kBasket - c.man_from_basket);
    float spot[4];
    CourtEval_GetHelpSpot(d, handler, 0, spot);
    EXPECT_NEAR(spot[0], 300.0f * (1.0f - c.share), 0.5f) << c.man_from_basket << " " << c.play_state;
  }
  TeamAI_SetRecordKind(0, 0);
  CourtEval_GetHelpValues()->ball_region = 7;
  CourtEval_GetTeamControl(Away())->assigned_opponents[2] = handler;
  float spot[4];
  EXPECT_EQ(CourtEval_GetHelpSpot(d, handler, 0, spot), 7);
  // Clearing drops the help defenders and the slots' weights.
  CourtEval_GetTeamControl(Away())->primary_help = d;
  CourtEval_GetTeamControl(Away())->help_active = 1;
  CourtEval_GetDefenderSlot(2)->help_weight_valid = 1;
  CourtEval_ClearHelpRecords(Away());
  EXPECT_EQ(CourtEval_GetTeamControl(Away())->primary_help, nullptr);
  EXPECT_EQ(CourtEval_GetTeamControl(Away())->help_active, 0);
  EXPECT_EQ(CourtEval_GetDefenderSlot(2)->help_weight_valid, 0);
}

// The coordinator against a handler 300 from the basket, unguarded but for
// his own defender, with the team's help setting from slider 51 (-1 gives
// 0, 1 gives 1) and the danger value installed.
class HELP_DEFENCE_TEST : public HELP_COORDINATOR_TEST {
 protected:
  static constexpr float kBasket = 1274.445f;
  void SetUp() override {
    HELP_COORDINATOR_TEST::SetUp();
    CourtEval_ChangeControlState(Away(), CONTROL_STATE_MAN, 0, 0);
    TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(Away());
    for (int32_t s = 1; s <= 5; ++s) c->assigned_opponents[s] = Slot(Home(), s);
    handler_ = Slot(Home(), 1);
    Ball_SetHolder(Ball_GetCurrentBall(), handler_);
    // The offence spread round the arc, each defender a step inside his man.
    const float men[5][2] = {{0.0f, kBasket - 300.0f}, {-500.0f, 700.0f}, {500.0f, 700.0f}, {-650.0f, 1150.0f},
                             {650.0f, 1150.0f}};
    for (int32_t s = 1; s <= 5; ++s) {
      Place(Slot(Home(), s), men[s - 1][0], men[s - 1][1]);
      Place(Slot(Away(), s), 0.8f * men[s - 1][0], men[s - 1][1] + 120.0f);
    }
    saved_ = GameMode_GetSliderBlock()->values[51][1];
  }
  void TearDown() override {
    GameMode_GetSliderBlock()->values[51][1] = saved_;
    CourtEval_SetSpotServices(nullptr);
    CourtEval_ClearHelpRecords(Away());
    HELP_COORDINATOR_TEST::TearDown();
  }
  static void HelpSetting(float slider) { GameMode_GetSliderBlock()->values[51][1] = slider; }
  static void Danger(float (*u)(GAME_ACTOR*)) {
    COURTEVAL_SPOT_SERVICES s{};
    s.CourtEval_GetBallHandlerThreat = u;
    CourtEval_SetSpotServices(&s);
  }
  GAME_ACTOR* handler_ = nullptr;
  float saved_ = 0.0f;
};

// The first frame with a new handler computes regions and never sends
// help; the next sends it at a dangerous handler, unless the help setting
// is 0, which still computes every region.
TEST_F(HELP_DEFENCE_TEST, HelpGoesAtADangerousHandlerFromTheSecondFrameAndNeverWithSettingZero) {
  struct CASE {
    float slider;
    bool sent;
  } cases[] = {{1.0f, true}, {-1.0f, false}};
  for (const CASE& k : cases) {
    CourtEval_ResetHelpValues();
    CourtEval_ClearHelpRecords(Away());
    HelpSetting(k.slider);
    Danger([](GAME_ACTOR*) { return 1.0f; });
    const HELP_VALUES* v = CourtEval_GetHelpValues();
    const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(Away());
    CourtEval_UpdateHelpDefence(Away());
    EXPECT_EQ(v->last_ball_handler, handler_);
    EXPECT_EQ(v->help_target, nullptr) << "a new handler's first frame, slider " << k.slider;
    EXPECT_NE(v->region_mask & ~1u, 0u) << "regions are computed";
    EXPECT_EQ(c->help[0].region, v->ball_region) << "his own defender takes the ball's region";
    CourtEval_UpdateHelpDefence(Away());
    EXPECT_NE(v->region_mask & ~1u, 0u);
    EXPECT_EQ(v->help_target, k.sent ? handler_ : nullptr) << "slider " << k.slider;
    EXPECT_EQ(c->help_active, k.sent ? 1 : 0);
    if (k.sent) {
      ASSERT_NE(c->primary_help, nullptr);
      EXPECT_NE(c->primary_help, Slot(Away(), 1)) << "a helper, not the handler's own defender";
    }
  }
}

// Far from the basket a handler of danger 0.3 stops the help going at him
// (beyond 914.4); nearer that rule keeps it. A primary help defender lowers
// the threshold so only the distance rule decides.
TEST_F(HELP_DEFENCE_TEST, AFarHandlerOfLowDangerStopsTheHelp) {
  struct CASE {
    float from_basket;
    bool kept;
  } cases[] = {{920.0f, false}, {900.0f, true}};
  HelpSetting(1.0f);
  Danger([](GAME_ACTOR*) { return 0.3f; });
  GAME_ACTOR* helper = Slot(Away(), 2);
  for (const CASE& k : cases) {
    Place(handler_, 0.0f, kBasket - k.from_basket);
    Place(Slot(Home(), 2), -500.0f, -200.0f);  // the helper's man far away: he is not beaten
    TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(Away());
    HELP_VALUES* v = CourtEval_GetHelpValues();
    v->last_ball_handler = handler_;
    v->help_target = handler_;
    c->primary_help = helper;
    c->primary_help_time = 0.0f;
    c->help_active = 1;
    CourtEval_UpdateHelpDefence(Away());
    EXPECT_EQ(v->help_target, k.kept ? handler_ : nullptr) << k.from_basket;
    EXPECT_EQ(c->help_active, k.kept ? 1 : 0) << k.from_basket;
  }
}

// Every reason to send no help clears the records.
TEST_F(HELP_DEFENCE_TEST, WithoutHelpInTheSchemeOrLivePlayTheRecordsClear) {
  HelpSetting(1.0f);
  Danger([](GAME_ACTOR*) { return 1.0f; });
  const struct CASE {
    const char* name;
    void (*set)();
    void (*undo)();
  } cases[] = {
      {"the double team", [] { CourtEval_ChangeControlState(Away(), CONTROL_STATE_DOUBLE_TEAM, 0, 0); },
       [] { CourtEval_ChangeControlState(Away(), CONTROL_STATE_MAN, 0, 0); }},
      {"no live play", [] { GameType_SetState(0); }, [] { GameType_SetState(GAME_STATE_LIVE); }},
      {"no handler", [] { Ball_SetHolder(Ball_GetCurrentBall(), nullptr); },
       [] { Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1)); }},
  };
  for (const CASE& k : cases) {
    TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(Away());
    c->primary_help = Slot(Away(), 2);
    c->help_active = 1;
    CourtEval_GetHelpValues()->help_target = handler_;
    CourtEval_GetDefenderSlot(3)->help_weight_valid = 1;
    k.set();
    CourtEval_UpdateHelpDefence(Away());
    EXPECT_EQ(c->primary_help, nullptr) << k.name;
    EXPECT_EQ(c->help_active, 0) << k.name;
    EXPECT_EQ(CourtEval_GetHelpValues()->help_target, nullptr) << k.name;
    EXPECT_EQ(CourtEval_GetDefenderSlot(3)->help_weight_valid, 0) << k.name;
    k.undo();
  }
}

// The help side turns only past 45.72 beyond the centre on the other side;
// the ball's region follows.
TEST_F(HELP_DEFENCE_TEST, TheHelpSideTurnsPastItsBand) {
  struct CASE {
    float x;
    int32_t side;
  } cases[] = {{300.0f, 1}, {-280.0f, -1}, {300.0f, 1}};
  for (const CASE& k : cases) {
    Place(handler_, k.x, 700.0f);
    CourtEval_UpdateHelpSide();
    EXPECT_EQ(CourtEval_GetHelpValues()->help_side, k.side) << k.x;
    const float* p = Actor_GetPositionOrOrigin(handler_);
    EXPECT_EQ(CourtEval_GetHelpValues()->ball_region, CourtEval_GetHelpRegion(p, CourtEval_GetHelpValues()->ball_region));
  }
  GameType_SetState(0);
  CourtEval_UpdateHelpSide();
  EXPECT_EQ(CourtEval_GetHelpValues()->help_side, -1);
  EXPECT_EQ(CourtEval_GetHelpValues()->ball_region, 0);
}

// A help defender is beaten when his man, within 304.8 and out of the
// lane, is nearer the basket than he is.
TEST_F(HELP_DEFENCE_TEST, AHelpDefenderIsBeatenByHisManPastHimNearby) {
  GAME_ACTOR* x = Slot(Away(), 2);
  GAME_ACTOR* man = Slot(Home(), 2);
  struct CASE {
    float x, z, man_x, man_z;
    int32_t beaten;
  } cases[] = {
      {-500.0f, 700.0f, -500.0f, 900.0f, 1},            // 200 past him toward the basket
      {-500.0f, 700.0f, -500.0f, 500.0f, 0},            // in front of him
      {-500.0f, 700.0f, -500.0f, 1150.0f, 0},           // 450 away: out of range
      {0.0f, kBasket - 350.0f, 0.0f, kBasket - 150.0f, 0},  // past him but in the lane
  };
  for (const CASE& k : cases) {
    Place(x, k.x, k.z);
    Place(man, k.man_x, k.man_z);
    EXPECT_EQ(CourtEval_IsHelpBeaten(x), k.beaten) << k.man_x << " " << k.man_z;
  }
  EXPECT_EQ(CourtEval_IsHelpBeaten(nullptr), 1) << "nobody on the court";
}

// A match started through the game start's own order: 300 frames of
// man-to-man with the defence frame step after each, as the team AI runs
// it; a dangerous handler drives from the top of the key.
class HELP_MATCH_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    CourtEval_SetSpotServices(nullptr);
    CourtEval_ResetTeamControls();
    CourtEval_ResetHelpValues();
    GameTimer_SetRootSeconds(0.0f);
    GameMode_GetSliderBlock()->values[51][1] = saved_;
    GAME_START_TEST::TearDown();
  }
  float saved_ = GameMode_GetSliderBlock()->values[51][1];
};

TEST_F(HELP_MATCH_TEST, TheDefenceFrameGivesRegionsAndSendsOneHelperAtTheHandler) {
  StartLiveGame(5);
  court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
  const float men[5][2] = {{0.0f, 700.0f}, {-500.0f, 800.0f}, {500.0f, 800.0f}, {-650.0f, 1150.0f}, {650.0f, 1150.0f}};
  for (int32_t s = 1; s <= 5; ++s) {
    Place(Slot(Home(), s), men[s - 1][0], men[s - 1][1]);
    Place(Slot(Away(), s), 0.8f * men[s - 1][0], men[s - 1][1] + 120.0f);
  }
  GAME_ACTOR* handler = Slot(Home(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), handler);
  Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(CourtEval_GetControlState(Away()), CONTROL_STATE_MAN);
  GameMode_GetSliderBlock()->values[51][1] = 1.0f;
  COURTEVAL_SPOT_SERVICES danger{};
  danger.CourtEval_GetBallHandlerThreat = [](GAME_ACTOR* p) { return p ? 0.9f : 0.0f; };
  CourtEval_SetSpotServices(&danger);
  const HELP_VALUES* v = CourtEval_GetHelpValues();
  const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(Away());
  int32_t sent_frames = 0;
  bool was_sent = false;
  for (int32_t f = 0; f < 300; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    TeamAI_StepDefenceFrame(Away());
    if (Ball_GetCurrentBall()->holder != handler) break;
    ASSERT_EQ(v->last_ball_handler, handler) << "frame " << f;
    ASSERT_NE(v->region_mask & ~1u, 0u) << "frame " << f;
    ASSERT_EQ(c->help[0].region, v->ball_region) << "frame " << f;
    for (int32_t s = 1; s <= 5; ++s) ASSERT_LT(c->help[s - 1].region, HELP_REGIONS);
    // The frame help is sent names a helper other than the handler's own
    // defender; he is kept while his help row stays on top.
    if (v->help_target == handler && !was_sent) {
      ++sent_frames;
      ASSERT_NE(c->primary_help, nullptr);
      ASSERT_NE(c->primary_help, Slot(Away(), 1)) << "frame " << f;
      ASSERT_EQ(c->help_active, 1);
    }
    was_sent = v->help_target == handler;
  }
  EXPECT_GT(sent_frames, 0) << "help went at the handler";
}

}  // namespace help_coordinator_test
