#include "gameplay/courteval/defence/matchup_pairs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/defence/reaction_requests.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/teams/lineup_minutes.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/records/record_fields.h"
#include "tests/support/match_fixture.h"

namespace matchup_pairs_test {

using match_fixture::MATCH_TEST;

int32_t g_events = 0;

const ANIM_STATE_DESC kScreening = {0x23000000u};
const ANIM_STATE_DESC kStanding = {0x01000000u};

// The cost of one record, word by word.
TEST(MATCHUP_COST, EachWordAddsItsTermInOrder) {
  struct CASE {
    const char* name;
    COURTEVAL_MATCHUP_PAIR pair;
    float cost;
  };
  auto P = [](auto set) {
    COURTEVAL_MATCHUP_PAIR p{};
    p.assignment_time = 2.0f;  // no fresh-assignment term
    set(p);
    return p;
  };
  const CASE cases[] = {
      {"fit 0 alone", P([](auto&) {}), 304.8f},
      {"gap, distance, fresh assignment, fit 1", P([](auto& p) {
         p.guard_gap = 100.0f, p.distance = 200.0f, p.assignment_time = 0.5f, p.position_fit = 1;
       }),
       120.0f + 60.0f + 45.72f + 121.92f},
      {"the default opponent takes fit 2 and 30.48 off", P([](auto& p) { p.is_default = 1; }), 60.96f - 30.48f},
      {"the current man near the basket", P([](auto& p) { p.is_current = 1, p.defender_to_basket = 304.8f; }),
       304.8f - 76.2f},
      {"the current man far from it", P([](auto& p) { p.is_current = 1, p.defender_to_basket = 731.52f; }),
       304.8f - 106.68f},
      {"a screen setter off the current man", P([](auto& p) { p.screen_setter = 1; }), 304.8f + 457.2f},
      {"a screen setter does not count on the current man",
       P([](auto& p) { p.screen_setter = 1, p.is_current = 1; }), 304.8f - 76.2f},
      {"human on his default man", P([](auto& p) { p.human_default = 1, p.is_default = 1, p.guard_gap = 100.0f; }),
       120.0f - 2.4f + 106.68f + 60.96f - 30.48f},
      {"the user's nearest on the ball", P([](auto& p) { p.user_nearest = 1, p.opponent_has_ball = 1; }),
       304.8f - 76.2f},
      {"the user's nearest off the ball and off his default", P([](auto& p) { p.user_nearest = 1; }), 304.8f},
      {"locked with a partner", P([](auto& p) { p.locked_partner = 1, p.partner_has_ball = 1; }), 304.8f + 121.92f},
      {"the partner holds the ball", P([](auto& p) { p.partner_has_ball = 1; }), 304.8f - 121.92f},
      {"a help defender on his man", P([](auto& p) { p.help_defender = 1, p.is_current = 1; }),
       304.8f - 76.2f - 152.4f},
      {"a help defender off his man", P([](auto& p) { p.help_defender = 1; }), 304.8f + 152.4f},
  };
  for (const CASE& c : cases) EXPECT_NEAR(CourtEval_GetMatchupCost(&c.pair), c.cost, 0.01f) << c.name;
}

// Home attacks with M = away slot 1 on U = home slot 4 and V = away slot 3
// on W = home slot 5, all near the basket (within 304.8 cm) with no
// position fit and no default matchups, so that a pair's cost is 304.8 +
// 1.5 x their distance + 1.2 x how much farther from the basket the
// defender stands, less 76.2 on his own man. The other defenders guard
// nobody.
class MATCHUP_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    saved_rows_ = match_fixture::Rows();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameType_SetRuleWord(4, 5);
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(30.0f);
    CourtEval_ResetMatchupPairs();
    Actor_ResetReactionRequests();
    g_events = 0;
    COURTEVAL_MATCHUP_SERVICES m{};
    m.Presentation_PostChangeDefensiveAssignmentEvent = [](GAME_ACTOR*, GAME_ACTOR*, GAME_ACTOR*, GAME_ACTOR*) {
      ++g_events;
    };
    CourtEval_SetMatchupServices(&m);
    M = Slot(Away(), 1), V = Slot(Away(), 3), U = Slot(Home(), 4), W = Slot(Home(), 5);
    z = 1100.0f * static_cast<float>(Actor_GetAttackDirection(Home()));
    for (TEAM_GAME_RECORD* t : {Home(), Away()})
      for (GAME_ACTOR* a = t->first_player; a; a = Actor_GetNextTeammate(a)) {
        Place(a, 0.0f, z);
        a->controller->user_slot = -1;
        PLAYERDATA* p = Player_GetMatchPlayerOf(a);
        RosterRecord_StoreField(p, PLAYERDATA_POSITION, 5);
        RosterRecord_StoreField(p, PLAYERDATA_SECONDARY_POSITION, 5);
      }
    TEAM_CONTROL_RECORD* c = C();
    for (int32_t s = 0; s < COURTEVAL_MATCHUP_SLOTS; ++s) {
      c->default_opponents[s] = c->assigned_opponents[s] = nullptr;
      c->assignment_times[s] = 10.0f;
    }
    c->assigned_opponents[1] = U;
    c->assigned_opponents[3] = W;
  }
  void TearDown() override {
    CourtEval_SetMatchupServices(nullptr);
    CourtEval_ResetMatchupPairs();
    CourtEval_ResetTeamControls();
    CourtEval_ResetDefenderSlots();
    Actor_ResetReactionRequests();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
    match_fixture::Rows() = saved_rows_;
  }
  static TEAM_CONTROL_RECORD* C() { return CourtEval_GetTeamControl(Away()); }
  match_fixture::TEAM_ROWS saved_rows_;
  GAME_ACTOR *M = nullptr, *V = nullptr, *U = nullptr, *W = nullptr;
  float z = 0.0f;
};

