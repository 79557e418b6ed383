#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/random.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_goals.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/state/match_link.h"
#include "league/game_mode/season/match_situation.h"
#include "league/records/field_access.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/record_setters.h"
#include "league/records/teams/team_data.h"
#include "tests/league/small_roster_fixture.h"
#include "tools/career/goal_table_writer.h"

namespace career_goals_test {

// The fake game: the career player's stat 54 and the tracker's values by
// tracker kind.
float played = 1.0f;
std::map<int32_t, float> tracked;
std::vector<std::vector<int32_t>> picks;  // the weights each pick was given

// The rules' grade steps, as the rules give them.
int32_t Grade(float score) {
  int32_t grade = 1;
  for (float step : {60, 63, 67, 70, 73, 77, 80, 83, 87, 90, 93, 97})
    if (score >= step) ++grade;
  return grade;
}

// The franchise engine's pick over the game generator.
int32_t Pick(int32_t count, const int32_t* weights) {
  picks.emplace_back(weights, weights + count);
  int64_t sum = 0;
  for (int32_t i = 0; i < count; ++i) sum += weights[i];
  if (sum <= 0) return 0;
  int64_t r = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % static_cast<uint64_t>(sum);
  for (int32_t j = 0; j < count - 1; ++j) {
    r -= weights[j];
    if (r < 0) return j;
  }
  return count - 1;
}

class CoachGoals : public small_roster_fixture::SMALL_ROSTER {
 protected:
  void SetUp() override {
    SMALL_ROSTER::SetUp();
    played = 1.0f;
    tracked.clear();
    picks.clear();
    GAMEMODE_SITUATION_SERVICES situation = {};
    situation.get_career_stat = [](int32_t stat, int32_t scope, const PLAYERDATA*) {
      return stat == CAREER_PLAYED_STAT && scope == 0 ? played : 0.0f;
    };
    situation.get_tracked_player_stat = [](int32_t, const PLAYERDATA*, int32_t kind, float* value, float* count) {
      if (!tracked.count(kind)) return 0;
      *value = tracked[kind];
      *count = 1.0f;
      return 1;
    };
    GameMode_SetSituationServices(&situation);
    GAMEMODE_MATCH_LINK link = {};
    link.grade_from_score = Grade;
    GameMode_SetMatchLink(&link);
    GAMEMODE_COACH_GOAL_SERVICES goals = {};
    goals.pick_weighted = Pick;
    GameMode_SetCoachGoalServices(&goals);
    GameMode_ClearCareerData();
    GameMode_SetLeagueMode(3);
    GameMode_SetCareerStage(4);
    GameMode_SetCareerPlayerIndex(0);
    GameMode_SetCoachTrustLock(0);
    GameMode_SetCoachTrustPending(0);
    GameMode_ResetCoachGoalTables();
  }
  void TearDown() override {
    GameMode_SetSituationServices(nullptr);
    GameMode_SetMatchLink(nullptr);
    GameMode_SetCoachGoalServices(nullptr);
    GameMode_ResetCoachGoalTables();
    GameMode_SetCareerPlayerIndex(-1);
    GameMode_SetLeagueMode(0);
    GameMode_SetCareerStage(0);
    SMALL_ROSTER::TearDown();
  }
  static PLAYERDATA* Player() { return GameMode_GetCareerPlayer(); }
  static TEAMDATA* Team(int32_t i) { return Row<TEAMDATA>(ROSTER_TABLE_TEAMS, i); }
  static void SetScores(float a, float b, float c, int32_t graded = 3) {
    CAREER_DATA* d = GameMode_GetCareerData();
    d->GradeHistory[0].Grade = a;
    d->GradeHistory[1].Grade = b;
    d->GradeHistory[2].Grade = c;
    d->GradedGames = graded;
  }
};

// ------------------------------------------------------------ playing time

TEST_F(CoachGoals, ScoresStepTheMinutes) {
  RosterRecord_SetPlayerTeam(Player(), Team(0));  // a league club: floor 12
  ASSERT_GE(GameMode_GetExpectedMinutesTop(RosterRecord_GetOverallRating(Player())), 28);
  struct CASE {
    float score;
    int32_t step;
  };
  for (const CASE& c : {CASE{81, 2}, {71, 2}, {70, 1}, {66, 1}, {61, 0}, {56, -1}, {51, -2}, {50, -3}}) {
    GameMode_SetExpectedMinutes(16);
    GameMode_UpdateExpectedMinutes(c.score);
    EXPECT_EQ(GameMode_GetExpectedMinutes(), 16 + c.step) << c.score;
    EXPECT_EQ(GameMode_GetMinutesAllotment(Player()), 16 + c.step) << "mirrored in the record";
  }
}

TEST_F(CoachGoals, TheCapFloorAndTopHoldTheMinutes) {
  RosterRecord_SetPlayerTeam(Player(), Team(0));
  for (int32_t i = 0; i < 149; ++i) RosterRecord_SetFieldByIndex(Player(), i, 99);
  ASSERT_GE(RosterRecord_GetOverallRating(Player()), 60);
  struct CASE {
    int32_t minutes;
    float score;
    int32_t after;
  };
  // Above 25 minutes one minute a game, above 20 two; never below 12.
  for (const CASE& c : {CASE{30, 90, 31}, {26, 90, 27}, {25, 90, 27}, {21, 90, 23}, {20, 90, 22}, {13, 40, 12}}) {
    GameMode_SetExpectedMinutes(c.minutes);
    GameMode_UpdateExpectedMinutes(c.score);
    EXPECT_EQ(GameMode_GetExpectedMinutes(), c.after) << c.minutes << " " << c.score;
  }
  // Another club's floor is 24.
  RosterRecord_SetPlayerTeam(Player(), nullptr);
  GameMode_SetExpectedMinutes(22);
  GameMode_UpdateExpectedMinutes(40.0f);
  EXPECT_EQ(GameMode_GetExpectedMinutes(), 24);
}

TEST_F(CoachGoals, TheOverallSetsTheTop) {
  struct CASE {
    int32_t overall, top;
  };
  for (const CASE& c : {CASE{30, 28}, {50, 28}, {65, 35}, {70, 37}, {75, 38}, {85, 41}, {99, 41}})
    EXPECT_EQ(GameMode_GetExpectedMinutesTop(c.overall), c.top) << c.overall;
  // A player far above his top comes down to it whatever the score.
  const int32_t top = GameMode_GetExpectedMinutesTop(RosterRecord_GetOverallRating(Player()));
  GameMode_SetExpectedMinutes(60);
  GameMode_UpdateExpectedMinutes(95.0f);
  EXPECT_EQ(GameMode_GetExpectedMinutes(), top);
}

// ------------------------------------------------------------ trust

TEST_F(CoachGoals, TrustMovesOneStepTowardsTheRecentGrade) {
  struct CASE {
    int32_t level;
    float score;  // all three recent games
    int32_t minutes;
    int32_t after;
  };
  const CASE cases[] = {
      {10, 95, 30, 11},  // grade 12 above the level: up one
      {10, 60, 30, 9},   // grade 2 below: down one
      {10, 80, 30, 9},   // grade 8 below 10: down one
      {13, 99, 30, 13},  // not above 13
      {7, 40, 30, 7},    // not below 7
      {12, 99, 5, 7},    // five minutes or fewer: 7 whatever the grades
      {12, 99, 8, 9},    // 6..10 minutes: at most 9
      {8, 99, 8, 9},     // 8 up to 9 stays
      {7, 99, 10, 8},    // 8 is kept
  };
  for (const CASE& c : cases) {
    GameMode_SetCoachTrustLevel(c.level);
    GameMode_SetExpectedMinutes(c.minutes);
    SetScores(c.score, c.score, c.score);
    GameMode_UpdateCoachTrust();
    EXPECT_EQ(GameMode_GetCoachTrustLevel(), c.after) << c.level << " " << c.score << " " << c.minutes;
    EXPECT_EQ(GameMode_GetSelectionWord(), c.after) << "kept in the career data";
  }
  // A block never cleared holds 0: the lowest level.
  GameMode_SetSelectionWord(0);
  EXPECT_EQ(GameMode_GetCoachTrustLevel(), 7);
  // The mean of the three: 99, 99 and 60 average 86 (grade 9) below 10.
  GameMode_SetCoachTrustLevel(10);
  SetScores(99, 99, 60);
  GameMode_UpdateCoachTrust();
  EXPECT_EQ(GameMode_GetCoachTrustLevel(), 9);
}

TEST_F(CoachGoals, TrustWaitsForThreeGamesAndTheLock) {
  GameMode_SetCoachTrustLevel(10);
  GameMode_SetExpectedMinutes(5);
  SetScores(99, 99, 99, 2);
  GameMode_UpdateCoachTrust();
  EXPECT_EQ(GameMode_GetCoachTrustLevel(), 10) << "two graded games";
  SetScores(99, 99, 99, 3);
  GameMode_SetCoachTrustLock(1);
  GameMode_SetCoachTrustPending(4);
  GameMode_UpdateCoachTrust();
  EXPECT_EQ(GameMode_GetCoachTrustLevel(), 10);
  EXPECT_EQ(GameMode_GetCoachTrustPending(), 0);
  EXPECT_EQ(GameMode_GetCoachTrustLock(), 1);
  GameMode_SetCoachTrustLock(0);
  GameMode_UpdateCoachTrust();
  EXPECT_EQ(GameMode_GetCoachTrustLevel(), 7);
}

// ------------------------------------------------------------ grades

TEST_F(CoachGoals, GradePointsAndTheBonus) {
  struct CASE {
    float score;
    int32_t points;
  };
  for (const CASE& c : {CASE{10, -500}, {59.9f, -500}, {60, -450}, {66, -350}, {69, -250}, {72, -100}, {75, 0},
                        {79, 200}, {82, 300}, {86, 400}, {89, 600}, {92, 700}, {96, 800}, {97, 1000}})
    EXPECT_EQ(GameMode_GetGradePoints(c.score), c.points) << c.score;

  GameMode_SetCoachTrustLevel(8);
  float out = -1.0f;
  EXPECT_EQ(GameMode_TestGoalGradeBonus(&out, 80.0f), 1) << "grade 8 meets trust 8";
  EXPECT_EQ(out, 100.0f);
  EXPECT_EQ(GameMode_TestGoalGradeBonus(&out, 79.0f), 0);
  EXPECT_EQ(out, 0.0f);
  played = 0.0f;
  out = -1.0f;
  EXPECT_EQ(GameMode_TestGoalGradeBonus(&out, 99.0f), 0) << "did not play";
  EXPECT_EQ(out, 0.0f);

  GameMode_SetMatchLink(nullptr);
  EXPECT_EQ(GameMode_GetGradePoints(99.0f), -500) << "without the rules no grade";
}

// ------------------------------------------------------------ judging goals

TEST_F(CoachGoals, GoalsAreJudgedByTheirKind) {
  struct CASE {
    const char* what;
    CAREER_GOAL_RECORD goal;
    int32_t during, at_end;
  };
  const CASE cases[] = {
      {"reach, reached", {0, 10, 12, 0, 1}, COACH_GOAL_MET, COACH_GOAL_MET},
      {"reach, short", {0, 10, 8, 0, 1}, COACH_GOAL_OPEN, COACH_GOAL_FAILED},
      {"limit, within", {0, 10, 10, 0, 0}, COACH_GOAL_OPEN, COACH_GOAL_MET},
      {"limit, exceeded", {0, 10, 11, 0, 0}, COACH_GOAL_FAILED, COACH_GOAL_FAILED},
      {"percentage reach", {11, 0.4f, 0.5f, 0, 1}, COACH_GOAL_OPEN, COACH_GOAL_MET},
      {"percentage limit", {15, 0.4f, 0.5f, 0, 0}, COACH_GOAL_OPEN, COACH_GOAL_FAILED},
      {"kind 4 at the end", {4, 2, 3, 0, 1}, COACH_GOAL_OPEN, COACH_GOAL_MET},
      {"kind 9 reads 1 as a limit", {9, 3, 4, 0, 1}, COACH_GOAL_FAILED, COACH_GOAL_FAILED},
      {"kind 19 reads 0 as a reach", {19, 3, 4, 0, 0}, COACH_GOAL_MET, COACH_GOAL_MET},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(GameMode_EvaluateCoachGoal(&c.goal, 0), c.during) << c.what;
    EXPECT_EQ(GameMode_EvaluateCoachGoal(&c.goal, 1), c.at_end) << c.what;
  }
  // A player who did not play: open during the game, failed at the end.
  played = 0.0f;
  for (const CASE& c : cases) {
    EXPECT_EQ(GameMode_EvaluateCoachGoal(&c.goal, 0), COACH_GOAL_OPEN) << c.what;
    EXPECT_EQ(GameMode_EvaluateCoachGoal(&c.goal, 1), COACH_GOAL_FAILED) << c.what;
  }
  GameMode_SetCareerPlayerIndex(-1);
  EXPECT_EQ(GameMode_EvaluateCoachGoal(&cases[0].goal, 1), COACH_GOAL_FAILED) << "no career player";
}

TEST_F(CoachGoals, UpdatingReadsTheGameAndPaysOnce) {
  CAREER_GOAL_RECORD goal = {1, 5, 0, 0, 1};
  float out = 0.0f;
  tracked[1] = 3.0f;
  EXPECT_EQ(GameMode_UpdateCoachGoal(&goal, 0, 0, &out), 0);
  EXPECT_EQ(goal.Value, 3.0f);
  EXPECT_EQ(goal.Status, COACH_GOAL_OPEN);
  tracked[1] = 6.0f;
  EXPECT_EQ(GameMode_UpdateCoachGoal(&goal, 0, 0, &out), 1);
  EXPECT_EQ(out, 100.0f);
  EXPECT_EQ(goal.Status, COACH_GOAL_MET);
  out = 0.0f;
  EXPECT_EQ(GameMode_UpdateCoachGoal(&goal, 1, 0, &out), 0) << "met already";
  EXPECT_EQ(out, 0.0f);
  // A percentage kind shows x100.
  const CAREER_GOAL_RECORD share = {16, 0.45f, 0.5f, 0, 1};
  EXPECT_FLOAT_EQ(GameMode_GetGoalShownTarget(&share), 45.0f);
  EXPECT_FLOAT_EQ(GameMode_GetGoalShownValue(&share), 50.0f);
  EXPECT_FLOAT_EQ(GameMode_GetGoalShownValue(&goal), 6.0f);
}

// ------------------------------------------------------------ picking

TEST_F(CoachGoals, BracketsAroundTheLevel) {
  struct CASE {
    float level;
    int32_t lo, hi;
  };
  for (const CASE& c : {CASE{0.1f, 0, 0}, {0.3f, 0, 0}, {0.45f, 1, 2}, {0.5f, 2, 2}, {0.8f, 3, 4}, {0.9f, 4, 4}}) {
    int32_t lo = -1, hi = -1;
    GameMode_GetGoalBrackets(c.level, &lo, &hi);
    EXPECT_EQ(lo, c.lo) << c.level;
    EXPECT_EQ(hi, c.hi) << c.level;
  }
}

TEST_F(CoachGoals, PickingDrawsOnlyKindsWithWeightAndValues) {
  auto file = std::make_unique<COACH_GOAL_TABLE_FILE>();
  GoalTableWriter_FillTable(file.get());
  // Role 3: kinds 2 and 5 can be goals to reach, kind 7 lacks its upper
  // bracket, kind 9 has a weight but no values.
  const int8_t points[5] = {2, 4, 6, 8, 10};
  std::memcpy(file->values[COACH_GOAL_REACH][2][3], points, 5);
  std::memcpy(file->values[COACH_GOAL_REACH][5][3], points, 5);
  std::memcpy(file->values[COACH_GOAL_REACH][7][3], points, 5);
  file->values[COACH_GOAL_REACH][7][3][3] = -1;
  file->weights[COACH_GOAL_REACH][2][3] = 30;
  file->weights[COACH_GOAL_REACH][5][3] = 70;
  file->weights[COACH_GOAL_REACH][7][3] = 50;
  std::memcpy(file->values[COACH_GOAL_LIMIT][0][3], points, 5);
  ASSERT_EQ(GameMode_InstallCoachGoalTables(file.get(), sizeof *file), 1);

  int32_t reach[COACH_GOAL_KINDS], limit[COACH_GOAL_KINDS];
  GameMode_GetCoachGoalWeights(COACH_GOAL_REACH, 3, 0.6f, reach);
  GameMode_GetCoachGoalWeights(COACH_GOAL_LIMIT, 3, 0.6f, limit);
  for (int32_t g = 0; g < COACH_GOAL_KINDS; ++g) {
    EXPECT_EQ(reach[g], g == 2 ? 30 : g == 5 ? 70 : 0) << g;
    EXPECT_EQ(limit[g], g == 0 ? 100 : 0) << g;
  }
  GameMode_GetCoachGoalWeights(COACH_GOAL_REACH, 3, 0.45f, reach);
  EXPECT_EQ(reach[7], 50) << "both brackets of 0.45 have values";

  Util_GetGameRandomGenerator().Seed(77);
  int32_t seen[COACH_GOAL_KINDS] = {};
  for (int32_t n = 0; n < 200; ++n) {
    CAREER_GOAL_RECORD first = {9, 9, 9, 9, 9}, second = {9, 9, 9, 9, 9};
    GameMode_PickCoachGoals(3, 3, 0.6f, 0.5f, 24, &first, &second);
    ++seen[first.Kind];
    EXPECT_TRUE(first.Kind == 2 || first.Kind == 5) << first.Kind;
    EXPECT_EQ(second.Kind, 0);
    EXPECT_EQ(first.Direction, 1);
    EXPECT_EQ(second.Direction, 0);
    EXPECT_EQ(first.Value, 0.0f);
    EXPECT_EQ(first.Status, COACH_GOAL_OPEN);
    EXPECT_EQ(second.Status, COACH_GOAL_OPEN);
    EXPECT_EQ(first.Target, static_cast<float>(GameMode_GetGoalTarget(first.Kind, 3, 3, 0.5f, 0.6f, 0.5f, 0)));
    EXPECT_EQ(second.Target, static_cast<float>(GameMode_GetGoalTarget(0, 3, 3, 0.5f, 0.6f, 0.5f, 1)));
  }
  EXPECT_GT(seen[2], 20);
  EXPECT_GT(seen[5], seen[2]);
  ASSERT_EQ(picks.size(), 400u) << "one pick per record, reach first";
  EXPECT_EQ(picks[0][5], 70);
  EXPECT_EQ(picks[1][0], 100);

  // The draws are the game generator's: the same seed, the same goals.
  auto run = [] {
    Util_GetGameRandomGenerator().Seed(5);
    std::vector<int32_t> kinds;
    for (int32_t n = 0; n < 20; ++n) {
      CAREER_GOAL_RECORD first, second;
      GameMode_PickCoachGoals(3, 3, 0.6f, 0.5f, 24, &first, &second);
      kinds.push_back(first.Kind);
    }
    return kinds;
  };
  EXPECT_EQ(run(), run());
}

// ------------------------------------------------------------ the table file

TEST_F(CoachGoals, TheWrittenTableHoldsTheKnownValues) {
  EXPECT_EQ(GameMode_GetCoachGoalValue(COACH_GOAL_REACH, 0, 0, 0), -1) << "defaults: no value";
  EXPECT_EQ(GameMode_GetCoachGoalWeight(COACH_GOAL_LIMIT, 0, 0), 0);
  const std::vector<uint8_t> bytes = GoalTableWriter_Build();
  ASSERT_EQ(bytes.size(), sizeof(COACH_GOAL_TABLE_FILE));
  EXPECT_EQ(bytes, GoalTableWriter_Build()) << "the same bytes on every run";
  ASSERT_EQ(GameMode_InstallCoachGoalTables(bytes.data(), static_cast<uint32_t>(bytes.size())), 1)
      << GameMode_GetCoachGoalTablesError();
  const int32_t first_kind[5] = {4, 6, 8, 11, 13}, limits[5] = {45, 40, 35, 30, 25};
  for (int32_t b = 0; b < COACH_GOAL_BRACKETS; ++b) {
    EXPECT_EQ(GameMode_GetCoachGoalValue(COACH_GOAL_REACH, 0, 0, b), first_kind[b]);
    EXPECT_EQ(GameMode_GetCoachGoalValue(COACH_GOAL_LIMIT, 0, 0, b), first_kind[b]);
    EXPECT_EQ(GameMode_GetCoachGoalValue(COACH_GOAL_LIMIT, 11, 0, b), limits[b]);
    EXPECT_EQ(GameMode_GetCoachGoalValue(COACH_GOAL_REACH, 0, 1, b), -1);
  }
  for (int32_t role = 0; role < COACH_GOAL_ROLES; ++role) {
    EXPECT_EQ(GameMode_GetCoachGoalWeight(COACH_GOAL_REACH, 9, role), 50);
    EXPECT_EQ(GameMode_GetCoachGoalWeight(COACH_GOAL_REACH, 15, role), 75);
    EXPECT_EQ(GameMode_GetCoachGoalWeight(COACH_GOAL_REACH, 19, role), 100);
    EXPECT_EQ(GameMode_GetCoachGoalWeight(COACH_GOAL_REACH, 20, role), 80);
    EXPECT_EQ(GameMode_GetCoachGoalWeight(COACH_GOAL_REACH, 0, role), 0);
    for (int32_t kind : {0, 11, 19}) EXPECT_EQ(GameMode_GetCoachGoalWeight(COACH_GOAL_LIMIT, kind, role), 100);
    for (int32_t b = 0; b < COACH_GOAL_BRACKETS; ++b) {
      for (int32_t kind : {20, 21}) {
        EXPECT_EQ(GameMode_GetCoachGoalValue(COACH_GOAL_REACH, kind, role, b), -1);
        EXPECT_EQ(GameMode_GetCoachGoalValue(COACH_GOAL_LIMIT, kind, role, b), -1);
      }
      for (int32_t kind : {2, 4, 6, 7, 8, 10, 12, 15})
        EXPECT_EQ(GameMode_GetCoachGoalValue(COACH_GOAL_LIMIT, kind, role, b), -1);
    }
  }
  EXPECT_EQ(GameMode_GetCoachGoalValue(COACH_GOAL_REACH, 22, 0, 0), -1) << "out of range";
  EXPECT_EQ(GameMode_GetCoachGoalWeight(COACH_GOAL_LIMIT, 0, 31), 0);
}

TEST_F(CoachGoals, ADamagedTableIsRefusedWhole) {
  const std::vector<uint8_t> good = GoalTableWriter_Build();
  ASSERT_EQ(GameMode_InstallCoachGoalTables(good.data(), static_cast<uint32_t>(good.size())), 1);
  struct CASE {
    const char* what;
    size_t offset;
    uint8_t byte;
  };
  const size_t weights = offsetof(COACH_GOAL_TABLE_FILE, weights);
  const CASE cases[] = {
      {"magic", 0, 0},
      {"version", offsetof(COACH_GOAL_TABLE_FILE, version), 2},
      {"roles", offsetof(COACH_GOAL_TABLE_FILE, roles), 30},
      {"reserved", offsetof(COACH_GOAL_TABLE_FILE, reserved), 1},
      {"value below -1", offsetof(COACH_GOAL_TABLE_FILE, values) + 3409, 0xfe},
      {"weight above 100", weights + 5, 101},
      {"negative weight", weights + 2 * 682 - 1, 0xff},
  };
  for (const CASE& c : cases) {
    std::vector<uint8_t> bad = good;
    bad[c.offset] = c.byte;
    EXPECT_EQ(GameMode_InstallCoachGoalTables(bad.data(), static_cast<uint32_t>(bad.size())), 0) << c.what;
    EXPECT_STRNE(GameMode_GetCoachGoalTablesError(), "") << c.what;
    EXPECT_EQ(GameMode_GetCoachGoalWeight(COACH_GOAL_LIMIT, 11, 0), 100) << "the installed tables kept";
  }
  EXPECT_EQ(GameMode_InstallCoachGoalTables(good.data(), static_cast<uint32_t>(good.size()) - 1), 0) << "size";
  EXPECT_EQ(GameMode_InstallCoachGoalTables(nullptr, static_cast<uint32_t>(good.size())), 0);
  EXPECT_EQ(GameMode_GetCoachGoalValue(COACH_GOAL_LIMIT, 11, 0, 0), 45);
}

}  // namespace career_goals_test
