#include "gameplay/players/sideline/sideline_behaviours.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_placement.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/group_animation.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/courtside/bench_reactions.h"
#include "gameplay/behavior/restarts/restart_behaviors.h"
#include "gameplay/behavior/courtside/sideline_rows.h"
#include "gameplay/multianim/services/sideline_moves.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/events/event_hooks.h"
#include "gameplay/players/sideline/side_records.h"
#include "gameplay/players/stoppage/injuries.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/court/called_plays.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/sideline/actor_modes.h"
#include "gameplay/teamai/states/candidate_placement.h"
#include "tests/support/collision_fixture.h"
#include "tests/support/match_fixture.h"

namespace sideline_behaviours_test {

using match_fixture::MATCH_COUNTS;
using match_fixture::MATCH_TEST;

struct HEARD {
  const GAME_ACTOR* actor;
  int32_t event;
};
std::vector<HEARD> heard;

class SIDELINE_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    heard.clear();
    Actor_ClearCollisionWorld();
    Util_GetGameRandomGenerator().Seed(57);
  }
  void TearDown() override {
    Player_SetEventHookTrace(nullptr);
    Actor_ClearCollisionWorld();
    *Player_GetEventHookState() = PLAYER_EVENT_HOOK_STATE{};
    Player_SetSidelineCoachHook(nullptr);
    Player_ResetSidelineState();
    TeamAI_ResetActorModes();
    TeamAI_SetCandidatePlacement(nullptr);
    Rules_ResetSideStarted();
    MultiAnim_SetTargetPick(nullptr);
    Player_ResetOffBallCalls();
    Player_SetHandlerCandidate(nullptr);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  // A started match with the court-side spots laid out (x 838.2) and the
  // hooks traced from then on.
  void StartSideline(const MATCH_COUNTS& c = MATCH_COUNTS{}) {
    Start(c);
    Actor_AttachCollisionBodies(0);
    Player_ResetEventHookState();
    Player_SetEventHookTrace([](const GAME_ACTOR* a, int32_t e, int32_t) { heard.push_back({a, e}); });
  }
  static GAME_ACTOR* Bench(TEAM_GAME_RECORD* team, int32_t n) {
    GAME_ACTOR* b = team->first_bench;
    for (; b && n > 0; --n) b = Actor_GetNextTeammate(b);
    return b;
  }
  static void SetSpot(GAME_ACTOR* a, float x, float z) {
    float* s = a->anim_state->sideline_spot;
    s[0] = x;
    s[1] = 0.0f;
    s[2] = z;
    s[3] = 1.0f;
  }
  // Puts the actor's player in the side's list of players to bring in.
  static void ListIn(GAME_ACTOR* a, int32_t slot) { a->team->control->requested[slot] = Actor_GetPlayerRow(a); }
  static std::vector<BEHAVIOR_ENTRY*> Entries(GAME_ACTOR* a) {  // bottom to top
    std::vector<BEHAVIOR_ENTRY*> v;
    for (int32_t i = 0; i < a->behavior_stack->count; ++i) v.push_back(&a->behavior_stack->entries[i]);
    return v;
  }
  static BEHAVIOR_SIDELINE_WALK_PARAMS* Walk(BEHAVIOR_ENTRY* e) {
    return e && e->row == &Behavior_SidelineWalk ? Behavior_GetParams<BEHAVIOR_SIDELINE_WALK_PARAMS>(e) : nullptr;
  }
  // The marked walk of a substitution walk (word 11), null none.
  static BEHAVIOR_SIDELINE_WALK_PARAMS* MarkedWalk(GAME_ACTOR* a) {
    for (BEHAVIOR_ENTRY* e : Entries(a))
      if (BEHAVIOR_SIDELINE_WALK_PARAMS* w = Walk(e); w && w->once) return w;
    return nullptr;
  }
  static bool Has(GAME_ACTOR* a, const BEHAVIOR_DESC* row) { return Behavior_FindEntry(a, row) != nullptr; }
  static int32_t Heard(const GAME_ACTOR* a, int32_t event) {
    int32_t n = 0;
    for (const HEARD& h : heard) n += h.actor == a && h.event == event;
    return n;
  }
};

// ------------------------------------------------- the walk to the table

TEST_F(SIDELINE_TEST, WalkersTakeTheFiveSpotsOfTheirSideAndASixthHeadsForTheOrigin) {
  StartSideline();
  // Six home bench actors on the +x side; the first five are being brought in.
  std::vector<GAME_ACTOR*> walkers;
  for (int32_t i = 0; i < 6; ++i) {
    GAME_ACTOR* b = Bench(Home(), i);
    ASSERT_NE(b, nullptr);
    SetSpot(b, 1000.0f, 200.0f + 60.0f * i);
    Place(b, 1000.0f, 200.0f + 60.0f * i);
    if (i < 5) ListIn(b, i);
    walkers.push_back(b);
  }
  const float z[5] = {121.92f, 228.6f, 335.28f, 441.96f, 548.64f};
  for (int32_t i = 0; i < 6; ++i) {
    Player_WalkToScorersTable(walkers[i], 0);
    BEHAVIOR_SIDELINE_WALK_PARAMS* w = MarkedWalk(walkers[i]);
    ASSERT_NE(w, nullptr) << i;
    EXPECT_EQ(w->code, SIDELINE_CODE_TO_TABLE);
    if (i < 5) {
      EXPECT_EQ(Player_GetEventHookState()->courtside_spot_owner[i], walkers[i]);
      EXPECT_FLOAT_EQ(w->point[0], 838.2f - 45.72f) << i;  // toward the centre line
      EXPECT_FLOAT_EQ(w->point[2], z[i]) << i;
    } else {
      EXPECT_EQ(w->point[0], 0.0f);
      EXPECT_EQ(w->point[1], 0.0f);
      EXPECT_EQ(w->point[2], 0.0f);
      EXPECT_EQ(w->point[3], 1.0f);
    }
  }
  // The listed walkers stay on their way when the sixth starts.
  for (int32_t i = 0; i < 5; ++i) EXPECT_NE(MarkedWalk(walkers[i]), nullptr) << i;
  // The two walks pushed last run first: the corner, then the table's end.
  std::vector<BEHAVIOR_ENTRY*> e = Entries(walkers[0]);
  ASSERT_GE(e.size(), 4u);
  BEHAVIOR_SIDELINE_WALK_PARAMS* front = Walk(e[e.size() - 1]);
  BEHAVIOR_SIDELINE_WALK_PARAMS* corner = Walk(e[e.size() - 2]);
  ASSERT_NE(front, nullptr);
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->point[0], 775.0f);
  EXPECT_EQ(corner->point[2], 774.0f);
  EXPECT_EQ(front->point[0], 775.0f);
  EXPECT_FLOAT_EQ(front->point[2], 200.0f - 45.72f);
  EXPECT_EQ(Walk(e[e.size() - 3]), MarkedWalk(walkers[0]));
  EXPECT_EQ(e[e.size() - 4]->row, &Behavior_SidelineFace);
}

