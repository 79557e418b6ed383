#include "gameplay/courteval/contests/contest_queries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "league/game_mode/settings/user_setup.h"
#include "tests/support/match_fixture.h"

namespace contest_queries_test {
namespace {

std::map<const PLAYERDATA*, int32_t> g_points;
std::vector<int32_t> g_devices;
std::vector<int32_t> g_models;
int32_t g_ends = 0;
GAME_BALL g_balls[3];
int32_t g_hits = 0;
int32_t g_skip = 0;
COURTEVAL_CONTEST_KIND_ROW g_row{60.0f, 1, 30.0f};

class CONTEST_QUERY_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    g_points.clear();
    g_devices.clear();
    g_models.clear();
    g_ends = g_skip = 0;
    COURTEVAL_CONTEST_SERVICES s{};
    s.StatScope = [](const PLAYERDATA* p, int32_t stat, int32_t) {
      return stat == COURTEVAL_ENTRANT_STAT && g_points.count(p) ? g_points[p] : 0;
    };
    s.FrontEndPage_AddDeviceToList = [](int32_t d) {
      g_devices.push_back(d);
      return 1;
    };
    s.GameType_EndContest = [] { ++g_ends; };
    s.GameType_GetContestKindRow = [](int32_t kind) -> const COURTEVAL_CONTEST_KIND_ROW* { return kind == 2 ? &g_row : nullptr; };
    s.Online_GetSkipPressed = [](int32_t user) { return g_skip == user + 1 ? 1 : 0; };
    s.Arena_PlaceContestModel = [](int32_t model, const float*, int32_t) { g_models.push_back(model); };
    // Element e stands e x 10 cm along the model's own x.
    s.Arena_FindElementPoint = [](int32_t element, float out[4]) {
      out[0] = 10.0f * static_cast<float>(element);
      out[1] = 20.0f;
      out[2] = out[3] = 0.0f;
      return element <= 3 ? 1 : 0;
    };
    s.GameType_GetContestBalls = [] { return &g_balls[0]; };
    s.Actor_TestMarkerCollision = [](const GAME_BALL* b) { return b == &g_balls[1] || b == &g_balls[2] ? 1 : 0; };
    s.Rules_SettleBall = [](GAME_BALL*) { ++g_hits; };
    CourtEval_SetContestServices(&s);
    CourtEval_ClearContestRecords();
    Start();
  }
  void TearDown() override {
    CourtEval_SetContestServices(nullptr);
    CourtEval_ClearContestRecords();
    MATCH_TEST::TearDown();
  }
  // Enters the home side's first n on-court players with their points.
  static std::vector<GAME_ACTOR*> Enter(const std::vector<int32_t>& points) {
    std::vector<GAME_ACTOR*> actors;
    COURTEVAL_CONTEST_RECORD* r = CourtEval_GetContestRecord();
    for (size_t i = 0; i < points.size(); ++i) {
      GAME_ACTOR* a = Slot(Home(), static_cast<int32_t>(i) + 1);
      r->entrants[0][i] = {Actor_GetPlayerRow(a), -1, 0, 0};
      g_points[Actor_GetPlayerRow(a)] = points[i];
      actors.push_back(a);
    }
    return actors;
  }
};

