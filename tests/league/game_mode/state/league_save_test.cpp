// League save images: sizes and section order per kind, a headless league
// written, cleared and read back byte for byte, the schedule-only read, the
// refusal of a damaged image before anything is applied, the save probe and
// the temporary season files.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/file/disk_device.h"
#include "engine/file/file_system.h"
#include "engine/file/file_thread.h"
#include "engine/hash/name_hash.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/season/league_events.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_save.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/roster/draft_class.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"
#include "tests/support/file_helpers_test.h"

namespace league_save_test {

// The sections above the league, kept as plain bytes.
std::array<uint8_t, GAMEMODE_SAVE_CAMERA_SIZE> camera;
std::array<uint8_t, GAMEMODE_SAVE_GAME_TYPE_SIZE> game_type;
std::array<uint8_t, GAMEMODE_SAVE_MATCH_RECORD_SIZE> match_record;
std::array<uint8_t, 64> team_ai;
std::vector<int32_t> presence, matchups;

GAMEMODE_SAVE_SERVICES Services() {
  GAMEMODE_SAVE_SERVICES s{};
  s.write_camera = [](void* b) { std::memcpy(b, camera.data(), camera.size()); };
  s.validate_camera = [](const void* b) { return static_cast<const uint8_t*>(b)[0] == 27 ? 1 : 0; };
  s.read_camera = [](const void* b) {
    std::memcpy(camera.data(), b, camera.size());
    return 1;
  };
  s.write_game_type = [](void* b) { std::memcpy(b, game_type.data(), game_type.size()); };
  s.read_game_type = [](const void* b) {
    std::memcpy(game_type.data(), b, game_type.size());
    return 1;
  };
  s.write_match_record = [](void* b) { std::memcpy(b, match_record.data(), match_record.size()); };
  s.read_match_record = [](const void* b, uint32_t) {
    std::memcpy(match_record.data(), b, match_record.size());
    return 1;
  };
  s.team_ai_size = [] { return static_cast<uint32_t>(team_ai.size()); };
  s.write_team_ai = [](void* b) { std::memcpy(b, team_ai.data(), team_ai.size()); };
  s.read_team_ai = [](const void* b) { std::memcpy(team_ai.data(), b, team_ai.size()); };
  s.set_presence_context = [](int32_t v) { presence.push_back(v); };
  s.set_up_historic_matchup = [](int32_t i) { matchups.push_back(i); };
  return s;
}

LEAGUE_DATE Day(int32_t day, int32_t hour) {
  LEAGUE_DATE date = RosterData_AddDays(RosterData_MakeDate(2011, 10, 1, 0, 0), day - 1);
  RosterData_SetDateTime(&date, hour, 0);
  return date;
}

std::vector<uint8_t> Write(int32_t kind) {
  std::vector<uint8_t> image(GameMode_GetSaveSize(kind));
  GameMode_WriteSave(kind, image.data());
  return image;
}

class LeagueSave : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    schedule = roster_fixture::InstallFreshSchedule(SCHEDULE_CAPACITIES{8, 4, 4, 1, 1});
    ASSERT_NE(schedule, nullptr);
    const GAMEMODE_SAVE_SERVICES s = Services();
    GameMode_SetSaveServices(&s);
    GameMode_ClearLeagueHeader();
    GameMode_ClearLeagueState();
    GameMode_ClearLeagueEvents();
    GameMode_SetLeagueOptions01(0, 0);
    presence.clear();
    matchups.clear();
    camera.fill(0);
    camera[0] = 27;
    camera[100] = 5;
    game_type.fill(0x47);
    match_record.fill(0x3c);
    for (size_t i = 0; i < team_ai.size(); ++i) team_ai[i] = static_cast<uint8_t>(i + 1);
  }
  void TearDown() override {
    GameMode_SetSaveServices(nullptr);
    GameMode_ClearLeagueEvents();
    GameMode_ClearLeagueHeader();
    GameMode_ClearLeagueState();
    GameMode_SetLeagueOptions01(0, 0);
    RosterData_ClearSchedule(nullptr);
    RosterData_FreeSchedule(schedule);
    ROSTER_TEST::TearDown();
  }
  // A league of the given mode: 30 slots, a date, a game and two events.
  void MakeLeague(int32_t mode) {
    GameMode_SetLeagueMode(mode);
    for (int32_t s = 0; s < 30; ++s) GameMode_SetTeamSlot(s, RosterData_GetTeam(29 - s));
    GameMode_SetSeasonPhase(mode == 2 ? 14 : 3);
    GameMode_SetLeagueDate(Day(1, 10));
    SCHEDULE_GAME* game = RosterData_InsertGame(schedule, Day(2, 19));
    RosterData_SetGameTeam0(game, GameMode_GetTeamBySlot(0));
    RosterData_SetGameTeam1(game, GameMode_GetTeamBySlot(1));
    ASSERT_EQ(GameMode_AddLeagueEvent(4, 11, Day(2, 0), 0), 1);
    ASSERT_EQ(GameMode_AddLeagueEvent(6, 33, Day(9, 0), 0), 1);
    GameMode_SetFreePlayerStatCount(3);
    GameMode_SetFreePlayerStatEntry(0, 70);
    GameMode_SetFreePlayerStatEntry(1, 71);
    GameMode_SetFreePlayerStatEntry(2, 72);
    GameMode_SetStateValue(&GameMode_GetBracketSeries(0, 0)->value4, 7);
    GameMode_SetSideSlider04(0.5f);
    game_date = RosterData_GetGameDate(game);
  }
  // Everything the image carries, put back to a blank state.
  void Clear() {
    GameMode_ClearLeagueHeader();
    GameMode_ClearLeagueState();
    GameMode_ClearLeagueEvents();
    RosterData_ResetSchedule(schedule);
    GameMode_ResetSliders();
    camera.fill(0);
    camera[0] = 27;
    game_type.fill(0);
    match_record.fill(0);
    team_ai.fill(0);
  }
  uint32_t ScheduleSize() const { return RosterData_GetScheduleByteSize(); }
  uint32_t RosterSize() const { return RosterData_GetSaveSize(); }
  // Offsets in the league save image (at its start).
  uint32_t SettingsAt() const { return ScheduleSize() + RosterSize(); }
  uint32_t HeaderAt() const { return SettingsAt() + GAMEMODE_SAVE_SETTINGS_SIZE + 696 + 476; }
  uint32_t StateAt() const { return HeaderAt() + 364; }
  uint32_t BracketsAt() const { return StateAt() + GAMEMODE_SAVE_STATE_SIZE; }
  SCHEDULE* schedule = nullptr;
  LEAGUE_DATE game_date = 0;
};

