#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "league/game_mode/state/league_header.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_strength.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace team_strength_test {

constexpr RECORD_FIELD kMinutes = {52, 17, 7, 0};
constexpr RECORD_FIELD kOffenceGrade = {128, 27, 3, 0};
constexpr RECORD_FIELD kDefenceGrade = {132, 0, 3, 0};
constexpr RECORD_FIELD kThirdGrade = {132, 3, 3, 0};

float Clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }
float Band(float x, float lo, float hi) { return Clamp(0.6f + 0.35f * (x - lo) / (hi - lo), 0.6f, 0.99f); }

class TeamStrength : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    GameMode_SetLeagueMode(0);
    team = RosterData_GetTeam(0);
    ASSERT_NE(team, nullptr);
    SetGroup(2);  // an ordinary kind: slot minutes
    for (auto& s : team->staff) s = nullptr;
  }
  void TearDown() override { GameMode_SetLeagueMode(0); }
  void SetGroup(int32_t group) { RosterRecord_StoreField(team, TEAMDATA_GROUP, group); }
  void SetList(PLAYERDATA* starter, PLAYERDATA* bench, int32_t count) {
    for (auto& p : team->players) p = nullptr;
    for (int32_t i = 0; i < count; ++i) team->players[i] = i < 5 ? starter : bench;
    team->player_count = static_cast<uint8_t>(count);
  }
  // The league player whose score lies nearest the target.
  static PLAYERDATA* Nearest(float (*score)(const PLAYERDATA*, int32_t), float target) {
    PLAYERDATA* best = nullptr;
    for (int32_t i = 0; i < RosterData_GetPlayerCount(); ++i) {
      PLAYERDATA* p = RosterData_GetPlayer(i);
      if (p && (!best || std::fabs(score(p, 0) - target) < std::fabs(score(best, 0) - target))) best = p;
    }
    return best;
  }
  COACHDATA* HeadCoach(int32_t offence, int32_t defence, int32_t third) {
    COACHDATA* coach = RosterData_GetStaff(0);
    RosterRecord_StoreField(coach, COACHDATA_ROLE, 0);
    RosterRecord_StoreField(coach, kOffenceGrade, offence);
    RosterRecord_StoreField(coach, kDefenceGrade, defence);
    RosterRecord_StoreField(coach, kThirdGrade, third);
    team->staff[0] = coach;
    return coach;
  }
  TEAMDATA* team = nullptr;
};

// Starters weigh 33 minutes; the bench shares 75 in whole minutes, with a
// divisor of at least 1 (a lone sixth man gets all 75).
TEST_F(TeamStrength, SlotMinutesWeighStartersAndBench) {
  PLAYERDATA* starter = Nearest(RosterRecord_ComputeMaskedOverall, 0.74f);
  PLAYERDATA* bench = Nearest(RosterRecord_ComputeMaskedOverall, 0.70f);
  const float a = RosterRecord_ComputeMaskedOverall(starter, 0);
  const float b = RosterRecord_ComputeMaskedOverall(bench, 0);
  struct CASE {
    int32_t count, bench_minutes;
  } cases[] = {{12, 10}, {6, 75}, {5, 0}, {20, 5}};
  for (const CASE& c : cases) {
    SetList(starter, bench, c.count);
    float sum = 0.0f;
    for (int32_t i = 0; i < c.count; ++i)
      sum += static_cast<float>(i < 5 ? 33 : c.bench_minutes) * (1.0f / 240.0f) * (i < 5 ? a : b);
    EXPECT_FLOAT_EQ(RosterRecord_ComputeTeamOffense(team, 0, 0), Band(sum, 0.688f, 0.78f)) << c.count;
  }
  // Twelve men land inside the band, where 75 / 7 minutes a man would not
  // give the same value.
  SetList(starter, bench, 12);
  const float v = RosterRecord_ComputeTeamOffense(team, 0, 0);
  EXPECT_GT(v, 0.6f);
  EXPECT_LT(v, 0.99f);
  const float spread = (5.0f * 33.0f * a + 75.0f * b) / 240.0f;
  EXPECT_NE(v, Band(spread, 0.688f, 0.78f));
}

TEST_F(TeamStrength, SizeGivesEveryPlayerAnEqualShare) {
  PLAYERDATA* p = Nearest(RosterRecord_GetHeightComposite, 0.6f);
  PLAYERDATA* q = Nearest(RosterRecord_GetHeightComposite, 0.62f);
  SetList(p, q, 7);  // 240 / 7 = 34 minutes each
  const float sum = 5.0f * (34.0f * (1.0f / 240.0f) * RosterRecord_GetHeightComposite(p, 0)) +
                    2.0f * (34.0f * (1.0f / 240.0f) * RosterRecord_GetHeightComposite(q, 0));
  EXPECT_NEAR(RosterRecord_ComputeTeamSize(team, 0), Band(sum, 0.52f, 0.65f), 1e-5f);
}

