/*
 * Translates a speech line, variant and take into an entry number of a bank, using a packed index
 * of three record sections. The resource handlers check the stored index, then rewrite its
 * self-relative pointers to window offsets in place, and undo this when unbinding. The free search
 * functions expect the rewritten form: they build a key, remap it, find its record and count
 * forward to the entry. SPEECH_STREAM_INDEX pairs such an index with its bank and keeps one played
 * bit per entry during a game, so that random picks avoid recent takes.
 */
#include "audio/speech/speech_index.h"

#include <bit>
#include <cstring>
#include <vector>

#include "engine/memory/main_heap.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_context.h"

namespace speech_index_local {

const char* error = "";
// Stands in for an extra list when the index has no E array, so `extra` still points at readable
// zero bytes.
const uint8_t empty_extra[2] = {0, 0};

uint32_t Word(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}
uint16_t Half(const uint8_t* p) {
  uint16_t h;
  std::memcpy(&h, p, 2);
  return h;
}
int Fail(const char* why) {
  error = why;
  return 0;
}
// A bound pointer field's target.
const uint8_t* At(const uint8_t* field) { return static_cast<const uint8_t*>(Window_FromOffset(Word(field))); }
// A stored pointer field's target.
const uint8_t* StoredAt(const uint8_t* field) { return Util_SelfRelativeTarget(field, Word(field)); }

// One section record's fields.
struct RECORD {
  // In sections B and C the sorted keys are followed by as many first-entry numbers of the same
  // width.
  const uint8_t* keys;
  // One 16-bit index into E for each key and variant pair.
  const uint8_t* extra;
  const uint8_t* counts;  // B: take counts; C: take-list indices into D
  uint32_t key_count;
  // Bit v is set when the record holds variant v for its keys. `per_key` is the number of set
  // bits, so a pair's position is key position * per_key + rank of the variant.
  uint32_t mask;
  uint32_t per_key;
};
// Record `i` of section `s` (0 A, 1 B, 2 C), its pointers resolved by `at`.
RECORD Read(const uint8_t* r, int32_t s, const uint8_t* (*at)(const uint8_t*)) {
  // Section C stores its fields in another order than B: the counts pointer comes before the extra
  // pointer, and the mask before the key count. Reading them into one RECORD spares the searches
  // this difference.
  RECORD x{};
  if (s == 0) {
    x = {at(r), at(r + 4), nullptr, Half(r + 8), Half(r + 10), r[12]};
  } else if (s == 1) {
    x = {at(r), at(r + 4), at(r + 8), Half(r + 12), Half(r + 14), r[16]};
  } else {
    x = {at(r), at(r + 8), at(r + 4), Half(r + 14), Half(r + 12), r[16]};
  }
  return x;
}
uint32_t RecordBytes(int32_t s) { return s == 0 ? SPEECH_INDEX_A_RECORD_BYTES : SPEECH_INDEX_BC_RECORD_BYTES; }
// Each record's pointer fields, by byte offset.
int32_t PointerCount(int32_t s) { return s == 0 ? 2 : 3; }

// The low four bits give how many decimal digits of a key belong to the variant or sub-id. Zero
// means keys are plain lines.
int32_t Digits(const uint8_t* index) { return index[27] & 0x0F; }
// Keys that carry variant digits outgrow 16 bits, so they are stored in four bytes.
uint32_t KeySize(const uint8_t* index) { return Digits(index) > 0 ? 4 : 2; }
uint32_t Key(const uint8_t* list, uint32_t size, uint32_t i) {
  return size == 4 ? Word(list + i * 4) : Half(list + i * 2);
}
// Lower-bound search; the position or -1.
int32_t FindKey(const uint8_t* list, uint32_t size, uint32_t count, uint32_t key) {
  // With equal keys the first one is found, since the search narrows to the lowest position whose
  // key is not smaller.
  uint32_t low = 0, high = count;
  while (low < high) {
    const uint32_t mid = (low + high) / 2;
    if (Key(list, size, mid) < key)
      low = mid + 1;
    else
      high = mid;
  }
  return (low < count && Key(list, size, low) == key) ? int32_t(low) : -1;
}

// 64-bit on purpose: with nine digits, even the largest 32-bit line times 1000000000 is about
// 2.1e18 and still fits.
int64_t Pow10(int32_t k) {
  int64_t p = 1;
  for (int32_t i = 0; i < k; ++i) p *= 10;
  return p;
}

// The remap table: keys, remapped keys and their count, or none.
struct REMAP {
  const uint8_t* keys;
  const uint8_t* remapped;
  uint32_t count;
};
// A first word whose top byte is 0xFF holds the position of the entry-count word in its low 24
// bits. The table lies backwards from there: its length, the 16-bit results, then the 32-bit keys.
// With position 100 and 3 keys, the length is at 96, the results at 90 and the keys at 78.
REMAP Remap(const uint8_t* index) {
  const uint32_t w = Word(index);
  if ((w >> 24) != 0xFF) return {nullptr, nullptr, 0};
  const uint32_t pos = w & 0xFFFFFF;
  const uint32_t n = Word(index + pos - 4);
  return {index + pos - 4 - 6 * n, index + pos - 4 - 2 * n, n};
}

// The walk shared by the check (stored form, with bounds) and the
// searches (bound form): every record of every section.
const uint8_t* Section(const uint8_t* index, int32_t s, const uint8_t* (*at)(const uint8_t*)) {
  return at(index + 4 + 4 * s);
}

}  // namespace speech_index_local

