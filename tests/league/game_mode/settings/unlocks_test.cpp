#include <gtest/gtest.h>

#include <cstring>

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/settings/unlocks.h"
#include "league/records/record_fields.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/uniform_lookup.h"
#include "tests/league/roster_fixture.h"

namespace unlocks_test {

namespace GSF = game_settings_family;

// A synchronised match record the network cases hand out.
uint8_t record[GAMEMODE_SYNCED_RECORD_SIZE];
uint8_t* Record() { return record; }
constexpr GAMEMODE_SETTINGS_SERVICES kServices = {Record, nullptr, nullptr, nullptr};

constexpr RECORD_FIELD kVenueKind = {48, 17, 5, 0};
constexpr RECORD_FIELD kVenueId = {48, 0, 11, 0};
constexpr int32_t kNeverGroup = 14;

uint8_t* Match() { return GameMode_Settings().match; }
int32_t Word(int32_t offset) { return GSF::ReadWord(Match(), offset); }
void ClearUnlockWords() { std::memset(Match() + 196, 0, 436 - 196); }

class Unlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = GameMode_Settings();
    std::memset(record, 0, sizeof record);
    GameMode_SetSettingsServices(&kServices);
    GameMode_SetNetworkGame(0);
    ClearUnlockWords();
  }
  void TearDown() override {
    GameMode_SetSettingsServices(nullptr);
    GameMode_Settings() = saved;
  }
  GAME_SETTINGS saved;
};

TEST_F(Unlocks, IndicesLandOnTheirWords) {
  struct CASE {
    int32_t index, offset;
  };
  const CASE cases[] = {{0, 196},  {4, 236},  {5, 228},  {7, 244},  {9, 248},  {17, 280}, {19, 284}, {21, 304},
                        {23, 220}, {24, 296}, {26, 300}, {27, 428}, {29, 312}, {34, 332}, {35, 336}, {39, 352},
                        {40, 356}, {41, 360}, {42, 364}, {43, 420}, {44, 368}, {56, 416}, {57, 424}};
  for (const CASE& c : cases) {
    ClearUnlockWords();
    GameMode_SetUnlockFlag(c.index, 7);
    EXPECT_EQ(Word(c.offset), 7) << c.index;
    EXPECT_EQ(GameMode_GetUnlockFlag(c.index), 7) << c.index;
  }
  // 6, 8 and 18 are written but read 0; 25 has no word; outside 0..57
  // nothing lands.
  ClearUnlockWords();
  GameMode_SetUnlockFlag(6, 1);
  GameMode_SetUnlockFlag(8, 1);
  GameMode_SetUnlockFlag(18, 1);
  EXPECT_EQ(Word(232) + Word(240) + Word(216), 3);
  EXPECT_EQ(GameMode_GetUnlockFlag(6) + GameMode_GetUnlockFlag(8) + GameMode_GetUnlockFlag(18), 0);
  ClearUnlockWords();
  for (int32_t index : {25, -1, 58}) GameMode_SetUnlockFlag(index, 1);
  for (int32_t offset = 196; offset < 436; offset += 4) EXPECT_EQ(Word(offset), 0) << offset;
  EXPECT_EQ(GameMode_GetUnlockFlag(58), 0);
}

TEST_F(Unlocks, IndexTwentyEightStandsForAllOfTwentyNineToFiftySix) {
  GameMode_SetUnlockFlag(28, 5);
  for (int32_t i = 29; i <= 56; ++i) EXPECT_EQ(GameMode_GetUnlockFlag(i), 1) << i;
  EXPECT_EQ(GameMode_GetUnlockFlag(57), 0);
  EXPECT_EQ(GameMode_GetUnlockFlag(28), 1);
  GameMode_SetUnlockFlag(40, 0);
  EXPECT_EQ(GameMode_GetUnlockFlag(28), 0);
  GameMode_SetUnlockFlag(28, 0);
  for (int32_t i = 29; i <= 56; ++i) EXPECT_EQ(GameMode_GetUnlockFlag(i), 0) << i;
}

