#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/group_start.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "gameplay/teamai/sideline/leaders_meet.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace leaders_meet_test {

using match_fixture::MATCH_TEST;

MULTI_ANIM_MATCH g_started{};
int32_t g_starts = 0;

class LeadersMeet : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    match_fixture::ClearTeamBoxes();
    Util_GetGameRandomGenerator().Seed(99);
    TeamAI_InitExpressionLayers();
    TeamAI_ResetLeadersMeet();
    g_started = MULTI_ANIM_MATCH{};
    g_starts = 0;
    MultiAnim_SetGroupStartService([](const MULTI_ANIM_MATCH* fit) {
      g_started = *fit;
      ++g_starts;
      return 1;
    });
  }
  void TearDown() override {
    MultiAnim_SetGroupStartService(nullptr);
    TeamAI_ResetLeadersMeet();
    match_fixture::ClearTeamBoxes();
    MATCH_TEST::TearDown();
  }
  static int32_t Run(GAME_ACTOR* a) {
    BEHAVIOR_ENTRY* e = Behavior_GetTop(a);
    EXPECT_TRUE(e && e->row == &BEHAVIOR_LEADERS_MEET);
    return e ? TeamAI_UpdateLeadersMeet(a, e->params) : -1;
  }
  default_clips_fixture::LOADED_CLIPS clips_;
};

TEST_F(LeadersMeet, TheScoreMarginNamesTheLeaders) {
  struct CASE {
    int32_t home, away;
    TEAM_GAME_RECORD* leading;
  } cases[] = {{3, 0, Home()}, {0, 0, Home()}, {0, 2, Away()}};
  for (const CASE& c : cases) {
    match_fixture::ClearTeamBoxes();
    Player_AddBoxPoints(match_fixture::TeamBox(0), c.home, 0);
    Player_AddBoxPoints(match_fixture::TeamBox(1), c.away, 0);
    EXPECT_EQ(TeamAI_GetLeader(0), c.leading->first_player) << c.home << "-" << c.away;
    EXPECT_EQ(TeamAI_GetLeader(1), c.leading->opponent->first_player);
  }
}

TEST_F(LeadersMeet, TheLeadersFitTheGreetingWalkToItsPlacesAndStartItWithScriptedFaces) {
  Player_AddBoxPoints(match_fixture::TeamBox(1), 3, 0);  // the visitors lead
  GAME_ACTOR* leading = Away()->first_player;
  GAME_ACTOR* trailing = Home()->first_player;
  for (GAME_ACTOR* o = Actor_GetFirstActor(); o; o = o->next_actor)
    if (o->physics) Place(o, 3000.0f, 3000.0f);
  Place(leading, 0.0f, 0.0f);
  Place(trailing, 300.0f, 400.0f);
  ASSERT_NE(Behavior_Push(leading, &BEHAVIOR_LEADERS_MEET), nullptr);

  // The first update finds the pair and hands the row to the trailing
  // leader; no blocked-movement hold keeps him.
  COLLISION_BODY body{};
  body.flags = COLLISION_BODY_HOLD_ACTIVE | COLLISION_BODY_CONTACTS;
  leading->body = &body;
  EXPECT_EQ(Run(leading), BEHAVIOR_STAY);
  leading->body = nullptr;
  EXPECT_EQ(body.flags, COLLISION_BODY_CONTACTS);
  const TEAMAI_LEADERS_PAIR* pair = TeamAI_GetLeadersPair();
  ASSERT_EQ(pair->state, 1) << "the default set's greeting fits the two leaders";
  EXPECT_EQ(pair->leaders[0], leading);
  EXPECT_EQ(pair->leaders[1], trailing);
  EXPECT_EQ(Behavior_GetTop(trailing)->row, &BEHAVIOR_LEADERS_MEET);
  const float dx = pair->places[1][0] - pair->places[0][0], dz = pair->places[1][2] - pair->places[0][2];
  EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 120.0f * pair->fit.alignment.scale, 0.5f) << "the greeting's places";
  EXPECT_NEAR(pair->point[0], 0.5f * (pair->places[0][0] + pair->places[1][0]), 1e-3f);
  EXPECT_FLOAT_EQ(pair->point[1], 243.84f);

  // Away from their places they keep walking; there, the meeting starts.
  EXPECT_EQ(Run(trailing), BEHAVIOR_STAY);
  EXPECT_EQ(g_starts, 0);
  for (int32_t i = 0; i < 2; ++i) Place(pair->leaders[i], pair->places[i][0] + 10.0f, pair->places[i][2]);
  EXPECT_EQ(Run(leading), BEHAVIOR_STAY);
  ASSERT_EQ(g_starts, 1);
  EXPECT_EQ(g_started.list.actors[0], leading);
  EXPECT_EQ(g_started.list.actors[1], trailing);
  EXPECT_EQ(pair->state, 2);
  for (GAME_ACTOR* a : {leading, trailing}) {
    EXPECT_EQ(a->expression->row, EXPR_SCRIPTED);
    EXPECT_EQ(a->expression->current_clip, 14);
    EXPECT_NEAR(a->expression->hold_until, GameTimer_GetRootSeconds() + 8.0f, 1e-3f);
  }
  // Both rows count as started and leave once the paired state is not on.
  EXPECT_EQ(Run(trailing), BEHAVIOR_STAY);
  EXPECT_EQ(Run(trailing), BEHAVIOR_POP);
  EXPECT_EQ(Run(leading), BEHAVIOR_POP);
  EXPECT_EQ(g_starts, 1) << "one start for the pair";
}

