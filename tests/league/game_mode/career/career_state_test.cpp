#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/player_data.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace career_state_test {

class CareerState : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    GameMode_SetCareerStateServices(nullptr);
    GameMode_ClearLeagueHeader();
    GameMode_ResetCareerState();
  }
  void TearDown() override {
    GameMode_SetCareerStateServices(nullptr);
    GameMode_SetCareerOption(0);
    GameMode_ResetCareerState();
    GameMode_SetCareerScreenState(0);
    GameMode_ClearLeagueHeader();
  }
  static std::vector<uint8_t> Block() {
    std::vector<uint8_t> block(static_cast<size_t>(GameMode_GetCareerSaveSize()));
    GameMode_WriteCareerSave(block.data());
    return block;
  }
};

// ------------------------------------------------------------ points

TEST_F(CareerState, AddingPointsNeverGoesBelowZero) {
  struct CASE {
    int32_t points, total, delta;
    int32_t want_points, want_total, want_result;
  };
  const CASE cases[] = {
      {20, 40, -50, 0, 0, 20},
      {20, 40, -10, 10, 30, -10},
      {20, 40, 15, 35, 55, 15},
      {0, 0, 0, 0, 0, 0},
      {INT32_MAX - 1, INT32_MAX - 1, 5, INT32_MAX, INT32_MAX, 5},
  };
  for (const CASE& c : cases) {
    GameMode_SetCareerPoints(0, c.points);
    GameMode_SetCareerPointsTotal(0, c.total);
    EXPECT_EQ(GameMode_AddCareerPoints(0, c.delta), c.want_result) << c.points << " + " << c.delta;
    EXPECT_EQ(GameMode_GetCareerPoints(0), c.want_points);
    EXPECT_EQ(GameMode_GetCareerPointsTotal(), c.want_total);
    EXPECT_EQ(GameMode_GetCareerPointsTotalAt(0), c.want_total);
  }
}

TEST_F(CareerState, OnlyPointIndexZeroNamesTheWords) {
  GameMode_SetCareerPoints(0, 7);
  GameMode_SetCareerPointsTotal(0, 9);
  GameMode_SetCareerPoints(1, 100);
  GameMode_SetCareerPointsTotal(-1, 100);
  EXPECT_EQ(GameMode_AddCareerPoints(2, 50), 0);
  EXPECT_EQ(GameMode_GetCareerPoints(1), 0);
  EXPECT_EQ(GameMode_GetCareerPointsTotalAt(3), 0);
  const CAREER_STATE* s = GameMode_GetCareerState();
  EXPECT_EQ(s->career_points, 7);
  EXPECT_EQ(s->career_points_total, 9);
  EXPECT_EQ(s->preset_id, 0) << "the words after the pair are untouched";
  int32_t pair[2] = {};
  GameMode_StoreCareerPoints(pair);
  EXPECT_EQ(pair[0], 7);
  EXPECT_EQ(pair[1], 9);
  const int32_t other[2] = {3, 4};
  GameMode_LoadCareerPoints(other);
  EXPECT_EQ(GameMode_GetCareerPoints(0), 3);
  EXPECT_EQ(GameMode_GetCareerPointsTotal(), 4);
}

// ------------------------------------------------------------ career player

TEST_F(CareerState, NoRosterMeansNoCareerPlayerWhateverTheIndex) {
  ASSERT_EQ(RosterData_GetPlayerCount(), 0);
  for (const int32_t index : {-1, 0, 5, 100000, INT32_MIN}) {
    GameMode_SetCareerPlayerIndex(index);
    EXPECT_EQ(GameMode_GetCareerPlayer(), nullptr) << index;
    EXPECT_EQ(GameMode_GetCareerPlayerId(), -1);
    EXPECT_EQ(GameMode_GetCareerPlayerTeam(), nullptr);
    EXPECT_EQ(GameMode_GetCareerPlayerInGame(), nullptr);
  }
}

PLAYERDATA match_copy;
int32_t match_running = 0;
PLAYERDATA* match_record = nullptr;

TEST_F(CareerState, LookupsRecheckTheIndexAndPreferTheInMatchRecord) {
  LoadDefault();
  const int32_t count = RosterData_GetPlayerCount();
  ASSERT_GT(count, 3);
  GameMode_SetCareerPlayerIndex(count);
  EXPECT_EQ(GameMode_GetCareerPlayer(), nullptr) << "a stale index";
  GameMode_SetCareerPlayerIndex(3);
  PLAYERDATA* row = RosterData_GetPlayer(3);
  ASSERT_EQ(GameMode_GetCareerPlayer(), row);
  EXPECT_EQ(GameMode_GetCareerPlayerId(), static_cast<int32_t>(row->unique_id));
  EXPECT_EQ(GameMode_GetCareerPlayerTeam(), row->team.get());

  GAMEMODE_CAREER_STATE_SERVICES s = {};
  s.get_active_match = [] { return match_running; };
  s.find_match_player_by_id = [](const PLAYERDATA*) { return match_record; };
  GameMode_SetCareerStateServices(&s);
  match_running = 0;
  match_record = &match_copy;
  EXPECT_EQ(GameMode_GetCareerPlayerInGame(), row) << "outside a match";
  match_running = 1;
  EXPECT_EQ(GameMode_GetCareerPlayerInGame(), &match_copy);
  match_record = nullptr;
  EXPECT_EQ(GameMode_GetCareerPlayerInGame(), row) << "the match holds no record of him";
}

