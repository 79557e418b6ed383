// The player-package queue the loaders call: a file that exists is queued
// as a static load at the top level; a missing file, an asynchronous
// request or one under a parent is not.
#include <gtest/gtest.h>

#include <vector>

#include "engine/resource/static_context.h"
#include "frontend/create_player/player_load_batch.h"
#include "engine/file/file_system.h"
#include "engine/memory/window.h"
#include "tests/support/info_device.h"

namespace player_load_batch_test {

TEST(PlayerLoadBatch, OnlyAnExistingTopLevelStaticPackageIsQueued) {
  // A device that answers which files it holds.
  alignas(4) uint8_t table[12 * 4];
  file_test::INFO_DEVICE device;
  KZMEMORYFILEDEVICE_MOUNT record{KZMEMORYFILEDEVICE_MOUNT_MAGIC, Util_HashString("batch_test:", KZHASH_NO_LIMIT),
                                  nullptr, table, sizeof table};
  device.Mount(&record);
  File_GetFileSystem().RegisterDevice(&device);
  void* bytes = Window_AllocPages(64, 1);
  ASSERT_TRUE(device.AddFile(Util_HashString("uh500.iff", KZHASH_NO_LIMIT), bytes, 64));
  const std::u16string there = u"batch_test:uh500.iff";
  const std::u16string missing = u"batch_test:uh501.iff";
  KZSTATICCONTEXT context, parent;
  PlayerCreate_ResetLoadBatch();
  struct CASE {
    const char* what;
    const std::u16string* path;
    KZRESOURCECONTEXT* parent;
    int32_t asynchronous;
    int32_t queued;
  };
  const CASE cases[] = {
      {"a missing file", &missing, nullptr, 0, 0},
      {"an asynchronous request", &there, nullptr, 1, 0},
      {"under a parent", &there, &parent, 0, 0},
      {"a top-level static package", &there, nullptr, 0, 1},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(PlayerCreate_QueuePackageLoad(0x1234u, c.path->c_str(), &context, c.parent, nullptr, 0, c.asynchronous),
              c.queued)
        << c.what;
  }
  EXPECT_EQ(PlayerCreate_GetLoadBatchCount(), 1);
  PlayerCreate_ResetLoadBatch();
  EXPECT_EQ(PlayerCreate_IsLoadBatchEmpty(), 1);
  File_GetFileSystem().UnregisterDevice(&device);
  device.RemoveAllFiles();
  Window_FreePages(bytes, 64);
}

}  // namespace player_load_batch_test
