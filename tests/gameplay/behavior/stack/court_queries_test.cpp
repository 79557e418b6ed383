#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace court_queries_test {

using match_fixture::MATCH_TEST;

class COURT_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) Place(p, 700.0f, 1300.0f);
  }
  void TearDown() override {
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    MATCH_TEST::TearDown();
  }
};

TEST_F(COURT_TEST, TheBallHandler) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* h1 = Slot(Home(), 1);
  GAME_ACTOR* h2 = Slot(Home(), 2);
  GAME_ACTOR* a1 = Slot(Away(), 1);
  struct CASE {
    const char* name;
    GAME_ACTOR* holder;
    int32_t state;
    GAME_ACTOR* passer;
    GAME_ACTOR* receiver;
    GAME_ACTOR* handler;
  };
  const CASE cases[] = {
      {"a player holds it", h1, 1, nullptr, nullptr, h1},
      {"a referee holds it", Actor_GetKindHead(ACTOR_KIND_REFEREE), 1, nullptr, nullptr, nullptr},
      {"a pass between team-mates", nullptr, 5, h1, h2, h2},
      {"a pass between opponents", nullptr, 5, h1, a1, nullptr},
      {"a loose ball", nullptr, 7, h1, h2, nullptr},
  };
  for (const CASE& c : cases) {
    Ball_SetHolder(ball, c.holder);
    ball->state = c.state;
    ball->last_holder = c.passer;
    ball->receiver = c.receiver;
    EXPECT_EQ(Actor_GetBallHandler(), c.handler) << c.name;
  }
  Ball_SetHolder(ball, nullptr);
  ball->last_holder = ball->receiver = nullptr;
}

TEST_F(COURT_TEST, CourtBoundsAndLines) {
  GAME_ACTOR* p = Slot(Home(), 3);
  struct CASE {
    float x, z, margin;
    int32_t outside;
  };
  for (const CASE& c : {CASE{700, 0, 0, 0}, CASE{770, 0, 0, 1}, CASE{770, 0, 10, 0}, CASE{700, 1400, -50, 1},
                        CASE{0, 1440, 0, 1}}) {
    Place(p, c.x, c.z);
    EXPECT_EQ(Actor_IsOutsideCourt(p, c.margin), c.outside) << c.x << " " << c.z << " " << c.margin;
  }
  struct LINE {
    float x, z;
    int32_t angle;
    int32_t result;
  };
  for (const LINE& l : {LINE{700, 1400, 0x8000, 1}, LINE{0, 0, 0, 0}, LINE{700, 0, 0x4000, 1}, LINE{700, 0, -0x4000, 0},
                        LINE{0, -1400, -0x8000, 1}, LINE{0, -1400, 0, 0}}) {
    Place(p, l.x, l.z);
    EXPECT_EQ(Behavior_IsNearLineFacingOut(p, l.angle), l.result) << l.x << " " << l.z << " " << l.angle;
  }
}

TEST_F(COURT_TEST, NearestTeamMateAndLaneClearance) {
  GAME_ACTOR* p = Slot(Home(), 1);
  GAME_ACTOR* q = Slot(Home(), 2);
  Place(p, 0.0f, 0.0f);
  Place(q, 100.0f, 0.0f);
  EXPECT_EQ(Behavior_GetNearestTeammate(p, 0), q);
  Ball_SetHolder(Ball_GetCurrentBall(), q);
  EXPECT_NE(Behavior_GetNearestTeammate(p, 1), q) << "the holder is skipped";
  Ball_SetHolder(Ball_GetCurrentBall(), p);
  EXPECT_EQ(Behavior_GetNearestTeammate(p, 0), nullptr) << "the holder himself";
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);

  const float from[4] = {-300.0f, 0.0f, -500.0f, 1.0f};
  const float to[4] = {300.0f, 0.0f, -500.0f, 1.0f};
  EXPECT_FLOAT_EQ(Behavior_GetLaneClearance(from, to, p, 100.0f, 0.3f, 0), 1.0f) << "nobody near";
  GAME_ACTOR* d = Slot(Away(), 1);
  Place(d, 0.0f, -500.0f);
  EXPECT_LT(Behavior_GetLaneClearance(from, to, p, 100.0f, 0.3f, 0), 0.1f) << "an opponent in the lane";
  EXPECT_FLOAT_EQ(Behavior_GetLaneClearance(from, to, p, 100.0f, 0.3f, 1), 1.0f) << "he is not in the air";
}