// U and V stand at x = 0, W and M at x = L on one line: each man's own
// defender is L away and the other one on him, so the trade gains 152.4 -
// 3 L (the crossed distances cancel the basket terms): L = 60.96 saves
// 30.48 (to the float rounding of the costs), which is not enough; 30.49
// is.
TEST_F(MATCHUP_TEST, ATradeMustSaveMoreThanItsMargin) {
  auto Lay = [&](float l) {
    Place(U, 0.0f, z), Place(V, 0.0f, z), Place(W, l, z), Place(M, l, z);
    C()->assignment_times[1] = C()->assignment_times[3] = 10.0f;
  };
  Lay(60.96f);
  CourtEval_UpdateMatchups(Away());
  EXPECT_EQ(Actor_GetOpponent(M), U) << "30.48 saved: no trade";
  EXPECT_EQ(Actor_GetOpponent(V), W);
  const COURTEVAL_MATCHUP_PAIR* mu = CourtEval_GetMatchupPair(1, 4);
  EXPECT_EQ(mu->is_current, 1);
  EXPECT_NEAR(mu->distance, 60.96f, 1e-3f);

  Lay(60.96f + 0.01f / 3.0f + 0.0001f);  // saves 30.49
  CourtEval_UpdateMatchups(Away());
  EXPECT_EQ(Actor_GetOpponent(M), W);
  EXPECT_EQ(Actor_GetOpponent(V), U);
  EXPECT_EQ(g_events, 1);
  EXPECT_EQ(CourtEval_GetDefenderSlot(1)->assignment_change_time, 30.0f);
}

