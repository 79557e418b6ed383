#include "league/game_mode/state/league_header.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "league/game_mode/state/game_mode_init.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"

namespace league_header_test {

std::vector<std::string> calls;
int32_t match_state = 2;
int32_t online_game = 0;
int32_t local_option_a = 0;
int32_t mode_song = 0;
int32_t valid_song = -1;
TEAMDATA* franchise_team = nullptr;

const LEAGUE_HEADER_SERVICES kServices = [] {
  LEAGUE_HEADER_SERVICES s{};
  s.get_match_state = [] { return match_state; };
  s.is_online_game_in_progress = [] { return online_game; };
  s.get_franchise_user_team = [] { return franchise_team; };
  s.set_franchise_user_team = [](TEAMDATA* t) { franchise_team = t; };
  s.link_parameter_handler = [] { calls.push_back("link param"); };
  s.unlink_parameter_handler = [] { calls.push_back("unlink param"); };
  s.link_event_handler = [] { calls.push_back("link event"); };
  s.unlink_event_handler = [] { calls.push_back("unlink event"); };
  s.set_activity_kind = [](int32_t k) { calls.push_back("activity " + std::to_string(k)); };
  s.get_mode_song = [] { return mode_song; };
  s.is_song_valid = [](int32_t song) { return song == valid_song ? 1 : 0; };
  s.get_local_option_a = [] { return local_option_a; };
  return s;
}();
const LEAGUE_HEADER_STEPS kSteps = [] {
  LEAGUE_HEADER_STEPS s{};
  s.load_mode_resources = [](int32_t flag) { calls.push_back("load " + std::to_string(flag)); };
  s.unload_mode_resources = [] { calls.push_back("unload"); };
  s.career_match_ended = [] { calls.push_back("career"); };
  s.mark_league_in_season = [] { calls.push_back("in season"); };
  s.record_finished_match = [] { calls.push_back("record"); };
  return s;
}();

uint32_t U32(const uint8_t* b, size_t at) {
  uint32_t v;
  std::memcpy(&v, b + at, 4);
  return v;
}
uint16_t U16(const uint8_t* b, size_t at) {
  uint16_t v;
  std::memcpy(&v, b + at, 2);
  return v;
}

class LeagueHeader : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    calls.clear();
    match_state = 2;
    online_game = 0;
    local_option_a = 0;
    mode_song = 0;
    valid_song = -1;
    franchise_team = nullptr;
    GameMode_SetLeagueHeaderServices(&kServices);
    GameMode_SetLeagueHeaderSteps(&kSteps);
    GameMode_ClearLeagueHeader();
    GameMode_SetBrowseTeam(nullptr);
    GameMode_SetSelectedTeam(nullptr);
    for (int32_t i = 0; i < RosterData_GetTeamCount(); ++i) SetUser(RosterData_GetTeam(i), 0);
    calls.clear();
  }
  void TearDown() override {
    GameMode_SetLeagueHeaderServices(nullptr);
    GameMode_SetLeagueHeaderSteps(nullptr);
    RosterData_ClearWriteLocks();
    GameMode_ClearLeagueHeader();
  }
  static void SetUser(TEAMDATA* t, int32_t flag) { t->word752 = (t->word752 & 0x7FFFFFFFu) | (flag ? 0x80000000u : 0); }
  // A franchise-style league: slot s holds roster team order[s].
  static void MakeLeague(int32_t mode, const std::vector<int32_t>& order) {
    GameMode_SetLeagueMode(mode);
    for (size_t s = 0; s < order.size(); ++s) GameMode_SetTeamSlot(static_cast<int32_t>(s), RosterData_GetTeam(order[s]));
    calls.clear();
  }
  static std::vector<int32_t> Reversed(int32_t n) {
    std::vector<int32_t> v;
    for (int32_t i = n - 1; i >= 0; --i) v.push_back(i);
    return v;
  }
  static TEAMDATA* T(int32_t i) { return RosterData_GetTeam(i); }
};

