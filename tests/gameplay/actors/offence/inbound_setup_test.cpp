#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "tests/support/play_table_rows.h"
#include "gameplay/behavior/offence/inbound_moves.h"
#include "tests/gameplay/teamai/passes/move_decision_fixture.h"
#include "tests/support/match_fixture.h"

namespace inbound_setup_test {
using match_fixture::MATCH_COUNTS;
using match_fixture::MATCH_TEST;

class INBOUND : public MATCH_TEST {
 protected:
  void StartMatch(const MATCH_COUNTS& counts = MATCH_COUNTS{}) {
    Start(counts);
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameType_SetRuleWord(4, static_cast<uint32_t>(counts.home_court));
    Actor_ResetInboundSetup(1);
    *Ball_GetSetPlayState() = SetPlayState{};
    // Everyone well away from the court's middle unless a test places them.
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++i)
      if (a->physics) Place(a, 5000.0f + 100.0f * static_cast<float>(i), 5000.0f);
  }
  void TearDown() override {
    PlayTableRows_Set(nullptr, 0);
    *Ball_GetSetPlayState() = SetPlayState{};
    Actor_ResetInboundSetup(1);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  static void Spot(float x, float z) {
    float* s = Rules_GetState()->inbound_spot;
    s[0] = x;
    s[1] = 0.0f;
    s[2] = z;
    s[3] = 1.0f;
  }
  static GAME_ACTOR* Referee(int32_t kind_index) {
    for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r))
      if (Actor_AsStaff(r)->kind_index == kind_index) return r;
    return nullptr;
  }
};

// ------------------------------------------------- formations

TEST_F(INBOUND, FormationByDepthMirroredBySideAndDirection) {
  StartMatch();
  struct CASE {
    int32_t side;  // 0 home attacks +z, 1 away attacks -z
    float x, z;
    int32_t formation;
  };
  const CASE cases[] = {
      {0, 300.0f, 500.0f, ACTOR_FORMATION_FRONTCOURT_SIDELINE},
      {0, -300.0f, 500.0f, ACTOR_FORMATION_FRONTCOURT_SIDELINE},
      {0, 300.0f, -500.0f, ACTOR_FORMATION_BACKCOURT_SIDELINE},
      {0, -300.0f, -500.0f, ACTOR_FORMATION_BACKCOURT_SIDELINE},
      {1, 300.0f, 500.0f, ACTOR_FORMATION_BACKCOURT_SIDELINE},
      {1, -300.0f, 500.0f, ACTOR_FORMATION_BACKCOURT_SIDELINE},
      {1, 300.0f, -500.0f, ACTOR_FORMATION_FRONTCOURT_SIDELINE},
      {1, -300.0f, -500.0f, ACTOR_FORMATION_FRONTCOURT_SIDELINE},
      // Exactly on the baseline value is still the sideline formation.
      {0, 300.0f, 1432.56f, ACTOR_FORMATION_FRONTCOURT_SIDELINE},
      {0, 300.0f, 1450.0f, ACTOR_FORMATION_FRONTCOURT_BASELINE},
      {1, -300.0f, -1432.56f, ACTOR_FORMATION_FRONTCOURT_SIDELINE},
      {1, -300.0f, -1450.0f, ACTOR_FORMATION_FRONTCOURT_BASELINE},
      {0, 300.0f, -1432.56f, ACTOR_FORMATION_OWN_BASELINE},
      {0, -300.0f, -1432.5f, ACTOR_FORMATION_BACKCOURT_SIDELINE},
      {1, 300.0f, 1450.0f, ACTOR_FORMATION_OWN_BASELINE},
      {0, 300.0f, 0.0f, ACTOR_FORMATION_BACKCOURT_SIDELINE},
      {0, 0.0f, 100.0f, ACTOR_FORMATION_FRONTCOURT_SIDELINE},  // x 0 counts as the right side
  };
  for (const CASE& c : cases) {
    for (int32_t kind : {0, 1}) {
      Actor_GetInboundSetup()->inbound_kind = kind;
      Spot(c.x, c.z);
      TEAM_GAME_RECORD* team = c.side ? Away() : Home();
      ACTOR_INBOUND_FORMATION f{};
      Actor_BuildInboundFormation(team, &f);
      const float sx = c.x < 0.0f ? -1.0f : 1.0f;
      const float sz = c.side ? -1.0f : 1.0f;
      const ACTOR_INBOUND_FORMATION& ref = Actor_InboundFormations[c.formation];
      SCOPED_TRACE(testing::Message() << "side " << c.side << " spot " << c.x << ", " << c.z << " kind " << kind);
      EXPECT_EQ(f.spot[0], c.x);
      EXPECT_EQ(f.spot[2], c.z);
      for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(f.targets[i][0], ref.targets[i][0] * sx) << i;
        EXPECT_EQ(f.targets[i][2], ref.targets[i][2] * sz) << i;
        EXPECT_EQ(f.targets[i][3], 1.0f);
      }
    }
  }
  // Any other kind takes the fixed formation wherever the spot lies.
  Actor_GetInboundSetup()->inbound_kind = 2;
  Spot(-300.0f, 1450.0f);
  ACTOR_INBOUND_FORMATION f{};
  Actor_BuildInboundFormation(Away(), &f);
  EXPECT_EQ(f.targets[0][0], -152.4f);
  EXPECT_EQ(f.targets[0][2], 1127.76f);
  EXPECT_EQ(f.targets[3][0], -91.44f);
  EXPECT_EQ(f.targets[3][2], -487.68f);
}

