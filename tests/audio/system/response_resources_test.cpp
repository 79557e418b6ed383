// The event-response, beat-table, raw-data and string handlers: the crowd
// package's table bound and read back, unbound to its stored bytes and
// bound again, the fix-up rules and the damaged tables refused with nothing
// written; one raw-data handler binding both kinds of raw data a package
// holds (a speech mapping table and the rules' channel weights).
#include "audio/system/response_resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "audio/sound/sound_handlers.h"
#include "audio/speech/event_response_table.h"
#include "engine/memory/main_heap.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/static_context.h"
#include "tests/support/package_test_fixture.h"
#include "tools/audio/crowd_package_writer.h"
#include "tools/audio/sound_set_writer.h"
#include "tools/audio/speech_index_writer.h"
#include "tools/play/channel_weights_writer.h"
#include "audio/speech/speech_lookup.h"
#include "gameplay/rules/stats/player_channels.h"

namespace response_resources_test {

// Stored bytes copied into window memory.
struct BLOB {
  // An empty vector still gets a one-byte allocation, so data can be freed in the same way
  // whatever the size; size itself stays 0.
  explicit BLOB(const std::vector<uint8_t>& bytes) : size(uint32_t(bytes.size())) {
    data = static_cast<uint8_t*>(Util_AllocMemory(size ? size : 1, 16, 0, __LINE__));
    std::memcpy(data, bytes.data(), bytes.size());
  }
  ~BLOB() { Main_GetMainHeap()->Free(data, 0, __LINE__); }
  // Copying is off because two BLOBs with one pointer would free it twice.
  BLOB(const BLOB&) = delete;
  BLOB& operator=(const BLOB&) = delete;
  const EVENT_RESPONSE_TABLE_DATA* Table() const { return reinterpret_cast<const EVENT_RESPONSE_TABLE_DATA*>(data); }
  uint8_t* data;
  uint32_t size;
};

// Overwrites four bytes at a byte offset, which need not be aligned because of the memcpy. The
// vector must already hold at + 4 bytes; nothing here grows it.
void Put(std::vector<uint8_t>* d, size_t at, uint32_t v) { std::memcpy(d->data() + at, &v, 4); }

// Makes one row per key with values that can be recomputed from it: two items, key % 12 and 3,
// then eight values with the key in the seventh and -1 in the last. Key 5 gives items 5 and 3. The
// keys are kept in the order given, and the table check refuses keys out of order.
std::vector<EVENT_RESPONSE_WRITER_ROW> Rows(std::initializer_list<uint32_t> keys) {
  std::vector<EVENT_RESPONSE_WRITER_ROW> rows;
  for (uint32_t k : keys) rows.push_back({k, {uint16_t(k % 12), 3}, {0, 0, 0, 0, 0, 0, int32_t(k), -1}});
  return rows;
}

// A stored reference v in a field at offset p points at p + v - 1, and 0 means none. So the 0 at
// offset 8 becomes null, and the 1 at offset 12 gives 12 + 1 - 1 = 12, the field's own address.
TEST(EventResponseTable, ARowsReferenceOfZeroTouchesNoRowAndAFieldOfOnePointsAtItself) {
  std::vector<uint8_t> bytes = CrowdPackageWriter_EventResponseTable(Rows({1, 2}), 0, {});
  Put(&bytes, 8, 0);  // no rows: the two rows behind the head stay as stored
  Put(&bytes, 12, 1);  // the extra block is the field itself
  BLOB b(bytes);
  ASSERT_TRUE(Audio_CheckEventResponseTable(b.data, b.size));
  Audio_FixUpEventResponseTable(b.data);
  EXPECT_FALSE(b.Table()->rows);
  EXPECT_EQ(static_cast<const void*>(b.Table()->extra.get()), static_cast<const void*>(b.data + 12));
  // The comparison starts behind the 16-byte head, since the fix-up does rewrite the reference at
  // offset 12.
  EXPECT_EQ(std::memcmp(b.data + 16, bytes.data() + 16, bytes.size() - 16), 0) << "no row was fixed";
  Audio_UnfixEventResponseTable(b.data);
  EXPECT_EQ(std::memcmp(b.data, bytes.data(), bytes.size()), 0);
}

// Each case changes one word of a table that passes the check. Rows start at offset 16 and take 44
// bytes each, with the key at 0, the items reference at 4 and the item count at 8. The second
// row's key is therefore at 16 + 44 = 60, and writing 99 there makes the keys 3, 99, 9. The rows
// reference 0xfffffff0 is -16 and leads to 8 - 16 - 1 = -9, before the table.
TEST(EventResponseTable, DamagedTablesAreRefusedUnwritten) {
  const std::vector<uint8_t> good = CrowdPackageWriter_EventResponseTable(Rows({3, 5, 9}), 0, {1, 2, 3, 4});
  {
    BLOB b(good);
    EXPECT_TRUE(Audio_CheckEventResponseTable(b.data, b.size));
  }
  struct CASE {
    const char* what;
    size_t at;
    uint32_t value;
  } cases[] = {
      {"more rows than the bytes hold", 0, 1000},
      {"rows behind the end", 8, 0x7fff0000u},
      {"rows before the table", 8, 0xfffffff0u},
      {"a row's items outside", 16 + 44 + 4, 0x10000u},
      {"a negative item count", 16 + 8, 0xffffffffu},
      {"an item count past the end", 16 + 8, 5000},
      {"keys out of order", 16 + 44, 99},
      {"an extra block outside", 12, 0x100000u},
      {"items named but no reference", 16 + 4, 0},
  };
  for (const CASE& c : cases) {
    std::vector<uint8_t> bad = good;
    Put(&bad, c.at, c.value);
    BLOB b(bad);
    EXPECT_FALSE(Audio_CheckEventResponseTable(b.data, b.size)) << c.what;
    // A refused table must be byte for byte as it was, so a check that fixes references while it
    // walks the rows would fail here.
    EXPECT_EQ(std::memcmp(b.data, bad.data(), bad.size()), 0) << c.what;
  }
  // Twelve zero bytes would describe an empty table, but the head takes 16, so the size alone has
  // to refuse it.
  BLOB tiny(std::vector<uint8_t>(12, 0));
  EXPECT_FALSE(Audio_CheckEventResponseTable(tiny.data, tiny.size)) << "shorter than its head";
}

TEST(OffsetFourItems, TheReferenceAtOffsetFour) {
  // The reference 5 at offset 4 leads to 4 + 5 - 1 = 8, the letter b.
  const std::vector<uint8_t> item = {9, 0, 0, 0, 5, 0, 0, 0, 'b', 'e', 'a', 't'};
  BLOB b(item);
  ASSERT_TRUE(Audio_CheckOffsetFourItem(b.data, b.size));
  std::vector<uint8_t> outside = item;
  // 9 leads to 4 + 9 - 1 = 12, exactly one past the last byte, the smallest value that must be
  // refused.
  Put(&outside, 4, 9);
  BLOB o(outside);
  EXPECT_FALSE(Audio_CheckOffsetFourItem(o.data, o.size));
  BLOB shorter(std::vector<uint8_t>{1, 2, 3});
  EXPECT_FALSE(Audio_CheckOffsetFourItem(shorter.data, shorter.size));
}

// A field of 1 points at itself: the declared bytes then start at 4.
TEST(RawData, TheTargetOfTheBoundReference) {
  BLOB b(std::vector<uint8_t>{4, 0, 0, 0, 1, 0, 0, 0, 'a', 'b', 'c', 'd'});
  ASSERT_TRUE(Audio_CheckOffsetFourItem(b.data, b.size));
  // Audio_GetRawDataTarget follows a bound reference, so the stored 1 has to be fixed up first.
  Util_FixUpSelfRelative(reinterpret_cast<uint32_t*>(b.data + 4));
  uint32_t size = 0;
  EXPECT_EQ(Audio_GetRawDataTarget(b.data, b.size, &size), b.data + 4);
  EXPECT_EQ(size, 4u);
  // From offset 4 the 12-byte item has 8 bytes left, so a declared size of 9 runs one past the
  // end.
  const uint32_t too_long = 9;
  std::memcpy(b.data, &too_long, 4);
  EXPECT_EQ(Audio_GetRawDataTarget(b.data, b.size, &size), nullptr) << "declared past the item";
  Util_UndoSelfRelative(reinterpret_cast<uint32_t*>(b.data + 4));
  uint32_t zero = 0;
  std::memcpy(b.data + 4, &zero, 4);
  EXPECT_EQ(Audio_GetRawDataTarget(b.data, b.size, &size), nullptr) << "no reference";
}

// One package with a mapping table and the channel weights, both raw data:
// the one handler binds them, each reader finds its rows through the bound
// reference, and unbinding gives back the stored bytes.
TEST(RawData, OneHandlerBindsTheMappingTableAndTheChannelWeights) {
  const std::vector<uint8_t> rows = SpeechWriter_MappingTable({{7100, 4, 116, 3, 0}, {7101, 999, 116, 1, 3}});
  std::vector<uint8_t> table(8);
  // The 8-byte head holds the size of the rows and then a reference of 5, which leads to 4 + 5 - 1
  // = 8, the first byte behind the head.
  Put(&table, 0, uint32_t(rows.size()));
  Put(&table, 4, 5);
  table.insert(table.end(), rows.begin(), rows.end());
  const std::vector<uint8_t> weights = PlayWriter_BuildChannelWeights(PlayWriter_DefaultChannelWeightRow());
  PACKAGE_DESCRIPTION d;
  d.blocks.resize(1);
  std::vector<uint8_t>& data = d.blocks[0].data;
  const uint32_t names[2] = {0x1111u, RULES_CHANNEL_WEIGHTS_NAME};
  for (int i = 0; i < 2; ++i) {
    while (data.size() % 16) data.push_back(0);
    // The offset is taken after padding to 16 and before the bytes go in, so it names the item's
    // aligned start.
    PACKAGE_WRITER_ITEM item;
    item.name_hash = names[i];
    item.type_hash = RAWDATA_RESOURCE_TYPE;
    item.offsets = {uint32_t(data.size())};
    const std::vector<uint8_t>& bytes = i ? weights : table;
    data.insert(data.end(), bytes.begin(), bytes.end());
    d.items.push_back(item);
  }
  std::vector<uint8_t> file;
  ASSERT_TRUE(PackageWriter_Build(d, &file));
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  files.Add("raw.iff", file);
  std::vector<uint8_t> work(1 << 16);
  KZRESOURCEHANDLER_SENTINEL handlers;
  // The handler goes into a list local to this test, which is the list passed to the load. It has
  // to be unlinked before that list goes out of scope.
  Audio_GetRawDataHandler()->LinkFront(&handlers);
  KZSTATICCONTEXT context;
  ASSERT_EQ(Util_LoadContext(&context, 0xC0D1u, package_test::Path("raw.iff").c_str(), 0, &heap.list, &handlers,
                             work.data(), uint32_t(work.size()), 0, package_test::kTag, __LINE__),
            1);
  KZRESOURCECONTEXT* holder = nullptr;
  RESOURCE_ITEM* items[2] = {context.FindItem(names[0], RAWDATA_RESOURCE_TYPE, &holder),
                             context.FindItem(names[1], RAWDATA_RESOURCE_TYPE, &holder)};
  uint32_t sizes[2] = {0, 0};
  uint8_t* bytes[2];
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(items[i], nullptr);
    EXPECT_TRUE(Util_IsResourceItemBound(&context, items[i]));
    bytes[i] = Util_GetItemDataExtent(context.header, items[i], KZRESOURCE_DATA_KIND, &sizes[i]);
  }
  uint32_t table_size = 0;
  // The mapping reader is given the target behind the head, while the channel weights below are
  // given the whole item, head included.
  const uint8_t* target = Audio_GetRawDataTarget(bytes[0], sizes[0], &table_size);
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(Audio_CheckSpeechMappingTable(target, table_size, 4));
  SPEECH_MAPPING_TABLE lookup;
  lookup.Bind(target, nullptr);
  // Row 1 was written as 7101, 999, 116, 1, 3, and the lookup takes the same numbers in another
  // order: 116, 7101, 999. The next call finds row 0 in the same way.
  EXPECT_EQ(lookup.FindRow(116, 7101, 999), 1);
  EXPECT_TRUE(lookup.GetCategoryLine(116, 7100, 4, 3, nullptr));
  lookup.Unbind();
  ASSERT_EQ(Rules_SetBoundChannelWeights(bytes[1], sizes[1]), 1);
  EXPECT_FLOAT_EQ(Rules_GetChannelWeight(1, 40), 2.0f);
  // The weights are cleared while the context that holds their bytes is still loaded.
  Rules_SetChannelWeights(nullptr, 0);
  ASSERT_EQ(Audio_GetRawDataHandler()->Unbind(items[0], context.header), 1);
  EXPECT_EQ(std::memcmp(bytes[0], table.data(), table.size()), 0) << "unbound to the stored reference";
  ASSERT_EQ(Audio_GetRawDataHandler()->Bind(items[0], context.header), 1);
  // The same address as before shows that the second Bind started from the stored reference;
  // fixing an already bound one would move the target.
  EXPECT_EQ(Audio_GetRawDataTarget(bytes[0], sizes[0], &table_size), target) << "bound again: fixed once";
  context.Unload();
  // Comes after Unload, so the handler is still in the list while the context is taken down.
  Audio_GetRawDataHandler()->Unlink();
}

