/*
 * Builds the crowd's sound package in memory: stream-bank descriptions, two event response tables
 * and the bytes of the sound file that the descriptions point into. One fixed list of synthesized
 * sounds sets the order of beds, reactions and ambience lines, and the running byte offsets of
 * that list tie the file to its descriptions. Table rows name reactions by number, so the list,
 * the rows and the CROWD_PACKAGE_ counts have to change together. Another function turns the same
 * table writer's output, with a few handmade byte strings, into fuzz seeds.
 */
#include "tools/audio/crowd_package_writer.h"

#include <algorithm>
#include <iterator>

#include "engine/hash/name_hash.h"
#include "tools/audio/sound_set_writer.h"
#include "tools/audio/speech_index_writer.h"

namespace crowd_package_writer_local {
constexpr uint32_t kDataKind = 0xBB05A9C1u;
// Key, item reference and item count (12 bytes), then eight 4-byte values.
constexpr uint32_t kRowBytes = 44;

// Stores v low byte first over bytes that already exist: d must be at least at + 4 long, as
// nothing grows here.
void Put(std::vector<uint8_t>* d, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*d)[at + size_t(i)] = uint8_t(v >> (8 * i));
}
// The distance from the reference's own position, plus one. A target behind its field therefore
// never stores 0, which leaves 0 free to mean no target. Being relative, it stays right when the
// whole table is copied elsewhere.
uint32_t SelfRelative(size_t field, size_t target) { return uint32_t(target - field + 1); }

SOUND_SET_SOUND Sound(const char* name, SOUND_SYNTH synth, float seconds, float pitch, float amplitude, uint32_t seed,
                      int loop) {
  SOUND_SET_SOUND s;
  s.name = name;
  s.synth = synth;
  s.seconds = seconds;
  s.pitch = pitch;
  s.amplitude = amplitude;
  s.seed = seed;
  s.loop = loop;
  return s;
}

// The order is the file's layout: beds, reactions, then one sting an ambience line. The beds
// listed here must number CROWD_PACKAGE_BEDS, since the descriptions find the later groups by
// adding up the counts.
std::vector<SOUND_SET_SOUND> Sounds() {
  std::vector<SOUND_SET_SOUND> s = {
      Sound("bed-murmur", SOUND_SYNTH_LOOP, 2.0f, 700.0f, 0.3f, 1791, 1),
      Sound("bed-cheer", SOUND_SYNTH_LOOP, 2.0f, 2400.0f, 0.45f, 1792, 1),
      Sound("bed-chant", SOUND_SYNTH_LOOP, 2.0f, 1100.0f, 0.4f, 1793, 1),
      Sound("bed-boo", SOUND_SYNTH_LOOP, 2.0f, 400.0f, 0.4f, 1794, 1),
  };
  for (int32_t r = 0; r < CROWD_PACKAGE_REACTIONS; ++r) {
    // Even reactions are noise bursts and odd ones tones: reaction 0 is 0.6 seconds of noise at
    // 1500, reaction 1 is 0.65 seconds of tone at 200. The cue rows choose their reactions by this
    // parity.
    const bool noise = r % 2 == 0;
    s.push_back(Sound("reaction", noise ? SOUND_SYNTH_NOISE_BURST : SOUND_SYNTH_TONE, 0.6f + 0.05f * float(r),
                      noise ? 1500.0f + 150.0f * float(r) : 180.0f + 20.0f * float(r), 0.5f, 1800u + uint32_t(r), 0));
  }
  const std::vector<int32_t> lines = CrowdPackageWriter_AmbienceLines();
  for (size_t i = 0; i < lines.size(); ++i)
    s.push_back(Sound("sting", SOUND_SYNTH_TONE, 0.25f, 300.0f + 12.0f * float(i), 0.4f, 1900u + uint32_t(i), 0));
  return s;
}

