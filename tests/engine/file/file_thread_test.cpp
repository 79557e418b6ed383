/*
 * Exercises a worker thread that takes file commands from a ring, runs them in order and hands
 * back completions. The tests play the frame loop: they post commands, then call DeliverCompletion
 * once per frame, which runs the callback on the delivering thread. A command with a callback
 * holds the worker until its completion is delivered, while one without a callback lets it go
 * straight on. Each callback gets a user word that points to a CALL record, where it notes the
 * frame and what it was given. The idle event tells when the worker has nothing left to do.
 */
#include "engine/file/file_thread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/file/disk_device.h"
#include "engine/file/file_system.h"
#include "engine/time/timer.h"
#include "tests/support/file_helpers_test.h"

namespace file_thread_test {

using file_test::Hash;
using file_test::W;

// A disk device "FTT:" on a temporary folder of the global file system.
struct FileThread : ::testing::Test {
  // The order of these members matters on the way out: the thread is destroyed before the disk
  // device, and the device before the folder it works in.
  file_test::TEMP_FOLDER folder;
  std::string root;
  KZWIN32FILEDEVICE disk;
  FILE_THREAD thread;
  int32_t frame = 0;

  void SetUp() override {
    root = folder.path + "/";
    KZWIN32FILEDEVICE_MOUNT record{KZWIN32FILEDEVICE_MOUNT_MAGIC, Hash("FTT:"), nullptr,
                                   root.c_str()};
    ASSERT_TRUE(disk.Mount(&record));
    // The thread is given no file system of its own, so the "FTT:" paths can resolve only if the
    // device is registered in the global one.
    ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&disk));
  }
  // The global file system outlives the fixture, so the device must leave its list before the
  // members are destroyed.
  void TearDown() override { File_GetFileSystem().UnregisterDevice(&disk); }

  // Runs frames (one delivery each) until done() holds; a bound on the
  // number of frames keeps a broken thread from hanging the test.
  template <class DONE>
  bool RunFrames(DONE done) {
    // The condition is tested before each frame, so no further completion is delivered once it
    // holds.
    for (int i = 0; i < 2000000 && !done(); ++i) {
      ++frame;
      thread.DeliverCompletion();
      KZTHREAD_PLATFORM::Yield();
    }
    // Asking again tells success from a loop that only ran out of frames.
    return done();
  }
  // This wait delivers nothing. Collect the expected completions first, or the worker stays held
  // on one of them and never becomes idle.
  bool WaitIdle() { return thread.idle_event.Wait(30000000) != 0; }
};

struct RESULT {
  int calls = 0;
  // Frames count up from 0, so -1 cannot be mistaken for a real delivery.
  int32_t frame = -1;
  KZFILEDEVICE* device = nullptr;
  uintptr_t subject = 0;
  std::string text;
  int32_t mode = -1;
};

// Callbacks read the frame counter through the user word's record.
struct CALL {
  // The queue carries only the address of this record, so it must stay in place until its callback
  // has run.
  FileThread* test;
  RESULT result;
};

// Runs inside DeliverCompletion on the test's thread, so the counters and the frame number need no
// lock.
void Record(KZFILEDEVICE* device, uintptr_t subject, uintptr_t user) {
  CALL* call = reinterpret_cast<CALL*>(user);
  ++call->result.calls;
  call->result.frame = call->test->frame;
  call->result.device = device;
  call->result.subject = subject;
}

// Use this only for commands whose subject is a handle. For a load, the subject is the caller's
// own word, and the cast would give a bad pointer. Text and mode are read at delivery and show the
// handle as the command left it.
void RecordHandle(KZFILEDEVICE* device, uintptr_t subject, uintptr_t user) {
  Record(device, subject, user);
  KZFILEHANDLE* handle = reinterpret_cast<KZFILEHANDLE*>(subject);
  CALL* call = reinterpret_cast<CALL*>(user);
  call->result.text = handle->GetErrorText();
  call->result.mode = handle->mode;
}

// Serves the command kinds whose callback has no separate device argument; for a delete by path
// the first word is the device.
void Record2(uintptr_t first, uintptr_t user) {
  CALL* call = reinterpret_cast<CALL*>(user);
  ++call->result.calls;
  call->result.frame = call->test->frame;
  call->result.subject = first;
}

