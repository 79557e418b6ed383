#include "league/roster/roster_backup.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "league/roster/roster_data.h"

namespace roster_backup_local {

constexpr uint32_t kFileHash = "roster_backup.cpp"_kzhash;

ROSTERDATA* buffer = nullptr;
int32_t valid = 0;

// Word 0 of the info row is the pristine mark.
int32_t PristineMark(ROSTERDATA* blob) {
  const ROSTERDATA_TABLE& t = blob->header.tables[ROSTER_TABLE_INFO];
  if (t.count <= 0 || !t.records) return 0;
  uint32_t word;
  std::memcpy(&word, t.records.get(), 4);
  return static_cast<int32_t>(word);
}

// A valid buffer is on the roster's list of fixed-up blobs: undone before
// it is overwritten or freed, so the list lets it go.
void Invalidate() {
  if (buffer && valid) RosterData_UnfixPointers(buffer);
  valid = 0;
}

}  // namespace roster_backup_local

uint32_t RosterData_GetBlobSize() { return ROSTERDATA_SIZE; }

void RosterData_AllocRosterBackup() {
  namespace L = roster_backup_local;
  if (L::buffer) return;
  L::buffer = static_cast<ROSTERDATA*>(Util_AllocMemory(ROSTERDATA_SIZE, 4, L::kFileHash, __LINE__));
  L::valid = 0;
}

void RosterData_FreeRosterBackup() {
  namespace L = roster_backup_local;
  L::Invalidate();
  if (L::buffer) Main_GetMainHeap()->Free(L::buffer, L::kFileHash, __LINE__);
  L::buffer = nullptr;
  L::valid = 0;
}

int32_t RosterData_IsRosterBackupValid() { return roster_backup_local::buffer ? roster_backup_local::valid : 0; }

void RosterData_LoadRosterBackup(const void* stored_blob) {
  namespace L = roster_backup_local;
  L::Invalidate();
  if (!L::buffer || !stored_blob) return;
  // Checked before a byte of the buffer changes, so a refused blob cannot
  // leave a half-converted copy behind.
  if (!RosterData_ValidateBlob(stored_blob, ROSTERDATA_SIZE)) return;
  std::memcpy(L::buffer, stored_blob, ROSTERDATA_SIZE);
  L::valid = RosterData_FixUpPointers(L::buffer) ? 1 : 0;
}

int32_t RosterData_TakeRosterBackup(int32_t force) {
  namespace L = roster_backup_local;
  if (!L::buffer) return 0;
  if (!RosterData_IsPristineRoster() && !force) return 0;
  ROSTERDATA* installed = RosterData_GetInstalled();
  if (!installed) return 0;
  if (!RosterData_UnfixPointers(installed)) return 0;
  L::Invalidate();
  std::memcpy(L::buffer, installed, ROSTERDATA_SIZE);
  RosterData_FixUpPointers(installed);
  L::valid = RosterData_FixUpPointers(L::buffer) ? 1 : 0;
  if (!L::valid) return 0;
  RosterData_SetPristineFlag(L::PristineMark(installed), L::buffer);
  return 1;
}

void RosterData_CopyRosterBackup(void* destination) {
  namespace L = roster_backup_local;
  if (!L::buffer || !destination) return;
  if (!L::valid) RosterData_TakeRosterBackup(0);
  if (!L::valid) return;
  if (!RosterData_UnfixPointers(L::buffer)) return;
  std::memcpy(destination, L::buffer, ROSTERDATA_SIZE);
  RosterData_FixUpPointers(L::buffer);
}
