// RosterData_LoadSchedule on hostile saved schedules. Input: a whole saved
// block (when it is at least the block's size), or else (offset, value)
// word pairs written over the saved form of a small built schedule. A block
// that is refused must leave the current schedule byte for byte; one that
// is accepted must keep every game's lines inside the line store, answer
// the walks and the scoreboard update, and save back to the bytes it was
// loaded from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/fuzz/fuzz_patch.h"
#include "league/roster/league_date.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "league/schedule/scoreboard.h"

namespace {

constexpr SCHEDULE_CAPACITIES kCapacities = {4, 2, 2, 1, 1};

struct SETUP {
  SCHEDULE* schedule;
  std::vector<uint8_t> base;

  SETUP() {
    schedule = RosterData_AllocSchedule(nullptr, kCapacities);
    if (!schedule) abort();
    RosterData_SetSchedule(schedule);
    for (int32_t i = 0; i < 6; ++i) {
      SCHEDULE_GAME* g = RosterData_InsertGame(schedule, RosterData_MakeDate(2011, 10, 1 + i / 2, 19, 30));
      RosterData_SetGamePeriodScore(g, i & 1, 0, 20 + i);
      if (i < 2) RosterData_AllocGameLines(&g->lines, &schedule->lines, 3, 2);
    }
    RosterData_SetGameEvent(&schedule->list.games[3], 1);
    RosterData_AddScoreboardEntry(&schedule->scoreboard, schedule->list.games[1].key);
    base.resize(RosterData_GetScheduleByteSize());
    RosterData_SaveSchedule(base.data());
  }
};

SETUP& Setup() {
  static SETUP* setup = new SETUP();
  return *setup;
}

std::vector<uint8_t> Saved() {
  std::vector<uint8_t> out(RosterData_GetScheduleByteSize());
  RosterData_SaveSchedule(out.data());
  return out;
}

void Walk(SCHEDULE* s) {
  const BOX_LINE* begin = s->lines.lines.get();
  const BOX_LINE* end = begin + s->lines.capacity;
  for (int32_t i = 0; i < RosterData_GetGameCount(&s->list); ++i) {
    const SCHEDULE_GAME* g = &s->list.games[i];
    for (int32_t k = 0; k < g->lines.home_count + g->lines.away_count; ++k) {
      const BOX_LINE* line = RosterData_GetGameLineAt(&g->lines, &s->lines, k);
      if (line && (line < begin || line >= end)) abort();
      (void)RosterData_GetBoxLineStat(line, 55);
    }
    (void)RosterData_GetGameSideStat(g, 1, 3);
    // A hostile list need not be in key order: the search must only stay in bounds.
    (void)RosterData_FindScheduledGame(&s->list, g->key);
  }
  (void)RosterData_GetCurrentScheduledGame();
  (void)RosterData_GetNextUnplayedGame();
  (void)RosterData_GetFirstEvent1GameDate(&s->list);
  (void)RosterData_GetFirstGameOfTeam(nullptr);
  RosterData_AdvanceFirstUnplayed(s);
  RosterData_UpdateScoreboard(0);
  (void)RosterData_InsertGame(s, RosterData_MakeDate(2011, 10, 2, 19, 30));
  (void)RosterData_RemoveGameAt(s, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SETUP& setup = Setup();
  const size_t block = setup.base.size();
  std::vector<uint8_t> candidate = Fuzz_PatchedBlock(setup.base, data, size);
  const std::vector<uint8_t> before = Saved();
  if (!RosterData_LoadSchedule(candidate.data(), static_cast<uint32_t>(candidate.size()))) {
    if (Saved() != before) abort();
    return 0;
  }
  if (std::memcmp(Saved().data(), candidate.data(), block) != 0) abort();
  Walk(setup.schedule);
  if (!RosterData_LoadSchedule(setup.base.data(), static_cast<uint32_t>(block))) abort();
  return 0;
}