TEST_F(TeamStrength, OwnMinutesTeamsWeighByTheMinutesField) {
  SetGroup(0);
  PLAYERDATA* p = Nearest(RosterRecord_ComputeMaskedOverallB, 0.8f);
  SetList(p, p, 8);
  RosterRecord_StoreField(p, kMinutes, 0);
  // No one has minutes: the sum is 0, below every band.
  EXPECT_EQ(RosterRecord_ComputeTeamOffense(team, 0, 0), 0.6f);
  EXPECT_EQ(RosterRecord_ComputeTeamDefense(team, 0, 1), 0.6f);
  EXPECT_EQ(RosterRecord_ComputeTeamSize(team, 0), 0.6f);
  // Eight listings of one player with 30 minutes: 240 minutes of him.
  RosterRecord_StoreField(p, kMinutes, 30);
  const float sum = 8.0f * (30.0f * (1.0f / 240.0f) * RosterRecord_ComputeMaskedOverallB(p, 0));
  EXPECT_NEAR(RosterRecord_ComputeTeamDefense(team, 0, 0), Band(sum, 0.657f, 0.82f), 1e-5f);
  for (int32_t group : {1, 4, 20, 28, 63}) {
    SetGroup(group);
    EXPECT_EQ(RosterRecord_HasOwnMinutes(team), 1) << group;
  }
  for (int32_t group : {2, 3, 19, 21, 27}) {
    SetGroup(group);
    EXPECT_EQ(RosterRecord_HasOwnMinutes(team), 0) << group;
  }
}

// An empty team is 0.6 in every part, so its overall shows the coach blend
// alone: grades 0 and 1 read 0.4, 4 reaches 0.99 and 7 is clamped there.
TEST_F(TeamStrength, CoachGradesBlendIntoTheOverall) {
  SetList(nullptr, nullptr, 0);
  const float plain = 0.45f * 0.6f + 0.45f * 0.6f + 0.1f * 0.6f;
  EXPECT_FLOAT_EQ(RosterRecord_ComputeTeamOverall(team, 0, 1), plain);  // no head coach
  struct CASE {
    int32_t grade;
    float x;
  } cases[] = {{0, 0.4f}, {1, 0.4f}, {2, 0.4f + 0.59f / 3.0f}, {4, 0.99f}, {7, 0.99f}};
  for (const CASE& c : cases) {
    HeadCoach(c.grade, c.grade, c.grade);
    EXPECT_NEAR(RosterRecord_ComputeTeamOverall(team, 0, 1), 0.2f * c.x + 0.8f * plain, 1e-6f) << c.grade;
    EXPECT_FLOAT_EQ(RosterRecord_ComputeTeamOverall(team, 0, 0), plain) << c.grade;
  }
  // The three grades weigh 0.4, 0.4 and 0.2.
  HeadCoach(7, 1, 1);
  EXPECT_NEAR(RosterRecord_ComputeTeamOverall(team, 0, 1), 0.2f * (0.4f * 0.99f + 0.6f * 0.4f) + 0.8f * plain,
              1e-6f);
  // A staff member of another role is no head coach.
  RosterRecord_StoreField(team->staff[0].get(), COACHDATA_ROLE, 2);
  EXPECT_FLOAT_EQ(RosterRecord_ComputeTeamOverall(team, 0, 1), plain);
  EXPECT_EQ(RosterRecord_GetTeamOverallRating(team), static_cast<int32_t>(100.0f * plain));
}

// Below group 28 the coach blends into the sum before the band; from 28
// on into the banded value.
TEST_F(TeamStrength, CoachBlendOrderFollowsTheTeamGroup) {
  PLAYERDATA* p = Nearest(RosterRecord_ComputeMaskedOverall, 0.74f);
  SetList(p, p, 5);
  RosterRecord_StoreField(p, kMinutes, 48);
  HeadCoach(2, 3, 3);
  const float x = 0.4f + 0.59f / 3.0f;
  const float sum = 5.0f * (48.0f * (1.0f / 240.0f) * RosterRecord_ComputeMaskedOverall(p, 0));
  SetGroup(20);
  EXPECT_NEAR(RosterRecord_ComputeTeamOffense(team, 0, 1), Band(0.2f * x + 0.8f * sum, 0.688f, 0.78f), 1e-5f);
  SetGroup(28);
  EXPECT_NEAR(RosterRecord_ComputeTeamOffense(team, 0, 1),
              Clamp(0.2f * x + 0.8f * Band(sum, 0.688f, 0.78f), 0.6f, 0.99f), 1e-5f);
}

TEST_F(TeamStrength, DamagedCountsWalkTwentyPlayersAndNullTeamsGiveZero) {
  PLAYERDATA* p = Nearest(RosterRecord_ComputeMaskedOverall, 0.74f);
  SetList(p, p, 20);
  const float twenty = RosterRecord_ComputeTeamOffense(team, 0, 0);
  const float size = RosterRecord_ComputeTeamSize(team, 0);
  team->player_count = 255;
  EXPECT_EQ(RosterRecord_ComputeTeamOffense(team, 0, 0), twenty);
  EXPECT_EQ(RosterRecord_ComputeTeamSize(team, 0), size);
  EXPECT_EQ(RosterRecord_ComputeTeamOverall(nullptr, 0, 1), 0.0f);
  EXPECT_EQ(RosterRecord_GetTeamOffenseRating(nullptr), 0);
}

}  // namespace team_strength_test