// Takes count + 1 offsets, because the last one closes the final sound; all must reach index first
// + count.
std::vector<uint8_t> Description(const char16_t* file, const std::vector<uint32_t>& all, size_t first, size_t count) {
  const uint32_t words[3] = {1, 22050, 0}, record[4] = {1, 22050, 0, 1};
  // Each description starts its entries at its own first offset.
  const std::vector<uint32_t> offsets(all.begin() + long(first), all.begin() + long(first + count + 1));
  return SoundSetWriter_StreamDescription(file, words, record, offsets);
}
}  // namespace crowd_package_writer_local
namespace CPW = crowd_package_writer_local;

// Layout: a 16-byte header (row count, word, reference to the rows, reference to the extra bytes),
// the fixed-size rows, each row's 16-bit items, then the extra bytes. The header and rows are
// allocated first, so their references can be filled in as the data behind them is appended.
std::vector<uint8_t> CrowdPackageWriter_EventResponseTable(const std::vector<EVENT_RESPONSE_WRITER_ROW>& rows,
                                                           uint32_t word, const std::vector<uint8_t>& extra) {
  std::vector<uint8_t> d(16 + rows.size() * CPW::kRowBytes, 0);
  CPW::Put(&d, 0, uint32_t(rows.size()));
  CPW::Put(&d, 4, word);
  // The rows start right behind the header, so this stores 16 - 8 + 1 = 9. With no rows the field
  // stays 0.
  if (!rows.empty()) CPW::Put(&d, 8, CPW::SelfRelative(8, 16));
  for (size_t r = 0; r < rows.size(); ++r) {
    const size_t at = 16 + r * CPW::kRowBytes;
    CPW::Put(&d, at, rows[r].key);
    CPW::Put(&d, at + 8, uint32_t(rows[r].items.size()));
    for (int v = 0; v < 8; ++v) CPW::Put(&d, at + 12 + size_t(v) * 4, uint32_t(rows[r].values[v]));
    // Such a row keeps a 0 reference beside its 0 count.
    if (rows[r].items.empty()) continue;
    while (d.size() % 2) d.push_back(0);
    CPW::Put(&d, at + 4, CPW::SelfRelative(at + 4, d.size()));
    for (uint16_t item : rows[r].items) {
      d.push_back(uint8_t(item & 0xFF));
      d.push_back(uint8_t(item >> 8));
    }
  }
  if (!extra.empty()) {
    while (d.size() % 4) d.push_back(0);
    // An odd number of items in total ends 2 bytes off a 4-byte boundary, hence the padding before
    // this. Default rows 0 to 2 hold 1 + 2 + 3 items, so the extra bytes start at 16 + 132 + 12 =
    // 160 and 149 is stored.
    CPW::Put(&d, 12, CPW::SelfRelative(12, d.size()));
    d.insert(d.end(), extra.begin(), extra.end());
  }
  return d;
}

std::vector<EVENT_RESPONSE_WRITER_ROW> CrowdPackageWriter_DefaultRows() {
  std::vector<EVENT_RESPONSE_WRITER_ROW> rows;
  for (int32_t k = 0; k < CROWD_PACKAGE_REACTION_KEYS; ++k) {
    EVENT_RESPONSE_WRITER_ROW row{};
    row.key = uint32_t(k);
    // One to three items a row; the modulo below keeps each one a valid reaction number. Key 4
    // gets two, from 20 and 27.
    const int32_t n = 1 + k % 3;
    for (int32_t i = 0; i < n; ++i) row.items.push_back(uint16_t((k * 5 + i * 7) % CROWD_PACKAGE_REACTIONS));
    for (int32_t& v : row.values) v = 0;
    row.values[6] = k;
    row.values[7] = -1;
    rows.push_back(row);
  }
  return rows;
}

