// String-table rows: picks by a caller's number with the sign rule, pairs
// that skip rows matching only the key, a table that is not loaded, and a
// stored table whose rows do not fit refused at bind.
#include "ui/text/string_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "audio/system/audio_modules.h"
#include "audio/system/response_resources.h"
#include "engine/resource/static_context.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"

namespace string_rows_test {

constexpr uint32_t kContext = 0x5701u, kName = 0x7AB1Eu, kA = 0xA, kB = 0xB;

// A stored table: the count, the self-relative reference to the rows
// (from the field itself), then the rows.
std::vector<uint8_t> Table(const std::vector<STRING_TABLE_ROW>& rows, uint32_t stored_count) {
  std::vector<uint8_t> out(8 + rows.size() * sizeof(STRING_TABLE_ROW));
  const uint32_t reference = 5;  // 1 + the rows' distance from the field
  std::memcpy(out.data(), &stored_count, 4);
  std::memcpy(out.data() + 4, &reference, 4);
  if (!rows.empty()) std::memcpy(out.data() + 8, rows.data(), rows.size() * sizeof(STRING_TABLE_ROW));
  return out;
}

class StringRows : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::ResetResourceRegistry();
    Audio_RegisterStringHandler();
  }
  void TearDown() override {
    if (context.InUse()) context.Unload();
    Audio_GetStringHandler()->Unlink();
  }
  int Load(const std::vector<uint8_t>& table) {
    std::vector<uint8_t> file;
    EXPECT_TRUE(package_test::BuildAlignedPackage(
        {{package_test::Item(kName, STRING_RESOURCE_TYPE, {0}), table}}, &file));
    files.Add("strings.iff", file);
    return package_test::LoadPackage(&context, kContext, "strings.iff", &heap, &work);
  }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context;
};

TEST_F(StringRows, PicksFollowTheCallersNumberAndPairsSkipRowsOfTheKeyAlone) {
  const std::vector<STRING_TABLE_ROW> rows = {
      {kA, 1, 100}, {kB, 1, 900}, {kA, 2, 101}, {kA, 1, 102}, {kB, 2, 901}};
  ASSERT_EQ(Load(Table(rows, 5)), 1);
  EXPECT_EQ(Audio_CountStringRows(kContext, kName, kA), 3);
  EXPECT_EQ(Audio_CountStringRowPairs(kContext, kName, kA, 1), 2);
  struct CASE {
    int32_t n;
    uint32_t value;
  } cases[] = {{0, 100}, {1, 101}, {2, 102}, {3, 100}, {-3, 100}, {-1, 0}};
  for (const CASE& c : cases) {
    uint32_t second = 77;
    EXPECT_EQ(Audio_PickStringRow(kContext, kName, kA, c.n, &second), c.value) << c.n;
    if (c.value) EXPECT_EQ(second, c.value == 101 ? 2u : 1u) << c.n;
    else EXPECT_EQ(second, 77u) << "written only when a row is picked";
  }
  EXPECT_EQ(Audio_PickStringRowPair(kContext, kName, kA, 1, 1), 102u) << "row 101 matches the key alone";
  EXPECT_EQ(Audio_PickStringRowPair(kContext, kName, kA, 3, 0), 0u);
  EXPECT_EQ(Audio_PickStringRow(kContext, kName, 0xC, 0, nullptr), 0u);
  // Not loaded: every lookup answers 0.
  context.Unload();
  EXPECT_EQ(Audio_CountStringRows(kContext, kName, kA), 0);
  EXPECT_EQ(Audio_PickStringRow(kContext, kName, kA, 0, nullptr), 0u);
  EXPECT_EQ(Audio_PickStringRowPair(kContext, kName, kA, 1, 0), 0u);
}

TEST_F(StringRows, ATableWhoseRowsDoNotFitIsRefused) {
  const std::vector<STRING_TABLE_ROW> rows = {{kA, 1, 100}, {kA, 2, 101}};
  const std::vector<uint8_t> longer = Table(rows, 3);
  EXPECT_FALSE(Audio_CheckStringTable(longer.data(), uint32_t(longer.size())));
  EXPECT_TRUE(Audio_CheckStringTable(Table(rows, 2).data(), uint32_t(Table(rows, 2).size())));
  EXPECT_TRUE(Audio_CheckStringTable(Table({}, 0).data(), 8));
  Load(longer);
  EXPECT_EQ(Audio_CountStringRows(kContext, kName, kA), 0) << "refused: not bound";
}

}  // namespace string_rows_test
