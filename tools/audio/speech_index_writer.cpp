/*
 * Serialises the speech lookup structures into byte vectors, using memcpy for the multi-byte
 * fields so that alignment in memory does not matter. The index is built in a growing blob: fixed
 * records are reserved first, variable data is appended behind them, and pointer fields are
 * collected as links and written at the end. The bank record, mapping table and schedule are
 * simpler, with fixed rows whose positions follow from the row count.
 */
#include "tools/audio/speech_index_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace speech_index_writer_local {

// Positions are kept as offsets and not as pointers, since growing the vector may move its
// storage. The U8, U16 and U32 writers overwrite in place, so the range must already have been
// grown.
struct BLOB {
  std::vector<uint8_t> bytes;
  // Fields to point: (field offset, target offset).
  std::vector<std::pair<uint32_t, uint32_t>> links;

  uint32_t Here() const { return uint32_t(bytes.size()); }
  void Align(uint32_t a) {
    while (bytes.size() % a) bytes.push_back(0);
  }
  void U8(uint32_t at, uint8_t v) { bytes[at] = v; }
  void U16(uint32_t at, uint16_t v) { std::memcpy(bytes.data() + at, &v, 2); }
  void U32(uint32_t at, uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); }
  uint32_t Grow(uint32_t n) {
    const uint32_t at = Here();
    bytes.resize(bytes.size() + n, 0);
    return at;
  }
  // With 2-byte keys only the low 16 bits are kept, so both keys and bases must stay below 65536.
  void Key(uint32_t v, uint32_t size) {
    const uint32_t at = Grow(size);
    if (size == 4)
      U32(at, v);
    else
      U16(at, uint16_t(v));
  }
};

}  // namespace speech_index_writer_local

namespace SIW = speech_index_writer_local;

