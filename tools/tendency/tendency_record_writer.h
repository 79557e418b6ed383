// Writer of stored team tendency records for tests: possessions, shots,
// counters and play rows described as values and laid out byte for byte
// (little-endian). No default record ships: no team records its play yet.
#pragma once
#include <cstdint>
#include <vector>

struct TENDENCY_SPOT_DESC {
  int32_t category;     // 0..15
  int32_t flag_a;       // bits 2-3 of byte +6
  int32_t flag_b;       // bit 9 of the word at +6
  int8_t x, z;          // feet, in the attack direction
};

struct TENDENCY_POSSESSION_DESC {
  int32_t log;  // 0..2
  int32_t result;
  std::vector<TENDENCY_SPOT_DESC> spots;  // at most 4
};

struct TENDENCY_SHOT_DESC {
  int32_t percent;  // hundredths
  int32_t range;    // the 6-bit value, 1..63 (0 writes an invalid entry)
  int32_t flagged;  // bit 7 of the word
  int32_t type;     // low 5 bits
  int32_t category; // low 3 bits
};

struct TENDENCY_RECORD_DESC {
  int32_t kind = 1;
  float total_seconds = 0.0f;
  uint32_t category_counts[7] = {};
  uint32_t triples[12][3] = {};
  std::vector<TENDENCY_POSSESSION_DESC> possessions;
  std::vector<TENDENCY_SHOT_DESC> shots;  // at most 131
  uint8_t five_bytes[5] = {};
  uint8_t four_bytes[4] = {};
  int32_t possession_counts[2] = {};
  uint32_t plays[2][10][2] = {};  // {handle, use count}
  int32_t team_ids[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

std::vector<uint8_t> TendencyRecordWriter_Build(const TENDENCY_RECORD_DESC& desc);