TEST_F(LeagueSave, SizesPerKind) {
  const uint32_t sched = ScheduleSize(), roster = RosterSize(), ai = static_cast<uint32_t>(team_ai.size());
  ASSERT_GT(sched, 0u);
  ASSERT_GT(roster, 0u);
  const uint32_t league = sched + roster + 549880 + ai;
  const uint32_t tail = 512 + 2288 + ai;
  const uint32_t exhibition = roster + 476 + 46568 + 696 + tail;
  EXPECT_EQ(GameMode_GetLeagueSaveSize(), league);
  EXPECT_EQ(GameMode_GetSaveSize(0), league);
  EXPECT_EQ(GameMode_GetSaveSize(1), league);
  EXPECT_EQ(GameMode_GetSaveSize(2), sched + 24004 + league + tail);
  const uint32_t career_block = 61696;
  EXPECT_EQ(GameMode_GetSaveSize(3), career_block + 2419848 + 952 + 8 + league + 131076 + 524308 + tail);
  EXPECT_EQ(GameMode_GetSaveSize(4), exhibition);
  EXPECT_EQ(GameMode_GetSaveSize(5), career_block + 8 + league + tail);
  EXPECT_EQ(GameMode_GetSaveSize(6), 1 + exhibition);
  EXPECT_EQ(GameMode_GetSaveSize(7), 20 + 4 + league + 105072 + 4952);
  EXPECT_EQ(GameMode_GetSaveSize(8), 0u);
  EXPECT_EQ(GameMode_GetSaveSize(9), 0u);
  EXPECT_EQ(GameMode_GetSaveSize(-1), 0u);
  std::vector<uint8_t> nothing(4, 0xAB);
  GameMode_WriteSave(8, nothing.data());
  EXPECT_EQ(nothing, std::vector<uint8_t>(4, 0xAB));
  EXPECT_EQ(GameMode_ReadSave(8, nothing.data()), 1);
  EXPECT_TRUE(presence.empty()) << "kind 8 sets no presence";

  // Without a team AI the section is empty.
  GAMEMODE_SAVE_SERVICES s = Services();
  s.team_ai_size = nullptr;
  GameMode_SetSaveServices(&s);
  EXPECT_EQ(GameMode_GetSaveSize(0), sched + roster + 549880);
}