// Under a zone or the double team nothing changes by itself, but a forced
// switch (the screen's) still does; a player flagged 0 or 1 is never taken.
TEST_F(MATCHUP_TEST, ZonesRefuseAutomaticChangesButNotForcedOnes) {
  for (int32_t scheme : {CONTROL_STATE_ZONE_1, CONTROL_STATE_DOUBLE_TEAM}) {
    CourtEval_ChangeControlState(Away(), scheme, 0, 1);
    C()->assigned_opponents[1] = U;
    C()->assigned_opponents[3] = W;
    Place(U, 0.0f, z), Place(V, 0.0f, z), Place(W, 200.0f, z), Place(M, 200.0f, z);  // a trade saving 447.6
    CourtEval_UpdateMatchups(Away());
    CourtEval_SwitchAssignment(M, W, 0);
    EXPECT_EQ(Actor_GetOpponent(M), U) << scheme;
    CourtEval_SwitchAssignment(M, W, 1);
    EXPECT_EQ(Actor_GetOpponent(M), W) << scheme;
    EXPECT_EQ(Actor_GetOpponent(V), U) << scheme;
  }
  CourtEval_ChangeControlState(Away(), CONTROL_STATE_MAN, 0, 1);
  C()->assigned_opponents[1] = W;
  C()->assigned_opponents[3] = U;
  for (uint32_t flag : {1u, 2u}) {
    U->flags |= flag;
    CourtEval_SwitchAssignment(M, U, 1);
    EXPECT_EQ(Actor_GetOpponent(M), W) << flag;
    U->flags &= ~flag;
  }
  CourtEval_SwitchAssignment(M, U, 1);
  EXPECT_EQ(Actor_GetOpponent(M), U);
}

// U holds the ball with V on him and his own defender M x cm off along the
// baseline side, W beside U: M's cost on U is 1.5 x + 1.2 (his extra basket
// distance) - 76.2 above V's, and the trade rule alone never switches (it
// would lose 15.24). At three a side a difference of 121.92 (x = 107.65)
// switches at once.
TEST_F(MATCHUP_TEST, ThePickUpOfTheHolderAtThreeASide) {
  Ball_SetHolder(Ball_GetCurrentBall(), U);
  struct CASE {
    int32_t per_side;
    float x;
    bool switched;
  };
  const CASE cases[] = {
      {3, 107.7f, true},   // 122.03
      {3, 107.6f, false},  // 121.82
      {5, 107.7f, false},
  };
  for (const CASE& c : cases) {
    C()->assigned_opponents[1] = U;
    C()->assigned_opponents[3] = W;
    C()->assignment_times[1] = C()->assignment_times[3] = 10.0f;
    for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a)) Place(a, -600.0f, z);
    Place(U, 0.0f, z), Place(W, 0.0f, z), Place(V, 0.0f, z), Place(M, c.x, z);
    GameType_SetRuleWord(4, static_cast<uint32_t>(c.per_side));
    CourtEval_UpdateMatchups(Away());
    EXPECT_EQ(Actor_GetOpponent(V) == U, c.switched) << c.per_side << " " << c.x;
    const float h = 1274.445f - 1100.0f;
    const float expected = 1.5f * c.x + 1.2f * (std::hypot(c.x, h) - h) - 76.2f;
    EXPECT_NEAR(CourtEval_GetMatchupPair(1, 4)->cost - CourtEval_GetMatchupPair(3, 4)->cost, expected, 0.01f);
  }
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
}