TEST_F(LeagueHeader, SaveBlockOffsets) {
  MakeLeague(3, Reversed(30));
  GameMode_SetSeasonPhase(9);
  GameMode_SetCareerStage(5);
  GameMode_SetSeasonIndex(37);
  GameMode_SetLeagueDate(0x12345678u);
  GameMode_SetLeagueOptions01(1, 1);
  GameMode_SetLeagueOption(1);
  GameMode_GetLeagueRecords()[13] = {0xBEEF, -7, 0xCAFEF00Du};
  online_game = 1;  // the stage reads 4, the block keeps the stored 5
  EXPECT_EQ(GameMode_GetCareerStage(), 4);

  std::vector<uint8_t> b(GameMode_GetLeagueHeaderSaveSize() + 8, 0xAA);
  ASSERT_EQ(b.size(), 372u);
  GameMode_SaveLeagueHeader(b.data());
  const uint8_t* p = b.data();
  EXPECT_EQ(U32(p, 0), 3u);
  EXPECT_EQ(U32(p, 4), 9u);
  EXPECT_EQ(U32(p, 8), 5u);
  EXPECT_EQ(U16(p, 12), 30u);
  EXPECT_EQ(U16(p, 14), 0u);
  EXPECT_EQ(U32(p, 16), 0x12345678u);
  EXPECT_EQ(p[20], 37);
  EXPECT_EQ(p[21], 0);
  EXPECT_EQ(U16(p, 22), 29u);
  EXPECT_EQ(U16(p, 22 + 2 * 29), 0u);
  EXPECT_EQ(U16(p, 22 + 2 * 30), 0xFFFFu);
  EXPECT_EQ(U16(p, 22 + 2 * 81), 0xFFFFu);
  EXPECT_EQ(U16(p, 186), 0u);
  EXPECT_EQ(U32(p, 188), 1u);
  EXPECT_EQ(U32(p, 192), 1u);
  EXPECT_EQ(U32(p, 196 + 12 * 13), 0xBEEFu);
  EXPECT_EQ(static_cast<int32_t>(U32(p, 200 + 12 * 13)), -7);
  EXPECT_EQ(U32(p, 204 + 12 * 13), 0xCAFEF00Du);
  EXPECT_EQ(p[364], 0xAA) << "the block is 364 bytes";
}

TEST_F(LeagueHeader, LoadRestoresTheSavedLeague) {
  MakeLeague(1, Reversed(30));
  GameMode_SetSeasonPhase(7);
  GameMode_SetSeasonIndex(3);
  GameMode_SetCareerStage(2);
  GameMode_SetLeagueDate(777);
  GameMode_SetLeagueOptions01(1, 0);
  GameMode_SetLeagueOption(1);
  GameMode_GetLeagueRecords()[0] = {1, 2, 3};
  std::vector<uint8_t> saved(LEAGUE_HEADER_SAVE_SIZE);
  GameMode_SaveLeagueHeader(saved.data());
  const LEAGUE_HEADER before = *GameMode_GetLeagueHeader();

  GameMode_ClearLeagueHeader();
  calls.clear();
  ASSERT_EQ(GameMode_LoadLeagueHeader(saved.data()), 1);
  EXPECT_EQ(std::memcmp(GameMode_GetLeagueHeader(), &before, sizeof before), 0);
  EXPECT_EQ(GameMode_GetLeagueOption0(), 1);
  EXPECT_EQ(GameMode_GetLeagueOption1(), 0);
  EXPECT_EQ(GameMode_GetLeagueOption2(), 0) << "option 2 is never loaded";
  EXPECT_EQ(GameMode_GetTeamBySlot(0), T(29));
  EXPECT_EQ(calls, (std::vector<std::string>{"link param", "load 1", "activity 0"}));

  std::vector<uint8_t> again(LEAGUE_HEADER_SAVE_SIZE);
  GameMode_SaveLeagueHeader(again.data());
  EXPECT_EQ(again, saved);
}