TEST_F(LeagueSave, ExhibitionKeepsSlidersBeforeSettings) {
  MakeLeague(1);
  std::vector<uint8_t> sliders(476);
  GameMode_SaveSliderSection(sliders.data());
  const std::vector<uint8_t> exhibition = Write(4), league = Write(0);
  const uint32_t roster = RosterSize();
  EXPECT_EQ(std::vector<uint8_t>(exhibition.begin() + roster, exhibition.begin() + roster + 476), sliders);
  const uint32_t camera_at = roster + 476 + 46568;
  EXPECT_EQ(exhibition[camera_at + 100], 5) << "camera after the settings";
  const uint32_t league_sliders = SettingsAt() + 46568 + 696;
  EXPECT_EQ(std::vector<uint8_t>(league.begin() + league_sliders, league.begin() + league_sliders + 476), sliders);
}

// Each kind written, cleared and read gives the same image again, back in
// its league mode; kind 6 sets its matchup up before its image is read.
TEST_F(LeagueSave, WriteClearReadIsByteEqual) {
  struct CASE {
    int32_t kind, mode, presence;
  };
  for (const CASE c : {CASE{0, 1, 9}, CASE{2, 2, 8}, CASE{4, 1, 1}, CASE{6, 1, 17}}) {
    SCOPED_TRACE(c.kind);
    MakeLeague(c.mode);
    GameMode_SetSavedHistoricMatchup(11);
    const std::vector<uint8_t> saved = Write(c.kind);
    Clear();
    GameMode_SetSavedHistoricMatchup(0);
    presence.clear();
    matchups.clear();
    ASSERT_EQ(GameMode_ReadSave(c.kind, saved.data()), 1) << RosterData_GetLastError();
    EXPECT_EQ(Write(c.kind), saved);
    EXPECT_EQ(presence, std::vector<int32_t>{c.presence});
    if (c.kind == 0 || c.kind == 2) {
      EXPECT_EQ(GameMode_GetLeagueMode(), c.mode);
      EXPECT_EQ(GameMode_GetTeamBySlot(0), RosterData_GetTeam(29));
      EXPECT_EQ(GameMode_GetLeagueEventCount(), 2);
      EXPECT_NE(RosterData_FindScheduledGame(game_date), nullptr);
    }
    if (c.kind == 2) {
      EXPECT_EQ(GameMode_GetFreePlayerStatCount(), 3);
      EXPECT_EQ(GameMode_GetFreePlayerStatEntry(2), 72);
    }
    EXPECT_EQ(matchups, c.kind == 6 ? std::vector<int32_t>{11} : std::vector<int32_t>{});
    Clear();
  }
}

