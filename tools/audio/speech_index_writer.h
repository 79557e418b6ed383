// Writers of the speech data in its stored forms: the current-format speech
// index (sections A, B and C, the take lists of D, the extra lists of E and
// the key remap table, every pointer self-relative), the speech bank record
// and the speech mapping table. Used by the speech content writer and by
// tests that make their own indexes.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct SPEECH_INDEX_RECORD {
  std::vector<uint32_t> keys;  // sorted
  uint16_t mask = 1;  // variants present per key
  // B and C: the first entry of each key.
  std::vector<uint32_t> bases;
  // B: one take count per (key, variant); C: one take list per pair.
  std::vector<uint8_t> counts;
  std::vector<std::vector<uint16_t>> lists;
  // E: one extra list per pair (take k's extra value at k); none: empty.
  std::vector<std::vector<uint16_t>> extras;
};

struct SPEECH_INDEX_DESCRIPTION {
  uint32_t entry_count = 0;
  int32_t digits = 0;  // decimal digits of the variant inside a key
  std::vector<SPEECH_INDEX_RECORD> a, b, c;
  // Sorted by key; a table moves the entry count behind it.
  std::vector<std::pair<uint32_t, uint16_t>> remap;
  int with_extra = 1;  // an E array (pairs without extras share its empty list)
};

std::vector<uint8_t> SpeechWriter_Index(const SPEECH_INDEX_DESCRIPTION& index);

struct SPEECH_BANK_ITEM_ROW {
  uint32_t offset;
  float seconds;
};
// The record: the file name, the three format words, the format record,
// the item count and the items with a closing row at end_offset.
std::vector<uint8_t> SpeechWriter_Bank(const std::u16string& file, const uint32_t format[3],
                                       const uint32_t record[4], const std::vector<SPEECH_BANK_ITEM_ROW>& items,
                                       uint32_t end_offset);

struct SPEECH_MAPPING_ROW {
  uint16_t line, variant;
  uint8_t category, takes;
  uint16_t first;
};
// Rows sorted as the lookup searches them.
std::vector<uint8_t> SpeechWriter_MappingTable(std::vector<SPEECH_MAPPING_ROW> rows);

// A speech-bank schedule (the arena's, which is also the draft room's
// list): a row count and 16-byte rows {bank name, lookup data name
// (self-relative references to wide texts), slot, lookup kind}, the texts
// after the rows.
struct SPEECH_SCHEDULE_WRITER_ROW {
  std::string bank;
  std::string lookup;
  uint32_t slot;
  uint32_t kind;
};
std::vector<uint8_t> SpeechWriter_Schedule(const std::vector<SPEECH_SCHEDULE_WRITER_ROW>& rows);
