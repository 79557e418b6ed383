#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "engine/text/pipe.h"
#include "league/game_mode/career/career_accomplishments.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_goals.h"
#include "league/game_mode/career/career_profiles.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"
#include "tests/league/small_roster_fixture.h"
#include "tools/localize/localize_writer.h"

namespace career_profiles_test {

std::map<int32_t, float> season;  // stat + 1000 x whole schedule
int32_t games = 0;

class CareerProfiles : public small_roster_fixture::SMALL_ROSTER {
 protected:
  void SetUp() override {
    SMALL_ROSTER::SetUp();
    season.clear();
    games = 0;
    GAMEMODE_CAREER_PROFILE_SERVICES s = {};
    s.get_season_stat = [](const PLAYERDATA*, int32_t stat, int32_t whole) {
      return season.count(stat + 1000 * whole) ? season[stat + 1000 * whole] : 0.0f;
    };
    s.get_season_games = [](const PLAYERDATA*) { return games; };
    GameMode_SetCareerProfileServices(&s);
    GameMode_ClearProfiles();
    GameMode_ClearCareerData();
    std::memset(GameMode_GetAccomplishmentState(), 0, sizeof(ACCOMPLISHMENT_STATE));
    GameMode_SetLeagueMode(3);
    GameMode_SetCareerPlayerIndex(1);
  }
  void TearDown() override {
    GameMode_SetCareerProfileServices(nullptr);
    GameMode_ClearProfiles();
    GameMode_ResetCoachGoalTables();
    GameMode_SetCareerPlayerIndex(-1);
    GameMode_SetLeagueMode(0);
    SMALL_ROSTER::TearDown();
  }
  static PLAYERDATA* Player(int32_t i) { return Row<PLAYERDATA>(ROSTER_TABLE_PLAYERS, i); }
  static std::u16string Expand(int32_t index, const char16_t* token) {
    char16_t buffer[128] = {};
    KZSTRINGBUFFER pipe(buffer, 128);
    GameMode_ExpandProfileToken(&pipe, index, token);
    return std::u16string(buffer, static_cast<size_t>(pipe.Length()));
  }
};

TEST_F(CareerProfiles, EntriesNameTheirPlayers) {
  CAREER_PROFILE_BLOCK* b = GameMode_GetProfileBlock();
  EXPECT_EQ(b->current, -1);
  b->entries[0].player_id = Player(1)->unique_id;  // the career player's own
  b->entries[3].player_id = Player(4)->unique_id;
  b->entries[4].player_id = 4242;                  // no such player
  EXPECT_EQ(GameMode_GetProfilePlayer(0), GameMode_GetCareerPlayer());
  EXPECT_EQ(GameMode_GetProfilePlayer(3), Player(4));
  EXPECT_EQ(GameMode_GetProfilePlayer(4), nullptr);
  EXPECT_EQ(GameMode_GetProfilePlayer(5), nullptr) << "a free entry";
  EXPECT_EQ(GameMode_GetProfilePlayer(30), nullptr);
  EXPECT_EQ(GameMode_GetProfileRecord(Player(4)->unique_id), &b->entries[3]);
  EXPECT_EQ(GameMode_GetProfileRecord(-1), nullptr);
  GameMode_SetCurrentProfileIndex(3);
  GameMode_SetCurrentProfileIndex(30);
  EXPECT_EQ(GameMode_GetCurrentProfileIndex(), 3);
}

TEST_F(CareerProfiles, TheBlockRoundTripsAndADamagedOneIsRefused) {
  ASSERT_EQ(GameMode_GetProfileBlockSize(), 1564);
  CAREER_PROFILE_BLOCK* b = GameMode_GetProfileBlock();
  b->current = 29;
  b->entries[29] = {0xFFFF, 5, {1, 2, 3, 4, 5}, 2, {6, 7, 0, 0, 0}};
  b->entries[0] = {17, 0, {}, 5, {9, 9, 9, 9, 9}};
  std::vector<uint8_t> saved(1564);
  GameMode_SaveProfiles(saved.data());
  GameMode_ClearProfiles();
  ASSERT_EQ(GameMode_LoadProfiles(saved.data()), 1);
  std::vector<uint8_t> again(1564);
  GameMode_SaveProfiles(again.data());
  EXPECT_EQ(again, saved);

  struct BAD {
    const char* what;
    size_t offset;
    int32_t value;
  };
  const size_t entry = offsetof(CAREER_PROFILE_BLOCK, entries);
  const BAD bad[] = {
      {"current 30", 0, 30},
      {"current -2", 0, -2},
      {"id above 16 bits", entry + 52 * 7, 0x10000},
      {"id -2", entry + 52 * 7, -2},
      {"six texts", entry + 52 * 2 + offsetof(CAREER_PROFILE_ENTRY, text_count), 6},
      {"negative second count", entry + 52 * 29 + offsetof(CAREER_PROFILE_ENTRY, second_count), -1},
  };
  for (const BAD& c : bad) {
    std::vector<uint8_t> broken = saved;
    std::memcpy(broken.data() + c.offset, &c.value, 4);
    GameMode_GetProfileBlock()->current = 5;
    EXPECT_EQ(GameMode_LoadProfiles(broken.data()), 0) << c.what;
    EXPECT_EQ(GameMode_GetCurrentProfileIndex(), 5) << c.what << ": the block kept";
  }
  EXPECT_EQ(GameMode_LoadProfiles(nullptr), 0);
}

TEST_F(CareerProfiles, TheBlockTravelsInTheCareerSave) {
  GameMode_SetCareerSaveSection(CAREER_SECTION_PROFILES, GameMode_GetProfileSection());
  GameMode_GetProfileBlock()->current = 12;
  std::vector<uint8_t> save(static_cast<size_t>(GameMode_GetCareerSaveSize()));
  GameMode_WriteCareerSave(save.data());
  int32_t current = 0;
  std::memcpy(&current, save.data() + CAREER_SECTION_OFFSETS[CAREER_SECTION_PROFILES], 4);
  EXPECT_EQ(current, 12);
  GameMode_ClearProfiles();
  ASSERT_EQ(GameMode_ReadCareerSave(save.data()), 1);
  EXPECT_EQ(GameMode_GetCurrentProfileIndex(), 12);
  current = 40;
  std::memcpy(save.data() + CAREER_SECTION_OFFSETS[CAREER_SECTION_PROFILES], &current, 4);
  GameMode_ClearProfiles();
  EXPECT_EQ(GameMode_ReadCareerSave(save.data()), 0) << "a damaged profile block refuses the save";
  EXPECT_EQ(GameMode_GetCurrentProfileIndex(), -1);
  GameMode_SetCareerSaveSection(CAREER_SECTION_PROFILES, nullptr);
}

TEST_F(CareerProfiles, TokensWriteSeasonValuesAndTextLists) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(LocalizeWriter_Build({{CAREER_PROFILE_EMPTY_VALUE_TEXT, u"--"},
                                    {0x101u, u"Rookie"},
                                    {0x203u, u"Sharpshooter"},
                                    {0x305u, u"Captain"}},
                                   &bytes));
  void* table = Window_AllocPages(bytes.size(), 1);
  std::memcpy(table, bytes.data(), bytes.size());
  ASSERT_EQ(Util_GetLocalize().BindTable(table, bytes.size()), 1);