TEST_F(Unlocks, ANetworkGameReadsEveryFlagLockedAndKeepsTheLocalWords) {
  GameMode_SetUnlockFlag(0, 1);
  GameMode_SetUnlockWord288(1);
  GameMode_SetNetworkGame(1);
  EXPECT_EQ(GameMode_GetUnlockFlag(0), 0);
  EXPECT_EQ(GameMode_GetUnlockWord288(), 0);
  GameMode_SetUnlockFlag(1, 1);
  GameMode_SetUnlockFlag(19, 0);
  GameMode_SetUnlockWord288(0);
  GameMode_SetNetworkGame(0);
  EXPECT_EQ(GameMode_GetUnlockFlag(0), 1);
  EXPECT_EQ(GameMode_GetUnlockFlag(1), 0);
  EXPECT_EQ(GameMode_GetUnlockWord288(), 1);
  // Locally, clearing flag 19 takes the word at 288 with it.
  GameMode_SetUnlockFlag(19, 0);
  EXPECT_EQ(GameMode_GetUnlockWord288(), 0);
}

// What was set at the snapshot comes back after a reset; what was set since
// stays; a restore never clears.
TEST_F(Unlocks, RestoreGivesBackSnapshotFlagsAndNeverClears) {
  GameMode_SetUnlockFlag(3, 1);
  GameMode_SetUnlockFlag(28, 1);
  GameMode_SetUnlockFlag(43, 2);
  GameMode_SetUnlockWord288(4);
  GameMode_SnapshotUnlocks();
  ClearUnlockWords();  // as the match reset does
  GameMode_SetUnlockFlag(10, 1);
  GameMode_RestoreUnlocks();
  EXPECT_EQ(GameMode_GetUnlockFlag(3), 1);
  EXPECT_EQ(GameMode_GetUnlockFlag(43), 2);
  EXPECT_EQ(GameMode_GetUnlockFlag(28), 1);
  EXPECT_EQ(GameMode_GetUnlockFlag(10), 1);
  EXPECT_EQ(GameMode_GetUnlockWord288(), 4);

  // A snapshot taken in a network game holds nothing and restores nothing.
  GameMode_SetNetworkGame(1);
  GameMode_SnapshotUnlocks();
  GameMode_SetNetworkGame(0);
  GameMode_RestoreUnlocks();
  EXPECT_EQ(GameMode_GetUnlockFlag(3), 1);
  EXPECT_EQ(GameMode_GetUnlockWord288(), 4);
}

// ------------------------------------------------------------- team groups

class TeamGroups : public Unlocks {
 protected:
  void SetUp() override {
    Unlocks::SetUp();
    RosterData_SetServices(nullptr);
    RosterData_SetInstallSteps(nullptr);
    RosterData_Init();
    RosterData_ClearWriteLocks();
    ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(roster_fixture::DefaultBlob()).data(), 1), 1);
    count = RosterData_GetTeamCount();
    ASSERT_GE(count, 8);
    for (int32_t i = 0; i < count; ++i) SetGroup(i, kNeverGroup);
  }
  void TearDown() override {
    RosterData_ClearWriteLocks();
    Unlocks::TearDown();
  }
  static TEAMDATA* Team(int32_t i) { return RosterData_GetTeam(i); }
  static void SetGroup(int32_t i, int32_t group) { RosterRecord_StoreField(Team(i), TEAMDATA_GROUP, group); }
  int32_t count = 0;
};

TEST_F(TeamGroups, TheSelectableMaskFollowsTheFlagsOutsideANetworkGame) {
  EXPECT_EQ(GameMode_GetTeamGroupMask(), GAMEMODE_NETWORK_GROUP_MASK);
  GameMode_SetUnlockFlag(0, 1);
  GameMode_SetUnlockFlag(3, 1);
  GameMode_SetUnlockFlag(22, 1);
  EXPECT_EQ(GameMode_GetTeamGroupMask(), GAMEMODE_NETWORK_GROUP_MASK | 1u << 17 | 1u << 23 | 1u << 22);
  GameMode_SetNetworkGame(1);
  EXPECT_EQ(GameMode_GetTeamGroupMask(), 0x81006CD5u);
}