// A career image carries its career player in stored prospect form when he
// is a created player, else blank bytes. The expected record is the player
// exported into the draft class's block (window memory) and stored from
// there; the image itself is ordinary memory.
TEST_F(LeagueSave, CareerImageStoresACreatedCareerPlayer) {
  static std::vector<uint8_t> imported;
  GAMEMODE_SAVE_SERVICES s = Services();
  s.import_saved_player = [](const void* record) -> PLAYERDATA* {
    const uint8_t* at = static_cast<const uint8_t*>(record);
    imported.assign(at, at + GAMEMODE_SAVE_CAREER_PLAYER_SIZE);
    return nullptr;
  };
  GameMode_SetSaveServices(&s);
  PLAYERDATA* player = RosterData_GetPlayer(3);
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->last_name.get(), nullptr);
  ASSERT_NE(player->head.get(), nullptr);
  const int32_t kept_index = GameMode_GetCareerPlayerIndex();
  const int32_t kept_kind = RosterRecord_ReadField(player, PLAYERDATA_SLOT_KIND);
  struct CASE {
    const char* what;
    int32_t slot_kind;
  };
  for (const CASE c : {CASE{"created", 1}, CASE{"drafted", 0}, CASE{"custom team", 2}}) {
    SCOPED_TRACE(c.what);
    MakeLeague(3);
    GameMode_SetCareerPlayerIndex(3);
    RosterRecord_StorePlayerField(player, PLAYERDATA_SLOT_KIND, c.slot_kind);
    std::vector<uint8_t> expected(GAMEMODE_SAVE_CAREER_PLAYER_SIZE, 0);
    if (c.slot_kind == 1) {
      ASSERT_EQ(RosterData_AllocDraftClass(1), 1);
      RosterData_ExportDraftProspect(player, RosterData_GetDraftClass());
      RosterData_StoreDraftProspect(reinterpret_cast<DRAFT_PROSPECT*>(expected.data()), RosterData_GetDraftClass());
      RosterData_FreeDraftClass();
    }
    const std::vector<uint8_t> saved = Write(SAVE_KIND_CAREER);
    imported.clear();
    GameMode_SetCareerImportFlag(1);
    EXPECT_EQ(GameMode_ReadSave(SAVE_KIND_CAREER, saved.data()), 1) << RosterData_GetLastError();
    GameMode_SetCareerImportFlag(0);
    EXPECT_EQ(imported, expected);
    if (c.slot_kind == 1) {
      const auto* stored = reinterpret_cast<const DRAFT_PROSPECT*>(imported.data());
      EXPECT_EQ(RosterData_IsDraftProspectSound(stored), 1);
      EXPECT_EQ(std::memcmp(&stored->head, player->head.get(), sizeof(HEADDATA)), 0);
    }
    Clear();
  }
  RosterRecord_StorePlayerField(player, PLAYERDATA_SLOT_KIND, kept_kind);
  GameMode_SetCareerPlayerIndex(kept_index);
}

TEST_F(LeagueSave, LeagueOptionZeroReadsOnlyTheSchedule) {
  MakeLeague(1);
  const std::vector<uint8_t> saved = Write(0);
  Clear();
  GameMode_SetLocalOptionB(1);
  GameMode_SetLeagueOptions01(1, 0);  // bit 0
  ASSERT_EQ(GameMode_ReadLeagueSave(saved.data()), 1);
  EXPECT_NE(RosterData_FindScheduledGame(game_date), nullptr) << "the schedule is read";
  EXPECT_EQ(GameMode_GetLeagueMode(), 0) << "the header is not";
  EXPECT_EQ(GameMode_GetLeagueEventCount(), 0);
  EXPECT_EQ(game_type[0], 0);
  EXPECT_EQ(GameMode_GetLocalOptionB(), 0);
}

// A damaged section anywhere refuses the whole image before a byte of the
// running league changes: a late bad section no longer leaves the early
// ones applied.
TEST_F(LeagueSave, DamagedImageIsRefusedWhole) {
  struct CASE {
    const char* name;
    int32_t kind;
    std::function<void(std::vector<uint8_t>&)> damage;
  };
  auto put32 = [](std::vector<uint8_t>& image, uint32_t at, uint32_t value) { std::memcpy(&image[at], &value, 4); };
  const uint32_t sched = ScheduleSize();
  const std::vector<CASE> cases = {
      {"brackets, the last checked section", 0, [&](auto& i) { put32(i, BracketsAt() + 4064, 99); }},
      {"event count", 0,
       [&](auto& i) { put32(i, StateAt() + offsetof(LEAGUE_STATE, league_event_count), 1025); }},
      {"league mode", 0, [&](auto& i) { put32(i, HeaderAt(), 9); }},
      {"schedule size word", 0, [&](auto& i) { put32(i, offsetof(SCHEDULE, size), 12); }},
      {"roster byte count", 0, [&](auto& i) { put32(i, sched, 0xFFFFFFF0u); }},
      {"camera refused by its owner", 0, [&](auto& i) { i[SettingsAt() + 46568] = 3; }},
      {"list count above 12,000", 2, [&](auto& i) { put32(i, sched, 12001); }},
      {"matchup index above 14", 6, [&](auto& i) { i[0] = 15; }},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    MakeLeague(c.kind == 2 ? 2 : 1);
    std::vector<uint8_t> image = Write(c.kind);
    c.damage(image);
    // The running league is a different one.
    GameMode_SetLeagueMode(3);
    GameMode_SetSideSlider04(0.75f);
    game_type.fill(9);
    const std::vector<uint8_t> before = Write(c.kind);
    const std::vector<uint8_t> roster_before = Saved();
    presence.clear();
    matchups.clear();
    EXPECT_EQ(GameMode_ValidateSave(c.kind, image.data()), 0);
    EXPECT_EQ(GameMode_ReadSave(c.kind, image.data()), 0);
    EXPECT_EQ(Write(c.kind), before);
    EXPECT_EQ(Saved(), roster_before);
    EXPECT_EQ(GameMode_GetLeagueMode(), 3);
    EXPECT_TRUE(presence.empty());
    EXPECT_TRUE(matchups.empty());
  }
  EXPECT_EQ(GameMode_ReadSave(0, nullptr), 0);
  EXPECT_EQ(GameMode_ReadSave(12, Write(0).data()), 0);
}