TEST_F(SIDELINE_TEST, SpotsAreMirroredToTheWalkersSideAndTheWalkerTakesTheAwaySlots) {
  StartSideline();
  GAME_ACTOR* b = Bench(Away(), 0);
  SetSpot(b, -1000.0f, -300.0f);
  Place(b, -1000.0f, -300.0f);
  ListIn(b, 0);
  Player_WalkToScorersTable(b, 0);
  EXPECT_EQ(Player_GetEventHookState()->courtside_spot_owner[PLAYER_COURTSIDE_SLOTS], b);
  BEHAVIOR_SIDELINE_WALK_PARAMS* w = MarkedWalk(b);
  ASSERT_NE(w, nullptr);
  EXPECT_FLOAT_EQ(w->point[0], -838.2f + 45.72f);
  EXPECT_FLOAT_EQ(w->point[2], -121.92f);
  BEHAVIOR_SIDELINE_WALK_PARAMS* front = Walk(Behavior_GetTop(b));
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->point[0], -775.0f);
  EXPECT_FLOAT_EQ(front->point[2], -300.0f + 45.72f);
}

TEST_F(SIDELINE_TEST, TableApproachOnlyFromAfarAndInsideTheTablesZRange) {
  using collision_fixture::OneBox;
  using collision_fixture::P;
  // A scorer's table (kind 8) along z 0..400 beside the home side.
  collision_fixture::WINDOW_SET table(OneBox(8, P(880.0f, 0.0f, 0.0f), P(960.0f, 80.0f, 400.0f)));
  KZMATRIX still{};
  for (int32_t i = 0; i < 4; ++i) still.m[i][i] = 1.0f;
  StartSideline();
  ASSERT_GE(Actor_RegisterShapeSet(table.Set(), &still), 0);
  GAME_ACTOR* b = Bench(Home(), 0);
  ListIn(b, 0);
  struct CASE {
    float x, z;
    bool may_approach;
  };
  // The first spot is (838.2, 121.92).
  const CASE cases[] = {
      {1000.0f, 1200.0f, true},  // far away
      {1000.0f, 200.0f, false},  // 183 from the spot: never the table animation
      {838.2f, 426.0f, false},   // 304.08: still too near
  };
  for (const CASE& c : cases) {
    int32_t used = 0;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
      Util_GetGameRandomGenerator().Seed(seed);
      Player_GetEventHookState()->courtside_spot_owner[0] = nullptr;
      SetSpot(b, 1000.0f, 200.0f);
      Place(b, c.x, c.z);
      Player_WalkToScorersTable(b, 0);
      if (BEHAVIOR_ENTRY* m = Behavior_FindEntry(b, &Behavior_ScorerTableMove)) {
        ++used;
        const BEHAVIOR_SCORER_TABLE_PARAMS* p = Behavior_GetParams<BEHAVIOR_SCORER_TABLE_PARAMS>(m);
        EXPECT_GE(p->move, 152);
        EXPECT_LE(p->move, 154);
        EXPECT_FLOAT_EQ(p->point[0], 838.2f - (p->move == 154 ? 10.0f : 12.7f));
        EXPECT_EQ(p->heading, -16384);
        EXPECT_FALSE(Has(b, &Behavior_SidelineFace));
      } else {
        EXPECT_TRUE(Has(b, &Behavior_SidelineFace));
      }
    }
    if (c.may_approach) {
      EXPECT_GT(used, 12) << c.x << " " << c.z;  // four in five draws
      EXPECT_LT(used, 24);
    } else {
      EXPECT_EQ(used, 0) << c.x << " " << c.z;
    }
  }
  // Beyond the table's z range (400 + 30.48) the first spot is never
  // approached by the table, however far the walker.
  Actor_ClearCollisionWorld();
  collision_fixture::WINDOW_SET short_table(OneBox(8, P(880.0f, 0.0f, 300.0f), P(960.0f, 80.0f, 400.0f)));
  ASSERT_GE(Actor_RegisterShapeSet(short_table.Set(), &still), 0);
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    Player_GetEventHookState()->courtside_spot_owner[0] = nullptr;
    Place(b, 1000.0f, 1200.0f);
    Player_WalkToScorersTable(b, 0);
    EXPECT_FALSE(Has(b, &Behavior_ScorerTableMove)) << seed;
  }
}

TEST_F(SIDELINE_TEST, WalkSpeedsFollowTheScaleAndAZeroScaleCountsAsOne) {
  struct CASE {
    float scale;
    int32_t state;
    float walk, back;
  };
  const CASE cases[] = {
      {1.0f, 0, 0.4f, 0.5f},   {0.5f, 0, 0.8f, 1.0f}, {2.0f, 0, 0.4f, 0.4f},
      {0.0f, 0, 0.4f, 0.5f},   {1.0f, 14, 0.68f, 0.5f}, {0.5f, 14, 1.36f, 1.0f},
  };
  StartSideline();
  GAME_ACTOR* b = Bench(Home(), 0);
  ListIn(b, 0);
  for (const CASE& c : cases) {
    GameType_SetState(c.state);
    Player_GetEventHookState()->courtside_spot_owner[0] = nullptr;
    SetSpot(b, 1000.0f, 200.0f);
    Place(b, 1000.0f, 200.0f);
    b->scale = c.scale;
    Player_WalkToScorersTable(b, 0);
    BEHAVIOR_SIDELINE_WALK_PARAMS* w = MarkedWalk(b);
    BEHAVIOR_SIDELINE_WALK_PARAMS* front = Walk(Behavior_GetTop(b));
    ASSERT_NE(w, nullptr);
    ASSERT_NE(front, nullptr);
    EXPECT_FLOAT_EQ(w->speed, c.walk) << c.scale << " " << c.state;
    EXPECT_FLOAT_EQ(front->speed, c.back) << c.scale << " " << c.state;
  }
}

TEST_F(SIDELINE_TEST, StandingWalkerWaitsAndTheCoachOfHisSideHearsIt) {
  StartSideline();
  static GAME_ACTOR* told = nullptr;
  told = nullptr;
  Player_SetSidelineCoachHook([](GAME_ACTOR* c) { told = c; });
  GAME_ACTOR* b = Bench(Away(), 0);
  ListIn(b, 0);
  SetSpot(b, -1000.0f, 200.0f);
  b->anim_state->sideline_state = 1;
  GameTimer_SetRootSeconds(10.0f);
  Player_WalkToScorersTable(b, 0);
  BEHAVIOR_ENTRY* top = Behavior_GetTop(b);
  ASSERT_EQ(top->row, &Behavior_Wait);
  const BEHAVIOR_WAIT_PARAMS* wait = Behavior_GetParams<BEHAVIOR_WAIT_PARAMS>(top);
  EXPECT_GE(wait->end_time, 10.25f);
  EXPECT_LT(wait->end_time, 11.25f);
  EXPECT_EQ(wait->player, Actor_GetPlayerRow(b));
  ASSERT_NE(told, nullptr);
  EXPECT_EQ(Actor_AsCoach(told)->side, 1);
  EXPECT_EQ(Player_GetSidelineCoachState(1), PLAYER_COACH_STATE_SUBSTITUTION);
  EXPECT_EQ(Player_GetSidelineCoachState(0), 0);
  // Body bit 2 marks the walker.
  EXPECT_NE(b->body->flags & COLLISION_BODY_COURT_PUSH, 0u);
}

