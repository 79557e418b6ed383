// Speech lookups over written indexes, mapping tables and banks: entry
// numbering, take records and picks with played marks, the aggregate's
// order and take union, damaged data refused, and recording names hashed
// as zlib's CRC-32 of their text.
#include "audio/speech/speech_lookup.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <set>
#include <string>
#include <tuple>

#include "audio/speech/speech_index.h"
#include "audio/system/audio_services.h"
#include "audio/speech/speech_names.h"
#include "audio/speech/event_response_table.h"
#include "audio/system/response_resources.h"
#include "engine/memory/main_heap.h"
#include "tools/audio/crowd_package_writer.h"
#include "engine/math/random.h"
#include "tests/audio/speech/speech_fixture.h"

namespace speech_lookup_test {
namespace {

using speech_fixture::BANK;
using speech_fixture::BOUND_INDEX;

// Takes of a picker, `n` draws.
template <typename F>
std::vector<int32_t> Draws(int n, F pick) {
  std::vector<int32_t> v;
  for (int i = 0; i < n; ++i) v.push_back(pick());
  return v;
}

class MappingTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // The generators are seeded so that the draws repeat from run to run. The check that 60 draws
    // reach every take relies on that.
    Util_GetGameRandomGenerator().Seed(3);
    Audio_GetMatchSoundRandom().Seed(3);
    Util_SeedRandom(1);
    // Each row is line, speaker index, category, take count and first bank item. The first one
    // puts takes 1 to 3 on items 10 to 12. Speaker 7 is given before speaker 2 although the check
    // demands sorted rows, so the writer does the sorting.
    bytes = SpeechWriter_MappingTable({{500, 7, 116, 3, 10}, {500, 2, 116, 1, 4}, {501, 7, 110, 2, 20}});
    ASSERT_TRUE(Audio_CheckSpeechMappingTable(bytes.data(), uint32_t(bytes.size()), bank.bank.item_count));
    table.Bind(bytes.data(), &bank.bank);
  }
  // The bank and the bytes are declared before the table bound to them, so they are destroyed
  // after it.
  BANK bank{30};
  std::vector<uint8_t> bytes;
  SPEECH_MAPPING_TABLE table;
};

TEST_F(MappingTable, TakesOfACountThreeRow) {
  SPEECH_LINE_REF ref{};
  EXPECT_TRUE(table.GetCategoryLine(116, 500, 7, 3, &ref));
  EXPECT_EQ(ref.entry_index, 12) << "first item 10 + take 3 - 1";
  EXPECT_EQ(ref.start, 12u * 4800);
  EXPECT_EQ(ref.end, 13u * 4800);
  EXPECT_FLOAT_EQ(ref.seconds, 0.1f);
  EXPECT_EQ(ref.source, &bank.bank.source);
  EXPECT_FALSE(table.GetCategoryLine(116, 500, 7, 4, &ref));
  EXPECT_FALSE(table.GetCategoryLine(116, 500, 7, 0, &ref));
  EXPECT_TRUE(table.GetCategoryLine(116, 500, 7, -1, nullptr)) << "any take";
  EXPECT_FALSE(table.GetCategoryLine(110, 500, 7, 1, nullptr)) << "category is part of the row";
  std::set<int32_t> seen;
  for (int i = 0; i < 60; ++i) {
    int32_t take = 0;
    ASSERT_TRUE(table.PickCategoryTake(116, 500, 7, &take, i & 1));
    seen.insert(take);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3}));
  // A take that is not 0 on entry is tested instead of drawn: 3 exists in this row and 4 does not.
  // The loop above sets take to 0 each time to get a draw.
  int32_t take = 3;
  EXPECT_TRUE(table.PickCategoryTake(116, 500, 7, &take, 1));
  take = 4;
  EXPECT_FALSE(table.PickCategoryTake(116, 500, 7, &take, 1));
  EXPECT_EQ(table.GetCount(), 3);

  // Unsorted rows and takes past the bank are refused before binding.
  std::vector<uint8_t> bad = bytes;
  std::swap_ranges(bad.begin() + 4, bad.begin() + 12, bad.begin() + 12);
  EXPECT_FALSE(Audio_CheckSpeechMappingTable(bad.data(), uint32_t(bad.size()), 30));
  // With 12 items the last valid one is 11, but take 3 of the first item 10 needs item 12.
  EXPECT_FALSE(Audio_CheckSpeechMappingTable(bytes.data(), uint32_t(bytes.size()), 12));
  EXPECT_FALSE(Audio_CheckSpeechMappingTable(bytes.data(), uint32_t(bytes.size()) - 1, 30));
}