namespace SIL = speech_index_local;

const char* Audio_GetSpeechIndexError() { return SIL::error; }


namespace speech_index_local {
// Binding turns every pointer field into a window offset, so no byte the
// searches read may lie in one: pointer fields may not overlap each other,
// the header, a record's counts, a list, the remap table, or the D and E
// arrays (which run to the end of the index). Run on a checked index.
int CheckNoOverlap(const uint8_t* data, uint32_t size) {
  // One flag per byte of the index. All pointer fields are marked first, and the data ranges are
  // then tested against the marks, so the order of the layout does not matter.
  std::vector<uint8_t> field(size, 0);
  auto mark = [&](const uint8_t* f) {
    const uint64_t at = uint64_t(f - data);
    for (uint64_t b = at; b < at + 4; ++b) {
      if (b >= size || field[b]) return false;
      field[b] = 1;
    }
    return true;
  };
  for (int32_t h = 0; h < 5; ++h)
    if (!mark(data + 4 + 4 * h)) return Fail("speech index pointer fields overlap");
  const uint32_t ks = KeySize(data);
  struct RANGE {
    const uint8_t* from;
    uint64_t bytes;
  };
  // The header bytes that are not pointers: the first word, and what follows the five pointers at
  // 4 to 23.
  std::vector<RANGE> read = {{data, 4}, {data + 24, SPEECH_INDEX_HEADER_BYTES - 24}};
  for (int32_t s = 0; s < 3; ++s) {
    const uint8_t* base = StoredAt(data + 4 + 4 * s);
    for (uint32_t i = 0; base && i < data[24 + s]; ++i) {
      const uint8_t* rec = base + i * RecordBytes(s);
      for (int32_t p = 0; p < PointerCount(s); ++p)
        if (!mark(rec + 4 * p)) return Fail("speech index pointer fields overlap");
      // What remains of the record after its pointers: key count, mask, variants per key and
      // padding.
      read.push_back({rec + 4 * PointerCount(s), RecordBytes(s) - 4u * uint32_t(PointerCount(s))});
      const RECORD r = Read(rec, s, &StoredAt);
      const uint64_t pairs = uint64_t(r.key_count) * r.per_key;
      // Sections B and C have a first-entry number behind the keys for each key, hence twice the
      // bytes.
      read.push_back({r.keys, uint64_t(r.key_count) * ks * (s == 0 ? 1 : 2)});
      read.push_back({r.extra, pairs * 2});
      if (s > 0) read.push_back({r.counts, s == 1 ? pairs : pairs * 2});
    }
  }
  const REMAP remap = Remap(data);
  // Six bytes per key for the two tables, plus eight for the length word and the entry-count word:
  // 3 keys give 26 bytes.
  if (remap.keys) read.push_back({remap.keys, 6ull * remap.count + 8});
  // The D and E arrays have no stored length, so everything from their start to the end of the
  // index counts as theirs.
  for (int32_t a = 0; a < 2; ++a)
    if (const uint8_t* array = StoredAt(data + 16 + 4 * a)) read.push_back({array, uint64_t(data + size - array)});
  for (const RANGE& r : read) {
    if (!r.from || !r.bytes) continue;
    const uint64_t at = uint64_t(r.from - data);
    for (uint64_t b = at; b < at + r.bytes && b < size; ++b)
      if (field[b]) return Fail("speech index data overlaps a pointer field");
  }
  return 1;
}
}  // namespace speech_index_local