TEST_F(SIDELINE_TEST, SubstitutionDispatchRaisesTheHookOfTheCode) {
  StartSideline();
  GAME_ACTOR* b = Bench(Home(), 0);
  struct CASE {
    int32_t code;
    bool listed, flagged;
    int32_t state;
    int32_t result, event;  // event -1: none
  };
  const CASE cases[] = {
      {21, true, false, 0, -1, -1}, {21, false, false, 0, 0, 22}, {21, true, true, 0, 0, 23},
      {22, true, false, 0, 0, 21},  {22, false, false, 0, -1, -1}, {23, true, false, 10, 0, 22},
      {23, true, false, 8, -1, -1}, {24, false, false, 10, -1, -1},
  };
  for (const CASE& c : cases) {
    b->team->control->requested[0] = c.listed ? Actor_GetPlayerRow(b) : nullptr;
    b->team->control->substitution_flags = c.flagged ? 1u : 0u;
    GameType_SetState(c.state);
    Behavior_ClearStack(b);
    heard.clear();
    EXPECT_EQ(Player_DispatchSubstitutionWalk(c.code, b), c.result) << c.code;
    if (c.event < 0) {
      EXPECT_TRUE(heard.empty()) << c.code;
    } else {
      ASSERT_FALSE(heard.empty()) << c.code;
      EXPECT_EQ(heard[0].event, c.event) << c.code;
    }
  }
  b->team->control->substitution_flags = 0;
  // Only a bench player comes back in by code 22.
  GAME_ACTOR* coach = Actor_GetKindHead(ACTOR_KIND_COACH);
  heard.clear();
  EXPECT_EQ(Player_DispatchSubstitutionWalk(22, coach), -1);
  EXPECT_EQ(Player_DispatchSubstitutionWalk(21, nullptr), -1);
}

TEST_F(SIDELINE_TEST, RedispatchLooksPastWaitsAtCodeTwentyOneOnly) {
  StartSideline();
  GAME_ACTOR* b = Bench(Home(), 0);  // not listed: a code-21 dispatch sends him back
  const float p[4] = {900.0f, 0.0f, 100.0f, 1.0f};
  Behavior_PushGoToStandSpot(b, p, SIDELINE_CODE_AT_SPOT, 0.4f);
  Player_PushBenchWait(b, 99.0f);
  Player_RedispatchWalkToTable(b);
  EXPECT_EQ(Heard(b, 22), 0);
  Behavior_ClearStack(b);
  Behavior_PushTeamSpotStep(b, nullptr, SIDELINE_CODE_TO_TABLE, 0);
  Player_PushBenchWait(b, 99.0f);
  Player_PushBenchWait(b, 99.0f);
  Player_RedispatchWalkToTable(b);
  EXPECT_EQ(Heard(b, 22), 1);
}

// ------------------------------------------------- the way back

TEST_F(SIDELINE_TEST, ReturnOfAnActorOffTheBenchWalksBackThroughTheCorner) {
  StartSideline();
  GAME_ACTOR* c = Actor_GetKindHead(ACTOR_KIND_SECOND_COACH);
  SetSpot(c, -1100.0f, 400.0f);
  GameType_SetState(10);
  GameTimer_SetRootSeconds(3.0f);
  Player_ReturnFromScorersTable(c, 0);
  std::vector<BEHAVIOR_ENTRY*> e = Entries(c);
  ASSERT_EQ(e.size(), 6u);
  EXPECT_EQ(e[0]->row, &Behavior_SidelineStand);
  const float expect[3][3] = {{-1100.0f + 91.44f, 400.0f, 0.5f}, {-775.0f, 400.0f - 91.44f, 0.5f}, {-775.0f, 774.0f, 0.68f}};
  for (int32_t i = 0; i < 3; ++i) {
    BEHAVIOR_SIDELINE_WALK_PARAMS* w = Walk(e[1 + i]);
    ASSERT_NE(w, nullptr) << i;
    EXPECT_FLOAT_EQ(w->point[0], expect[i][0]) << i;
    EXPECT_FLOAT_EQ(w->point[2], expect[i][1]) << i;
    EXPECT_FLOAT_EQ(w->speed, expect[i][2]) << i;
    EXPECT_EQ(w->code, SIDELINE_CODE_FROM_TABLE);
  }
  ASSERT_EQ(e[4]->row, &Behavior_SidelineFace);
  const BEHAVIOR_SIDELINE_FACE_PARAMS* f = Behavior_GetParams<BEHAVIOR_SIDELINE_FACE_PARAMS>(e[4]);
  EXPECT_FLOAT_EQ(f->point[0], -1100.0f + 91.44f);
  EXPECT_EQ(f->stop, 1);
  EXPECT_EQ(e[5]->row, &Behavior_Wait);
  // After game state 17 the last leg is slower, and outside live play
  // nobody waits.
  GameType_SetState(17);
  GameType_SetState(14);
  Player_ReturnFromScorersTable(c, 0);
  e = Entries(c);
  ASSERT_EQ(e.size(), 5u);
  EXPECT_FLOAT_EQ(Walk(e[3])->speed, 0.5f);
}

TEST_F(SIDELINE_TEST, ReturnOfABenchPlayerGoesToHisSeatOrBackToHisSpot) {
  StartSideline();
  static int32_t asked = -1;
  asked = -1;
  ACTOR_VENUE_SERVICES venue{};
  venue.bench_marker_count = [](int32_t side) { return side == 0 ? 3 : 0; };
  venue.bench_marker = [](int32_t, int32_t n, float out[3]) {
    asked = n;
    out[0] = -950.0f;
    out[1] = 0.0f;
    out[2] = 300.0f;
  };
  Actor_SetVenueServices(&venue);
  GAME_ACTOR* b = Bench(Home(), 2);
  SetSpot(b, -1000.0f, 250.0f);
  b->anim_state->sideline_spot_index = 2;
  int32_t seat = 0, spot = 0;
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    Player_ReturnFromScorersTable(b, 0);
    std::vector<BEHAVIOR_ENTRY*> e = Entries(b);
    ASSERT_GE(e.size(), 2u);
    EXPECT_EQ(e[0]->row, &Behavior_SidelineStand);
    if (e[1]->row == &Behavior_ReturnToSpot) {
      ++spot;
      const BEHAVIOR_RETURN_TO_SPOT_PARAMS* r = Behavior_GetParams<BEHAVIOR_RETURN_TO_SPOT_PARAMS>(e[1]);
      EXPECT_FLOAT_EQ(r->target[0], -1000.0f + 91.44f);
      EXPECT_FLOAT_EQ(r->target[2], 250.0f);
    } else {
      ++seat;
      ASSERT_EQ(e.size(), 3u);
      EXPECT_EQ(Walk(e[1])->point[0], -950.0f);
      EXPECT_EQ(Walk(e[2])->point[0], -609.6f);
      EXPECT_EQ(Walk(e[2])->point[2], 300.0f);
    }
  }
  EXPECT_GT(seat, 0);
  EXPECT_GT(spot, 0);
  EXPECT_EQ(asked, 2);
  // Past the venue's seats the seat is (762, 0, 0, 1).
  b->anim_state->sideline_spot_index = 3;
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    Player_ReturnFromScorersTable(b, 0);
    if (Entries(b).size() == 3u) {
      EXPECT_EQ(Walk(Entries(b)[1])->point[0], 762.0f);
      EXPECT_EQ(Walk(Entries(b)[2])->point[0], 609.6f);
      return;
    }
  }
  ADD_FAILURE() << "no walk to the seat";
}