TEST_F(LeagueSave, ProbeTestsTheTeamAISectionByMode) {
  struct CASE {
    int32_t kind, mode, has, has_league;
  };
  for (const CASE c : {CASE{0, 1, 1, 1}, CASE{1, 1, 1, 1}, CASE{0, 2, 0, 0}, CASE{2, 2, 1, 1}, CASE{2, 1, 0, 0},
                       CASE{3, 3, 1, 1}, CASE{4, 0, 1, 0}, CASE{6, 1, 1, 0}, CASE{7, 1, 0, 0}, CASE{8, 1, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mode " << c.mode);
    GameMode_SetLeagueMode(c.mode);
    std::vector<uint8_t> image = Write(c.kind);
    EXPECT_EQ(GameMode_SaveHasTeamAI(c.kind, image.data()), c.has);
    EXPECT_EQ(GameMode_SaveHasLeagueTeamAI(c.kind, image.data()), c.has_league);
    if (c.has && c.kind < 4) {
      image[image.size() - team_ai.size()] = 0;
      EXPECT_EQ(GameMode_SaveHasTeamAI(c.kind, image.data()), 0) << "an empty first byte";
    }
  }
}

TEST_F(LeagueSave, LeavingAKindsModeRemovesTheSchedule) {
  static std::vector<std::string> calls;
  calls.clear();
  GAMEMODE_SAVE_SERVICES s = Services();
  s.exit_league_mode = [](void*, int32_t keep, int32_t no_menu) {
    calls.push_back("exit " + std::to_string(keep) + std::to_string(no_menu));
  };
  s.quit_league = [](void*) { calls.push_back("quit"); };
  s.leave_career = [](void*) { calls.push_back("career"); };
  GameMode_SetSaveServices(&s);
  for (int32_t kind : {4, 6, 8}) GameMode_LeaveModeOfSaveKind(kind, nullptr);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(RosterData_HasSchedule(), 1);
  const std::vector<std::pair<int32_t, std::string>> cases = {{0, "exit 00"}, {1, "exit 00"}, {7, "exit 00"},
                                                               {2, "quit"},    {3, "career"},  {5, "career"}};
  for (const auto& [kind, call] : cases) {
    SCOPED_TRACE(kind);
    calls.clear();
    schedule = roster_fixture::InstallFreshSchedule(SCHEDULE_CAPACITIES{8, 4, 4, 1, 1});
    GameMode_LeaveModeOfSaveKind(kind, nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{call});
    EXPECT_EQ(RosterData_HasSchedule(), 0);
  }
  schedule = roster_fixture::InstallFreshSchedule(SCHEDULE_CAPACITIES{8, 4, 4, 1, 1});
}

// ------------------------------------------------------------ temporary season files

std::array<std::vector<uint8_t>, 3> slot_data, slot_applied;
template <int32_t SLOT>
GAMEMODE_SEASON_SLOT_ROW Row() {
  return GAMEMODE_SEASON_SLOT_ROW{
      nullptr, [] { return static_cast<uint32_t>(slot_data[SLOT].size()); },
      [](void* b) { std::memcpy(b, slot_data[SLOT].data(), slot_data[SLOT].size()); },
      [](const void* b, uint32_t n) {
        slot_applied[SLOT].assign(static_cast<const uint8_t*>(b), static_cast<const uint8_t*>(b) + n);
      },
      nullptr};
}

// Creating any file fails, as on a device that takes no writes.
class READ_ONLY_DISK : public KZWIN32FILEDEVICE {
 protected:
  int DoCreateForWrite(KZFILEHANDLE* handle, const char16_t*) override {
    SetHandleError(handle, "read only");
    return 0;
  }
};

class SeasonSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    root = temp.path + "/";
    KZWIN32FILEDEVICE_MOUNT record{KZWIN32FILEDEVICE_MOUNT_MAGIC, Util_HashNameConst("TMP:"), nullptr, root.c_str()};
    ASSERT_TRUE(device.Mount(&record));
    ASSERT_TRUE(read_only.Mount(&record));
    ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&device));
    File_GetFileThread();
    for (int32_t i = 0; i < 3; ++i) {
      slot_data[i].assign(100 + 37 * i, 0);
      for (size_t k = 0; k < slot_data[i].size(); ++k) slot_data[i][k] = static_cast<uint8_t>(k * 7 + i);
      slot_applied[i].clear();
    }
    GameMode_SetSeasonSlotRow(0, &row0);
    GameMode_SetSeasonSlotRow(1, &row1);
    GameMode_SetSeasonSlotRow(2, &row2);
  }
  void TearDown() override {
    File_GetFileSystem().UnregisterDevice(&read_only);
    File_GetFileSystem().UnregisterDevice(&device);
    for (int32_t i = 0; i < 3; ++i) GameMode_SetSeasonSlotRow(i, nullptr);
    GameMode_SetSeasonSlotEnabled(2, 0);
  }
  bool Exists(int32_t slot) const {
    const std::u16string path = GameMode_GetSeasonSlotPath(slot);
    return file_test::Exists(root + std::string(path.begin() + 4, path.end()));
  }
  file_test::TEMP_FOLDER temp;
  std::string root;
  KZWIN32FILEDEVICE device;
  READ_ONLY_DISK read_only;
  const GAMEMODE_SEASON_SLOT_ROW row0 = Row<0>(), row1 = Row<1>(), row2 = Row<2>();
};

