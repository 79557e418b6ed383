#include "engine/file/file_system.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/file/game_devices.h"
#include "tests/support/file_helpers_test.h"

namespace file_system_test {

using file_test::Hash;
using file_test::W;

// A device that records the path it was given and answers as told.
class RECORDING_DEVICE : public KZFILEDEVICE {
 public:
  using KZFILEDEVICE::DeleteFile;
  // The prefix is hashed with its colon, because that is the form the lookup compares.
  explicit RECORDING_DEVICE(const char* prefix, int answer = 1) : answer_(answer) {
    SetNameHash(Hash(prefix));
  }
  int DeleteFile(const char16_t* path) override {
    // Assigning to the string copies the path, so the test can compare it after the call has
    // returned.
    last = path;
    ++calls;
    // The error is set only when the answer is a failure, so a passing call leaves the device's
    // error untouched.
    if (!answer_) SetError("RECORDING failed");
    return answer_;
  }
  std::u16string last;
  int calls = 0;
  int answer_;
};

struct FileSystem : ::testing::Test {
  KZFILE fs;
};

TEST_F(FileSystem, PrefixRulesFirstColonExactCase) {
  RECORDING_DEVICE saves("SAVES:"), fallback("DEFAULT:");
  ASSERT_TRUE(fs.RegisterDevice(&saves));
  // The fallback is not registered, only named as default, so what it receives has not matched any
  // prefix.
  fs.SetDefaultDevice(&fallback);
  struct CASE {
    const char* path;
    RECORDING_DEVICE* device;
    const char* received;
  } cases[] = {
      {"SAVES:Config.cfg", &saves, "Config.cfg"},
      {"saves:Config.cfg", &fallback, "saves:Config.cfg"},  // the prefix hash differs
      {"Config.cfg", &fallback, "Config.cfg"},
      {":Config.cfg", &fallback, ":Config.cfg"},
      {"SAVES:a:b", &saves, "a:b"},
      {"UNKNOWN:x", &fallback, "UNKNOWN:x"},
  };
  for (const CASE& c : cases) {
    // Clearing first keeps a path left by an earlier case from satisfying the comparison when
    // nothing was delivered.
    c.device->last.clear();
    std::u16string path = W(c.path);
    EXPECT_TRUE(fs.DeleteFile(path.c_str())) << c.path;
    EXPECT_EQ(c.device->last, W(c.received)) << c.path;
  }
}

TEST_F(FileSystem, NoDefaultDeviceGivesInvalidDevice) {
  EXPECT_FALSE(fs.DeleteFile(u"UNKNOWN:x"));
  EXPECT_STREQ(fs.GetErrorText(), "Invalid Device");
  // The error code is the hash of the error text, so the two must change together.
  EXPECT_EQ(fs.GetErrorCode(), Hash("Invalid Device"));
  EXPECT_FALSE(fs.IsDeviceReady(Hash("NONE:")));
  EXPECT_STREQ(fs.GetErrorText(), "Invalid Device");
}

TEST_F(FileSystem, FailureCopiesDeviceErrorAndSuccessKeepsIt) {
  RECORDING_DEVICE bad("BAD:", 0), good("GOOD:", 1);
  fs.RegisterDevice(&bad);
  fs.RegisterDevice(&good);
  EXPECT_FALSE(fs.DeleteFile(u"BAD:x"));
  EXPECT_STREQ(fs.GetErrorText(), "RECORDING failed");
  EXPECT_EQ(fs.GetErrorCode(), Hash("RECORDING failed"));
  EXPECT_TRUE(fs.DeleteFile(u"GOOD:x"));
  // Success does not reset the error, so this text still belongs to the earlier failure. Callers
  // must look at the return value first.
  EXPECT_STREQ(fs.GetErrorText(), "RECORDING failed");
}

TEST_F(FileSystem, RegistrationRefusesDuplicatesAndForeignLists) {
  RECORDING_DEVICE a("SAME:"), b("SAME:"), c("OTHER:");
  ASSERT_TRUE(fs.RegisterDevice(&a));
  EXPECT_FALSE(fs.RegisterDevice(&b));
  EXPECT_STREQ(fs.GetErrorText(), "Device already registered");
  EXPECT_EQ(fs.Head(), &a);
  // The next node after a is the sentinel, so a is alone in the list and the refused b was not
  // linked.
  EXPECT_EQ(a.next, fs.Sentinel());
  KZFILE other;
  ASSERT_TRUE(other.RegisterDevice(&c));
  EXPECT_FALSE(fs.RegisterDevice(&c));
  EXPECT_STREQ(fs.GetErrorText(), "Device already registered with some other module");
  // Here c is linked in the other file system, yet this one can take it out. Afterwards c points
  // at itself, which is the unlinked state that registration needs.
  EXPECT_TRUE(fs.UnregisterDevice(&c));
  EXPECT_EQ(c.next, &c);
  EXPECT_TRUE(fs.RegisterDevice(&c));
  EXPECT_EQ(fs.Head(), &c);  // the newest stands at the head
  EXPECT_EQ(fs.FindDevice(Hash("SAME:")), &a);
}

TEST_F(FileSystem, RenameStaysOnOneDevice) {
  RECORDING_DEVICE a("A:"), b("B:");
  fs.RegisterDevice(&a);
  fs.RegisterDevice(&b);
  EXPECT_FALSE(fs.Rename(u"A:x", u"B:y"));
  EXPECT_STREQ(fs.GetErrorText(), "Rename cannot operate across devices");
  // No device answers "C:" and there is no default, so the target fails to resolve before the two
  // devices can be compared.
  EXPECT_FALSE(fs.Rename(u"A:x", u"C:y"));
  EXPECT_STREQ(fs.GetErrorText(), "Invalid Device");
}

// A device whose close is refused.
class STUBBORN_DEVICE : public KZFILEDEVICE {
 public:
  using KZFILEDEVICE::OpenForRead;
 protected:
  // The device itself marks the handle as open. Without the mode and the device pointer, a later
  // Close would not reach DoClose.
  int DoOpenForRead(KZFILEHANDLE* handle, const char16_t*) override {
    handle->mode = KZFILEHANDLE_MODE_READ;
    handle->device = this;
    return 1;
  }
  int DoClose(KZFILEHANDLE* handle) override {
    SetHandleError(handle, "STUBBORN close");
    return 0;
  }
};

TEST(FileHandle, ClosedAndWrongModeHandles) {
  KZFILEHANDLE h;
  EXPECT_EQ(h.GetErrorCode(), 0x504521A8u);
  EXPECT_STREQ(h.GetErrorText(), "SUCCESS");
  h.SetError("earlier");
  EXPECT_FALSE(h.Close());
  // Closing a handle that was never opened fails but leaves its earlier error in place.
  EXPECT_STREQ(h.GetErrorText(), "earlier");
  char b[4];
  EXPECT_FALSE(h.Read(b, 0, 4));
  // A closed handle gets the same text as one open for writing, so this message alone does not
  // prove a write handle.
  EXPECT_STREQ(h.GetErrorText(), "ATTEMPT_TO_READ_FROM_WRITE_MODE_HANDLE");
  EXPECT_EQ(h.GetErrorCode(), Hash("ATTEMPT_TO_READ_FROM_WRITE_MODE_HANDLE"));
  EXPECT_FALSE(h.Write(b, 0, 4));  // no device to call
  EXPECT_EQ(h.device, nullptr);

  STUBBORN_DEVICE device;
  ASSERT_TRUE(device.OpenForRead(&h, u"x"));
  EXPECT_FALSE(h.Write(b, 0, 4));
  EXPECT_STREQ(h.GetErrorText(), "ATTEMPT_TO_WRITE_FROM_READ_MODE_HANDLE");
  EXPECT_FALSE(h.Close());
  EXPECT_STREQ(h.GetErrorText(), "STUBBORN close");
  EXPECT_EQ(h.mode, KZFILEHANDLE_MODE_READ);  // stays open
  // The device is declared after h and so is destroyed before it. The handle must not count as
  // open by the time its own destructor runs.
  h.mode = KZFILEHANDLE_MODE_CLOSED;         // let the destructor pass
}

TEST(FileSystemStartUp, RegistersAsTheLastStartUpHook) {
  KZFILE& fs = File_GetFileSystem();
  File_RegisterFileSystem();
  EXPECT_EQ(fs.priority, -10);
  // A node that points at itself is not in a list. The Unlink below takes the global object out
  // again for the tests that follow.
  EXPECT_NE(fs.next, &fs);
  fs.Unlink();
}

TEST(FileSystemStartUp, GameDevicesAnswerTmpAndDvd) {
  file_test::USER_FOLDERS folders;
  KZFILE fs;
  fs.Init();
  KZFILEDEVICE* device = nullptr;
  const char16_t* rest = nullptr;
  ASSERT_TRUE(fs.ResolvePath(u"TMP:x", &device, &rest));
  EXPECT_EQ(device, FileGame_GetDevice(4));
  ASSERT_TRUE(fs.ResolvePath(u"DVD:x", &device, &rest));
  // The lookup by prefix gives the game's device here, while the default below is an engine
  // device. The two choices are independent.
  EXPECT_EQ(device, FileGame_GetDevice(0));
  ASSERT_TRUE(fs.ResolvePath(u"DEBUG:x", &device, &rest));
  EXPECT_EQ(device, File_GetEngineDevice(0));
  // Until the application picks the game's "DVD:", the engine's is the default.
  EXPECT_EQ(fs.GetDefaultDevice(), File_GetEngineDevice(2));
  // Order from the head: game devices newest first, then the engine's three.
  KZFILEDEVICE* tail = fs.Sentinel()->prev;
  EXPECT_EQ(tail, File_GetEngineDevice(2));
  EXPECT_EQ(tail->prev, File_GetEngineDevice(1));
  EXPECT_EQ(tail->prev->prev, File_GetEngineDevice(0));
  EXPECT_EQ(fs.Head(), FileGame_GetDevice(4));
  // A file system without a failure reports 0, whereas a new handle starts with the code that
  // belongs to "SUCCESS".
  EXPECT_EQ(fs.GetErrorCode(), 0u);
}

}  // namespace file_system_test
