#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/decisions/route_step.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/decision_services.h"
#include "gameplay/teamai/gaze/gaze_requests.h"
#include "tests/support/match_fixture.h"

namespace route_step_test {

using match_fixture::MATCH_TEST;

// The test's point decoding: the packed point holds the index of a point
// of the test's table; a fraction runs linearly to the next item's point.
std::vector<float> g_points;  // x, z pairs
int32_t PointOf(float out[4], const uint32_t* items, int32_t count, int32_t index, float fraction) {
  auto at = [&](int32_t i, float* x, float* z) {
    const uint32_t k = items[std::min(i, count - 1)] >> 8;
    *x = g_points[2 * k];
    *z = g_points[2 * k + 1];
  };
  float x0, z0, x1, z1;
  at(index, &x0, &z0);
  at(index + 1, &x1, &z1);
  out[0] = x0 + (x1 - x0) * fraction;
  out[1] = 0.0f;
  out[2] = z0 + (z1 - z0) * fraction;
  out[3] = 1.0f;
  return 1;
}
struct TURN {
  int32_t move, mode;
};
std::vector<TURN> g_turns;
void RecordTurn(GAME_ACTOR*, int32_t move, int32_t mode) { g_turns.push_back({move, mode}); }
std::vector<int32_t> g_gazes;
void RecordGaze(GAME_ACTOR*, int32_t mode, int32_t) { g_gazes.push_back(mode); }

uint32_t Item(uint32_t point, uint32_t speed, uint32_t gaze, int32_t turn) {
  return (point << 8) | ((static_cast<uint32_t>(turn) & 0xFu) << 4) | (gaze << 2) | speed;
}

int32_t DrawsSince(RANDOM_GENERATOR before) {
  const RANDOM_GENERATOR& now = Util_GetGameRandomGenerator();
  for (int32_t n = 0; n <= 16; ++n, before.Next())
    if (before.k == now.k && before.j == now.j && before.last == now.last) return n;
  return -1;
}

class ROUTE_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) Place(p, -700.0f, -1300.0f);
    items_ = static_cast<uint32_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    ASSERT_NE(items_, nullptr);
    MULTIANIM_DECISION_SERVICES s = {};
    s.Route_GetPoint = PointOf;
    s.Anim_StartTurnMove = RecordTurn;
    MultiAnim_SetDecisionServices(&s);
    TeamAI_SetGazeModeService(RecordGaze);
    g_turns.clear();
    g_gazes.clear();
    a_ = Slot(Home(), 2);
    Place(a_, 0.0f, 0.0f);
    a_->physics->facing = 0;
  }
  void TearDown() override {
    MultiAnim_SetDecisionServices(nullptr);
    TeamAI_SetGazeModeService(nullptr);
    Window_FreePages(items_, KZWINDOW_GRANULE);
    Behavior_ResetRouteSlots();
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    MATCH_TEST::TearDown();
  }
  BEHAVIOR_PACKED_ROUTE Route(std::initializer_list<uint32_t> items) {
    int32_t n = 0;
    for (uint32_t w : items) items_[n++] = w;
    BEHAVIOR_PACKED_ROUTE r = {};
    r.items = items_;
    r.count = n;
    return r;
  }
  uint32_t* items_ = nullptr;
  GAME_ACTOR* a_ = nullptr;
};

TEST_F(ROUTE_TEST, AOneItemRouteArrivesWithinItsRadiusAfterTenTenths) {
  g_points = {0.0f, 40.0f};
  BEHAVIOR_PACKED_ROUTE r = Route({Item(0, 0, 1, 0)});
  EXPECT_EQ(Behavior_StepRoute(a_, &r), 1);
  EXPECT_EQ(r.tenth, 10);
  EXPECT_EQ(a_->controller->stick_magnitude, 0.0f);
  ASSERT_FALSE(g_gazes.empty());
  EXPECT_EQ(g_gazes.back(), BEHAVIOR_ROUTE_GAZE_MODES[1]);
  // From 200 cm the runner steers to it at the kind's magnitude.
  g_points = {0.0f, 200.0f};
  BEHAVIOR_PACKED_ROUTE far = Route({Item(0, 1, 0, 0)});
  EXPECT_EQ(Behavior_StepRoute(a_, &far), 0);
  EXPECT_EQ(far.tenth, 0);
  EXPECT_NEAR(a_->controller->stick_magnitude, 0.91f, 1e-6f);
  EXPECT_EQ(a_->controller->stick_angle, 0);
}

TEST_F(ROUTE_TEST, SpeedKindsAndArrivalRadii) {
  // The end point lies 100 cm ahead: the route's tenths all pass (within
  // 107 cm), then the kind's radius, 125 with the ball, decides.
  struct CASE {
    uint32_t kind;
    float z;
    bool holds_ball;
    int32_t arrived;
    uint32_t sprint;
  };
  const CASE cases[] = {
      {0, 100.0f, false, 0, 0}, {1, 100.0f, false, 0, 0}, {2, 100.0f, false, 1, 0}, {3, 100.0f, false, 1, 0},
      {0, 100.0f, true, 1, 0},  {3, 500.0f, false, 0, 1}, {2, 500.0f, false, 0, 0},
  };
  for (const CASE& c : cases) {
    g_points = {0.0f, c.z};
    BEHAVIOR_PACKED_ROUTE r = Route({Item(0, c.kind, 0, 0)});
    Ball_SetHolder(Ball_GetCurrentBall(), c.holds_ball ? a_ : nullptr);
    Ball_GetCurrentBall()->flags = 0;
    a_->controller->buttons = 0;
    EXPECT_EQ(Behavior_StepRoute(a_, &r), c.arrived) << c.kind << " " << c.z;
    EXPECT_EQ(a_->controller->buttons & 1u, c.sprint) << c.kind << " " << c.z;
  }
}