std::vector<EVENT_RESPONSE_WRITER_ROW> CrowdPackageWriter_CueRows() {
  // The codes after "E_CAC_": a small and a medium cheer (noise bursts),
  // a small boo (low tones).
  const struct {
    const char* code;
    // Reaction numbers, which must stay below CROWD_PACKAGE_REACTIONS.
    uint16_t items[2];
    int32_t priority;
  } cues[] = {{"CGS", {0, 2}, 20}, {"CGM", {4, 6}, 30}, {"BGS", {1, 3}, 20}};
  std::vector<EVENT_RESPONSE_WRITER_ROW> rows;
  for (const auto& c : cues) {
    EVENT_RESPONSE_WRITER_ROW row{};
    row.key = Util_HashString(c.code, KZHASH_NO_LIMIT);
    row.items.assign(std::begin(c.items), std::end(c.items));
    for (int32_t& v : row.values) v = 0;
    row.values[6] = c.priority;
    row.values[7] = -1;
    rows.push_back(row);
  }
  // Hashed keys don't follow the list above, so sorting gives this table ascending keys like the
  // default rows.
  std::sort(rows.begin(), rows.end(),
            [](const EVENT_RESPONSE_WRITER_ROW& a, const EVENT_RESPONSE_WRITER_ROW& b) { return a.key < b.key; });
  return rows;
}