TEST_F(INBOUND, CalledInboundPlayTakesTheFurtherPlayersSpotsAndCompletesTheWord) {
  StartMatch();
  PLAY_RECORD rows[1] = {};
  rows[0].flags = PLAY_FLAGS_VARIANT | (1u << 6);  // first-spot slot 1
  const int16_t spots[PLAY_SLOTS][2] = {{-300, 100}, {-100, 200}, {100, 300}, {300, 400}, {500, 500}};
  std::memcpy(rows[0].spots, spots, sizeof spots);
  PlayTableRows_Set(rows, 1);
  INBOUND_SETUP* su = Actor_GetInboundSetup();
  su->inbound_kind = 0;
  su->inbound_play = 1u | (3u << 20);  // row 0, receiver slot 3
  su->inbounder = Slot(Home(), 2);
  su->receiver = Slot(Home(), 1);
  su->further[0] = Slot(Home(), 3);
  su->further[1] = Slot(Home(), 4);
  su->further[2] = Slot(Home(), 5);
  Home()->control->play_value = 9;
  // The receiver's play spot (slot 1) lies left of his partner's (slot 3):
  // the two spots swap in x.
  Place(su->further[1], -123.0f, 456.0f);
  Place(su->further[2], 321.0f, -654.0f);
  Spot(-500.0f, 200.0f);
  ACTOR_INBOUND_FORMATION f{};
  Actor_BuildInboundFormation(Home(), &f);
  EXPECT_EQ(Home()->control->play_value, 0);
  EXPECT_NE(su->inbound_play, 0u);
  EXPECT_EQ((su->inbound_play >> 26) & 7u, 2u);  // the inbounder's slot
  EXPECT_EQ(Ball_GetSetPlayState()->play, su->inbound_play);
  // Spots 3 and 4 are those players' spots in the running play, unmirrored.
  float further[2][4];
  Actor_GetPlayTargetPoint(further[0], su->further[1]);
  Actor_GetPlayTargetPoint(further[1], su->further[2]);
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_NE(further[i][0], i ? 321.0f : -123.0f) << "the play's spot, not where he stands";
    EXPECT_EQ(f.targets[2 + i][0], further[i][0]);
    EXPECT_EQ(f.targets[2 + i][2], further[i][2]);
  }

  const ACTOR_INBOUND_FORMATION& ref = Actor_InboundFormations[ACTOR_FORMATION_FRONTCOURT_SIDELINE];
  EXPECT_EQ(f.targets[0][0], -ref.targets[1][0]);
  EXPECT_EQ(f.targets[1][0], -ref.targets[0][0]);
  EXPECT_LT(f.targets[0][0], f.targets[1][0]);  // the receiver's spot is the left one
  EXPECT_EQ(f.targets[0][2], ref.targets[0][2]);

  // A play word past the table starts nothing and is cleared.
  su->inbound_play = 1u | (5u << 4) | (3u << 20);
  Ball_GetSetPlayState()->play = 0;
  Actor_BuildInboundFormation(Home(), &f);
  EXPECT_EQ(su->inbound_play, 0u);
  EXPECT_EQ(Ball_GetSetPlayState()->play, 0u);
}