TEST_F(ROUTE_TEST, LeavingAnItemWithTurnFieldOneStartsATurnFromARandomRow) {
  // Item 0 runs from 50 to 100 cm ahead, all within reach: the runner
  // leaves it for item 1 at once.
  g_points = {0.0f, 50.0f, 0.0f, 100.0f, 0.0f, 800.0f};
  BEHAVIOR_PACKED_ROUTE r = Route({Item(0, 2, 0, 1), Item(1, 2, 0, 0), Item(2, 2, 0, 0)});
  RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  const uint32_t word = static_cast<uint32_t>(RANDOM_GENERATOR(before).Next());
  EXPECT_EQ(Behavior_StepRoute(a_, &r), 0);
  EXPECT_EQ(r.index, 1);
  ASSERT_EQ(g_turns.size(), 1u);
  EXPECT_EQ(DrawsSince(before), 1);
  // The second point is straight ahead: not to the right, the second move.
  EXPECT_EQ(g_turns[0].move, ROUTE_TURN_MOVES[word % 4][1]);
  EXPECT_EQ(g_turns[0].mode, 4);
  // No turn field: no turn.
  g_turns.clear();
  BEHAVIOR_PACKED_ROUTE plain = Route({Item(0, 2, 0, 0), Item(1, 2, 0, 0), Item(2, 2, 0, 0)});
  Behavior_StepRoute(a_, &plain);
  EXPECT_TRUE(g_turns.empty());
}

TEST_F(ROUTE_TEST, RoutesWithoutPointsCountAsArrived) {
  g_points = {0.0f, 500.0f};
  BEHAVIOR_PACKED_ROUTE none = Route({});
  EXPECT_EQ(Behavior_StepRoute(a_, &none), 1);
  BEHAVIOR_PACKED_ROUTE stray = {};
  stray.items = KZPTR32<const uint32_t>::FromOffset(0);
  stray.count = 1;
  EXPECT_EQ(Behavior_StepRoute(a_, &stray), 1);
  BEHAVIOR_PACKED_ROUTE r = Route({Item(0, 0, 0, 0)});
  MultiAnim_SetDecisionServices(nullptr);
  EXPECT_EQ(Behavior_StepRoute(a_, &r), 1);
  // A holder's flagged ball in live play ends the play.
  MULTIANIM_DECISION_SERVICES s = {};
  s.Route_GetPoint = PointOf;
  MultiAnim_SetDecisionServices(&s);
  GameType_SetState(GAME_STATE_LIVE);
  Ball_SetHolder(Ball_GetCurrentBall(), a_);
  Ball_GetCurrentBall()->flags = 0x40u;
  EXPECT_EQ(Behavior_StepRoute(a_, &r), 1);
  Ball_GetCurrentBall()->flags = 0;
}

TEST_F(ROUTE_TEST, RouteChoiceTakesRouteZeroUntilTheSlotHasRunTwo) {
  g_points = {0.0f, 500.0f, 0.0f, -500.0f};
  uint32_t block[BEHAVIOR_PARAM_WORDS] = {};
  auto setup = [&] {
    for (uint32_t& w : block) w = 0;
    BEHAVIOR_PACKED_ROUTE r0 = Route({Item(0, 1, 0, 0), Item(1, 1, 0, 0)});
    *Behavior_GetChoiceRoute(block, 0) = r0;
    *Behavior_GetChoiceRoute(block, 1) = r0;
    Behavior_SetWord(block, BEHAVIOR_ROUTE_CHOICE_COUNT_WORD, 2);
    Behavior_SetWord(block, BEHAVIOR_ROUTE_CHOICE_CHOSEN_WORD, -1);
  };
  for (int32_t run = 0; run < 2; ++run) {
    setup();
    RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    EXPECT_EQ(Behavior_StepRouteChoice(block, a_), 0);
    EXPECT_EQ(Behavior_GetWord(block, BEHAVIOR_ROUTE_CHOICE_CHOSEN_WORD), 0);
    EXPECT_EQ(DrawsSince(before), 0);
  }
  EXPECT_EQ(Behavior_GetRouteSlot(a_)->counter, 2);
  setup();
  RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  const uint32_t word = static_cast<uint32_t>(RANDOM_GENERATOR(before).Next());
  Behavior_StepRouteChoice(block, a_);
  EXPECT_EQ(Behavior_GetWord(block, BEHAVIOR_ROUTE_CHOICE_CHOSEN_WORD), static_cast<int32_t>(word % 2));
  EXPECT_EQ(DrawsSince(before), 1);
  // A locked animation waits before the start; a bad count has no route.
  setup();
  a_->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Behavior_StepRouteChoice(block, a_), 0);
  EXPECT_EQ(Behavior_GetWord(block, BEHAVIOR_ROUTE_CHOICE_STARTED_WORD), 0);
  a_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Behavior_SetWord(block, BEHAVIOR_ROUTE_CHOICE_COUNT_WORD, 9);
  EXPECT_EQ(Behavior_StepRouteChoice(block, a_), 1);
}

}  // namespace route_step_test
