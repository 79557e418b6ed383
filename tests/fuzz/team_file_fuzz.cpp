// RosterData_ImportTeamFile on hostile team files. Input: a whole file (when
// it is at least a header long), or else (offset, value) word pairs written
// over the export of a small league's team. A file that is refused must
// leave the installed roster byte for byte; one that is imported must leave
// a roster that saves and loads again, so that no reference points into the
// file or outside the roster.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/team_file.h"
#include "tests/fuzz/fuzz_small_league.h"

namespace {

std::vector<uint8_t> Saved() {
  std::vector<uint8_t> out(RosterData_GetSaveSize());
  RosterData_SaveTo(out.data());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t>& league = fuzz_small_league::Install();
  if (!RosterData_LoadFrom(league.data(), 0)) abort();
  static const std::vector<uint8_t> base = [] {
    std::vector<uint8_t> file(static_cast<size_t>(RosterData_GetTeamFileBufferSize()));
    const uint32_t n = RosterData_ExportTeamFile(file.data(), static_cast<uint32_t>(file.size()), RosterData_GetTeam(0));
    if (!n) abort();
    file.resize(n);
    return file;
  }();
  std::vector<uint8_t> file;
  if (size >= ROSTERDATA_HEADER_SIZE) {
    file.assign(data, data + size);
  } else {
    file = base;
    for (size_t i = 0; i + 8 <= size; i += 8) {
      uint32_t at, value;
      std::memcpy(&at, data + i, 4);
      std::memcpy(&value, data + i + 4, 4);
      at = (at % (static_cast<uint32_t>(file.size()) / 4)) * 4;
      std::memcpy(file.data() + at, &value, 4);
    }
  }
  TEAMDATA* target = RosterData_FindCustomTeamSlot();
  if (!target) abort();
  const std::vector<uint8_t> before = Saved();
  const int32_t checked = RosterData_CheckTeamFile(file.data(), static_cast<uint32_t>(file.size()));
  const int32_t imported = RosterData_ImportTeamFile(file.data(), static_cast<uint32_t>(file.size()), target);
  if (imported && !checked) abort();
  if (!imported) {
    if (Saved() != before) abort();
    return 0;
  }
  // Nothing may refer into the file once it is gone.
  std::memset(file.data(), 0xEE, file.size());
  const std::vector<uint8_t> after = Saved();
  if (!RosterData_LoadFrom(after.data(), 0)) abort();
  return 0;
}