TEST_F(SIDELINE_TEST, ReturnToSpotSettlesOnArrivalAndEndsStanding) {
  StartSideline();
  GAME_ACTOR* b = Bench(Home(), 0);
  SetSpot(b, 1000.0f, 200.0f);
  Place(b, 700.0f, 200.0f);
  BEHAVIOR_ENTRY* e = Behavior_PushReturnToSpot(b, 908.56f);
  auto* p = Behavior_GetParams<BEHAVIOR_RETURN_TO_SPOT_PARAMS>(e);
  b->body->flags |= COLLISION_BODY_CONTACTS;
  b->body->kind_mask = 0xffff;
  b->anim_state->state_flags |= 1u;
  EXPECT_EQ(Player_UpdateReturnToSpot(b, p), 0);  // still on the way
  EXPECT_EQ(p->stage, 0);
  EXPECT_GT(b->controller->stick_magnitude, 0.0f);
  Place(b, 900.0f, 205.0f);  // within 15.24 of the target
  EXPECT_EQ(Player_UpdateReturnToSpot(b, p), 0);
  EXPECT_EQ(p->stage, 1);
  EXPECT_EQ(b->anim_state->sideline_state, 8);
  EXPECT_EQ(b->controller->requested_move, 149);
  EXPECT_EQ(b->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(b->anim_state->state_flags & 1u, 0u);
  EXPECT_EQ(b->body->flags & COLLISION_BODY_CONTACTS, 0u);
  EXPECT_EQ(b->body->kind_mask, 0xfff3u);
  // No settle state is entered, so the next frame ends the return.
  EXPECT_EQ(Player_UpdateReturnToSpot(b, p), 1);
  EXPECT_EQ(b->anim_state->sideline_state, 1);
}

// ------------------------------------------------- stand point and warp

TEST_F(SIDELINE_TEST, WarpPutsTheActorOnHisStandPoint) {
  StartSideline();
  Home()->bench_centre[0] = 950.0f;
  Home()->bench_centre[1] = 0.0f;
  Home()->bench_centre[2] = -120.0f;
  Home()->bench_centre[3] = 1.0f;
  GAME_ACTOR* unset = Bench(Home(), 0);
  GAME_ACTOR* placed = Bench(Home(), 1);
  GAME_ACTOR* lone = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  GAME_ACTOR* teamless = Bench(Home(), 2);
  for (float& v : unset->anim_state->sideline_spot) v = 0.0f;
  for (float& v : teamless->anim_state->sideline_spot) v = 0.0f;
  teamless->team = nullptr;
  SetSpot(placed, 1000.0f, 350.0f);
  struct CASE {
    GAME_ACTOR* actor;
    float x, z;
  };
  const CASE cases[] = {
      {unset, 950.0f, -120.0f}, {placed, 1000.0f, 350.0f}, {lone, 822.96f, 0.0f}, {teamless, 822.96f, 0.0f}};
  for (const CASE& c : cases) {
    // The point is kept off the court-side obstacles.
    float expect[4] = {c.x, 0.0f, c.z, 1.0f};
    Behavior_AdjustStandSpot(c.actor, expect, 0);
    Place(c.actor, 12.0f, 34.0f);
    c.actor->anim_state->sideline_state = 1;
    Player_WarpToStandSpot(c.actor);
    EXPECT_FLOAT_EQ(c.actor->physics->position[0], expect[0]) << c.actor->kind;
    EXPECT_FLOAT_EQ(c.actor->physics->position[2], expect[2]) << c.actor->kind;
    EXPECT_EQ(c.actor->physics->teleport, 1);
    EXPECT_EQ(c.actor->anim_state->sideline_state, 0);
    EXPECT_TRUE(Anim_IsInStandState(c.actor));
  }
  teamless->team = Home();
  EXPECT_EQ(Anim_GetActorFacing(lone) & 0xffff, (-16384) & 0xffff);
  EXPECT_EQ(Player_IsWarpingToStandSpot(), 0);
}

// ------------------------------------------------- the face routine

TEST_F(SIDELINE_TEST, FaceRoutineWalksOutPopsOrTurnsTowardItsPoint) {
  StartSideline();
  GAME_ACTOR* b = Bench(Home(), 0);
  ListIn(b, 0);  // a code-21 dispatch then raises nothing
  struct CASE {
    int32_t code, sideline_state, game_state;
    float x, z;
    int32_t stop, result;
    int32_t pushed;  // 1 a walk was pushed
    float walk_x;
    int32_t move;  // requested move, 0 none
  };
  const CASE cases[] = {
      {24, 0, 0, 100.0f, 100.0f, 0, 3, 0, 0.0f, 0},          // inside the court: pops
      {21, 0, 0, 100.0f, 100.0f, 0, 0, 1, 822.96f, 0},       // inside: walks out on its side
      {23, 0, 0, -762.0f, 100.0f, 0, 0, 1, -822.96f, 0},
      {21, 1, 0, 100.0f, 100.0f, 0, 0, 0, 0.0f, 150},        // placed: the stand move
      {24, 7, 14, 770.0f, 100.0f, 0, 0, 1, 883.92f, 0},      // throw-in, inside by the margin
      {24, 0, 0, 1000.0f, 0.0f, 1, 3, 0, 0.0f, 0},           // facing its point with the stop flag
      {24, 0, 0, 1000.0f, 0.0f, 0, 0, 0, 0.0f, 0},           // facing it without: stays
  };
  for (const CASE& c : cases) {
    Behavior_ClearStack(b);
    GameType_SetState(c.game_state);
    b->anim_state->sideline_state = c.sideline_state;
    b->controller->requested_move = 0;
    Place(b, c.x, c.z);
    // The point lies 182.88 beyond what the actor faces: face +z from
    // (1000, 0) toward (1182.88, 500) moved in to (1000, 500).
    const float point[4] = {1182.88f, 0.0f, 500.0f, 1.0f};
    Anim_TurnActorTo(b, 0);
    BEHAVIOR_ENTRY* e = Behavior_PushTeamSpotStep(b, point, c.code, c.stop);
    auto* p = Behavior_GetParams<BEHAVIOR_SIDELINE_FACE_PARAMS>(e);
    p->fidget_timer = 10.0f;
    EXPECT_EQ(Player_UpdateSidelineFace(b, p), c.result) << c.code << " at " << c.x;
    BEHAVIOR_SIDELINE_WALK_PARAMS* w = Walk(Behavior_GetTop(b));
    EXPECT_EQ(w != nullptr, c.pushed != 0) << c.code << " at " << c.x;
    if (w) {
      EXPECT_FLOAT_EQ(w->point[0], c.walk_x);
      EXPECT_EQ(w->code, c.code);
      EXPECT_FLOAT_EQ(w->speed, 0.5f);
    }
    EXPECT_EQ(b->controller->requested_move, c.move) << c.code << " at " << c.x;
  }
}

TEST_F(SIDELINE_TEST, FaceRoutineFidgetsOnceItsTimerRunsOutWhileFacing) {
  StartSideline();
  GAME_ACTOR* b = Bench(Home(), 0);
  ListIn(b, 0);
  Place(b, 1000.0f, 0.0f);
  Anim_TurnActorTo(b, 0);
  const float point[4] = {1182.88f, 0.0f, 500.0f, 1.0f};
  auto* p = Behavior_GetParams<BEHAVIOR_SIDELINE_FACE_PARAMS>(Behavior_PushTeamSpotStep(b, point, 24, 0));
  EXPECT_GE(p->fidget_timer, 3.0f);
  EXPECT_LT(p->fidget_timer, 7.0f);
  GameTimer_StepRoot(0.5f);
  p->fidget_timer = 0.25f;
  b->controller->requested_move = 0;
  EXPECT_EQ(Player_UpdateSidelineFace(b, p), 0);
  EXPECT_EQ(b->controller->requested_move, 145);
  EXPECT_GE(p->fidget_timer, 3.0f);
  EXPECT_EQ(b->controller->stick_magnitude, 1.0f);
  EXPECT_NE(b->controller->buttons & (1u << 5), 0u);
  // Turned away, the timer runs down without a fidget.
  Anim_TurnActorTo(b, 32768);
  p->fidget_timer = 0.25f;
  b->controller->requested_move = 0;
  Player_UpdateSidelineFace(b, p);
  EXPECT_EQ(b->controller->requested_move, 0);
  EXPECT_FLOAT_EQ(p->fidget_timer, 0.25f - GameTimer_GetLastStep());
}

// ------------------------------------------------- scorer's table and bench reaction

TEST_F(SIDELINE_TEST, ScorerTableMoveStartsOnceAndRequestsItsMove) {
  StartSideline();
  GAME_ACTOR* b = Bench(Home(), 0);
  ListIn(b, 0);
  const float t[4] = {825.5f, 0.0f, 121.92f, 1.0f};
  float approach[4] = {};
  BEHAVIOR_ENTRY* e = Behavior_PushTeamSpotPose(b, SIDELINE_CODE_TO_TABLE, t, 153, approach);
  EXPECT_EQ(approach[0], 825.5f);
  auto* p = Behavior_GetParams<BEHAVIOR_SCORER_TABLE_PARAMS>(e);
  b->body->flags |= COLLISION_BODY_HOLD_ACTIVE;
  b->controller->stick_magnitude = 1.0f;
  EXPECT_EQ(Player_UpdateScorerTableMove(b, p), 0);
  EXPECT_EQ(p->started, 1);
  EXPECT_EQ(b->body->flags & COLLISION_BODY_HOLD_ACTIVE, 0u);
  EXPECT_EQ(b->controller->requested_move, 153);
  EXPECT_EQ(b->controller->stick_magnitude, 0.0f);
  // Taken off the list: the walk turns back instead.
  b->team->control->requested[0] = nullptr;
  b->controller->requested_move = 0;
  EXPECT_EQ(Player_UpdateScorerTableMove(b, p), 0);
  EXPECT_EQ(Heard(b, 22), 1);
}

TEST_F(SIDELINE_TEST, BenchReactionStartsAfterItsDelayAndEndsWithTheReaction) {
  StartSideline();
  GAME_ACTOR* b = Bench(Home(), 0);
  Home()->bench_column = 1;
  GameTimer_SetRootSeconds(5.0f);
  BEHAVIOR_ENTRY* e = Behavior_PushTimedReaction(b, GameTimer_GetRootSeconds() + 0.5f, 147);
  auto* p = Behavior_GetParams<BEHAVIOR_TIMED_REACTION_PARAMS>(e);
  EXPECT_FLOAT_EQ(p->start_time, 5.5f);
  EXPECT_EQ(p->column, 1);
  EXPECT_EQ(Player_UpdateBenchReaction(b, p), 0);  // waiting
  EXPECT_NE(p->start_time, -1.0f);
  GameTimer_SetRootSeconds(5.6f);
  EXPECT_EQ(Player_UpdateBenchReaction(b, p), 0);  // started
  EXPECT_EQ(p->start_time, -1.0f);
  // No reaction state plays, so the next frame finds it ended.
  EXPECT_EQ(Player_UpdateBenchReaction(b, p), 3);
  EXPECT_EQ(b->controller->requested_move, 147);

  // The column rising to 3 ends a waiting reaction; being brought in sends
  // the actor to the table.
  p = Behavior_GetParams<BEHAVIOR_TIMED_REACTION_PARAMS>(Behavior_PushTimedReaction(b, GameTimer_GetRootSeconds() + 10.0f, 145));
  Home()->bench_column = 3;
  EXPECT_EQ(Player_UpdateBenchReaction(b, p), 3);
  Home()->bench_column = 1;
  ListIn(b, 0);
  EXPECT_EQ(Player_UpdateBenchReaction(b, p), 0);
  EXPECT_EQ(Heard(b, 21), 1);
}

TEST_F(SIDELINE_TEST, BenchReactionWaitsOutBusyStatesAndPlaysWhileInTheReactionState) {
  StartSideline();
  GAME_ACTOR* b = Bench(Home(), 0);
  static const ANIM_STATE_DESC reaction{0x3a000000u};
  static const ANIM_STATE_DESC busy{0x3e000000u};
  auto* p = Behavior_GetParams<BEHAVIOR_TIMED_REACTION_PARAMS>(Behavior_PushTimedReaction(b, GameTimer_GetRootSeconds() + 0.0f, 146));
  GameTimer_SetRootSeconds(1.0f);
  b->anim_state->desc = &busy;
  EXPECT_EQ(Player_UpdateBenchReaction(b, p), 0);
  EXPECT_NE(p->start_time, -1.0f);  // not started in a busy state
  b->anim_state->desc = nullptr;
  b->anim_state->sideline_state = 8;
  EXPECT_EQ(Player_UpdateBenchReaction(b, p), 0);
  EXPECT_NE(p->start_time, -1.0f);
  b->anim_state->sideline_state = 1;
  EXPECT_EQ(Player_UpdateBenchReaction(b, p), 0);
  EXPECT_EQ(p->start_time, -1.0f);
  b->anim_state->desc = &reaction;
  EXPECT_EQ(Player_UpdateBenchReaction(b, p), 0);  // playing
  EXPECT_EQ(Player_UpdateBenchReaction(b, p), 0);
  b->anim_state->desc = nullptr;
  EXPECT_EQ(Player_UpdateBenchReaction(b, p), 3);
}

TEST_F(SIDELINE_TEST, InjuryStoppageMakesTheInjuredPlayersBenchReact) {
  StartSideline();
  GAME_ACTOR* b = Bench(Home(), 0);
  GAME_ACTOR* other = Bench(Away(), 0);
  SetSpot(b, 1000.0f, 200.0f);
  SetSpot(other, -1000.0f, 200.0f);
  Place(other, -1000.0f, 200.0f);
  Home()->bench_column = Away()->bench_column = 1;
  GameType_SetState(16);
  Player_GetInjuryRecord()->pending = 1;
  Player_GetInjuryRecord()->actor = Slot(Home(), 2);
  // Standing at his spot: the reaction always comes, within half a second.
  Place(b, 1000.0f, 200.0f);
  b->anim_state->sideline_state = 1;
  Behavior_PushBenchIdle(b);
  auto* p = Behavior_GetParams<BEHAVIOR_SIDELINE_STAND_PARAMS>(Behavior_GetTop(b));
  GameTimer_SetRootSeconds(2.0f);
  EXPECT_EQ(Player_UpdateSidelineStand(b, p), 0);
  EXPECT_EQ(p->prepared, 1);
  EXPECT_LT(p->reaction_delay, 0.5f);
  GameTimer_SetRootSeconds(2.5f);
  Player_UpdateSidelineStand(b, p);
  EXPECT_EQ(b->controller->requested_move, 151);
  // Not placed yet and facing the court: the injury reaction row.
  b->anim_state->sideline_state = 0;
  Anim_TurnActorTo(b, -16384);
  Place(b, 990.0f, 200.0f);
  Player_UpdateSidelineStand(b, p);
  ASSERT_EQ(Behavior_GetTop(b)->row, &Behavior_TimedReaction);
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_TIMED_REACTION_PARAMS>(Behavior_GetTop(b))->move, 147);
  // Turned away from the court it turns first, after a walk to its point
  // when farther than 91.44 from it.
  Behavior_PopOne(b);
  Anim_TurnActorTo(b, 16384);
  Player_UpdateSidelineStand(b, p);
  std::vector<BEHAVIOR_ENTRY*> e = Entries(b);
  ASSERT_EQ(e.size(), 3u);
  ASSERT_NE(Walk(e[2]), nullptr);
  EXPECT_EQ(Walk(e[2])->once, 1);
  ASSERT_EQ(e[1]->row, &Behavior_SidelineFace);
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_SIDELINE_FACE_PARAMS>(e[1])->stop, 1);
  // The other bench stays calm.
  other->anim_state->sideline_state = 1;
  Behavior_PushBenchIdle(other);
  auto* q = Behavior_GetParams<BEHAVIOR_SIDELINE_STAND_PARAMS>(Behavior_GetTop(other));
  q->fidget_timer = 10.0f;
  Player_UpdateSidelineStand(other, q);
  EXPECT_EQ(q->prepared, 0);
  *Player_GetInjuryRecord() = PLAYER_INJURY_RECORD{};
}

