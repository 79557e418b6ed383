/*
 * Serialises a font description into one relocatable byte block. FontWriter_Build sorts and checks
 * copies of the input, writes the fixed record first with its pointers zero, then appends the
 * tables one by one and sets the matching pointer as soon as a table's place is known. An empty
 * table is skipped, so its pointer stays zero. Places are passed around as offsets, because an
 * append may move the buffer.
 */
#include "tools/font/font_writer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace font_writer_local {

void Align4(std::vector<uint8_t>* out) { out->resize((out->size() + 3) & ~size_t{3}, 0); }

// Appends the bytes at a 4-byte boundary; returns where they start.
size_t Append(std::vector<uint8_t>* out, const void* bytes, size_t size) {
  // The padding goes before the new table: after three 2-byte codes (6 bytes) the next table
  // starts 2 bytes later.
  Align4(out);
  const size_t at = out->size();
  out->resize(at + size);
  // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
  if (size) std::memcpy(out->data() + at, bytes, size);
  return at;
}

// Points the 32-bit field at field_at to target_at (self-relative, +1).
void Point(std::vector<uint8_t>* out, size_t field_at, size_t target_at) {
  // The value depends on the distance alone, so the block can be moved whole. A target 40 bytes
  // behind its field is stored as 41.
  const uint32_t value = static_cast<uint32_t>(target_at - field_at + 1);
  std::memcpy(out->data() + field_at, &value, 4);
}

}  // namespace font_writer_local

int FontWriter_Build(const FONT_DESCRIPTION& d, std::vector<uint8_t>* out) {
  namespace L = font_writer_local;
  std::vector<FONT_WRITER_GLYPH> glyphs = d.glyphs;
  std::sort(glyphs.begin(), glyphs.end(),
            [](const FONT_WRITER_GLYPH& a, const FONT_WRITER_GLYPH& b) { return a.code < b.code; });
  // Sorting puts equal codes side by side, so comparing neighbours finds the duplicates. This and
  // the checks below run before out is touched, so a return of 0 leaves it as it was.
  for (size_t i = 1; i < glyphs.size(); ++i)
    if (glyphs[i].code == glyphs[i - 1].code) return 0;
  std::vector<FONT_WRITER_KERNING> kerning = d.kerning;
  std::sort(kerning.begin(), kerning.end(), [](const FONT_WRITER_KERNING& a, const FONT_WRITER_KERNING& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
  });
  for (const FONT_WRITER_KERNING& k : kerning)
    if (!std::any_of(glyphs.begin(), glyphs.end(), [&](const FONT_WRITER_GLYPH& g) { return g.code == k.first; }))
      return 0;
  if (!d.case_map_a.empty() && !d.case_map_b.empty() && d.case_map_a.size() != d.case_map_b.size()) return 0;

  KZFONT_DATA record{};
  record.glyph_count = static_cast<uint32_t>(glyphs.size());
  // The lengths are equal or one of them is zero, so the larger is the count for whichever maps
  // are present.
  record.case_pair_count = static_cast<uint32_t>(std::max(d.case_map_a.size(), d.case_map_b.size()));
  for (int set = 0; set < 2; ++set) {
    record.page_count[set] = static_cast<uint32_t>(d.page_hashes[set].size());
    record.texture_parameter_hash[set] = d.texture_parameter_hash[set];
  }
  record.scale = d.scale;
  record.material_hash = d.material_hash;
  record.origin_switch = d.origin_switch;
  record.box_metric_a = d.box_metric[0];
  record.box_metric_b = d.box_metric[1];
  record.box_metric_c = d.box_metric[2];
  record.ascent = d.ascent;
  record.line_height = d.line_height;

  out->clear();
  // The buffer has just been cleared, so the record lands at offset 0 and its offsetof values
  // serve directly as field positions.
  L::Append(out, &record, sizeof record);
  constexpr size_t kCodes = offsetof(KZFONT_DATA, codes), kGlyphs = offsetof(KZFONT_DATA, glyphs);

  if (!glyphs.empty()) {
    std::vector<uint16_t> codes;
    for (const FONT_WRITER_GLYPH& g : glyphs) codes.push_back(g.code);
    L::Point(out, kCodes, L::Append(out, codes.data(), codes.size() * 2));
  }
  size_t glyph_table = 0;
  if (!glyphs.empty()) {
    // The records keep the order of the codes, so one index serves both tables.
    std::vector<KZFONT_GLYPH> records(glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i) {
      records[i] = {};
      for (int set = 0; set < 2; ++set) {
        records[i].quad[set] = glyphs[i].quad[set];
        records[i].page[set] = glyphs[i].page[set];
      }
      records[i].advance = glyphs[i].advance;
    }
    glyph_table = L::Append(out, records.data(), records.size() * sizeof(KZFONT_GLYPH));
    L::Point(out, kGlyphs, glyph_table);
  }
  if (!kerning.empty()) {
    std::vector<KZFONT_KERNING> entries;
    for (const FONT_WRITER_KERNING& k : kerning) entries.push_back({k.adjustment, k.first, k.second});
    entries.push_back({0.0f, 0, 0});  // ends the last glyph's scan
    const size_t at = L::Append(out, entries.data(), entries.size() * sizeof(KZFONT_KERNING));
    // A glyph points at the first entry of its group, which the sort made contiguous. With pairs
    // AV, AW and To, glyph A points at entry 0 and T at entry 2; a glyph without pairs keeps a
    // zero pointer.
    for (size_t i = 0; i < glyphs.size(); ++i) {
      for (size_t e = 0; e < kerning.size(); ++e) {
        if (kerning[e].first != glyphs[i].code) continue;
        L::Point(out, glyph_table + i * sizeof(KZFONT_GLYPH) + offsetof(KZFONT_GLYPH, kerning),
                 at + e * sizeof(KZFONT_KERNING));
        break;
      }
    }
  }
  const std::vector<KZFONT_CASE_PAIR>* maps[2] = {&d.case_map_a, &d.case_map_b};
  const size_t map_fields[2] = {offsetof(KZFONT_DATA, case_map_a), offsetof(KZFONT_DATA, case_map_b)};
  for (int m = 0; m < 2; ++m) {
    if (maps[m]->empty()) continue;
    // The description is const, so a copy is sorted by its from character.
    std::vector<KZFONT_CASE_PAIR> pairs = *maps[m];
    std::sort(pairs.begin(), pairs.end(),
              [](const KZFONT_CASE_PAIR& a, const KZFONT_CASE_PAIR& b) { return a.from < b.from; });
    L::Point(out, map_fields[m], L::Append(out, pairs.data(), pairs.size() * sizeof(KZFONT_CASE_PAIR)));
  }
  for (int set = 0; set < 2; ++set) {
    const std::vector<uint32_t>& hashes = d.page_hashes[set];
    if (hashes.empty()) continue;
    L::Point(out, offsetof(KZFONT_DATA, page_hashes) + set * 4, L::Append(out, hashes.data(), hashes.size() * 4));
    // One zero reference for each page hash, so both arrays are indexed by the same page number.
    const std::vector<uint32_t> refs(hashes.size(), 0);
    L::Point(out, offsetof(KZFONT_DATA, page_textures) + set * 4, L::Append(out, refs.data(), refs.size() * 4));
  }
  L::Align4(out);
  return 1;
}