TEST_F(LeagueHeader, LoadedPhaseBeatsTheForcedPlayoffPhase) {
  MakeLeague(2, {0, 1, 2, 3, 4, 5, 6, 7});
  GameMode_SetSeasonPhase(3);
  std::vector<uint8_t> saved(LEAGUE_HEADER_SAVE_SIZE);
  GameMode_SaveLeagueHeader(saved.data());
  GameMode_ClearLeagueHeader();
  calls.clear();
  ASSERT_EQ(GameMode_LoadLeagueHeader(saved.data()), 1);
  EXPECT_EQ(GameMode_GetLeagueMode(), 2);
  EXPECT_EQ(GameMode_GetSeasonPhase(), 3);
  EXPECT_EQ(GameMode_GetLeagueTeamCount(), 8);
  EXPECT_EQ(calls.back(), "activity 5");
}

TEST_F(LeagueHeader, ModeZeroLoadRewritesSlotsInRosterOrder) {
  std::vector<uint8_t> saved(LEAGUE_HEADER_SAVE_SIZE, 0);
  // A mode-0 block whose slots are reversed.
  for (int32_t s = 0; s < 40; ++s) {
    const uint16_t v = static_cast<uint16_t>(39 - s);
    std::memcpy(saved.data() + 22 + 2 * s, &v, 2);
  }
  const uint16_t count = 40;
  std::memcpy(saved.data() + 12, &count, 2);
  ASSERT_EQ(GameMode_LoadLeagueHeader(saved.data()), 1);
  const int32_t listed = RosterData_GetLeagueTeamCount();
  for (int32_t s = 0; s < listed; ++s) {
    EXPECT_EQ(GameMode_GetTeamSlotEntry(s), s);
    EXPECT_EQ(T(s)->league_slot, s);
  }
  EXPECT_EQ(GameMode_GetTeamSlotEntry(listed), 39 - listed) << "only the listed teams are rewritten";
  EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("activity 0")), 0) << "mode 0 reports nothing";
}

TEST_F(LeagueHeader, ActivityKindReportedByMode) {
  struct CASE {
    uint32_t mode;
    std::string last;
  };
  for (const CASE& c : {CASE{1, "activity 0"}, CASE{2, "activity 5"}, CASE{3, "activity 3"}, CASE{4, "load 1"}}) {
    std::vector<uint8_t> saved(LEAGUE_HEADER_SAVE_SIZE, 0);
    std::memcpy(saved.data(), &c.mode, 4);
    calls.clear();
    ASSERT_EQ(GameMode_LoadLeagueHeader(saved.data()), 1);
    EXPECT_EQ(calls.back(), c.last) << c.mode;
  }
}

TEST_F(LeagueHeader, BadBlockIsRefusedAndTheLeagueKept) {
  MakeLeague(1, Reversed(30));
  GameMode_SetLeagueDate(99);
  std::vector<uint8_t> good(LEAGUE_HEADER_SAVE_SIZE);
  GameMode_SaveLeagueHeader(good.data());
  const LEAGUE_HEADER before = *GameMode_GetLeagueHeader();
  struct CASE {
    size_t at;
    uint32_t value;
    int32_t width;
  };
  for (const CASE& c : {CASE{0, 5, 4}, CASE{0, 0xFFFFFFFFu, 4}, CASE{12, 83, 2}, CASE{12, 0xFFFF, 2}}) {
    std::vector<uint8_t> bad = good;
    std::memcpy(bad.data() + c.at, &c.value, c.width);
    calls.clear();
    EXPECT_EQ(GameMode_LoadLeagueHeader(bad.data()), 0) << c.at << " " << c.value;
    EXPECT_EQ(std::memcmp(GameMode_GetLeagueHeader(), &before, sizeof before), 0);
    EXPECT_TRUE(calls.empty());
  }
  std::vector<uint8_t> full = good;
  const uint16_t most = 82;
  std::memcpy(full.data() + 12, &most, 2);
  EXPECT_EQ(GameMode_LoadLeagueHeader(full.data()), 1) << "82 teams fill the table";
}

