// League save images of every kind on hostile bytes, over a tiny installed
// league with a small schedule. Input: the first byte picks the kind
// (modulo 9); the rest is a whole image (when long enough) or (offset,
// value) word pairs patched into the image of the set-up league. A refused
// image must leave the running league byte for byte (every kind's image
// written again is the same); an accepted one must write an image that
// reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "league/game_mode/league_events.h"
#include "league/game_mode/league_header.h"
#include "league/game_mode/league_save.h"
#include "league/game_mode/league_state.h"
#include "league/roster/league_date.h"
#include "league/schedule/schedule.h"
#include "tests/fuzz/fuzz_patch.h"
#include "tests/fuzz/fuzz_small_league.h"

namespace {

constexpr SCHEDULE_CAPACITIES kCapacities = {4, 2, 2, 1, 1};
uint8_t team_ai[16];

std::vector<uint8_t> Write(int32_t kind) {
  std::vector<uint8_t> image(GameMode_GetSaveSize(kind));
  GameMode_WriteSave(kind, image.data());
  return image;
}

struct SETUP {
  std::vector<uint8_t> base[SAVE_KIND_COUNT];
  std::vector<uint8_t> roster;
  SETUP() {
    roster = fuzz_small_league::Install();
    RosterData_InitScheduleModule();
    SCHEDULE* schedule = RosterData_AllocSchedule(nullptr, kCapacities);
    if (!schedule) abort();
    RosterData_SetSchedule(schedule);
    RosterData_InsertGame(schedule, RosterData_MakeDate(2011, 10, 2, 19, 30));
    GAMEMODE_SAVE_SERVICES s{};
    s.team_ai_size = [] { return static_cast<uint32_t>(sizeof team_ai); };
    s.write_team_ai = [](void* b) { std::memcpy(b, team_ai, sizeof team_ai); };
    s.read_team_ai = [](const void* b) { std::memcpy(team_ai, b, sizeof team_ai); };
    GameMode_SetSaveServices(&s);
    GameMode_ClearLeagueHeader();
    GameMode_ClearLeagueState();
    GameMode_ClearLeagueEvents();
    GameMode_SetLeagueMode(1);
    GameMode_SetTeamSlot(0, RosterData_GetTeam(0));
    GameMode_SetTeamSlot(1, RosterData_GetTeam(1));
    GameMode_AddLeagueEvent(4, 1, RosterData_MakeDate(2011, 10, 3, 0, 0), 0);
    for (int32_t kind = 0; kind < SAVE_KIND_COUNT; ++kind) base[kind] = Write(kind);
  }
};

SETUP& Setup() {
  static SETUP* setup = new SETUP();
  return *setup;
}

// Everything the images can carry, in one list.
std::vector<std::vector<uint8_t>> Snapshot() {
  std::vector<std::vector<uint8_t>> all;
  for (int32_t kind = 0; kind < SAVE_KIND_COUNT; ++kind) all.push_back(Write(kind));
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SETUP& setup = Setup();
  if (size < 1) return 0;
  const int32_t kind = data[0] % SAVE_KIND_COUNT;
  // Every run starts from the set-up league (an accepted image may have
  // set the option that reads only the schedule).
  GameMode_SetLeagueOptions01(0, 0);
  if (!GameMode_ReadSave(SAVE_KIND_FRANCHISE, setup.base[SAVE_KIND_FRANCHISE].data())) abort();
  const std::vector<uint8_t>& base = setup.base[kind];
  std::vector<uint8_t> candidate = Fuzz_PatchedBlock(base, data + 1, size - 1);
  candidate.resize(base.size());
  const std::vector<std::vector<uint8_t>> before = Snapshot();
  if (!GameMode_ReadSave(kind, candidate.data())) {
    if (Snapshot() != before) abort();
    return 0;
  }
  const std::vector<uint8_t> written = Write(kind);
  if (written.size() != base.size()) abort();
  if (!GameMode_ReadSave(kind, written.data())) abort();
  return 0;
}
