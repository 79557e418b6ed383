#include <gtest/gtest.h>

#include <vector>

#include "presentation/arena/crowd/crowd_interest.h"

namespace crowd_interest_test {
namespace {

// A made-up league of teams and a schedule of earlier games.
struct TEAM {
  int32_t id = 1;
  float interest = 0.5f, hype = 0.5f;
  int32_t division = 0, conference = 0;
  int32_t wins = 0, losses = 0;
  int32_t streak = 0;
  std::vector<float> players;  // overall fractions
  int32_t writes = 0;
};
struct LEAGUE {
  int32_t mode = 0;
  std::vector<TEAM> teams;
  std::vector<CROWD_INTEREST_GAME> games;  // games[0] the current one, then older
};
LEAGUE league;

const TEAM* T(const void* t) { return static_cast<const TEAM*>(t); }

CROWD_INTEREST_SERVICES Services() {
  CROWD_INTEREST_SERVICES s;
  s.league_mode = [] { return league.mode; };
  s.team_id = [](const void* t) { return T(t)->id; };
  s.interest = [](const void* t) { return T(t)->interest; };
  s.hype = [](const void* t) { return T(t)->hype; };
  s.division = [](const void* t) { return T(t)->division; };
  s.conference = [](const void* t) { return T(t)->conference; };
  s.write_interest_hype = [](const void* t, float i, float h) {
    TEAM* team = const_cast<TEAM*>(T(t));
    team->interest = i;
    team->hype = h;
    ++team->writes;
  };
  s.wins = [](const void* t, int32_t) { return T(t)->wins; };
  s.losses = [](const void* t, int32_t) { return T(t)->losses; };
  s.streak = [](const void* t) { return T(t)->streak; };
  s.player_count = [](const void* t) { return static_cast<int32_t>(T(t)->players.size()); };
  s.player = [](const void* t, int32_t i) -> const void* { return &T(t)->players[i]; };
  s.overall_fraction = [](const void* p) { return *static_cast<const float*>(p); };
  s.league_size = [] { return static_cast<int32_t>(league.teams.size()); };
  s.team_by_slot = [](int32_t i) -> const void* { return &league.teams[i]; };
  s.current_game = []() -> uintptr_t { return league.games.empty() ? 0 : 1; };
  s.previous_game = [](uintptr_t g, const void*) -> uintptr_t { return g < league.games.size() ? g + 1 : 0; };
  s.describe_game = [](uintptr_t g, CROWD_INTEREST_GAME* out) {
    if (g == 0 || g > league.games.size()) return 0;
    *out = league.games[g - 1];
    return 1;
  };
  return s;
}

struct CrowdInterest : ::testing::Test {
  void SetUp() override {
    league = LEAGUE{};
    league.teams.resize(2);
    league.teams[1].id = 2;
    const CROWD_INTEREST_SERVICES s = Services();
    Arena_SetCrowdInterestServices(&s);
  }
  void TearDown() override { Arena_SetCrowdInterestServices(nullptr); }
};

TEST_F(CrowdInterest, HypeMovesOnlyAfterFiveGamesAlongItsCurve) {
  TEAM& t = league.teams[0];
  t.wins = 4;
  t.losses = 1;
  Arena_UpdateTeamHype(&t);
  EXPECT_EQ(t.writes, 0);
  EXPECT_FLOAT_EQ(t.interest, 0.5f);
  t.wins = 5;  // 6 games, 0.833: the top step
  t.interest = 0.74f;
  Arena_UpdateTeamHype(&t);
  EXPECT_EQ(t.writes, 1);
  EXPECT_FLOAT_EQ(t.interest, 0.75f);
  EXPECT_FLOAT_EQ(t.hype, 0.65f);
  // The hype never exceeds the interest; the steps by percentage.
  t.interest = 0.4f;
  t.wins = 0;
  t.losses = 10;
  Arena_UpdateTeamHype(&t);
  EXPECT_FLOAT_EQ(t.interest, 0.38f);
  EXPECT_FLOAT_EQ(t.hype, 0.38f);
  const float steps[][2] = {{0.0f, -0.02f}, {0.35f, -0.01f}, {0.42f, -0.005f}, {0.5f, 0.0f}, {0.55f, 0.005f},
                            {1.0f, 0.01f}};
  for (const auto& s : steps) EXPECT_FLOAT_EQ(Arena_GetInterestStep(s[0]), s[1]) << s[0];
  EXPECT_FLOAT_EQ(Arena_GetHypeCurve(0.2f), 0.5f);
  EXPECT_FLOAT_EQ(Arena_GetHypeCurve(0.875f), 0.75f);
  EXPECT_FLOAT_EQ(Arena_GetHypeCurve(2.0f), 0.85f);
}

TEST_F(CrowdInterest, LevelsOfTheExhibitionAndLeagueForms) {
  TEAM& home = league.teams[0];
  TEAM& away = league.teams[1];
  home.interest = 0.0f;
  home.hype = 0.0f;
  float out[4];
  // Exhibition: nothing met beyond rank 1 (rows of rank <= 2 count first).
  home.id = 3;
  Arena_ComputeCrowdLevel(out, &home, &away, nullptr);
  EXPECT_FLOAT_EQ(out[1], 0.65f);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[2], 0.75f);
  EXPECT_FLOAT_EQ(out[3], 0.25f);
  // Team id 15 is the first row: one more in interest and half in hype.
  home.id = 15;
  Arena_ComputeCrowdLevel(out, &home, &away, nullptr);
  EXPECT_FLOAT_EQ(out[1], 1.0f);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  // Star rows with a threshold above 1 are never met: one star of 1.0
  // meets the 0.95 row (0.2) before it.
  home.id = 3;
  home.players = {1.0f};
  Arena_ComputeCrowdLevel(out, &home, &away, nullptr);
  EXPECT_FLOAT_EQ(out[1], 0.65f);
  EXPECT_EQ(Arena_CountCrowdCondition(Arena_CrowdTableA[3], &home), 0);
  EXPECT_EQ(Arena_CountCrowdCondition(Arena_CrowdTableA[4], &home), 1);
  // League mode, both teams of division 6: the lower floors.
  league.mode = 2;
  home.players.clear();
  home.division = away.division = 6;
  Arena_ComputeCrowdLevel(out, &home, &away, nullptr);
  EXPECT_FLOAT_EQ(out[1], 0.325f);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  away.division = 0;
  Arena_ComputeCrowdLevel(out, &home, &away, nullptr);
  EXPECT_FLOAT_EQ(out[1], 0.65f);
}

TEST_F(CrowdInterest, AnUnbeatenStretchCountsAllItsEarlierGames) {
  TEAM& t = league.teams[0];
  TEAM& o = league.teams[1];
  // The current game (kind 0), then three earlier wins and a kind-1 game.
  league.games = {{0, nullptr, nullptr, &t, 10}, {0, &t, &o, &t, 9}, {2, &t, &o, &o, 8}, {0, &t, &o, &t, 7},
                  {1, &o, &t, &t, 6}};
  const CROWD_CONDITION_ROW row{2, 0, 0.07f, CROWD_CONDITION_UNBEATEN_RUN};
  EXPECT_EQ(Arena_CountCrowdCondition(row, &t), 3);
  const CROWD_CONDITION_ROW winless{1, 0, -0.07f, CROWD_CONDITION_WINLESS_RUN};
  EXPECT_EQ(Arena_CountCrowdCondition(winless, &o), 3);
  // A kind-1 current game sets no limit: the loss in game 6 ends it.
  league.games[0].kind = 1;
  EXPECT_EQ(Arena_CountCrowdCondition(row, &t), 3);
  league.games[4].loser = &o;
  EXPECT_EQ(Arena_CountCrowdCondition(row, &t), 4);
  // League modes 1 and 3 read the streak.
  league.mode = 1;
  t.streak = -4;
  EXPECT_EQ(Arena_CountCrowdCondition(row, &t), 0);
  EXPECT_EQ(Arena_CountCrowdCondition(winless, &t), 4);
}

TEST_F(CrowdInterest, EnergyFollowsTheClockAndTheMargin) {
  const float r[4] = {0.6f, 0.9f, 0.75f, 0.25f};
  EXPECT_FLOAT_EQ(Arena_GetCrowdEnergy(nullptr, 4, 720, 100, 0, 0), 1.0f);
  EXPECT_FLOAT_EQ(Arena_GetCrowdEnergy(r, 0, 720, 100, 0, 0), 0.6f);
  EXPECT_FLOAT_EQ(Arena_GetCrowdEnergy(r, 2, 720, 100, 0, 0), 0.9f);
  // Kind 4: a 12-point margin with 100 s left is 0.85 of its value.
  EXPECT_FLOAT_EQ(Arena_GetCrowdEnergy(r, 4, 720, 100, 62, 50), 0.85f * 0.9f);
  EXPECT_FLOAT_EQ(Arena_GetCrowdEnergy(r, 4, 720, 50, 70, 50), 0.8f * 0.8f * 0.9f);
  EXPECT_FLOAT_EQ(Arena_GetCrowdEnergy(r, 4, 720, 10, 57, 50), 0.75f * 0.9f);
  EXPECT_FLOAT_EQ(Arena_GetCrowdEnergy(r, 4, 720, 300, 65, 50), 0.9f * 0.9f);
  // Kind 1: half the game gone lerps 0.7 of the way; kind 3 rises to 1.
  EXPECT_FLOAT_EQ(Arena_GetCrowdEnergy(r, 1, 720, 360, 0, 0), 0.6f + 0.3f * 0.7f);
  EXPECT_FLOAT_EQ(Arena_GetCrowdEnergy(r, 3, 720, 720, 0, 0), 0.85f * 0.9f);
  EXPECT_FLOAT_EQ(Arena_GetCrowdEnergy(r, 3, 720, 0, 0, 0), 0.9f);
}

}  // namespace
}  // namespace crowd_interest_test
