// Every league save kind and the living-season block, written and read
// through the owners the program installs, write the same bytes again: a
// league saved before any match has ended and one saved after a match.
// Both set the game type's buffer, the match session and the team AI
// snapshot they save, whatever earlier tests left there.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "gameplay/courteval/game_state/gameplay_snapshot.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_save.h"
#include "gameplay/gametype/normal/normal_game.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/season/league_events.h"
#include "league/game_mode/season/living_season.h"
#include "league/game_mode/settings/settings_defaults.h"
#include "league/game_mode/settings/settings_sections.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_save.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/roster/head_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "shell/main/league/league_save_services.h"
#include "shell/main/league/section_services.h"
#include "shell/match/match_records.h"
#include "tests/league/roster_fixture.h"
#include "tests/support/league_save_images.h"

namespace league_save_services_test {

namespace {

using league_save_images::Read;
using league_save_images::Write;
using league_save_images::kLivingBlock;

// The offset of the first byte that differs (the size when one is the
// other's start), -1 when the images are the same.
int64_t FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return static_cast<int64_t>(i);
  return a.size() == b.size() ? -1 : static_cast<int64_t>(n);
}

// The match session as the program starts with it.
void EmptySession() {
  Main_LoadMatchSession(std::vector<uint8_t>(MATCH_SESSION_SAVE_SIZE, 0).data(), MATCH_SESSION_SAVE_SIZE);
}

class LEAGUE_SAVE_SERVICES : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    // A match played earlier in the process may leave its team AI snapshot
    // held, naming players no longer in a match, which a read refuses.
    CourtEval_ClearSnapshot();
    CourtEval_ResetSnapshotKeeper();
    kept_career_index = GameMode_GetCareerPlayerIndex();
    schedule = StartModeOneLeague(SCHEDULE_CAPACITIES{8, 4, 4, 1, 1});
    ASSERT_NE(schedule, nullptr);
    SCHEDULE_GAME* game = RosterData_InsertGame(schedule, RosterData_MakeDate(2011, 10, 2, 19, 30));
    RosterData_SetGameTeam0(game, RosterData_GetTeam(0));
    RosterData_SetGameTeam1(game, RosterData_GetTeam(1));
    GameMode_ClearLeagueEvents();
    ASSERT_EQ(GameMode_AddLeagueEvent(4, 1, RosterData_MakeDate(2011, 10, 3, 0, 0), 0), 1);
    GameMode_SetLeagueOptions01(0, 0);
    Main_InstallSectionServices();
    Main_InstallLeagueSaveServices();
    // The live settings as a read leaves them: an earlier program run in
    // this process may have left detail levels its configuration no longer
    // gives, which a read would take from the configuration.
    std::vector<uint8_t> settings(GameMode_GetSettingsBlockSize());
    GameMode_WriteSettingsBlock(settings.data());
    GameMode_ReadSettingsBlock(settings.data());
    GameMode_InitLivingSeason();
    GameMode_EnableLivingSeason();
    GameMode_EnsureLivingSchedule();
    SCHEDULE* living = GameMode_GetLivingSchedule();
    ASSERT_NE(living, nullptr);
    for (int32_t i = 0; i < 4; ++i) {
      SCHEDULE_GAME* g = RosterData_InsertGame(living, RosterData_MakeDate(2010, 10, 3 + i / 2, 19, 30));
      RosterData_SetGamePeriodScore(g, i & 1, 0, 20 + i);
    }
    GameMode_SetLivingDate(RosterData_MakeDate(2010, 10, 3, 0, 0));
  }
  void TearDown() override {
    GameType_ImportSnapshot(std::vector<uint8_t>(GAMETYPE_SNAPSHOT_SIZE, 0).data());
    EmptySession();
    GameMode_SetHomeTeam(nullptr);
    GameMode_SetAwayTeam(nullptr);
    GameMode_SetCareerPlayerIndex(kept_career_index);
    GameMode_InitLivingSeason();
    GameMode_SetSaveServices(nullptr);
    GameMode_SetSectionServices(nullptr);
    GameMode_SetResetServices(nullptr);
    GameMode_ClearLeagueEvents();
    GameMode_ClearLeagueHeader();
    GameMode_ClearLeagueState();
    RosterData_ClearSchedule(nullptr);
    RosterData_FreeSchedule(schedule);
    ROSTER_TEST::TearDown();
  }
  SCHEDULE* schedule = nullptr;
  int32_t kept_career_index = -1;
};

}  // namespace

TEST_F(LEAGUE_SAVE_SERVICES, EveryKindReadsBackAndWritesTheSameBytes) {
  struct WORLD {
    const char* what;
    void (*make)();
  };
  const WORLD worlds[] = {
      // The game type's buffer and the match session of a program that has
      // ended no match yet.
      {"before any match",
       [] {
         EXPECT_EQ(GameType_ImportSnapshot(std::vector<uint8_t>(GAMETYPE_SNAPSHOT_SIZE, 0).data()), 1);
         EmptySession();
       }},
      // The session of a match of teams 0 and 1 and the snapshot its end
      // takes of its normal game.
      {"after a match",
       [] {
         GameMode_SetHomeTeam(RosterData_GetTeam(0));
         GameMode_SetAwayTeam(RosterData_GetTeam(1));
         Main_PrepareMatchSession(0);
         Main_UnloadMatchContent();
         GameTimer_ResetTree();
         GameType_InstallNormalGame(nullptr);
         GameType_SaveSnapshot();
         GameType_DestroyCurrent();
         GameTimer_ResetTree();
       }},
      // A career whose player is a created one, whom a career image
      // carries in stored form.
      {"a created career player",
       [] {
         RosterRecord_StorePlayerField(RosterData_GetPlayer(2), PLAYERDATA_SLOT_KIND, 1);
         GameMode_SetCareerPlayerIndex(2);
       }},
  };
  for (const WORLD& world : worlds) {
    world.make();
    for (int32_t kind = 0; kind <= kLivingBlock; ++kind) {
      SCOPED_TRACE(testing::Message() << world.what << ", kind " << kind);
      const std::vector<uint8_t> saved = Write(kind);
      ASSERT_EQ(Read(kind, saved), 1) << RosterData_GetLastError();
      EXPECT_EQ(FirstDifference(Write(kind), saved), -1);
    }
  }
}