// An event-response table bound as its handler binds it: the key's items
// as indexed lines, picks that never give the row's last index again, the
// value tests, the key value and the last index cleared at a game's start.
TEST(EventResponseLookup, IndexedLinesPicksAndKeyValues) {
  // Each row is a key, its bank items and eight values. Value 6 is what GetKeyValue returns, and
  // value 7 holds the last index given, with -1 for none. Key 12 has no items, for the refusals
  // below.
  const std::vector<EVENT_RESPONSE_WRITER_ROW> rows = {
      {3, {7, 8}, {0, 5, 0, 0, 0, 0, 33, -1}}, {9, {1, 2, 4}, {0, 0, 0, 0, 0, 0, 99, -1}}, {12, {}, {}}};
  const std::vector<uint8_t> stored = CrowdPackageWriter_EventResponseTable(rows, 0, {});
  uint8_t* data = static_cast<uint8_t*>(Util_AllocMemory(uint32_t(stored.size()), 16, 0, __LINE__));
  // Works on a heap copy because the fix-up takes a writable pointer and stored is const. The
  // check runs first, on the bytes as written.
  std::memcpy(data, stored.data(), stored.size());
  ASSERT_TRUE(Audio_CheckEventResponseTable(data, uint32_t(stored.size())));
  Audio_FixUpEventResponseTable(data);
  BANK bank(10);
  EVENT_RESPONSE_TABLE lookup;
  lookup.Bind(data, &bank.bank);
  lookup.BeginGame();
  EXPECT_EQ(lookup.GetCount(), 3);
  EXPECT_EQ(lookup.GetStreamName(), &bank.bank.source);
  EXPECT_EQ(lookup.GetKeyValue(9), 99);
  EXPECT_EQ(lookup.GetKeyValue(4), 0) << "no row";
  SPEECH_LINE_REF ref{};
  // Index 1 of key 3's items {7, 8} is bank item 8. Fetching it also records the index in the row,
  // which the later picks depend on.
  ASSERT_TRUE(lookup.GetIndexedLine(3, 1, -1, 0, &ref));
  EXPECT_EQ(ref.entry_index, 8);
  EXPECT_EQ(ref.start, 8u * 4800);
  EXPECT_EQ(lookup.FindRow(3)->values[7], 1) << "the last index";
  EXPECT_FALSE(lookup.GetIndexedLine(3, 2, -1, 0, nullptr)) << "past the items";
  EXPECT_FALSE(lookup.GetIndexedLine(12, 0, -1, 0, nullptr)) << "a row without items";
  EXPECT_FALSE(lookup.GetIndexedLine(5, 0, -1, 0, nullptr)) << "no row";
  // The third and fourth arguments are a value's position and the number it must equal; position
  // -1 skips the test. Row 3 holds 5 at position 1, so asking for 6 fails.
  EXPECT_TRUE(lookup.GetIndexedLine(3, 0, 1, 5, nullptr)) << "value 1 is 5";
  EXPECT_FALSE(lookup.GetIndexedLine(3, 0, 1, 6, nullptr));
  // Picked and played in turn, no index comes twice in a row.
  for (const uint32_t key : {3u, 9u}) {
    int32_t last = -1;
    std::set<int32_t> seen;
    for (int i = 0; i < 40; ++i) {
      int32_t index = -1;
      ASSERT_TRUE(lookup.PickIndex(key, &index, i & 1, 0, 0));
      EXPECT_NE(index, last) << key;
      // PickIndex leaves out the index that the row remembers, and this fetch is what stores it.
      // Key 3 has two items, so its picks have to alternate; key 9 has three, so two remain to
      // choose from each time.
      ASSERT_TRUE(lookup.GetIndexedLine(key, index, -1, 0, &ref));
      last = index;
      seen.insert(index);
    }
    EXPECT_EQ(seen.size(), size_t(lookup.FindRow(key)->item_count));
  }
  int32_t index = -1;
  EXPECT_FALSE(lookup.PickIndex(12, &index, 0, 0, 0));
  EXPECT_FALSE(lookup.PickIndex(3, nullptr, 0, 0, 0));
  // A new game forgets the last index, so each item may come first again.
  lookup.BeginGame();
  EXPECT_EQ(lookup.FindRow(9)->values[7], -1);
  // Through an aggregate, as the slots ask.
  SPEECH_AGGREGATE_LOOKUP slot;
  slot.AddChild(&lookup);
  EXPECT_TRUE(slot.PickIndex(9, &index, 1, 0, 0));
  EXPECT_EQ(slot.GetKeyValue(3), 33);
  // The aggregate lets go of its child before the child is unbound, and the data is freed last,
  // because the table points into it until Unbind.
  slot.UnlinkAll();
  lookup.Unbind();
  EXPECT_EQ(lookup.GetCount(), 0);
  Main_GetMainHeap()->Free(data, 0, __LINE__);
}

