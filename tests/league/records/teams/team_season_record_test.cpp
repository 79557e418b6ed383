#include <gtest/gtest.h>

#include <vector>

#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/records/teams/team_season_record.h"
#include "league/roster/history/team_stats.h"
#include "tests/league/roster_fixture.h"

namespace team_season_record_test {

using roster_fixture::ROSTER_TEST;

class SeasonRecord : public ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    GameMode_SetLeagueMode(0);
    LoadDefault();
    team = RosterData_GetTeam(3);
    ASSERT_NE(team, nullptr);
    RosterRecord_ResetTeamSeasonRecord(team);
  }
  static void Record(TEAMDATA* t, int32_t wins, int32_t losses) {
    RosterData_SetTeamCurrentStat(t, 0, wins);
    RosterData_SetTeamCurrentStat(t, 1, losses);
  }
  static std::vector<TEAMDATA*> Division(int32_t d) {
    std::vector<TEAMDATA*> out;
    for (int32_t i = 0; i < GameMode_CountDivisionTeams(d); ++i) out.push_back(GameMode_GetDivisionTeam(d, i));
    return out;
  }
  static int32_t Signed8(uint8_t b) { return static_cast<int8_t>(b); }
  TEAMDATA* team = nullptr;
};

TEST_F(SeasonRecord, StreaksKeepThePreviousOneAndTheLongest) {
  for (int32_t i = 0; i < 3; ++i) RosterRecord_RecordTeamLoss(team, 1);
  EXPECT_EQ(RosterRecord_GetTeamStreak(team), -3);
  RosterRecord_RecordTeamWin(team, 0);
  EXPECT_EQ(RosterRecord_GetTeamPreviousStreak(team), -3);
  EXPECT_EQ(RosterRecord_GetTeamStreak(team), 1);
  EXPECT_EQ(Signed8(team->byte534), -3) << "home streak byte from the last home game";
  EXPECT_EQ(Signed8(team->byte535), 1);
  RosterRecord_RecordTeamLoss(team, 1);
  RosterRecord_RecordTeamLoss(team, 0);
  EXPECT_EQ(RosterRecord_GetTeamPreviousStreak(team), 1);
  EXPECT_EQ(RosterRecord_GetTeamStreak(team), -2);
  EXPECT_EQ(Signed8(team->byte534), -1);
  EXPECT_EQ(Signed8(team->byte535), -2);
  EXPECT_EQ(RosterRecord_GetLongestWinningStreak(team), 1);
  EXPECT_EQ(RosterRecord_GetLongestLosingStreak(team), 3);

  // A run longer than the byte holds stays at its end instead of turning round.
  for (int32_t i = 0; i < 200; ++i) RosterRecord_RecordTeamWin(team, 1);
  EXPECT_EQ(RosterRecord_GetTeamStreak(team), 127);
  EXPECT_EQ(RosterRecord_GetLongestWinningStreak(team), 127);

  RosterRecord_ResetTeamSeasonRecord(team);
  EXPECT_EQ(RosterRecord_GetTeamStreak(team), 0);
  EXPECT_EQ(RosterRecord_GetTeamPreviousStreak(team), 0);
  EXPECT_EQ(RosterRecord_GetLongestWinningStreak(team), 0);
  EXPECT_EQ(RosterRecord_GetLongestLosingStreak(team), 0);
  EXPECT_EQ(team->byte534 | team->byte535, 0);
}

TEST_F(SeasonRecord, LastTenRegistersShiftAndCountToTen) {
  // Eleven home games W L W L ... W, one road loss.
  for (int32_t i = 0; i < 11; ++i) RosterRecord_RecordTeamLastTen(team, 1, i % 2 == 0);
  RosterRecord_RecordTeamLastTen(team, 0, 0);
  EXPECT_EQ(RosterRecord_GetLastTenCount(team, 1), 10);
  EXPECT_EQ(RosterRecord_GetLastTenRegister(team, 1), 0x155) << "the first game has left the register";
  EXPECT_EQ(RosterRecord_GetLastTenCount(team, 2), 1);
  EXPECT_EQ(RosterRecord_GetLastTenRegister(team, 2), 0);
  EXPECT_EQ(RosterRecord_GetLastTenRegister(team, 0), 0x2AA) << "overall: the road loss is the latest";
  EXPECT_EQ(team->word752 >> 30, 0u) << "the registers stay inside their bits";

  RosterRecord_ResetTeamSeasonRecord(team);
  for (int32_t which : {0, 1, 2}) EXPECT_EQ(RosterRecord_GetLastTenRegister(team, which), 0) << which;
  EXPECT_EQ(RosterRecord_GetLastTenCount(team, 1) + RosterRecord_GetLastTenCount(team, 2), 0);
}

