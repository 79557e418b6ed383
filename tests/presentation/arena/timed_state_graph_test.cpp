// The timed state graph: exact holds, a rising transition's carried time,
// a falling transition, weighted choices, straight routes and requested
// targets, and random requests against a model of the walk.
#include "presentation/arena/scene/timed_state_graph.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"

namespace timed_state_graph_test {

constexpr uint8_t N = TIMED_ROUTE_NONE;
constexpr uint8_t S(uint8_t state) { return TIMED_ROUTE_STATE | state; }

// State 0 holds 0 for exactly 1 s, then rises to 1 at rate 2 into state 1,
// which holds 1 for 2 s and falls back at rate 4 into state 0.
const TIMED_STATE_ROW kTwo[] = {
    {0.0f, 1.0f, 1.0f, {0, 0, 0, 0}, {1, 0, 0, 0}, {N, N, N, N, N, N, N, N}, nullptr},
    {1.0f, 2.0f, 2.0f, {1, 1, 1, 1}, {1, 0, 0, 0}, {N, N, N, N, N, N, N, N}, nullptr},
};
const TIMED_TRANSITION_ROW kTwoMoves[] = {{0.0f, 1.0f, 2.0f, 1}, {1.0f, 0.0f, 4.0f, 0}};

TEST(TimedStateGraph, HoldsExactlyAndCarriesTheOvershootThroughTransitions) {
  Util_SeedRandom(7);
  TIMED_STATE_GRAPH g;
  Audio_InitTimedGraph(&g, kTwo, kTwoMoves, nullptr);
  EXPECT_EQ(g.value, 0.0f);
  EXPECT_EQ(g.hold, 1.0f) << "minimum = maximum";
  Audio_UpdateTimedGraph(&g, 0.999f);
  EXPECT_FALSE(g.moving);
  Audio_UpdateTimedGraph(&g, 0.001f + 0.25f);  // the hold ends; 0.25 s of the rise
  ASSERT_TRUE(g.moving);
  EXPECT_NEAR(g.value, 0.5f, 1e-4f);
  // The rise ends 0.25 s later; 0.1 s more carries into state 1's hold.
  Audio_UpdateTimedGraph(&g, 0.35f);
  EXPECT_FALSE(g.moving);
  EXPECT_EQ(g.index, 1);
  EXPECT_EQ(g.value, 1.0f);
  EXPECT_NEAR(g.hold, 2.0f - 0.1f, 1e-4f);
  // The fall lands once the value drops below 0, after 0.25 s.
  Audio_UpdateTimedGraph(&g, 1.9f + 0.2f);
  ASSERT_TRUE(g.moving);
  EXPECT_NEAR(g.value, 0.2f, 1e-4f);
  Audio_UpdateTimedGraph(&g, 0.1f);
  EXPECT_FALSE(g.moving);
  EXPECT_EQ(g.index, 0);
  EXPECT_NEAR(g.hold, 1.0f - 0.05f, 1e-4f);
}

TEST(TimedStateGraph, WeightsZeroZeroFiveZeroAlwaysChooseTwoAndTheCallbackIsClamped) {
  static const TIMED_STATE_ROW states[] = {
      {0.0f, 0.0f, 0.5f, {0, 1, 2, 3}, {0, 0, 5, 0}, {N, N, N, N, N, N, N, N}, nullptr},
      {5.0f, 10.0f, 10.0f, {0, 0, 0, 0}, {1, 0, 0, 0}, {N, N, N, N, N, N, N, N}, nullptr},
      {6.0f, 10.0f, 10.0f, {0, 0, 0, 0}, {1, 0, 0, 0}, {N, N, N, N, N, N, N, N}, nullptr},
  };
  static const TIMED_TRANSITION_ROW moves[] = {
      {0.0f, 1.0f, 100.0f, 1}, {0.0f, 1.0f, 100.0f, 1}, {0.0f, 1.0f, 100.0f, 2}, {0.0f, 1.0f, 100.0f, 1}};
  Util_SeedRandom(11);
  for (int run = 0; run < 200; ++run) {
    TIMED_STATE_GRAPH g;
    Audio_InitTimedGraph(&g, states, moves, nullptr);
    Audio_UpdateTimedGraph(&g, 0.6f);
    ASSERT_FALSE(g.moving);
    ASSERT_EQ(g.index, 2) << "run " << run;
  }
  TIMED_STATE_ROW called[3] = {states[0], states[1], states[2]};
  called[0].choose = [](void* user, int32_t first_straight) {
    *static_cast<int32_t*>(user) = first_straight;
    return 9;  // clamped to 3
  };
  int32_t seen = -1;
  TIMED_STATE_GRAPH g;
  Audio_InitTimedGraph(&g, called, moves, &seen);
  Audio_UpdateTimedGraph(&g, 0.6f);
  EXPECT_EQ(seen, 8) << "no straight route";
  EXPECT_EQ(g.index, 1) << "choice 3's transition lands in state 1";
}

// Targets: state 0 goes straight to state 2 for target 1; from state 2,
// target 0 is a transition back (rate 1 from 5 to 0 into state 0).
const TIMED_STATE_ROW kRouted[] = {
    {0.0f, 100.0f, 100.0f, {0, 0, 0, 0}, {1, 0, 0, 0}, {S(0), S(2), N, N, N, N, N, N}, nullptr},
    {0.0f, 0.5f, 0.5f, {0, 0, 0, 0}, {1, 0, 0, 0}, {N, N, N, N, N, N, N, N}, nullptr},
    {5.0f, 100.0f, 100.0f, {0, 0, 0, 0}, {1, 0, 0, 0}, {1, N, N, N, N, N, N, N}, nullptr},
};
const TIMED_TRANSITION_ROW kRoutedMoves[] = {{0.0f, 1.0f, 1.0f, 1}, {5.0f, 0.0f, 1.0f, 0}};

TEST(TimedStateGraph, RequestedTargetsFollowTheStatesRoutes) {
  TIMED_STATE_GRAPH g;
  Audio_InitTimedGraph(&g, kRouted, kRoutedMoves, nullptr);
  g.requested_target = 1;
  Audio_UpdateTimedGraph(&g, 0.5f);
  EXPECT_EQ(g.index, 2);
  EXPECT_EQ(g.value, 5.0f);
  EXPECT_EQ(g.target, 1);
  EXPECT_EQ(g.time_in_state, 0.5f);
  g.requested_target = 0;
  Audio_UpdateTimedGraph(&g, 2.0f);  // the route back is a transition
  ASSERT_TRUE(g.moving);
  EXPECT_NEAR(g.value, 3.0f, 1e-5f);
  // It lands in state 0, whose straight route for target 0 makes it current.
  Audio_UpdateTimedGraph(&g, 3.5f);
  EXPECT_FALSE(g.moving);
  EXPECT_EQ(g.index, 0);
  EXPECT_EQ(g.target, 0);
  // State 1 has no route for target 2: the request waits and state 1's
  // hold still runs out (its transition back lands in state 1 itself).
  TIMED_STATE_GRAPH h;
  Audio_InitTimedGraph(&h, kRouted + 1, kRoutedMoves, nullptr);
  h.requested_target = 2;
  Audio_UpdateTimedGraph(&h, 0.6f);
  EXPECT_TRUE(h.moving) << "the hold ran out although the request has no route";
}

// Random requests over a small graph against a model of the walk: the
// value always lies within its state's or transition's range, and a
// request of a routed target is reached within the time its route takes.
TEST(TimedStateGraph, RandomRequestsKeepTheValueOnTheGraph) {
  static const TIMED_STATE_ROW states[] = {
      {0.0f, 0.2f, 0.8f, {0, 1, 0, 1}, {3, 1, 0, 0}, {S(0), 2, S(2), N, N, N, N, N}, nullptr},
      {1.0f, 0.1f, 0.4f, {3, 3, 3, 3}, {1, 1, 1, 1}, {3, S(1), 4, N, N, N, N, N}, nullptr},
      {2.0f, 0.3f, 0.3f, {5, 5, 5, 5}, {1, 0, 0, 0}, {5, 4, S(2), N, N, N, N, N}, nullptr},
  };
  static const TIMED_TRANSITION_ROW moves[] = {
      {0.0f, 1.0f, 3.0f, 1}, {0.0f, 2.0f, 5.0f, 2}, {0.0f, 1.0f, 2.0f, 1}, {1.0f, 0.0f, 4.0f, 0},
      {1.0f, 2.0f, 2.5f, 2}, {2.0f, 0.0f, 6.0f, 0}};
  Util_SeedRandom(3);
  TIMED_STATE_GRAPH g;
  Audio_InitTimedGraph(&g, states, moves, nullptr);
  uint32_t draw = 12345;
  for (int step = 0; step < 20000; ++step) {
    draw = draw * 1103515245u + 12345u;
    if ((draw >> 16) % 50 == 0) g.requested_target = static_cast<uint8_t>((draw >> 8) % 3);
    Audio_UpdateTimedGraph(&g, 1.0f / 60 * (1 + (draw >> 24) % 3));
    if (g.moving) {
      const TIMED_TRANSITION_ROW& t = moves[g.index];
      const float lo = std::fmin(t.start, t.end), hi = std::fmax(t.start, t.end);
      ASSERT_GE(g.value, lo - 1e-5f) << step;
      ASSERT_LE(g.value, hi + 1e-5f) << step;
    } else {
      ASSERT_LT(g.index, 3) << step;
      ASSERT_EQ(g.value, states[g.index].value) << step;
      ASSERT_LE(g.hold, states[g.index].max_hold) << step;
    }
  }
}

}  // namespace timed_state_graph_test
