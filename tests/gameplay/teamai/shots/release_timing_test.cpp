#include "gameplay/teamai/shots/release_timing.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/shots/release_grade.h"
#include "gameplay/teamai/shots/shot_chance.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/records/ratings/rating_scheme.h"
#include "tests/support/match_fixture.h"

namespace release_timing_test {

using match_fixture::MATCH_TEST;

const ANIM_STATE_DESC kJumpShot{0x0a000000u};
const ANIM_STATE_DESC kStanding{0x02000000u};
int32_t g_timed = 1;
float g_adjust = 0.0f;
float g_next_action = -1.0f;

class RELEASE_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    saved_level = GameMode_GetScaleLevel();
    Rules_GetState()->offence = Home();
    shooter = Slot(Home(), 1);
    shooter->anim_state->desc = &kJumpShot;
    Player_SetGameFlags(0, 1);
    SetRange(65);
    g_timed = 1;
    g_adjust = 0.0f;
    g_next_action = -1.0f;
    TEAMAI_SHOT_SEAMS seams{};
    seams.Anim_HasTimedRelease = [](const GAME_ACTOR*) { return g_timed; };
    seams.GameMode_GetReleaseAdjust = [](int32_t) { return g_adjust; };
    seams.Anim_GetNextActionTime = [](const GAME_ACTOR*, float* t) {
      *t = GameTimer_GetRootSeconds() + g_next_action;
      return g_next_action >= 0.0f ? 1 : 0;
    };
    TeamAI_SetShotSeams(&seams);
  }
  void TearDown() override {
    TeamAI_SetShotSeams(nullptr);
    TeamAI_SetReleaseGradeSeams(nullptr);
    GameMode_SetScaleLevel(0, 0, saved_level);
    CourtEval_GetDrillBlock()->flags = 0;
    GameMode_SetOverrideEnabled(0);
    shooter->controller->user_slot = -1;
    MATCH_TEST::TearDown();
  }
  void SetRange(int32_t rating) {
    for (int32_t i = 0; i < 4; ++i) Player_GetActorGameState(shooter)->rating_cache[i] = rating;
  }
  static void DrillFlags(uint32_t flags) {
    GameMode_SetOverrideEnabled(flags ? 1 : 0);
    CourtEval_GetDrillBlock()->flags = flags;
  }
  GAME_ACTOR* shooter = nullptr;
  int32_t saved_level = 0;
};

TEST_F(RELEASE_TEST, GradesByTheScaledWindows) {
  GameMode_SetScaleLevel(0, 0, 2);
  const struct {
    float timing;
    int32_t grade;
  } cases[] = {{0.4f, 3}, {0.41f, 4}, {-0.4f, 3}, {-0.41f, 2}, {0.6f, 4}, {0.61f, 5}, {-0.61f, 1}, {0.0f, 3}};
  for (const auto& c : cases) EXPECT_EQ(TeamAI_GetReleaseGrade(shooter, c.timing), c.grade) << c.timing;
  // Outside a timed shot state there is no grade.
  g_timed = 0;
  EXPECT_EQ(TeamAI_GetReleaseGrade(shooter, 0.0f), 0);
  g_timed = 1;
  shooter->anim_state->desc = &kStanding;
  EXPECT_EQ(TeamAI_GetReleaseGrade(shooter, 0.0f), 0);
  EXPECT_EQ(TeamAI_GetReleaseGrade(nullptr, 0.0f), 0);
}

TEST_F(RELEASE_TEST, BoundsScaleWithTheRangeRating) {
  GameMode_SetScaleLevel(0, 0, 0);
  SetRange(100);  // scale 1.5
  float lo = 0.0f, hi = 0.0f;
  TeamAI_GetReleaseGradeBounds(shooter, 3, &lo, &hi);
  EXPECT_FLOAT_EQ(lo, -0.75f);
  EXPECT_FLOAT_EQ(hi, 0.75f);
  TeamAI_GetReleaseGradeBounds(shooter, 5, &lo, &hi);
  EXPECT_FLOAT_EQ(lo, 1.2f);
  EXPECT_EQ(hi, FLT_MAX);
  SetRange(30);  // scale 0.5
  TeamAI_GetReleaseGradeBounds(shooter, 2, &lo, &hi);
  EXPECT_FLOAT_EQ(lo, -0.4f);
  EXPECT_FLOAT_EQ(hi, -0.25f);
  // A grade outside 0..5 gets grade 0's bounds.
  for (const int32_t g : {0, 6, -1}) {
    TeamAI_GetReleaseGradeBounds(shooter, g, &lo, &hi);
    EXPECT_EQ(lo, -FLT_MAX) << g;
    EXPECT_EQ(hi, -FLT_MAX) << g;
  }
}