TEST_F(FileThread, ReadOnWriteHandleReportsAndStillCallsBack) {
  KZFILEHANDLE handle;
  CALL created{this, {}}, read{this, {}};
  std::u16string path = W("FTT:out.bin");
  ASSERT_TRUE(thread.QueueCreateForWrite(&handle, path.c_str(), u"TYP", &RecordHandle,
                                         reinterpret_cast<uintptr_t>(&created)));
  ASSERT_TRUE(RunFrames([&] { return created.result.calls == 1; }));
  // A create by path reports no device, so the callback has to know the file by its handle.
  EXPECT_EQ(created.result.device, nullptr);
  EXPECT_EQ(created.result.subject, reinterpret_cast<uintptr_t>(&handle));
  EXPECT_EQ(created.result.mode, KZFILEHANDLE_MODE_WRITE);
  EXPECT_EQ(created.result.text, "SUCCESS");

  char buffer[4];
  // Posting checks that the handle is open, not its mode. The wrong mode shows up only when the
  // worker runs the read, and the callback still comes.
  ASSERT_TRUE(thread.QueueRead(&handle, buffer, 0, 4, &RecordHandle,
                               reinterpret_cast<uintptr_t>(&read)));
  ASSERT_TRUE(RunFrames([&] { return read.result.calls == 1; }));
  EXPECT_EQ(read.result.text, "ATTEMPT_TO_READ_FROM_WRITE_MODE_HANDLE");

  // Close through the device form: the callback gets the handle's device,
  // taken before the close cleared it.
  CALL closed{this, {}};
  ASSERT_TRUE(thread.QueueDeviceClose(&handle, &RecordHandle, reinterpret_cast<uintptr_t>(&closed)));
  ASSERT_TRUE(RunFrames([&] { return closed.result.calls == 1; }));
  EXPECT_EQ(closed.result.device, &disk);
  EXPECT_EQ(closed.result.mode, KZFILEHANDLE_MODE_CLOSED);
  EXPECT_TRUE(file_test::Exists(folder / "out.bin"));
  // Closed handles are refused by the posting operations that need them open.
  EXPECT_FALSE(thread.QueueClose(&handle, &Record, 0));
  EXPECT_FALSE(thread.QueueRead(&handle, buffer, 0, 4, &Record, 0));
  EXPECT_FALSE(thread.QueueWrite(&handle, buffer, 0, 4, &Record, 0));
  EXPECT_FALSE(thread.QueueClose(nullptr, &Record, 0));
}

TEST_F(FileThread, OneCompletionPerFrameAndSilentCommands) {
  file_test::PutFile(folder / "a.bin", "ABCDEFGH");
  char first[4] = {}, second[4] = {}, third[4] = {};
  CALL one{this, {}}, two{this, {}};
  std::u16string path = W("FTT:a.bin");
  // Posted in one frame; the silent load in between makes no completion.
  ASSERT_TRUE(thread.QueueLoadFile(11, path.c_str(), first, 0, 4, &Record,
                                   reinterpret_cast<uintptr_t>(&one)));
  // Silent loads take their turn in the ring like the others; this one reads the second half of
  // the file into its own buffer.
  ASSERT_TRUE(thread.QueueLoadFile(12, path.c_str(), third, 4, 4, nullptr, 0));
  ASSERT_TRUE(thread.QueueLoadFile(13, path.c_str(), second, 4, 4, &Record,
                                   reinterpret_cast<uintptr_t>(&two)));
  ASSERT_TRUE(RunFrames([&] { return two.result.calls == 1; }));
  EXPECT_EQ(one.result.calls, 1);
  // Both may have been posted in the same frame, but the strict comparison shows that they were
  // not delivered in the same one.
  EXPECT_LT(one.result.frame, two.result.frame);
  EXPECT_EQ(one.result.device, &disk);  // the device the path resolves to
  EXPECT_EQ(one.result.subject, 11u);   // the caller word
  EXPECT_EQ(two.result.subject, 13u);
  EXPECT_EQ(std::string(first, 4), "ABCD");
  EXPECT_EQ(std::string(second, 4), "EFGH");
  // Nothing announced the silent load. Its buffer can be read here because command 13 was posted
  // after it and has already completed.
  EXPECT_EQ(std::string(third, 4), "EFGH");
  ASSERT_TRUE(WaitIdle());
  EXPECT_FALSE(thread.done_event.IsSignalled());

  // The two-argument kinds: delete by path (the device) and on a device.
  CALL deleted{this, {}};
  ASSERT_TRUE(thread.QueueDeleteFile(path.c_str(), &Record2, reinterpret_cast<uintptr_t>(&deleted)));
  ASSERT_TRUE(RunFrames([&] { return deleted.result.calls == 1; }));
  EXPECT_EQ(deleted.result.subject, reinterpret_cast<uintptr_t>(&disk));
  EXPECT_FALSE(file_test::Exists(folder / "a.bin"));
}

