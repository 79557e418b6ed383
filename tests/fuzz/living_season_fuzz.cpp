// GameMode_ReadLivingSave on hostile living-season save blocks. Input: a
// whole block (when it is at least the block's size), or else (offset,
// value) word pairs written over the saved block of a small living season.
// A block that is refused must leave the saved words and the schedule byte
// for byte; one that is accepted must answer the living-season lookups and
// write back the bytes it was read from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "league/game_mode/season/living_season.h"
#include "league/roster/league_date.h"
#include "league/schedule/schedule.h"
#include "tests/fuzz/fuzz_patch.h"

namespace {

struct SETUP {
  std::vector<uint8_t> base;

  SETUP() {
    GameMode_EnableLivingSeason();
    GameMode_EnsureLivingSchedule();
    SCHEDULE* living = GameMode_GetLivingSchedule();
    if (!living) abort();
    for (int32_t i = 0; i < 6; ++i) {
      SCHEDULE_GAME* g = RosterData_InsertGame(living, RosterData_MakeDate(2010, 10, 3 + i / 2, 19, 30));
      RosterData_SetGamePeriodScore(g, i & 1, 0, 20 + i);
    }
    GameMode_SetLivingDate(RosterData_MakeDate(2010, 10, 4, 0, 0));
    base.resize(GameMode_GetLivingSaveSize());
    GameMode_WriteLivingSave(base.data());
  }
};

SETUP& Setup() {
  static SETUP* setup = new SETUP();
  return *setup;
}

std::vector<uint8_t> Saved() {
  std::vector<uint8_t> out(GameMode_GetLivingSaveSize());
  GameMode_WriteLivingSave(out.data());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SETUP& setup = Setup();
  std::vector<uint8_t> candidate = Fuzz_PatchedBlock(setup.base, data, size);
  const std::vector<uint8_t> before = Saved();
  if (!GameMode_ReadLivingSave(candidate.data(), static_cast<uint32_t>(candidate.size()))) {
    if (Saved() != before) abort();
    return 0;
  }
  if (std::memcmp(Saved().data(), candidate.data(), setup.base.size()) != 0) abort();
  const uint32_t day = GameMode_GetLivingDate();
  for (int32_t i = 0; i < GameMode_CountLivingGamesOfDay(day); ++i) (void)GameMode_GetLivingGameOfDay(day, i);
  (void)GameMode_GetLivingPreviousGame(GameMode_FindLivingGameByDate(day));
  (void)GameMode_GetLivingGameIndex(GameMode_GetLivingFirstGame());
  (void)GameMode_PrepareLivingSeasonGame();
  if (!GameMode_ReadLivingSave(setup.base.data(), static_cast<uint32_t>(setup.base.size()))) abort();
  return 0;
}