  CAREER_PROFILE_BLOCK* b = GameMode_GetProfileBlock();
  b->entries[2] = {Player(3)->unique_id, 2, {0x101u, 0x203u}, 1, {0x305u}};
  EXPECT_EQ(Expand(2, CAREER_PROFILE_TOKEN_POINTS), u"--") << "no games yet";
  games = 4;
  season = {{55, 71.6f}, {13, 10.0f}, {14, 22.4f}, {18, 9.0f}, {15, 3.0f}, {16, 1.0f}, {1016, 8.0f}};
  EXPECT_EQ(Expand(2, CAREER_PROFILE_TOKEN_POINTS), u"72");
  EXPECT_EQ(Expand(2, CAREER_PROFILE_TOKEN_REBOUNDS), u"32") << "13 and 14 summed";
  EXPECT_EQ(Expand(2, CAREER_PROFILE_TOKEN_ASSISTS), u"9");
  EXPECT_EQ(Expand(2, CAREER_PROFILE_TOKEN_STEALS), u"3");
  EXPECT_EQ(Expand(2, CAREER_PROFILE_TOKEN_BLOCKS), u"8") << "over the schedule";
  EXPECT_EQ(Expand(2, CAREER_PROFILE_TOKEN_NOTES), u"Rookie Sharpshooter");
  EXPECT_EQ(Expand(2, CAREER_PROFILE_TOKEN_NOTES2), u"Captain");
  EXPECT_EQ(Expand(2, u"seasonpoints}"), u"72") << "names are read in upper case up to the brace";
  EXPECT_EQ(Expand(2, u"UNKNOWN"), u"");
  char16_t buffer[8];
  KZSTRINGBUFFER pipe(buffer, 8);
  EXPECT_EQ(GameMode_ExpandProfileToken(&pipe, 30, CAREER_PROFILE_TOKEN_POINTS), 0);
  EXPECT_EQ(GameMode_ExpandProfileToken(&pipe, 2, u"UNKNOWN"), 0);

  Util_GetLocalize().UnbindTable(table);
  Window_FreePages(table, bytes.size());
}