TEST(SpeechBank, ItemLinesAndDamagedRecords) {
  BANK b(3);
  SPEECH_LINE_REF ref{};
  // Item 2 is the last one, so no next row gives its end. It comes from the bank's size, 3 x 4800
  // = 14400.
  Audio_GetBankItemLine(&b.bank, &ref, 2);
  EXPECT_EQ(ref.start, 9600u);
  EXPECT_EQ(ref.end, 14400u);
  // One past the last item gives an empty range, while the entry index still shows what was asked
  // for.
  Audio_GetBankItemLine(&b.bank, &ref, 3);
  EXPECT_EQ(ref.start, 0u);
  EXPECT_EQ(ref.end, 0u);
  EXPECT_EQ(ref.entry_index, 3);
  SPEECH_BANK out;
  std::vector<uint8_t> bad = b.stored;
  bad.resize(bad.size() - 1);
  EXPECT_FALSE(Audio_ReadSpeechBank(bad.data(), uint32_t(bad.size()), &out));
  bad = b.stored;
  const uint32_t big = 99999;  // item 0 starts after item 1
  // Item 1 starts at 4800, so a start of 99999 before it breaks the ascending order.
  std::memcpy(bad.data() + 96, &big, 4);
  EXPECT_FALSE(Audio_ReadSpeechBank(bad.data(), uint32_t(bad.size()), &out));
  EXPECT_NE(std::string(Audio_GetSpeechBankError()), "");
}

// Section A: two records (the second without variant 1), B with takes
// 1..n, C with explicit lists.
SPEECH_INDEX_DESCRIPTION Sections() {
  // Section A numbers its entries from 0: two keys in two variants take 0 to 3, the second record
  // 4 and the third 5. B and C start at their own bases: 500 uses 10 to 14, 600 uses 20 to 24, and
  // 700 uses 30 to 32.
  SPEECH_INDEX_DESCRIPTION d;
  d.entry_count = 40;
  SPEECH_INDEX_RECORD a1;
  a1.keys = {100, 200};
  a1.mask = 0b11;  // variants 0 and 1
  // One bit in the mask means one entry for the key, however high the variant's number is.
  SPEECH_INDEX_RECORD a2;
  a2.keys = {300};
  a2.mask = 0b100;  // variant 2 only
  SPEECH_INDEX_RECORD a3;
  a3.keys = {400};
  a3.mask = 0b1;
  d.a = {a1, a2, a3};
  SPEECH_INDEX_RECORD b;
  b.keys = {500, 600};
  b.mask = 0b11;
  b.bases = {10, 20};
  b.counts = {3, 2, 4, 1};  // 500/v0: 3, 500/v1: 2, 600/v0: 4, 600/v1: 1
  d.b = {b};
  SPEECH_INDEX_RECORD c;
  c.keys = {700};
  c.mask = 0b1;
  c.bases = {30};
  // Takes are numbered by their place in the list, not by their value: take 9 is the third, so its
  // entry is 30 + 2 = 32.
  c.lists = {{2, 5, 9}};
  d.c = {c};
  return d;
}

TEST(SpeechIndex, EntriesAcrossSections) {
  BOUND_INDEX ix(Sections());
  ASSERT_TRUE(ix.ok) << Audio_GetSpeechIndexError();
  struct CASE {
    int32_t line, variant, take, entry;
  } cases[] = {
      {100, 0, 1, 0}, {100, 1, 1, 1}, {200, 1, 1, 3},
      {300, 2, 1, 4},  // numbered after both of a1's keys in both variants
      {400, 0, 1, 5},  // a2 counts even for variants it lacks
      {500, 0, 1, 10}, {500, 0, 3, 12}, {500, 1, 2, 14}, {600, 0, 4, 23}, {600, 1, 1, 24},
      {700, 0, 2, 30}, {700, 0, 9, 32},
      {100, 0, 2, -1},  // a single take
      {500, 0, 0, -1}, {500, 0, 4, -1}, {700, 0, 0, -1}, {700, 0, 3, -1},  // no take 0, none outside the list
      {300, 0, 1, -1}, {800, 0, 1, -1}, {100, 17, 1, -1},  // variants above 15 never match
  };
  for (const CASE& c : cases) {
    // Starts at -1, which the table also uses for combinations that must not be found.
    int32_t e = -1;
    const int32_t found = Audio_FindSpeechEntry(ix.data, c.line, c.variant, c.take, &e);
    EXPECT_EQ(found ? e : -1, c.entry) << c.line << "/" << c.variant << "/" << c.take;
  }
  SPEECH_TAKE_RECORD r{};
  ASSERT_TRUE(Audio_FindSpeechTakes(ix.data, 500, 1, &r));
  EXPECT_EQ(r.count, 2);
  // A null list means that the takes run from 1 to count. Section C gives a list, and Take then
  // reads from it.
  EXPECT_EQ(r.list, nullptr);
  ASSERT_TRUE(Audio_FindSpeechTakes(ix.data, 700, 0, &r));
  ASSERT_EQ(r.count, 3);
  EXPECT_EQ(r.Take(2), 9);
  ASSERT_TRUE(Audio_FindSpeechTakes(ix.data, 200, 0, &r));
  EXPECT_EQ(r.count, 1);

  // Unbinding gives the stored bytes back, so a second bind fixes once.
  Audio_UndoSpeechIndex(ix.data);
  EXPECT_EQ(std::memcmp(ix.data, ix.stored.data(), ix.stored.size()), 0);
  ASSERT_TRUE(Audio_CheckSpeechIndex(ix.data, uint32_t(ix.stored.size())));
  // The index must be fixed up again before the scope ends, because BOUND_INDEX's destructor
  // undoes it once more.
  Audio_FixUpSpeechIndex(ix.data);
  EXPECT_TRUE(Audio_FindSpeechEntry(ix.data, 600, 1, 1, nullptr));
}

