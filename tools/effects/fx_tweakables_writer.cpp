/*
 * Lays out a tweakables item as one flat byte buffer: head, records, then the entries grouped by
 * record. Two offset functions define the layout, and the writer uses them both to size the buffer
 * and to place its fields, so the two uses cannot drift apart. The buffer starts zeroed, so
 * whatever is not written stays zero, including the pointers of empty lists.
 */
#include "tools/effects/fx_tweakables_writer.h"

#include <cstring>

namespace fx_tweakables_writer_local {

constexpr uint32_t kHeadBytes = 12;
constexpr uint32_t kRecordBytes = 32;
constexpr uint32_t kEntryBytes = 80;

void Put(std::vector<uint8_t>* out, uint32_t at, uint32_t value) { std::memcpy(out->data() + at, &value, 4); }
void PutFloat(std::vector<uint8_t>* out, uint32_t at, float value) { std::memcpy(out->data() + at, &value, 4); }
// The stored form: target - field + 1.
void Point(std::vector<uint8_t>* out, uint32_t field, uint32_t target) { Put(out, field, target - field + 1u); }

}  // namespace fx_tweakables_writer_local

uint32_t FxTweakablesWriter_RecordOffset(int32_t record) {
  namespace L = fx_tweakables_writer_local;
  return L::kHeadBytes + static_cast<uint32_t>(record) * L::kRecordBytes;
}

uint32_t FxTweakablesWriter_EntryOffset(const std::vector<FX_TWEAKABLES_WRITER_RECORD>& records, int32_t record,
                                        int32_t entry) {
  namespace L = fx_tweakables_writer_local;
  // Entries start behind the last record, so the record count shifts them. With two records of 1
  // and 2 entries they start at 12 + 64 = 76, and record 1's first entry is at 76 + 80 = 156.
  uint32_t at = FxTweakablesWriter_RecordOffset(static_cast<int32_t>(records.size()));
  for (int32_t r = 0; r < record; ++r) at += static_cast<uint32_t>(records[r].entries.size()) * L::kEntryBytes;
  return at + static_cast<uint32_t>(entry) * L::kEntryBytes;
}

std::vector<uint8_t> FxTweakablesWriter_Write(const std::vector<FX_TWEAKABLES_WRITER_RECORD>& records) {
  namespace L = fx_tweakables_writer_local;
  const int32_t n = static_cast<int32_t>(records.size());
  // The entry offset one past the last record is the total size. Record n itself is not read,
  // since the sum stops before it.
  std::vector<uint8_t> out(FxTweakablesWriter_EntryOffset(records, n, 0), 0);
  L::Put(&out, 4, static_cast<uint32_t>(n));
  // The field at 8 points to 12, stored as 12 - 8 + 1 = 5.
  if (n > 0) L::Point(&out, 8, FxTweakablesWriter_RecordOffset(0));
  for (int32_t r = 0; r < n; ++r) {
    const FX_TWEAKABLES_WRITER_RECORD& rec = records[r];
    const uint32_t at = FxTweakablesWriter_RecordOffset(r);
    L::Put(&out, at + 0, rec.key);
    L::Put(&out, at + 4, rec.value);
    L::Put(&out, at + 8, rec.second_key);
    // The target lies before the field, so the unsigned difference wraps: in record 0 the field is
    // at 24, and 0 - 24 + 1 is stored as 0xFFFFFFE9.
    L::Point(&out, at + 12, 0);
    L::Put(&out, at + 16, static_cast<uint32_t>(rec.entries.size()));
    if (!rec.entries.empty()) L::Point(&out, at + 20, FxTweakablesWriter_EntryOffset(records, r, 0));
    for (int32_t e = 0; e < static_cast<int32_t>(rec.entries.size()); ++e) {
      const FX_TWEAKABLES_WRITER_ENTRY& entry = rec.entries[e];
      const uint32_t eat = FxTweakablesWriter_EntryOffset(records, r, e);
      L::Put(&out, eat + 0, static_cast<uint32_t>(entry.type));
      L::Put(&out, eat + 4, entry.parameter);
      L::Point(&out, eat + 8, 0);
      L::Put(&out, eat + 12, static_cast<uint32_t>(entry.components));
      for (int32_t i = 0; i < 4; ++i) L::PutFloat(&out, eat + 32 + 4 * static_cast<uint32_t>(i), entry.values[i]);
    }
  }
  return out;
}