// Bounds each level before reading through it: the entry count and remap table, the two arrays,
// the sections, then each record and its lists. It reads self-relative pointers, so it has to run
// before the fix-up.
int Audio_CheckSpeechIndex(const uint8_t* data, uint32_t size) {
  if (!data || size < SPEECH_INDEX_HEADER_BYTES) return SIL::Fail("speech index shorter than its header");
  const int32_t k = SIL::Digits(data);
  if (k > 9) return SIL::Fail("speech index with more than nine variant digits");
  const uint32_t ks = SIL::KeySize(data);
  const uint32_t w0 = SIL::Word(data);
  uint32_t entries = w0;
  uint64_t end = size;  // the header's bounds end at the entry-count word
  if ((w0 >> 24) == 0xFF) {
    const uint32_t pos = w0 & 0xFFFFFF;
    // The minimum leaves room for the length word in front of the entry count, and keeps the
    // subtraction in the table test below from wrapping.
    if (pos < SPEECH_INDEX_HEADER_BYTES + 4 || uint64_t(pos) + 4 > size)
      return SIL::Fail("speech index entry-count word outside the index");
    entries = SIL::Word(data + pos);
    const uint32_t n = SIL::Word(data + pos - 4);
    if (uint64_t(n) * 6 > pos - 4 - SPEECH_INDEX_HEADER_BYTES) return SIL::Fail("speech key remap table too long");
    const SIL::REMAP r = SIL::Remap(data);
    // FindKey searches these keys by halving, so they must rise strictly. Duplicates are refused.
    for (uint32_t i = 1; i < n; ++i)
      if (SIL::Word(r.keys + i * 4) <= SIL::Word(r.keys + (i - 1) * 4))
        return SIL::Fail("speech key remap table not sorted");
    // Section records must end before the remap table. The lists they point to are bounded by the
    // whole size instead, as they may lie behind it.
    end = pos - 4 - 6 * uint64_t(n);
  }
  // D and E: 16-bit arrays that run to the end of the blob.
  const uint8_t* arrays[2];
  uint64_t lengths[2] = {0, 0};
  for (int32_t a = 0; a < 2; ++a) {
    const auto* field = reinterpret_cast<const uint32_t*>(data + 16 + 4 * a);
    if (!Util_CheckSelfRelative(field, data, size, 0, 1)) return SIL::Fail("speech index array outside the index");
    arrays[a] = SIL::StoredAt(data + 16 + 4 * a);
    // Lengths count 16-bit values, so an odd byte at the end is left out.
    if (arrays[a]) lengths[a] = (data + size - arrays[a]) / 2;
  }
  // A counted list at index i of array a: i + 1 + its count within the array.
  auto list_ok = [&](int32_t a, uint32_t i) {
    if (!arrays[a] || uint64_t(i) >= lengths[a]) return false;
    // The sum is 64-bit and cannot wrap. In an array of 10 values a list at 6 with 3 members ends
    // at 10 and passes; with 4 members it is refused.
    return uint64_t(i) + 1 + SIL::Half(arrays[a] + 2 * uint64_t(i)) <= lengths[a];
  };
  uint64_t running = 0;  // section A's entry numbers
  for (int32_t s = 0; s < 3; ++s) {
    const uint32_t records = data[24 + s];
    const auto* field = reinterpret_cast<const uint32_t*>(data + 4 + 4 * s);
    if (!Util_CheckSelfRelative(field, data, end, uint64_t(records) * SIL::RecordBytes(s), 4))
      return SIL::Fail("speech index section outside the index");
    const uint8_t* base = SIL::StoredAt(data + 4 + 4 * s);
    if (records && !base) return SIL::Fail("speech index section without records");
    for (uint32_t i = 0; i < records; ++i) {
      const uint8_t* rec = base + i * SIL::RecordBytes(s);
      const SIL::RECORD r = SIL::Read(rec, s, &SIL::StoredAt);
      // Pair positions are computed from the mask's set bits while list lengths come from
      // `per_key`. If the two differed, a search could step outside the lists.
      if (r.per_key != uint32_t(std::popcount(r.mask))) return SIL::Fail("speech index variants per key off its mask");
      const uint64_t pairs = uint64_t(r.key_count) * r.per_key;
      const uint64_t key_bytes = uint64_t(r.key_count) * ks * (s == 0 ? 1 : 2);
      // A: keys, extra; B: keys, extra, 8-bit counts; C: keys, take-list
      // indices, extra.
      const uint64_t need[3] = {key_bytes, pairs * 2, s == 1 ? pairs : pairs * 2};
      for (int32_t p = 0; p < SIL::PointerCount(s); ++p) {
        const uint64_t n = need[p];
        if (!Util_CheckSelfRelative(reinterpret_cast<const uint32_t*>(rec + 4 * p), data, size, n, 1))
          return SIL::Fail("speech index list outside the index");
        // A list that needs no bytes may be absent, as in a record without keys.
        if (n && !SIL::StoredAt(rec + 4 * p)) return SIL::Fail("speech index record without its list");
      }
      // Equal neighbours pass here, unlike in the remap table; FindKey then settles on the first.
      for (uint32_t q = 1; q < r.key_count; ++q)
        if (SIL::Key(r.keys, ks, q) < SIL::Key(r.keys, ks, q - 1)) return SIL::Fail("speech index keys not sorted");
      // Extra indices matter when E exists. Without it the searches never read them.
      for (uint64_t q = 0; q < pairs; ++q)
        if (arrays[1] && !list_ok(1, SIL::Half(r.extra + 2 * q))) return SIL::Fail("speech index extra list outside E");
      if (s == 0) {
        // Section A stores no entry numbers: its pairs are numbered from 0 through all its records
        // in order, so their sum is the number of entries it uses.
        running += pairs;
        continue;
      }
      for (uint32_t q = 0; q < r.key_count; ++q) {
        // `last` becomes one past the key's final entry: its first-entry number plus the takes of
        // all its variants. A base of 40 with counts 2 and 3 gives 45, so the bank needs at least
        // 45 entries.
        uint64_t last = SIL::Key(r.keys + uint64_t(r.key_count) * ks, ks, q);
        for (uint32_t v = 0; v < r.per_key; ++v) {
          const uint64_t at = uint64_t(q) * r.per_key + v;
          if (s == 1) {
            last += r.counts[at];
          } else {
            const uint32_t d = SIL::Half(r.counts + 2 * at);
            if (!list_ok(0, d)) return SIL::Fail("speech index take list outside D");
            last += SIL::Half(arrays[0] + 2 * uint64_t(d));
          }
        }
        if (last > entries) return SIL::Fail("speech index entry past the bank's items");
      }
    }
  }
  if (running > entries) return SIL::Fail("speech index entry past the bank's items");
  // Comes last because it follows the pointers and lengths that the tests above have bounded.
  if (!SIL::CheckNoOverlap(data, size)) return 0;
  SIL::error = "";
  return 1;
}