std::vector<int32_t> CrowdPackageWriter_AmbienceLines() {
  std::vector<int32_t> lines = {10000, 10100, 10001, 10002, 10003, 11000, 10402, 15000, 13050, 13051,
                                13052, 10005, 10004, 13053, 13054, 13060, 13061, 13062, 12000};
  // These runs give 13001 to 13030, 13032 to 13036 and 14000 to 14003; 13031 is left out.
  for (int32_t e = 19; e <= 48; ++e) lines.push_back(e + 12982);
  for (int32_t e = 51; e <= 55; ++e) lines.push_back(e + 12981);
  for (int32_t e = 56; e <= 59; ++e) lines.push_back(14000 + e - 56);
  std::sort(lines.begin(), lines.end());
  // unique drops only neighbouring duplicates, so the sort has to come first. A line's place in
  // the sorted result is also its entry number in the ambience bank.
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

// offsets ends up with one entry more than there are sounds: sound i occupies bytes offsets[i] up
// to offsets[i + 1]. Whatever the vector held before is replaced.
std::vector<uint8_t> CrowdPackageWriter_BankFile(std::vector<uint32_t>* offsets) {
  std::vector<uint8_t> file;
  offsets->assign(1, 0);
  for (const SOUND_SET_SOUND& s : CPW::Sounds()) {
    const std::vector<uint8_t> pcm = SoundSetWriter_Synthesize(s);
    file.insert(file.end(), pcm.begin(), pcm.end());
    offsets->push_back(uint32_t(file.size()));
  }
  return file;
}

PACKAGE_DESCRIPTION CrowdPackageWriter_DefaultPackage() {
  PACKAGE_DESCRIPTION p;
  p.blocks.resize(1);
  p.blocks[0].allocator_kind = CPW::kDataKind;
  p.blocks[0].data_kind = CPW::kDataKind;
  std::vector<uint32_t> offsets;
  // Only the offsets are kept. The bytes belong in the file named below, and must come from this
  // same function for the descriptions to fit them.
  CrowdPackageWriter_BankFile(&offsets);
  const size_t lines = CrowdPackageWriter_AmbienceLines().size();
  const char16_t* file = u"cwdresloop.bnk";
  SoundSetWriter_AddStreamBank(&p, SoundSetWriter_NameHash("crowd-beds"),
                               CPW::Description(file, offsets, 0, CROWD_PACKAGE_BEDS));
  SoundSetWriter_AddStreamBank(&p, SoundSetWriter_NameHash(CROWD_PACKAGE_REACTION_BANK),
                               CPW::Description(file, offsets, CROWD_PACKAGE_BEDS, CROWD_PACKAGE_REACTIONS));
  SoundSetWriter_AddStreamBank(&p, SoundSetWriter_NameHash("ambience-lines"),
                               CPW::Description(file, offsets, CROWD_PACKAGE_BEDS + CROWD_PACKAGE_REACTIONS, lines));
  // The cue table's bank: the reactions as a speech bank record, each
  // with its length.
  std::vector<SPEECH_BANK_ITEM_ROW> reactions;
  for (int32_t r = 0; r < CROWD_PACKAGE_REACTIONS; ++r) {
    const uint32_t from = offsets[size_t(CROWD_PACKAGE_BEDS + r)], to = offsets[size_t(CROWD_PACKAGE_BEDS + r + 1)];
    // Two bytes a sample at 22050 samples a second: 26460 bytes are 13230 samples, or 0.6 seconds.
    reactions.push_back({from, float((to - from) / 2) / 22050.0f});
  }
  const uint32_t words[3] = {1, 22050, 0}, record[4] = {1, 22050, 0, 1};
  SoundSetWriter_AddStreamBank(
      &p, SoundSetWriter_NameHash(CROWD_PACKAGE_CUE_BANK),
      SpeechWriter_Bank(file, words, record, reactions, offsets[size_t(CROWD_PACKAGE_BEDS + CROWD_PACKAGE_REACTIONS)]));
  // Each stream-bank item names one entry in every block: one block here.
  for (PACKAGE_WRITER_ITEM& item : p.items) item.offsets.resize(1);
  // This reference holds because no block is added after it is taken.
  std::vector<uint8_t>& data = p.blocks[0].data;
  const auto add_table = [&](const char* name, const std::vector<EVENT_RESPONSE_WRITER_ROW>& rows) {
    while (data.size() % 16) data.push_back(0);
    PACKAGE_WRITER_ITEM table;
    table.name_hash = SoundSetWriter_NameHash(name);
    table.type_hash = CROWD_PACKAGE_EVENT_RESPONSE_TYPE;
    // Read after the padding and before the bytes go in, so it is the table's aligned start.
    table.offsets = {uint32_t(data.size())};
    const std::vector<uint8_t> bytes = CrowdPackageWriter_EventResponseTable(rows, 0, {});
    data.insert(data.end(), bytes.begin(), bytes.end());
    p.items.push_back(table);
  };
  add_table("crowd-responses", CrowdPackageWriter_DefaultRows());
  add_table(CROWD_PACKAGE_CUE_TABLE, CrowdPackageWriter_CueRows());
  // Has to follow the last added item. Moving items is harmless, as each carries its own offset
  // into the block.
  std::sort(p.items.begin(), p.items.end(),
            [](const PACKAGE_WRITER_ITEM& a, const PACKAGE_WRITER_ITEM& b) { return a.name_hash < b.name_hash; });
  return p;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CrowdPackageWriter_FuzzSeeds() {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
  // The leading kind byte differs by layout: 0 for an event response table, 1 for a word and a
  // reference, 2 for a string table.
  const auto add = [&](const char* name, uint8_t kind, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> seed(1, kind);
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    seeds.emplace_back(name, seed);
  };
  const std::vector<EVENT_RESPONSE_WRITER_ROW> all = CrowdPackageWriter_DefaultRows();
  add("crowd_rows", 0, CrowdPackageWriter_EventResponseTable(all, 0, {}));
  std::vector<EVENT_RESPONSE_WRITER_ROW> few(all.begin(), all.begin() + 3);
  add("three_rows_extra", 0, CrowdPackageWriter_EventResponseTable(few, 7, {1, 2, 3, 4, 5, 6, 7, 8}));
  add("no_rows", 0, CrowdPackageWriter_EventResponseTable({}, 0, {}));
  // Empties the shared rows in place, so the seed that needs their items has to be made before
  // this.
  for (EVENT_RESPONSE_WRITER_ROW& r : few) r.items.clear();
  add("rows_without_items", 0, CrowdPackageWriter_EventResponseTable(few, 0, {}));
  // A word, then a reference to the four bytes behind it.
  add("offset_four", 1, {9, 0, 0, 0, 5, 0, 0, 0, 'b', 'e', 'a', 't'});
  // A string table: two rows of key, second key and value behind the reference.
  add("string_table", 2, {2, 0, 0, 0, 5, 0, 0, 0, 0xA, 0, 0, 0, 1, 0, 0, 0, 100, 0, 0, 0,
                          0xA, 0, 0, 0, 2, 0, 0, 0, 101, 0, 0, 0});
  return seeds;
}
