// Speech indexes, mapping tables and bank records on hostile bytes. The
// first byte picks the kind. Current index: an accepted index is fixed up,
// searched for every key of its own lists and a few made from the input,
// picked from with and without played marks over a bank of its entry
// count, every answered entry below that count, then undone back to the
// input's bytes. Older index: fixed and undone to its bytes. Mapping table:
// an accepted table is bound and every row found by its own search.
// Bank record: an accepted record's items lie inside their offsets.
// Speech list: an accepted list reads the same count again, and the rows
// read into a short array are those of the whole read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "audio/speech/scenes/speech_list.h"
#include "audio/speech/speech_index.h"
#include "engine/math/random.h"
#include "engine/memory/main_heap.h"

namespace {

uint8_t* Copy(const uint8_t* data, size_t size) {
  auto* p = static_cast<uint8_t*>(Util_AllocMemory(size ? uint32_t(size) : 1, 16, 0, __LINE__));
  if (!p) std::abort();
  if (size) std::memcpy(p, data, size);
  return p;
}

void CurrentIndex(const uint8_t* data, size_t size) {
  uint8_t* index = Copy(data, size);
  if (Audio_CheckSpeechIndex(index, uint32_t(size))) {
    Audio_FixUpSpeechIndex(index);
    const uint32_t entries = Audio_GetSpeechIndexEntryCount(index);
    // A bank of exactly that many items.
    SPEECH_BANK bank{};
    bank.file[0] = u'x';
    bank.source.file = bank.file;
    bank.item_count = entries;
    SPEECH_STREAM_INDEX lookup;
    lookup.Bind(index, &bank);
    lookup.BeginGame();
    Util_GetGameRandomGenerator().Seed(uint32_t(size));
    for (size_t i = 0; i + 4 <= size && i < 256; i += 4) {
      int32_t word;
      std::memcpy(&word, data + i, 4);
      const int32_t line = word & 0xFFFF, variant = (word >> 16) & 0x1F, take = (word >> 21) & 0x7;
      int32_t entry = -1;
      if (Audio_FindSpeechEntry(index, line, variant, take, &entry) && (entry < 0 || uint32_t(entry) >= entries))
        std::abort();
      SPEECH_TAKE_RECORD r{};
      if (Audio_FindSpeechTakes(index, line, variant, &r))
        for (int32_t k = 0; k < r.count; ++k) {
          int32_t e = -1;
          if (Audio_FindSpeechEntry(index, line, variant, r.Take(k), &e) && uint32_t(e) >= entries) std::abort();
        }
      int32_t picked = 0;
      if (lookup.PickTake(line, variant, &picked, i & 4, INT32_MIN, INT32_MAX)) {
        SPEECH_LINE_REF ref{};
        lookup.GetLine(line, variant, picked, &ref);
      }
      lookup.GetSubLine(line, take, variant, 1, nullptr);
    }
    lookup.EndGame();
    lookup.Unbind();
    Audio_UndoSpeechIndex(index);
    if (std::memcmp(index, data, size) != 0) std::abort();
  }
  Main_GetMainHeap()->Free(index, 0, __LINE__);
}

void OldIndex(const uint8_t* data, size_t size) {
  uint8_t* index = Copy(data, size);
  if (Audio_CheckOldSpeechIndex(index, uint32_t(size))) {
    Audio_FixUpOldSpeechIndex(index);
    Audio_UndoOldSpeechIndex(index);
    if (std::memcmp(index, data, size) != 0) std::abort();
  }
  Main_GetMainHeap()->Free(index, 0, __LINE__);
}

void MappingTable(const uint8_t* data, size_t size) {
  uint8_t* table = Copy(data, size);
  constexpr uint32_t kItems = 4096;
  if (Audio_CheckSpeechMappingTable(table, uint32_t(size), kItems)) {
    SPEECH_BANK bank{};
    bank.item_count = kItems;
    SPEECH_MAPPING_TABLE t;
    t.Bind(table, &bank);
    for (uint32_t i = 0; i < t.row_count; ++i) {
      const uint8_t* row = table + 4 + i * SPEECH_MAPPING_ROW_BYTES;
      uint16_t line, variant;
      std::memcpy(&line, row, 2);
      std::memcpy(&variant, row + 2, 2);
      if (t.FindRow(row[4], line, variant) < 0) std::abort();
      int32_t take = 0;
      t.PickCategoryTake(row[4], line, variant, &take, 1);
    }
    t.Unbind();
  }
  Main_GetMainHeap()->Free(table, 0, __LINE__);
}

void Bank(const uint8_t* data, size_t size) {
  SPEECH_BANK bank{};
  if (!Audio_ReadSpeechBank(data, uint32_t(size), &bank)) return;
  for (uint32_t i = 0; i < bank.item_count; ++i) {
    SPEECH_LINE_REF ref{};
    Audio_GetBankItemLine(&bank, &ref, int32_t(i));
    if (ref.end < ref.start) std::abort();
  }
}

void SpeechList(const uint8_t* data, size_t size) {
  uint8_t* list = Copy(data, size);
  SPEECH_LIST_ROW all[SPEECH_LIST_MAX_ROWS], few[2];
  const int32_t count = Audio_ReadSpeechList(list, uint32_t(size), all, SPEECH_LIST_MAX_ROWS);
  if (count > SPEECH_LIST_MAX_ROWS) std::abort();
  if (count >= 0) {
    if (Audio_ReadSpeechList(list, uint32_t(size), few, 2) != count) std::abort();
    for (int32_t i = 0; i < count && i < 2; ++i)
      if (std::memcmp(&few[i], &all[i], sizeof(SPEECH_LIST_ROW)) != 0) std::abort();
  }
  Main_GetMainHeap()->Free(list, 0, __LINE__);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  switch (data[0] % 5) {
    case 0: CurrentIndex(data + 1, size - 1); break;
    case 1: OldIndex(data + 1, size - 1); break;
    case 2: MappingTable(data + 1, size - 1); break;
    case 3: Bank(data + 1, size - 1); break;
    default: SpeechList(data + 1, size - 1); break;
  }
  return 0;
}