namespace speech_index_local {
// Every pointer field of a current-format index; `at` resolves the header
// and record fields in the form the data is in now.
template <typename F>
void ForEachPointer(uint8_t* data, const uint8_t* (*at)(const uint8_t*), F f) {
  // Records are visited before the header. `f` rewrites a field in place, and a section pointer
  // must still be in the old form when `at` resolves it.
  for (int32_t s = 0; s < 3; ++s) {
    uint8_t* base = const_cast<uint8_t*>(at(data + 4 + 4 * s));
    for (uint32_t i = 0; base && i < data[24 + s]; ++i)
      for (int32_t p = 0; p < PointerCount(s); ++p) f(reinterpret_cast<uint32_t*>(base + i * RecordBytes(s) + 4 * p));
  }
  for (int32_t h = 0; h < 5; ++h) f(reinterpret_cast<uint32_t*>(data + 4 + 4 * h));
}
// The same walk for the older layout, where record counts start at byte 20, the header has four
// pointers and records carry one or two. Here too the header is rewritten last.
template <typename F>
void ForEachOldPointer(uint8_t* data, const uint8_t* (*at)(const uint8_t*), F f) {
  for (int32_t s = 0; s < 3; ++s) {
    uint8_t* base = const_cast<uint8_t*>(at(data + 4 + 4 * s));
    const uint32_t bytes = s == 0 ? SPEECH_OLD_INDEX_A_RECORD_BYTES : SPEECH_OLD_INDEX_BC_RECORD_BYTES;
    for (uint32_t i = 0; base && i < data[20 + s]; ++i)
      for (int32_t p = 0; p < (s == 0 ? 1 : 2); ++p) f(reinterpret_cast<uint32_t*>(base + i * bytes + 4 * p));
  }
  for (int32_t h = 0; h < 4; ++h) f(reinterpret_cast<uint32_t*>(data + 4 + 4 * h));
}
}  // namespace speech_index_local

// Fields are 4-byte aligned in a package; memcpy keeps unaligned test data safe.
void Audio_FixUpSpeechIndex(uint8_t* data) {
  // A self-relative value depends on the field's own address, so each field is resolved where it
  // stands before its window offset is stored. Running this twice would misread the new values.
  SIL::ForEachPointer(data, &SIL::StoredAt, [](uint32_t* field) {
    uint32_t v;
    std::memcpy(&v, field, 4);
    v = Window_ToOffset(Util_SelfRelativeTarget(field, v));
    std::memcpy(field, &v, 4);
  });
}

void Audio_UndoSpeechIndex(uint8_t* data) {
  SIL::ForEachPointer(data, &SIL::At, [](uint32_t* field) {
    uint32_t v;
    std::memcpy(&v, field, 4);
    auto* target = static_cast<uint8_t*>(Window_FromOffset(v));
    // A distance is stored plus one, because 0 is kept for no target: a field at 4 with its target
    // at 28 gets 25.
    v = target ? uint32_t(target - reinterpret_cast<uint8_t*>(field) + 1) : 0;
    std::memcpy(field, &v, 4);
  });
}

int Audio_CheckOldSpeechIndex(const uint8_t* data, uint32_t size) {
  if (!data || size < SPEECH_OLD_INDEX_HEADER_BYTES) return SIL::Fail("speech index shorter than its header");
  for (int32_t h = 0; h < 4; ++h) {
    // The fourth header pointer has no record count, so it is tested for its position with a
    // length of 0 and no records are walked behind it.
    const uint32_t records = h < 3 ? data[20 + h] : 0;
    const uint32_t bytes = h == 0 ? SPEECH_OLD_INDEX_A_RECORD_BYTES : SPEECH_OLD_INDEX_BC_RECORD_BYTES;
    if (!Util_CheckSelfRelative(reinterpret_cast<const uint32_t*>(data + 4 + 4 * h), data, size,
                                uint64_t(records) * bytes, 4))
      return SIL::Fail("speech index section outside the index");
    const uint8_t* base = SIL::StoredAt(data + 4 + 4 * h);
    if (records && !base) return SIL::Fail("speech index section without records");
    for (uint32_t i = 0; i < records; ++i)
      for (int32_t p = 0; p < (h == 0 ? 1 : 2); ++p)
        if (!Util_CheckSelfRelative(reinterpret_cast<const uint32_t*>(base + i * bytes + 4 * p), data, size, 0, 1))
          return SIL::Fail("speech index list outside the index");
  }
  SIL::error = "";
  return 1;
}