TEST_F(CONTEST_QUERY_TEST, FiveRackSpotsAroundTheBasket) {
  CourtEval_PlaceContestRacks();
  const float want[COURTEVAL_RACK_SPOTS][2] = {
      {749.81f, 1218.43f}, {547.75f, 687.06f}, {0.0f, 471.3f}, {-547.75f, 687.06f}, {-749.81f, 1218.43f}};
  const COURTEVAL_CONTEST_RECORD* r = CourtEval_GetContestRecord();
  for (int32_t i = 0; i < COURTEVAL_RACK_SPOTS; ++i) {
    EXPECT_NEAR(r->rack_spots[i][0], want[i][0], 0.01f) << i;
    EXPECT_NEAR(r->rack_spots[i][2], want[i][1], 0.01f) << i;
    EXPECT_EQ(r->rack_spots[i][3], 1.0f);
  }
  // Five racks and the marker are placed; without an arena the marker
  // stands on the end line.
  EXPECT_EQ(g_models, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  float marker[4];
  CourtEval_GetMarkerPoint(marker);
  EXPECT_FLOAT_EQ(marker[0], -304.8f);
  EXPECT_FLOAT_EQ(marker[2], 1432.56f);
}

// The marker's least collision: nothing before the racks are placed; then
// the footprint (its width across, its depth either side) grown by the
// ball's radius, or the ball's radius about the point without an arena.
TEST_F(CONTEST_QUERY_TEST, ABallMeetsTheMarkersFootprint) {
  GAME_BALL ball{};
  ball.position[0] = -304.8f;
  ball.position[2] = 1432.56f;
  EXPECT_EQ(CourtEval_IsBallOnMarker(&ball), 0) << "not placed";
  EXPECT_EQ(CourtEval_IsBallOnMarker(nullptr), 0);
  const float r = Ball_GetRadius();
  struct CASE {
    float depth, width, x, z;
    int32_t on;
  } cases[] = {
      {0.0f, 0.0f, -304.8f, 1432.56f, 1},           {0.0f, 0.0f, -304.8f + r - 0.1f, 1432.56f, 1},
      {0.0f, 0.0f, -304.8f + r + 0.1f, 1432.56f, 0}, {0.0f, 0.0f, 0.0f, 0.0f, 0},
      {30.0f, 60.0f, -304.8f + 30.0f + r - 0.1f, 1492.56f, 1},
      {30.0f, 60.0f, -304.8f - 30.0f - r - 0.1f, 1492.56f, 0},
      {30.0f, 60.0f, -304.8f, 1492.56f + 30.0f + r - 0.1f, 1},
      {30.0f, 60.0f, -304.8f, 1492.56f - 30.0f - r - 0.1f, 0},
  };
  static float size[2];
  for (const CASE& c : cases) {
    COURTEVAL_CONTEST_SERVICES s{};
    size[0] = c.depth;
    size[1] = c.width;
    s.Arena_GetMarkerModelSize = [](float* depth, float* width) {
      *depth = size[0];
      *width = size[1];
    };
    CourtEval_SetContestServices(&s);
    CourtEval_ClearContestRecords();
    CourtEval_GetContestRecord()->initialised = 1;
    CourtEval_PlaceContestRacks();
    ball.position[0] = c.x;
    ball.position[2] = c.z;
    EXPECT_EQ(CourtEval_IsBallOnMarker(&ball), c.on) << c.depth << " " << c.x << " " << c.z;
  }
}

TEST_F(CONTEST_QUERY_TEST, ContestBallsSitOnTheirRacks) {
  EXPECT_EQ(CourtEval_GetContestBallSpot(0, nullptr), 0) << "no rack placed yet";
  CourtEval_PlaceContestRacks();
  const COURTEVAL_CONTEST_RECORD* r = CourtEval_GetContestRecord();
  float spot[4];
  // Slot 9: rack 2's frame, element 2 (20 cm along its x, 20 up).
  ASSERT_EQ(CourtEval_GetContestBallSpot(9, spot), 1);
  const float (*m)[4] = r->ball_groups[2];
  for (int32_t k = 0; k < 3; ++k) EXPECT_NEAR(spot[k], 20.0f * m[0][k] + 20.0f * m[1][k] + m[3][k], 0.01f) << k;
  EXPECT_NEAR(std::hypot(spot[0] - m[3][0], spot[2] - m[3][2]), 20.0f, 0.01f);
  EXPECT_NEAR(spot[1], 20.0f, 0.01f);
  EXPECT_EQ(CourtEval_GetContestBallSpot(11, spot), 0) << "element 4 is not in the arena";
  EXPECT_EQ(CourtEval_GetContestBallSpot(20, spot), 0) << "group 5 is not placed";
  EXPECT_EQ(CourtEval_GetContestBallSpot(36, spot), 0);

  for (int32_t i = 0; i < 3; ++i) {
    g_balls[i] = GAME_BALL{};
    g_balls[i].index = 8 + i;
    g_balls[i].flags = BALL_FLAG_RACKED;
    g_balls[i].next = i < 2 ? &g_balls[i + 1] : nullptr;
  }
  g_balls[2].holder = Slot(Home(), 1);
  CourtEval_ResetContestBalls();
  EXPECT_EQ(g_balls[0].flags, COURTEVAL_BALL_ON_RACK_FLAG);
  EXPECT_NEAR(g_balls[1].model_position[0], 0.01f * g_balls[1].position[0], 1e-4f);
  EXPECT_EQ(g_balls[1].countdown, 3.4028235e38f);
  const float* q = g_balls[0].rotation;
  EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0f, 1e-4f);
  EXPECT_EQ(g_balls[2].flags, BALL_FLAG_RACKED) << "a held ball stays";

  // The second clock: low balls meeting the marker leave their holder.
  g_balls[2].holder = nullptr;
  Ball_SetHolder(&g_balls[2], Slot(Home(), 1));
  g_balls[1].position[1] = 100.0f;
  CourtEval_AdvanceContestClock2(0.1f);
  EXPECT_EQ(g_balls[2].holder, nullptr);
  EXPECT_TRUE(g_balls[2].flags & COURTEVAL_BALL_MARKER_FLAG);
  EXPECT_FALSE(g_balls[1].flags & COURTEVAL_BALL_MARKER_FLAG) << "too high";
  EXPECT_FALSE(g_balls[0].flags & COURTEVAL_BALL_MARKER_FLAG);
  EXPECT_EQ(g_hits, 0);
  g_balls[1].position[1] = 50.0f;
  CourtEval_AdvanceContestClock2(0.1f);
  EXPECT_EQ(g_hits, 2) << "free balls are settled";
}