// The crowd package as kzsounds writes it, loaded with the registry's
// handlers.
class CrowdPackage : public ::testing::Test {
 protected:
  // The handlers are registered before the load, which gets nullptr as its handler list and so
  // uses the registry's. The load result is only stored here; the test asserts it. It stays -1 if
  // building the package fails first.
  void SetUp() override {
    EXPECT_EQ(Audio_RegisterEventResponseHandlers(), 1);
    Audio_GetResourceHandlerInstance()->Init();  // the stream banks'
    std::vector<uint8_t> file;
    ASSERT_TRUE(PackageWriter_Build(CrowdPackageWriter_DefaultPackage(), &file));
    files.Add(CROWD_PACKAGE_FILE, file);
    loaded = Util_LoadContext(&context, kName, package_test::Path(CROWD_PACKAGE_FILE).c_str(), 0, &heap.list,
                              nullptr, work.data(), uint32_t(work.size()), 0, package_test::kTag, __LINE__);
  }
  // The context is unloaded while its handlers are still linked, then each handler leaves the
  // registry so that the next registration starts from an unlinked one. InUse covers a SetUp that
  // stopped before the load.
  void TearDown() override {
    if (context.InUse()) context.Unload();
    Audio_GetEventResponseHandler()->Unlink();
    Audio_GetEventResponseBeatTableHandler()->Unlink();
    KZAUDIO_RESOURCEHANDLER_INSTANCE* i = Audio_GetResourceHandlerInstance();
    i->sound.Unlink();
    i->stream_bank.Unlink();
    i->permanent.Unlink();
    i->temporary.Unlink();
  }
  // Returns null if the item is not found, and then leaves size unwritten; out_item is optional
  // and receives the null as well.
  uint8_t* TableData(uint32_t* size, RESOURCE_ITEM** out_item) {
    KZRESOURCECONTEXT* holder = nullptr;
    RESOURCE_ITEM* item =
        context.FindItem(SoundSetWriter_NameHash("crowd-responses"), EVENTRESPONSE_RESOURCE_TYPE, &holder);
    if (out_item) *out_item = item;
    return item ? Util_GetItemDataExtent(context.header, item, KZRESOURCE_DATA_KIND, size) : nullptr;
  }
  static constexpr uint32_t kName = 0xC0D0u;
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context;
  int loaded = -1;
};