TEST_F(SeasonRecord, StoresPassTheGuardAndMarkTheTeam) {
  RosterRecord_StoreField(team, TEAMDATA_MODIFIED, 0);
  RosterRecord_RecordTeamWin(team, 1);
  EXPECT_EQ(RosterRecord_ReadField(team, TEAMDATA_MODIFIED), 1);

  RosterRecord_StoreField(team, TEAMDATA_MODIFIED, 0);
  const std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(team), reinterpret_cast<uint8_t*>(team) + sizeof(TEAMDATA));
  RosterData_PushWriteLock(1);
  RosterRecord_RecordTeamWin(team, 1);
  RosterRecord_RecordTeamLoss(team, 0);
  RosterRecord_RecordTeamLastTen(team, 1, 1);
  RosterRecord_ResetTeamSeasonRecord(team);
  RosterRecord_ResetTeamPairs(team);
  RosterRecord_ResetTeamNewSeason(team);
  RosterData_PopWriteLock();
  const std::vector<uint8_t> after(reinterpret_cast<uint8_t*>(team), reinterpret_cast<uint8_t*>(team) + sizeof(TEAMDATA));
  EXPECT_EQ(before, after) << "a locked roster keeps the row and its mark";
}

TEST_F(SeasonRecord, NewSeasonAndPairResets) {
  const int32_t slot = GameMode_GetTeamSlot(team);
  ASSERT_GE(slot, 0);
  ASSERT_LT(slot, 30);
  for (int32_t row : {0, 59}) GAMEMODE_FLAG_ENTRY_FLAG22::Set(&GameMode_GetFlagEntry(row, slot)->word0, 1);
  GAMEMODE_FLAG_ENTRY_FLAG22::Set(&GameMode_GetFlagEntry(0, slot + 1)->word0, 1);
  RosterRecord_ResetTeamNewSeason(team);
  EXPECT_EQ(team->word500 >> 5 & 0xFFu, 0u);
  EXPECT_EQ(team->word500 >> 13 & 0xFFu, 9u);
  for (int32_t row : {0, 59}) EXPECT_EQ(GAMEMODE_FLAG_ENTRY_FLAG22::Get(GameMode_GetFlagEntry(row, slot)->word0), 0) << row;
  EXPECT_EQ(GAMEMODE_FLAG_ENTRY_FLAG22::Get(GameMode_GetFlagEntry(0, slot + 1)->word0), 1) << "other slots keep theirs";

  RosterRecord_ResetTeamPairs(team);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(team->pairs504[2 * i], 0);
    EXPECT_EQ(team->pairs504[2 * i + 1], -1);
  }
}

