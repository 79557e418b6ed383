// The roster's keyed name table: entries {wide text, localized text hash
// (0: the wide text only), key}, registered by whoever installs them (the
// stored roster carries none yet, so the table starts empty). Lookups walk
// the entries in order. Main thread only.
#pragma once
#include <cstdint>

struct ROSTERDATA_KEYED_ENTRY {
  const char16_t* text;
  uint32_t text_hash;
  uint32_t key;
};

// The entries stay the caller's; null or a count of 0 empties the table.
void RosterData_SetKeyedEntries(const ROSTERDATA_KEYED_ENTRY* entries, int32_t count);
int32_t RosterData_CountKeyedEntries();
// The first entry with the key; null when none has it.
const ROSTERDATA_KEYED_ENTRY* RosterData_FindKeyedEntry(uint32_t key);
