// The sync service starts once per process, so each case runs in a child.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/file/file_system.h"
#include "engine/thread/thread.h"
#include "online/sync/sync_service.h"
#include "tests/support/package_test_fixture.h"

namespace sync_service_test {

int CannotStart(KZTHREAD*, const char*, uint32_t) { return 0; }

// 0 when the service sits in front of the old default, passes a read on to
// it, serves the shipped file under "NO_SYNC_SERVICE:" and is on as asked.
int Check(int expect_on) {
  package_test::PACKAGE_FILES files;
  files.Add("roster.iff", {1, 2, 3, 4});
  KZFILE& fs = File_GetFileSystem();
  fs.SetDefaultDevice(&files.device);
  Online_InitSyncService();
  if (Online_IsSyncServiceOn() != expect_on) return 1;
  if (fs.GetDefaultDevice() != Online_GetSyncServiceDevice()) return 2;
  if (Online_GetSyncServiceDevice()->GetTarget() != &files.device) return 3;
  for (const char16_t* path : {u"roster.iff", u"NO_SYNC_SERVICE:roster.iff"}) {
    KZFILEHANDLE handle;
    uint8_t bytes[4] = {};
    if (!fs.OpenForRead(&handle, path)) return 4;
    if (!handle.Read(bytes, 0, 4) || bytes[3] != 4) return 5;
    handle.Close();
  }
  Online_InitSyncService();  // once: a second call changes nothing
  if (fs.GetDefaultDevice() != Online_GetSyncServiceDevice()) return 6;
  return 0;
}

}  // namespace sync_service_test

TEST(SyncService, StartsItsThreadInFrontOfTheDefaultDeviceAndReachesTheShippedData) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(sync_service_test::Check(1)), ::testing::ExitedWithCode(0), "");
}

TEST(SyncService, AThreadThatCannotStartEndsTheWaitWithTheServiceOff) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Online_SetSyncThreadStart(&sync_service_test::CannotStart);
        std::exit(sync_service_test::Check(0));
      },
      ::testing::ExitedWithCode(0), "");
}