// ------------------------------------------------- roles

TEST_F(INBOUND, FixedAssignmentBySlot) {
  StartMatch();
  Actor_GetInboundSetup()->inbound_kind = 4;
  Actor_AssignInboundRoles(Home());
  const INBOUND_SETUP* su = Actor_GetInboundSetup();
  EXPECT_EQ(su->inbounder, Slot(Home(), 3));
  EXPECT_EQ(su->receiver, Slot(Home(), 1));
  EXPECT_EQ(su->further[0], Slot(Home(), 2));
  EXPECT_EQ(su->further[1], Slot(Home(), 4));
  EXPECT_EQ(su->further[2], Slot(Home(), 5));
}

TEST_F(INBOUND, InbounderSearchBySlotsAndCost) {
  struct CASE {
    int32_t per_side;
    float near_slot2, near_slot3, near_slot4;  // distances to the spot
    bool lock_slot3, user_slot4;
    int32_t expected;
  };
  const CASE cases[] = {
      {5, 10.0f, 300.0f, 200.0f, false, false, 4},  // slot 2 is not a candidate with five a side
      {3, 10.0f, 300.0f, 0.0f, false, false, 2},    // with fewer the search starts at slot 1
      {5, 10.0f, 100.0f, 200.0f, false, false, 3},
      {5, 10.0f, 100.0f, 200.0f, true, false, 4},   // locked: + 121.92
      {5, 10.0f, 100.0f, 230.0f, true, false, 3},
      {5, 10.0f, 100.0f, 0.0f, false, true, 3},     // a user who keeps out: + 243.84
      {5, 10.0f, 250.0f, 0.0f, false, true, 4},
  };
  for (const CASE& c : cases) {
    MATCH_COUNTS counts;
    counts.home_court = counts.away_court = c.per_side;
    StartMatch(counts);
    SCOPED_TRACE(testing::Message() << "case expecting slot " << c.expected << " with " << c.per_side);
    Rules_GetState()->game_clock.value = 100.0f;
    Spot(700.0f, 0.0f);
    Place(Slot(Home(), 1), 700.0f, 0.0f);  // the receiver is never the inbounder
    Place(Slot(Home(), 2), 700.0f, c.near_slot2);
    Place(Slot(Home(), 3), 700.0f, c.near_slot3);
    if (GAME_ACTOR* a = Slot(Home(), 4)) Place(a, 700.0f, c.near_slot4);
    if (GAME_ACTOR* a = Slot(Home(), 5)) Place(a, 700.0f, 900.0f);
    if (c.lock_slot3) Slot(Home(), 3)->anim_state->state_flags |= 1u;
    if (c.user_slot4) {
      Slot(Home(), 4)->controller->user_slot = 2;
      GameMode_GetUserSetup(2)->role = 1;
    }
    Actor_ChooseInbounder(Home());
    const INBOUND_SETUP* su = Actor_GetInboundSetup();
    EXPECT_EQ(su->receiver, Slot(Home(), 1));
    EXPECT_EQ(su->inbounder, Slot(Home(), c.expected));
    // The rest of the team fills the further slots in team order.
    int32_t n = 0;
    for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a)) {
      if (a == su->inbounder || a == su->receiver || n >= 3) continue;
      EXPECT_EQ(su->further[n++], a);
    }
    if (c.lock_slot3) Slot(Home(), 3)->anim_state->state_flags &= ~1u;
    TearDown();
    SetUp();
  }
}

TEST_F(INBOUND, LateOrPlannedInboundGoesToTheLowestRated) {
  StartMatch();
  Spot(700.0f, 0.0f);
  Place(Slot(Home(), 5), 700.0f, 0.0f);  // nearest, yet the rating decides
  GAME_ACTOR* lowest = Actor_FindLowestRatedTeammate(Home(), Slot(Home(), 1), nullptr);
  ASSERT_NE(lowest, nullptr);
  Rules_GetState()->game_clock.value = 9.5f;
  Actor_ChooseInbounder(Home());
  EXPECT_EQ(Actor_GetInboundSetup()->inbounder, lowest);
  // With time left a plan with a code does the same.
  const ACTOR_LATE_PLAN_ENTRY plan = {2, 0.0f};
  Rules_GetState()->game_clock.value = 100.0f;
  Home()->control->late_game_plan_entry = &plan;
  Actor_ChooseInbounder(Home());
  EXPECT_EQ(Actor_GetInboundSetup()->inbounder, lowest);
  Home()->control->late_game_plan_entry = nullptr;
  if (lowest != Slot(Home(), 5)) {
    Actor_ChooseInbounder(Home());
    EXPECT_EQ(Actor_GetInboundSetup()->inbounder, Slot(Home(), 5));
  }
}

