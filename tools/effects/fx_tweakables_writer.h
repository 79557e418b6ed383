// Writer of stored FX tweakables items: the 12-byte head, the 32-byte
// records and the 80-byte entries behind them, with self-relative pointers
// as a package carries the item's data before binding. The pointers that
// are fixed up but not read point at the item's own start.
#pragma once
#include <cstdint>
#include <vector>

struct FX_TWEAKABLES_WRITER_ENTRY {
  int32_t type = 0;  // 0 plain, 1 vector, 2 sRGB colour, 3 sRGB colour vector
  uint32_t parameter = 0;
  int32_t components = 1;
  float values[4] = {};
};

struct FX_TWEAKABLES_WRITER_RECORD {
  uint32_t key = 0;
  uint32_t value = 0;
  uint32_t second_key = 0;
  std::vector<FX_TWEAKABLES_WRITER_ENTRY> entries;
};

// Records follow the head, then each record's entries in record order.
std::vector<uint8_t> FxTweakablesWriter_Write(const std::vector<FX_TWEAKABLES_WRITER_RECORD>& records);
// Byte offsets in the written item.
uint32_t FxTweakablesWriter_RecordOffset(int32_t record);
uint32_t FxTweakablesWriter_EntryOffset(const std::vector<FX_TWEAKABLES_WRITER_RECORD>& records, int32_t record,
                                        int32_t entry);