TEST_F(LeagueHeader, SettingTheMode) {
  GameMode_SetSeasonPhase(5);
  GameMode_SetLeagueMode(1);
  EXPECT_EQ(GameMode_GetSeasonPhase(), 5);
  GameMode_SetLeagueMode(2);
  EXPECT_EQ(GameMode_GetSeasonPhase(), 14);
  GameMode_SetSeasonPhase(5);
  GameMode_SetLeagueMode(3);
  GameMode_SetLeagueMode(4);
  EXPECT_EQ(GameMode_GetSeasonPhase(), 5);
  EXPECT_EQ(calls, (std::vector<std::string>{"link param", "load 1", "link param", "load 0", "link param", "link event",
                                             "load 0", "link param", "load 1"}));
  calls.clear();
  GameMode_SetSeasonIndex(4);
  GameMode_SetLeagueMode(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"unlink param", "unlink event", "unload", "unlink param", "unlink event",
                                             "unload"}));
  EXPECT_EQ(GameMode_GetSeasonIndex(), 0);
  EXPECT_EQ(GameMode_GetSeasonPhase(), 0);
  EXPECT_EQ(GameMode_IsLeagueActive(), 0);
}

TEST_F(LeagueHeader, SettersDoNothingUnderTheWriteLock) {
  MakeLeague(1, Reversed(30));
  GameMode_SetLeagueOptions01(1, 1);
  const LEAGUE_HEADER before = *GameMode_GetLeagueHeader();
  const uint32_t options = GameMode_GetLeagueOptions();
  RosterData_PushWriteLock(1);
  GameMode_SetSeasonPhase(3);
  GameMode_SetCareerStage(3);
  GameMode_SetSeasonIndex(3);
  GameMode_SetLeagueTeamCount(3);
  GameMode_SetLeagueDate(3);
  GameMode_SetTeamSlotEntry(0, 3);
  GameMode_SetTeamSlot(40, T(5));
  GameMode_SetLeagueMode(2);
  GameMode_SetLeagueOptions01(0, 0);
  GameMode_ClearLeagueHeader();
  EXPECT_EQ(std::memcmp(GameMode_GetLeagueHeader(), &before, sizeof before), 0);
  EXPECT_EQ(GameMode_GetLeagueOptions(), options);
  GameMode_SetLeagueOption(1);
  EXPECT_EQ(GameMode_GetLeagueOption2(), 1) << "option 2 is written regardless";
  EXPECT_EQ(RosterData_IsWriteLocked(), 1) << "and the lock comes back";
}

TEST_F(LeagueHeader, TeamsBySlotInEveryMode) {
  MakeLeague(1, Reversed(30));
  GameMode_SetTeamSlot(81, T(35));
  struct CASE {
    int32_t mode, slot;
    TEAMDATA* team;
  };
  for (const CASE& c : {CASE{0, 5, T(5)}, CASE{4, 5, T(5)}, CASE{0, 35, T(35)}, CASE{1, 5, T(24)}, CASE{2, 0, T(29)},
                        CASE{3, 81, T(35)}, CASE{1, 82, nullptr}, CASE{2, 82, nullptr}, CASE{3, 82, nullptr},
                        CASE{1, 40, nullptr}, CASE{0, 32767, nullptr}, CASE{4, 32767, nullptr},
                        CASE{1, 32767, nullptr}, CASE{0, -1, nullptr}, CASE{3, -1, nullptr}}) {
    GameMode_GetLeagueHeader()->flags = (GameMode_GetLeagueHeader()->flags & ~(7u << 14)) | (uint32_t(c.mode) << 14);
    EXPECT_EQ(GameMode_GetTeamBySlot(c.slot), c.team) << c.mode << " " << c.slot;
  }
  // Mode 0 answers the roster index, whatever the team's slot field says.
  GameMode_GetLeagueHeader()->flags &= ~(7u << 14);
  EXPECT_EQ(T(3)->league_slot, 26);
  EXPECT_EQ(GameMode_GetTeamSlot(T(3)), 3);
  EXPECT_EQ(GameMode_GetLeagueTeamCount(), RosterData_GetTeamCount());
  EXPECT_EQ(GameMode_GetTeamSlot(nullptr), 0x7FFF);
}