// Needs the self-relative form and leaves window offsets, using the older layout's walk.
void Audio_FixUpOldSpeechIndex(uint8_t* data) {
  SIL::ForEachOldPointer(data, &SIL::StoredAt, [](uint32_t* field) {
    uint32_t v;
    std::memcpy(&v, field, 4);
    v = Window_ToOffset(Util_SelfRelativeTarget(field, v));
    std::memcpy(field, &v, 4);
  });
}

// Puts back self-relative values, distance plus one, so that the item can be checked and bound
// again.
void Audio_UndoOldSpeechIndex(uint8_t* data) {
  SIL::ForEachOldPointer(data, &SIL::At, [](uint32_t* field) {
    uint32_t v;
    std::memcpy(&v, field, 4);
    auto* target = static_cast<uint8_t*>(Window_FromOffset(v));
    v = target ? uint32_t(target - reinterpret_cast<uint8_t*>(field) + 1) : 0;
    std::memcpy(field, &v, 4);
  });
}

uint32_t Audio_GetSpeechIndexEntryCount(const uint8_t* index) {
  if (!index) return 0;
  const uint32_t w = SIL::Word(index);
  // Either the first word is the count itself, or a top byte of 0xFF makes it the position of the
  // count.
  return (w >> 24) == 0xFF ? SIL::Word(index + (w & 0xFFFFFF)) : w;
}

// Keys above 65535 are translated through the table, and smaller ones pass unchanged. If the table
// maps 123456 to 900, asking for 123456 gives 900, but asking for 900 directly gives -1, because
// that number stands for the long key.
int32_t Audio_RemapSpeechKey(const uint8_t* index, int64_t key) {
  if (!index || key < 0) return -1;
  const SIL::REMAP r = SIL::Remap(index);
  if (key > 65535) {
    if (!r.keys || key > int64_t(UINT32_MAX)) return -1;
    const int32_t p = SIL::FindKey(r.keys, 4, r.count, uint32_t(key));
    return p < 0 ? -1 : int32_t(SIL::Half(r.remapped + 2 * uint32_t(p)));
  }
  for (uint32_t i = 0; r.remapped && i < r.count; ++i)
    if (SIL::Half(r.remapped + 2 * i) == key) return -1;
  return int32_t(key);
}

namespace speech_index_local {
// Where (K, v) lies: the section, record and pair position; 0 when no
// record of any section holds the key in that variant.
struct PLACE {
  int32_t section;
  RECORD record;
  uint32_t key_position;
  uint32_t below;  // mask bits below the variant's
  // Section A entries that come before this record, which is the record's first entry number when
  // the section is A.
  uint32_t a_running;
};
// Tries sections A, B and C in order, and the first record that has both the variant's bit and the
// key wins. The results point into the index, so they hold while it stays bound.
int32_t Place(const uint8_t* index, int32_t key, int32_t variant, PLACE* out) {
  // The remainder keeps the shift within its legal range, and the mask keeps the 16 bits a record
  // can store. Variant 20 ends up with no bit and is not found.
  const uint32_t bit = (1u << (uint32_t(variant) % 32)) & 0xFFFF;
  const uint32_t ks = KeySize(index);
  uint32_t running = 0;
  for (int32_t s = 0; s < 3; ++s) {
    const uint8_t* base = Section(index, s, &At);
    for (uint32_t i = 0; base && i < index[24 + s]; ++i) {
      const RECORD r = Read(base + i * RecordBytes(s), s, &At);
      if (bit && (r.mask & bit)) {
        const int32_t p = FindKey(r.keys, ks, r.key_count, uint32_t(key));
        // A record with the right variant may lack the key, and then the walk goes on. For the
        // rank, bits below the variant's are counted: mask 10110 in binary and variant 4 leave
        // 0110, so two variants come first.
        if (p >= 0) {
          *out = {s, r, uint32_t(p), uint32_t(std::popcount(r.mask & (bit - 1))), running};
          return 1;
        }
      }
      if (s == 0) running += r.per_key * r.key_count;
    }
  }
  return 0;
}
uint32_t Base(const uint8_t* index, const PLACE& p) {
  const uint32_t ks = KeySize(index);
  // First-entry numbers start right behind the keys, in the same width and order.
  return Key(p.record.keys + p.record.key_count * ks, ks, p.key_position);
}
const uint8_t* DArray(const uint8_t* index) { return At(index + 16); }
const uint8_t* EArray(const uint8_t* index) { return At(index + 20); }
// The key of a line (and variant or sub-id) by the index's digit rule.
int64_t LineKey(const uint8_t* index, int32_t line, int32_t sub) {
  const int32_t k = Digits(index);
  if (k == 0) return line;
  return int64_t(sub) + int64_t(line) * Pow10(k);
}
}  // namespace speech_index_local

