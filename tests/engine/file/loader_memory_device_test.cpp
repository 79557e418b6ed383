/*
 * Checks a file device that serves registered in-memory files itself and hands other names to a
 * target device beneath it. The fixture stacks the device on a package holding one file, and the
 * tests follow handles through open, read and close to see which device owns them. One case has
 * two threads share the device, one reading the memory file while the other opens and closes files
 * of the target.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/file/file_handle.h"
#include "engine/file/loader_memory_device.h"
#include "tests/support/package_test_fixture.h"

namespace loader_memory_device_test {

struct BYTES_FILE final : MEMORYFILEDEVICE::MEMORY_FILE {
  explicit BYTES_FILE(const char16_t* file_name, std::string bytes) : bytes(std::move(bytes)) { name = file_name; }
  int CopyOut(void* buffer, uint64_t position, uint32_t size) override {
    // A read is all or nothing: of the ten bytes, 4 from position 6 end exactly at 10 and are
    // copied, while 4 from position 8 would end at 12 and copy nothing.
    if (position + size > bytes.size()) return 0;
    std::memcpy(buffer, bytes.data() + position, size);
    return 1;
  }
  std::string bytes;
};

struct LoaderMemoryDevice : ::testing::Test {
  package_test::PACKAGE_FILES below;  // the target, under "pkgmem:"
  MEMORYFILEDEVICE device;
  BYTES_FILE in_memory{u"Held.iff", "0123456789"};
  void SetUp() override {
    below.Add("below.iff", {'a', 'b', 'c'});
    device.SetTarget(&below.device);
    device.SetNameHash(MEMORYFILEDEVICE_NAME_HASH);
    device.AddFile(&in_memory);
  }
};

TEST_F(LoaderMemoryDevice, ServesOneMemoryFileAtATimeAndPassesEverythingElseOn) {
  KZFILEHANDLE held;
  ASSERT_EQ(device.OpenForRead(&held, u"Held.iff"), 1);
  EXPECT_EQ(held.device, &device);
  EXPECT_EQ(device.OpenHandle(), &held);
  char buffer[8] = {};
  ASSERT_EQ(held.Read(buffer, 2, 4), 1);
  EXPECT_EQ(std::string(buffer, 4), "2345");
  EXPECT_EQ(held.position, 4u) << "advanced by the size";
  EXPECT_EQ(held.size, 4u);
  ASSERT_EQ(held.Read(buffer, 6, 4), 1);
  EXPECT_EQ(held.position, 8u);
  EXPECT_EQ(held.size, 8u);
  EXPECT_EQ(held.Read(buffer, 8, 4), 0) << "past the end";

  // While one is served, the same name goes to the target (which has none).
  KZFILEHANDLE second;
  EXPECT_EQ(device.OpenForRead(&second, u"Held.iff"), 0);
  EXPECT_NE(second.device, &device);
  // Names are matched exactly.
  ASSERT_EQ(held.Close(), 1);
  EXPECT_EQ(device.OpenHandle(), nullptr);
  KZFILEHANDLE other;
  // Runs after the close, so the 0 comes from the lower-case h and not from a memory file still
  // being served.
  EXPECT_EQ(device.OpenForRead(&other, u"held.iff"), 0);
  ASSERT_EQ(device.OpenForRead(&other, u"below.iff"), 1);
  EXPECT_EQ(other.device, &below.device);
  ASSERT_EQ(other.Read(buffer, 0, 3), 1);
  EXPECT_EQ(std::string(buffer, 3), "abc");
  EXPECT_EQ(device.OpenHandle(), nullptr);

  // A handle that is already open is refused for a memory file.
  EXPECT_EQ(device.OpenForRead(&other, u"Held.iff"), 0);
  EXPECT_STREQ(device.GetErrorText(),
               "PRELOADERDEVICE::OpenForRead failed because the supplied handle was already open");
  ASSERT_EQ(other.Close(), 1);
}

TEST_F(LoaderMemoryDevice, ReadsFromTwoThreadsUnderTheLock) {
  KZFILEHANDLE held;
  ASSERT_EQ(device.OpenForRead(&held, u"Held.iff"), 1);
  std::thread reader([&] {
    char b[2];
    for (int i = 0; i < 1000; ++i) device.Read(&held, b, 0, 2);
  });
  for (int i = 0; i < 1000; ++i) {
    KZFILEHANDLE h;
    device.OpenForRead(&h, u"below.iff");
    h.Close();
  }
  // Joining first makes the plain read of held.position below free of a data race.
  reader.join();
  // 1000 reads of 2 bytes each; a lost update would leave the total short.
  EXPECT_EQ(held.position, 2000u);
  held.Close();
}

}  // namespace loader_memory_device_test