TEST_F(TeamGroups, AdmissionByGroupBitFlagAndPlayers) {
  struct CASE {
    int32_t group;
    uint32_t mask;
    int32_t flag;  // unlock flag set locally, -1 none
    int32_t network;
    int32_t players;
    int32_t admitted;
  };
  const uint32_t all = GAMEMODE_MASK_ALL_UNLOCKED;
  const CASE cases[] = {
      {0, 1u << 0, -1, 0, 5, 1},        {0, ~(1u << 0), -1, 0, 5, 0},  {1, 1u << 15, -1, 0, 5, 1},
      {4, 1u << 2, -1, 0, 0, 0},        {4, 1u << 2, -1, 0, 3, 1},     {10, 1u << 17, -1, 0, 5, 0},
      {10, 1u << 17, 0, 0, 5, 1},       {10, 1u << 17, 0, 1, 5, 0},    {10, 1u << 17 | all, -1, 1, 5, 1},
      {10, all, 0, 0, 5, 0},            {13, 1u << 19, 1, 0, 5, 1},    {14, ~0u, -1, 0, 5, 0},
      {28, 1u << 31, 29, 0, 5, 1},      {33, 1u << 31, 33, 0, 5, 0},   {34, 1u << 31, 35, 0, 5, 1},
      {41, 1u << 31, 42, 0, 5, 1},      {42, 1u << 31, 44, 0, 5, 1},   {54, 1u << 31, 56, 0, 5, 1},
      {55, 1u << 31, 43, 0, 5, 1},      {57, 1u << 31, 57, 0, 5, 1},   {57, 1u << 31 | all, -1, 1, 5, 1},
      {26, 1u << 30, -1, 0, 5, 1},      {63, 1u << 30, -1, 0, 5, 1},   {25, 1u << 29, -1, 0, 5, 1},
  };
  TEAMDATA* team = Team(0);
  for (const CASE& c : cases) {
    ClearUnlockWords();
    GameMode_SetNetworkGame(0);
    if (c.flag >= 0) GameMode_SetUnlockFlag(c.flag, 1);
    GameMode_SetNetworkGame(c.network);
    SetGroup(0, c.group);
    team->player_count = static_cast<uint8_t>(c.players);
    EXPECT_EQ(GameMode_IsTeamInGroupMask(team, c.mask), c.admitted) << "group " << c.group << " mask " << c.mask;
  }
  EXPECT_EQ(GameMode_IsTeamInGroupMask(nullptr, ~0u), 0);
}

// Teams 2, 5 and 7 are admitted; the walks go round the roster's order.
TEST_F(TeamGroups, WalksGoRoundAndStopWhereTheyBegan) {
  for (int32_t i : {2, 5, 7}) SetGroup(i, 0);
  const uint32_t mask = 1u;
  EXPECT_EQ(GameMode_GetFirstTeamInMask(mask), Team(2));
  EXPECT_EQ(GameMode_GetNextTeamInMask(Team(2), mask), Team(5));
  EXPECT_EQ(GameMode_GetNextTeamInMask(Team(7), mask), Team(2));
  EXPECT_EQ(GameMode_GetPreviousTeamInMask(Team(2), mask), Team(7));
  EXPECT_EQ(GameMode_GetPreviousTeamInMask(Team(3), mask), Team(2));
  EXPECT_EQ(GameMode_GetNextTeamInMask(Team(5), 0), Team(5)) << "a mask of 0: the team itself";
  EXPECT_EQ(GameMode_GetNextTeamInMask(nullptr, mask), nullptr);
  EXPECT_EQ(GameMode_CountTeamsInMask(mask), 3);
  EXPECT_EQ(GameMode_GetNthTeamInMask(mask, 1), Team(5));
  EXPECT_EQ(GameMode_GetNthTeamInMask(mask, 2), Team(7));
  for (int32_t n : {-1, 0, 3, 9}) EXPECT_EQ(GameMode_GetNthTeamInMask(mask, n), Team(2)) << n;
  EXPECT_EQ(GameMode_GetTeamInMask(mask, 2), Team(7));
  EXPECT_EQ(GameMode_GetTeamInMask(mask, 3), nullptr);
  EXPECT_EQ(GameMode_GetTeamIndexInMask(mask, Team(7)), 2);
  EXPECT_EQ(GameMode_GetTeamIndexInMask(mask, Team(3)), -1);

  SetGroup(5, kNeverGroup);
  SetGroup(7, kNeverGroup);
  EXPECT_EQ(GameMode_GetNextTeamInMask(Team(2), mask), Team(2)) << "the only one: back to itself";
  SetGroup(2, kNeverGroup);
  EXPECT_EQ(GameMode_GetFirstTeamInMask(mask), nullptr);
  EXPECT_EQ(GameMode_CountTeamsInMask(mask), 0);
  EXPECT_EQ(GameMode_GetNthTeamInMask(mask, 0), nullptr);
}

