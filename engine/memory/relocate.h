// Fix-up of an entry table inside a loaded block (a sound bank, for one).
//
// The table is a 32-bit count followed by a self-relative reference to count
// entries of 36 bytes: the distance from the reference field to the entries
// plus one, 0 for none. Relocating turns the reference into the window
// offset of the entries (a KZPTR32, 0 stays 0) and adds the window offset of
// base to the 32-bit word at byte 12 of every entry, so that word then reads
// as a KZPTR32 to base + its old value.
//
// Everything is checked before anything is written: the table and its
// entries must lie inside the block [blob, blob + blob_size) and must not
// overlap; the block must lie inside the address window, as must base (or
// base is null); no adjusted word may pass the end of the window. A table that fails is left untouched
// and the result is 0; success is 1.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"

constexpr uint32_t KZRELOCATE_ENTRY_SIZE = 36;
constexpr uint32_t KZRELOCATE_ENTRY_WORD = 12;  // byte offset of the adjusted word

struct KZRELOCATE_TABLE {
  uint32_t count;
  uint32_t entries;  // self-relative (+1) before, window offset (KZPTR32) after
};
static_assert(sizeof(KZRELOCATE_TABLE) == 8, "entry table header");

int Util_RelocateEntryTable(void* table, const void* base, const void* blob, size_t blob_size);
