#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "engine/memory/window.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/uniform_lookup.h"
#include "shell/main/run/match_screen_services.h"
#include "shell/match/game_loader.h"
#include "shell/match/match_records.h"
#include "shell/input/input_services.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "tests/league/roster_fixture.h"
#include "ui/text/tokens/player_tokens.h"

namespace match_records_test {

// Teams, players and staff inside the address window, as the roster's are.
struct WORLD {
  TEAMDATA teams[2];
  PLAYERDATA players[2][20];
  COACHDATA staff[2][2];
};

WORLD* NewWorld() {
  static WORLD* world = static_cast<WORLD*>(Window_AllocPages(sizeof(WORLD), 1));
  *world = WORLD{};
  return world;
}

int32_t g_play_type = 0;
int32_t g_league_mode = 0;
int32_t g_carry = 0;
int32_t g_user_side[10] = {};
int32_t g_side_option = 0;
std::map<const PLAYERDATA*, int32_t> g_stamina;

MATCH_SERVICES Services() {
  MATCH_SERVICES w = Match_EmptyWorld();
  w.play_type = [] { return g_play_type; };
  w.league_mode = [] { return g_league_mode; };
  w.is_fatigue_carry_over = [] { return g_carry; };
  w.user_side = [](int32_t slot) { return g_user_side[slot]; };
  w.side_option = [](int32_t, int32_t) { return g_side_option; };
  w.stamina = [](const PLAYERDATA* row) { return g_stamina[row]; };
  w.set_stamina = [](PLAYERDATA* row, int32_t v) { g_stamina[row] = v; };
  return w;
}

class MatchRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    g_play_type = g_league_mode = g_carry = g_side_option = 0;
    for (auto& s : g_user_side) s = 0;
    g_stamina.clear();
    world = NewWorld();
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t i = 0; i < 20; ++i) world->players[side][i].unique_id = static_cast<uint16_t>(100 * side + i + 1);
    services = Services();
    Match_SetServices(&services);
  }
  void TearDown() override {
    GameMode_SetHomeTeam(nullptr);
    GameMode_SetAwayTeam(nullptr);
    // The session's copies, side options and tendencies outlive the test:
    // a session of no teams leaves later tests' matches none of them.
    Prepare();
    std::memset(Main_GetSideBlock(), 0, MATCH_SIDE_BLOCK_SIZE);
    Match_SetServices(nullptr);
  }
  void Teams(int32_t home_count, int32_t away_count) {
    const int32_t counts[2] = {home_count, away_count};
    for (int32_t side = 0; side < 2; ++side) {
      TEAMDATA& t = world->teams[side];
      t.player_count = static_cast<uint8_t>(counts[side]);
      for (int32_t i = 0; i < std::min(counts[side], 20); ++i) t.players[i] = &world->players[side][i];
    }
    GameMode_SetHomeTeam(&world->teams[0]);
    GameMode_SetAwayTeam(&world->teams[1]);
  }
  void Coaches(int32_t side, int32_t roles) {
    for (int32_t role = 0; role < roles; ++role) {
      COACHDATA& c = world->staff[side][role];
      RosterRecord_StoreField(&c, COACHDATA_ROLE, role);
      for (int32_t j = 0; j < MATCH_TENDENCIES; ++j) c.tendencies[j] = static_cast<uint8_t>(j * 10);
      world->teams[side].staff[role] = &c;
    }
  }
  void Prepare() {
    Main_PrepareMatchSession(0);
    Main_UnloadMatchContent();  // pops the write lock; the copies stay
  }
  WORLD* world = nullptr;
  MATCH_SERVICES services{};
};

std::vector<const MATCH_PLAYER*> Walk(PLAYERGAMEDATA_ITERATOR& it) {
  std::vector<const MATCH_PLAYER*> seen;
  for (MATCH_PLAYER* r = it.First(); r; r = it.Next()) seen.push_back(r);
  return seen;
}