TEST_F(CareerState, SettingByRecordFindsTheRowAmongEligiblePlayers) {
  LoadDefault();
  const int32_t count = RosterData_GetPlayerCount();
  int32_t status1 = -1, other = -1;
  for (int32_t i = 0; i < count && (status1 < 0 || other < 0); ++i) {
    if (RosterData_IsPlayerStatus1(RosterData_GetPlayer(i)))
      status1 = status1 < 0 ? i : status1;
    else
      other = other < 0 ? i : other;
  }
  ASSERT_GE(other, 0);
  GameMode_SetCareerPlayerIndex(-1);
  GameMode_SetCareerPlayerByRecord(RosterData_GetPlayer(other), 0);
  EXPECT_EQ(GameMode_GetCareerPlayerIndex(), -1) << "not a status-1 row";
  GameMode_SetCareerPlayerByRecord(RosterData_GetPlayer(other), 1);
  EXPECT_EQ(GameMode_GetCareerPlayerIndex(), other);
  PLAYERDATA stranger = *RosterData_GetPlayer(other);
  GameMode_SetCareerPlayerByRecord(&stranger, 1);
  EXPECT_EQ(GameMode_GetCareerPlayerIndex(), other) << "a record outside the roster changes nothing";
  if (status1 >= 0) {
    GameMode_SetCareerPlayerByRecord(RosterData_GetPlayer(status1), 0);
    EXPECT_EQ(GameMode_GetCareerPlayerIndex(), status1);
  }
}

// ------------------------------------------------------------ mode tests

TEST_F(CareerState, EveryModeTestIsZeroOutsideTheCareerMode) {
  GAMEMODE_CAREER_STATE_SERVICES s = {};
  s.get_drill_option_word = [] { return 2; };
  s.is_drill_flag_set = [](uint32_t mask) { return mask == 256 ? 1 : 0; };
  GameMode_SetCareerStateServices(&s);
  GameMode_SetPrebuiltFlag(1);
  GameMode_SetCareerOption(1);
  for (const int32_t mode : {0, 1, 2, 3, 4}) {
    GameMode_SetLeagueMode(mode);
    GameMode_SetCareerStage(4);
    const int32_t want = mode == 3 ? 1 : 0;
    EXPECT_EQ(GameMode_IsCareerFlagSet(), want) << mode;
    EXPECT_EQ(GameMode_IsCareerOptionSet(), want) << mode;
    EXPECT_EQ(GameMode_IsCareerDrillFlag(), want) << mode;
    EXPECT_EQ(GameMode_IsCareerDrillMode2(), want) << mode;
    EXPECT_EQ(GameMode_IsCareerOptionInLeague(), want) << mode;
  }
  GameMode_SetCareerStage(3);
  EXPECT_EQ(GameMode_IsCareerOptionInLeague(), 0) << "league seasons only";
}

// ------------------------------------------------------------ save block

TEST_F(CareerState, BlockRoundTripsByteForByte) {
  EXPECT_EQ(GameMode_GetCareerSaveSize(), 61696);
  EXPECT_EQ(CAREER_SECTION_OFFSETS[CAREER_SECTION_DATA], 5200);
  GameMode_SetCareerPlayerIndex(17);
  GameMode_SetCareerPoints(0, 1234);
  GameMode_SetCareerPointsTotal(0, 5678);
  GameMode_SetCareerMoney(-300);
  GameMode_SetTargetStage(4);
  const std::vector<uint8_t> saved = Block();
  int32_t money;
  std::memcpy(&money, saved.data() + 5200 + offsetof(CAREER_DATA, CareerMoney), 4);
  EXPECT_EQ(money, -300) << "CAREER_DATA is the section at 5,200";
  // Bytes of sections nobody owns here come back too.
  std::vector<uint8_t> loaded = saved;
  loaded[CAREER_SECTION_OFFSETS[CAREER_SECTION_PROFILES] + 9] = 0x5A;
  loaded[CAREER_SECTION_OFFSETS[CAREER_SECTION_MOMENTS] + 60] = 0x11;

  GameMode_ResetCareerState();
  ASSERT_EQ(GameMode_GetCareerPlayerIndex(), -1);
  ASSERT_EQ(GameMode_ReadCareerSave(loaded.data()), 1);
  EXPECT_EQ(GameMode_GetCareerPlayerIndex(), 17);
  EXPECT_EQ(GameMode_GetCareerPoints(0), 1234);
  EXPECT_EQ(GameMode_GetCareerPointsTotal(), 5678);
  EXPECT_EQ(Block(), loaded);
}