TEST_F(SeasonSlots, ParkAndRestoreTheEnabledSlots) {
  EXPECT_EQ(GameMode_IsSeasonSlotEnabled(0), 1);
  EXPECT_EQ(GameMode_IsSeasonSlotEnabled(1), 1);
  EXPECT_EQ(GameMode_IsSeasonSlotEnabled(2), 0);
  ASSERT_EQ(GameMode_ParkAllSeasonSlots(nullptr), 1);
  EXPECT_TRUE(Exists(0));
  EXPECT_TRUE(Exists(1));
  EXPECT_FALSE(Exists(2)) << "slot 2 is disabled: two files";
  EXPECT_EQ(GameMode_GetSeasonSlotState(0), SEASON_SLOT_WRITE_DONE);
  EXPECT_EQ(GameMode_GetSeasonSlotState(1), SEASON_SLOT_WRITE_DONE);

  ASSERT_EQ(GameMode_RestoreAllSeasonSlots(nullptr), 1);
  EXPECT_EQ(slot_applied[0], slot_data[0]);
  EXPECT_EQ(slot_applied[1], slot_data[1]);
  EXPECT_TRUE(slot_applied[2].empty());
  EXPECT_EQ(GameMode_GetSeasonSlotState(0), SEASON_SLOT_READ_DONE);

  slot_applied[0].clear();
  EXPECT_EQ(GameMode_RestoreSeasonSlot(nullptr, 0, nullptr, 0), 1);
  EXPECT_EQ(slot_applied[0], slot_data[0]);
  EXPECT_EQ(GameMode_RestoreSeasonSlot(nullptr, 2, nullptr, 0), 0) << "never written";
  EXPECT_EQ(GameMode_GetSeasonSlotState(2), SEASON_SLOT_IDLE);
  EXPECT_EQ(GameMode_ParkSeasonSlot(nullptr, 3, nullptr, 0), 0);
}

TEST_F(SeasonSlots, AnUnwritableTemporaryDeviceFailsTheSlot) {
  File_GetFileSystem().UnregisterDevice(&device);
  ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&read_only));
  GameMode_ParkSeasonSlot(nullptr, 0, nullptr, 0);
  EXPECT_EQ(GameMode_GetSeasonSlotState(0), SEASON_SLOT_IDLE);
  EXPECT_FALSE(Exists(0));
  EXPECT_EQ(GameMode_RestoreSeasonSlot(nullptr, 0, nullptr, 0), 0);
  EXPECT_EQ(GameMode_GetSeasonSlotState(0), SEASON_SLOT_IDLE);
  EXPECT_TRUE(slot_applied[0].empty());
}

}  // namespace league_save_test