// Finds the key's record, then counts forward from a known entry number to the wanted variant and
// take. `entry` is written on success and may be null.
int32_t Audio_FindSpeechKeyEntry(const uint8_t* index, int32_t key, int32_t variant, int32_t take, int32_t* entry) {
  SIL::PLACE p;
  if (!index || key < 0 || !SIL::Place(index, key, variant, &p)) return 0;
  const SIL::RECORD& r = p.record;
  const uint32_t pair = p.key_position * r.per_key + p.below;
  int64_t e = 0;
  if (p.section == 0) {
    // A pair in section A has exactly one take, so its entry follows from the position: 10 entries
    // before the record, key position 2, 3 variants and rank 1 give 10 + 6 + 1 = 17.
    if (take != 1) return 0;
    e = int64_t(p.a_running) + int64_t(p.key_position) * r.per_key + p.below;
  } else if (p.section == 1) {
    e = SIL::Base(index, p);
    // The takes of a key's variants lie one after another, so the earlier variants' counts are
    // skipped first.
    for (uint32_t j = p.key_position * r.per_key; j < pair; ++j) e += r.counts[j];
    if (take < 1 || take > r.counts[pair]) return 0;
    e += take - 1;
  } else {
    // In section C a variant's takes may have gaps, so the counts and take numbers come from lists
    // in D. The entry depends on the take's position in its list: base 100, an earlier variant
    // with 2 takes and a list of 1, 4, 7 put take 4 at 100 + 2 + 1 = 103.
    const uint8_t* d = SIL::DArray(index);
    e = SIL::Base(index, p);
    for (uint32_t j = p.key_position * r.per_key; j < pair; ++j) e += SIL::Half(d + 2 * SIL::Half(r.counts + 2 * j));
    const uint32_t di = SIL::Half(r.counts + 2 * pair);
    const uint32_t c = SIL::Half(d + 2 * di);
    uint32_t j = 0;
    while (j < c && SIL::Half(d + 2 * (di + 1 + j)) != take) ++j;
    if (j == c) return 0;
    e += j;
  }
  if (entry) *entry = int32_t(e);
  return 1;
}

// Fills a record that points into the index. A null `list` means that the takes run from 1 to
// `count`, which PickTake relies on; a list is set for section C, where numbers may have gaps.
int32_t Audio_FindSpeechKeyTakes(const uint8_t* index, int32_t key, int32_t variant, SPEECH_TAKE_RECORD* out) {
  SIL::PLACE p;
  if (!index || key < 0 || !SIL::Place(index, key, variant, &p)) return 0;
  const SIL::RECORD& r = p.record;
  const uint32_t pair = p.key_position * r.per_key + p.below;
  SPEECH_TAKE_RECORD t{};
  if (p.section == 0) {
    t.count = 1;
  } else if (p.section == 1) {
    t.count = r.counts[pair];
  } else {
    const uint8_t* d = SIL::DArray(index);
    const uint32_t di = SIL::Half(r.counts + 2 * pair);
    t.count = SIL::Half(d + 2 * di);
    // The list's first value is its length, so the take numbers start one value later.
    t.list = d + 2 * (di + 1);
  }
  const uint8_t* e = SIL::EArray(index);
  if (e) {
    const uint32_t ei = SIL::Half(r.extra + 2 * pair);
    t.extra_count = SIL::Half(e + 2 * ei);
    t.extra = e + 2 * (ei + 1);
  } else {
    t.extra = SIL::empty_extra;
  }
  if (out) *out = t;
  return 1;
}

int32_t Audio_FindSpeechEntry(const uint8_t* index, int32_t line, int32_t variant, int32_t take, int32_t* entry) {
  if (!index) return 0;
  // With variant digits the variant is already part of the key, and such records are searched
  // under variant 0. A failed remap yields -1, which the key search refuses.
  const bool composite = SIL::Digits(index) > 0;
  const int32_t key = Audio_RemapSpeechKey(index, SIL::LineKey(index, line, variant));
  return Audio_FindSpeechKeyEntry(index, key, composite ? 0 : variant, take, entry);
}

// Builds the key by the same rule as Audio_FindSpeechEntry, so a take listed here can be looked up
// there with the same line and variant.
int32_t Audio_FindSpeechTakes(const uint8_t* index, int32_t line, int32_t variant, SPEECH_TAKE_RECORD* out) {
  if (!index) return 0;
  const bool composite = SIL::Digits(index) > 0;
  const int32_t key = Audio_RemapSpeechKey(index, SIL::LineKey(index, line, variant));
  return Audio_FindSpeechKeyTakes(index, key, composite ? 0 : variant, out);
}

