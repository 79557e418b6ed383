/*
 * Checks how a pass up the court is rated: how open it is, what defenders in its lane cost and
 * which pass kind it ends with. Small tests fill one evaluation by hand and call a single step,
 * while larger ones place actors on the court and run the whole candidate evaluation on a
 * decision. The longest test rebuilds each option from the separate steps and compares it with
 * what the evaluation stored. Positions must be set before the decision is evaluated, since the
 * expected values depend on where the actors stand.
 */
#include "gameplay/teamai/passes/pass_options.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/anim/services/ai_decisions.h"

#include "tests/gameplay/teamai/passes/move_decision_fixture.h"

namespace pass_options_test {

using move_decision_fixture::MOVE_DECISION_TEST;

class PASS_OPTIONS_TEST : public MOVE_DECISION_TEST {
 protected:
  GAME_ACTOR* v() { return Slot(Home(), 1); }
  GAME_ACTOR* p() { return Slot(Home(), 2); }
  // A home player at neither end of the pass, used to show that a team-mate beyond the target
  // costs the lane nothing.
  GAME_ACTOR* mate() { return Slot(Home(), 3); }
  GAME_ACTOR* opponent() { return Slot(Away(), 1); }
  // A 500 cm pass up the court from V at the origin.
  TEAMAI_OPTION_EVALUATION Lane(float length = 500.0f) {
    TEAMAI_OPTION_EVALUATION e{};
    // Both points lie on the z axis with a fourth component of 1, so an entry's along value can be
    // read directly as a z position.
    e.origin[3] = e.target[3] = 1.0f;
    e.target[2] = length;
    e.distance = length;
    e.reference = v();
    e.player = p();
    return e;
  }
  // The predicted values equal the present ones, so the entry stands for an actor who is not
  // moving relative to the lane. The entry's kind stays 0, and there is no bounds check on the
  // count.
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
  // Clearing the count means the 1 asserted below can only come from the evaluation.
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
  // Here the weight is 1 - 100 / 121.92 = 0.18, which leaves a lane value of about 0.82.
  EXPECT_NEAR(TeamAI_GetOptionLaneValue(&e), 1.0f - (1.0f - 100.0f / 121.92f), 1e-5f);
  // Ignored entries and entries behind the passer count for nothing.
  e = Lane();
  Add(&e, opponent(), 0.0f, 200.0f, 20.0f);
  // This is the same defender who brought the lane to 0 in the first case; kind 2 alone takes him
  // out of the sum.
  e.entries[0].kind = 2;
  Add(&e, opponent(), 0.0f, -50.0f, 20.0f);
  EXPECT_FLOAT_EQ(TeamAI_GetOptionLaneValue(&e), 1.0f);
}

TEST_F(PASS_OPTIONS_TEST, CutPassKindsByLength) {
  struct CASE {
    float length;
    int32_t kind1_path, expected_kind, expected_code;
  };
  // Length and path are both needed for kind 1: 100 cm stays kind 0 although the path is open, and
  // 150 cm stays kind 0 when it is not.
  const CASE cases[] = {{100.0f, 1, 0, 0}, {150.0f, 1, 1, 2}, {150.0f, 0, 0, 0}};
  for (const CASE& c : cases) {
    TEAMAI_OPTION_EVALUATION e = Lane(c.length);
    e.kind1_path = c.kind1_path;
    // The five numbers are cut, special, cutting, fast and no_finish, in the order
    // StepByStepOption passes them.
    TeamAI_ChoosePassKind(&e, 1, 0, 0, 0, 1);
    EXPECT_EQ(e.kind, c.expected_kind) << c.length << " / " << c.kind1_path;
    EXPECT_EQ(e.flight_code, c.expected_code);
  }
  // The option flags go first: 0x8 makes a kind 3 flying as code 4.
  TEAMAI_OPTION_EVALUATION e = Lane(100.0f);
  // The 100 cm length gave kind 0 above, so kind 3 here comes from the flag.
  e.option_flags = 0x8u;
  TeamAI_ChoosePassKind(&e, 1, 0, 0, 0, 1);
  EXPECT_EQ(e.kind, 3);
  EXPECT_EQ(e.flight_code, 4);
}

TEST_F(PASS_OPTIONS_TEST, DefendersNearThePasserEachGetAnOptionUpToSix) {
  Put(v(), 0.0f, 0.0f);
  Put(p(), 0.0f, 500.0f);
  int32_t i = 0;
  // The defenders stand at x = -200, -100, 0, 100 and 200, all 150 cm up the court; the third is
  // exactly on the line of the pass.
  for (GAME_ACTOR* o = Away()->first_player; o; o = Actor_GetNextTeammate(o), ++i)
    Put(o, -200.0f + 100.0f * static_cast<float>(i), 150.0f);
  MOVE_DECISION d = Pass(0.0f, 0.0f, 0.0f, 500.0f);
  CourtEval_EvaluateCandidates(&d, v(), p(), 0u);
  ASSERT_EQ(d.option_count, 6);
  EXPECT_EQ(d.option_index, 0);
  EXPECT_EQ(d.options[0].actor, nullptr);
  // Option 0 has no actor. The other five must name different actors, so no defender takes two of
  // the places.
  for (int32_t k = 1; k < 6; ++k) {
    EXPECT_NE(d.options[k].actor, nullptr);
    for (int32_t j = 1; j < k; ++j) EXPECT_NE(d.options[k].actor, d.options[j].actor);
  }
  EXPECT_LT(d.options[0].lane_value, 1.0f) << "the defenders stand in the lane";
  EXPECT_LT(d.options[0].target_cover, 1.0f);
  // The first call wrote its options into d, so a new decision is built. The defenders have not
  // moved, which leaves the flag as the cause of the lower count.
  d = Pass(0.0f, 0.0f, 0.0f, 500.0f);
  CourtEval_EvaluateCandidates(&d, v(), p(), 0x20000u);
  EXPECT_EQ(d.option_count, 1) << "flag 0x20000: the plain option only";
}

// One option built from the public steps alone, every pass's interceptions
// found afresh: what the option builder's shared build must equal.
MOVE_OPTION StepByStepOption(const MOVE_DECISION& s, GAME_ACTOR* v, GAME_ACTOR* p, GAME_ACTOR* o, GAME_ACTOR* side,
                             uint32_t f) {
  TEAMAI_OPTION_EVALUATION e{};
  for (int32_t i = 0; i < 4; ++i) {
    e.origin[i] = s.predicted_point[i];
    e.target[i] = s.target_point[i];
  }
  // Length on the floor only: the height component, index 1, is left out.
  e.distance = std::hypot(e.target[0] - e.origin[0], e.target[2] - e.origin[2]);
  e.option_flags = f;
  e.reference = v;
  e.player = p;
  e.option_actor = o;
  e.side_defender = side;
  // The fast-break lane wins when both flags are set.
  e.kind = (s.flags & SITUATION_FLAG_FAST_BREAK_LANE) ? 2 : (s.flags & SITUATION_FLAG_STATE_4C) ? 1 : 0;
  e.kind1_path = TeamAI_TestKind1Path(&e);
  const int32_t cut = (s.flags & SITUATION_FLAG_CUT_OPEN) || (s.flags2 & SITUATION_FLAG2_DENIED) ? 1 : 0;
  const int32_t special = (s.flags & SITUATION_FLAG_SPECIAL_PLAY) ? 1 : 0;
  const int32_t cutting = TeamAI_IsReceiverCutting(&e);
  const int32_t fast = (s.flags & SITUATION_FLAG_FAST_BREAK_LANE) ? 1 : 0;
  const int32_t no_finish = TeamAI_IsCloseFinishOption(&s, &e) ? 0 : 1;
  // The entries are built once, before the loop; only the steps that can change with the pass kind
  // are repeated.
  TeamAI_BuildOptionEntries(&e);
  // Repeats until a round ends with the kind it began with, so the interceptions found belong to
  // the kind kept. Six rounds are the limit should the kind keep changing.
  for (int32_t pass = 0; pass < 6; ++pass) {
    const int32_t before = e.kind;
    TeamAI_SetUpOptionFlight(&s, &e);
    TeamAI_FindOptionInterceptions(&e);
    TeamAI_ChooseLeadSide(&e, s.situation_kind, s.target_set);
    TeamAI_ChoosePassKind(&e, cut, special, cutting, fast, no_finish);
    if (e.kind == before) break;
  }
  MOVE_OPTION opt{};
  opt.actor = o;
  opt.pass_kind = e.kind;
  opt.lead_side = e.lead_side;
  opt.flight_code = e.flight_code;
  opt.openness = TeamAI_GetOptionOpenness(&e, cut);
  opt.long_lead = e.long_lead;
  opt.lane_value = TeamAI_GetOptionLaneValue(&e);
  // This takes the situation and V, not the evaluation, so it does not follow from the option's
  // own flight or kind.
  opt.target_cover = TeamAI_GetOptionTargetCover(&s, v);
  return opt;
}

TEST_F(PASS_OPTIONS_TEST, SharedBuildEqualsEachOptionBuiltAlone) {
  // Five defenders round V, running at different speeds and headings, so
  // that every option sees other interceptions and the kinds may change.
  struct CASE {
    float target_x, target_z, speed;
  };
  // The first case has speed 0, so everybody stands still; the others add motion and move the
  // target to either side.
  const CASE cases[] = {{0.0f, 500.0f, 0.0f}, {150.0f, 420.0f, 200.0f}, {-250.0f, 700.0f, 450.0f}, {60.0f, 260.0f, 600.0f}};
  for (const CASE& c : cases) {
    Put(v(), 0.0f, 0.0f);
    Put(p(), c.target_x, c.target_z);
    Move(p(), c.speed, 0.5f * c.speed);
    int32_t i = 0;
    for (GAME_ACTOR* o = Away()->first_player; o; o = Actor_GetNextTeammate(o), ++i) {
      Put(o, -200.0f + 100.0f * static_cast<float>(i), 120.0f + 40.0f * static_cast<float>(i % 2));
      // With speed 200 the fourth defender (i = 3) gets 200 x -1 x 0.4 = -80 across and 200 x (0.9
      // - 0.5) = 80 along.
      Move(o, c.speed * static_cast<float>(2 - i) * 0.4f, c.speed * (static_cast<float>(i) * 0.3f - 0.5f));
    }
    MOVE_DECISION d = Pass(0.0f, 0.0f, c.target_x, c.target_z);
    // Kept because the evaluation writes into d, while the rebuilt options must start from the
    // same input.
    const MOVE_DECISION before = d;
    CourtEval_EvaluateCandidates(&d, v(), p(), 0u);
    ASSERT_EQ(d.option_count, 6) << c.target_x;
    GAME_ACTOR* side = TeamAI_FindSideDefender(v(), &d, p());
    MOVE_DECISION s = before;
    // flags2 is taken from after the evaluation, since StepByStepOption reads the denied bit there
    // to decide whether the pass is a cut.
    s.flags2 = d.flags2;
    for (int32_t k = 0; k < d.option_count; ++k) {
      // The plain option is built with no flags and a null actor, each defender's option with
      // 0x100.
      const MOVE_OPTION want = StepByStepOption(s, v(), p(), d.options[k].actor, side, k == 0 ? 0u : 0x100u);
      const MOVE_OPTION& got = d.options[k];
      EXPECT_EQ(got.pass_kind, want.pass_kind) << c.target_x << " option " << k;
      EXPECT_EQ(got.lead_side, want.lead_side) << c.target_x << " option " << k;
      EXPECT_EQ(got.flight_code, want.flight_code) << c.target_x << " option " << k;
      EXPECT_EQ(got.long_lead, want.long_lead) << c.target_x << " option " << k;
      // Bit for bit: the shared build is the same arithmetic.
      EXPECT_EQ(got.openness, want.openness) << c.target_x << " option " << k;
      EXPECT_EQ(got.lane_value, want.lane_value) << c.target_x << " option " << k;
      EXPECT_EQ(got.target_cover, want.target_cover) << c.target_x << " option " << k;
    }
  }
}

TEST_F(PASS_OPTIONS_TEST, TimeToGetGoingAndReleaseDelayTables) {
  GAME_ACTOR* a = opponent();
  Put(a, 0.0f, 0.0f);
  a->physics->facing = 0;
  const float from[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const float ahead[4] = {0.0f, 0.0f, 100.0f, 1.0f}, behind[4] = {0.0f, 0.0f, -100.0f, 1.0f};
  // Starting at -1 shows that the call really writes its results, as 0 is a valid answer.
  float speed = -1.0f, angle = -1.0f;
  EXPECT_FLOAT_EQ(TeamAI_GetTimeToGetGoing(a, from, ahead, &speed, &angle), 0.0f);
  EXPECT_EQ(speed, 0.0f) << "standing: the first row";
  // The speed output may be null. Facing 0 looks along +z, so this point is straight behind, at
  // 180 degrees.
  EXPECT_NEAR(TeamAI_GetTimeToGetGoing(a, from, behind, nullptr, &angle), 0.4f, 1e-4f);
  EXPECT_NEAR(angle, 180.0f, 0.01f);
  const float near_point[4] = {0.0f, 0.0f, 300.0f, 1.0f}, far_behind[4] = {0.0f, 0.0f, -800.0f, 1.0f};
  EXPECT_NEAR(TeamAI_GetPassReleaseDelay(a, near_point), 0.35f, 1e-4f);
  EXPECT_NEAR(TeamAI_GetPassReleaseDelay(a, far_behind), 0.7f, 1e-4f);
}

}  // namespace pass_options_test