TEST_F(CONTEST_QUERY_TEST, LeaderAndBestScore) {
  struct CASE {
    std::vector<int32_t> points;
    int32_t leader;  // entry index, -1 none
    int32_t best;
  };
  const CASE cases[] = {
      {{}, -1, -1},          {{4}, 0, 4},          {{3, 9, 1}, 1, 9},
      {{7, 7, 7}, -1, 7},    {{7, 7, 2}, -1, 7},   {{7, 7, 8}, 2, 8},
      {{0, 0}, -1, 0},
  };
  for (const CASE& c : cases) {
    CourtEval_ClearContestRecords();
    g_points.clear();
    const std::vector<GAME_ACTOR*> actors = Enter(c.points);
    const PLAYERDATA* leader = CourtEval_FindContestLeader(0);
    EXPECT_EQ(leader, c.leader < 0 ? nullptr : Actor_GetPlayerRow(actors[c.leader])) << c.points.size();
    EXPECT_EQ(CourtEval_GetBestContestScore(), c.best);
    // Without a leader the first listed actor stands for him.
    EXPECT_EQ(CourtEval_FindLeaderActor(), c.leader < 0 ? Actor_GetFirstPlayer() : actors[c.leader]);
  }
  // A done entry no longer leads; the baseline is taken off.
  CourtEval_ClearContestRecords();
  const std::vector<GAME_ACTOR*> actors = Enter({10, 6});
  CourtEval_GetContestRecord()->entrants[0][0].done = 1;
  CourtEval_GetContestRecord()->entrants[0][1].baseline = 2;
  EXPECT_EQ(CourtEval_FindContestLeader(0), Actor_GetPlayerRow(actors[1]));
  EXPECT_EQ(CourtEval_GetEntrantScore(0, Actor_GetPlayerRow(actors[1])), 4);
  EXPECT_EQ(CourtEval_GetEntrantScore(0, Actor_GetPlayerRow(Slot(Away(), 1))), 0);
}