TEST_F(LeagueHeader, SlotTableCountFollowsTheSlots) {
  MakeLeague(1, Reversed(30));
  EXPECT_EQ(GameMode_GetLeagueTeamCount(), 30);
  GameMode_SetTeamSlot(34, T(33));
  EXPECT_EQ(GameMode_GetLeagueTeamCount(), 35);
  EXPECT_EQ(T(33)->league_slot, 34);
  GameMode_SetTeamSlot(10, nullptr);
  EXPECT_EQ(GameMode_GetLeagueTeamCount(), 10);
  EXPECT_EQ(GameMode_GetTeamBySlot(10), nullptr);
  GameMode_SetTeamSlot(20, nullptr);
  EXPECT_EQ(GameMode_GetLeagueTeamCount(), 10) << "a slot past the count leaves it";
}

TEST_F(LeagueHeader, NeighbourTeamsWrapOverThirtySlots) {
  MakeLeague(1, Reversed(35));
  EXPECT_EQ(GameMode_GetNextLeagueTeam(GameMode_GetTeamBySlot(29)), GameMode_GetTeamBySlot(0));
  EXPECT_EQ(GameMode_GetPrevLeagueTeam(GameMode_GetTeamBySlot(0)), GameMode_GetTeamBySlot(29));
  EXPECT_EQ(GameMode_GetNextLeagueTeam(GameMode_GetTeamBySlot(4)), GameMode_GetTeamBySlot(5));
  EXPECT_EQ(GameMode_GetNextLeagueTeam(nullptr), nullptr);
  EXPECT_EQ(GameMode_GetPrevLeagueTeam(nullptr), nullptr);
}

TEST_F(LeagueHeader, UserTeamWalks) {
  MakeLeague(1, Reversed(30));
  // Without user teams every walk ends with none.
  EXPECT_EQ(GameMode_CountUserTeams(), 0);
  EXPECT_EQ(GameMode_GetNextUserTeam(T(10)), nullptr);
  EXPECT_EQ(GameMode_GetPrevUserTeam(nullptr), nullptr);
  EXPECT_EQ(GameMode_GetUserTeam(), nullptr);

  GameMode_SetUserTeamFlag(T(20), 1);  // slot 9
  GameMode_SetUserTeamFlag(T(5), 1);   // slot 24
  GameMode_SetUserTeamFlag(T(35), 1);  // not in the league: no effect on the walks
  EXPECT_EQ(GameMode_CountUserTeams(), 2);
  EXPECT_EQ(GameMode_GetNthUserTeam(0), T(20));
  EXPECT_EQ(GameMode_GetNthUserTeam(1), T(5));
  EXPECT_EQ(GameMode_GetNthUserTeam(2), nullptr);
  EXPECT_EQ(GameMode_GetNextUserTeam(T(20)), T(5));
  EXPECT_EQ(GameMode_GetNextUserTeam(T(5)), T(20)) << "wraps over the team count";
  EXPECT_EQ(GameMode_GetPrevUserTeam(T(20)), T(5));
  EXPECT_EQ(GameMode_GetNextUserTeam(nullptr), T(20));
  EXPECT_EQ(GameMode_GetPrevUserTeam(nullptr), T(5));
  EXPECT_EQ(GameMode_GetUserTeam(), T(20));
  GameMode_SetUserTeamFlag(T(5), 0);
  EXPECT_EQ(GameMode_GetNextUserTeam(T(20)), T(20)) << "the only user team comes round";
  EXPECT_EQ(GameMode_GetSelectedTeam(1), T(20));
}

