// The pristine roster backup on hostile stored rosters: (offset, value)
// word pairs written over the stored blob of a tiny league, padded to the
// backup's 2,227,200 bytes (an input of the whole size is taken as it is).
// A refused blob must leave the backup invalid and a copy must then leave
// its destination untouched (no roster is installed to take one from); an
// accepted one must hand out the bytes it was loaded from, and that copy
// must load again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "league/roster/roster_backup.h"
#include "league/roster/roster_data.h"
#include "tests/fuzz/fuzz_patch.h"
#include "tests/fuzz/fuzz_small_league.h"

namespace {

const std::vector<uint8_t>& Base() {
  static const std::vector<uint8_t> base = [] {
    RosterData_Init();
    RosterData_AllocRosterBackup();
    const std::vector<uint8_t> saved = fuzz_small_league::Build();  // the count, then the blob
    std::vector<uint8_t> blob(ROSTERDATA_SIZE, 0);
    std::memcpy(blob.data(), saved.data() + 4, saved.size() - 4);
    RosterData_LoadRosterBackup(blob.data());
    if (!RosterData_IsRosterBackupValid()) abort();
    return blob;
  }();
  return base;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t>& base = Base();
  std::vector<uint8_t> candidate = Fuzz_PatchedBlock(base, data, size);
  candidate.resize(ROSTERDATA_SIZE);
  static const std::vector<uint8_t> marks(ROSTERDATA_SIZE, 0xAB);
  std::vector<uint8_t> copy = marks;
  RosterData_LoadRosterBackup(candidate.data());
  RosterData_CopyRosterBackup(copy.data());
  if (!RosterData_IsRosterBackupValid()) {
    if (copy != marks) abort();
    return 0;
  }
  if (copy != candidate) abort();
  RosterData_LoadRosterBackup(copy.data());
  if (!RosterData_IsRosterBackupValid()) abort();
  return 0;
}
