// A started roster module with the default league built by the writer, and
// helpers to install a blob (or a damaged copy) from its saved form.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/record_guard.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "tools/roster/roster_writer.h"

namespace roster_fixture {

// The default league's stored bytes, built once per binary.
inline const std::vector<uint8_t>& DefaultBlob() {
  static const std::vector<uint8_t> blob = [] {
    ROSTER_WRITER w;
    EXPECT_TRUE(RosterWriter_WriteDefaultLeague(&w, ROSTER_WRITER_DEFAULT_SEED));
    return w.Blob();
  }();
  return blob;
}

inline uint32_t Load32(const std::vector<uint8_t>& b, uint32_t at) {
  uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
inline void Store32(std::vector<uint8_t>* b, uint32_t at, uint32_t v) { std::memcpy(b->data() + at, &v, 4); }
// Offset of the target of a stored field (the blob's own form).
inline uint32_t Target(const std::vector<uint8_t>& b, uint32_t field) { return field + Load32(b, field) - 1; }
inline uint32_t TableStart(const std::vector<uint8_t>& b, int32_t table) { return Target(b, 12 * table + 4); }
inline uint32_t Row(const std::vector<uint8_t>& b, int32_t table, int32_t index) {
  return TableStart(b, table) + index * RosterData_GetTableInfo(table).record_bytes;
}
// Writes a stored self-relative reference to target.
inline void SetReference(std::vector<uint8_t>* b, uint32_t field, uint32_t target) {
  Store32(b, field, target ? target - field + 1 : 0);
}

// Starts the schedule module once per binary, clears the current schedule
// and installs a fresh one of the given capacities; null when none can be had.
inline SCHEDULE* InstallFreshSchedule(const SCHEDULE_CAPACITIES& capacities) {
  static const bool started = [] {
    RosterData_InitScheduleModule();
    return true;
  }();
  (void)started;
  RosterData_ClearSchedule(nullptr);
  SCHEDULE* schedule = RosterData_AllocSchedule(nullptr, capacities);
  if (schedule) RosterData_SetSchedule(schedule);
  return schedule;
}

class ROSTER_TEST : public ::testing::Test {
 protected:
  void SetUp() override {
    RosterData_SetServices(nullptr);
    RosterData_SetInstallSteps(nullptr);
    RosterData_Init();
    RosterData_ClearWriteLocks();
    RosterRecord_SetPlayerMarkSuppressed(0);
    RosterRecord_SetTeamMarkSuppressed(0);
    RosterRecord_SetStaffMarkSuppressed(0);
    RosterRecord_SetUniformMarkSuppressed(0);
  }
  // Installs blob through its saved form; 1 on success.
  static int32_t Load(const std::vector<uint8_t>& blob, int32_t rebuild = 0) {
    return RosterData_LoadFrom(RosterWriter_SavedForm(blob).data(), rebuild);
  }
  static void LoadDefault() { ASSERT_EQ(Load(DefaultBlob(), 1), 1) << RosterData_GetLastError(); }
  // The default league with a fresh schedule of 40 games and one game of
  // team 0 at team 1 on 2 October 2011 as the current game, with 12-minute
  // quarters; null when the schedule cannot be had.
  static SCHEDULE_GAME* StartCurrentGame(SCHEDULE** schedule) {
    LoadDefault();
    *schedule = InstallFreshSchedule({40, 4, 4, 0, 0});
    if (!*schedule) return nullptr;
    TEAMDATA* home = RosterData_GetTeam(0);
    TEAMDATA* away = RosterData_GetTeam(1);
    SCHEDULE_GAME* game = RosterData_InsertGame(RosterData_MakeDate(2011, 10, 2, 19, 30));
    if (!game) return nullptr;
    RosterData_SetGameTeam0(game, home);
    RosterData_SetGameTeam1(game, away);
    RosterData_SetCurrentGame(game);
    GameMode_SetHomeTeam(home);
    GameMode_SetAwayTeam(away);
    GameMode_SetQuarterMinutes(12);
    return game;
  }
  // The default league with a fresh schedule of the given capacities (null
  // when none can be had) as a league of mode 1: a cleared header and
  // state, team n in slot n.
  static SCHEDULE* StartModeOneLeague(const SCHEDULE_CAPACITIES& capacities) {
    LoadDefault();
    SCHEDULE* schedule = InstallFreshSchedule(capacities);
    GameMode_ClearLeagueHeader();
    GameMode_ClearLeagueState();
    GameMode_SetLeagueMode(1);
    for (int32_t s = 0; s < 30; ++s) GameMode_SetTeamSlot(s, RosterData_GetTeam(s));
    return schedule;
  }
  // The default league as a career at stage 4: a cleared header and state,
  // league mode 3, team n in slot n.
  static void StartCareerLeague() {
    LoadDefault();
    GameMode_ClearLeagueHeader();
    GameMode_ClearLeagueState();
    GameMode_SetLeagueMode(3);
    for (int32_t s = 0; s < 30; ++s) GameMode_SetTeamSlot(s, RosterData_GetTeam(s));
    GameMode_SetCareerStage(4);
  }
  // The installed roster's stored bytes (through a save).
  static std::vector<uint8_t> Saved() {
    std::vector<uint8_t> out(RosterData_GetSaveSize());
    if (!out.empty()) RosterData_SaveTo(out.data());
    return out;
  }
};

}  // namespace roster_fixture