TEST_F(LeagueHeader, ResetStopsAtTheLastSlot) {
  // 30 league teams and 60 populated historic teams: a list of 90.
  ROSTER_WRITER w;
  ROSTER_WRITER_LEAGUE big;
  big.custom_teams = 60;
  big.per_team = 5;
  big.free_agents = 10;
  big.created_slots = 5;
  big.first_names = 40;
  big.last_names = 40;
  ASSERT_TRUE(RosterWriter_WriteLeague(&w, 7, big));
  ASSERT_EQ(Load(w.Blob(), 1), 1) << RosterData_GetLastError();
  for (int32_t i = 30; i < RosterData_GetTeamCount(); ++i) RosterData_GetTeam(i)->player_count = 1;
  ASSERT_GT(RosterData_GetLeagueTeamCount(), 82);
  GameMode_SetLeagueMode(1);
  GameMode_GetLeagueRecords()[0] = {0x1234, 5, 6};
  const uint16_t untouched = RosterData_GetTeam(85)->league_slot;
  GameMode_ResetLeague();
  EXPECT_EQ(GameMode_GetLeagueTeamCount(), 82);
  EXPECT_EQ(GameMode_GetTeamSlotEntry(81), 81);
  EXPECT_EQ(GameMode_GetLeagueRecords()[0].holder, 0x1234u) << "nothing written past the slots";
  EXPECT_EQ(RosterData_GetTeam(85)->league_slot, untouched);
}

TEST_F(LeagueHeader, ClearEmptiesTheHeader) {
  // The start-up's data manager clears the header the same way.
  for (void (*clear)() : {&GameMode_ClearLeagueHeader, &GameMode_InitDataManager}) {
    MakeLeague(3, Reversed(30));
    GameMode_SetSeasonPhase(4);
    GameMode_SetCareerStage(2);
    GameMode_SetLeagueDate(5);
    GameMode_SetLeagueOptions01(1, 1);
    GameMode_SetLeagueOption(1);
    GameMode_SetPlayoffSeed(T(0), 3);
    GameMode_GetLeagueRecords()[2].value = 9;
    clear();
    EXPECT_EQ(GameMode_GetLeagueHeader()->flags, 0u);
    EXPECT_EQ(GameMode_GetLeagueDate(), 0u);
    for (int32_t s = 0; s < LEAGUE_HEADER_SLOTS; ++s) EXPECT_EQ(GameMode_GetTeamSlotEntry(s), 0xFFFF);
    EXPECT_EQ(GameMode_GetLeagueRecords()[2].value, 0);
    EXPECT_EQ(GameMode_GetLeagueOptions(), 8u) << "only option 3 stays set";
    EXPECT_EQ(GameMode_GetPlayoffSeed(T(0)), 16);
    EXPECT_EQ(GameMode_GetPlayoffSeed(nullptr), 16);
  }
}

TEST_F(LeagueHeader, TeamSlotCountIsThirtyOrTheBracketsTeams) {
  struct CASE {
    int32_t mode, phase, teams, expected;
  };
  for (const CASE& c : {CASE{1, 13, 30, 30}, CASE{1, 14, 30, 30}, CASE{3, 14, 30, 30}, CASE{2, 14, 16, 16},
                        CASE{2, 14, 8, 8}, CASE{0, 0, 0, 30}, CASE{4, 0, 0, 30}}) {
    GameMode_ClearLeagueHeader();
    std::vector<int32_t> order(static_cast<size_t>(c.teams));
    for (int32_t i = 0; i < c.teams; ++i) order[static_cast<size_t>(i)] = i;
    MakeLeague(c.mode, order);
    GameMode_SetSeasonPhase(c.phase);
    EXPECT_EQ(GameMode_GetBracketTeamCount(), c.expected) << "mode " << c.mode << " phase " << c.phase;
  }
}