// The lookup.
void SPEECH_STREAM_INDEX::Bind(const void* data, const SPEECH_BANK* b) {
  // Played bits belong to the previous index, so they are dropped before it is replaced.
  EndGame();
  index = static_cast<const uint8_t*>(data);
  bank = b;
  // Entry numbers are used to address the bank, so an index without a bank, or with more entries
  // than the bank has items, is not kept. Lookups then report nothing found.
  if (index && (!bank || Audio_GetSpeechIndexEntryCount(index) > bank->item_count)) {
    index = nullptr;
    bank = nullptr;
  }
}

void SPEECH_STREAM_INDEX::Unbind() {
  EndGame();
  index = nullptr;
  bank = nullptr;
}

// Allocates one zeroed bit per entry, rounded up to whole words: 33 entries take 2 words. If no
// memory is available `played` stays null, and picks are made without tracking.
void SPEECH_STREAM_INDEX::BeginGame() {
  EndGame();
  if (!index) return;
  const uint32_t words = (Audio_GetSpeechIndexEntryCount(index) + 31) / 32;
  if (!words) return;
  played = static_cast<uint32_t*>(Util_AllocMemory(words * 4, 4, 0, __LINE__));
  if (!played) return;
  std::memset(played, 0, words * 4);
  played_words = words;
}

void SPEECH_STREAM_INDEX::EndGame() {
  if (played) Main_GetMainHeap()->Free(played, 0, __LINE__);
  played = nullptr;
  played_words = 0;
}

// Entry 37 is bit 5 of word 1. A negative or too large entry counts as unplayed, which lets
// PickTake pass -1 for a take it could not resolve.
int32_t SPEECH_STREAM_INDEX::IsPlayed(int32_t e) {
  if (!played || e < 0 || uint32_t(e) / 32 >= played_words) return 0;
  return (played[e / 32] >> (e % 32)) & 1;
}
void SPEECH_STREAM_INDEX::MarkPlayed(int32_t e) {
  if (played && e >= 0 && uint32_t(e) / 32 < played_words) played[e / 32] |= 1u << (e % 32);
}
void SPEECH_STREAM_INDEX::ClearPlayed(int32_t e) {
  if (played && e >= 0 && uint32_t(e) / 32 < played_words) played[e / 32] &= ~(1u << (e % 32));
}

// The one place that marks an entry as played, so a take counts as used when its line is handed
// out, not when it is picked.
void SPEECH_STREAM_INDEX::Fill(int32_t entry, SPEECH_LINE_REF* out) {
  if (played) MarkPlayed(entry);
  Audio_GetBankItemLine(bank, out, entry);
}

// Unlike GetLine, this leaves the played bits alone.
int32_t SPEECH_STREAM_INDEX::FindEntry(int32_t line, int32_t variant, int32_t take, int32_t* entry) {
  int32_t e = -1;
  if (!Audio_FindSpeechEntry(index, line, variant, take, &e)) return 0;
  if (entry) *entry = e;
  return 1;
}

// A null `out` merely asks whether the take exists and marks nothing.
int32_t SPEECH_STREAM_INDEX::GetLine(int32_t line, int32_t variant, int32_t take, SPEECH_LINE_REF* out) {
  int32_t e = -1;
  if (!Audio_FindSpeechEntry(index, line, variant, take, &e)) return 0;
  if (out) Fill(e, out);
  return 1;
}

int32_t SPEECH_STREAM_INDEX::GetSubLine(int32_t line, int32_t sub_id, int32_t variant, int32_t take,
                                        SPEECH_LINE_REF* out) {
  if (!index) return 0;
  const int64_t key = SIL::LineKey(index, line, sub_id);
  int32_t e = -1;
  if (key < 0 || key > INT32_MAX || !Audio_FindSpeechKeyEntry(index, int32_t(key), variant, take, &e)) return 0;
  if (out) Fill(e, out);
  return 1;
}

// The sub-id goes into the key and the variant still selects the record bit, so both can vary
// independently.
int32_t SPEECH_STREAM_INDEX::GetTakeList(int32_t line, int32_t sub_id, int32_t variant, SPEECH_TAKE_RECORD* out) {
  if (!index) return 0;
  const int32_t key = Audio_RemapSpeechKey(index, SIL::LineKey(index, line, sub_id));
  return Audio_FindSpeechKeyTakes(index, key, variant, out);
}

int32_t SPEECH_STREAM_INDEX::GetTakes(int32_t line, int32_t variant, SPEECH_TAKE_RECORD* out) {
  return Audio_FindSpeechTakes(index, line, variant, out);
}

