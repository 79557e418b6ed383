#include "gameplay/players/events/event_hooks.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/courtside/bench_reactions.h"
#include "tests/support/collision_fixture.h"
#include "tests/support/match_fixture.h"

namespace event_hooks_test {

using match_fixture::MATCH_COUNTS;
using match_fixture::MATCH_TEST;

struct HEARD {
  const GAME_ACTOR* actor;
  int32_t event;
  int32_t column;
};
std::vector<HEARD> heard;

class EVENT_HOOKS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    heard.clear();
    Actor_ClearCollisionWorld();
    Player_SetEventHookTrace([](const GAME_ACTOR* a, int32_t e, int32_t c) { heard.push_back({a, e, c}); });
  }
  void TearDown() override {
    Player_SetEventHookTrace(nullptr);
    Actor_ClearCollisionWorld();
    *Player_GetEventHookState() = PLAYER_EVENT_HOOK_STATE{};
    MATCH_TEST::TearDown();
  }
  // Home bench only: three bench actors, no second coaches.
  void StartThreeBench() {
    MATCH_COUNTS c;
    c.home_bench = 3;
    c.second_coaches = 0;
    Start(c);
  }
  // The reaction move on top, with 145 read as 140 (the second move of the
  // two-move handler).
  static int32_t ReactionMove(GAME_ACTOR* a) {
    BEHAVIOR_ENTRY* top = Behavior_GetTop(a);
    if (!top || top->row != &Behavior_TimedReaction) return -1;
    const int32_t move = Behavior_GetParams<BEHAVIOR_TIMED_REACTION_PARAMS>(top)->move;
    return move == 145 ? 140 : move;
  }
};

constexpr int32_t kMoveE = 136;
constexpr int32_t kMoveG = 135;
constexpr int32_t kMoveA = 140;

TEST_F(EVENT_HOOKS_TEST, BenchColumnPicksTheRoutineAndTheMoodLevel) {
  struct CASE {
    int32_t event, column, sum, level, code;
  };
  // Event 1 is E (+2) everywhere; event 3 is G (0) in column 1 and E in 2;
  // event 2 is A (-1).
  const CASE cases[] = {
      {1, 1, 6, 3, kMoveE}, {3, 2, 6, 3, kMoveE}, {3, 1, 0, 1, kMoveG}, {2, 1, -3, 0, kMoveA},
  };
  for (const CASE& c : cases) {
    StartThreeBench();
    Home()->bench_column = c.column;
    Player_BroadcastEventHook(Home(), c.event, 0);
    const PLAYER_EVENT_HOOK_STATE* s = Player_GetEventHookState();
    EXPECT_EQ(s->hook_mood_count, c.sum) << c.event << " column " << c.column;
    EXPECT_EQ(s->bench_mood_level[0], c.level) << c.event << " column " << c.column;
    int32_t n = 0;
    for (GAME_ACTOR* b = Home()->first_bench; b; b = Actor_GetNextTeammate(b), ++n)
      EXPECT_EQ(ReactionMove(b), c.code) << c.event << " column " << c.column;
    EXPECT_EQ(n, 3);
    TearDown();
    SetUp();
  }
}

TEST_F(EVENT_HOOKS_TEST, EmptyTeamGivesLevelOneAndOnlyThatSideChanges) {
  MATCH_COUNTS c;
  c.home_bench = 0;
  c.second_coaches = 0;
  Start(c);
  PLAYER_EVENT_HOOK_STATE* s = Player_GetEventHookState();
  s->bench_mood_level[0] = 3;
  s->bench_mood_level[1] = 0;
  s->hook_mood_count = 9;
  Player_BroadcastEventHook(Home(), 1, 0);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(s->hook_mood_count, 0);
  EXPECT_EQ(s->bench_mood_level[0], 1);
  EXPECT_EQ(s->bench_mood_level[1], 0);
}

TEST_F(EVENT_HOOKS_TEST, SecondCoachesOfTheTeamsSideHearTheBroadcast) {
  MATCH_COUNTS c;
  c.home_bench = 0;
  c.away_bench = 0;
  c.second_coaches = 2;
  Start(c);
  for (int32_t side = 0; side < 2; ++side) {
    heard.clear();
    Player_BroadcastEventHook(Player_GetTeamGameRecord(side), 1, 0);
    ASSERT_EQ(heard.size(), 1u) << side;
    const SECOND_COACH_ACTOR* sc = Actor_AsSecondCoach(const_cast<GAME_ACTOR*>(heard[0].actor));
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(sc->side, side);
    EXPECT_EQ(heard[0].column, 1);
    EXPECT_EQ(Player_GetEventHookState()->bench_mood_level[side], 2);  // one E
  }
}

TEST_F(EVENT_HOOKS_TEST, DispatchColumnsAndLimits) {
  Start();
  GAME_ACTOR* player = Slot(Home(), 1);
  GAME_ACTOR* bench = Home()->first_bench;
  Home()->bench_column = 3;
  Player_DispatchEventHook(player, 9, 0);  // a player always reads column 1
  Player_DispatchEventHook(bench, 9, 0);
  bench->team = nullptr;  // a bench actor without a team too
  Player_DispatchEventHook(bench, 9, 0);
  bench->team = Home();
  Player_DispatchEventHook(nullptr, 1, 0);
  Player_DispatchEventHook(player, 25, 0);
  Player_DispatchEventHook(player, -1, 0);
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].column, 1);
  EXPECT_EQ(heard[1].column, 3);
  EXPECT_EQ(heard[2].column, 1);
  // Event 9: G (0) in column 1, E (+2) in column 3.
  EXPECT_EQ(Player_GetEventHookState()->hook_mood_count, 2);
  EXPECT_EQ(Player_GetEventHookEntry(0, 1), nullptr);
  EXPECT_EQ(Player_GetEventHookEntry(24, 4), nullptr);
  EXPECT_EQ(Player_GetEventHookEntry(17, 2)->routine, &Behavior_React138);
  EXPECT_EQ(Player_GetEventHookEntry(17, 0)->mood_weight, 1);
}