TEST(SpeechIndex, CompositeKeysAndTheRemapTable) {
  SPEECH_INDEX_DESCRIPTION d;
  d.entry_count = 4;
  d.digits = 2;
  d.remap = {{123407, 5}, {999901, 6}};
  SPEECH_INDEX_RECORD a;
  a.keys = {5, 6, 60000};
  d.a = {a};
  BOUND_INDEX ix(d);
  ASSERT_TRUE(ix.ok) << Audio_GetSpeechIndexError();
  int32_t e = -1;
  EXPECT_TRUE(Audio_FindSpeechEntry(ix.data, 1234, 7, 1, &e)) << "key 123407, variant bit 0";
  EXPECT_EQ(e, 0);
  EXPECT_EQ(Audio_RemapSpeechKey(ix.data, 123407), 5);
  EXPECT_EQ(Audio_RemapSpeechKey(ix.data, 123408), -1);
  // 6 stands for 999901 in this index. Accepting a plain 6 as well would let two different
  // requests reach the same record.
  EXPECT_EQ(Audio_RemapSpeechKey(ix.data, 6), -1) << "a small key equal to a remapped key";
  EXPECT_EQ(Audio_RemapSpeechKey(ix.data, 60000), 60000);
  EXPECT_EQ(Audio_GetSpeechIndexEntryCount(ix.data), 4u);

  SPEECH_INDEX_DESCRIPTION plain = d;
  plain.remap.clear();
  // The same records without the table: 6 is now an ordinary key and stands for itself, while
  // 123407 has nothing to map it below 65536.
  BOUND_INDEX no_table(plain);
  ASSERT_TRUE(no_table.ok);
  EXPECT_FALSE(Audio_FindSpeechEntry(no_table.data, 1234, 7, 1, nullptr)) << "above 65535 without a table";
  EXPECT_EQ(Audio_RemapSpeechKey(no_table.data, 6), 6);
}

TEST(SpeechIndex, DamagedIndexesAreRefused) {
  struct CASE {
    const char* what;
    void (*damage)(SPEECH_INDEX_DESCRIPTION&);
  } cases[] = {
      {"keys not sorted", [](SPEECH_INDEX_DESCRIPTION& d) { d.b[0].keys = {600, 500}; }},
      {"entries past the count", [](SPEECH_INDEX_DESCRIPTION& d) { d.b[0].bases = {10, 38}; }},
      {"section A past the count", [](SPEECH_INDEX_DESCRIPTION& d) { d.entry_count = 5; d.b.clear(); d.c.clear(); }},
      {"remap keys not sorted", [](SPEECH_INDEX_DESCRIPTION& d) { d.remap = {{900000, 1}, {800000, 2}}; }},
  };
  for (const CASE& c : cases) {
    // Each case starts from a sound description and changes one thing. Base 38 with four takes
    // reaches entry 41 of 40. Section A needs 6 entries where 5 are allowed, and B and C are
    // cleared there so that A alone breaks the limit.
    SPEECH_INDEX_DESCRIPTION d = Sections();
    c.damage(d);
    const std::vector<uint8_t> bytes = SpeechWriter_Index(d);
    EXPECT_FALSE(Audio_CheckSpeechIndex(bytes.data(), uint32_t(bytes.size()))) << c.what;
  }
  std::vector<uint8_t> bytes = SpeechWriter_Index(Sections());
  // The undamaged bytes must pass first, or the refusals below would prove nothing about the
  // single field each one changes.
  ASSERT_TRUE(Audio_CheckSpeechIndex(bytes.data(), uint32_t(bytes.size())));
  std::vector<uint8_t> bad = bytes;
  bad[25] = 9;  // nine B records
  EXPECT_FALSE(Audio_CheckSpeechIndex(bad.data(), uint32_t(bad.size())));
  bad = bytes;
  const uint32_t far = 1u << 20;
  std::memcpy(bad.data() + 16, &far, 4);  // D outside
  EXPECT_FALSE(Audio_CheckSpeechIndex(bad.data(), uint32_t(bad.size())));
  bad = bytes;
  bad[28 + 12] = 3;  // three variants per key under a two-bit mask
  EXPECT_FALSE(Audio_CheckSpeechIndex(bad.data(), uint32_t(bad.size())));
  bad = bytes;
  const uint32_t table = 0xFF000000u | 2000;
  std::memcpy(bad.data(), &table, 4);  // the entry-count word outside
  EXPECT_FALSE(Audio_CheckSpeechIndex(bad.data(), uint32_t(bad.size())));
  // One byte less than the 28 in front of the first record.
  EXPECT_FALSE(Audio_CheckSpeechIndex(bytes.data(), 27));
}