// A side starts once the game's whole elapsed seconds are not negative, or
// before that once its team has scored; once started it stays started.
TEST_F(SIDELINE_TEST, ASideStartsOnceGameTimeRunsOrItHasScored) {
  StartSideline();
  RULES_STATE* r = Rules_GetState();
  r->period = 1;
  struct CASE {
    float clock;  // above the period's length: the game time is negative
    int32_t home_points;
    int32_t started;
  };
  const CASE cases[] = {
      {r->period_length + 2.0f, 0, 0},  // two seconds before the start
      {r->period_length + 0.5f, 0, 1},  // under a whole second before it
      {r->period_length + 2.0f, 2, 1},  // before the start, but scored
      {r->period_length - 5.0f, 0, 1},
  };
  for (const CASE& c : cases) {
    Rules_ResetSideStarted();
    Rules_SetGameClock(c.clock);
    BoxScoreBlock* box = Home()->box_score;
    Player_AddBoxPoints(box, c.home_points - Player_GetBoxPoints(box, 0), 0);
    Rules_MarkSideStarted(0);
    EXPECT_EQ(Rules_IsSideStarted(0), c.started) << c.clock << " " << c.home_points;
    // Once set, a later call before the start does not clear it.
    Rules_SetGameClock(r->period_length + 10.0f);
    Player_AddBoxPoints(box, -Player_GetBoxPoints(box, 0), 0);
    Rules_MarkSideStarted(0);
    EXPECT_EQ(Rules_IsSideStarted(0), c.started);
  }
  // Side 2 has no team: only the game time counts. Other sides: nothing.
  Rules_ResetSideStarted();
  Rules_SetGameClock(r->period_length - 1.0f);
  for (int32_t side : {-1, 3}) Rules_MarkSideStarted(side);
  EXPECT_EQ(Rules_IsSideStarted(0) + Rules_IsSideStarted(1) + Rules_IsSideStarted(2), 0);
  Rules_MarkSideStarted(2);
  EXPECT_EQ(Rules_IsSideStarted(2), 1);
}

