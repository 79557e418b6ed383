/*
 * Builds the list of lines to record, then packs their recordings into one bank and the lookup
 * data that finds them. A line's position in the list is its identity: it selects the PCM, the
 * bank item, and the entry number kept in the index or the mapping table. The packing makes a
 * single pass over the lines per structure and relies on their order, so lines, variants and takes
 * must stay grouped as the list builder emits them. The cache comes last because it needs the
 * finished item offsets and bank bytes.
 */
#include "tools/audio/speech_content_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>

#include "engine/hash/name_hash.h"
#include "tools/audio/speech_cache_writer.h"
#include "tools/audio/speech_index_writer.h"

uint32_t SpeechContent_NameHash(const char* name) { return Util_HashString(name, 1 << 20); }

// Each group nests line, then variant, then take, which keeps a key's recordings consecutive. The
// index stores only a key's first entry and its take counts, so an entry placed out of order would
// be found under the wrong variant or take.
std::vector<SPEECH_CONTENT_LINE> SpeechContent_Lines() {
  std::vector<SPEECH_CONTENT_LINE> v;
  // Generic lines by intensity: calm, lifted, loud.
  const char* generic[][2] = {
      {"Here we go.", "And here we go."},
      {"Nice pass.", "What a pass."},
      {"He scores.", "Right through the net."},
      {"Timeout on the floor.", "They call timeout."},
  };
  const int32_t pitch[3] = {40, 55, 70}, speed[3] = {160, 175, 195};
  for (int32_t g = 0; g < 4; ++g)
    for (int32_t variant = 0; variant < 3; ++variant)
      for (int32_t take = 1; take <= 2; ++take)
        v.push_back({7001 + g, variant, take, 0, generic[g][take - 1], pitch[variant], speed[variant]});
  // The calls of the play: a miss, a steal, a block.
  const char* calls[][2] = {
      {"No good.", "It rims out."},
      {"Stolen!", "He picks his pocket."},
      {"Rejected!", "Blocked at the rim."},
  };
  // Adding g relies on the miss, steal and block constants being consecutive: 7005, 7006, 7007.
  for (int32_t g = 0; g < 3; ++g)
    for (int32_t variant = 0; variant < 3; ++variant)
      for (int32_t take = 1; take <= 2; ++take)
        v.push_back({SPEECH_CONTENT_MISS_LINE + g, variant, take, 0, calls[g][take - 1], pitch[variant], speed[variant]});
  // The basket's pair of voices (variants 3 and 4 of "he scores") and the
  // quarter's end in two parts (8 then 9, numbered alike).
  const char* pair[][2] = {{"He puts it in.", "Count it."}, {"Bucket!", "Nothing but net!"}};
  // These come after all of 7003's variants 0 to 2 and are not adjacent to them, so they need an
  // index record with its own base.
  for (int32_t variant = 3; variant <= 4; ++variant)
    for (int32_t take = 1; take <= 2; ++take)
      v.push_back({7003, variant, take, 0, pair[variant - 3][take - 1], 55 + 10 * (variant - 3), 180});
  const char* parts[][2] = {{"That's the end of the quarter.", "The horn sounds on the quarter."},
                            {"Stay with us.", "We'll be right back."}};
  for (int32_t variant = 8; variant <= 9; ++variant)
    for (int32_t take = 1; take <= 2; ++take)
      v.push_back({SPEECH_CONTENT_QUARTER_LINE, variant, take, 0, parts[variant - 8][take - 1], 45, 170});
  for (int32_t points = 1; points <= 40; ++points) {
    static const char* ones[] = {"",        "one",     "two",       "three",    "four",    "five",    "six",
                                 "seven",   "eight",   "nine",      "ten",      "eleven",  "twelve",  "thirteen",
                                 "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
    static const char* tens[] = {"", "", "twenty", "thirty", "forty"};
    // 21 becomes "twenty one" and its take number 211; 40 has no units, so it stays "forty".
    std::string n = points < 20 ? ones[points] : std::string(tens[points / 10]) +
                                                     (points % 10 ? std::string(" ") + ones[points % 10] : "");
    v.push_back({SPEECH_CONTENT_POINTS_LINE, 0, points * 10 + 1, 0, n + (points == 1 ? " point." : " points."), 45,
                 170});
  }
  // The variant is the zero-based team id while the spoken number starts at one: variant 0 says
  // "Team 1".
  for (int32_t team = 0; team < SPEECH_CONTENT_TEAMS; ++team)
    v.push_back({SPEECH_CONTENT_TEAM_LINE, team, 1, 116, "Team " + std::to_string(team + 1) + " has the ball.", 45,
                 170});
  v.push_back({SPEECH_CONTENT_TEAM_LINE, 997, 1, 116, "The home side has the ball.", 45, 170});
  v.push_back({SPEECH_CONTENT_TEAM_LINE, 998, 1, 116, "The visitors have the ball.", 45, 170});
  v.push_back({SPEECH_CONTENT_TEAM_LINE, 999, 1, 116, "They have the ball.", 45, 170});
  v.push_back({SPEECH_CONTENT_PLAYER_LINE, 9999, 1, 112, "Good move by him.", 50, 175});
  v.push_back({SPEECH_CONTENT_PLAYER_LINE, 9999, 2, 112, "He makes it look easy.", 50, 175});
  return v;
}

// pcm runs parallel to lines; a line without a recording still gets an item, with no bytes and
// zero seconds, so later entry numbers do not shift.
PACKAGE_DESCRIPTION SpeechContent_Package(const std::vector<SPEECH_CONTENT_LINE>& lines,
                                          const std::vector<std::vector<uint8_t>>& pcm, std::vector<uint8_t>* bank,
                                          const std::u16string& bank_file) {
  bank->clear();
  std::vector<SPEECH_BANK_ITEM_ROW> items;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<uint8_t>& p = i < pcm.size() ? pcm[i] : std::vector<uint8_t>();
    // Two bytes make one sample: 22050 bytes are 11025 samples, or 0.5 seconds.
    items.push_back({uint32_t(bank->size()), float(p.size() / 2) / float(SPEECH_CONTENT_RATE)});
    // An odd last byte is dropped, so every item starts on a whole sample.
    bank->insert(bank->end(), p.begin(), p.end() - (p.size() & 1));
  }
  // The index: B records of the generic lines (variants 0..2, the pair 3
  // and 4, the parts 8 and 9), one C record of 9630.
  SPEECH_INDEX_DESCRIPTION index;
  index.entry_count = uint32_t(lines.size());
  SPEECH_INDEX_RECORD records[3];
  // Each mask has one bit per variant number, so 0b11000 stands for variants 3 and 4.
  records[0].mask = 0b111;
  records[1].mask = 0b11000;
  records[2].mask = 0b1100000000;
  SPEECH_INDEX_RECORD c;
  c.mask = 0b1;
  std::vector<SPEECH_MAPPING_ROW> rows;
  for (size_t i = 0; i < lines.size(); ++i) {
    const SPEECH_CONTENT_LINE& l = lines[i];
    if (l.category != 0) {
      if (l.take == 1) rows.push_back({uint16_t(l.line), uint16_t(l.variant), uint8_t(l.category), 0, uint16_t(i)});
      ++rows.back().takes;
    } else if (l.line == SPEECH_CONTENT_POINTS_LINE) {
      // All the points lines share one key and one base, the entry of the first of them. The list
      // holds the take numbers 11, 21 and so on in entry order, so these lines must be consecutive
      // too.
      if (c.keys.empty()) {
        c.keys = {uint32_t(l.line)};
        c.bases = {uint32_t(i)};
        c.lists.resize(1);
      }
      c.lists[0].push_back(uint16_t(l.take));
    } else {
      // Keys in line order, each key's variants with their takes.
      SPEECH_INDEX_RECORD& b = records[l.variant <= 2 ? 0 : l.variant <= 4 ? 1 : 2];
      const uint32_t bit = 1u << l.variant, per_key = uint32_t(std::popcount(uint32_t(b.mask)));
      // Only the last key is compared, so a line that came back later in the same record would
      // become a duplicate key.
      if (b.keys.empty() || b.keys.back() != uint32_t(l.line)) {
        b.keys.push_back(uint32_t(l.line));
        b.bases.push_back(uint32_t(i));
        b.counts.insert(b.counts.end(), per_key, 0);
      }
      // The count's column is the number of mask bits below this variant. For variant 9 in
      // 0b1100000000 that is 1, so with the first key it raises counts[1].
      ++b.counts[(b.keys.size() - 1) * per_key + size_t(std::popcount(uint32_t(b.mask) & (bit - 1)))];
    }
  }
  index.b = {records[0], records[1], records[2]};
  index.c = {c};
  const uint32_t words[3] = {1, SPEECH_CONTENT_RATE, 0}, record[4] = {1, SPEECH_CONTENT_RATE, 0, 1};
  const std::vector<uint8_t> bank_record =
      SpeechWriter_Bank(bank_file, words, record, items, uint32_t(bank->size()));
  const std::vector<uint8_t> index_bytes = SpeechWriter_Index(index);
  // The mapping table is raw data: its size, then a reference (stored
  // self-relative: 4 bytes on from the field, plus one) to the rows.
  const std::vector<uint8_t> rows_bytes = SpeechWriter_MappingTable(rows);
  std::vector<uint8_t> table(8);
  const uint32_t head[2] = {uint32_t(rows_bytes.size()), 5};
  std::memcpy(table.data(), head, 8);
  table.insert(table.end(), rows_bytes.begin(), rows_bytes.end());

  PACKAGE_DESCRIPTION p;
  p.blocks.resize(1);
  // This reference is used by every add below, so the block list must not be resized after it is
  // taken.
  std::vector<uint8_t>& data = p.blocks[0].data;
  // Pads to 16 bytes before taking the offset, so each item starts aligned within the block.
  auto add = [&](const char* name, uint32_t type, const std::vector<uint8_t>& bytes) {
    while (data.size() % 16) data.push_back(0);
    PACKAGE_WRITER_ITEM item;
    item.name_hash = SpeechContent_NameHash(name);
    item.type_hash = type;
    item.offsets = {uint32_t(data.size())};
    data.insert(data.end(), bytes.begin(), bytes.end());
    p.items.push_back(item);
  };
  add("commentary-bank", 0x61DF2234u, bank_record);
  add("commentary-index", 0x2AA494E0u, index_bytes);
  add("commentary-table", 0xB2B7D680u, table);
  // The prebuilt cache of the calm "here we go" line (7001, variant 0):
  // its takes back to back in the bank.
  SPEECH_CACHE_DESCRIPTION cache;
  cache.file = bank_file;
  SPEECH_CACHE_LINE cached = {SPEECH_CONTENT_CACHED_LINE, 0, {}};
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].line != SPEECH_CONTENT_CACHED_LINE || lines[i].variant != 0 || lines[i].category != 0) continue;
    // An item ends where the next begins, and the last one at the end of the bank.
    const uint32_t end = i + 1 < items.size() ? items[i + 1].offset : uint32_t(bank->size());
    // A take that does not continue the previous one ends the search, which keeps the cached takes
    // one unbroken run of the bank.
    if (!cached.takes.empty() && cached.takes.back().second != items[i].offset) break;
    // The stored length is that of the first take, the one whose bytes the cache writer copies
    // into the resident area.
    if (cached.takes.empty()) cache.seconds = items[i].seconds;
    cached.takes.push_back({items[i].offset, end});
  }
  // Without a matching line the package simply has no cache item.
  if (!cached.takes.empty()) {
    cache.lines = {cached};
    add("commentary-cache", SPEECH_CONTENT_CACHE_TYPE, SpeechWriter_PrebuiltCache(cache, *bank));
  }
  // Sorting moves only the item records; their offsets still point at data laid down in the order
  // of the add calls.
  std::sort(p.items.begin(), p.items.end(),
            [](const PACKAGE_WRITER_ITEM& a, const PACKAGE_WRITER_ITEM& b) { return a.name_hash < b.name_hash; });
  return p;
}