TEST_F(CareerState, CreateSessionHandleIsClearedOnLoad) {
  GameMode_SetCreateSession(0x1234);
  const std::vector<uint8_t> saved = Block();
  int32_t handle;
  std::memcpy(&handle, saved.data() + 5200 + offsetof(CAREER_DATA, CreateSession), 4);
  EXPECT_EQ(handle, 0x1234) << "four bytes of the block";
  ASSERT_EQ(GameMode_ReadCareerSave(saved.data()), 1);
  EXPECT_EQ(GameMode_GetCreateSession(), 0);
}

TEST_F(CareerState, DamagedBlockIsRefusedAndKeepsTheCurrentCareer) {
  GameMode_SetCareerPlayerIndex(4);
  GameMode_SetCareerPoints(0, 99);
  const std::vector<uint8_t> good = Block();
  struct CASE {
    const char* what;
    int32_t offset;
    int32_t value;
  };
  const int32_t data = CAREER_SECTION_OFFSETS[CAREER_SECTION_DATA];
  const int32_t marquee = CAREER_SECTION_OFFSETS[CAREER_SECTION_MARQUEE] + CAREER_MARQUEE_COUNT_OFFSET;
  const int32_t moments = CAREER_SECTION_OFFSETS[CAREER_SECTION_MOMENTS] + CAREER_MOMENT_RECENT_COUNT_OFFSET;
  const CASE cases[] = {
      {"recorded games 21", data + static_cast<int32_t>(offsetof(CAREER_DATA, RecordedGames)), 21},
      {"goal history -1", data + static_cast<int32_t>(offsetof(CAREER_DATA, GoalHistoryCount)), -1},
      {"goal history 21", data + static_cast<int32_t>(offsetof(CAREER_DATA, GoalHistoryCount)), 21},
      {"target stage 6", data + static_cast<int32_t>(offsetof(CAREER_DATA, TargetStage)), 6},
      {"marquee count 51", marquee, 51},
      {"recent moments 6", moments, 6},
  };
  for (const CASE& c : cases) {
    std::vector<uint8_t> bad = good;
    bad[0] = 9;  // a different career player, which must not be applied
    std::memcpy(bad.data() + c.offset, &c.value, 4);
    EXPECT_EQ(GameMode_ValidateCareerSave(bad.data()), 0) << c.what;
    EXPECT_EQ(GameMode_ReadCareerSave(bad.data()), 0) << c.what;
    EXPECT_EQ(Block(), good) << c.what;
  }
  // The limits themselves load.
  std::vector<uint8_t> edge = good;
  const int32_t twenty = 20, five = 5, fifty = 50;
  std::memcpy(edge.data() + data + offsetof(CAREER_DATA, RecordedGames), &twenty, 4);
  std::memcpy(edge.data() + data + offsetof(CAREER_DATA, TargetStage), &five, 4);
  std::memcpy(edge.data() + marquee, &fifty, 4);
  std::memcpy(edge.data() + moments, &five, 4);
  EXPECT_EQ(GameMode_ReadCareerSave(edge.data()), 1);
}

int32_t owner_refuses = 0;
uint8_t owner_bytes[428];

TEST_F(CareerState, InstalledSectionOwnerWritesValidatesAndReads) {
  GAMEMODE_CAREER_SECTION marquee = {};
  marquee.write = [](void* b) { std::memcpy(b, owner_bytes, sizeof owner_bytes); };
  marquee.validate = [](const void*) { return owner_refuses ? 0 : 1; };
  marquee.read = [](const void* b) { std::memcpy(owner_bytes, b, sizeof owner_bytes); };
  GameMode_SetCareerSaveSection(CAREER_SECTION_MARQUEE, &marquee);
  std::memset(owner_bytes, 0, sizeof owner_bytes);
  owner_bytes[3] = 0x77;
  std::vector<uint8_t> block = Block();
  EXPECT_EQ(block[CAREER_SECTION_OFFSETS[CAREER_SECTION_MARQUEE] + 3], 0x77);
  block[CAREER_SECTION_OFFSETS[CAREER_SECTION_MARQUEE] + 3] = 0x66;
  owner_refuses = 1;
  EXPECT_EQ(GameMode_ReadCareerSave(block.data()), 0);
  EXPECT_EQ(owner_bytes[3], 0x77);
  owner_refuses = 0;
  EXPECT_EQ(GameMode_ReadCareerSave(block.data()), 1);
  EXPECT_EQ(owner_bytes[3], 0x66);
  GameMode_SetCareerSaveSection(CAREER_SECTION_MARQUEE, nullptr);
}