// A saved historic game names its matchup: read back, the historic
// matchups have that matchup chosen and started again, whichever was chosen
// before.
TEST_F(LEAGUE_SAVE_SERVICES, AHistoricSaveSetsItsMatchupUpAgain) {
  EmptySession();
  EXPECT_EQ(GameType_ImportSnapshot(std::vector<uint8_t>(GAMETYPE_SNAPSHOT_SIZE, 0).data()), 1);
  struct CASE {
    int32_t saved, before;
  } cases[] = {{3, 0}, {0, 14}, {14, 7}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "saved " << c.saved << ", chosen before " << c.before);
    GameMode_SetSavedHistoricMatchup(c.saved);
    const std::vector<uint8_t> saved = Write(SAVE_KIND_HISTORIC);
    ASSERT_EQ(GameMode_SetHistoricGameIndex(c.before), 1);
    GameMode_SetHistoricStarted(0);
    ASSERT_EQ(Read(SAVE_KIND_HISTORIC, saved), 1) << RosterData_GetLastError();
    EXPECT_EQ(GameMode_GetHistoricGameIndex(), c.saved);
    EXPECT_EQ(GameMode_IsHistoricStarted(), 1);
    EXPECT_EQ(FirstDifference(Write(SAVE_KIND_HISTORIC), saved), -1);
  }
  GameMode_SetSavedHistoricMatchup(0);
  GameMode_SetHistoricGameIndex(0);
  GameMode_SetHistoricStarted(0);
}

// A career save read for its player only gives a created career player
// back as the first free created-player slot of the installed roster: the
// saved names, head and ratings in the slot's own storage, under the
// slot's id, marked in use. A career player of any other kind gives none
// and takes no slot.
TEST_F(LEAGUE_SAVE_SERVICES, ACareerImportInstallsTheCreatedPlayerInAFreeSlot) {
  PLAYERDATA* career = RosterData_GetPlayer(2);
  PLAYERDATA* spare = RosterData_GetPlayer(7);
  ASSERT_NE(career, nullptr);
  ASSERT_NE(spare, nullptr);
  ASSERT_NE(career->last_name.get(), nullptr);
  ASSERT_NE(career->head.get(), nullptr);
  RosterRecord_StorePlayerField(spare, PLAYERDATA_SLOT_KIND, 1);
  RosterRecord_StorePlayerField(spare, PLAYERDATA_ACTIVE, 0);
  RosterRecord_StorePlayerField(career, PLAYERDATA_ACTIVE, 1);
  GameMode_SetCareerPlayerIndex(2);
  struct CASE {
    const char* what;
    int32_t slot_kind;
  };
  for (const CASE c : {CASE{"created", 1}, CASE{"drafted", 0}}) {
    SCOPED_TRACE(c.what);
    RosterRecord_StorePlayerField(career, PLAYERDATA_SLOT_KIND, c.slot_kind);
    const std::vector<uint8_t> saved = Write(SAVE_KIND_CAREER);
    PLAYERDATA* slot = RosterData_FindFreeCreatedPlayerSlot();
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot, career);
    const uint16_t slot_id = slot->unique_id;
    GameMode_SetCareerImportFlag(1);
    ASSERT_EQ(Read(SAVE_KIND_CAREER, saved), 1) << RosterData_GetLastError();
    PLAYERDATA* imported = GameMode_GetImportedCareerPlayer();
    GameMode_SetCareerImportFlag(0);
    if (c.slot_kind != 1) {
      EXPECT_EQ(imported, nullptr);
      EXPECT_EQ(RosterData_FindFreeCreatedPlayerSlot(), slot) << "no slot taken";
      continue;
    }
    ASSERT_EQ(imported, slot);
    EXPECT_EQ(imported->unique_id, slot_id);
    EXPECT_EQ(RosterRecord_ReadField(imported, PLAYERDATA_ACTIVE), 1);
    EXPECT_EQ(std::u16string(imported->last_name.get()), std::u16string(career->last_name.get()));
    EXPECT_NE(imported->last_name.get(), career->last_name.get()) << "the slot's own text";
    EXPECT_EQ(std::memcmp(imported->ratings, career->ratings, sizeof career->ratings), 0);
    ASSERT_NE(imported->head.get(), nullptr);
    EXPECT_EQ(std::memcmp(imported->head.get(), career->head.get(), sizeof(HEADDATA)), 0);
    EXPECT_NE(RosterData_FindFreeCreatedPlayerSlot(), slot) << "the slot is taken";
  }
}

}  // namespace league_save_services_test
