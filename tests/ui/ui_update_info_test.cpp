#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/package/package_writer.h"
#include "tools/ui/ui_writer.h"
#include "ui/menu/ui_runtime.h"
#include "ui/menu/ui_system.h"

namespace ui_update_info_test {

namespace {

struct OUTS {
  uint32_t w3 = 0xAAAA, w1 = 0xAAAA, w2 = 0xAAAA, w0 = 0xAAAA;
};
OUTS Entry(int32_t i) {
  OUTS o;
  VelkoMenu_GetUpdateInfoEntry(i, &o.w3, &o.w1, &o.w2, &o.w0);
  return o;
}

// "updateinfo.iff" loaded on this thread into a context of the test's own
// (the loading service unloads only its own context, by hash).
struct UpdateInfo : ::testing::Test {
  void SetUp() override {
    test_support::ResetResourceRegistry();
    VelkoMenu_RegisterUpdateInfoHandler();
    VelkoMenu_UnloadUpdateInfo();
  }
  void TearDown() override {
    VelkoMenu_UnloadUpdateInfo();
    Util_UnloadContextByHash(kContext);
    VelkoMenu_GetUpdateInfoHandler()->Unlink();
  }
  int Load(const std::vector<uint8_t>& package) {
    files.Add("updateinfo.iff", package);
    return Util_LoadContext(&context, kContext, u"pkgmem:updateinfo.iff", 0, &heap.list, nullptr, work.data(),
                            static_cast<uint32_t>(work.size()), 0, 1, 1);
  }
  static constexpr uint32_t kContext = 0x7E570001u;
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(64 * 1024);
  KZSTATICCONTEXT context;
};

}  // namespace

TEST_F(UpdateInfo, NothingIsReadBeforeALoadOrAfterAFailedOne) {
  EXPECT_EQ(VelkoMenu_GetUpdateInfoCount(), 0);
  EXPECT_EQ(VelkoMenu_GetUpdateInfoHeader(), 0u);
  EXPECT_EQ(Entry(0).w0, 0xAAAAu);
  VelkoMenu_OnUpdateInfoLoaded(0);
  EXPECT_EQ(VelkoMenu_GetUpdateInfoCount(), 0);
}

TEST_F(UpdateInfo, EntriesComeOutInTheirOrderOfWordsAndOnlyBelowTheCount) {
  std::vector<uint8_t> package;
  ASSERT_TRUE(ui_writer::UiWriter_BuildUpdateInfo(0xABCD, {{1, 2, 3, 4}, {5, 6, 7, 8}}, &package));
  ASSERT_EQ(Load(package), 1);
  VelkoMenu_OnUpdateInfoLoaded(1);
  EXPECT_EQ(VelkoMenu_GetUpdateInfoCount(), 2);
  EXPECT_EQ(VelkoMenu_GetUpdateInfoHeader(), 0xABCDu);
  const OUTS second = Entry(1);
  EXPECT_EQ(second.w3, 8u);
  EXPECT_EQ(second.w1, 5u) << "word 1 less one";
  EXPECT_EQ(second.w2, 7u);
  EXPECT_EQ(second.w0, 5u);
  EXPECT_EQ(Entry(2).w0, 0xAAAAu) << "i equal to the count writes nothing";
  VelkoMenu_UnloadUpdateInfo();
  VelkoMenu_UnloadUpdateInfo();
  EXPECT_EQ(VelkoMenu_GetUpdateInfoCount(), 0);
}

TEST_F(UpdateInfo, AnEntriesFieldOfOneStartsAtTheFieldAndABadCountIsRefused) {
  const auto package = [](int32_t count, uint32_t entries) {
    std::vector<uint8_t> table(40, 0);
    const uint32_t words[3] = {7, static_cast<uint32_t>(count), entries};
    std::memcpy(table.data(), words, 12);
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK block;
    block.data = table;
    d.blocks.push_back(block);
    PACKAGE_WRITER_ITEM item;
    item.name_hash = UPDATEINFO_ITEM_NAME;
    item.type_hash = UPDATEINFO_RESOURCE_TYPE;
    item.offsets = {0};
    d.items.push_back(item);
    std::vector<uint8_t> out;
    EXPECT_TRUE(PackageWriter_Build(d, &out));
    return out;
  };
  ASSERT_EQ(Load(package(1, 1)), 1);
  VelkoMenu_OnUpdateInfoLoaded(1);
  ASSERT_EQ(VelkoMenu_GetUpdateInfoCount(), 1);
  // Entry 0 starts at the field itself: word 0 is the fixed-up field,
  // words 1 to 3 the zeros behind it.
  const OUTS first = Entry(0);
  EXPECT_NE(first.w0, 0u);
  EXPECT_EQ(first.w1, 0xFFFFFFFFu);
  EXPECT_EQ(first.w2, 0u);
  EXPECT_EQ(first.w3, 0u);
  VelkoMenu_UnloadUpdateInfo();
  Util_UnloadContextByHash(kContext);
  // Entries past the item: the handler refuses the table.
  Load(package(5, 1));
  VelkoMenu_OnUpdateInfoLoaded(1);
  EXPECT_EQ(VelkoMenu_GetUpdateInfoCount(), 0) << "a refused table reads as empty";
  EXPECT_EQ(Entry(0).w0, 0xAAAAu);
}

}  // namespace ui_update_info_test