// ------------------------------------------------- standing at one's place

TEST_F(SIDELINE_TEST, StandRoutineWalksOffTheCourtAndSettlesAfterTheSideStarted) {
  StartSideline();
  GAME_ACTOR* b = Bench(Home(), 0);
  SetSpot(b, 1000.0f, 200.0f);
  float kept[4] = {1000.0f, 0.0f, 200.0f, 1.0f};
  Behavior_AdjustStandSpot(b, kept, 0);
  struct CASE {
    float x, z, speed;
  };
  const CASE cases[] = {{500.0f, 200.0f, 0.68f}, {777.0f, 120.0f, 0.4f}};
  for (const CASE& c : cases) {
    Behavior_PushBenchIdle(b);
    Place(b, c.x, c.z);
    auto* p = Behavior_GetParams<BEHAVIOR_SIDELINE_STAND_PARAMS>(Behavior_GetTop(b));
    EXPECT_EQ(Player_UpdateSidelineStand(b, p), 0);
    BEHAVIOR_SIDELINE_WALK_PARAMS* w = Walk(Behavior_GetTop(b));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->code, SIDELINE_CODE_AT_SPOT);
    EXPECT_FLOAT_EQ(w->speed, c.speed) << c.x;
    EXPECT_EQ(w->point[0], kept[0]);
  }
  // At his seat with the side started: the seat settle rows, a wait on top.
  Behavior_PushBenchIdle(b);
  Place(b, 1000.0f, 200.0f);
  b->anim_state->sideline_state = 1;
  auto* p = Behavior_GetParams<BEHAVIOR_SIDELINE_STAND_PARAMS>(Behavior_GetTop(b));
  p->fidget_timer = 10.0f;
  EXPECT_EQ(Player_UpdateSidelineStand(b, p), 0);
  EXPECT_EQ(Behavior_GetTop(b)->row, &Behavior_SidelineStand);  // standing (1): no settle
  b->anim_state->sideline_state = 0;
  Place(b, 1100.0f, 200.0f);  // beyond his spot: walks to it once
  EXPECT_EQ(Player_UpdateSidelineStand(b, p), 0);
  ASSERT_NE(Walk(Behavior_GetTop(b)), nullptr);
  EXPECT_EQ(Walk(Behavior_GetTop(b))->once, 1);
  Behavior_PopOne(b);
  Place(b, 1000.0f, 200.0f);
  b->anim_state->sideline_state = 7;
  Rules_SetSideStartedFlag(0, 1);
  EXPECT_EQ(Player_UpdateSidelineStand(b, p), 0);
  std::vector<BEHAVIOR_ENTRY*> e = Entries(b);
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[1]->row, &Behavior_SettleAtStandSpot);
  EXPECT_EQ(Behavior_GetWordFloat(Behavior_EntryParams(e[1]), 0), 6.0f);
  EXPECT_EQ(e[2]->row, &Behavior_TurnAwayFromStandSpot);
  EXPECT_EQ(e[3]->row, &Behavior_Wait);
  // Once a settle is on the stack nothing more is pushed.
  Player_PushSeatSettle(b);
  EXPECT_EQ(Entries(b).size(), 4u);
}