TEST_F(SeasonRecord, GamesBehindInTheConferenceAndMaxWins) {
  for (int32_t slot = 0; slot < GameMode_GetLeagueTeamCount(); ++slot) Record(GameMode_GetTeamBySlot(slot), 10, 10);
  const int32_t conference = RosterRecord_GetTeamConference(team);
  TEAMDATA* other_division = nullptr;
  for (int32_t slot = 0; slot < GameMode_GetLeagueTeamCount() && !other_division; ++slot) {
    TEAMDATA* t = GameMode_GetTeamBySlot(slot);
    if (RosterRecord_GetTeamConference(t) == conference && GameMode_GetTeamDivision(t) != GameMode_GetTeamDivision(team))
      other_division = t;
  }
  ASSERT_NE(other_division, nullptr);
  Record(other_division, 16, 5);  // +11 against our 0
  Record(team, 10, 10);
  EXPECT_EQ(RosterRecord_GetGamesBehind(team), 5.5f) << "a leader of another division counts";
  EXPECT_EQ(RosterRecord_GetGamesBehind(other_division), 0.0f) << "never below 0";
  EXPECT_EQ(RosterRecord_GetDivisionGamesBehind(team), 0.0f);

  // Divisions 0..5 play the league's season, 6 and 7 fifty games, above 82.
  struct CASE {
    int32_t division, group, max_wins;
  };
  for (const CASE& c : {CASE{2, 0, 10 + GameMode_GetSeasonLength() - 20}, CASE{6, 0, 40}, CASE{7, 0, 40},
                        CASE{8, 0, 72}, CASE{15, 0, 72}, CASE{7, 4, 10 + GameMode_GetSeasonLength() - 20}}) {
    RosterRecord_StoreField(team, TEAMDATA_DIVISION, c.division);
    RosterRecord_StoreField(team, TEAMDATA_GROUP, c.group);
    EXPECT_EQ(RosterRecord_GetMaxWins(team), c.max_wins) << c.division << " " << c.group;
  }
  EXPECT_EQ(RosterRecord_GetMaxWins(nullptr), 0);
}

TEST_F(SeasonRecord, ConferenceSeeds) {
  // One conference: divisions a (the team's), b and c; every team starts
  // at 10-30.
  const int32_t a = GameMode_GetTeamDivision(team);
  const int32_t conference = RosterRecord_GetTeamConference(team);
  std::vector<int32_t> divisions;
  for (int32_t d = 0; d < 6; ++d)
    if (d != a && RosterRecord_GetConferenceOfDivision(d) == conference) divisions.push_back(d);
  ASSERT_EQ(divisions.size(), 2u);
  const std::vector<TEAMDATA*> da = Division(a), db = Division(divisions[0]), dc = Division(divisions[1]);
  ASSERT_GE(da.size(), 3u);
  ASSERT_GE(GameMode_GetTeamSlot(team), 0);
  ASSERT_GE(db.size(), 4u);
  ASSERT_GE(dc.size(), 4u);
  for (int32_t slot = 0; slot < GameMode_GetLeagueTeamCount(); ++slot) Record(GameMode_GetTeamBySlot(slot), 10, 30);
  std::vector<TEAMDATA*> others;  // the team's division rivals
  for (TEAMDATA* t : da)
    if (t != team) others.push_back(t);

  // Eighth by record but first in its division: seeded 4th.
  Record(team, 30, 30);
  for (int32_t i = 0; i < 4; ++i) Record(db[i], 35, 25);
  for (int32_t i = 0; i < 3; ++i) Record(dc[i], 35, 25);
  int32_t seed = 0, tied = 0;
  RosterRecord_GetConferenceSeed(team, &seed, &tied);
  EXPECT_EQ(seed, 4);
  EXPECT_EQ(tied, 0);

  // A team leading no division is passed by the leaders of the two other
  // divisions even with a worse record; an equal record marks a tie.
  for (TEAMDATA* t : db) Record(t, 10, 30);
  for (TEAMDATA* t : dc) Record(t, 10, 30);
  Record(db[0], 15, 25);  // leads b with -10
  Record(dc[0], 12, 28);  // leads c with -16
  TEAMDATA* second = others[0];
  Record(second, 20, 20);  // even, behind the team in a
  Record(team, 25, 15);
  RosterRecord_GetConferenceSeed(second, &seed, &tied);
  EXPECT_EQ(seed, 4) << "the team ahead of it and both other leaders";
  EXPECT_EQ(tied, 0);
  Record(others[1], 20, 20);
  RosterRecord_GetConferenceSeed(second, &seed, &tied);
  EXPECT_EQ(seed, 4);
  EXPECT_EQ(tied, 1);
  RosterRecord_GetConferenceSeed(team, &seed, &tied);
  EXPECT_EQ(seed, 1);

  RosterRecord_GetConferenceSeed(nullptr, &seed, &tied);
  EXPECT_EQ(seed, 16) << "no seed";
}

}  // namespace team_season_record_test
