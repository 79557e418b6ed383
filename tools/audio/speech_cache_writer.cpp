/*
 * Lays out a speech cache item as one zero-filled buffer: a 72-byte header, 32-byte entries, the
 * take offsets, the wide file name, a staging buffer and one resident area per entry. The builder
 * fixes every position first, then allocates once and fills the fields in, because the small
 * helpers write in place and do not grow the buffer. References are stored as the distance from
 * their own field to the target. The seed maker runs the builder on one small description and
 * patches single words of the result.
 */
#include "tools/audio/speech_cache_writer.h"

#include <algorithm>
#include <cstring>

namespace speech_cache_writer_local {

void Put(std::vector<uint8_t>* out, uint32_t at, uint32_t word) { std::memcpy(out->data() + at, &word, 4); }
void Ref(std::vector<uint8_t>* out, uint32_t at, uint32_t target) { Put(out, at, target - at); }
uint32_t Align(uint32_t n) { return (n + 3u) & ~3u; }

}  // namespace speech_cache_writer_local

namespace SCWL = speech_cache_writer_local;

// Takes are half-open ranges and must not end before they start, since the room is an unsigned
// difference.
std::vector<uint8_t> SpeechWriter_PrebuiltCache(const SPEECH_CACHE_DESCRIPTION& d, const std::vector<uint8_t>& bank) {
  const uint32_t count = uint32_t(d.lines.size());
  uint32_t slots = 0, largest = 0;
  std::vector<uint32_t> offsets, rooms;
  for (const SPEECH_CACHE_LINE& l : d.lines) {
    uint32_t room = 0;
    for (const auto& t : l.takes) {
      // Consecutive slots share their boundary; a gap between takes
      // becomes a slot of its own that no entry names.
      if (offsets.empty() || offsets.back() != t.first) {
        // Takes 0..400 and 500..600 give offsets 0, 400, 500, 600, so the second take is slot 2
        // and the gap is slot 1.
        if (!offsets.empty()) ++slots;
        offsets.push_back(t.first);
      }
      offsets.push_back(t.second);
      ++slots;
      room = std::max(room, t.second - t.first);
    }
    rooms.push_back(room);
    // The staging buffer must hold the largest take of the whole cache, while a resident area only
    // needs its own entry's largest.
    largest = std::max(largest, room);
  }
  if (offsets.empty()) offsets.push_back(0);
  const uint32_t entries_at = 72;
  const uint32_t offsets_at = entries_at + 32 * count;
  const uint32_t name_at = offsets_at + 4 * uint32_t(offsets.size());
  const uint32_t staging_at = SCWL::Align(name_at + 2 * uint32_t(d.file.size() + 1));
  uint32_t at = SCWL::Align(staging_at + largest);
  std::vector<uint32_t> resident;
  for (uint32_t r : rooms) {
    resident.push_back(at);
    at = SCWL::Align(at + r);
  }
  std::vector<uint8_t> out(at, 0);
  SCWL::Ref(&out, 16, staging_at);
  SCWL::Put(&out, 20, count);
  SCWL::Ref(&out, 24, name_at);
  SCWL::Ref(&out, 28, offsets_at);
  SCWL::Ref(&out, 32, offsets_at + 4 * uint32_t(offsets.size()));
  // With no entries the field stays zero instead of pointing at the offsets.
  if (count) SCWL::Ref(&out, 36, entries_at);
  std::memcpy(out.data() + 40, &d.seconds, 4);
  for (int k = 0; k < 4; ++k) SCWL::Put(&out, 44 + 4 * uint32_t(k), d.format[k]);
  for (size_t k = 0; k < offsets.size(); ++k) SCWL::Put(&out, offsets_at + 4 * uint32_t(k), offsets[k]);
  for (size_t k = 0; k < d.file.size(); ++k) std::memcpy(out.data() + name_at + 2 * k, &d.file[k], 2);
  for (uint32_t i = 0; i < count; ++i) {
    const SPEECH_CACHE_LINE& l = d.lines[i];
    const uint32_t e = entries_at + 32 * i;
    // The entry's first slot: the one that starts at its first take.
    uint32_t first = 0;
    if (!l.takes.empty())
      first = uint32_t(std::find(offsets.begin(), offsets.end(), l.takes.front().first) - offsets.begin());
    SCWL::Put(&out, e, first);
    SCWL::Ref(&out, e + 8, resident[i]);
    SCWL::Put(&out, e + 20, uint32_t(l.line));
    SCWL::Put(&out, e + 24, uint32_t(l.variant));
    SCWL::Put(&out, e + 28, 0xFFFFFFFFu);
    if (!l.takes.empty()) {
      const auto& t = l.takes.front();
      // The copy stops at the bank's end; the rest of the area keeps its zeros.
      for (uint32_t b = t.first; b < t.second && b < bank.size(); ++b) out[resident[i] + b - t.first] = bank[b];
    }
  }
  return out;
}

std::vector<SPEECH_CACHE_FUZZ_SEED> SpeechWriter_CacheFuzzSeeds() {
  std::vector<uint8_t> bank(4096);
  for (size_t i = 0; i < bank.size(); ++i) bank[i] = uint8_t(i * 7);
  SPEECH_CACHE_DESCRIPTION d;
  d.file = u"BANK:cache.bnk";
  d.seconds = 0.1f;
  d.lines = {{100, 0, {{0, 400}, {400, 1000}}}, {100, 1, {{1000, 1200}}}, {250, 0, {{1200, 2000}, {2000, 2600}, {2600, 4096}}}};
  std::vector<SPEECH_CACHE_FUZZ_SEED> seeds;
  const std::vector<uint8_t> good = SpeechWriter_PrebuiltCache(d, bank);
  seeds.push_back({"three_lines", good});
  SPEECH_CACHE_DESCRIPTION empty = d;
  empty.lines.clear();
  seeds.push_back({"no_entries", SpeechWriter_PrebuiltCache(empty, bank)});
  auto broken = [&](const char* name, uint32_t at, uint32_t word) {
    std::vector<uint8_t> b = good;
    std::memcpy(b.data() + at, &word, 4);
    seeds.push_back({name, b});
  };
  // The good item is 4020 bytes long, so 400 entries of 32 bytes cannot fit in it.
  broken("count_too_large", 20, 400);
  broken("staging_outside", 16, 0x7ffffff0u);
  broken("entries_unsorted", 72 + 32 + 20, 50);  // the second entry's line below the first's
  // With three entries the offsets start at 168; this turns 0, 400, 1000 into 0, 400, 100.
  broken("offsets_fall_back", 72 + 3 * 32 + 8, 100);  // the third offset before the second
  broken("take_past_the_file", 72 + 3 * 32 + 4 * 6, 9000);
  broken("resident_over_entries", 72 + 8, uint32_t(-8));  // the first entry's data onto the header
  std::vector<uint8_t> cut(good.begin(), good.begin() + 60);
  seeds.push_back({"cut_header", cut});
  return seeds;
}