std::vector<uint8_t> SpeechWriter_Index(const SPEECH_INDEX_DESCRIPTION& d) {
  SIW::BLOB b;
  // Header: the count word at 0, section references at 4, 8 and 12, the D and E references at 16
  // and 20, then three section sizes and the digits as single bytes.
  b.Grow(28);
  const uint32_t ks = d.digits > 0 ? 4 : 2;
  const std::vector<SPEECH_INDEX_RECORD>* sections[3] = {&d.a, &d.b, &d.c};
  uint32_t records[3];
  for (int s = 0; s < 3; ++s) {
    records[s] = b.Here();
    // All records are reserved before any variable data, so each section is a plain array of
    // 16-byte (A) or 20-byte (B, C) records.
    b.Grow(uint32_t(sections[s]->size()) * (s == 0 ? 16 : 20));
    // The size is one byte, so a section can hold at most 255 records.
    b.U8(24 + s, uint8_t(sections[s]->size()));
  }
  b.U8(27, uint8_t(d.digits & 0x0F));
  // D: every C take list in order; E: the empty list E[0], then each
  // pair's own extra list.
  std::vector<uint16_t> dvals, evals = {0};
  for (int s = 0; s < 3; ++s) {
    for (size_t i = 0; i < sections[s]->size(); ++i) {
      const SPEECH_INDEX_RECORD& r = (*sections[s])[i];
      const uint32_t rec = records[s] + uint32_t(i) * (s == 0 ? 16 : 20);
      const uint32_t per = uint32_t(std::popcount(uint32_t(r.mask)));
      // Pairs run key by key, and within a key by ascending variant bit: 3 keys with mask 0b11
      // give 6 pairs.
      const uint32_t pairs = uint32_t(r.keys.size()) * per;
      b.Align(4);
      const uint32_t keys = b.Here();
      for (uint32_t k : r.keys) b.Key(k, ks);
      // The bases follow the keys with no padding and no reference of their own, so they are
      // located from the key count and key size. A records have none.
      if (s > 0)
        for (uint32_t k = 0; k < r.keys.size(); ++k) b.Key(k < r.bases.size() ? r.bases[k] : 0, ks);
      b.Align(2);
      const uint32_t extra = b.Here();
      b.Grow(pairs * 2);  // E[0], empty, unless the pair has extras
      for (uint32_t p = 0; p < pairs && p < r.extras.size(); ++p) {
        if (r.extras[p].empty()) continue;
        // The pair stores the position of its list's length word. A first list {5, 6} gets
        // position 1 and is stored as 2, 5, 6, so the next list starts at 4.
        b.U16(extra + 2 * p, uint16_t(evals.size()));
        evals.push_back(uint16_t(r.extras[p].size()));
        evals.insert(evals.end(), r.extras[p].begin(), r.extras[p].end());
      }
      uint32_t counts = 0;
      if (s == 1) {
        counts = b.Here();
        for (uint32_t p = 0; p < pairs; ++p) b.bytes.push_back(p < r.counts.size() ? r.counts[p] : 0);
      } else if (s == 2) {
        b.Align(2);
        counts = b.Here();
        for (uint32_t p = 0; p < pairs; ++p) {
          const uint32_t at = b.Grow(2);
          // A position in D, which must fit 16 bits; a pair with no takes still gets its own
          // length word of 0.
          b.U16(at, uint16_t(dvals.size()));
          const std::vector<uint16_t> empty;
          const std::vector<uint16_t>& list = p < r.lists.size() ? r.lists[p] : empty;
          dvals.push_back(uint16_t(list.size()));
          dvals.insert(dvals.end(), list.begin(), list.end());
        }
      }
      b.links.push_back({rec, keys});
      if (s == 0) {
        b.links.push_back({rec + 4, extra});
        b.U16(rec + 8, uint16_t(r.keys.size()));
        b.U16(rec + 10, r.mask);
        b.U8(rec + 12, uint8_t(per));
      } else if (s == 1) {
        b.links.push_back({rec + 4, extra});
        b.links.push_back({rec + 8, counts});
        b.U16(rec + 12, uint16_t(r.keys.size()));
        b.U16(rec + 14, r.mask);
        b.U8(rec + 16, uint8_t(per));
      } else {
        // C keeps its take lists before the extras and its mask before the key count, the reverse
        // of B.
        b.links.push_back({rec + 4, counts});
        b.links.push_back({rec + 8, extra});
        b.U16(rec + 12, r.mask);
        b.U16(rec + 14, uint16_t(r.keys.size()));
        b.U8(rec + 16, uint8_t(per));
      }
    }
  }
  b.Align(4);
  if (!dvals.empty()) {
    const uint32_t at = b.Grow(uint32_t(dvals.size()) * 2);
    for (size_t i = 0; i < dvals.size(); ++i) b.U16(at + uint32_t(i) * 2, dvals[i]);
    b.links.push_back({16, at});
  }
  // When E is left out its header field stays zero, though the pairs' positions have still been
  // written.
  if (d.with_extra) {
    b.Align(2);
    const uint32_t at = b.Grow(uint32_t(evals.size()) * 2);
    for (size_t i = 0; i < evals.size(); ++i) b.U16(at + uint32_t(i) * 2, evals[i]);
    b.links.push_back({20, at});
  }
  for (int s = 0; s < 3; ++s)
    if (!sections[s]->empty()) b.links.push_back({4 + 4 * uint32_t(s), records[s]});
  if (d.remap.empty()) {
    // Without a remap table the first word is the entry count itself; a top byte of 0xFF marks the
    // other form.
    b.U32(0, d.entry_count);
  } else {
    b.Align(4);
    const uint32_t n = uint32_t(d.remap.size());
    // For two rows at offset 100 the keys take 100..107, the values 108..111, the row count 112
    // and the entry count 116.
    const uint32_t at = b.Grow(n * 6 + 4);
    for (uint32_t i = 0; i < n; ++i) {
      b.U32(at + i * 4, d.remap[i].first);
      b.U16(at + n * 4 + i * 2, d.remap[i].second);
    }
    b.U32(at + n * 6, n);
    const uint32_t pos = b.Grow(4);
    b.U32(pos, d.entry_count);
    // The position shares its word with the 0xFF marker, so it must fit in 24 bits.
    b.U32(0, 0xFF000000u | pos);
  }
  // Adding one keeps a written reference apart from the zero of an unset field: the field at 4
  // with its target at 28 stores 25. This runs once every target has its final place.
  for (const auto& [field, target] : b.links) b.U32(field, target - field + 1);
  b.Align(4);
  return b.bytes;
}