TEST_F(LeagueHeader, ScheduleCapacityByMode) {
  const int32_t games = RosterData_GetTableCount(12) + 105;
  for (int32_t mode : {1, 3}) {
    const SCHEDULE_CAPACITY* c = GameMode_GetScheduleCapacity(mode);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->counts[2], games);
    EXPECT_EQ(c->counts[3], 1100);
    EXPECT_EQ(c->counts[4], 30);
  }
  const SCHEDULE_CAPACITY* c = GameMode_GetScheduleCapacity(2);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->counts[2], 240);
  EXPECT_EQ(c->counts[3], 0);
  EXPECT_EQ(GameMode_GetScheduleCapacity(0), nullptr);
  EXPECT_EQ(GameMode_GetScheduleCapacity(4), nullptr);
}

TEST_F(LeagueHeader, MatchEndStepsByState) {
  struct CASE {
    int32_t mode, state, option_a;
    std::vector<std::string> steps;
  };
  const CASE cases[] = {
      {3, 0, 0, {"career"}}, {3, 1, 0, {"career"}},           {1, 1, 0, {}},
      {3, 2, 1, {}},         {1, 3, 0, {"record"}},           {2, 4, 1, {"in season", "record"}},
      {0, 5, 1, {"in season", "record"}}, {1, 6, 1, {}},
  };
  for (const CASE& c : cases) {
    GameMode_SetLeagueMode(c.mode);
    match_state = c.state;
    local_option_a = c.option_a;
    calls.clear();
    GameMode_OnMatchEnded();
    EXPECT_EQ(calls, c.steps) << c.mode << " " << c.state;
  }
}

TEST_F(LeagueHeader, BrowseCursorWrapsOverTheBrowsableTeams) {
  MakeLeague(1, Reversed(30));
  GameMode_SetTeamSlot(30, T(31));  // the browsable count stops at 30
  EXPECT_EQ(GameMode_GetBrowsableTeamCount(), 30);
  EXPECT_EQ(GameMode_GetBrowseTeam(), T(29));
  EXPECT_EQ(GameMode_BrowsePrevTeam(), T(0));
  EXPECT_EQ(GameMode_BrowseNextTeam(), T(29));
  EXPECT_EQ(GameMode_BrowseNextTeam(), T(28));
  GameMode_SetBrowseTeam(nullptr);
  EXPECT_EQ(GameMode_BrowsePrevTeam(), T(0));
  franchise_team = T(7);
  GameMode_ResetBrowseTeam();
  EXPECT_EQ(GameMode_PeekBrowseTeam(), T(7));
  GameMode_SetLeagueMode(3);
  EXPECT_EQ(GameMode_GetDefaultTeam(), T(29));

  GameMode_SetLeagueMode(0);
  GameMode_SetBrowseTeam(nullptr);
  EXPECT_EQ(GameMode_GetBrowsableTeamCount(), RosterData_GetLeagueTeamCount());
  EXPECT_EQ(GameMode_BrowsePrevTeam(), RosterData_GetTeamByLeagueIndex(RosterData_GetLeagueTeamCount() - 1));
  EXPECT_EQ(GameMode_BrowseNextTeam(), T(0));
  EXPECT_EQ(GameMode_GetDefaultTeam(), T(0));
}

TEST_F(LeagueHeader, OptionThreeIsTakenOnce) {
  struct CASE {
    int32_t mode, option_a, song, valid, result;
  };
  for (const CASE& c : {CASE{1, 1, 3, -1, 1}, CASE{1, 1, 3, 3, 0}, CASE{1, 1, 26, -1, 0}, CASE{1, 0, 3, -1, 0},
                        CASE{2, 1, 0, -1, 1}, CASE{2, 1, 0, 4, 0}, CASE{3, 1, 3, -1, 0}}) {
    GameMode_ClearLeagueHeader();
    GameMode_SetLeagueMode(c.mode);
    local_option_a = c.option_a;
    mode_song = c.song;
    valid_song = c.valid;
    EXPECT_EQ(GameMode_TakeLeagueOption3(), c.result) << c.mode << " " << c.song << " " << c.valid;
    EXPECT_EQ(GameMode_GetLeagueOptions() & 8u, 0u);
    EXPECT_EQ(GameMode_TakeLeagueOption3(), 0);
  }
}