TEST_F(MatchRecords, RecordsAreRowCopiesPointedAtByTheTeamCopies) {
  Teams(3, 2);
  Prepare();
  GAMEDATA_PLAYER_ITERATOR players;
  const std::vector<const MATCH_PLAYER*> expected = {Main_GetGamePlayer(0, 0), Main_GetGamePlayer(0, 1),
                                                      Main_GetGamePlayer(0, 2), Main_GetGamePlayer(1, 0),
                                                      Main_GetGamePlayer(1, 1)};
  EXPECT_EQ(Walk(players), expected);  // stops at each side's active count
  for (int32_t side = 0; side < 2; ++side) {
    const TEAMDATA* copy = side ? Main_GetAwayGameTeam() : Main_GetHomeGameTeam();
    const MATCH_PLAYER* r = Main_GetGamePlayer(side, 1);
    EXPECT_EQ(copy->players[1].get(), &r->row);
    EXPECT_EQ(r->roster_row, &world->players[side][1]);
    EXPECT_EQ(r->row.unique_id, world->players[side][1].unique_id);
    EXPECT_TRUE(r->row.word52 & MATCH_PLAYER_IN_MATCH_MARK);
    EXPECT_EQ((r->row.word116 >> 10) & 3, static_cast<uint32_t>(side));
    EXPECT_EQ(Main_GetGamePlayerSlot(r), 1);
  }
  EXPECT_EQ(Main_GetGamePlayer(2, 0), nullptr);
  MATCH_PLAYER foreign{};
  EXPECT_EQ(Main_GetGamePlayerSlot(&foreign), -1);
  EXPECT_FALSE(Main_IsGamePlayerRecord(&foreign));
  EXPECT_EQ(Main_FindGamePlayerWithId(&world->players[1][1]), Main_GetGamePlayer(1, 1));
  EXPECT_EQ(Main_GetCourtSlot(1, 5), 5);
  EXPECT_EQ(Main_GetGamePlayerExtra(0, 0)[5], -1);
}

// The player texts' match options are the six words of the player's own
// record: the away side's for an away player, whatever the home team is.
TEST_F(MatchRecords, ThePlayerTextsReadEachPlayersOwnOptionWords) {
  Teams(3, 2);
  Prepare();
  Main_InstallControllerManagerServices();
  const GAMETEXT_PLAYER_QUERIES& q = *GameText_GetPlayerQueries();
  ASSERT_NE(q.match_options, nullptr);
  EXPECT_EQ(q.match_options(&world->players[1][1]), Main_GetGamePlayerExtra(1, 1));
  EXPECT_EQ(q.match_options(&world->players[0][2]), Main_GetGamePlayerExtra(0, 2));
  PLAYERDATA stranger{};
  stranger.unique_id = 0x7FFF;
  EXPECT_EQ(q.match_options(&stranger), nullptr) << "not in the match";
  GameText_SetPlayerQueries(nullptr);
}

// A player leaves every level of the copy's depth chart he stands in; the
// others keep their places.
TEST_F(MatchRecords, ClearingADepthChartEntryTakesOutEveryPlaceOfThatPlayerOnly) {
  TEAMDATA& copy = world->teams[0];
  PLAYERDATA* rows = world->players[0];
  rows[2].unique_id = rows[0].unique_id;  // another row of the same player
  copy.depth_chart[0] = &rows[0];
  copy.depth_chart[6] = &rows[1];
  copy.depth_chart[29] = &rows[2];
  Main_ClearDepthChartEntry(&copy, rows[0].unique_id);
  EXPECT_EQ(copy.depth_chart[0].get(), nullptr);
  EXPECT_EQ(copy.depth_chart[29].get(), nullptr);
  EXPECT_EQ(copy.depth_chart[6].get(), &rows[1]);
  Main_ClearDepthChartEntry(&copy, 999);
  EXPECT_EQ(copy.depth_chart[6].get(), &rows[1]);
}

TEST_F(MatchRecords, ActiveCountsAboveTwelveReadAsTwelve) {
  Teams(20, 0);
  Prepare();
  EXPECT_EQ(Main_GetActiveCount(0), 12);
  GAMEDATA_PLAYER_ITERATOR players;
  EXPECT_EQ(Walk(players).size(), 12u);
  // The gameplay's walk over the home copy meets only the twelve records,
  // never the roster's rows the copy still names past them.
  std::vector<const PLAYERDATA*> walked;
  for (const PLAYERDATA* p = Main_GetHomeFirstPlayer(); p; p = Main_GetHomeNextPlayer(p)) walked.push_back(p);
  ASSERT_EQ(walked.size(), 12u);
  for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(walked[i], &Main_GetGamePlayer(0, i)->row) << i;
  EXPECT_EQ(Main_GetAwayFirstPlayer(), nullptr);
}

