#include "gameplay/courteval/offence/situation_flags.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/multianim/passes/pass_seams.h"
#include "league/game_mode/settings/game_settings.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "tests/gameplay/teamai/passes/move_decision_fixture.h"

namespace situation_flags_test {

using move_decision_fixture::MOVE_DECISION_TEST;

constexpr float kBasket = 1274.445f;

TEST(SITUATION_FLAGS, ThreeRangeByDistanceAndCorner) {
  struct CASE {
    float x, z;
    int32_t expected;
  };
  const CASE cases[] = {
      {0.0f, kBasket - 693.42f, 0},          // exactly 693.42 cm out: two-range
      {0.0f, kBasket - 694.42f, 1},          // 1 cm farther
      {650.0f, 1100.0f, 1},                  // the corner
      {630.0f, 1100.0f, 0},                  // inside the corner line
      {0.0f, -kBasket + 100.0f, 1},          // far from the attacked basket
  };
  // The points are written for the attacked basket at +z; whichever basket
  // the rules' offence attacks now, they are carried onto its half.
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const float d = basket[2] < 0.0f ? -1.0f : 1.0f;
  for (const CASE& c : cases) {
    const float p[4] = {c.x, 0.0f, c.z * d, 1.0f};
    EXPECT_EQ(CourtEval_IsAtThreeRange(p), c.expected) << c.x << ", " << c.z;
  }
}

class SITUATION_FLAGS_TEST : public MOVE_DECISION_TEST {
 protected:
  void TearDown() override {
    CourtEval_ResetTeamControls();
    MOVE_DECISION_TEST::TearDown();
  }
  GAME_ACTOR* p() { return Slot(Home(), 1); }
  GAME_ACTOR* v() { return Slot(Home(), 2); }
  GAME_ACTOR* d() { return Slot(Away(), 1); }
};

TEST_F(SITUATION_FLAGS_TEST, PointBehindAndLaneFree) {
  Put(p(), 0.0f, 600.0f);
  struct BEHIND {
    float x, z;
    int32_t expected;
  };
  const BEHIND behind[] = {
      {20.0f, 600.0f, 1},          // within 30.48 cm of P
      {0.0f, kBasket - 100.0f, 1},  // within 106.68 cm of the basket
      {0.0f, 900.0f, 1},           // the basket beyond the point
      {0.0f, 300.0f, 0},           // the point behind P, away from the basket
  };
  for (const BEHIND& c : behind) {
    const float q[4] = {c.x, 0.0f, c.z, 1.0f};
    EXPECT_EQ(CourtEval_IsPointBehindPlayer(p(), q), c.expected) << c.x << ", " << c.z;
  }
  // The strip from (0, 600) toward the basket, 121.92 either side.
  const float from[4] = {0.0f, 0.0f, 600.0f, 1.0f};
  struct LANE {
    float x, z, vx, vz;
    int32_t expected;
  };
  const LANE lane[] = {
      {0.0f, 900.0f, 0.0f, 0.0f, 0},     // in the strip
      {200.0f, 900.0f, 0.0f, 0.0f, 1},   // beside it
      {400.0f, 900.0f, -1000.0f, 0.0f, 0},  // stepping in within 0.3 s
      {0.0f, 500.0f, 0.0f, 0.0f, 1},     // behind the start
  };
  for (const LANE& c : lane) {
    Put(d(), c.x, c.z);
    Move(d(), c.vx, c.vz);
    EXPECT_EQ(CourtEval_IsLaneFree(from, 500.0f, 121.92f), c.expected) << c.x << ", " << c.z;
  }
}

TEST_F(SITUATION_FLAGS_TEST, SituationKindSetUps) {
  struct CASE {
    const char* name;
    int32_t state, planted;
    uint32_t state_flags;
    float pz, vx, vz, speed;
    int32_t expected;
  };
  const CASE cases[] = {
      {"an inbound", GAME_STATE_DEAD_BALL, 0, 0x20u, 400.0f, 100.0f, 500.0f, 300.0f, 0},
      {"standing deep in the back court", GAME_STATE_LIVE, 1, 0u, -400.0f, 200.0f, -500.0f, 0.0f, 1},
      {"standing in the front court", GAME_STATE_LIVE, 1, 0u, 400.0f, 200.0f, 500.0f, 0.0f, 0},
      {"moving near V", GAME_STATE_LIVE, 0, 0x20u, 400.0f, 100.0f, 500.0f, 300.0f, 2},
      {"moving far from V in the back court", GAME_STATE_LIVE, 0, 0x20u, -400.0f, 0.0f, 600.0f, 300.0f, 3},
      {"running far from V in the back court", GAME_STATE_LIVE, 0, 0x20u, -400.0f, 0.0f, 600.0f, 600.0f, 4},
      {"moving without the move flags", GAME_STATE_LIVE, 0, 0u, -400.0f, 0.0f, 600.0f, 300.0f, 0},
  };
  for (const CASE& c : cases) {
    GameType_SetState(c.state);
    Put(p(), 0.0f, c.pz);
    Move(p(), 0.0f, c.speed);
    Put(v(), c.vx, c.vz);
    ANIM_STATE* st = p()->anim_state;
    st->speed = c.planted ? 0.0f : 1.0f;
    st->stand_still_time = c.planted ? 1.0f : 0.0f;
    const uint32_t saved = st->state_flags;
    st->state_flags = (saved & ~0x20u) | c.state_flags;
    EXPECT_EQ(CourtEval_GetSituationKind(v(), p()), c.expected) << c.name;
    st->state_flags = saved;
  }
  GameType_SetState(GAME_STATE_LIVE);
}

TEST_F(SITUATION_FLAGS_TEST, FinishLaneSetUps) {
  struct CASE {
    const char* name;
    float vx, vz;
    int32_t target_set;
    float defender_z;
    int32_t approach, lane;
  };
  const CASE cases[] = {
      {"a run at the basket with the lane clear", 0.0f, 300.0f, 1, -1400.0f, 1, 1},
      {"a defender in the lane", 0.0f, 300.0f, 1, 1150.0f, 1, 0},
      {"no target", 0.0f, 300.0f, 0, -1400.0f, 0, 0},
      {"running across", 300.0f, 0.0f, 1, -1400.0f, 0, 0},
  };
  for (const CASE& c : cases) {
    Put(p(), 0.0f, 900.0f);
    Move(p(), c.vx, c.vz);
    Put(d(), 0.0f, c.defender_z);
    MOVE_DECISION s{};
    s.target_set = c.target_set;
    s.target_point[2] = 1100.0f;
    s.target_point[3] = 1.0f;
    EXPECT_EQ(CourtEval_IsFinishApproachOpen(&s, p()), c.approach) << c.name;
    EXPECT_EQ(CourtEval_IsFinishLaneOpen(&s, p()), c.lane) << c.name;
  }
}

TEST_F(SITUATION_FLAGS_TEST, BackingOutCutAndStillTests) {
  struct BACKING {
    float vz;
    int32_t drill_half_court, expected;
  };
  const BACKING backing[] = {{-150.0f, 0, 1}, {-80.0f, 0, 0}, {150.0f, 0, 0}, {0.0f, 1, 1}};
  Put(p(), 0.0f, 600.0f);
  for (const BACKING& c : backing) {
    Move(p(), 0.0f, c.vz);
    if (c.drill_half_court) {
      GameMode_SetOverrideEnabled(1);
      CourtEval_SetDrillFlags(DRILL_FLAG_HALF_COURT);
    }
    EXPECT_EQ(CourtEval_IsBackingOut(p(), v()), c.expected) << c.vz;
    CourtEval_ClearDrillFlags(DRILL_FLAG_HALF_COURT);
    GameMode_SetOverrideEnabled(0);
  }
  Move(p(), 0.0f, 0.0f);
  // The cut needs the AI flag bit 4, V far away and P deep on a wing.
  struct CUT {
    float px, pz, vx, vz;
    int32_t expected;
  };
  const CUT cut[] = {
      {250.0f, 900.0f, 100.0f, 200.0f, 1},
      {250.0f, 800.0f, 100.0f, 200.0f, 0},   // not deep enough
      {250.0f, 900.0f, -200.0f, 200.0f, 0},  // V wide on the other side
      {400.0f, 900.0f, 100.0f, 200.0f, 0},   // off the wing band
  };
  static COLLISION_BODY body{};
  COLLISION_BODY* saved = p()->body;
  p()->body = &body;
  body.flags = 0x10u;
  for (const CUT& c : cut) {
    Put(p(), c.px, c.pz);
    Put(v(), c.vx, c.vz);
    EXPECT_EQ(CourtEval_IsCutOpen(p(), v()), c.expected) << c.px << ", " << c.pz << " / " << c.vx;
  }
  body.flags = 0u;
  EXPECT_EQ(CourtEval_IsCutOpen(p(), v()), 0) << "without AI flag bit 4";
  p()->body = saved;
  // Both deep in the back court with nobody pressing: still.
  Put(p(), 0.0f, -400.0f);
  Put(v(), 200.0f, -500.0f);
  EXPECT_EQ(CourtEval_IsSituationStill(v(), p()), 1);
  Put(v(), 200.0f, -100.0f);
  EXPECT_EQ(CourtEval_IsSituationStill(v(), p()), 0);
}

TEST_F(SITUATION_FLAGS_TEST, SpecialPlayAddsItsRequestFlagAndAKindOneDenySetsVariantEight) {
  Put(p(), 0.0f, 400.0f);
  Put(v(), 200.0f, 200.0f);
  MOVE_DECISION s{};
  CourtEval_BuildSituationFlags(&s, v(), p(), SITUATION_REQUEST_SPECIAL_PLAY);
  EXPECT_TRUE(s.flags & SITUATION_FLAG_SPECIAL_PLAY);
  EXPECT_TRUE(s.request_flags & SITUATION_REQUEST_SPECIAL_ADDED);
  EXPECT_NEAR(s.predicted_point[2], -1524.0f, 0.01f) << "the special play's far end";
  // A deny of kind 1 (a category-0x4b state whose row gives direction 1).
  static const ANIM_STATE_DESC deny_state = {0x4b000000u};
  static const ANIM_SITUATION_ROW row = {1, 0, 0, 1, nullptr};
  p()->anim_state->desc = &deny_state;
  p()->anim_state->situation_row = &row;
  MULTIANIM_PASS_SEAMS seams{};
  seams.MultiAnim_TestDeny = [](GAME_ACTOR*, float* value) {
    *value = 0.75f;
    return 1;
  };
  MultiAnim_SetPassSeams(&seams);
  s = MOVE_DECISION{};
  CourtEval_BuildSituationFlags(&s, v(), p(), 0x5u);
  EXPECT_TRUE(s.flags2 & SITUATION_FLAG2_DENIED);
  EXPECT_FLOAT_EQ(s.deny_value, 0.75f);
  EXPECT_EQ(s.request_flags & 0xfu, 8u) << "the low three bits become the variant 8";
  p()->anim_state->situation_row = nullptr;
  p()->anim_state->desc = &ANIM_STATE_MOVE;
}

TEST_F(SITUATION_FLAGS_TEST, NoReverseUnderAFullCourtScheme) {
  // P standing in his back court in live play: the reverse heading is the
  // attack direction's.
  Put(p(), 0.0f, -300.0f);
  Put(v(), 0.0f, -600.0f);
  MOVE_DECISION s{};
  CourtEval_BuildSituationFlags(&s, v(), p(), 0u);
  EXPECT_TRUE(s.flags2 & SITUATION_FLAG2_REVERSE);
  EXPECT_EQ(s.reverse_heading, 0);
  CourtEval_ChangeControlState(Away(), 12, 0, 0);
  ASSERT_TRUE(CourtEval_CurrentFlags() & CONTROL_STATE_FLAG_FULL_COURT);
  s = MOVE_DECISION{};
  CourtEval_BuildSituationFlags(&s, v(), p(), 0u);
  EXPECT_FALSE(s.flags2 & SITUATION_FLAG2_REVERSE);
}

// The measures the aggressive-option and pull-up tests read, set per case.
struct MEASURES {
  float threshold = 0.0f, aggression = 0.0f;
  int32_t hot = 0;
};
MEASURES g_measures;

class SITUATION_GATES_TEST : public SITUATION_FLAGS_TEST {
 protected:
  void SetUp() override {
    SITUATION_FLAGS_TEST::SetUp();
    g_measures = MEASURES{};
    TEAMAI_MOVE_SEAMS seams{};
    seams.Player_GetThresholdMeasure = [](const GAME_ACTOR*) { return g_measures.threshold; };
    seams.Player_GetAggressionMeasure = [](const GAME_ACTOR*) { return g_measures.aggression; };
    seams.Rules_IsHotSpot = [](const GAME_ACTOR*) { return g_measures.hot; };
    TeamAI_SetMoveSeams(&seams);
    RULES_STATE* r = Rules_GetState();
    saved_clocks_[0] = r->shot_clock.value, saved_clocks_[1] = r->game_clock.value;
    r->shot_clock.value = 20.0f;
    r->game_clock.value = 300.0f;
    saved_game_flags_[0] = Player_IsGameStarting(), saved_game_flags_[1] = Player_IsGameStarted();
    Player_SetGameFlags(0, 1);  // the game's own ratings, set per case
  }
  void TearDown() override {
    Rules_GetState()->shot_clock.value = saved_clocks_[0];
    Rules_GetState()->game_clock.value = saved_clocks_[1];
    GameMode_SetPlayType(0);
    Player_SetGameFlags(saved_game_flags_[0], saved_game_flags_[1]);
    SITUATION_FLAGS_TEST::TearDown();
  }
  void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
  // P at the point facing the attacked basket.
  void FaceBasketFrom(float x, float z) {
    Put(p(), x, z);
    p()->physics->facing = static_cast<int32_t>(Util_Atan2Angle16(0.0f - x, kBasket - z));
  }
  float saved_clocks_[2] = {};
  int32_t saved_game_flags_[2] = {};
};

TEST_F(SITUATION_GATES_TEST, AggressiveOptionSetUps) {
  struct CASE {
    const char* name;
    int32_t play_type;
    float pz;
    int32_t slot_value;
    uint32_t flags;
    float threshold, aggression;
    int32_t expected;
  };
  const CASE cases[] = {
      {"play type 6 needs no slot value or draw", 6, 600.0f, 0, 0u, 50.0f, 0.0f, 1},
      {"P in his back court", 6, -300.0f, 60, 0x10000u, 0.0f, 1.0f, 0},
      {"a slot value below the threshold", 0, 600.0f, 40, 0x10000u, 50.0f, 1.0f, 0},
      {"none of the bits 0x10000..0x40000", 0, 600.0f, 60, 0x80000u, 50.0f, 1.0f, 0},
      {"a sure draw", 0, 600.0f, 60, 0x40000u, 50.0f, 1.0f, 1},
      {"no chance", 0, 600.0f, 60, 0x20000u, 50.0f, 0.0f, 0},
  };
  Put(v(), 200.0f, 500.0f);
  for (const CASE& c : cases) {
    GameMode_SetPlayType(c.play_type);
    Put(p(), 0.0f, c.pz);
    g_measures.threshold = c.threshold;
    g_measures.aggression = c.aggression;
    MOVE_DECISION s{};
    s.slot_value = c.slot_value;
    s.flags = c.flags;
    EXPECT_EQ(CourtEval_IsAggressiveOption(&s, p(), v()), c.expected) << c.name;
  }
}

TEST_F(SITUATION_GATES_TEST, TeammateConeSetUps) {
  struct CASE {
    const char* name;
    float mx, mz;
    int32_t kind, left_handed, passing;
    uint32_t flags;
    int32_t expected;
  };
  // P at (0, 600) running toward +z; the predicted point is his position.
  const CASE cases[] = {
      {"a team-mate ahead, inside the cone", 0.0f, 800.0f, 0, 0, 100, 0u, 0},
      {"beside him, outside the 45 degrees", 200.0f, 600.0f, 0, 0, 100, 0u, 1},
      {"beside him on the other side", -200.0f, 600.0f, 0, 0, 100, 0u, 1},
      {"too far from the predicted point", 300.0f, 600.0f, 0, 0, 100, 0u, 0},
      {"a first word with 0x20", 200.0f, 600.0f, 0, 0, 100, 0x20u, 0},
      {"no passing measure", 200.0f, 600.0f, 0, 0, 0, 0u, 0},
      {"kind 2, right-handed: his right widens", 200.0f, 600.0f, 2, 0, 100, 0u, 0},
      {"kind 2, right-handed: his left does not", -200.0f, 600.0f, 2, 0, 100, 0u, 1},
      {"kind 2, left-handed: his left widens", -200.0f, 600.0f, 2, 1, 100, 0u, 0},
      {"kind 2, left-handed: his right does not", 200.0f, 600.0f, 2, 1, 100, 0u, 1},
  };
  PLAYERDATA* row = Player_GetMatchPlayerOf(p());
  ASSERT_NE(row, nullptr);
  const PLAYERDATA saved = *row;
  GAME_ACTOR* mate = Slot(Home(), 3);
  for (const CASE& c : cases) {
    Put(p(), 0.0f, 600.0f);
    Move(p(), 0.0f, 300.0f);
    p()->physics->facing = 0;
    Put(mate, c.mx, c.mz);
    RosterRecord_StoreField(row, PLAYERDATA_HANDEDNESS, c.left_handed);
    SetRating(p(), 10, c.passing);
    MOVE_DECISION s{};
    s.predicted_point[2] = 600.0f;
    s.predicted_point[3] = 1.0f;
    s.situation_kind = c.kind;
    s.flags = c.flags;
    EXPECT_EQ(CourtEval_IsTeammateInCone(&s, p()), c.expected) << c.name;
  }
  *row = saved;
}

TEST_F(SITUATION_GATES_TEST, PullUpGateSetUps) {
  struct CASE {
    const char* name;
    float x, z;
    int32_t facing_away, direct, c, d, e, hot;
    int32_t expected;
  };
  const float mid = kBasket - 600.0f;  // outside the lane, inside the arc
  const CASE cases[] = {
      {"rating 32 below 33", 0.0f, mid, 0, 0, 60, 40, 50, 0, 1},
      {"rating 3 below 59", 0.0f, mid, 0, 0, 58, 40, 50, 0, 0},
      {"the direct flag", 0.0f, mid, 0, 1, 60, 40, 50, 0, 0},
      {"facing away from the basket", 0.0f, mid, 1, 0, 60, 40, 50, 0, 0},
      {"in the lane", 0.0f, kBasket - 250.0f, 0, 0, 60, 40, 50, 0, 0},
      {"beyond the arc", 0.0f, kBasket - 800.0f, 0, 0, 60, 40, 50, 0, 0},
      {"33 more than 10 below 32", 0.0f, mid, 0, 0, 99, 80, 60, 0, 0},
      {"a hot spot with 75 and 10", 0.0f, mid, 0, 0, 80, 80, 10, 1, 1},
      {"a hot spot below 75", 0.0f, mid, 0, 0, 74, 80, 10, 1, 0},
  };
  for (const CASE& c : cases) {
    FaceBasketFrom(c.x, c.z);
    if (c.facing_away) p()->physics->facing = (p()->physics->facing + 0x8000) & 0xffff;
    SetRating(p(), 3, c.c);
    SetRating(p(), 32, c.d);
    SetRating(p(), 33, c.e);
    g_measures.hot = c.hot;
    MOVE_DECISION s{};
    s.direct = c.direct;
    EXPECT_EQ(CourtEval_IsPullUpChance(&s, p()), c.expected) << c.name;
  }
}

// The built flags carry the range of a pull-up: two-range exactly 693.42 cm
// out, three-range 1 cm farther or in the corner; neither when the gate fails.
TEST_F(SITUATION_GATES_TEST, PullUpRangeBitsOfTheBuiltFlags) {
  struct CASE {
    float x, z;
    int32_t rating3;
    uint32_t bits;
  };
  const CASE cases[] = {
      {0.0f, kBasket - 693.42f, 60, SITUATION_FLAG2_TWO_RANGE},
      {0.0f, kBasket - 694.42f, 60, SITUATION_FLAG2_THREE_RANGE},
      {650.0f, 1100.0f, 60, SITUATION_FLAG2_THREE_RANGE},
      {0.0f, kBasket - 693.42f, 50, 0u},
  };
  Put(v(), -300.0f, 200.0f);
  for (const CASE& c : cases) {
    FaceBasketFrom(c.x, c.z);
    SetRating(p(), 3, c.rating3);
    SetRating(p(), 32, 40);
    SetRating(p(), 33, 50);
    MOVE_DECISION s{};
    CourtEval_BuildSituationFlags(&s, v(), p(), 0u);
    EXPECT_EQ(s.flags2 & (SITUATION_FLAG2_TWO_RANGE | SITUATION_FLAG2_THREE_RANGE), c.bits) << c.x << ", " << c.z;
  }
}

TEST_F(SITUATION_FLAGS_TEST, ScorePassTargetIsTheCurrentOptionsOpenness) {
  Put(v(), 0.0f, 0.0f);
  Put(p(), 0.0f, 500.0f);
  MOVE_DECISION out{};
  const float score = CourtEval_ScorePassTarget(&out, v(), p(), 0u);
  ASSERT_GE(out.option_count, 1);
  EXPECT_FLOAT_EQ(score, out.options[out.option_index].openness);
  EXPECT_TRUE(out.request_flags & 0x20100u);
  // The contest value is the contest measure's total: none with nobody
  // near, some with a defender at P's side.
  EXPECT_EQ(out.contest_value, 0.0f);
  Put(d(), 40.0f, 520.0f);
  CourtEval_ScorePassTarget(&out, v(), p(), 0u);
  EXPECT_GT(out.contest_value, 0.0f);
  EXPECT_EQ(out.contest_value, out.contest.total);
  EXPECT_EQ(out.contest.defender, d());
  // Without a reference nobody passes: no option, a score of 0.
  EXPECT_EQ(CourtEval_ScorePassTarget(&out, nullptr, p(), 0u), 0.0f);
  EXPECT_EQ(out.option_count, 0);
}

}  // namespace situation_flags_test