TEST_F(SIDELINE_TEST, StandRoutineFidgetsByColumnAndPreparesTheColumnThreeReaction) {
  StartSideline();
  GAME_ACTOR* b = Bench(Home(), 0);
  SetSpot(b, 1000.0f, 200.0f);
  Place(b, 1000.0f, 200.0f);
  b->anim_state->sideline_state = 1;
  const int32_t moves[3] = {144, 145, 145};
  for (int32_t column = 0; column < 3; ++column) {
    Home()->bench_column = column;
    Behavior_PushBenchIdle(b);
    auto* p = Behavior_GetParams<BEHAVIOR_SIDELINE_STAND_PARAMS>(Behavior_GetTop(b));
    p->fidget_timer = 0.0f;
    EXPECT_EQ(Player_UpdateSidelineStand(b, p), 0);
    BEHAVIOR_ENTRY* top = Behavior_GetTop(b);
    ASSERT_EQ(top->row, &Behavior_TimedReaction) << column;
    EXPECT_EQ(Behavior_GetParams<BEHAVIOR_TIMED_REACTION_PARAMS>(top)->move, moves[column]);
    EXPECT_EQ(p->column, column);
    EXPECT_GE(p->fidget_timer, 3.0f);
  }
  // Column 3: the reaction is prepared once, with a delay within 0.1 s or
  // none at all, and the actor's mode record is switched.
  Home()->bench_column = 3;
  int32_t delayed = 0, none = 0;
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    TeamAI_ResetActorModes();
    Behavior_PushBenchIdle(b);
    auto* p = Behavior_GetParams<BEHAVIOR_SIDELINE_STAND_PARAMS>(Behavior_GetTop(b));
    GameTimer_SetRootSeconds(4.0f);
    EXPECT_EQ(Player_UpdateSidelineStand(b, p), 0);
    EXPECT_EQ(p->prepared, 1);
    EXPECT_EQ(p->reacting, 1);
    EXPECT_EQ(p->reaction_start, 4.0f);
    EXPECT_EQ(TeamAI_GetActorMode(b)->state, TEAMAI_MODE_SWITCHED);
    if (p->reaction_delay == 360000.0f) {
      ++none;
    } else {
      ++delayed;
      EXPECT_LT(p->reaction_delay, 0.1f);
      b->controller->requested_move = 0;
      GameTimer_SetRootSeconds(4.2f);
      Player_UpdateSidelineStand(b, p);
      EXPECT_EQ(b->controller->requested_move, 151);
    }
  }
  EXPECT_GT(delayed, 0);
  EXPECT_GT(none, delayed);  // three in ten react
  // Back to a calm column the mode record relaxes.
  Home()->bench_column = 1;
  Behavior_PushBenchIdle(b);
  TeamAI_SetActorMode(b, TEAMAI_MODE_BENCH_REACTION);
  auto* p = Behavior_GetParams<BEHAVIOR_SIDELINE_STAND_PARAMS>(Behavior_GetTop(b));
  p->fidget_timer = 10.0f;
  Player_UpdateSidelineStand(b, p);
  EXPECT_EQ(TeamAI_GetActorMode(b)->state, TEAMAI_MODE_RELAXED);
}

TEST_F(SIDELINE_TEST, SeatSettleIsForBenchAndCoachesOnly) {
  StartSideline();
  GAME_ACTOR* actors[] = {Bench(Home(), 0), Actor_GetKindHead(ACTOR_KIND_COACH),
                          Actor_GetKindHead(ACTOR_KIND_SECOND_COACH), Slot(Home(), 1),
                          Actor_GetKindHead(ACTOR_KIND_REFEREE)};
  const bool settles[] = {true, true, true, false, false};
  for (int32_t i = 0; i < 5; ++i) {
    Behavior_ClearStack(actors[i]);
    Player_PushSeatSettle(actors[i]);
    EXPECT_EQ(Has(actors[i], &Behavior_SettleAtStandSpot), settles[i]) << i;
  }
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_WAIT_PARAMS>(Behavior_GetTop(actors[1]))->player, nullptr);
  EXPECT_EQ(Player_PushBenchWait(nullptr, 1.0f), nullptr);
}

// ------------------------------------------------- group walk

TEST_F(SIDELINE_TEST, GroupWalkEndsByTimeOrStartsTheGroupWhenPlaced) {
  StartSideline();
  GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_CHEERLEADER);
  GAME_ACTOR* m = Actor_GetNextOfKind(a);
  BEHAVIOR_GROUP_DEF definition{};
  BEHAVIOR_GROUP g{};
  g.active = 1;
  g.definition = &definition;
  g.members[0] = a;
  g.members[1] = m;
  g.member_count = 2;
  g.closing_member = 1;
  Place(m, 500.0f, 500.0f);
  Behavior_GetParams<BEHAVIOR_GROUP_PARAMS>(Behavior_Push(a, &Behavior_Group))->group = &g;
  auto* p = Behavior_GetParams<BEHAVIOR_GROUP_PARAMS>(Behavior_Push(m, &Behavior_Group));
  const float point[4] = {500.0f, 0.0f, 510.0f, 1.0f};
  for (int32_t k = 0; k < 4; ++k) p->point[k] = point[k];
  p->member = 1;
  p->group = &g;
  p->end_time = 20.0f;
  GameTimer_SetRootSeconds(1.0f);
  // The team AI places nobody yet: the cost is never low enough.
  EXPECT_EQ(Player_UpdateGroupWalk(m, p), 0);
  EXPECT_EQ(Ball_GetGroupMemberWords(m), nullptr);
  EXPECT_NE(m->anim_state->flag_word1 & ((1u << 12) | (1u << 30)), 0u);
  TEAMAI_CANDIDATE_PLACEMENT placement{};
  placement.placement_cost = [](MULTI_ANIM_MATCH* match, float, float) {
    return match->list.count == 2 ? 40.0f : 1000.0f;
  };
  TeamAI_SetCandidatePlacement(&placement);
  // Placed, the walk ends; the group names no resource, so no member is
  // bound to a group animation.
  EXPECT_EQ(Player_UpdateGroupWalk(m, p), 1);
  EXPECT_EQ(Ball_GetGroupMemberWords(m), nullptr);
  EXPECT_EQ(m->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  // A member that stays put beside the court only asks for the stand move.
  definition.members[1].flags = BEHAVIOR_GROUP_MEMBER_STAYS;
  m->anim_state->sideline_state = 1;
  EXPECT_EQ(Player_UpdateGroupWalk(m, p), 0);
  EXPECT_EQ(m->controller->requested_move, 150);
  m->anim_state->sideline_state = 0;
  GameTimer_SetRootSeconds(21.0f);
  TeamAI_SetCandidatePlacement(nullptr);
  EXPECT_EQ(Player_UpdateGroupWalk(m, p), 1);
  EXPECT_EQ(Ball_GetGroupMemberWords(m), nullptr);
}