TEST_F(FileThread, IdleAfterLastCommandAndUnknownKindsDropped) {
  FILE_THREAD_COMMAND command{};
  // The callback is set but the user word is zero, so Record would crash if this unknown kind were
  // ever completed.
  command.kind = 17;
  command.callback = &Record;
  ASSERT_TRUE(thread.Enqueue(command));
  KZFILEHANDLE handle;
  // A device path: what follows the prefix.
  ASSERT_TRUE(thread.QueueDeviceCreateForWrite(&disk, &handle, u"w.bin", nullptr, nullptr, 0));
  // With no callback, the idle event is the only sign that the create has finished. The handle may
  // not be looked at before that.
  ASSERT_TRUE(WaitIdle());
  EXPECT_FALSE(thread.done_event.IsSignalled());  // nothing to deliver
  ASSERT_EQ(handle.mode, KZFILEHANDLE_MODE_WRITE);
  ASSERT_TRUE(thread.QueueDeviceWrite(&handle, "xyz", 0, 3, nullptr, 0));
  // The close is posted behind the write, and since commands run in order the three bytes are
  // written before the handle closes.
  ASSERT_TRUE(thread.QueueDeviceClose(&handle, nullptr, 0));
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(file_test::GetFile(folder / "w.bin"), "xyz");
}

TEST_F(FileThread, FullRingRefusesInsteadOfLosingCommands) {
  file_test::PutFile(folder / "r.bin", "R");
  std::u16string path = W("FTT:r.bin");
  char byte = 0;
  // The thread takes this command and waits until its completion is
  // delivered, so everything posted afterwards stays in the ring.
  CALL blocker{this, {}};
  ASSERT_TRUE(thread.QueueLoadFile(0, path.c_str(), &byte, 0, 1, &Record,
                                   reinterpret_cast<uintptr_t>(&blocker)));
  // Once this event is set, the worker has taken the blocker out of the ring and is held on it.
  // Only then is the number of free slots known exactly.
  ASSERT_TRUE(thread.done_event.Wait(30000000));
  // The vector has its full size from the start, because the address of each element is handed to
  // the queue.
  std::vector<CALL> calls(64, CALL{this, {}});
  int accepted = 0;
  for (int i = 0; i < 64; ++i)
    accepted += thread.QueueLoadFile(static_cast<uintptr_t>(i), path.c_str(), &byte, 0, 1, &Record,
                                     reinterpret_cast<uintptr_t>(&calls[i]));
  // The ring holds one command fewer than its size: of the 64 posts, numbers 0 to 62 are accepted
  // and number 63 is refused.
  EXPECT_EQ(accepted, FILE_THREAD_RING_SIZE - 1);
  // Number 62 is the last one accepted, so its completion means that the blocker and all the
  // others have come before it.
  ASSERT_TRUE(RunFrames([&] { return calls[62].result.calls == 1; }));
  for (int i = 0; i < 63; ++i) {
    EXPECT_EQ(calls[i].result.calls, 1) << i;
    EXPECT_EQ(calls[i].result.subject, static_cast<uintptr_t>(i));
    if (i) {
      EXPECT_LT(calls[i - 1].result.frame, calls[i].result.frame);
    }
  }
  // A refused command leaves no trace: its callback does not run later.
  EXPECT_EQ(calls[63].result.calls, 0);
  ASSERT_TRUE(WaitIdle());
}

TEST(FileThreadPoll, JoinsTheCallAllTableOnce) {
  Util_StartCallAll();
  // The call-all table has to be started first. The poll is then added once and removed by its
  // function pointer, so the table stops without it.
  EXPECT_TRUE(File_AddFileCommandPoll());
  EXPECT_FALSE(File_AddFileCommandPoll());  // already present
  EXPECT_TRUE(Util_RemoveCallAllFunction(&File_DeliverFileCommandCompletion));
  Util_StopCallAll();
}

}  // namespace file_thread_test

