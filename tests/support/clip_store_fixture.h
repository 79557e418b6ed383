// The clip store on a real "TMP:" device: a disk device over a temporary
// folder registered in the process's file system, a live recorder of a
// small document on the main heap with one test channel that records its
// frame number as a state record, and the frame pump that runs the file
// thread's completions the way the program's per-frame poll does.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/file/disk_device.h"
#include "engine/file/file_system.h"
#include "engine/file/file_thread.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "presentation/replay/clip_store.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "tests/support/file_helpers_test.h"

namespace clip_store_fixture {

constexpr uint32_t kDocumentSize = 256 * 1024;
constexpr uint16_t kChannelId = 0x6354;  // "Tc"

inline std::vector<uint32_t>& Applied() {
  static std::vector<uint32_t> applied;
  return applied;
}

inline REPLAY_CHANNEL& Channel() {
  static REPLAY_CHANNEL c = [] {
    REPLAY_CHANNEL ch{kChannelId};
    ch.apply.state = [](REPLAY_STREAM*, const void* data, uint32_t n, float) {
      uint32_t v = 0;
      if (n >= 4) std::memcpy(&v, data, 4);
      Applied().push_back(v);
    };
    return ch;
  }();
  return c;
}

// "TMP:" over a temporary folder while it lives.
struct TMP_DEVICE {
  TMP_DEVICE() {
    root = folder.path + "/";
    KZWIN32FILEDEVICE_MOUNT m{KZWIN32FILEDEVICE_MOUNT_MAGIC, "TMP:"_kzhash, nullptr, root.c_str()};
    EXPECT_TRUE(device.Mount(&m));
    registered = File_GetFileSystem().RegisterDevice(&device) != 0;
    EXPECT_TRUE(registered) << "a TMP: device is registered already";
  }
  ~TMP_DEVICE() {
    if (registered) File_GetFileSystem().UnregisterDevice(&device);
  }
  // The folder's path of a "TMP:" name.
  std::string Path(const char16_t* name) const {
    std::string s = root;
    for (const char16_t* c = name + 4; *c; ++c) s.push_back(static_cast<char>(*c));
    return s;
  }
  std::string ClipPath(int32_t kind, int32_t number) const {
    char16_t name[64];
    Replay_FormatClipFileName(kind, number, name, 64);
    return Path(name);
  }
  file_test::TEMP_FOLDER folder;
  std::string root;
  KZWIN32FILEDEVICE device;
  bool registered = false;
};

inline long FileSize(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// The program's poll: the outstanding completion, once it is ready.
inline void Deliver() {
  FILE_THREAD* t = File_GetFileThread();
  for (int i = 0; i < 500 && !t->done_event.IsSignalled(); ++i)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  t->DeliverCompletion();
}

// Frames of the store until it is idle with its four files ready.
inline void Settle(int32_t limit = 400) {
  for (int32_t i = 0; i < limit; ++i) {
    Replay_UpdateClipStore(1.0f / 60.0f);
    Deliver();
    if (!Replay_IsClipStoreBusy() && Replay_GetClipStoreState().write_state == 2) return;
  }
  ADD_FAILURE() << "the store never settled";
}

class CLIP_STORE_TEST : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.registered);
    Replay_SetClipStoreServices(nullptr);
    Replay_ResetHistory();
    Replay_ClearRecorder();
    Replay_ClearCaptureHolds();
    ASSERT_EQ(Replay_LinkChannel(&Channel(), 0), 1);
    ASSERT_EQ(Replay_CreateRecorder(kDocumentSize, Main_GetMainHeap()), 1);
    Replay_StartRecording();
  }
  void TearDown() override {
    Replay_CloseClipStore();
    Replay_DestroyRecorder();
    Replay_UnlinkChannel(&Channel());
    Replay_ResetHistory();
  }

  // Recorded frames: the channel writes each frame's number.
  void Record(uint32_t frames) {
    for (uint32_t i = 0; i < frames; ++i) {
      ++frame_;
      // As the match does: the frame's value is the bits of the history's
      // elapsed time, which grows a frame at a time.
      Replay_AdvanceHistoryClocks(0, 1.0f / 60.0f);
      const float elapsed = Replay_GetElapsedTime();
      uint32_t value;
      std::memcpy(&value, &elapsed, 4);
      ASSERT_EQ(Replay_BeginRecordedFrame(value, 1.0f / 60.0f), 1);
      Replay_RecordState(&Channel(), &frame_, 4);
      ASSERT_EQ(Replay_EndRecordedFrame(), 1);
    }
  }
  static void Deliver() { clip_store_fixture::Deliver(); }
  static void Frame(float dt = 1.0f / 60.0f) {
    Replay_UpdateClipStore(dt);
    Deliver();
  }
  static void Settle(int32_t limit = 400) { clip_store_fixture::Settle(limit); }
  std::string Path(const char16_t* name) const { return tmp_.Path(name); }
  std::string ClipPath(int32_t kind, int32_t number) const { return tmp_.ClipPath(kind, number); }
  static long FileSize(const std::string& path) { return clip_store_fixture::FileSize(path); }
  static std::vector<uint8_t> LiveBytes() {
    const uint8_t* d = reinterpret_cast<const uint8_t*>(Replay_GetLiveDocument());
    return std::vector<uint8_t>(d, d + Replay_GetLiveDocumentSize());
  }

  TMP_DEVICE tmp_;
  uint32_t frame_ = 0;
};

}  // namespace clip_store_fixture