TEST_F(CareerProfiles, ThePositionSetCountsFlagsAndAccomplishments) {
  const int32_t position = RosterRecord_GetPrimaryPosition(GameMode_GetCareerPlayer());
  auto file = std::make_unique<COACH_GOAL_TABLE_FILE>();
  GameMode_FillDefaultCoachGoalTables(file.get());
  for (int32_t n = 0; n < COACH_POSITION_STATS; ++n) file->position_stats[position][n] = static_cast<int16_t>(100 + n);
  for (int32_t g = 0; g < COACH_POSITION_GROUPS; ++g) {
    for (int32_t f = 0; f < COACH_POSITION_GROUP_FLAGS; ++f)
      file->position_groups[position][g].flags[f] = static_cast<int16_t>(4 * g + f);
    file->position_groups[position][g].accomplishment_row = static_cast<int16_t>(10 + g);
  }
  ASSERT_EQ(GameMode_InstallCoachGoalTables(file.get(), sizeof *file), 1);
  EXPECT_EQ(GameMode_GetPositionGoalStat(0), 100);
  EXPECT_EQ(GameMode_GetPositionGoalStat(14), 114);
  EXPECT_EQ(GameMode_GetPositionGoalStat(15), -1);

  EXPECT_EQ(GameMode_CountPositionSetDone(), 0);
  for (int32_t flag = 0; flag < 9; ++flag) GameMode_StoreCareerFlag(flag, 1);
  EXPECT_EQ(GameMode_CountPositionSetDone(), 9);
  EXPECT_EQ(GameMode_IsPositionSetComplete(), 0) << "nine are not enough";
  GameMode_GetAccomplishmentState()->row[11].status |= ACCOMPLISHMENT_COMPLETED;
  EXPECT_EQ(GameMode_CountPositionSetDone(), 10);
  EXPECT_EQ(GameMode_IsPositionSetComplete(), 1);
  GameMode_GetAccomplishmentState()->row[11].status = 0;

  GameMode_SetCareerPlayerIndex(-1);
  EXPECT_EQ(GameMode_CountPositionSetDone(), 0);
  EXPECT_EQ(GameMode_GetPositionGoalStat(0), -1);
}

// ------------------------------------------------------------ roles and streaks

TEST_F(CareerProfiles, RoleGroupsHundredsAndStreakCounters) {
  const int32_t groups[31] = {4, 5, 2, 3, 1, 6, 5, 2, 3, 1, 7, 6, 5, 2, 3, 1, 7, 11, 6, 2, 1, 9, 10, 8, 6, 2, 1, 9, 10, 8, 6};
  PLAYERDATA* p = Player(2);
  for (int32_t role = 0; role < 31; ++role) {
    RosterRecord_StorePlayerField(p, PLAYERDATA_ROLE, role);
    EXPECT_EQ(GameMode_GetRoleGroup(p), groups[role]) << role;
  }
  RosterRecord_StorePlayerField(p, PLAYERDATA_ROLE, 31);
  EXPECT_EQ(GameMode_GetRoleGroup(p), 0);
  EXPECT_EQ(GameMode_GetRoleGroup(nullptr), 0);
  EXPECT_EQ(GameMode_SignedHundred(1, -1), 100);
  EXPECT_EQ(GameMode_SignedHundred(1, 1), -100);
  EXPECT_EQ(GameMode_SignedHundred(0, 0), 100);
  EXPECT_EQ(GameMode_FlagHundred(7), 100);
  EXPECT_EQ(GameMode_FlagHundred(0), 0);

  TEAMDATA* own = Row<TEAMDATA>(ROSTER_TABLE_TEAMS, 0);
  TEAMDATA* other = Row<TEAMDATA>(ROSTER_TABLE_TEAMS, 1);
  GameMode_GetCareerPlayer()->team = own;
  GameMode_SetCareerStage(4);
  GameMode_SetAccomplishmentCounter(0, 0);
  GameMode_SetAccomplishmentCounter(1, 0);
  GameMode_CountCareerWinStreak(own);
  GameMode_CountCareerWinStreak(own);
  GameMode_CountCareerWinStreakFirst(own);
  GameMode_CountCareerWinStreak(other);
  EXPECT_EQ(GameMode_GetAccomplishmentCounter(1), 2);
  EXPECT_EQ(GameMode_GetAccomplishmentCounter(0), 1);
  GameMode_SetCareerScreenState(4);  // a pause menu
  GameMode_ResetCareerWinStreak(own);
  EXPECT_EQ(GameMode_GetAccomplishmentCounter(1), 2);
  GameMode_SetCareerScreenState(0);
  GameMode_ResetCareerWinStreak(own);
  GameMode_ResetCareerWinStreakFirst(own);
  EXPECT_EQ(GameMode_GetAccomplishmentCounter(1), 0);
  EXPECT_EQ(GameMode_GetAccomplishmentCounter(0), 0);
  GameMode_SetCareerStage(3);
  GameMode_CountCareerWinStreak(own);
  EXPECT_EQ(GameMode_GetAccomplishmentCounter(1), 0) << "only at stage 4";
  GameMode_SetCareerStage(0);
}

}  // namespace career_profiles_test
