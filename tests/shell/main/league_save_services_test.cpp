// Every league save kind and the living-season block, written and read
// through the owners the program installs, write the same bytes again: a
// league saved before any match has ended and one saved after a match.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/game_type_current.h"
#include "gameplay/gametype/game_type_save.h"
#include "gameplay/gametype/normal_game.h"
#include "league/game_mode/season/league_events.h"
#include "league/game_mode/season/living_season.h"
#include "league/game_mode/settings/settings_defaults.h"
#include "league/game_mode/settings/settings_sections.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_save.h"
#include "league/game_mode/state/league_state.h"
#include "league/roster/league_date.h"
#include "league/schedule/schedule.h"
#include "shell/main/league_save_services.h"
#include "shell/main/section_services.h"
#include "tests/league/roster_fixture.h"

namespace league_save_services_test {

namespace {

// The living-season block goes with the kinds, after the last of them.
constexpr int32_t kLivingBlock = SAVE_KIND_COUNT;

std::vector<uint8_t> Write(int32_t kind) {
  if (kind == kLivingBlock) {
    std::vector<uint8_t> block(GameMode_GetLivingSaveSize());
    GameMode_WriteLivingSave(block.data());
    return block;
  }
  std::vector<uint8_t> image(GameMode_GetSaveSize(kind));
  GameMode_WriteSave(kind, image.data());
  return image;
}

int32_t Read(int32_t kind, const std::vector<uint8_t>& image) {
  if (kind == kLivingBlock) return GameMode_ReadLivingSave(image.data(), static_cast<uint32_t>(image.size()));
  return GameMode_ReadSave(kind, image.data());
}

class LEAGUE_SAVE_SERVICES : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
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
};

}  // namespace

TEST_F(LEAGUE_SAVE_SERVICES, EveryKindReadsBackAndWritesTheSameBytes) {
  struct GAME_TYPE_BLOCK {
    const char* what;
    void (*make)();
  };
  const GAME_TYPE_BLOCK blocks[] = {
      // The game type's buffer of a program that has ended no match yet.
      {"before any match",
       [] { EXPECT_EQ(GameType_ImportSnapshot(std::vector<uint8_t>(GAMETYPE_SNAPSHOT_SIZE, 0).data()), 1); }},
      // The snapshot a match's end takes of its normal game.
      {"after a match",
       [] {
         GameTimer_ResetTree();
         GameType_InstallNormalGame(nullptr);
         GameType_SaveSnapshot();
         GameType_DestroyCurrent();
         GameTimer_ResetTree();
       }},
  };
  for (const GAME_TYPE_BLOCK& block : blocks) {
    block.make();
    for (int32_t kind = 0; kind <= kLivingBlock; ++kind) {
      SCOPED_TRACE(testing::Message() << block.what << ", kind " << kind);
      const std::vector<uint8_t> saved = Write(kind);
      ASSERT_EQ(Read(kind, saved), 1) << RosterData_GetLastError();
      EXPECT_EQ(Write(kind), saved);
    }
  }
}

}  // namespace league_save_services_test
