// GameMode_RecordScheduledGame on hostile 1,228-byte results. Input: the
// record's bytes (shorter input is padded with zeros); when the first
// byte's low bit is set the record is pointed at a small league's teams
// and its scheduled game, so that recording goes past the team lookup.
// Recording must stay inside the record (lists of at most 15 players,
// at most 8 injuries a side), keep the schedule's game count, leave a
// roster that saves and loads again, and a second recording of the same
// record must change nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "league/game_mode/season/game_result.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "tests/fuzz/fuzz_small_league.h"

namespace {

std::vector<uint8_t> Saved() {
  std::vector<uint8_t> out(RosterData_GetSaveSize());
  RosterData_SaveTo(out.data());
  return out;
}

SCHEDULE* Schedule() {
  static SCHEDULE* schedule = [] {
    RosterData_InitScheduleModule();
    SCHEDULE* s = RosterData_AllocSchedule(nullptr, {40, 4, 4, 0, 0});
    if (!s) abort();
    return s;
  }();
  return schedule;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t>& league = fuzz_small_league::Install();
  if (!RosterData_LoadFrom(league.data(), 0)) abort();
  SCHEDULE* schedule = Schedule();
  RosterData_ClearSchedule(nullptr);
  RosterData_ResetSchedule(schedule);
  RosterData_SetSchedule(schedule);
  SCHEDULE_GAME* game = RosterData_InsertGame(RosterData_MakeDate(2011, 10, 2, 19, 30));
  if (!game) abort();
  RosterData_SetGameTeam0(game, RosterData_GetTeam(0));
  RosterData_SetGameTeam1(game, RosterData_GetTeam(1));
  RosterData_SetCurrentGame(game);

  GAME_RESULT record;
  std::memset(&record, 0, sizeof record);
  std::memcpy(&record, data, size < sizeof record ? size : sizeof record);
  if (size > 0 && (data[0] & 1)) {
    record.key_word = (record.key_word & ~(0x7FFu << 18)) | (static_cast<uint32_t>(RosterData_GetTeam(0)->team_id) << 18);
    record.away_team_id = RosterData_GetTeam(1)->team_id;
    record.game.key = game->key;
  }
  for (int32_t side = 0; side < 2; ++side) {
    if (GameMode_GetResultPlayerCount(&record, side) > GAME_RESULT_SIDE_PLAYERS) abort();
    if (GameMode_GetResultInjuryCount(&record, side) > GAME_RESULT_SIDE_INJURIES) abort();
  }
  const int32_t games = RosterData_GetGameCount();
  GameMode_RecordScheduledGame(&record);
  if (RosterData_GetGameCount() != games) abort();
  const std::vector<uint8_t> once = Saved();
  GameMode_RecordScheduledGame(&record);
  if (Saved() != once) abort();
  if (!RosterData_LoadFrom(once.data(), 0)) abort();
  return 0;
}