TEST_F(CrowdPackage, TheWrittenTableBindsAndItsRowsReadBackAndUnbindingRestoresIt) {
  ASSERT_EQ(loaded, 1);
  KZRESOURCEHANDLER* head = &Util_GetResourceRegistry().handlers;
  // The list is circular, so the head's prev is its tail: the beat-table handler is last, with the
  // event-response handler just before it.
  EXPECT_EQ(head->prev, Audio_GetEventResponseBeatTableHandler()) << "appended at the tail";
  EXPECT_EQ(head->prev->prev, Audio_GetEventResponseHandler());
  uint32_t size = 0;
  RESOURCE_ITEM* item = nullptr;
  uint8_t* data = TableData(&size, &item);
  ASSERT_NE(data, nullptr);
  const std::vector<EVENT_RESPONSE_WRITER_ROW> rows = CrowdPackageWriter_DefaultRows();
  // Compares the bound table with the writer's rows, following the references in place. A failed
  // ASSERT in here leaves only the lambda, so the test goes on to the unbinding.
  const auto check = [&] {
    const auto* t = reinterpret_cast<const EVENT_RESPONSE_TABLE_DATA*>(data);
    ASSERT_EQ(t->row_count, uint32_t(CROWD_PACKAGE_REACTION_KEYS));
    const EVENT_RESPONSE_ROW* r = t->rows.get();
    for (uint32_t i = 0; i < t->row_count; ++i) {
      EXPECT_EQ(r[i].key, rows[i].key);
      EXPECT_EQ(r[i].values[6], int32_t(rows[i].key));
      EXPECT_EQ(r[i].values[7], -1);
      ASSERT_EQ(r[i].item_count, int32_t(rows[i].items.size()));
      for (int32_t k = 0; k < r[i].item_count; ++k) {
        EXPECT_EQ(r[i].items.get()[k], rows[i].items[size_t(k)]);
        EXPECT_LT(r[i].items.get()[k], CROWD_PACKAGE_REACTIONS);
      }
    }
  };
  check();
  // The writer builds the same table again from the same rows, which gives the stored bytes to
  // compare with without a copy taken before the load.
  const std::vector<uint8_t> stored = CrowdPackageWriter_EventResponseTable(rows, 0, {});
  ASSERT_EQ(Audio_GetEventResponseHandler()->Unbind(item, context.header), 1);
  EXPECT_EQ(std::memcmp(data, stored.data(), stored.size()), 0) << "the stored references are back";
  ASSERT_EQ(Audio_GetEventResponseHandler()->Bind(item, context.header), 1);
  check();  // bound again: fixed once
}

}  // namespace response_resources_test