// ---------------------------------------------------------------- uniforms

TEST_F(Unlocks, UniformAvailabilityByKind) {
  struct CASE {
    int32_t kind, team_id;
    uint32_t flags;
    int32_t flag;  // unlock flag set, -1 none
    int32_t network;
    int32_t available;
  };
  const CASE cases[] = {
      {0, 1, 0, -1, 1, 1},   {1, 1, 0, -1, 0, 0},  {1, 1, 1, -1, 1, 1},  {2, 1, 0, 4, 0, 1},  {2, 1, 0, 4, 1, 0},
      {3, 1, 0, 5, 0, 1},    {3, 28, 0, 5, 0, 0},  {4, 1, 0, 7, 0, 1},   {4, 1, 0, 6, 0, 0},  {5, 1, 0, 20, 0, 1},
      {6, 1, 0, 9, 0, 1},    {14, 1, 0, 17, 0, 1}, {14, 1, 0, 16, 0, 0}, {15, 1, 1, -1, 0, 0}, {200, 1, 1, -1, 0, 0},
  };
  for (const CASE& c : cases) {
    ClearUnlockWords();
    GameMode_SetNetworkGame(0);
    if (c.flag >= 0) GameMode_SetUnlockFlag(c.flag, 1);
    GameMode_SetNetworkGame(c.network);
    UNIFORMDATA u = {};
    u.team_id = static_cast<uint16_t>(c.team_id);
    RosterRecord_StoreField(&u, UNIFORMDATA_NUMBER, c.kind);
    EXPECT_EQ(GameMode_IsUniformAvailable(&u, c.flags), c.available) << "kind " << c.kind << " flag " << c.flag;
  }
  EXPECT_EQ(GameMode_IsUniformAvailable(nullptr, 1), 0);
}

// Team 0 gets four uniforms in its list: home kind 2 (locked), away kind
// 0, home kind 1, home kind 0.
class UniformChoice : public TeamGroups {
 protected:
  void SetUp() override {
    TeamGroups::SetUp();
    team = Team(0);
    ASSERT_GE(RosterData_GetUniformCount(), 4);
    // Roster uniforms 0..3 (teams 0 and 1's own pairs) become team 0's.
    for (int32_t i = 0; i < 4; ++i) {
      UNIFORMDATA* u = RosterData_GetUniform(i);
      u->team_id = team->team_id;
      RosterRecord_StoreField(u, UNIFORMDATA_SIDE, kSides[i]);
      RosterRecord_StoreField(u, UNIFORMDATA_NUMBER, kKinds[i]);
    }
    for (int32_t i = 4; i < RosterData_GetUniformCount(); ++i)
      if (RosterData_GetUniform(i)->team_id == team->team_id) RosterData_GetUniform(i)->team_id = 0xFFFF;
    ASSERT_EQ(RosterData_CountUniformsOfTeam(team), 4);
    GameMode_SetHomeTeam(team);
    GameMode_SetAwayTeam(team);
  }
  static constexpr int32_t kSides[4] = {0, 1, 0, 0};
  static constexpr int32_t kKinds[4] = {2, 0, 1, 0};
  void SetKind(int32_t n, int32_t kind) { RosterRecord_StoreField(RosterData_GetTeamUniformAt(team, n), UNIFORMDATA_NUMBER, kind); }
  TEAMDATA* team = nullptr;
};