TEST_F(MATCH_TEST, ATeamOfOneHasNoNearestTeamMate) {
  match_fixture::MATCH_COUNTS counts;
  counts.home_court = 1;
  Start(counts);
  EXPECT_EQ(Behavior_GetNearestTeammate(Home()->first_player, 0), nullptr);
}

TEST_F(COURT_TEST, TimeToAct) {
  RULES_STATE* r = Rules_GetState();
  GAME_ACTOR* p = Slot(Home(), 2);
  struct CASE {
    float t0, slot, game, shot, length;
    int32_t rule;
    float act, plain;
  };
  const CASE cases[] = {
      {100, 100, 50, 10, 24, 0, 24, 24},  // no shot-clock rule: the length
      {100, 100, 50, 10, 24, 1, 10, 10},  // under the rule: the shot clock
      {100, 100, 50, 30, 24, 1, 24, 24},  // a shot clock above the length is not taken
      {100, 3, 50, 10, 24, 1, 4, 3},      // the slot's timer, plus one for the first
      {2, 3, 50, 10, 24, 1, 2, 2},        // timer 0
      {100, 100, 1.5f, 10, 24, 1, 1.5f, 1.5f},
  };
  for (const CASE& c : cases) {
    Rules_GetLaneClock(0)->value = c.t0;
    Rules_GetLaneClock(2)->value = c.slot;
    r->game_clock.value = c.game;
    r->shot_clock.value = c.shot;
    r->shot_clock_length = c.length;
    r->shot_clock_rule = c.rule;
    EXPECT_FLOAT_EQ(Behavior_GetTimeToAct(p), c.act) << c.slot << " " << c.rule;
    EXPECT_FLOAT_EQ(Behavior_GetPlainTimeToAct(p), c.plain) << c.slot << " " << c.rule;
  }
}

TEST(CourtQueries, PointsAheadAndBehind) {
  const float ahead[4] = {0.0f, 0.0f, 50.0f, 1.0f};
  const float behind[4] = {0.0f, 0.0f, -50.0f, 1.0f};
  const float along_z[4] = {0.0f, 0.0f, 1.0f, 0.0f};
  const float none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  EXPECT_EQ(Behavior_IsPointAheadWithin(ahead, along_z, 100.0f, 10.0f), 1);
  EXPECT_EQ(Behavior_IsPointAheadWithin(behind, along_z, 100.0f, 10.0f), 0);
  EXPECT_EQ(Behavior_IsPointAheadWithin(behind, along_z, 100.0f, 60.0f), 1) << "within the slack";
  EXPECT_EQ(Behavior_IsPointAheadWithin(behind, none, 100.0f, 0.0f), 1) << "no direction";
  EXPECT_EQ(Behavior_IsPointAheadWithin(ahead, none, 40.0f, 0.0f), 0) << "out of reach";
  const float origin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_EQ(Behavior_IsPointBehind(behind, origin, along_z), 1);
  EXPECT_EQ(Behavior_IsPointBehind(ahead, origin, along_z), 0);
}

TEST_F(COURT_TEST, FoulLineSpotsFollowTheRestartTeam) {
  RULES_STATE* r = Rules_GetState();
  float out[4];
  r->restart_actor = Slot(Away(), 1);
  Behavior_GetFoulLineSpot(out);
  EXPECT_FLOAT_EQ(out[2], -426.72f) << "the away team attacks -z";
  Behavior_GetFoulLineFarSpot(out);
  EXPECT_FLOAT_EQ(out[2], -609.6f);
  r->restart_actor = nullptr;
  Behavior_GetFoulLineSpot(out);
  EXPECT_FLOAT_EQ(out[2], 426.72f);
  EXPECT_FLOAT_EQ(out[3], 1.0f);
}

}  // namespace court_queries_test