// ------------------------------------------------------------ start and end

std::vector<std::string> steps;
void Step(const std::string& name) { steps.push_back(name); }
std::string Mode() { return " mode " + std::to_string(GameMode_GetLeagueMode()); }

GAMEMODE_CAREER_STATE_SERVICES Recorder() {
  GAMEMODE_CAREER_STATE_SERVICES s = {};
  s.reset_playlist_state = [] { Step("reset playlist state"); };
  s.reset_playlist_entry = [](int32_t e) {
    Step("reset playlist entry " + std::to_string(e) + " role " + std::to_string(GameMode_GetUserRole(0)));
  };
  s.set_up_scenes = [] {
    const CAREER_SAVED_SETTINGS& m = GameMode_GetCareerData()->SavedMatchSettings;
    Step("set up scenes, settings " + std::to_string(m.Saved) + std::to_string(m.QuarterMinutes) +
         std::to_string(m.SecondSetting) + std::to_string(m.ScaleLevel) + std::to_string(m.FourthSetting) +
         std::to_string(m.LocalOptionA));
  };
  s.clear_scene_record = [] { Step("clear scene record"); };
  s.start_league_mode = [](void* screen) { Step("start league mode" + Mode() + (screen ? " screen" : "")); };
  s.exit_league_mode = [](void* screen, int32_t keep, int32_t no_menu) {
    Step("exit league mode " + std::to_string(keep) + std::to_string(no_menu) + (screen ? " screen" : ""));
  };
  s.set_presence_context = [](int32_t v) {
    Step("presence " + std::to_string(v) + " rating " + std::to_string(GameMode_GetCareerRating()));
  };
  s.resend_activity_report = [] { Step("resend activity report"); };
  s.clear_event_record = [] { Step("clear event record"); };
  s.release_rule_databases = [] { Step("release rule databases"); };
  s.release_loading_screen_set = [](int32_t set) { Step("release loading set " + std::to_string(set)); };
  s.reset_portrait_selection = [] { Step("reset portrait selection"); };
  s.clear_title_page_record = [] { Step("clear title page record"); };
  s.set_user_data_state = [](int32_t v) {
    Step("user data state " + std::to_string(v) + " player " + std::to_string(GameMode_GetCareerPlayerIndex()));
  };
  s.reset_accomplishments = [] {
    Step("reset accomplishments" + Mode() + " stage " + std::to_string(GameMode_GetCareerStage()) + " rating " +
         std::to_string(GameMode_GetCareerRating()));
  };
  return s;
}

TEST_F(CareerState, BeginRunsItsStepsInOrder) {
  LoadDefault();
  GameMode_SetCareerPlayerIndex(2);
  GameMode_SetCareerStage(3);
  const GAMEMODE_CAREER_STATE_SERVICES s = Recorder();
  GameMode_SetCareerStateServices(&s);
  steps.clear();
  int32_t screen = 0;
  GameMode_BeginCareer(&screen);
  const std::vector<std::string> want = {
      "reset playlist state",
      "set up scenes, settings 0512101",
      "start league mode mode 3 screen",
      "presence 10 rating 0",
      "reset accomplishments mode 3 stage 0 rating 50",
  };
  EXPECT_EQ(steps, want);
  EXPECT_EQ(GameMode_GetCareerPlayer(), RosterData_GetPlayer(2));
}

TEST_F(CareerState, LeaveRunsItsStepsInOrderAndEndsWithoutACareer) {
  LoadDefault();
  GameMode_SetCareerPlayerIndex(2);
  GameMode_SetLeagueMode(3);
  GameMode_SetCareerScreenState(3);
  GameMode_SetUserRole(0, 2);
  const GAMEMODE_CAREER_STATE_SERVICES s = Recorder();
  GameMode_SetCareerStateServices(&s);
  steps.clear();
  int32_t screen = 0;
  GameMode_LeaveCareer(&screen);
  const std::vector<std::string> want = {
      "resend activity report",
      "clear event record",
      "release loading set 1",
      "release rule databases",
      "clear scene record",
      "reset playlist entry 5 role 0",
      "exit league mode 00 screen",
      "reset portrait selection",
      "clear title page record",
      "user data state 0 player 2",
  };
  EXPECT_EQ(steps, want);
  EXPECT_EQ(GameMode_GetCareerPlayer(), nullptr);
  EXPECT_EQ(GameMode_GetCareerScreenState(), 0);
}

}  // namespace career_state_test