TEST_F(RELEASE_TEST, WindowRowsByRulesAndDrill) {
  GameMode_SetScaleLevel(0, 0, 4);
  EXPECT_FLOAT_EQ(TeamAI_GetReleaseWindows(shooter)->t[0], -0.5f);
  GameType_SetRuleWord(2, 1u << 9);
  EXPECT_FLOAT_EQ(TeamAI_GetReleaseWindows(shooter)->t[0], -0.6f) << "the rule set";
  GameType_SetRuleWord(2, 1u << 12);
  EXPECT_FLOAT_EQ(TeamAI_GetReleaseWindows(shooter)->t[0], -0.8f) << "the relaxed row";
  GameType_SetRuleWord(2, 0);
  DrillFlags(DRILL_FLAG_DRILL_TUNING);
  EXPECT_FLOAT_EQ(TeamAI_GetReleaseWindows(shooter)->t[3], 0.8f) << "the override row";
}

TEST_F(RELEASE_TEST, ReleaseChanceBounds) {
  const struct {
    int32_t rating7;
    float a, adjust, wait, chance;
  } cases[] = {
      {99, 1.0f, 0.0f, -1.0f, 1.0f},          {40, 1.0f, 0.0f, -1.0f, 0.835f},
      {99, 0.0f, 0.0f, -1.0f, 0.65f},         {99, 0.0f, 0.0f, 3.0f, 0.65f - 2.0f / 30.0f},
      {99, 0.0f, -1.0f, 3.0f, 0.0f},          {99, 1.0f, 0.5f, -1.0f, 1.0f},
      {25, 2.0f, 0.0f, 0.3f, 0.8f - 0.01f},
  };
  for (const auto& c : cases) {
    Player_GetActorGameState(shooter)->rating_cache[7] = c.rating7;
    g_adjust = c.adjust;
    g_next_action = c.wait;
    EXPECT_NEAR(TeamAI_GetReleaseChance(shooter, c.a, 1.0f), c.chance, 1e-5f) << c.rating7 << " " << c.a;
  }
  // The drill flag 0x40000000 drops the side's adjustment.
  DrillFlags(0x40000000u);
  g_adjust = -1.0f;
  g_next_action = -1.0f;
  EXPECT_NEAR(TeamAI_GetReleaseChance(shooter, 0.0f, 1.0f), 0.65f, 1e-5f);
}

TEST_F(RELEASE_TEST, RosterProjections) {
  PLAYERDATA row = *Actor_GetPlayerRow(shooter);
  for (int32_t i = 0; i < 4; ++i) RosterRecord_SetPlayerRatingByte(&row, i, RosterRecord_EncodeRatingByte(80));
  EXPECT_EQ(TeamAI_GetRosterRangePercent(&row, 0, 1300.0f), 0.0f) << "beyond 1219.2 it is damped away";
  EXPECT_FLOAT_EQ(TeamAI_GetRosterRangePercent(&row, 1, 150.0f), 80.0f);
  EXPECT_GT(TeamAI_GetRosterRangePercent(&row, 0, 150.0f), 0.0f);
  EXPECT_EQ(TeamAI_GetRosterCategoryModifier(&row, 0, 500.0f), 0.0f);
  float v = 0.0f;
  int32_t n = 7;
  TeamAI_GetOwnRangePercent(shooter, &v, &n);
  EXPECT_EQ(v, 0.5f);
  EXPECT_EQ(n, 0);
}

