// The rule cooldown save block as the save files carry it: the count, then
// 1024 entries {database key, rule reference, remaining minutes}, all
// 32-bit little-endian (12,292 bytes). Used for the fuzz target's valid
// block and its seeds.
#pragma once
#include <cstdint>
#include <vector>

struct COOLDOWN_WRITER_ENTRY {
  uint32_t key;
  uint32_t rule;
  uint32_t minutes;
};

// The entries from index 0 on; count is written as given (a damaged block
// can count more or fewer than it holds).
std::vector<uint8_t> CooldownWriter_Build(const std::vector<COOLDOWN_WRITER_ENTRY>& entries, uint32_t count);