TEST_F(INBOUND, CalledInboundPlayWordNamesInbounderAndReceiver) {
  struct CASE {
    uint32_t receiver_slot;  // bits 20-22
    uint32_t role_word;      // bits 0-2 and 6-8
    int32_t inbounder, receiver;
  };
  const CASE cases[] = {
      {0, 2u << 6, 3, 1},         // no receiver: slot 1 + bits 6-8
      {0, 0u, 1, 2},              // the inbounder in slot 1 passes to slot 2
      {4, (1u << 6) | 1u, 4, 1},  // equal role bits: the receiver's slot inbounds
      {4, (1u << 6) | 2u, 0, 4},  // unequal: the lowest rated of slots 3..5 but 4
  };
  for (const CASE& c : cases) {
    StartMatch();
    PLAY_RECORD rows[1] = {};
    rows[0].flags = PLAY_FLAGS_VARIANT | c.role_word;
    PlayTableRows_Set(rows, 1);
    Actor_GetInboundSetup()->inbound_kind = 1;
    Ball_GetSetPlayState()->play = 1u | (c.receiver_slot << 20);
    Actor_ChooseInbounder(Home());
    const INBOUND_SETUP* su = Actor_GetInboundSetup();
    GAME_ACTOR* inbounder = c.inbounder ? Slot(Home(), c.inbounder)
                                        : Actor_FindLowestRatedTeammate(Home(), Slot(Home(), 4), nullptr);
    EXPECT_EQ(su->inbounder, inbounder) << c.receiver_slot << " " << c.role_word;
    EXPECT_EQ(su->receiver, Slot(Home(), c.receiver));
    EXPECT_EQ((Ball_GetSetPlayState()->play >> 26) & 7u, static_cast<uint32_t>(Actor_GetCourtSlot(inbounder)));
    TearDown();
    SetUp();
  }
}

TEST_F(INBOUND, RefereeHandsInFromTheSpotsSide) {
  struct CASE {
    int32_t side;
    float x, z;
    int32_t self_inbound, dead_ball;
    int32_t referee;  // kind index, 0 none
  };
  const CASE cases[] = {
      {0, 0.0f, 1500.0f, 0, 1, 3},    // beyond the far baseline: b x z above 0
      {0, 0.0f, -1500.0f, 0, 1, 2},
      {0, -770.0f, 200.0f, 0, 1, 1},  // left sideline: a below 0, b 0
      {0, 770.0f, 200.0f, 0, 1, 2},   // right sideline of a team attacking +z
      {1, 770.0f, 200.0f, 0, 1, 3},   // and of one attacking -z
      {0, 0.0f, 200.0f, 0, 1, 0},     // on the centre line nobody matches
      {0, 770.0f, 200.0f, 1, 1, 0},   // the inbounder takes it himself
      {0, 770.0f, 200.0f, 0, 0, 0},   // the ball is live
  };
  for (const CASE& c : cases) {
    StartMatch();
    Spot(c.x, c.z);
    Actor_GetInboundSetup()->self_inbound = c.self_inbound;
    Rules_GetState()->dead_ball = c.dead_ball;
    Actor_AssignInboundRoles(c.side ? Away() : Home());
    EXPECT_EQ(Actor_GetInboundReferee(), c.referee ? Referee(c.referee) : nullptr)
        << c.side << " " << c.x << ", " << c.z;
    TearDown();
    SetUp();
  }
}

// ------------------------------------------------- pressure and fetch

