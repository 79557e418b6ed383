#include "league/roster/roster_data.h"

#include <cstdint>

namespace roster_data_local {

// The roster buffer and its capacity; the roster module's start allocates
// them once rosters exist.
const uint8_t* buffer = nullptr;
uintptr_t capacity = 0;

}  // namespace roster_data_local

int32_t RosterData_ContainsAddress(const void* address) {
  namespace L = roster_data_local;
  if (!L::buffer || !address) return 0;
  uintptr_t at = reinterpret_cast<uintptr_t>(address);
  uintptr_t start = reinterpret_cast<uintptr_t>(L::buffer);
  return at >= start && at - start < L::capacity;
}

void RosterData_MarkRosterChanged() {}

void RosterData_Init() {}
int32_t RosterData_IsLoaded() { return 0; }
void RosterData_InitAccessors() {}
