// FX tweakables: items from the writer bound in window pages, registered and
// applied to a node of the scene fixture's shared definition; the checks of
// the bind, the byte-exact unbind and the FSM data's two pointers.
#include "render/effects/fx_tweakables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "render/scene/scene_node.h"
#include "tests/render/scene/scene_fixture.h"
#include "tests/support/blob_words.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/effects/fx_tweakables_writer.h"

namespace fx_tweakables_test {

using scene_fixture::FloatAt;
using scene_fixture::H;
using scene_fixture::WINDOW_BLOCK;

const uint32_t kKey = H(u"player");
const uint32_t kValue = H(u"home");
const uint32_t kSecond = H(u"variant");

FX_TWEAKABLES_WRITER_ENTRY Entry(int32_t type, const char16_t* parameter, int32_t components, float a, float b = 0,
                                 float c = 0, float d = 0) {
  FX_TWEAKABLES_WRITER_ENTRY e;
  e.type = type;
  e.parameter = H(parameter);
  e.components = components;
  e.values[0] = a;
  e.values[1] = b;
  e.values[2] = c;
  e.values[3] = d;
  return e;
}

FX_TWEAKABLES_WRITER_RECORD Record(std::vector<FX_TWEAKABLES_WRITER_ENTRY> entries, uint32_t value = kValue) {
  FX_TWEAKABLES_WRITER_RECORD r;
  r.key = kKey;
  r.value = value;
  r.second_key = kSecond;
  r.entries = std::move(entries);
  return r;
}

// A written item bound in window pages; unbound at the end of the scope.
struct ITEM {
  WINDOW_BLOCK block;
  int32_t bound = 0;
  explicit ITEM(const std::vector<FX_TWEAKABLES_WRITER_RECORD>& records)
      : block(FxTweakablesWriter_Write(records)) {
    bound = Gfx_BindFxTweakablesData(block.bytes, block.size);
  }
  ~ITEM() {
    if (bound) Gfx_UnbindFxTweakablesData(block.bytes);
  }
  GFX_FX_TWEAKABLES* operator&() { return reinterpret_cast<GFX_FX_TWEAKABLES*>(block.bytes); }
};

class FxTweakables : public ::testing::Test {
 protected:
  void SetUp() override {
    Gfx_ResetFxTweakables();
    Gfx_EnableFxTweakables();
  }
  void TearDown() override { Gfx_ClearFxTweakables(); }
  scene_fixture::BOUND_SCENE scene{scene_fixture::SharedScene(1)};
  GFX_SCENE_NODE* Node() { return scene.Node(0); }
};

TEST_F(FxTweakables, EachTypeWritesItsValuesAndColoursAreLinearised) {
  ASSERT_TRUE(scene.bound);
  ITEM item({Record({Entry(2, u"Glow", 1, 0.04f), Entry(2, u"Level", 1, 0.5f), Entry(3, u"Tint", 4, 0.5f, 1.0f, 0.0f, 0.25f),
                     Entry(0, u"Missing", 1, 7.0f)})});
  ASSERT_TRUE(item.bound);
  Gfx_RegisterFxTweakables(&item);
  EXPECT_EQ(Gfx_ApplyFxTweakables(Node(), kValue, kKey, kSecond), 1);
  EXPECT_FLOAT_EQ(FloatAt(Node(), 4), 0.04f * 0.0773994f) << "at most 0.04045: divided by 12.92";
  EXPECT_NEAR(FloatAt(Node(), 8), 0.214f, 0.0005f);
  EXPECT_NEAR(FloatAt(Node(), 12), 1.0f, 2e-6f) << "the constants are multipliers: 1 gives 0.999999";
  EXPECT_FLOAT_EQ(FloatAt(Node(), 16), 0.0f);
  EXPECT_FLOAT_EQ(FloatAt(Node(), 20), 0.25f) << "the fourth is not converted";

  struct CASE {
    FX_TWEAKABLES_WRITER_ENTRY entry;
    float tint[4];
  };
  const CASE cases[] = {
      {Entry(0, u"Tint", 4, 0.5f, 0.25f, 0.125f, 1.0f), {0.5f, 0.25f, 0.125f, 1.0f}},
      {Entry(1, u"Tint", 1, 0.5f, 0.25f, 0.125f, 1.0f), {0.5f, 0.25f, 0.125f, 1.0f}},  // a vector whatever the count
      {Entry(2, u"Tint", 4, 0.5f, 0.0f, 1.0f, 0.5f), {Gfx_LinearFromSrgb(0.5f), 0.0f, Gfx_LinearFromSrgb(1.0f), 0.5f}},
  };
  for (const CASE& c : cases) {
    Gfx_ClearFxTweakables();
    Gfx_EnableFxTweakables();
    ITEM one({Record({c.entry}, H(u"away"))});
    Gfx_RegisterFxTweakables(&one);
    EXPECT_EQ(Gfx_ApplyFxTweakables(Node(), H(u"away"), kKey, kSecond), 1);
    for (int32_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(FloatAt(Node(), 8 + 4 * i), c.tint[i]) << "type " << c.entry.type;
  }
}

TEST_F(FxTweakables, TheItemRegisteredFirstWins) {
  ITEM first({Record({Entry(0, u"Glow", 1, 1.0f)})});
  ITEM second({Record({Entry(0, u"Glow", 1, 2.0f)})});
  Gfx_RegisterFxTweakables(&first);
  Gfx_RegisterFxTweakables(&second);
  Gfx_RegisterFxTweakables(&first);  // already listed: stays where it is
  EXPECT_EQ(Gfx_GetFxTweakablesList(), &second);
  EXPECT_EQ(Gfx_ApplyFxTweakables(Node(), kValue, kKey, kSecond), 1);
  EXPECT_FLOAT_EQ(FloatAt(Node(), 4), 1.0f);
  EXPECT_EQ(Gfx_FindFxTweakableEntry(kValue, kKey, kSecond, H(u"Glow"))->values[0], 1.0f);
  EXPECT_EQ(Gfx_FindFxTweakableEntry(kValue, kKey, kSecond, H(u"Tint")), nullptr);
}

TEST_F(FxTweakables, ADrivenParameterIsNotOverwritten) {
  WINDOW_BLOCK source(16);
  ASSERT_NE(source.bytes, nullptr);
  ASSERT_EQ(Gfx_BindParameterSource(Node(), H(u"Fade"), source.bytes), 1);
  ITEM item({Record({Entry(0, u"Fade", 1, 5.0f), Entry(0, u"Glow", 1, 2.0f)})});
  Gfx_RegisterFxTweakables(&item);
  EXPECT_EQ(Gfx_ApplyFxTweakables(Node(), kValue, kKey, kSecond), 1);
  EXPECT_FLOAT_EQ(FloatAt(Node(), 0), 0.0f) << "fed by its binding";
  EXPECT_FLOAT_EQ(FloatAt(Node(), 4), 2.0f);
}

TEST_F(FxTweakables, OnlyTheReadyStateAppliesAndAMissingRecordLeavesTheNode) {
  ITEM item({Record({Entry(0, u"Glow", 1, 3.0f), Entry(0, u"Glow", 1, 4.0f)})});
  Gfx_RegisterFxTweakables(&item);
  for (void (*set)() : {&Gfx_ArmFxTweakables, &Gfx_DisableFxTweakables}) {
    set();
    EXPECT_EQ(Gfx_ApplyFxTweakables(Node(), kValue, kKey, kSecond), 0);
    EXPECT_EQ(Gfx_FindFxTweakableEntry(kValue, kKey, kSecond, H(u"Glow")), nullptr);
  }
  EXPECT_FLOAT_EQ(FloatAt(Node(), 4), 0.0f);
  Gfx_EnableFxTweakables();
  EXPECT_EQ(Gfx_ApplyFxTweakables(Node(), kValue, kKey, H(u"other")), 0);
  EXPECT_FLOAT_EQ(FloatAt(Node(), 4), 0.0f);
  EXPECT_FLOAT_EQ(Gfx_FindFxTweakableEntry(kValue, kKey, kSecond, H(u"Glow"))->values[0], 4.0f) << "the last entry";
  // The item's own search has no colour conversion and no state.
  Gfx_DisableFxTweakables();
  EXPECT_EQ(Gfx_ApplyTweakableFromItem(&item, Node(), kValue, kKey, kSecond, H(u"Glow")), 1);
  EXPECT_FLOAT_EQ(FloatAt(Node(), 4), 4.0f);
  EXPECT_EQ(Gfx_ApplyTweakableFromItem(&item, Node(), kValue, kKey, kSecond, H(u"Tint")), 0);
  Gfx_ClearFxTweakables();
  EXPECT_EQ(Gfx_GetFxTweakablesState(), GFX_FX_TWEAKABLES_OFF);
  EXPECT_EQ(Gfx_GetFxTweakablesList(), nullptr);
  EXPECT_EQ(blob_words::Word(std::vector<uint8_t>(item.block.bytes, item.block.bytes + 4), 0), 0u) << "links cleared";
}

TEST_F(FxTweakables, RegisterAsRewritesTheSecondKeysOfARegisteredItem) {
  ITEM item({Record({Entry(0, u"Glow", 1, 3.0f)}), Record({Entry(0, u"Glow", 1, 6.0f)}, H(u"away"))});
  Gfx_RegisterFxTweakables(&item);
  Gfx_RegisterFxTweakablesAs(&item, H(u"alternate"));
  EXPECT_EQ(Gfx_ApplyFxTweakables(Node(), kValue, kKey, kSecond), 0);
  EXPECT_EQ(Gfx_ApplyFxTweakables(Node(), H(u"away"), kKey, H(u"alternate")), 1);
  EXPECT_FLOAT_EQ(FloatAt(Node(), 4), 6.0f);
  EXPECT_EQ(Gfx_GetFxTweakablesList()->next.get(), nullptr) << "listed once";
}

TEST_F(FxTweakables, BindThenUnbindRestoresEveryByteAndUnlinksARegisteredItem) {
  const std::vector<FX_TWEAKABLES_WRITER_RECORD> records = {Record({Entry(0, u"Glow", 1, 1.0f), Entry(3, u"Tint", 4, 1)}),
                                                             Record({}, H(u"away")), Record({Entry(1, u"Tint", 4, 2)})};
  const std::vector<uint8_t> stored = FxTweakablesWriter_Write(records);
  ITEM other({Record({Entry(0, u"Glow", 1, 1.0f)})});
  WINDOW_BLOCK block(stored);
  ASSERT_EQ(Gfx_BindFxTweakablesData(block.bytes, block.size), 1);
  auto* item = reinterpret_cast<GFX_FX_TWEAKABLES*>(block.bytes);
  EXPECT_EQ(item->records.get()[2].entries.get()->values[0], 2.0f);
  Gfx_RegisterFxTweakables(&other);
  Gfx_RegisterFxTweakables(item);
  Gfx_SetFxTweakablesAutoUnregister(0);
  Gfx_UnregisterFxTweakables(item);
  EXPECT_EQ(Gfx_GetFxTweakablesList(), item) << "auto-unregister off: the call leaves it";
  Gfx_UnbindFxTweakablesData(block.bytes);
  EXPECT_EQ(Gfx_GetFxTweakablesList(), &other) << "an unbound item is never read again";
  EXPECT_EQ(std::memcmp(block.bytes, stored.data(), stored.size()), 0);
  Gfx_SetFxTweakablesAutoUnregister(1);
  Gfx_UnregisterFxTweakables(&other);
  EXPECT_EQ(Gfx_GetFxTweakablesList(), nullptr);
}

TEST(FxTweakablesData, DamagedItemsAreRefusedAndKeptAsStored) {
  using blob_words::BAD;
  const std::vector<FX_TWEAKABLES_WRITER_RECORD> records = {Record({Entry(0, u"Glow", 1, 1.0f)}),
                                                             Record({Entry(2, u"Tint", 4, 1.0f)})};
  static const uint32_t r1 = FxTweakablesWriter_RecordOffset(1);
  static const uint32_t e1 = FxTweakablesWriter_EntryOffset(records, 1, 0);
  const BAD bad[] = {
      {"negative record count", [](std::vector<uint8_t>* b) { blob_words::SetWord(b, 4, 0xFFFFFFFFu); }},
      {"records beyond the item", [](std::vector<uint8_t>* b) { blob_words::SetWord(b, 4, 40); }},
      {"records pointer outside", [](std::vector<uint8_t>* b) { blob_words::PointAt(b, 8, 0x10000); }},
      {"records pointer before", [](std::vector<uint8_t>* b) { blob_words::SetWord(b, 8, 0xFFFFFF00u); }},
      {"negative entry count", [](std::vector<uint8_t>* b) { blob_words::SetWord(b, r1 + 16, 0x80000000u); }},
      {"entries beyond the item", [](std::vector<uint8_t>* b) { blob_words::SetWord(b, r1 + 16, 2); }},
      {"entries pointer outside", [](std::vector<uint8_t>* b) { blob_words::PointAt(b, r1 + 20, 0x7FFFFFF0u); }},
      {"record's unread pointer outside", [](std::vector<uint8_t>* b) { blob_words::PointAt(b, r1 + 12, 0x100000); }},
      {"entry type 4", [](std::vector<uint8_t>* b) { blob_words::SetWord(b, e1, 4); }},
      {"entry type -1", [](std::vector<uint8_t>* b) { blob_words::SetWord(b, e1, 0xFFFFFFFFu); }},
      {"entry's unread pointer outside", [](std::vector<uint8_t>* b) { blob_words::PointAt(b, e1 + 8, 0x100000); }},
      {"records but no pointer", [](std::vector<uint8_t>* b) { blob_words::SetWord(b, 8, 0); }},
      {"cut short", [](std::vector<uint8_t>* b) { b->resize(b->size() - 4); }},
      {"entries over the records", [](std::vector<uint8_t>* b) { blob_words::PointAt(b, r1 + 20, 12); }},
      {"records over the head", [](std::vector<uint8_t>* b) { blob_words::PointAt(b, 8, 4); }},
  };
  for (const BAD& c : bad) {
    std::vector<uint8_t> bytes = FxTweakablesWriter_Write(records);
    c.spoil(&bytes);
    WINDOW_BLOCK block(bytes);
    EXPECT_EQ(Gfx_BindFxTweakablesData(block.bytes, block.size), 0) << c.what;
    EXPECT_EQ(std::memcmp(block.bytes, bytes.data(), bytes.size()), 0) << c.what;
  }
  WINDOW_BLOCK empty(FxTweakablesWriter_Write({}));
  EXPECT_EQ(Gfx_BindFxTweakablesData(empty.bytes, empty.size), 1) << "no records";
  EXPECT_EQ(Gfx_BindFxTweakablesData(empty.bytes, 8), 0) << "shorter than the head";
}

TEST(FxTweakablesData, FsmDataFixesItsTwoPointersAndRefusesOnesOutside) {
  std::vector<uint8_t> bytes(32, 0);
  blob_words::PointAt(&bytes, 0, 16);
  blob_words::PointAt(&bytes, 4, 24);
  WINDOW_BLOCK block(bytes);
  ASSERT_EQ(Gfx_BindFsmData(block.bytes, block.size), 1);
  uint32_t first = 0;
  std::memcpy(&first, block.bytes, 4);
  EXPECT_EQ(Window_FromOffset(first), block.bytes + 16);
  blob_words::PointAt(&bytes, 4, 64);
  WINDOW_BLOCK outside(bytes);
  EXPECT_EQ(Gfx_BindFsmData(outside.bytes, outside.size), 0);
  EXPECT_EQ(std::memcmp(outside.bytes, bytes.data(), bytes.size()), 0);
  EXPECT_EQ(Gfx_BindFsmData(outside.bytes, 4), 0);
}

// Through the handlers: a package holding a tweakables item, an old one
// and FSM data binds and unbinds with its context; an item without data
// is refused.
TEST(FxTweakablesHandlers, APackageBindsAndUnbindsItsItems) {
  using namespace package_test;
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work(256 * 1024);
  KZSTATICCONTEXT context;
  test_support::ResetResourceRegistry();
  FXTWEAKABLES_RESOURCE_HANDLER tweakables;
  FXTWEAKABLES_OLD_RESOURCE_HANDLER old;
  FSM_RESOURCE_HANDLER fsm;
  for (KZRESOURCEHANDLER* h : {static_cast<KZRESOURCEHANDLER*>(&tweakables), static_cast<KZRESOURCEHANDLER*>(&old),
                               static_cast<KZRESOURCEHANDLER*>(&fsm)})
    Util_RegisterResourceHandler(h);
  const std::vector<uint8_t> stored = FxTweakablesWriter_Write({Record({Entry(0, u"Glow", 1, 1.0f)})});
  std::vector<uint8_t> fsm_data(16, 0);
  blob_words::PointAt(&fsm_data, 0, 8);
  ITEM_PARTS parts = {{Item(Hash("tweaks"), FXTWEAKABLES_RESOURCE_TYPE, {}), stored},
                      {Item(Hash("old"), FXTWEAKABLES_OLD_RESOURCE_TYPE, {}), std::vector<uint8_t>(16, 0xAB)},
                      {Item(Hash("fsm"), FSM_RESOURCE_TYPE, {}), fsm_data}};
  std::vector<uint8_t> file;
  ASSERT_TRUE(BuildAlignedPackage(parts, &file));
  files.Add("tweaks.iff", file);
  ASSERT_EQ(LoadPackage(&context, Hash("tweaks.iff"), "tweaks.iff", &heap, &work), 1);
  auto* item = static_cast<GFX_FX_TWEAKABLES*>(Util_FindResource(KZRESOURCE_DATA_KIND, Hash("tweaks.iff"), Hash("tweaks"),
                                                                FXTWEAKABLES_RESOURCE_TYPE, 0, nullptr, 0));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->records.get()->entries.get()->parameter, H(u"Glow")) << "bound";
  Gfx_ResetFxTweakables();
  Gfx_RegisterFxTweakables(item);
  EXPECT_EQ(Util_UnloadContextByHash(Hash("tweaks.iff")), 1);
  EXPECT_EQ(Gfx_GetFxTweakablesList(), nullptr) << "the package's item left the list";
  EXPECT_EQ(tweakables.Bind(nullptr, nullptr), 0) << "no data";
  EXPECT_EQ(fsm.Bind(nullptr, nullptr), 0);
  for (KZRESOURCEHANDLER* h : {static_cast<KZRESOURCEHANDLER*>(&tweakables), static_cast<KZRESOURCEHANDLER*>(&old),
                               static_cast<KZRESOURCEHANDLER*>(&fsm)})
    h->Unlink();
}

}  // namespace fx_tweakables_test