TEST_F(INBOUND, PressureOnTheInbounder) {
  struct CASE {
    float defender_distance;
    uint32_t rule_flags;
    int32_t dead_ball;
    int32_t defence_play_kind;
    int32_t expected;
  };
  const CASE cases[] = {
      {300.0f, 0, 0, 0, 0},         {243.0f, 0, 0, 0, 1},  // a lone defender does not press
      {243.0f, 1u << 4, 0, 0, 2},   {243.0f, 0, 0, 2, 2},  {243.0f, 0, 0, 4, 2},
      {243.0f, 0, 0, 1, 1},         {243.0f, 1u << 5, 0, 0, 0},
      {243.0f, 0, 1, 0, 0},
  };
  for (const CASE& c : cases) {
    StartMatch();
    GAME_ACTOR* inbounder = Slot(Home(), 3);
    Actor_GetInboundSetup()->inbounder = inbounder;
    Place(inbounder, 770.0f, 0.0f);
    Place(Slot(Away(), 2), 770.0f - c.defender_distance, 0.0f);
    Rules_GetState()->flags = c.rule_flags;
    Rules_GetState()->dead_ball = c.dead_ball;
    ACTOR_LATE_GAME_RECORD late{};
    late.kind = c.defence_play_kind;
    Away()->control->late_game_record = &late;
    EXPECT_EQ(Actor_GetInboundPressure(), c.expected) << c.defender_distance << " " << c.rule_flags;
    Away()->control->late_game_record = nullptr;
    TearDown();
    SetUp();
  }
  StartMatch();
  EXPECT_EQ(Actor_GetInboundPressure(), 0);  // no inbounder
}

TEST_F(INBOUND, FetchTargetRefereeOrPlayer) {
  struct CASE {
    int32_t self_inbound;
    float referee_distance, player_distance;
    bool player_is_inbounder;
    bool player_wins;
  };
  const CASE cases[] = {
      {0, 500.0f, 255.0f, false, true},   // more than 243.84 closer
      {0, 500.0f, 257.0f, false, false},  // not enough closer: the referee fetches
      {1, 500.0f, 740.0f, false, true},   // a self inbound hands the players 243.84
      {1, 500.0f, 745.0f, false, false},
      {1, 500.0f, 980.0f, true, true},    // and the inbounder another 243.84
  };
  for (const CASE& c : cases) {
    StartMatch();
    GAME_BALL* ball = Ball_GetCurrentBall();
    ball->position[0] = 0.0f;
    ball->position[2] = 0.0f;
    Rules_GetState()->inbound_team = Home();
    INBOUND_SETUP* su = Actor_GetInboundSetup();
    su->self_inbound = c.self_inbound;
    su->inbound_referee = Referee(2);
    Place(Referee(2), c.referee_distance, 0.0f);
    // A nearer referee that does not hand in pays 457.2.
    Place(Referee(1), c.referee_distance - 400.0f, 0.0f);
    GAME_ACTOR* player = Slot(Home(), 4);
    Place(player, 0.0f, c.player_distance);
    if (c.player_is_inbounder) su->inbounder = player;
    EXPECT_EQ(Actor_PickFetchTarget(), c.player_wins ? player : Referee(2))
        << c.self_inbound << " " << c.player_distance;
    TearDown();
    SetUp();
  }
  // A held ball is fetched by its holder.
  StartMatch();
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Away(), 1));
  EXPECT_EQ(Actor_PickFetchTarget(), Slot(Away(), 1));
}

// ------------------------------------------------- receiver

class INBOUND_RECEIVER : public INBOUND {
 protected:
  void Prepare() {
    StartMatch();
    GameType_SetState(GAME_STATE_DEAD_BALL);
    Rules_GetState()->inbound_phase = 3;
    GameTimer_SetRootSeconds(10.0f);
    receiver_ = Slot(Home(), 2);
    Place(receiver_, 300.0f, 300.0f);
    Actor_GetInboundSetup()->inbounder = Slot(Home(), 1);
    Place(Slot(Home(), 1), 770.0f, 0.0f);
  }
  GAME_ACTOR* receiver_ = nullptr;
};