TEST_F(MatchRecords, StaffOnlyWithBothCoachesOfBothTeams) {
  Teams(2, 1);
  Coaches(0, 2);
  Coaches(1, 1);  // no away assistant
  Prepare();
  EXPECT_EQ(Main_GetStaffRecord(0), nullptr);
  GAMEDATA_PLAYERCOACH_ITERATOR all;
  EXPECT_EQ(Walk(all).size(), 3u);
  Coaches(1, 2);
  Prepare();
  EXPECT_EQ(Walk(all).size(), 7u);
  EXPECT_EQ(Walk(all).back(), Main_GetStaffRecord(3));
  EXPECT_EQ(Main_GetStaffRecord(1)->staff, 1);
  EXPECT_EQ((Main_GetStaffRecord(1)->row.word116 >> 10) & 3, 1u);
}

TEST_F(MatchRecords, CarriedFatigueStopsAtFifty) {
  Teams(3, 0);
  g_league_mode = 1;
  g_carry = 1;
  struct CASE {
    int32_t stamina, fatigue, expected;
  };
  const CASE cases[] = {{60, 9, 55}, {52, 20, 50}, {40, 30, 40}};
  for (int32_t i = 0; i < 3; ++i) world->players[0][i].appearance[7] = static_cast<uint32_t>(cases[i].fatigue) << 17;
  // The records' stamina lives with the rating code: seed it per record.
  services.stamina = [](const PLAYERDATA* row) {
    auto it = g_stamina.find(row);
    if (it != g_stamina.end()) return it->second;
    const int32_t seeds[3] = {60, 52, 40};
    return seeds[Main_GetGamePlayerSlot(reinterpret_cast<const MATCH_PLAYER*>(row))];
  };
  Match_SetServices(&services);
  Prepare();
  for (int32_t i = 0; i < 3; ++i) {
    const PLAYERDATA* row = &Main_GetGamePlayer(0, i)->row;
    EXPECT_EQ(services.stamina(row), cases[i].expected) << i;
    // The lowered stamina's record has its overall computed again.
    EXPECT_EQ(RosterRecord_IsCachedOverallValid(row), 1) << i;
    EXPECT_EQ(RosterRecord_GetCachedOverall(row), RosterRecord_FractionToCachedOverall(RosterRecord_GetOverallFraction(row)))
        << i;
  }
  // Without the carry-over nothing is lowered and the copies keep the
  // rows' cache as it came.
  g_carry = 0;
  Prepare();
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(RosterRecord_IsCachedOverallValid(&Main_GetGamePlayer(0, i)->row), 0) << i;
}

// Outside play types 3 to 5 the roster row's two fields come back; inside
// them the game mode refreshes the record, except in a living-season game.
TEST_F(MatchRecords, RowRefreshByPlayTypeAndLivingSeason) {
  Teams(2, 1);
  Prepare();
  static int32_t refreshes;
  static int32_t living;
  services.call = [](const char* name) { refreshes += std::strcmp(name, "GameMode_RefreshGamePlayer") == 0; };
  services.is_living_season_game = [] { return living; };
  struct CASE {
    int32_t play_type, living, refreshes;
    bool copied;
  } const cases[] = {{0, 0, 0, true}, {2, 1, 0, true}, {3, 0, 3, false}, {5, 0, 3, false},
                     {4, 1, 0, false}, {6, 0, 0, true}};
  for (const CASE& c : cases) {
    g_play_type = c.play_type;
    living = c.living;
    refreshes = 0;
    Match_SetServices(&services);
    world->players[1][0].injury_days = 9;
    MATCH_PLAYER* record = Main_GetGamePlayer(1, 0);
    record->row.injury_days = 0;
    Main_RefreshGamePlayerRows();
    EXPECT_EQ(refreshes, c.refreshes) << c.play_type << " living " << c.living;
    EXPECT_EQ(record->row.injury_days, c.copied ? 9 : 0) << c.play_type << " living " << c.living;
  }
}

