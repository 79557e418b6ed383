/*
 * Builds player id tables in memory and checks that a good one is installed and read within its
 * bounds, while a damaged one leaves the installed table as it was. That table is shared between
 * the tests, so both reset it at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "script/bind/player_ids.h"

namespace player_ids_test {

// The count is passed apart from the ids so that a test can make the two disagree.
std::vector<uint8_t> File(std::vector<int32_t> ids, uint32_t count_word) {
  const SCRIPTBIND_PLAYER_ID_HEAD head = {SCRIPTBIND_PLAYER_ID_MAGIC, SCRIPTBIND_PLAYER_ID_VERSION, count_word};
  std::vector<uint8_t> out(sizeof head + 4 * ids.size());
  std::memcpy(out.data(), &head, sizeof head);
  // An empty vector may give a null pointer, which memcpy does not allow even for zero bytes.
  if (!ids.empty()) std::memcpy(out.data() + sizeof head, ids.data(), 4 * ids.size());
  return out;
}

TEST(PlayerIds, EmptyUntilInstalledAndBoundChecked) {
  ScriptBind_ResetPlayerIdTable();
  EXPECT_EQ(ScriptBind_GetPlayerIdEntry(62), SCRIPTBIND_NO_PLAYER_ID);
  const std::vector<uint8_t> good = File({7, 1013, -1}, 3);
  ASSERT_EQ(ScriptBind_InstallPlayerIdTable(good.data(), static_cast<uint32_t>(good.size())), 1);
  EXPECT_EQ(ScriptBind_GetPlayerIdEntry(1), 1013);
  EXPECT_EQ(ScriptBind_GetPlayerIdEntry(3), SCRIPTBIND_NO_PLAYER_ID);
  EXPECT_EQ(ScriptBind_GetPlayerIdEntry(-1), SCRIPTBIND_NO_PLAYER_ID);
  ScriptBind_ResetPlayerIdTable();
}

TEST(PlayerIds, DamagedFileIsRefusedWhole) {
  const std::vector<uint8_t> good = File({5, 6}, 2);
  ASSERT_EQ(ScriptBind_InstallPlayerIdTable(good.data(), static_cast<uint32_t>(good.size())), 1);
  const std::vector<std::vector<uint8_t>> bad = {
      File({9, 9}, 3),          // count beyond the bytes
      File({9, -2}, 2),         // an id below -1
      File({9, 0x10000}, 2),    // an id above 16 bits
      File({}, SCRIPTBIND_PLAYER_ID_MAX + 1),
  };
  for (const std::vector<uint8_t>& b : bad) {
    EXPECT_EQ(ScriptBind_InstallPlayerIdTable(b.data(), static_cast<uint32_t>(b.size())), 0);
    // Three of the bad tables begin with 9, so a partly copied one would show here.
    EXPECT_EQ(ScriptBind_GetPlayerIdEntry(0), 5);
  }
  std::vector<uint8_t> magic = good;
  magic[0] ^= 1;
  EXPECT_EQ(ScriptBind_InstallPlayerIdTable(magic.data(), static_cast<uint32_t>(magic.size())), 0);
  EXPECT_EQ(ScriptBind_InstallPlayerIdTable(good.data(), 11), 0);
  EXPECT_EQ(ScriptBind_GetPlayerIdCount(), 2);
  ScriptBind_ResetPlayerIdTable();
}

}  // namespace player_ids_test
