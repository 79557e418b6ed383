// Writer of font records: the 124-byte record followed by its tables (the
// character codes ascending, the glyph records in code order, the kerning
// entries grouped by first character and closed by an empty entry, the two
// case maps, each glyph set's page hashes and its page reference array),
// every pointer self-relative, as a scene carries it before binding.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/font/font.h"

struct FONT_WRITER_GLYPH {
  char16_t code = 0;
  float advance = 0.0f;
  uint16_t quad[2] = {};  // in set 1, in set 2
  uint16_t page[2] = {};
};

struct FONT_WRITER_KERNING {
  char16_t first = 0;
  char16_t second = 0;
  float adjustment = 0.0f;
};

struct FONT_DESCRIPTION {
  std::vector<FONT_WRITER_GLYPH> glyphs;  // any order
  std::vector<FONT_WRITER_KERNING> kerning;
  // Both maps share one pair count: an empty map is written as none.
  std::vector<KZFONT_CASE_PAIR> case_map_a;
  std::vector<KZFONT_CASE_PAIR> case_map_b;
  std::vector<uint32_t> page_hashes[2];  // texture name hashes of each set's pages
  uint32_t texture_parameter_hash[2] = {};
  uint32_t material_hash = 0;
  float scale = 1.0f;
  uint32_t origin_switch = 1;
  float ascent = 0.0f;
  float line_height = 0.0f;
  float box_metric[3] = {};  // offsets 100, 108, 112
};

// 1 with the bytes in out (the record at offset 0); 0 when two glyphs share
// a code, a kerning pair's first character has no glyph, or the two case
// maps differ in length.
int FontWriter_Build(const FONT_DESCRIPTION& description, std::vector<uint8_t>* out);