TEST_F(INBOUND_RECEIVER, CutTimeDrawnOnceInItsRange) {
  for (uint32_t seed : {1u, 7u, 99u, 1234u, 55555u}) {
    for (bool pressed : {false, true}) {
      Prepare();
      Util_GetGameRandomGenerator().Seed(seed);
      Ball_GetCurrentBall()->position[2] = pressed ? 100.0f : -100.0f;
      ACTOR_INBOUND_RECEIVER_PARAMS p{};
      p.cut_time = -1.0f;
      RANDOM_GENERATOR copy = Util_GetGameRandomGenerator();
      const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(copy.Next()));
      EXPECT_EQ(Actor_UpdateInboundReceiver(receiver_, &p), 0);
      const float expected = pressed ? 10.0f + 0.2f * r : 10.0f + 0.5f + r;
      EXPECT_EQ(p.cut_time, expected) << seed;
      EXPECT_GE(p.cut_time, pressed ? 10.0f : 10.5f);
      EXPECT_LE(p.cut_time, pressed ? 10.2f : 11.5f);
      // Drawn once: a second frame takes nothing from the generator.
      const uint64_t next = RANDOM_GENERATOR(copy).Next();
      EXPECT_EQ(Actor_UpdateInboundReceiver(receiver_, &p), 0);
      EXPECT_EQ(p.cut_time, expected);
      EXPECT_EQ(Util_GetGameRandomGenerator().Next(), next);
      TearDown();
      SetUp();
    }
  }
}

TEST_F(INBOUND_RECEIVER, WaitsOutsideTheThirdPhaseAndEndsInLivePlay) {
  Prepare();
  ACTOR_INBOUND_RECEIVER_PARAMS p{};
  p.cut_time = -1.0f;
  Rules_GetState()->inbound_phase = 2;
  EXPECT_EQ(Actor_UpdateInboundReceiver(receiver_, &p), 0);
  EXPECT_EQ(p.cut_time, -1.0f);
  Rules_GetState()->inbound_phase = 3;
  Rules_GetState()->dead_ball = 1;
  EXPECT_EQ(Actor_UpdateInboundReceiver(receiver_, &p), 0);
  EXPECT_EQ(p.cut_time, -1.0f);
  GameType_SetState(GAME_STATE_LIVE);
  EXPECT_EQ(Actor_UpdateInboundReceiver(receiver_, &p), 1);
}

TEST_F(INBOUND_RECEIVER, CutsOnlyWhenCoveredAndAllowedBySlotAndSpot) {
  struct CASE {
    bool covered;
    int32_t slot;
    float spot_z;
    bool cut;
  };
  const CASE cases[] = {
      {true, 3, -1000.0f, true},
      {false, 3, -1000.0f, false},  // open: the receiver stays
      {true, 5, 0.0f, false},       // slot 5 stays near the frontcourt
      {true, 5, -400.0f, true},
      {true, 5, 900.0f, false},
      {true, 4, 900.0f, true},      // deep in the frontcourt: the baseline cut
      {true, 2, 0.0f, false},       // slot 2 away from the baselines stays
      {true, 4, 0.0f, false},       // its own frontcourt: a cut short of it is not made
  };
  for (const CASE& c : cases) {
    Prepare();
    // Everyone else is parked off the court with his pose; a covered
    // receiver has a defender on the inbounder's line to him.
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) move_decision_fixture::SyncPose(a);
    GAME_ACTOR* r = Slot(Home(), c.slot);
    move_decision_fixture::Put(r, 300.0f, 50.0f);  // the least cut target is where it stands
    move_decision_fixture::Put(Slot(Home(), 1), 770.0f, 0.0f);
    if (c.covered) move_decision_fixture::Put(Slot(Away(), 1), 535.0f, 25.0f);
    Spot(770.0f, c.spot_z);
    ACTOR_INBOUND_RECEIVER_PARAMS p{};
    p.cut_time = 5.0f;  // already past
    EXPECT_EQ(Actor_UpdateInboundReceiver(r, &p), 0);
    BEHAVIOR_ENTRY* top = Behavior_GetTop(r);
    const bool pushed = top && top->row == &Behavior_MoveToTarget;
    EXPECT_EQ(pushed, c.cut) << "slot " << c.slot << " spot " << c.spot_z;
    if (pushed) {
      const auto* m = Behavior_GetParams<BEHAVIOR_MOVE_TARGET_PARAMS>(top);
      EXPECT_EQ(m->target[0], 300.0f);
      EXPECT_EQ(m->target[2], 50.0f);
      EXPECT_EQ(m->speed, 1.0f);
      EXPECT_EQ(p.cut_time, 0.6f);
      EXPECT_EQ(p.move_time, 11.5f);
    }
    TearDown();
    SetUp();
  }
}

}  // namespace inbound_setup_test