TEST_F(MatchRecords, SideOptionsDefaultsClampsAndTendencies) {
  Teams(1, 1);
  Coaches(0, 1);
  g_user_side[3] = 1;  // a user on the home side
  g_side_option = 5;
  world->staff[0][0].tendencies[4] = 200;
  Prepare();
  const int32_t home[9] = {1, 1, 2, 1, 2, 1, 1, 1, 1};
  const int32_t away[9] = {0, 0, 2, 0, 2, 1, 1, 0, 1};
  for (int32_t k = 0; k < 9; ++k) {
    EXPECT_EQ(Main_GetSideOption(0, k), home[k]) << k;
    EXPECT_EQ(Main_GetSideOption(1, k), away[k]) << k;
    int32_t word;
    std::memcpy(&word, Main_GetSideBlock() + 4 * (2 * k + 1), 4);
    EXPECT_EQ(word, away[k]);
  }
  EXPECT_EQ(Main_GetSideTendency(0, 3), 30);
  EXPECT_EQ(Main_GetSideTendency(0, 4), 100);
  EXPECT_EQ(Main_GetSideBlock()[92 + 2 * 3 + 0], 30);
  for (int32_t j = 0; j < MATCH_TENDENCIES; ++j) EXPECT_EQ(Main_GetSideTendency(1, j), j == 8 ? 0 : 50) << j;
  Main_SetSideTendency6(1, -5);
  EXPECT_EQ(Main_GetSideTendency(1, 6), 0);

  g_play_type = 4;
  Prepare();
  EXPECT_EQ(Main_GetSideOption(1, 1), 1);
  g_play_type = 3;
  services.play_type_option = [] { return 4; };
  Match_SetServices(&services);
  Prepare();
  EXPECT_EQ(Main_GetSideOption(1, 4), 0);
}

// A side's option is free only while the presentation has a subject for a
// side a user plays; then by options 2 and 5 and the strict flag.
TEST_F(MatchRecords, ASideOptionIsFreeByOptionsTwoAndFive) {
  static int32_t options[9], subject;
  services.side_option = [](int32_t, int32_t k) { return options[k]; };
  services.has_side_subject = [](int32_t side) { return side == subject ? 1 : 0; };
  Match_SetServices(&services);
  Teams(1, 1);
  g_user_side[2] = 1;  // a user on the home side only
  const struct {
    int32_t option2, option5, strict, free;
  } cases[] = {{0, 1, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 0}, {1, 1, 1, 1}, {2, 0, 1, 0}, {2, 1, 0, 0}};
  for (const auto& c : cases) {
    options[2] = c.option2;
    options[5] = c.option5;
    subject = 0;
    Prepare();
    EXPECT_EQ(Main_IsSideOptionFree(0, c.strict), c.free) << c.option2 << c.option5 << c.strict;
    EXPECT_EQ(Main_IsSideOptionFree(1, c.strict), 0) << "no user on the away side";
    subject = 1;
    EXPECT_EQ(Main_IsSideOptionFree(0, c.strict), 0) << "no subject for the home side";
  }
}

TEST_F(MatchRecords, SessionBlockRoundTripsByteForByte) {
  Teams(4, 3);
  Prepare();
  Main_GetGamePlayerExtra(1, 2)[0] = 77;
  ASSERT_EQ(Main_GetSessionSaveSize(), 2288);
  std::vector<uint8_t> first(2288), second(2288);
  Main_SaveMatchSession(first.data());
  std::memset(Main_GetHomeGameTeam(), 0xAB, sizeof(TEAMDATA));
  Main_GetGamePlayerExtra(1, 2)[0] = 0;
  ASSERT_EQ(Main_LoadMatchSession(first.data(), 2288), 1);
  Main_SaveMatchSession(second.data());
  EXPECT_EQ(first, second);
  EXPECT_EQ(Main_GetGamePlayerExtra(1, 2)[0], 77);
  EXPECT_EQ(Main_GetHomeGameTeam()->players[3].get(), &Main_GetGamePlayer(0, 3)->row);
}

TEST_F(MatchRecords, LoadingAForeignSaveMendsCountsAndReferences) {
  Teams(4, 3);
  Prepare();
  std::vector<uint8_t> block(2288);
  Main_SaveMatchSession(block.data());
  TEAMDATA home;
  std::memcpy(&home, block.data() + 136, sizeof home);
  home.player_count = 40;
  home.players[0] = &Main_GetGamePlayer(1, 0)->row;  // the other side's record
  home.players[1] = KZPTR32<PLAYERDATA>::FromOffset(Window_ToOffset(&Main_GetGamePlayer(0, 1)->row) + 4);
  home.players[2] = &world->players[0][2];  // a roster-side row, not a record
  home.staff[0] = KZPTR32<COACHDATA>::FromOffset(0x7777770);
  std::memcpy(block.data() + 136, &home, sizeof home);
  EXPECT_EQ(Main_LoadMatchSession(block.data(), 2287), 0);  // short: nothing read
  ASSERT_EQ(Main_LoadMatchSession(block.data(), 2288), 1);
  const TEAMDATA* copy = Main_GetHomeGameTeam();
  EXPECT_EQ(copy->player_count, 12);
  EXPECT_FALSE(copy->players[0]);
  EXPECT_FALSE(copy->players[1]);
  EXPECT_FALSE(copy->players[2]);
  EXPECT_EQ(copy->players[3].get(), &Main_GetGamePlayer(0, 3)->row);
  EXPECT_FALSE(copy->staff[0]);
}