// N (home 2) runs off O's screen (home 3, planted) with his defender G right
// behind him: O's defender D and G trade men and both carry O as their
// screen setter, so the same screen switches nobody again; once O leaves
// the screen the setter is cleared.
TEST_F(MATCHUP_TEST, AScreenSwitchesEachPairOnce) {
  GAME_ACTOR* o = Slot(Home(), 3);
  GAME_ACTOR* n = Slot(Home(), 2);
  GAME_ACTOR* d = Slot(Away(), 2);
  GAME_ACTOR* g = Slot(Away(), 4);
  // The screen's line runs along +z, the way home attacks.
  ASSERT_EQ(Actor_GetAttackDirection(Home()), 1);
  const float dir = 1.0f;
  C()->assigned_opponents[2] = o;
  C()->assigned_opponents[4] = n;
  Place(n, 0.0f, 0.0f);
  Place(o, 0.0f, 100.0f * dir);
  // Both defenders run into the screen, so only the setters keep the second
  // frame from switching them back.
  Place(d, 20.0f, -50.0f * dir);
  Place(g, 0.0f, -50.0f * dir);
  d->physics->velocity[2] = g->physics->velocity[2] = 300.0f * dir;
  o->anim_state->desc = &kScreening;
  o->anim_state->stand_still_time = 1.0f;
  o->anim_state->stick_active_time = 0.0f;
  ActorAiRecord reach{};
  reach.reach_radius = 400.0f;
  o->ai_record = &reach;
  // The handler far off, out of the screen's line.
  GAME_ACTOR* b = Slot(Home(), 1);
  Place(b, 600.0f, -600.0f * dir);
  Ball_SetHolder(Ball_GetCurrentBall(), b);

  CourtEval_UpdateScreenSwitches(Away());
  EXPECT_EQ(Actor_GetOpponent(d), n);
  EXPECT_EQ(Actor_GetOpponent(g), o);
  EXPECT_EQ(CourtEval_GetDefenderSlot(2)->screen_setter, o);
  EXPECT_EQ(CourtEval_GetDefenderSlot(4)->screen_setter, o);
  for (int32_t frame = 0; frame < 3; ++frame) CourtEval_UpdateScreenSwitches(Away());
  EXPECT_EQ(Actor_GetOpponent(d), n) << "switched once";
  EXPECT_EQ(Actor_GetOpponent(g), o);

  o->anim_state->desc = &kStanding;
  CourtEval_UpdateScreenSwitches(Away());
  EXPECT_EQ(CourtEval_GetDefenderSlot(2)->screen_setter, nullptr);
  o->ai_record = nullptr;
  d->physics->velocity[2] = g->physics->velocity[2] = 0.0f;
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
}

// A pressure call sends the nearest defender who is not a protected star in
// foul trouble, as a posted request; a second post of the same request is
// dropped while the first is pending.
TEST_F(MATCHUP_TEST, ThePressureCallPostsOneRequest) {
  Ball_SetHolder(Ball_GetCurrentBall(), U);
  const float z = U->physics->position[2];
  for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a)) Place(a, 300.0f, z);
  Place(M, 10.0f, z);
  Place(V, 50.0f, z);
  C()->pressure_call_active = 1;
  CourtEval_FollowPressureCall(Away());
  CourtEval_FollowPressureCall(Away());
  ASSERT_NE(Actor_FindRequest(M, ACTOR_REQUEST_PRESSURE), nullptr);
  EXPECT_EQ(Actor_GetReactionPool()->used, 1);
  Actor_CancelRequest(M, ACTOR_REQUEST_PRESSURE);
  EXPECT_EQ(Actor_FindRequest(M, ACTOR_REQUEST_PRESSURE), nullptr);
  EXPECT_EQ(Actor_GetReactionPool()->used, 0);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
}

// A show on a ball screen makes the shower the secondary help defender; the
// one he replaces lets go of his help behind only when that row is
// released (its word 10) and his stack is not pinned.
TEST_F(MATCHUP_TEST, AScreenShowReleasesTheOldCoverBehindOnlyWhenItsRowLetsGo) {
  Ball_SetHolder(Ball_GetCurrentBall(), U);
  GAME_ACTOR* d = Slot(Away(), 2);
  struct Case {
    int32_t released;
    bool pinned;
    bool popped;
  };
  for (const Case& c : {Case{1, false, true}, Case{0, false, false}, Case{1, true, false}}) {
    Behavior_ClearStack(V);
    BEHAVIOR_ENTRY* e = Behavior_Launch(V, &BEHAVIOR_HELP_BEHIND, BEHAVIOR_PRESENCE_NONE).entry;
    ASSERT_NE(e, nullptr);
    Behavior_PutWord(e, 10, c.released);
    if (c.pinned) V->behavior_stack->flags |= BEHAVIOR_STACK_PINNED;
    C()->secondary_help = V;
    CourtEval_ShowOnBallScreen(U, W, d);
    EXPECT_EQ(C()->secondary_help, d);
    EXPECT_EQ(Behavior_IsTopRow(V, &BEHAVIOR_HELP_BEHIND) == 0, c.popped) << c.released << " " << c.pinned;
    V->behavior_stack->flags &= ~BEHAVIOR_STACK_PINNED;
  }
  Behavior_ClearStack(V);
  Behavior_ClearStack(d);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
}

}  // namespace matchup_pairs_test