// ------------------------------------------------- ball watch, candidate, calls

TEST_F(SIDELINE_TEST, BallWatchPushesOnceAndWalksToTheMirroredSpot) {
  StartSideline();
  GAME_ACTOR* a = Slot(Home(), 2);
  Player_PushBallWatch(a, nullptr);
  std::vector<BEHAVIOR_ENTRY*> e = Entries(a);
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0]->row, &Behavior_BallWatch);
  EXPECT_EQ(e[1]->row, &Behavior_HoldPosition);
  EXPECT_EQ(e[2]->row, &Behavior_ReadyStance);
  Player_PushBallWatch(a, nullptr);
  EXPECT_EQ(Entries(a).size(), 3u);
  Behavior_ClearStack(a);
  a->physics->position[1] = 3.0f;
  const float s[4] = {100.0f, 0.0f, 400.0f, 1.0f};
  Player_PushBallWatch(a, s);
  e = Entries(a);
  ASSERT_EQ(e.size(), 2u);
  ASSERT_EQ(e[1]->row, &Behavior_WalkTo);
  const auto* w = Behavior_GetParams<BEHAVIOR_SIDELINE_WALK_PARAMS>(e[1]);
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  EXPECT_EQ(w->point[0], 100.0f);
  EXPECT_EQ(w->point[1], 3.0f);
  EXPECT_EQ(w->point[2], d * 400.0f);
}

TEST_F(SIDELINE_TEST, HandlerCandidateOnlyForAUserHolderInLivePlay) {
  StartSideline();
  static GAME_ACTOR* pick = nullptr;
  pick = Slot(Home(), 3);
  MultiAnim_SetTargetPick([](GAME_ACTOR*, int32_t mode, int32_t, int32_t) { return mode == 1 ? pick : nullptr; });
  GAME_ACTOR* holder = Slot(Home(), 1);
  struct CASE {
    GAME_ACTOR* holder;
    int32_t user_slot, state;
    uint32_t flags;
    bool candidate;
  };
  const CASE cases[] = {
      {holder, 0, 10, 0, true},          {holder, -1, 10, 0, false},
      {holder, 0, 8, 0, false},          {holder, 0, 10, 1u << 17, false},
      {Bench(Home(), 0), 0, 10, 0, false}, {nullptr, 0, 10, 0, false},
  };
  for (const CASE& c : cases) {
    Player_SetHandlerCandidate(holder);
    Ball_SetHolder(Ball_GetCurrentBall(), c.holder);
    if (c.holder) {
      c.holder->controller->user_slot = c.user_slot;
      c.holder->anim_state->flag_word1 = c.flags;
    }
    GameType_SetState(c.state);
    Player_UpdateHandlerCandidate(0.016f);
    EXPECT_EQ(Player_GetHandlerCandidate(), c.candidate ? pick : nullptr)
        << c.user_slot << " state " << c.state << " flags " << c.flags;
    if (c.holder) c.holder->controller->user_slot = -1;
  }
}

TEST_F(SIDELINE_TEST, OffBallCallIsClearedOnceItsCallerNoLongerHoldsTheBall) {
  StartSideline();
  GAME_ACTOR* caller = Slot(Home(), 1);
  GAME_ACTOR* target = Slot(Home(), 4);
  GameType_SetState(10);
  Rules_GetState()->offence = Home();
  struct CASE {
    const char* what;
    GAME_ACTOR* holder;
    int32_t state;
    TEAM_GAME_RECORD* offence;
    bool kept;
  };
  const CASE cases[] = {
      {"still held", caller, 10, Home(), true},
      {"passed on", target, 10, Home(), false},
      {"another game state", caller, 8, Home(), false},
      {"lost the ball", caller, 10, Away(), false},
      {"a loose ball", nullptr, 10, Home(), false},
  };
  for (const CASE& c : cases) {
    GameType_SetState(10);
    Player_StartOffBallCall(0, caller, target, Home(), 4, Player_GetOffBallCallRecord(Home()));
    Ball_SetHolder(Ball_GetCurrentBall(), c.holder);
    GameType_SetState(c.state);
    Rules_GetState()->offence = c.offence;
    Player_UpdateOffBallCalls();
    const OFF_BALL_CALL_RECORD* r = Player_GetOffBallCallRecord(Home());
    EXPECT_EQ(r->state != OFF_BALL_CALL_NONE, c.kept) << c.what;
    if (!c.kept) {
      EXPECT_EQ(r->caller, nullptr) << c.what;
      EXPECT_EQ(r->game_state_id, OFF_BALL_CALL_RESET_STATE_ID) << c.what;
      EXPECT_EQ(r->slot, -1) << c.what;
    }
  }
  Rules_GetState()->offence = Home();
  // The same upkeep drops a recent-player mark that no longer holds (here:
  // the marked player has the ball).
  Ball_SetHolder(Ball_GetCurrentBall(), caller);
  GameType_SetState(10);
  *Player_GetRecentPlayerMark() = {caller, GameTimer_GetRootSeconds(), 1, 3};
  Player_UpdateOffBallCalls();
  EXPECT_EQ(Player_GetRecentPlayerMark()->is_set, 0);
  EXPECT_EQ(Player_GetRecentPlayerMark()->actor, nullptr);
}

TEST_F(SIDELINE_TEST, RunningACallActsOnlyOnItsOwnKindOfCall) {
  StartSideline();
  GAME_ACTOR* caller = Slot(Home(), 1);
  GAME_ACTOR* target = Slot(Home(), 4);
  OFF_BALL_CALL_RECORD* r = Player_GetOffBallCallRecord(Home());
  Player_StartOffBallCall(0, caller, target, Home(), 4, r);
  Player_RunSilentOffBallCall(Home(), 2);
  EXPECT_EQ(r->state, OFF_BALL_CALL_SHOWN);
  Player_RunOffBallCall(Home());
  EXPECT_EQ(r->state, OFF_BALL_CALL_NONE);
  Player_StartOffBallCall(0, caller, caller, Home(), 1, r);
  r->state = OFF_BALL_CALL_SILENT;
  Player_RunOffBallCall(Home());
  EXPECT_EQ(r->state, OFF_BALL_CALL_SILENT);
  Player_RunSilentOffBallCall(Home(), 9);
  EXPECT_EQ(r->state, OFF_BALL_CALL_NONE);
  EXPECT_EQ(r->caller, nullptr);
}

TEST_F(SIDELINE_TEST, MarkedReactionKeepsAnExistingMarkAndMarksNobodyWithoutACandidate) {
  StartSideline();
  RECENT_PLAYER_MARK* m = Player_GetRecentPlayerMark();
  Player_ClearRecentMark();
  Player_StartMarkedPlayerReaction(47);
  EXPECT_EQ(m->is_set, 0);
  GAME_ACTOR* a = Slot(Home(), 2);
  *m = {a, 3.0f, 1, 0};
  Player_StartMarkedPlayerReaction(103);
  EXPECT_EQ(m->actor, a);
  EXPECT_EQ(m->mark_time, 3.0f);
  Player_ClearRecentMark();
}

}  // namespace sideline_behaviours_test