TEST_F(MatchRecords, PlayerLoaderKeysAndResets) {
  PLAYERLOADER_LOADER& loader = Main_GetPlayerLoader();
  loader.Reset();
  ASSERT_EQ(loader.AddPackage(nullptr, u"head", 0x1F), 1);
  ASSERT_EQ(loader.AddPackage(nullptr, u"head", 0x20), 1);
  EXPECT_NE(loader.Entry(0).key, loader.Entry(1).key);
  EXPECT_EQ(std::u16string(loader.Entry(0).name), u"head");
  for (int32_t i = 2; i < 25; ++i) loader.AddPackage(nullptr, u"x", static_cast<uint32_t>(i));
  EXPECT_EQ(loader.AddPackage(nullptr, u"x", 99), 0);
  loader.Reset();
  EXPECT_EQ(loader.Count(), 0);
}

// A historic game (play type 6) dresses each record in the default home
// uniform of the player's historic team; other play types in the side's.
class MatchRecordsUniforms : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    GameMode_SetHomeTeam(RosterData_GetTeam(0));
    GameMode_SetAwayTeam(RosterData_GetTeam(1));
  }
  void TearDown() override {
    Match_SetServices(nullptr);
    GameMode_SetHomeTeam(nullptr);
    GameMode_SetAwayTeam(nullptr);
    RosterData_Init();  // no roster left installed
  }
};

TEST_F(MatchRecordsUniforms, AHistoricGameTakesTheHistoricTeamsDefaultUniform) {
  static int32_t play_type;
  MATCH_SERVICES services = Match_EmptyWorld();
  services.play_type = [] { return play_type; };
  services.historic_team = [](const PLAYERDATA*) -> const TEAMDATA* { return RosterData_GetTeam(2); };
  Match_SetServices(&services);
  const void* historic = RosterData_GetDefaultTeamUniform(0, RosterData_GetTeam(2));
  ASSERT_NE(historic, nullptr);
  for (play_type = 0; play_type <= 6; play_type += 6) {
    Main_PrepareMatchSession(0);
    Main_UnloadMatchContent();
    for (int32_t side = 0; side < 2; ++side) {
      const MATCH_PLAYER* r = Main_GetGamePlayer(side, 0);
      ASSERT_NE(r->roster_row, nullptr);
      const void* expected = play_type == 6 ? historic : GameLoader_GetSideUniform(GameLoader_Get(), side);
      EXPECT_EQ(r->uniform, expected) << "play type " << play_type << " side " << side;
      EXPECT_EQ(r->team, play_type == 6 ? RosterData_GetTeam(2) : (side ? Main_GetAwayGameTeam() : Main_GetHomeGameTeam()));
    }
  }
}

// In the dunk contest (local variant 2) the installed services give each
// record the team its player's row refers to, not the side's copy.
TEST_F(MatchRecordsUniforms, TheDunkContestsRecordsTakeTheirPlayersOwnTeams) {
  const MATCH_SERVICES saved = Match_GetServices();
  Main_InstallMatchScreenServices();
  MATCH_SERVICES services = Match_GetServices();
  Match_SetServices(&saved);
  static int32_t contest;
  services.is_local_variant2 = [] { return contest; };
  Match_SetServices(&services);
  for (contest = 0; contest <= 1; ++contest) {
    Main_PrepareMatchSession(0);
    Main_UnloadMatchContent();
    for (int32_t side = 0; side < 2; ++side) {
      const MATCH_PLAYER* r = Main_GetGamePlayer(side, 0);
      ASSERT_NE(r->roster_row, nullptr);
      const TEAMDATA* own = r->roster_row->team.get();
      const TEAMDATA* copy = side ? Main_GetAwayGameTeam() : Main_GetHomeGameTeam();
      ASSERT_NE(own, nullptr);
      ASSERT_NE(own, copy);
      EXPECT_EQ(r->team, contest ? own : copy)
          << "contest " << contest << " side " << side;
    }
  }
}

}  // namespace match_records_test