TEST_F(RELEASE_TEST, GradeFactors) {
  GameMode_SetScaleLevel(0, 0, 0);
  shooter->controller->user_slot = 0;
  EXPECT_EQ(TeamAI_GetReleaseGradeFactor(shooter, 0), 1.0f) << "a human's untimed release";
  EXPECT_FLOAT_EQ(TeamAI_GetReleaseGradeFactor(Slot(Home(), 2), 0), 1.35f) << "a computer team-mate of a user";
  EXPECT_FLOAT_EQ(TeamAI_GetReleaseGradeFactor(Slot(Away(), 2), 0), 1.1f) << "a team without a user";
  const struct {
    uint32_t rule_word2;
    uint32_t drill;
    int32_t level, grade;
    float factor;
  } cases[] = {{0, 0, 0, 3, 1.35f},         {0, DRILL_FLAG_DRILL_TUNING, 0, 3, 10.0f},
               {1u << 12, 0, 0, 1, 0.2f},   {1u << 9, 0, 2, 1, 0.7f},
               {(1u << 9) | (1u << 13), 0, 2, 1, 1.0f}, {0, 0x40000000u, 4, 3, 1.25f}};
  for (const auto& c : cases) {
    GameType_SetRuleWord(2, c.rule_word2);
    DrillFlags(c.drill);
    GameMode_SetScaleLevel(0, 0, c.level);
    EXPECT_FLOAT_EQ(TeamAI_GetReleaseGradeFactor(shooter, c.grade), c.factor) << c.rule_word2 << " " << c.drill;
  }
  DrillFlags(0);
  GameType_SetRuleWord(2, 0);
  g_timed = 0;
  EXPECT_EQ(TeamAI_GetReleaseGradeFactor(shooter, 5), 1.0f) << "no timed-release record";
}

int32_t g_clears = 0;
int32_t g_hint_actor = 0;
std::vector<uint32_t> g_texts;

TEST_F(RELEASE_TEST, ShownGradesAndTheHintGap) {
  TEAMAI_RELEASE_GRADE_SEAMS seams{};
  seams.Camera_HasHintActor = [] { return g_hint_actor; };
  seams.Camera_ClearHintActor = [] { ++g_clears; };
  seams.Overlay_SetElementText = [](int32_t, int32_t, uint32_t text) { g_texts.push_back(text); };
  seams.GameType_OnDrillRelease = [](GAME_ACTOR*, int32_t grade) { return grade * 10; };
  TeamAI_SetReleaseGradeSeams(&seams);
  g_clears = 0;
  g_texts.clear();
  EXPECT_EQ(TeamAI_ShowReleaseGrade(shooter, 0), 0);
  EXPECT_TRUE(g_texts.empty());
  EXPECT_EQ(TeamAI_ShowReleaseGrade(shooter, 3), 30);
  EXPECT_TRUE(g_texts.empty()) << "a good release writes no text";
  EXPECT_EQ(TeamAI_ShowReleaseGrade(shooter, 5), 50);
  EXPECT_EQ(g_texts, std::vector<uint32_t>{0xcf06f37au});
  int32_t grade = 0;
  EXPECT_EQ(TeamAI_GetLastShownGrade(&grade), shooter);
  EXPECT_EQ(grade, 5);

  g_hint_actor = 1;
  GameTimer_SetRootSeconds(5.0f);
  TeamAI_HintAttackDirection();
  EXPECT_EQ(g_clears, 1);
  GameTimer_StepRoot(0.04f);
  TeamAI_HintAttackDirection();
  EXPECT_EQ(g_clears, 1) << "not re-armed within 0.05 s while the camera holds a hint actor";
  GameTimer_StepRoot(0.06f);
  TeamAI_HintAttackDirection();
  EXPECT_EQ(g_clears, 2);
  g_hint_actor = 0;
  GameTimer_StepRoot(0.01f);
  TeamAI_HintAttackDirection();
  EXPECT_EQ(g_clears, 3);
  GameTimer_SetRootSeconds(0.0f);
  TeamAI_ResetReleaseGrade();
}

}  // namespace release_timing_test
