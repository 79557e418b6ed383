// The ladder record from the front end's saved progress on hostile bytes:
// the whole 80-byte record, or (offset, value) word pairs written over a
// valid three-player, four-rung one. A refused record installs nothing;
// an accepted one plays: its reset resolves only roster players.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/street/ladder_battle.h"
#include "gameplay/gametype/core/game_type_starts.h"
#include "gameplay/gametype/normal/rule_presets.h"
#include "gameplay/gametype/street/street_builders.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "tests/fuzz/fuzz_patch.h"
#include "tools/roster/roster_writer.h"

namespace {

std::vector<uint8_t> BaseRecord() {
  GAMETYPE_LADDER_RECORD r;
  GameType_InitLadderRecord(&r, RosterData_GetPlayer(0), RosterData_GetPlayer(1), RosterData_GetPlayer(2));
  for (int32_t i = 0; i < LADDER_MAX_RUNGS; ++i)
    GameType_AddLadderRung(&r, RosterData_GetPlayer(3 + i), RosterData_GetPlayer(8 + i), RosterData_GetPlayer(13 + i));
  std::vector<uint8_t> out(sizeof r);
  std::memcpy(out.data(), &r, sizeof r);
  return out;
}

bool IsRosterPlayer(const PLAYERDATA* p) {
  const int32_t i = RosterData_GetPlayerIndex(p);
  return i >= 0 && RosterData_GetPlayer(i) == p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool loaded = [] {
    RosterData_Init();
    ROSTER_WRITER w;
    if (!RosterWriter_WriteDefaultLeague(&w, ROSTER_WRITER_DEFAULT_SEED)) abort();
    return RosterData_LoadFrom(RosterWriter_SavedForm(w.Blob()).data(), 1) == 1;
  }();
  if (!loaded) abort();
  static const std::vector<uint8_t> base = BaseRecord();
  std::vector<uint8_t> bytes = Fuzz_PatchedBlock(base, data, size);
  bytes.resize(sizeof(GAMETYPE_LADDER_RECORD), 0);
  GAMETYPE_LADDER_RECORD record;
  std::memcpy(&record, bytes.data(), sizeof record);
  record.resolved = 0;
  GameType_SetStreetBuilders(&GameType_GetStreetGameBuilders());
  GameType_SetStreetOptions(nullptr);
  GAMETYPE_STREET_OPTIONS options = *GameType_GetStreetOptions();
  options.ladder_record = &record;
  GameType_SetStreetOptions(&options);
  GameType_DestroyCurrent();
  const int32_t ok = GameType_StartStreetEvent(record.players_per_side == 3 ? 1 : 0);
  GAMETYPE_BASE* type = GameType_GetCurrent();
  if (!ok) {
    if (type) abort();
    return 0;
  }
  if (!type || type->GetKind() != 3) abort();
  auto* ladder = static_cast<GAMETYPE_LADDER_BATTLE*>(type);
  ladder->Reset();
  const int32_t n = ladder->ladder.players_per_side;
  for (int32_t i = 0; i < n; ++i)
    if (!IsRosterPlayer(ladder->users[i])) abort();
  for (int32_t r = 0; r < ladder->ladder.rung_count; ++r)
    for (int32_t i = 0; i < n; ++i)
      if (!IsRosterPlayer(ladder->opponents[r][i])) abort();
  while (ladder->AdvanceRung()) {
  }
  GameType_DestroyCurrent();
  return 0;
}