// Picks a random take between `lowest` and `highest`, both included, preferring unplayed ones
// during a game. It does not mark its choice, so two picks without a GetLine between them may
// agree. An unknown line sets the take to 1 but returns 0.
int32_t SPEECH_STREAM_INDEX::PickTake(int32_t line, int32_t variant, int32_t* take, int32_t flag, int32_t lowest,
                                      int32_t highest) {
  SPEECH_TAKE_RECORD r{};
  if (!Audio_FindSpeechTakes(index, line, variant, &r)) {
    if (take) *take = 1;
    return 0;
  }
  auto entry_of = [&](int32_t t) {
    int32_t e = -1;
    return Audio_FindSpeechEntry(index, line, variant, t, &e) ? e : -1;
  };
  if (r.list) {
    if (!played) {
      // One pass without knowing the number of candidates: the n-th one replaces the choice with a
      // chance of 1 in n, which leaves all equally likely. The first always wins, as any number
      // modulo 1 is 0.
      int32_t seen = 0, chosen = 0;
      for (int32_t i = 0; i < r.count; ++i) {
        const int32_t t = r.Take(i);
        if (t < lowest || t > highest) continue;
        ++seen;
        if (Audio_SpeechRandom(flag) % uint32_t(seen) == 0) chosen = t;
      }
      if (!seen) return 0;
      if (take) *take = chosen;
      return 1;
    }
    int32_t unplayed = 0, total = 0;
    for (int32_t i = 0; i < r.count; ++i) {
      const int32_t t = r.Take(i);
      if (t < lowest || t > highest) continue;
      ++total;
      if (!IsPlayed(entry_of(t))) ++unplayed;
    }
    if (!total) return 0;
    // All takes in the range were played, so a new round starts. Bits of takes outside the range
    // are kept.
    if (!unplayed) {
      for (int32_t i = 0; i < r.count; ++i)
        if (r.Take(i) >= lowest && r.Take(i) <= highest) ClearPlayed(entry_of(r.Take(i)));
      unplayed = total;
    }
    // The number counts through the unplayed takes: with 3 of them, a value of 1 selects the
    // second one met.
    int32_t pick = int32_t(Audio_SpeechRandom(flag) % uint32_t(unplayed));
    for (int32_t i = 0; i < r.count; ++i) {
      const int32_t t = r.Take(i);
      if (t < lowest || t > highest || IsPlayed(entry_of(t))) continue;
      if (pick-- == 0) {
        if (take) *take = t;
        break;
      }
    }
    return 1;
  }
  // Takes run from 1 to `count` here, so the range is clamped to that. With 5 takes, a range of 0
  // to 9 becomes 1 to 5.
  if (r.count < lowest) return 0;
  const int32_t lo = lowest > 1 ? lowest : 1;
  const int32_t hi = highest < r.count ? highest : r.count;
  if (hi < lo) return 0;
  if (!played) {
    const uint32_t span = uint32_t(hi - lo) + 1;
    if (take) *take = lo + int32_t(Audio_SpeechRandom(flag) % span);
    return 1;
  }
  int32_t unplayed = 0;
  for (int32_t t = lo; t <= hi; ++t)
    if (!IsPlayed(entry_of(t))) ++unplayed;
  // Same round rule as for lists. The test after the pick clears early when it can, so this mostly
  // serves a range of a single take, or bits set by direct lookups.
  if (!unplayed) {
    for (int32_t t = lo; t <= hi; ++t) ClearPlayed(entry_of(t));
    unplayed = hi - lo + 1;
  }
  const int32_t was_unplayed = unplayed;
  int32_t pick = int32_t(Audio_SpeechRandom(flag) % uint32_t(unplayed));
  for (int32_t t = lo; t <= hi; ++t) {
    if (IsPlayed(entry_of(t))) continue;
    if (pick-- == 0) {
      if (take) *take = t;
      break;
    }
  }
  // The last unplayed take was just chosen, so the round is cleared now and GetLine then marks
  // that take alone. With takes 1 and 2 played, 3 is picked and everything cleared; once 3 is
  // marked, the next pick is between 1 and 2, so it does not repeat at once. A single take has no
  // alternative and is left out.
  if (was_unplayed == 1 && hi - lo + 1 >= 2)
    for (int32_t t = lo; t <= hi; ++t) ClearPlayed(entry_of(t));
  return 1;
}

// The handlers.
int SPEECHINDEX_NEW_RESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  uint8_t* data = Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size);
  // The check must come before the fix-up, since it reads the stored form. A refused item is left
  // unchanged.
  if (!data || !Audio_CheckSpeechIndex(data, size)) return 0;
  Audio_FixUpSpeechIndex(data);
  return 1;
}
int SPEECHINDEX_NEW_RESOURCE_HANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  uint8_t* data = Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size);
  if (!data) return 0;
  // Restores the stored form in place, which a later bind of the same data needs.
  Audio_UndoSpeechIndex(data);
  return 1;
}

int SPEECHINDEX_RESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  uint8_t* data = Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size);
  // The older layout has its own check and walk, so its items must be unbound by this handler as
  // well.
  if (!data || !Audio_CheckOldSpeechIndex(data, size)) return 0;
  Audio_FixUpOldSpeechIndex(data);
  return 1;
}
int SPEECHINDEX_RESOURCE_HANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  uint8_t* data = Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size);
  if (!data) return 0;
  Audio_UndoOldSpeechIndex(data);
  return 1;
}