namespace file_thread_test {

// Posts silent writes from another thread while the main thread posts its
// own commands and delivers completions.
class POSTER final : public KZTHREAD {
 public:
  // These pointers are borrowed and must be set before Start. The bytes and the handle must last
  // until the worker has run the final write, which is later than the end of this thread.
  FILE_THREAD* thread = nullptr;
  KZFILEHANDLE* handle = nullptr;
  const char* bytes = nullptr;
  int posted = 0;
  uint32_t Run(uint32_t, uintptr_t) override {
    // The index moves on only when a post is accepted, so a full ring delays a byte but cannot
    // skip it, and byte i lands at offset i.
    for (int i = 0; i < 200;) {
      if (thread->QueueWrite(handle, bytes + i, static_cast<uint64_t>(i), 1, nullptr, 0)) {
        ++i;
        ++posted;
      } else {
        KZTHREAD_PLATFORM::Yield();  // the ring is full for a moment
      }
    }
    return 0;
  }
};

TEST_F(FileThread, StressManyCommandsFromTwoThreads) {
  std::string pattern;
  // Letters repeat every 26 bytes, so byte 25 is 'z' and byte 26 is 'a' again. A lost or misplaced
  // write shows up in the file.
  for (int i = 0; i < 200; ++i) pattern.push_back(static_cast<char>('a' + i % 26));
  KZFILEHANDLE other;
  std::u16string other_path = W("FTT:other.bin");
  // Opened directly, before the poster starts, because the queue refuses writes on a handle that
  // is not open.
  ASSERT_TRUE(File_GetFileSystem().CreateForWrite(&other, other_path.c_str()));
  POSTER poster;
  poster.thread = &thread;
  poster.handle = &other;
  poster.bytes = pattern.data();
  ASSERT_TRUE(poster.Start("poster", 0, 0, 0, 0x10000, 0, 0));

  constexpr int kFiles = 24;
  // Handles and records get their final size here, since growing a vector would move elements
  // whose addresses are already queued.
  std::vector<KZFILEHANDLE> handles(kFiles);
  std::vector<CALL> created(kFiles, CALL{this, {}}), closed(kFiles, CALL{this, {}});
  std::vector<std::u16string> paths;
  for (int i = 0; i < kFiles; ++i) paths.push_back(W("FTT:f" + std::to_string(i) + ".bin"));
  for (int i = 0; i < kFiles; ++i) {
    // When the ring is full this thread must deliver while it retries. The worker may be held on a
    // completion that nobody else collects, and then the ring would never empty.
    while (!thread.QueueCreateForWrite(&handles[i], paths[i].c_str(), nullptr, &RecordHandle,
                                       reinterpret_cast<uintptr_t>(&created[i])))
      thread.DeliverCompletion();
  }
  ASSERT_TRUE(RunFrames([&] { return created[kFiles - 1].result.calls == 1; }));
  for (int i = 0; i < kFiles; ++i) {
    ASSERT_EQ(created[i].result.mode, KZFILEHANDLE_MODE_WRITE) << i;
    // File i gets the first i + 1 letters: file 0 holds "a" and file 23 holds 24 letters. The
    // close follows in the ring, so it cannot overtake the write.
    while (!thread.QueueWrite(&handles[i], pattern.data(), 0, static_cast<uint32_t>(i + 1), nullptr, 0))
      thread.DeliverCompletion();
    while (!thread.QueueClose(&handles[i], &RecordHandle, reinterpret_cast<uintptr_t>(&closed[i])))
      thread.DeliverCompletion();
    ++frame;
    thread.DeliverCompletion();
  }
  ASSERT_TRUE(RunFrames([&] { return closed[kFiles - 1].result.calls == 1; }));
  // The poster may still be posting after the last close. Its writes are silent and need no
  // delivery, so joining here cannot block the worker. Only after the join does an idle worker
  // mean that all its writes are done.
  ASSERT_TRUE(poster.Join());
  ASSERT_TRUE(WaitIdle());
  // Close runs on this thread, outside the queue, so it has to wait until no queued write uses the
  // handle.
  other.Close();
  EXPECT_EQ(poster.posted, 200);
  EXPECT_EQ(file_test::GetFile(folder / "other.bin"), pattern);
  for (int i = 0; i < kFiles; ++i) {
    EXPECT_EQ(closed[i].result.calls, 1);
    EXPECT_EQ(file_test::GetFile(folder / ("f" + std::to_string(i) + ".bin")),
              pattern.substr(0, static_cast<size_t>(i + 1)));
  }
}

}  // namespace file_thread_test