TEST(SpeechStreamIndex, MarkedPicksPlayEachTakeOnceARound) {
  BANK bank(40);
  BOUND_INDEX ix(Sections());
  ASSERT_TRUE(ix.ok);
  SPEECH_STREAM_INDEX index;
  index.Bind(ix.data, &bank.bank);
  index.BeginGame();
  Audio_GetMatchSoundRandom().Seed(5);
  Util_SeedRandom(1);
  for (int round = 0; round < 3; ++round) {
    std::set<int32_t> takes;
    for (int i = 0; i < 3; ++i) {
      int32_t take = 0;
      ASSERT_TRUE(index.PickTake(500, 0, &take, 1, INT32_MIN, INT32_MAX));
      SPEECH_LINE_REF ref{};
      ASSERT_TRUE(index.GetLine(500, 0, take, &ref));  // fetching marks it
      EXPECT_EQ(ref.entry_index, 10 + take - 1);
      takes.insert(take);
    }
    EXPECT_EQ(takes, (std::set<int32_t>{1, 2, 3})) << "round " << round;
  }
  // A listed take set: every listed take, none outside [lowest, highest].
  std::set<int32_t> listed;
  for (int i = 0; i < 3; ++i) {
    int32_t take = 0;
    ASSERT_TRUE(index.PickTake(700, 0, &take, 0, INT32_MIN, INT32_MAX));
    ASSERT_TRUE(index.GetLine(700, 0, take, nullptr));
    SPEECH_LINE_REF ref{};
    index.GetLine(700, 0, take, &ref);
    listed.insert(take);
  }
  EXPECT_EQ(listed, (std::set<int32_t>{2, 5, 9}));
  int32_t take = 0;
  // Of the listed takes 2, 5 and 9, the bounds 3 to 6 leave 5 alone, so the result is certain
  // without knowing the draw.
  ASSERT_TRUE(index.PickTake(700, 0, &take, 1, 3, 6));
  EXPECT_EQ(take, 5);
  index.EndGame();
  // Without marks a pick stays in range; an unknown line answers take 1.
  for (int32_t t : Draws(20, [&] {
         int32_t x = 0;
         index.PickTake(600, 0, &x, 1, 2, 99);
         return x;
       }))
    EXPECT_TRUE(t >= 2 && t <= 4);
  // Preset to 7 so that the 1 is known to be written even though the pick fails.
  take = 7;
  EXPECT_FALSE(index.PickTake(800, 0, &take, 1, INT32_MIN, INT32_MAX));
  EXPECT_EQ(take, 1);
  // An index numbering more entries than its bank holds is not bound.
  BANK small(10);
  // The index numbers 40 entries and this bank has 10. Entry 0, which is asked for below, would
  // fit, but the index is refused as a whole.
  SPEECH_STREAM_INDEX refused;
  refused.Bind(ix.data, &small.bank);
  EXPECT_FALSE(refused.GetLine(100, 0, 1, nullptr));
}

