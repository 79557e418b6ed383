#include "frontend/pages/kestrix_load.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/file/disk_device.h"
#include "engine/file/file_system.h"
#include "tests/support/file_helpers_test.h"

namespace kestrix_load_test {

// The bulletin is read whole on the loader thread; the result holds only
// when the file was there, and the busy flag drops either way.
TEST(KestrixLoad, TheThreadReadsTheBulletinWholeOrReportsItMissing) {
  file_test::TEMP_DEFAULT_DEVICE folder("KESTRIX:");
  ASSERT_TRUE(folder.mounted);
  const std::string bytes(80, 'k');
  for (const bool present : {false, true}) {
    SCOPED_TRACE(present ? "present" : "missing");
    if (present) file_test::PutFile(folder / "kestrix_content.dat", bytes);
    uint8_t buffer[80] = {};
    KESTRIX_LOAD_REQUEST request;
    request.buffer = buffer;
    request.size = sizeof buffer;
    request.result = 1;  // preset to success, as the screen does
    request.busy.store(1);
    KESTRIXZQMENU_THREADLOAD& thread = FrontEnd_GetKestrixLoadThread();
    ASSERT_TRUE(thread.Start("Kestrix Load", 0, reinterpret_cast<uintptr_t>(&request), 0, 0x20000, 0, 0));
    thread.Join();
    thread.Close();
    EXPECT_EQ(request.busy.load(), 0);
    EXPECT_EQ(request.result, present ? 1 : 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), sizeof buffer), present ? bytes : std::string(80, '\0'));
  }
}

}  // namespace kestrix_load_test
