// League save images of every kind on hostile bytes, over a tiny installed
// league with a small schedule and a living season beside it, with the
// program's own readers of the sections above the league (camera
// settings, game-type block, match record, team-AI data, portrait and
// picture images, online-franchise blocks) installed. Input: the first
// byte picks the kind (modulo 10, where 9 is the living-season block whose
// schedule goes through the same schedule reader); the rest is a whole
// image (when long enough) or (offset, value) word pairs patched into the
// image of the set-up league. A refused image must leave the running
// league, every section owner and the living season byte for byte (every
// kind's image and the living block written again are the same); an
// accepted one must write an image that reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "league/game_mode/season/league_events.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_save.h"
#include "league/game_mode/state/league_state.h"
#include "league/game_mode/season/living_season.h"
#include "league/roster/league_date.h"
#include "league/schedule/schedule.h"
#include "shell/main/league/league_save_services.h"
#include "tests/fuzz/fuzz_patch.h"
#include "tests/fuzz/fuzz_small_league.h"
#include "tests/support/league_save_images.h"

namespace {

using league_save_images::Read;
using league_save_images::Write;
constexpr int32_t kLivingKind = league_save_images::kLivingBlock;

constexpr SCHEDULE_CAPACITIES kCapacities = {4, 2, 2, 1, 1};

struct SETUP {
  std::vector<uint8_t> base[SAVE_KIND_COUNT + 1];
  std::vector<uint8_t> roster;
  SETUP() {
    roster = fuzz_small_league::Install();
    RosterData_InitScheduleModule();
    SCHEDULE* schedule = RosterData_AllocSchedule(nullptr, kCapacities);
    if (!schedule) abort();
    RosterData_SetSchedule(schedule);
    RosterData_InsertGame(schedule, RosterData_MakeDate(2011, 10, 2, 19, 30));
    Main_InstallLeagueSaveServices();
    GameMode_ClearLeagueHeader();
    GameMode_ClearLeagueState();
    GameMode_ClearLeagueEvents();
    GameMode_SetLeagueMode(1);
    GameMode_SetTeamSlot(0, RosterData_GetTeam(0));
    GameMode_SetTeamSlot(1, RosterData_GetTeam(1));
    GameMode_AddLeagueEvent(4, 1, RosterData_MakeDate(2011, 10, 3, 0, 0), 0);
    GameMode_EnableLivingSeason();
    GameMode_EnsureLivingSchedule();
    SCHEDULE* living = GameMode_GetLivingSchedule();
    if (!living) abort();
    for (int32_t i = 0; i < 4; ++i) {
      SCHEDULE_GAME* g = RosterData_InsertGame(living, RosterData_MakeDate(2010, 10, 3 + i / 2, 19, 30));
      RosterData_SetGamePeriodScore(g, i & 1, 0, 20 + i);
    }
    GameMode_SetLivingDate(RosterData_MakeDate(2010, 10, 3, 0, 0));
    for (int32_t kind = 0; kind <= kLivingKind; ++kind) base[kind] = Write(kind);
  }
};

SETUP& Setup() {
  static SETUP* setup = new SETUP();
  return *setup;
}

// Everything the images can carry, in one list.
std::vector<std::vector<uint8_t>> Snapshot() {
  std::vector<std::vector<uint8_t>> all;
  for (int32_t kind = 0; kind <= kLivingKind; ++kind) all.push_back(Write(kind));
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SETUP& setup = Setup();
  if (size < 1) return 0;
  const int32_t kind = data[0] % (kLivingKind + 1);
  // Every run starts from the set-up league and living season (an accepted
  // image may have set the option that reads only the schedule).
  GameMode_SetLeagueOptions01(0, 0);
  if (!GameMode_ReadSave(SAVE_KIND_FRANCHISE, setup.base[SAVE_KIND_FRANCHISE].data())) abort();
  if (!Read(kLivingKind, setup.base[kLivingKind])) abort();
  const std::vector<uint8_t>& base = setup.base[kind];
  std::vector<uint8_t> candidate = Fuzz_PatchedBlock(base, data + 1, size - 1);
  candidate.resize(base.size());
  const std::vector<std::vector<uint8_t>> before = Snapshot();
  if (!Read(kind, candidate)) {
    if (Snapshot() != before) abort();
    return 0;
  }
  const std::vector<uint8_t> written = Write(kind);
  if (written.size() != base.size()) abort();
  if (!Read(kind, written)) abort();
  return 0;
}