// A lookup over a fixed take record, holding entries line * 100 + take.
class FIXED_LOOKUP final : public SPEECH_LOOKUP {
 public:
  // An empty list means takes 1 to count; otherwise the list decides and count is ignored.
  FIXED_LOOKUP(int32_t count, std::vector<uint16_t> list) : count_(count), list_(std::move(list)) {}
  int32_t FindEntry(int32_t line, int32_t, int32_t take, int32_t* entry) override {
    if (!Has(take)) return 0;
    if (entry) *entry = line * 100 + take;
    return 1;
  }
  int32_t GetLine(int32_t, int32_t, int32_t take, SPEECH_LINE_REF* out) override {
    if (out) out->entry_index = take;
    return Has(take);
  }
  int32_t GetCategoryLine(int32_t c, int32_t, int32_t, int32_t take, SPEECH_LINE_REF* out) override {
    // The tag in the thousands shows which child answered: 2002 is take 2 from the child tagged 2.
    if (out) out->entry_index = 1000 * tag + take;
    return c == 116 && Has(take);
  }
  const AUDIO_STREAM_SOURCE* GetStreamName() override { return nullptr; }
  int32_t GetIndexedLine(uint32_t key, int32_t index, int32_t, int32_t, SPEECH_LINE_REF* out) override {
    if (out) out->entry_index = 1000 * tag + index;
    return key == uint32_t(tag);
  }
  int32_t GetTakeList(int32_t, int32_t, int32_t, SPEECH_TAKE_RECORD*) override { return 0; }
  int32_t GetTakes(int32_t, int32_t, SPEECH_TAKE_RECORD* out) override {
    out->count = uint16_t(list_.empty() ? count_ : list_.size());
    // The record points into list_ and does not own it, so it is good for as long as this lookup
    // lives.
    out->list = list_.empty() ? nullptr : reinterpret_cast<const uint8_t*>(list_.data());
    return out->count > 0;
  }
  int32_t GetKeyValue(uint32_t) override { return -1; }
  int32_t GetCount() override { return 0; }
  int32_t IsPlayed(int32_t e) override { return played.count(e) > 0; }
  void MarkPlayed(int32_t e) override { played.insert(e); }
  void ClearPlayed(int32_t e) override { played.erase(e); }
  void Bind(const void*, const SPEECH_BANK*) override {}
  void BeginGame() override {}
  void EndGame() override {}
  bool Has(int32_t take) const {
    if (list_.empty()) return take >= 1 && take <= count_;
    return std::find(list_.begin(), list_.end(), take) != list_.end();
  }
  // Both children number entries alike, so each keeps its own marks, and a mark has to go to the
  // child that answers for the take.
  std::set<int32_t> played;
  int32_t tag = 0;

 private:
  int32_t count_;
  std::vector<uint16_t> list_;
};

TEST(SpeechAggregate, OrderUnionAndMarkedPicks) {
  Audio_GetMatchSoundRandom().Seed(4);
  Util_SeedRandom(1);
  FIXED_LOOKUP first(3, {}), second(0, {2, 5});
  first.tag = 1;
  second.tag = 2;
  SPEECH_AGGREGATE_LOOKUP agg;
  agg.AddChild(&first);
  agg.AddChild(&second);
  // Children are linked through their own next pointer. Linking one a second time would overwrite
  // its place in the chain, so a repeated add has to change nothing.
  agg.AddChild(&first);  // already a child
  SPEECH_LINE_REF ref{};
  ASSERT_TRUE(agg.GetCategoryLine(116, 1, 0, 2, &ref));
  EXPECT_EQ(ref.entry_index, 2002) << "the child added last answers first";
  // The second child is asked first and lacks take 3, so the request passes on to the first.
  ASSERT_TRUE(agg.GetCategoryLine(116, 1, 0, 3, &ref));
  EXPECT_EQ(ref.entry_index, 1003);
  ASSERT_TRUE(agg.GetIndexedLine(1, 4, -1, 0, &ref)) << "keyed lines are asked of every child";
  EXPECT_EQ(ref.entry_index, 1004);
  EXPECT_FALSE(agg.GetIndexedLine(3, 0, -1, 0, nullptr));

  SPEECH_TAKE_RECORD r{};
  // {1, 2, 3} and {2, 5} merge in ascending order, with the shared take 2 listed once.
  ASSERT_TRUE(agg.GetTakes(1, 0, &r));
  std::vector<int32_t> takes;
  for (int32_t i = 0; i < r.count; ++i) takes.push_back(r.Take(i));
  EXPECT_EQ(takes, (std::vector<int32_t>{1, 2, 3, 5}));

  // Every candidate marked: the marks clear and a take is still picked.
  // Takes 2 and 5 are the second child's: it is asked first.
  for (int32_t t : {1, 2, 3, 5}) (t == 2 || t == 5 ? second : first).MarkPlayed(100 + t);
  int32_t take = 0;
  // A pick never fails because everything has been played. It clears the marks in both children
  // and then chooses among all four takes.
  EXPECT_TRUE(agg.PickTake(1, 0, &take, 1, INT32_MIN, INT32_MAX));
  EXPECT_TRUE(take == 1 || take == 2 || take == 3 || take == 5);
  EXPECT_TRUE(first.played.empty());
  EXPECT_TRUE(second.played.empty());
  // The only unplayed candidate is chosen and opens a new round.
  for (int32_t t : {1, 3}) first.MarkPlayed(100 + t);
  // Take 2 is marked in the second child, which answers for it; the first child's mark would not
  // count. With 1 and 3 marked in the first, take 5 is the one left.
  second.MarkPlayed(102);
  ASSERT_TRUE(agg.PickTake(1, 0, &take, 0, INT32_MIN, INT32_MAX));
  EXPECT_EQ(take, 5);
  EXPECT_TRUE(first.played.empty());
  EXPECT_TRUE(second.played.empty());

  // Clears the children's next pointers too, so they keep no link into a chain that is gone.
  agg.UnlinkAll();
  EXPECT_EQ(first.next, nullptr);
  EXPECT_FALSE(agg.GetCategoryLine(116, 1, 0, 2, nullptr));
}