TEST_F(CONTEST_QUERY_TEST, NextEntrantWalksTheListedActors) {
  const std::vector<GAME_ACTOR*> actors = Enter({0, 0, 0});
  CourtEval_GetContestRecord()->entrants[0][1].done = 1;
  std::vector<GAME_ACTOR*> order;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a == actors[0] || a == actors[2]) order.push_back(a);
  EXPECT_EQ(CourtEval_FindNextEntrant(), order[0]);
  EXPECT_EQ(CourtEval_FindNextEntrant(), order[1]);
  EXPECT_EQ(CourtEval_FindNextEntrant(), nullptr);
  EXPECT_EQ(CourtEval_GetContestRecord()->current_entrant, order[1]);
}

TEST_F(CONTEST_QUERY_TEST, ControlGoesToTheEntrantOfTheDevicesUser) {
  const std::vector<GAME_ACTOR*> actors = Enter({0, 0});
  GAME_ACTOR* held = Slot(Away(), 1);
  held->controller->user_slot = 2;
  CourtEval_GetContestRecord()->entrants[0][1].device = 2;
  CourtEval_HandControlToEntrant();  // no current entrant yet
  EXPECT_EQ(held->controller->user_slot, 2);
  CourtEval_GetContestRecord()->current_entrant = actors[1];
  CourtEval_HandControlToEntrant();
  EXPECT_EQ(actors[1]->controller->user_slot, 2);
  EXPECT_EQ(held->controller->user_slot, -1);
  EXPECT_TRUE(actors[1]->controller->buttons & COURTEVAL_ENTRANT_CONTROL_BIT);
  EXPECT_EQ(GameMode_GetUserSide(2), 1) << "the home side";
  // An entry without a device keeps control where it is.
  CourtEval_GetContestRecord()->current_entrant = actors[0];
  CourtEval_HandControlToEntrant();
  EXPECT_EQ(actors[0]->controller->user_slot, -1);
  // Start spots: fewer arena spots than entrants gives none here (no fixed
  // spot is given).
  float spot[4];
  int32_t heading = 0;
  EXPECT_EQ(CourtEval_GetEntrantStartSpot(actors[0], spot, &heading), 0);
}

TEST_F(CONTEST_QUERY_TEST, DeviceQueuedOnlyWhenNoOtherEntryHasOne) {
  Enter({0, 0});
  COURTEVAL_CONTEST_ENTRANT* e = CourtEval_GetContestRecord()->entrants[0];
  EXPECT_EQ(CourtEval_QueueEntrantDevice(0, 0), 0);  // no device
  e[0].device = 3;
  EXPECT_EQ(CourtEval_QueueEntrantDevice(0, 0), 1);
  e[1].device = 1;
  EXPECT_EQ(CourtEval_QueueEntrantDevice(0, 0), 0);
  EXPECT_EQ(CourtEval_QueueEntrantDevice(0, 9), 0);
  EXPECT_EQ(g_devices, std::vector<int32_t>{3});
}

TEST_F(CONTEST_QUERY_TEST, ClockEndsAtTheLimitOrOnASkipPastTheExtraLimit) {
  COURTEVAL_CONTEST_RECORD* r = CourtEval_GetContestRecord();
  r->clocks[0].kind = 2;
  CourtEval_AdvanceContestClock(29.0f);
  g_skip = 4;  // user 3 presses skip, before the extra limit
  CourtEval_AdvanceContestClock(1.0f);
  EXPECT_EQ(g_ends, 0);
  CourtEval_AdvanceContestClock(0.5f);
  EXPECT_EQ(g_ends, 1);
  g_skip = 0;
  CourtEval_AdvanceContestClock(20.0f);
  EXPECT_EQ(g_ends, 1);
  CourtEval_AdvanceContestClock(9.5f);
  EXPECT_EQ(g_ends, 2);
  EXPECT_FLOAT_EQ(r->clocks[0].total, 60.0f);
  // A kind without a row never ends; the second clock is its own.
  r->clocks[1].kind = 5;
  CourtEval_AdvanceContestClock2(1000.0f);
  EXPECT_EQ(g_ends, 2);
}

}  // namespace
}  // namespace contest_queries_test
