#include "gameplay/teamai/pass_options.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/anim/services/ai_decisions.h"

#include "tests/gameplay/teamai/move_decision_fixture.h"

namespace pass_options_test {

using move_decision_fixture::MOVE_DECISION_TEST;

class PASS_OPTIONS_TEST : public MOVE_DECISION_TEST {
 protected:
  GAME_ACTOR* v() { return Slot(Home(), 1); }
  GAME_ACTOR* p() { return Slot(Home(), 2); }
  GAME_ACTOR* mate() { return Slot(Home(), 3); }
  GAME_ACTOR* opponent() { return Slot(Away(), 1); }
  // A 500 cm pass up the court from V at the origin.
  TEAMAI_OPTION_EVALUATION Lane(float length = 500.0f) {
    TEAMAI_OPTION_EVALUATION e{};
    e.origin[3] = e.target[3] = 1.0f;
    e.target[2] = length;
    e.distance = length;
    e.reference = v();
    e.player = p();
    return e;
  }
  static void Add(TEAMAI_OPTION_EVALUATION* e, GAME_ACTOR* a, float lateral, float along, float distance) {
    TEAMAI_OPTION_ENTRY& n = e->entries[e->count++];
    n = TEAMAI_OPTION_ENTRY{};
    n.actor = a;
    n.lateral = n.predicted_lateral = lateral;
    n.along = n.predicted_along = along;
    n.distance = n.predicted_distance = distance;
    n.counted = 1;
  }
};

TEST_F(PASS_OPTIONS_TEST, NobodyNearIsFullyOpen) {
  Put(v(), 0.0f, 0.0f);
  Put(p(), 0.0f, 500.0f);
  MOVE_DECISION d = Pass(0.0f, 0.0f, 0.0f, 500.0f);
  d.option_count = 0;
  CourtEval_EvaluateCandidates(&d, v(), p(), 0u);
  ASSERT_EQ(d.option_count, 1) << "nobody near V: the plain option only";
  const MOVE_OPTION& o = d.options[0];
  EXPECT_FLOAT_EQ(o.openness, 1.0f);
  EXPECT_FLOAT_EQ(o.lane_value, 1.0f);
  EXPECT_FLOAT_EQ(o.target_cover, 1.0f);
  EXPECT_EQ(o.actor, nullptr);
}

TEST_F(PASS_OPTIONS_TEST, LaneValueOfDefendersOnAndBeyondTheLine) {
  // On the line 200 cm along, reaching the ball within 20 cm: -1.
  TEAMAI_OPTION_EVALUATION e = Lane();
  Add(&e, opponent(), 0.0f, 200.0f, 20.0f);
  EXPECT_NEAR(TeamAI_GetOptionLaneValue(&e), 0.0f, 1e-5f);
  // 100 cm behind the target: a team-mate is not counted, an opponent is,
  // weighted by 1 - 100 / 121.92.
  e = Lane();
  Add(&e, mate(), 0.0f, 600.0f, 200.0f);
  EXPECT_FLOAT_EQ(TeamAI_GetOptionLaneValue(&e), 1.0f);
  e = Lane();
  Add(&e, opponent(), 0.0f, 600.0f, 200.0f);
  EXPECT_NEAR(TeamAI_GetOptionLaneValue(&e), 1.0f - (1.0f - 100.0f / 121.92f), 1e-5f);
  // Ignored entries and entries behind the passer count for nothing.
  e = Lane();
  Add(&e, opponent(), 0.0f, 200.0f, 20.0f);
  e.entries[0].kind = 2;
  Add(&e, opponent(), 0.0f, -50.0f, 20.0f);
  EXPECT_FLOAT_EQ(TeamAI_GetOptionLaneValue(&e), 1.0f);
}

TEST_F(PASS_OPTIONS_TEST, CutPassKindsByLength) {
  struct CASE {
    float length;
    int32_t kind1_path, expected_kind, expected_code;
  };
  const CASE cases[] = {{100.0f, 1, 0, 0}, {150.0f, 1, 1, 2}, {150.0f, 0, 0, 0}};
  for (const CASE& c : cases) {
    TEAMAI_OPTION_EVALUATION e = Lane(c.length);
    e.kind1_path = c.kind1_path;
    TeamAI_ChoosePassKind(&e, 1, 0, 0, 0, 1);
    EXPECT_EQ(e.kind, c.expected_kind) << c.length << " / " << c.kind1_path;
    EXPECT_EQ(e.flight_code, c.expected_code);
  }
  // The option flags go first: 0x8 makes a kind 3 flying as code 4.
  TEAMAI_OPTION_EVALUATION e = Lane(100.0f);
  e.option_flags = 0x8u;
  TeamAI_ChoosePassKind(&e, 1, 0, 0, 0, 1);
  EXPECT_EQ(e.kind, 3);
  EXPECT_EQ(e.flight_code, 4);
}

TEST_F(PASS_OPTIONS_TEST, DefendersNearThePasserEachGetAnOptionUpToSix) {
  Put(v(), 0.0f, 0.0f);
  Put(p(), 0.0f, 500.0f);
  int32_t i = 0;
  for (GAME_ACTOR* o = Away()->first_player; o; o = Actor_GetNextTeammate(o), ++i)
    Put(o, -200.0f + 100.0f * static_cast<float>(i), 150.0f);
  MOVE_DECISION d = Pass(0.0f, 0.0f, 0.0f, 500.0f);
  CourtEval_EvaluateCandidates(&d, v(), p(), 0u);
  ASSERT_EQ(d.option_count, 6);
  EXPECT_EQ(d.option_index, 0);
  EXPECT_EQ(d.options[0].actor, nullptr);
  for (int32_t k = 1; k < 6; ++k) {
    EXPECT_NE(d.options[k].actor, nullptr);
    for (int32_t j = 1; j < k; ++j) EXPECT_NE(d.options[k].actor, d.options[j].actor);
  }
  EXPECT_LT(d.options[0].lane_value, 1.0f) << "the defenders stand in the lane";
  EXPECT_LT(d.options[0].target_cover, 1.0f);
  d = Pass(0.0f, 0.0f, 0.0f, 500.0f);
  CourtEval_EvaluateCandidates(&d, v(), p(), 0x20000u);
  EXPECT_EQ(d.option_count, 1) << "flag 0x20000: the plain option only";
}

TEST_F(PASS_OPTIONS_TEST, TimeToGetGoingAndReleaseDelayTables) {
  GAME_ACTOR* a = opponent();
  Put(a, 0.0f, 0.0f);
  a->physics->facing = 0;
  const float from[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const float ahead[4] = {0.0f, 0.0f, 100.0f, 1.0f}, behind[4] = {0.0f, 0.0f, -100.0f, 1.0f};
  float speed = -1.0f, angle = -1.0f;
  EXPECT_FLOAT_EQ(TeamAI_GetTimeToGetGoing(a, from, ahead, &speed, &angle), 0.0f);
  EXPECT_EQ(speed, 0.0f) << "standing: the first row";
  EXPECT_NEAR(TeamAI_GetTimeToGetGoing(a, from, behind, nullptr, &angle), 0.4f, 1e-4f);
  EXPECT_NEAR(angle, 180.0f, 0.01f);
  const float near_point[4] = {0.0f, 0.0f, 300.0f, 1.0f}, far_behind[4] = {0.0f, 0.0f, -800.0f, 1.0f};
  EXPECT_NEAR(TeamAI_GetPassReleaseDelay(a, near_point), 0.35f, 1e-4f);
  EXPECT_NEAR(TeamAI_GetPassReleaseDelay(a, far_behind), 0.7f, 1e-4f);
}

}  // namespace pass_options_test