TEST(SpeechLookupSlots, OutOfRangeSlotsGiveTheDummy) {
  // Slots run from 0 to 20. Numbers on either side get a lookup that answers no to each request
  // here, so a caller can use the result without a null test.
  EXPECT_EQ(Audio_GetSpeechLookup(21), Audio_GetDummySpeechLookup());
  EXPECT_EQ(Audio_GetSpeechLookup(-1), Audio_GetDummySpeechLookup());
  EXPECT_EQ(Audio_GetSpeechLookup(20), Audio_GetOwnSpeechLookup(20));
  SPEECH_LINE_REF ref{};
  EXPECT_FALSE(Audio_GetSpeechLookup(21)->GetLine(1, 0, 1, &ref));
  EXPECT_FALSE(Audio_GetSpeechLookup(25)->GetCategoryLine(116, 1, 0, 1, nullptr));
  int32_t take = 0;
  EXPECT_FALSE(Audio_GetSpeechLookup(21)->PickTake(1, 0, &take, 1, 0, 10));
}

TEST(SpeechLookupSlots, SpokenNamesAndLastSpeakers) {
  const char16_t* names[] = {u"ANDERSON", u"DEVRIES", u"O'NEAL", u"SMITH-JONES"};
  // Case, apostrophes and hyphens are ignored but a space is not: "smithjones" and "De-Vries"
  // match, while "Smith Jones" does not.
  EXPECT_EQ(Audio_FindSpokenNameId(names, 4, u"oneal"), 2);
  EXPECT_EQ(Audio_FindSpokenNameId(names, 4, u"Smith Jones"), -1);
  EXPECT_EQ(Audio_FindSpokenNameId(names, 4, u"smithjones"), 3);
  EXPECT_EQ(Audio_FindSpokenNameId(names, 4, u"De-Vries"), 1);
  EXPECT_EQ(Audio_FindSpokenNameId(names, 4, u"Baker"), -1);
  Audio_ClearLastSpeakers();
  // The newest speaker is at position 0 and the earlier one moves to 1. Player name ids have a
  // history of their own, still empty at -1.
  Audio_NotePlayerSpeechId(12);
  Audio_NotePlayerSpeechId(40);
  EXPECT_EQ(Audio_GetLastPlayerSpeechId(0), 40);
  EXPECT_EQ(Audio_GetLastPlayerSpeechId(1), 12);
  EXPECT_EQ(Audio_GetLastPlayerNameId(0), -1);
}

// A lookup holding lines by category, line id and speaker index.
class CATEGORY_LOOKUP final : public SPEECH_LOOKUP {
 public:
  int32_t GetLine(int32_t, int32_t, int32_t, SPEECH_LINE_REF*) override { return 0; }
  // The take is ignored: a line is held when its category, line id and speaker index are in the
  // set.
  int32_t GetCategoryLine(int32_t c, int32_t line, int32_t variant, int32_t, SPEECH_LINE_REF*) override {
    return held.count({c, line, variant}) ? 1 : 0;
  }
  const AUDIO_STREAM_SOURCE* GetStreamName() override { return nullptr; }
  int32_t GetTakeList(int32_t, int32_t, int32_t, SPEECH_TAKE_RECORD*) override { return 0; }
  int32_t GetTakes(int32_t, int32_t, SPEECH_TAKE_RECORD*) override { return 0; }
  int32_t GetKeyValue(uint32_t) override { return -1; }
  int32_t GetCount() override { return 0; }
  int32_t IsPlayed(int32_t) override { return 0; }
  void Bind(const void*, const SPEECH_BANK*) override {}
  void BeginGame() override {}
  void EndGame() override {}
  std::set<std::tuple<int32_t, int32_t, int32_t>> held;
};