TEST_F(UniformChoice, DefaultChoicePrefersKindOneWhenAskedAndFallsBackToZero) {
  struct CASE {
    uint32_t flags;
    int32_t unlock4;
    int32_t home;
  };
  const CASE cases[] = {{0, 0, 3}, {0, 1, 0}, {GAMEMODE_UNIFORM_PREFER_KIND1, 0, 3},
                        {GAMEMODE_UNIFORM_PREFER_KIND1 | GAMEMODE_UNIFORM_KIND1, 1, 2}, {GAMEMODE_UNIFORM_KIND1, 0, 2}};
  for (const CASE& c : cases) {
    GameMode_SetUnlockFlag(4, c.unlock4);
    GameMode_SelectHomeUniform(c.flags);
    GameMode_SelectAwayUniform(c.flags);
    EXPECT_EQ(GameMode_GetHomeUniform(), c.home) << c.flags << " " << c.unlock4;
    EXPECT_EQ(GameMode_GetAwayUniform(), 1);
  }
  EXPECT_EQ(GameMode_CountAvailableUniforms(team, 0), 2);
  EXPECT_EQ(GameMode_CountAvailableUniforms(team, GAMEMODE_UNIFORM_KIND1), 3);

  // No available home uniform: index 0.
  GameMode_SetUnlockFlag(4, 0);
  SetKind(2, 9);
  SetKind(3, 9);
  GameMode_SelectHomeUniform(0);
  EXPECT_EQ(GameMode_GetHomeUniform(), 0);
  // In a network game the choice goes to the synchronised record.
  SetKind(3, 0);
  GameMode_SetNetworkGame(1);
  GameMode_SelectHomeUniform(0);
  EXPECT_EQ(GSF::ReadWord(record, GAMEMODE_SYNCED_HOME_UNIFORM), 3);
}

TEST_F(UniformChoice, SteppingSkipsTheUnavailableAndStopsAfterOneRound) {
  GameMode_SetHomeUniform(1);
  EXPECT_EQ(GameMode_NextHomeUniform(0), 1);
  EXPECT_EQ(GameMode_GetHomeUniform(), 3) << "kinds 2 and 1 are passed over";
  EXPECT_EQ(GameMode_NextHomeUniform(0), 1);
  EXPECT_EQ(GameMode_GetHomeUniform(), 1) << "round past the end";
  EXPECT_EQ(GameMode_PreviousHomeUniform(GAMEMODE_UNIFORM_KIND1), 1);
  EXPECT_EQ(GameMode_GetHomeUniform(), 3);
  EXPECT_EQ(GameMode_PreviousHomeUniform(GAMEMODE_UNIFORM_KIND1), 1);
  EXPECT_EQ(GameMode_GetHomeUniform(), 2);
  GameMode_SetAwayUniform(GAMEMODE_NO_UNIFORM);
  EXPECT_EQ(GameMode_NextAwayUniform(0), 1);
  EXPECT_EQ(GameMode_GetAwayUniform(), 1) << "from none, the first available";

  // Nothing available: one round, then the index stays.
  for (int32_t n = 0; n < 4; ++n) SetKind(n, 9);
  GameMode_SetHomeUniform(2);
  EXPECT_EQ(GameMode_NextHomeUniform(0), 0);
  EXPECT_EQ(GameMode_PreviousHomeUniform(0), 0);
  EXPECT_EQ(GameMode_GetHomeUniform(), 2);
  // A team without uniforms is not stepped.
  GameMode_SetHomeTeam(Team(1));
  GameMode_SetHomeUniform(5);
  for (int32_t i = 0; i < RosterData_GetUniformCount(); ++i)
    if (RosterData_GetUniform(i)->team_id == Team(1)->team_id) RosterData_GetUniform(i)->team_id = 0xFFFF;
  EXPECT_EQ(GameMode_NextHomeUniform(0), 0);
  EXPECT_EQ(GameMode_GetHomeUniform(), 5);
}