TEST_F(LeadersMeet, ANonLeaderLeavesAndASeatedLeaderStandsUpFirst) {
  GAME_ACTOR* other = Actor_GetNextTeammate(Home()->first_player);
  ASSERT_NE(Behavior_Push(other, &BEHAVIOR_LEADERS_MEET), nullptr);
  EXPECT_EQ(Run(other), BEHAVIOR_POP);
  GAME_ACTOR* leader = TeamAI_GetLeader(0);
  ASSERT_NE(Behavior_Push(leader, &BEHAVIOR_LEADERS_MEET), nullptr);
  leader->anim_state->stance_in_force = 3;
  EXPECT_EQ(Run(leader), BEHAVIOR_STAY);
  EXPECT_EQ(leader->controller->requested_move, 150);
  EXPECT_EQ(TeamAI_GetLeadersPair()->state, 0) << "no search while seated";
  leader->anim_state->stance_in_force = 0;
}

// ------------------------------------------------- in a match

using LeadersMeetInAMatch = match_fixture::GAME_START_TEST;

TEST_F(LeadersMeetInAMatch, TheLeadersWalkToTheDefaultGreetingAndStartIt) {
  default_clips_fixture::LOADED_CLIPS clips;
  static int32_t starts = 0;
  static MULTI_ANIM_MATCH started{};
  starts = 0;
  MultiAnim_SetGroupStartService([](const MULTI_ANIM_MATCH* fit) {
    started = *fit;
    ++starts;
    return 1;
  });
  Util_GetGameRandomGenerator().Seed(5);
  Player_StartGame(1);
  // A dead-ball stoppage: play stays stopped through it. (The injury
  // stoppage without an injured player ends at once in a throw-in, whose
  // placement would take both leaders to the throw-in's spots.)
  GameType_SetState(18);
  GAME_ACTOR* leading = TeamAI_GetLeader(0);
  GAME_ACTOR* trailing = TeamAI_GetLeader(1);
  // Without a venue the bench actors have no seats and stand about the
  // centre circle, one on a meeting place; they sit along a side line.
  int32_t seat = 0;
  for (GAME_ACTOR* b = Actor_GetFirstBench(); b; b = Actor_GetNextOfKind(b), ++seat)
    Place(b, -850.0f, -700.0f + 100.0f * static_cast<float>(seat));
  Place(leading, -300.0f, 0.0f);
  Place(trailing, 300.0f, 200.0f);
  ASSERT_NE(Behavior_Push(leading, &BEHAVIOR_LEADERS_MEET), nullptr);
  int32_t frames = 0;
  float walked = 0.0f;
  for (; frames < 600 && TeamAI_GetLeadersPair()->state != 2; ++frames) {
    const float before = leading->physics->position[0];
    Player_StepGameFrame(1.0f / 60.0f);
    walked += std::fabs(leading->physics->position[0] - before);
  }
  const TEAMAI_LEADERS_PAIR* pair = TeamAI_GetLeadersPair();
  EXPECT_EQ(pair->state, 2) << "the meeting started within 10 s";
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(started.list.actors[0], leading);
  EXPECT_EQ(started.list.actors[1], trailing);
  EXPECT_GT(walked, 100.0f) << "the leader walked to his place";
  for (int32_t i = 0; i < 2; ++i)
    EXPECT_LE(Player_GetDistanceToPoint(pair->leaders[i], pair->places[i]), 40.0f);
  for (GAME_ACTOR* a : {leading, trailing}) EXPECT_EQ(a->expression->row, EXPR_SCRIPTED);
  MultiAnim_SetGroupStartService(nullptr);
  TeamAI_ResetLeadersMeet();
}

}  // namespace leaders_meet_test
