#include <gtest/gtest.h>

#include <cstring>

#include "engine/memory/relocate.h"
#include "engine/memory/window.h"

namespace relocate_test {

namespace {

// A block holding a table header at byte 16, three 36-byte entries at byte
// 64 and a data area at byte 512 that the entries' words point into.
struct BANK {
  uint8_t* block = static_cast<uint8_t*>(Window_AllocPages(4096, 1));
  ~BANK() { Window_FreePages(block, 4096); }

  KZRELOCATE_TABLE* table() { return reinterpret_cast<KZRELOCATE_TABLE*>(block + 16); }
  uint32_t Word(int i) {
    uint32_t w;
    std::memcpy(&w, block + 64 + i * 36 + 12, 4);
    return w;
  }
  void Build(uint32_t count, int64_t entries_at, uint32_t first_word = 100) {
    std::memset(block, 0, 4096);
    table()->count = count;
    const int64_t field = 16 + 4;
    table()->entries = entries_at < 0 ? 0 : static_cast<uint32_t>(entries_at - field + 1);
    for (int i = 0; i < 3; ++i) {
      const uint32_t w = first_word + 8 * i;
      std::memcpy(block + 64 + i * 36 + 12, &w, 4);
      std::memset(block + 64 + i * 36 + 16, 0xEE, 4);  // neighbours stay as they are
    }
  }
};

}  // namespace

TEST(RelocateEntryTable, TurnsReferencesIntoWindowPointers) {
  BANK bank;
  ASSERT_NE(bank.block, nullptr);
  bank.Build(3, 64);
  uint8_t* data = bank.block + 512;
  ASSERT_EQ(Util_RelocateEntryTable(bank.table(), data, bank.block, 4096), 1);
  EXPECT_EQ(KZPTR32<uint8_t>::FromOffset(bank.table()->entries).get(), bank.block + 64);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Window_FromOffset(bank.Word(i)), data + 100 + 8 * i);
    EXPECT_EQ(bank.block[64 + i * 36 + 16], 0xEE);
  }
  EXPECT_EQ(bank.table()->count, 3u);

  // No entries: the reference stays 0 and nothing else changes.
  bank.Build(3, -1);
  ASSERT_EQ(Util_RelocateEntryTable(bank.table(), data, bank.block, 4096), 1);
  EXPECT_EQ(bank.table()->entries, 0u);
  EXPECT_EQ(bank.Word(0), 100u);
}

TEST(RelocateEntryTable, RefusesTablesOutsideTheBlockAndChangesNothing) {
  BANK bank;
  ASSERT_NE(bank.block, nullptr);
  uint8_t* data = bank.block + 512;
  struct {
    uint32_t count;
    int64_t entries_at;
    size_t blob_size;
  } bad[] = {
      {3, 64, 64 + 3 * 36 - 1},  // last entry runs past the block
      {200, 64, 4096},           // count too large for the block
      {0xFFFFFFFFu, 64, 4096},   // count whose byte size would wrap 32 bits
      {1, 4095, 4096},           // entries start too close to the end
      {1, 0x7FFFFFF0, 4096},     // reference far past the block
  };
  for (const auto& c : bad) {
    bank.Build(c.count, c.entries_at);
    const uint32_t before = bank.table()->entries;
    EXPECT_EQ(Util_RelocateEntryTable(bank.table(), data, bank.block, c.blob_size), 0);
    EXPECT_EQ(bank.table()->entries, before);
    EXPECT_EQ(bank.Word(0), 100u);
  }
  // Entries laid over the table header (their word at byte 12 would be the count).
  bank.Build(1, 16 - 12);
  EXPECT_EQ(Util_RelocateEntryTable(bank.table(), data, bank.block, 4096), 0);
  EXPECT_EQ(bank.table()->count, 1u);
  // A reference that points before the block.
  bank.Build(1, 64);
  bank.table()->entries = static_cast<uint32_t>(-100);
  EXPECT_EQ(Util_RelocateEntryTable(bank.table(), data, bank.block, 4096), 0);
  // The table itself outside the block, a block outside the window, a base
  // outside the window, null arguments.
  bank.Build(1, 64);
  EXPECT_EQ(Util_RelocateEntryTable(bank.table(), data, bank.block + 32, 1000), 0);
  uint8_t outside[64] = {};
  EXPECT_EQ(Util_RelocateEntryTable(outside, data, outside, sizeof(outside)), 0);
  EXPECT_EQ(Util_RelocateEntryTable(bank.table(), outside, bank.block, 4096), 0);
  EXPECT_EQ(Util_RelocateEntryTable(nullptr, data, bank.block, 4096), 0);
  EXPECT_EQ(Util_RelocateEntryTable(bank.table(), data, nullptr, 4096), 0);
  EXPECT_EQ(bank.Word(0), 100u);
  // An adjusted word that would pass the end of the window.
  bank.Build(3, 64, 0xFFFFFF00u);
  EXPECT_EQ(Util_RelocateEntryTable(bank.table(), data, bank.block, 4096), 0);
  EXPECT_EQ(bank.Word(0), 0xFFFFFF00u);
}

}  // namespace relocate_test