TEST_F(UniformChoice, OrdinalCountsTheTeamsRecordsUpToTheRow) {
  RosterData_GetUniform(1)->team_id = 0xFFFF;
  EXPECT_EQ(GameMode_GetUniformOrdinal(team, 0), 0);
  EXPECT_EQ(GameMode_GetUniformOrdinal(team, 1), 0);
  EXPECT_EQ(GameMode_GetUniformOrdinal(team, 3), 2);
  EXPECT_EQ(GameMode_GetUniformOrdinal(team, 100000), 2);
  EXPECT_EQ(GameMode_GetUniformOrdinal(nullptr, 3), -1);
}

// ------------------------------------------------ venues, colours, saved words

TEST_F(TeamGroups, VenueWalksByKind) {
  const int32_t venues = RosterData_GetStadiumCount();
  ASSERT_GE(venues, 4);
  for (int32_t i = 0; i < venues; ++i) RosterRecord_StoreField(RosterData_GetStadium(i), kVenueKind, 0);
  RosterRecord_StoreField(RosterData_GetStadium(1), kVenueKind, 3);
  RosterRecord_StoreField(RosterData_GetStadium(3), kVenueKind, 31);
  const uint32_t mask = 1u << 3 | 1u << 31;
  EXPECT_EQ(GameMode_CountVenuesOfKinds(mask), 2);
  EXPECT_EQ(GameMode_GetNthVenueOfKinds(mask, 1), RosterData_GetStadium(3));
  for (int32_t n : {-1, 0, 2}) EXPECT_EQ(GameMode_GetNthVenueOfKinds(mask, n), RosterData_GetStadium(1)) << n;
  EXPECT_EQ(GameMode_CountVenuesOfKinds(1u), venues - 2);
  EXPECT_EQ(GameMode_CountVenuesOfKinds(1u << 5), 0);
  EXPECT_EQ(GameMode_GetNthVenueOfKinds(1u << 5, 0), nullptr);
}

TEST(UnlockColours, TablesAndTheirDefault) {
  EXPECT_EQ(GameMode_GetTeamColorEntry(0), 0xFF095FADu);
  EXPECT_EQ(GameMode_GetTeamColorEntry(15), 0xFFFF0038u);
  EXPECT_EQ(GameMode_GetTeamColorEntry(16), 0xFF095FADu);
  EXPECT_EQ(GameMode_GetMarkerColor(5), 0xFF000000u);
  EXPECT_EQ(GameMode_GetMarkerColor(6), 0xFFFF0038u);
  for (int32_t i : {-1, 7}) EXPECT_EQ(GameMode_GetMarkerColor(i), 0xFF095FADu) << i;
}

// A save taken with another roster: what names nothing keeps the current
// team or venue, and a uniform past the team's list takes the default.
TEST_F(TeamGroups, SavedWordsThatNameNothingKeepTheCurrentChoice) {
  TEAMDATA* current = Team(3);
  EXPECT_EQ(GameMode_SavedTeamOrCurrent(1, current), Team(1));
  for (int32_t index : {-1, count, 255}) EXPECT_EQ(GameMode_SavedTeamOrCurrent(index, current), current) << index;

  STADIUMDATA* venue = RosterData_GetStadium(0);
  STADIUMDATA* other = RosterData_GetStadium(2);
  RosterRecord_StoreField(other, kVenueId, 1024 + 600);
  EXPECT_EQ(GameMode_SavedVenueOrCurrent(600, venue), other) << "the low 10 bits are saved";
  EXPECT_EQ(GameMode_SavedVenueOrCurrent(1000, venue), venue);
  EXPECT_EQ(GameMode_SavedVenueOrCurrent(1000, nullptr), nullptr);

  const int32_t uniforms = RosterData_CountUniformsOfTeam(current);
  ASSERT_GT(uniforms, 0);
  EXPECT_EQ(GameMode_SavedUniformOrDefault(current, uniforms - 1, 0), uniforms - 1);
  EXPECT_EQ(GameMode_SavedUniformOrDefault(current, uniforms, 0), 0);
  EXPECT_EQ(GameMode_SavedUniformOrDefault(current, 255, 1), 1);
  EXPECT_EQ(GameMode_SavedUniformOrDefault(nullptr, 0, 1), 1);
}

}  // namespace unlocks_test