std::vector<uint8_t> SpeechWriter_Bank(const std::u16string& file, const uint32_t format[3],
                                       const uint32_t record[4], const std::vector<SPEECH_BANK_ITEM_ROW>& items,
                                       uint32_t end_offset) {
  // 64 bytes of name, 32 of format words, format record and count, then 8 bytes per row including
  // the closing one.
  std::vector<uint8_t> out(64 + 32 + (items.size() + 1) * 8, 0);
  // At most 31 units are copied, so a longer name is cut and a zero terminator remains.
  for (size_t i = 0; i < file.size() && i < 31; ++i) {
    const uint16_t c = uint16_t(file[i]);
    std::memcpy(out.data() + i * 2, &c, 2);
  }
  uint8_t* w = out.data() + 64;
  std::memcpy(w, format, 12);
  std::memcpy(w + 12, record, 16);
  const uint32_t count = uint32_t(items.size());
  std::memcpy(w + 28, &count, 4);
  uint8_t* rows = w + 32;
  // One pass more than the stored count writes the closing row, which gives the last item an end.
  for (size_t i = 0; i <= items.size(); ++i) {
    const SPEECH_BANK_ITEM_ROW r = i < items.size() ? items[i] : SPEECH_BANK_ITEM_ROW{end_offset, 0.0f};
    std::memcpy(rows + i * 8, &r.offset, 4);
    std::memcpy(rows + i * 8 + 4, &r.seconds, 4);
  }
  return out;
}

std::vector<uint8_t> SpeechWriter_MappingTable(std::vector<SPEECH_MAPPING_ROW> rows) {
  // Category is compared before variant, so a line's rows stay together by category.
  std::sort(rows.begin(), rows.end(), [](const SPEECH_MAPPING_ROW& a, const SPEECH_MAPPING_ROW& b) {
    if (a.line != b.line) return a.line < b.line;
    if (a.category != b.category) return a.category < b.category;
    return a.variant < b.variant;
  });
  std::vector<uint8_t> out(4 + rows.size() * 8);
  const uint32_t n = uint32_t(rows.size());
  std::memcpy(out.data(), &n, 4);
  for (uint32_t i = 0; i < n; ++i) {
    uint8_t* p = out.data() + 4 + i * 8;
    std::memcpy(p, &rows[i].line, 2);
    std::memcpy(p + 2, &rows[i].variant, 2);
    p[4] = rows[i].category;
    p[5] = rows[i].takes;
    std::memcpy(p + 6, &rows[i].first, 2);
  }
  return out;
}

std::vector<uint8_t> SpeechWriter_Schedule(const std::vector<SPEECH_SCHEDULE_WRITER_ROW>& rows) {
  const uint32_t count = uint32_t(rows.size());
  std::vector<uint8_t> out(4 + count * 16, 0);
  // Takes the data pointer afresh on each call, because appending texts can move the buffer
  // between writes.
  auto put = [&](uint32_t at, uint32_t v) { std::memcpy(out.data() + at, &v, 4); };
  put(0, count);
  // Appends a zero-terminated wide text by giving each char a zero high byte, and returns where it
  // starts.
  auto text = [&](const std::string& s) {
    while (out.size() % 2) out.push_back(0);
    const uint32_t at = uint32_t(out.size());
    for (char c : s) {
      out.push_back(uint8_t(c));
      out.push_back(0);
    }
    out.push_back(0);
    out.push_back(0);
    return at;
  };
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t row = 4 + i * 16;
    // With one row and bank "ab" the texts start at 20 and 26, so the fields at 4 and 8 hold 16
    // and 18, without the index's extra one.
    const uint32_t bank = text(rows[i].bank);
    const uint32_t lookup = text(rows[i].lookup);
    // Self-relative: the text lies that many bytes on from the field.
    put(row, bank - row);
    put(row + 4, lookup - (row + 4));
    put(row + 8, rows[i].slot);
    put(row + 12, rows[i].kind);
  }
  return out;
}