TEST_F(LeagueHeader, DivisionsAndSeedsFollowTheSlots) {
  MakeLeague(1, {4, 5, 6});
  const int32_t division = GameMode_GetTeamDivision(T(5));
  int32_t expected = 0;
  for (int32_t i : {4, 5, 6}) expected += GameMode_GetTeamDivision(T(i)) == division;
  EXPECT_EQ(GameMode_CountDivisionTeams(division), expected);
  EXPECT_EQ(GameMode_GetDivisionTeam(division, expected), nullptr);
  GameMode_ClearPlayoffSeeds();
  GameMode_SetPlayoffSeed(T(6), 2);
  EXPECT_EQ(GameMode_FindTeamBySeed(RosterRecord_GetTeamConference(T(6)), 2), T(6));
  EXPECT_EQ(GameMode_FindTeamBySeed(RosterRecord_GetTeamConference(T(6)), 3), nullptr);
  EXPECT_EQ(GameMode_GetPlayoffSeed(T(4)), 16);
}

TEST_F(LeagueHeader, WinsLossesAndTiesOverTheSchedule) {
  static const bool started = [] {
    RosterData_InitScheduleModule();
    return true;
  }();
  (void)started;
  RosterData_ClearSchedule(nullptr);
  RosterData_FreeSchedule(RosterData_GetWorkingSchedule());
  SCHEDULE* schedule = RosterData_AllocSchedule(nullptr, SCHEDULE_CAPACITIES{8, 4, 4, 1, 1});
  ASSERT_NE(schedule, nullptr);
  RosterData_SetSchedule(schedule);
  EXPECT_EQ(GameMode_GetTeamWinFraction(T(0)), 0.0f) << "no games played";
  // home, away, home points, away points, played
  const struct {
    int32_t home, away, hp, ap, played;
  } games[] = {{0, 1, 90, 80, 1}, {1, 0, 95, 85, 1}, {0, 2, 70, 70, 1}, {2, 0, 60, 99, 1}, {0, 1, 10, 99, 0}};
  int32_t day = 1;
  std::vector<SCHEDULE_GAME*> made;
  for (const auto& g : games) {
    SCHEDULE_GAME* game = RosterData_InsertGame(schedule, RosterData_MakeDate(2012, 0, day++, 19, 0));
    RosterData_SetGameTeam0(game, T(g.home));
    RosterData_SetGameTeam1(game, T(g.away));
    RosterData_SetGamePeriodScore(game, 0, 0, g.hp);
    RosterData_SetGamePeriodScore(game, 1, 0, g.ap);
    RosterData_MarkGamePlayed(game, g.played);
    made.push_back(game);
  }
  const SCHEDULE_GAME* first = RosterData_GetFirstScheduledGame();
  const SCHEDULE_GAME* last = RosterData_GetLastScheduledGame();
  EXPECT_EQ(GameMode_CountTeamWins(first, T(0), last, 0), 2);
  EXPECT_EQ(GameMode_CountTeamWins(first, T(0), last, 1), 1) << "home games only";
  EXPECT_EQ(GameMode_CountTeamLosses(first, T(0), last, 0), 1);
  EXPECT_EQ(GameMode_CountTeamLosses(first, T(0), last, 1), 0);
  EXPECT_EQ(GameMode_CountTeamTies(first, T(0), last), 1);
  EXPECT_EQ(GameMode_CountTeamWins(first, T(1), RosterData_GetNextGame(first), 0), 1) << "the last game counts";
  EXPECT_EQ(GameMode_CountTeamWins(first, T(0), first, 0), 1);
  EXPECT_FLOAT_EQ(GameMode_GetTeamWinFraction(T(0)), 0.5f) << "the tie counts in the denominator";
  EXPECT_EQ(GameMode_GetTeamWinFraction(T(5)), 0.0f);
  RosterData_ClearSchedule(nullptr);
  RosterData_FreeSchedule(schedule);
}

}  // namespace league_header_test
