#include "league/roster/keyed_names.h"

namespace keyed_names_local {
const ROSTERDATA_KEYED_ENTRY* entries = nullptr;
int32_t count = 0;
}  // namespace keyed_names_local
namespace KNL = keyed_names_local;

void RosterData_SetKeyedEntries(const ROSTERDATA_KEYED_ENTRY* entries, int32_t count) {
  KNL::entries = entries && count > 0 ? entries : nullptr;
  KNL::count = KNL::entries ? count : 0;
}

int32_t RosterData_CountKeyedEntries() { return KNL::count; }

const ROSTERDATA_KEYED_ENTRY* RosterData_FindKeyedEntry(uint32_t key) {
  for (int32_t i = 0; i < KNL::count; ++i)
    if (KNL::entries[i].key == key) return &KNL::entries[i];
  return nullptr;
}