TEST_F(EVENT_HOOKS_TEST, ResetLaysOutTheSpotsAndGreetsHomeThenAway) {
  Start();
  PLAYER_EVENT_HOOK_STATE* s = Player_GetEventHookState();
  s->courtside_spot_owner[4] = Home()->first_bench;
  s->bench_mood_level[0] = s->bench_mood_level[1] = 3;
  Player_ResetEventHookState();
  EXPECT_EQ(s->courtside_spot_owner[4], nullptr);
  const float first[4] = {775.0f, 0.0f, 774.0f, 1.0f};
  for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(s->courtside_spots[0][k], first[k]);
  const float z[5] = {121.92f, 228.6f, 335.28f, 441.96f, 548.64f};
  for (int32_t i = 1; i < PLAYER_COURTSIDE_SPOTS; ++i) {
    EXPECT_EQ(s->courtside_spots[i][0], 838.2f) << i;
    EXPECT_EQ(s->courtside_spots[i][1], 0.0f) << i;
    EXPECT_EQ(s->courtside_spots[i][2], z[i - 1]) << i;
    EXPECT_EQ(s->courtside_spots[i][3], 1.0f) << i;
  }
  // Every dispatch is event 20; all home actors before any away actor.
  ASSERT_FALSE(heard.empty());
  bool away_seen = false;
  int32_t home_count = 0, away_count = 0;
  for (const HEARD& h : heard) {
    EXPECT_EQ(h.event, PLAYER_EVENT_GAME_START);
    const bool away = h.actor->team == Away() ||
                      (h.actor->kind == ACTOR_KIND_SECOND_COACH &&
                       Actor_AsSecondCoach(const_cast<GAME_ACTOR*>(h.actor))->side == 1);
    if (away) {
      away_seen = true;
      ++away_count;
    } else {
      EXPECT_FALSE(away_seen) << "a home actor after an away actor";
      ++home_count;
    }
  }
  EXPECT_EQ(home_count, counts_.home_bench + 1);
  EXPECT_EQ(away_count, counts_.away_bench + 1);
  EXPECT_EQ(s->bench_mood_level[0], 1);
  EXPECT_EQ(s->bench_mood_level[1], 1);
}

TEST_F(EVENT_HOOKS_TEST, SpotsFollowTheNearestKindThreeShape) {
  using collision_fixture::OneBox;
  using collision_fixture::P;
  // The near table lies at local x 800, moved 50 farther out by its owner.
  collision_fixture::WINDOW_SET near_table(OneBox(3, P(800.0f, 0.0f, 100.0f), P(850.0f, 80.0f, 600.0f)));
  collision_fixture::WINDOW_SET far_table(OneBox(3, P(990.0f, 0.0f, 100.0f), P(1100.0f, 80.0f, 600.0f)));
  collision_fixture::WINDOW_SET other_kind(OneBox(2, P(780.0f, 0.0f, 100.0f), P(800.0f, 80.0f, 600.0f)));
  KZMATRIX still{}, moved{};
  for (int32_t i = 0; i < 4; ++i) still.m[i][i] = moved.m[i][i] = 1.0f;
  moved.m[3][0] = 50.0f;
  Start();
  ASSERT_GE(Actor_RegisterShapeSet(far_table.Set(), &still), 0);
  ASSERT_GE(Actor_RegisterShapeSet(near_table.Set(), &moved), 0);
  ASSERT_GE(Actor_RegisterShapeSet(other_kind.Set(), &still), 0);
  Player_ResetEventHookState();
  for (int32_t i = 1; i < PLAYER_COURTSIDE_SPOTS; ++i)
    EXPECT_EQ(Player_GetEventHookState()->courtside_spots[i][0], 850.0f) << i;
  EXPECT_EQ(Player_GetEventHookState()->courtside_spots[0][0], 775.0f);
}

TEST_F(EVENT_HOOKS_TEST, BenchColumnsFollowTheLevelAndBenchedFlagsSettle) {
  Start();
  // Fourth period, 90 s left, home 18 up: level 0 from 2, 1 from 0.
  match_fixture::SetClock(4, 90.0f);
  match_fixture::SetMargin(18);
  Home()->bench_column = 2;
  Away()->bench_column = 0;
  BENCH_ACTOR* just = Actor_AsBench(Home()->first_bench);
  ASSERT_NE(just, nullptr);
  just->bench_flags = PLAYER_BENCH_FLAG_JUST_BENCHED | 1u;
  BENCH_ACTOR* other = Actor_AsBench(Away()->first_bench);
  other->bench_flags = 0;
  Player_UpdateBenchColumns();
  EXPECT_EQ(Home()->bench_column, 0);
  EXPECT_EQ(Away()->bench_column, 1);
  EXPECT_EQ(just->bench_flags, PLAYER_BENCH_FLAG_BENCHED | 1u);
  EXPECT_EQ(other->bench_flags, 0u);
}

}  // namespace event_hooks_test