// The availability rules by speaker: a player without a speech index is
// still found by his name's index; a team with a negative index answers 0
// even where its variant holds the line; a coach's index is the signed
// 11-bit field of his colour word, c before m.
TEST(SpeechLineTests, PlayersTeamsAndCoachesByTheirIndices) {
  // Static because the service hooks are lambdas without captures, which can reach static locals
  // but not ordinary ones. Changing a value between calls changes what the next lookup sees.
  static int32_t speech = -1, team_id = -3, colour = 0;
  AUDIO_SERVICES s{};
  s.Player_GetSpeechId = [](const void*) { return speech; };
  s.Player_GetNameText = [](const void*, int32_t) -> const char16_t* { return u"DEVRIES"; };
  s.Roster_GetSpokenNames = [](int32_t* count) -> const char16_t* const* {
    static const char16_t* names[] = {u"ANDERSON", u"DEVRIES"};
    *count = 2;
    return names;
  };
  s.Team_GetId = [](const void*) { return team_id; };
  s.Team_GetSpeechVariant = [](const void*) { return 4; };
  s.Overlay_GetColourWord = [](const void*) { return static_cast<uint32_t>(colour); };
  // A copy, put back at the end, so that later tests do not call hooks that serve this one.
  const AUDIO_SERVICES kept = Audio_GetServices();
  Audio_SetServices(&s);
  CATEGORY_LOOKUP l;
  int record = 0;
  l.held = {{110, 500, 1}, {115, 600, 4}, {116, 600, 7}, {109, 700, 5}, {99, 701, 1023}};
  // The player's speech id is -1, so his name is looked up among the spoken names. DEVRIES is at
  // index 1, which matches the held row {110, 500, 1}.
  EXPECT_EQ(Audio_HasPlayerLineInLookup(&l, 500, &record), 1) << "by the name's index";
  EXPECT_EQ(Audio_HasPlayerLineInLookup(&l, 501, &record), 0);
  EXPECT_EQ(Audio_HasPlayerLineInLookup(nullptr, 500, &record), 0);
  EXPECT_EQ(Audio_HasPlayerLineInLookup(&l, 500, nullptr), 0);
  EXPECT_EQ(Audio_HasTeamLineInLookup(&l, 600, &record), 0) << "a negative index answers 0";
  team_id = 7;
  EXPECT_EQ(Audio_HasTeamLineInLookup(&l, 600, &record), 1);
  // No row of category 116 has index 2, so the answer must come from category 115 with variant 4.
  // The same row was there for index -3, but a negative index stops the search before it.
  team_id = 2;
  EXPECT_EQ(Audio_HasTeamLineInLookup(&l, 600, &record), 1) << "through the variant";
  // The index sits in bits 8 to 18. 0x7FF has the sign bit set and reads as -1, and 1023 is the
  // largest positive value.
  colour = 5 << 8;
  EXPECT_EQ(Audio_GetCoachSpeechIndex(&record), 5);
  EXPECT_EQ(Audio_HasCoachLineInLookup(&l, 700, &record), 1) << "m after c";
  colour = 0x7FF << 8;
  EXPECT_EQ(Audio_GetCoachSpeechIndex(&record), -1) << "signed 11 bits";
  EXPECT_EQ(Audio_HasCoachLineInLookup(&l, 701, &record), 0);
  colour = 1023 << 8;
  EXPECT_EQ(Audio_HasCoachLineInLookup(&l, 701, &record), 1);
  int32_t requested = 3;
  EXPECT_EQ(Audio_PickLineTake(1, 112, 500, 1, 0, &requested), -1) << "no recent-commentary history";
  Audio_SetServices(&kept);
}

std::u16string Text(int32_t kind, int32_t line, int32_t number, int32_t flag, int32_t take) {
  char16_t buffer[64];
  // The string is built from the returned length, so it does not depend on a terminator.
  const int32_t n = Audio_FormatSpeechLineText(kind, line, number, flag, take, buffer, 64);
  return std::u16string(buffer, size_t(n));
}

TEST(SpeechLineNames, TextsAndTheirHashes) {
  // The kind sets the layout and the digit widths. Kinds 0 and 7 turn the flag into AS or DS. Kind
  // 7 drops the number 99, so its text and hash equal those of kind 0 with the same line, flag and
  // take.
  struct CASE {
    int32_t kind, line, number, flag, take;
    const char16_t* text;
  } cases[] = {
      {2, 123, 45, 0, 7, u"00123-P0045-07"}, {0, 123, 0, 1, 4, u"00123AS-00004"},
      {0, 123, 0, 0, 4, u"00123DS-00004"},   {1, 12, 0, 0, 3, u"0012DSP-003"},
      {7, 123, 99, 1, 4, u"00123AS-00004"},  {3, 5, 17, 0, 2, u"00005-T017-02"},
  };
  for (const CASE& c : cases) {
    const std::u16string text = Text(c.kind, c.line, c.number, c.flag, c.take);
    EXPECT_EQ(text, std::u16string(c.text));
    // The wide text as the name hash takes it: characters below 256 as one
    // byte, so that the name matches a resource named by the same text.
    std::vector<uint8_t> bytes;
    for (char16_t ch : text) bytes.push_back(uint8_t(ch));
    // Computed with zlib from its usual start value, so the project's name hash is compared with
    // an independent CRC-32 and not with itself.
    const uint32_t crc = uint32_t(crc32(0L, bytes.data(), uInt(bytes.size())));
    EXPECT_EQ(Audio_FormatSpeechLineName(c.kind, c.line, c.number, c.flag, c.take), crc)
        << std::string(text.begin(), text.end());
  }
}

}  // namespace
}  // namespace speech_lookup_test
